#pragma once
// The player's settings popup: switches for sound effects, music and haptics, each kept in the
// save store by its service, each switch showing its state through its own animator ("On",
// "Off", and "SlideOn"/"SlideOff" when flipped). The feedback and privacy buttons stay hidden.
#include <string>

#include "engine/core/Ref.h"
#include "services/PopUpBase.h"
#include "services/UIAnimator.h"

namespace engine {
class GameObject;
}

namespace VTUserInterface {

class PopUpSettings : public VTCore::UI::PopUpBase {
public:
    static constexpr const char* PATH = "Prefabs/Popups/PopUpSettings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    void Start() override;

    // Button hooks.
    void OnSoundTogglePressed();
    void OnMusicTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnPrivacyPolicyPressed() {}
    void CreateEmail() {}

    // `url` form-escaped (space as "+", other reserved bytes as %XX), then every "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    VTCore::UI::UIAnimator* soundToggle() const { return m_soundToggle.get(); }
    VTCore::UI::UIAnimator* musicToggle() const { return m_musicToggle.get(); }
    VTCore::UI::UIAnimator* hapticToggle() const { return m_hapticToggle.get(); }
    engine::GameObject* hapticToggleGroup() const { return m_hapticToggleGroup.get(); }

    template <class V>
    void Reflect(V& v) {
        PopUpBase::Reflect(v);
        v.Field("m_soundToggle", m_soundToggle);
        v.Field("m_musicToggle", m_musicToggle);
        v.Field("m_hapticToggleGroup", m_hapticToggleGroup);
        v.Field("m_hapticToggle", m_hapticToggle);
        v.Field("m_feedbackButton", m_feedbackButton);
        v.Field("m_privacyPolicyButton", m_privacyPolicyButton);
        v.Action("OnSoundTogglePressed", &PopUpSettings::OnSoundTogglePressed);
        v.Action("OnMusicTogglePressed", &PopUpSettings::OnMusicTogglePressed);
        v.Action("OnHapticTogglePressed", &PopUpSettings::OnHapticTogglePressed);
        v.Action("OnClosePressed", &PopUpSettings::OnClosePressed);
        v.Action("OnEmailPressed", &PopUpSettings::OnEmailPressed);
        v.Action("OnPrivacyPolicyPressed", &PopUpSettings::OnPrivacyPolicyPressed);
    }

private:
    // "SlideOn" and the positive click when `on`, else "SlideOff" and the negative click.
    static void ShowFlip(VTCore::UI::UIAnimator* toggle, bool on);

    engine::Ref<VTCore::UI::UIAnimator> m_soundToggle;      // effects switch (states On, Off, SlideOn, SlideOff)
    engine::Ref<VTCore::UI::UIAnimator> m_musicToggle;      // music switch, same states; optional
    engine::Ref<engine::GameObject> m_hapticToggleGroup;    // the haptics row, shown only where haptics exist
    engine::Ref<VTCore::UI::UIAnimator> m_hapticToggle;     // haptics switch, same states
    engine::Ref<engine::GameObject> m_feedbackButton;       // e-mail feedback button; always hidden
    engine::Ref<engine::GameObject> m_privacyPolicyButton;  // privacy-policy button; always hidden
};

}  // namespace VTUserInterface
