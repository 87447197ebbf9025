/*
 * Connects the settings switches to the audio and haptics services. Start puts each switch in the
 * pose matching its service's state; a press reads that state, writes the opposite and plays the
 * slide and click for the new value. The popup keeps no copy of the settings, so the services
 * remain the one source of truth. It also holds a text escaper for URLs.
 */
#include "kit/ui/PopUpSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/HapticsAccess.h"
#include "services/UIAnimator.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

using VTCore::UI::UIAnimator;

namespace VTUserInterface {

namespace {

VTCore::AudioAccess* Audio() { return VTCore::Virovevi::Instance()->Audio(); }
VTCore::HapticsAccess* Haptics() { return VTCore::Virovevi::Instance()->Haptics(); }

// Stays silent when the audio service or its sound list is missing.
void Click(bool positive) {
    VTCore::AudioAccess* audio = Audio();
    const VTAudio::AudioSoundList* list = audio ? audio->AudioSoundList() : nullptr;
    if (!list) return;
    VTCore::Vostel::PlaySFX(positive ? list->ButtonPositive : list->ButtonNegative, 0, true, false, nullptr, 2, 1.0f);
}

void ShowState(UIAnimator* toggle, bool on) {
    if (toggle) toggle->PlayAnimation(on ? PopUpSettings::ANIM_ON : PopUpSettings::ANIM_OFF);
}

}  // namespace

void PopUpSettings::Start() {
    VTCore::AudioAccess* audio = Audio();
    // A missing service shows as off.
    ShowState(m_soundToggle.get(), audio && audio->SFXEnabled());
    ShowState(m_musicToggle.get(), audio && audio->MusicEnabled());

    VTCore::HapticsAccess* haptics = Haptics();
    const bool supported = haptics && haptics->GetSupported();
    // Must come before the test below: with the row hidden, a toggle inside it is inactive and its
    // animation is not played.
    if (engine::GameObject* group = m_hapticToggleGroup.get()) group->SetActive(supported);
    if (UIAnimator* toggle = m_hapticToggle.get(); toggle && toggle->gameObject()->activeInHierarchy())
        ShowState(toggle, haptics && haptics->GetEnabled());

    if (m_feedbackButton) m_feedbackButton->SetActive(false);
    if (m_privacyPolicyButton) m_privacyPolicyButton->SetActive(false);
    Click(true);
}

void PopUpSettings::ShowFlip(UIAnimator* toggle, bool on) {
    if (toggle) toggle->PlayAnimation(on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    Click(on);
}

// The new value drives everything that follows: with effects on, a press stores false, plays
// "SlideOff" and gives the negative click. Without a service the press does nothing, not even the
// animation.
void PopUpSettings::OnSoundTogglePressed() {
    VTCore::AudioAccess* audio = Audio();
    if (!audio) return;
    // Switching re-applies the mixer snapshot, so an "off" click is already silenced.
    const bool on = !audio->SFXEnabled();
    audio->SetSFXEnabled(on);
    ShowFlip(m_soundToggle.get(), on);
}

void PopUpSettings::OnMusicTogglePressed() {
    VTCore::AudioAccess* audio = Audio();
    if (!audio) return;
    const bool on = !audio->MusicEnabled();
    audio->SetMusicEnabled(on);
    ShowFlip(m_musicToggle.get(), on);
}

void PopUpSettings::OnHapticTogglePressed() {
    VTCore::HapticsAccess* haptics = Haptics();
    if (!haptics) return;
    const bool on = !haptics->GetEnabled();
    haptics->SetEnabled(on);
    ShowFlip(m_hapticToggle.get(), on);
}

void PopUpSettings::OnClosePressed() {
    Close();
    Click(false);
}

void PopUpSettings::OnEmailPressed() {
    // Only NotReachable counts as offline; any other answer takes the positive branch.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        VTCore::Vostel::ShowPopUpInfo(nullptr);
        Click(false);
    } else {
        Click(true);
    }
}

// Works in two passes. A literal "+" leaves the first as "%2B", so each "+" the second pass meets
// stands for a space: "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc". "%", ":" and "/" are escaped
// too, so pass a single value, not a whole address or text already escaped ("%20" would become
// "%2520").
std::string PopUpSettings::MyEscapeURL(const std::string& url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The worst case is three output characters for each input byte.
    out.reserve(url.size() * 3);
    // Unsigned, so that bytes above 127 stay positive and c >> 4 stays within the 16 digits: 0xC3
    // gives 12 and 3, written "%C3".
    for (unsigned char c : url) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '*';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // Mail clients read "+" literally; spaces must stay spaces.
    std::string result;
    // A lower bound only: each space adds two characters.
    result.reserve(out.size());
    for (char c : out) {
        if (c == '+')
            result += "%20";
        else
            result += c;
    }
    return result;
}

}  // namespace VTUserInterface

ENGINE_REGISTER_COMPONENT(VTUserInterface::PopUpSettings)
