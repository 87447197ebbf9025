#pragma once
// The semi-transparent console over the game: the newest log lines, fed by the debug logger.
#include "debug/DebugLogger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace VTDebug::DebugMenu {

class OnScreenDebugConsole : public engine::Behaviour {
public:
    // Builds the overlay as the first child of this object.
    void Initialize(DebugLogger* debugLogger, bool enabled);
    void SetEnabled(bool value);
    void OnDestroy() override;
    void UpdateLog();

    engine::Text* Text() const { return m_loggerText.get(); }
    engine::GameObject* console() const { return m_console.get(); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_console", m_console);
        v.Field("m_loggerText", m_loggerText);
    }

private:
    engine::Ref<engine::GameObject> m_console;  // the overlay ("OnScreenConsole")
    engine::Ref<engine::Text> m_loggerText;     // its text
    engine::Ref<DebugLogger> m_debugLogger;     // what feeds it
    bool m_subscribed = false;                  // listening to the logger's updates
};

}  // namespace VTDebug::DebugMenu
