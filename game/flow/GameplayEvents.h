#pragma once
// The hub through which a run's actors learn what happened. Every event is a process-wide list of
// listeners; a raise calls them at once, in subscription order, before it returns. Nothing is
// queued or remembered: a listener that subscribes after a raise does not see it.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/flow/ButtonType.h"

namespace engine {
class GameObject;
}

class GameplayEvents {
public:
    using ButtonType = GameScreenButtonType;

    // Listener signatures; the last five carry no event.
    using ButtonDown = engine::Delegate<ButtonType>;
    using ButtonUp = engine::Delegate<ButtonType>;
    using BasicDelegate = engine::Delegate<>;
    using IntDelegate = engine::Delegate<int>;
    using StringDelegate = engine::Delegate<const std::string&>;
    using BoolDelegate = engine::Delegate<bool>;
    using FloatDelegate = engine::Delegate<float>;
    using LongDelegate = engine::Delegate<int64_t>;

    static inline engine::Event<ButtonType> ButtonDownEvent;
    static inline engine::Event<ButtonType> ButtonUpEvent;
    static inline engine::Event<> LevelComplete;
    static inline engine::Event<> StageComplete;
    static inline engine::Event<> GameOver;
    static inline engine::Event<> RestartedGame;
    static inline engine::Event<> GameStarted;
    static inline engine::Event<> LevelGeneratedEvent;
    // A bin or mailbox tipped into the truck (once per emptying), and a walker knocked over.
    static inline engine::Event<engine::GameObject*> ObjectEmptied;
    static inline engine::Event<engine::GameObject*> PedestrianKnockedOver;

    static void SendButtonDown(ButtonType type) { ButtonDownEvent.Raise(type); }
    static void SendButtonUp(ButtonType type) { ButtonUpEvent.Raise(type); }
    static void SendLevelCompleteEvent() { LevelComplete.Raise(); }
    static void SendStageCompleteEvent() { StageComplete.Raise(); }
    static void SendGameOverEvent() { GameOver.Raise(); }
    static void SendRestartGameEvent() { RestartedGame.Raise(); }
    static void SendGameStartedEvent() { GameStarted.Raise(); }
    static void SendLevelGeneratedEvent() { LevelGeneratedEvent.Raise(); }
    static void SendObjectEmptied(engine::GameObject* what) { ObjectEmptied.Raise(what); }
    static void SendPedestrianKnockedOver(engine::GameObject* who) { PedestrianKnockedOver.Raise(who); }

    GameplayEvents() = delete;
};
