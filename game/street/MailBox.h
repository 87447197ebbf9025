#pragma once
#include "game/street/HookableComponent.h"

// A mailbox: a hookable object that only adds its layer handling.
class MailBox : public HookableComponent {
public:
    void FreeComponent(bool correct) override;
    template <class V>
    void Reflect(V& v) {
        HookableComponent::Reflect(v);
    }

protected:
    void StartOnEnter() override;
    void HookedOnEnter() override;
    engine::Routine DoNotIgnoreLayer() override;
};
