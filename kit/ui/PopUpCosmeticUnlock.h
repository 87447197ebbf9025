#pragma once
// Presents one newly won look and grants it when it closes (by its button, or by itself after
// CLOSED_DELAY seconds). The back key cannot dismiss it.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "kit/economy/CosmeticData.h"
#include "services/PopUpBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace VTUserInterface {

class PopUpCosmeticUnlock : public VTCore::UI::PopUpBase {
public:
    static constexpr const char* PATH = "Prefabs/Popups/PopUpCosmeticUnlock";
    static constexpr float CLOSED_DELAY = 2.0f;  // seconds before an auto-closing popup closes

    void Config(std::shared_ptr<const VTGameplay::CosmeticData> unlockData, std::function<void()> closeCallback,
                bool autoClose = false, bool awardOnClose = true);
    // Button hook: grants and closes; the stored callback is not called on this path.
    void OnCloseButtonPressed();
    // Unlocks and equips the look when awarding on close.
    void TryAwardPrize();
    bool AllowHardBackButtonPress() override { return false; }

    template <class V>
    void Reflect(V& v) {
        PopUpBase::Reflect(v);
        v.Field("m_displayImage", m_displayImage);
        v.Field("m_displayName", m_displayName);
        v.Action("OnCloseButtonPressed", &PopUpCosmeticUnlock::OnCloseButtonPressed);
    }

private:
    engine::Routine AutoClose();

    engine::Ref<engine::Image> m_displayImage;                     // the look's picture
    engine::Ref<engine::Text> m_displayName;                       // its name; optional
    std::function<void()> m_closeCallback;                         // called by the auto close
    bool m_autoAwardUnlock = true;                                 // unlock and equip on close
    std::shared_ptr<const VTGameplay::CosmeticData> m_unlockData;  // the look on show
    bool m_closing = false;                                        // granted and closing: later presses do nothing
};

}  // namespace VTUserInterface
