/*
 * Looks up a form's published fields and methods by name.
 */
#include "Published.h"

bool TPublisher::AssignField(const std::string& name, TComponent* component) const
{
    const auto field = FFields.find(name);
    // An unknown name counts as success; only a type mismatch gives false.
    return field == FFields.end() || field->second(component);
}

const TPublishedMethod* TPublisher::FindMethod(const std::string& name) const
{
    const auto method = FMethods.find(name);
    return method == FMethods.end() ? nullptr : &method->second;
}
