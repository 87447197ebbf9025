#pragma once
// Holder of the double, triple and collect buttons of a reward screen: their animator, label,
// button and visual, the amount on offer and the callbacks a screen sets. It has no behaviour of
// its own; screens drive the buttons through ButtonConfig.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Text;
class Button;
class GameObject;
}  // namespace engine
namespace VTCore::UI {
class UIAnimator;
}

namespace VTUserInterface {

class VideoEarningsButtons : public VTCore::Utils::BaseBehaviour {
public:
    enum class ButtonTypePressed : int32_t { COLLECT = 1, DOUBLE = 2, TRIPLE = 3 };

    struct ButtonConfig {
        engine::Ref<VTCore::UI::UIAnimator> m_anim;  // the button's animator; optional
        engine::Ref<engine::Text> m_text;            // its label; optional
        engine::Ref<engine::Button> m_button;        // the pressable control
        engine::Ref<engine::GameObject> m_visual;    // shown or hidden as a whole

        void PlayAnimation(const std::string& anim);
        void SetActive(bool active);
        void SetButtonText(const std::string& text);
        void SetButtonInteractable(bool interactable);

        template <class V>
        void Reflect(V& v) {
            v.Field("m_anim", m_anim);
            v.Field("m_text", m_text);
            v.Field("m_button", m_button);
            v.Field("m_visual", m_visual);
        }
    };

    ButtonConfig& doubleButton() { return m_doubleButton; }
    ButtonConfig& tripleButton() { return m_tripleButton; }
    ButtonConfig& collectButton() { return m_collectButton; }
    int64_t amount() const { return m_amount; }
    void SetAmount(int64_t amount) { m_amount = amount; }
    void SetCallbacks(std::function<void(ButtonTypePressed, int)> videoSuccess, std::function<void()> onAdFailed,
                      std::function<void(ButtonTypePressed)> onButtonClicked) {
        m_videoSuccess = std::move(videoSuccess);
        m_onAdFailed = std::move(onAdFailed);
        m_onButtonClicked = std::move(onButtonClicked);
    }

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_doubleButton", m_doubleButton);
        v.Field("m_tripleButton", m_tripleButton);
        v.Field("m_collectButton", m_collectButton);
        v.Field("m_amount", m_amount);
    }

private:
    ButtonConfig m_doubleButton;                                               // "double the reward" button
    ButtonConfig m_tripleButton;                                               // "triple the reward" button
    ButtonConfig m_collectButton;                                              // plain collect button
    int64_t m_amount = 0;                                                      // reward on offer
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;            // the button the player chose
    ButtonTypePressed m_videoRewardTryingToShow = ButtonTypePressed::COLLECT;  // reward whose video is on
    std::function<void(ButtonTypePressed, int)> m_videoSuccess;                // after a successful video
    std::function<void()> m_onAdFailed;                                        // when the video failed
    std::function<void(ButtonTypePressed)> m_onButtonClicked;                  // on every press
    engine::RoutineHandle m_collectButtonDelay;                                // delayed reveal of the collect button
};

}  // namespace VTUserInterface
