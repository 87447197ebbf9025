#pragma once
#include "game/street/HookableComponent.h"

// A mailbox: a hookable object that only adds its layer handling.
class MailBox : public HookableComponent {
public:
    void FreeComponent(bool correct) override;
    // Whether it was tipped into the truck since its last start.
    bool emptied() const { return m_emptied; }
    void MarkEmptied() { m_emptied = true; }
    template <class V>
    void Reflect(V& v) {
        HookableComponent::Reflect(v);
    }

protected:
    void StartOnEnter() override;
    void HookedOnEnter() override;
    engine::Routine DoNotIgnoreLayer() override;

private:
    bool m_emptied = false;  // tipped into the truck since its last start (a restart refills it)
};
