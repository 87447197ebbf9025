#pragma once
// Marks a staged promotional scene as complete: one static event, raised by a scene binding
// (a timeline signal or a button) through TriggerCompleteEvent.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class CPICompletedEvent : public engine::Behaviour {
public:
    static engine::Event<> CPILevelComplete;
    static void SendLevelCompleteEvent() { CPILevelComplete.Raise(); }

    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Action("TriggerCompleteEvent", &CPICompletedEvent::TriggerCompleteEvent);
    }
};
