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
    while (!FComponents.empty()) {
        TComponent* newest = FComponents.back();
        FComponents.pop_back();
        newest->FOwner = nullptr;
        delete newest;
    }
    if (FOwner)
        std::erase(FOwner->FComponents, this);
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
