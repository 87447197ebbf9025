/*
 * Polls the input once per frame and, on a press, plays the sound list's AutoButton clip if the
 * event system's selected object qualifies.
 */
#include "services/AudioAutoButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Vostel.h"

void AudioAutoButton::LateUpdate() {
    VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
    if (!audio || !audio->SFXEnabled()) return;
    const VTAudio::AudioSoundList* list = audio->AudioSoundList();
    if (!list || !list->AutoButton.hasClip()) return;
    // Of the touches only index 0 is looked at, and only in the frame it begins, so holding does
    // not repeat the click.
    bool pressed = engine::Input::GetMouseButtonDown(0) ||
                   (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    if (!pressed) return;
    // The selected object stands for the pressed one, which relies on the selection being up to
    // date by LateUpdate.
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected || !selected->GetComponent<engine::Selectable>() || selected->CompareTag(TAG_NO_SOUND)) return;
    VTCore::Vostel::PlayOneShotSFX(list->AutoButton, 1.0f, 2, 1.0f);
}

ENGINE_REGISTER_COMPONENT(AudioAutoButton)
