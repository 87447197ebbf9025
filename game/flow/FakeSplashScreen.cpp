/*
 * Makes the canvas group opaque on Awake and destroys its own object when a level is generated.
 * OnDestroy unsubscribes because the hub's listener lists are process-wide and outlast this
 * component.
 */
#include "game/flow/FakeSplashScreen.h"

#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/GameplayEvents.h"

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(FakeSplashScreen)

void FakeSplashScreen::Awake() {
    if (m_canvasGroup) m_canvasGroup->SetAlpha(1.0f);
    GameplayEvents::LevelGeneratedEvent.Add(this, &FakeSplashScreen::GameplayEvents_LevelGenerated);
}

void FakeSplashScreen::OnDestroy() {
    GameplayEvents::LevelGeneratedEvent.Remove(this, &FakeSplashScreen::GameplayEvents_LevelGenerated);
}

void FakeSplashScreen::GameplayEvents_LevelGenerated() { engine::Object::Destroy(gameObject()); }

}  // namespace VTGameplay
