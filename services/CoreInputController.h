#pragma once
// Pointer queries for game code, silenced while an input-blocking popup is open. Finger 0 is the
// mouse's primary button or the first touch; finger i > 0 is touch i.
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace VTCore {
namespace UI {
class PopUpBase;
}

class CoreInputController {
public:
    static constexpr int MAX_FINGERS = 10;

    CoreInputController();
    ~CoreInputController();
    CoreInputController(const CoreInputController&) = delete;
    CoreInputController& operator=(const CoreInputController&) = delete;

    // Popups of the same type as one of these templates' popup block input while open.
    void SetInputBlockingPopUps(const std::vector<engine::Ref<engine::GameObject>>& templates);

    bool AllowInput() const;
    bool GetMouseButtonDown(int fingerIndex) const;
    bool GetMouseButtonUp(int fingerIndex) const;
    bool GetMouseButton(int fingerIndex) const;

private:
    void CoreEvents_PopupShown(UI::PopUpBase* popup);
    void CoreEvents_PopupClosed(UI::PopUpBase* popup);
    bool IsBlocking(const UI::PopUpBase* popup) const;

    std::vector<const std::type_info*> m_blockingTypes;      // popup types that block input
    std::vector<engine::Ref<UI::PopUpBase>> m_openBlocking;  // open popups of those types
};

}  // namespace VTCore
