/*
 * Keeps an ownership tree. Each component adds itself to its owner's list when constructed and
 * removes itself when destroyed. Destroying an owner deletes its components, newest first.
 */
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner)
    : FOwner(AOwner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (FOwner)
        std::erase(FOwner->FComponents, this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* newest = FComponents.back();
        FComponents.pop_back();
        // The child's own destructor then skips erasing itself from the vector that is being
        // emptied here.
        newest->FOwner = nullptr;
        delete newest;
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    for (TComponent* component : FComponents)
        if (component->Name() == name)
            return component;
    return nullptr;
}

void TComponent::Loaded()
{
}
