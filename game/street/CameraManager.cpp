/*
 * Keeps one of two views on top by giving it its high priority and the other its low one.
 * Start-up, the restart event and RestartValues go through ActivateIntroCamera, and its truck
 * counterpart mirrors it, so the two priorities change together.
 */
#include "game/street/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/GameplayEvents.h"

ENGINE_REGISTER_COMPONENT(CameraManager)

void CameraManager::VirtualCamera::SwapToMaxPriority() {
    if (vCamera) vCamera->SetPriority(maxPriority);
}

void CameraManager::VirtualCamera::SwapToMinPriority() {
    if (vCamera) vCamera->SetPriority(minPriority);
}

void CameraManager::VirtualCamera::SetFollow(engine::GameObject* target) {
    // A null target is passed on as a null transform rather than skipped.
    if (vCamera) vCamera->SetFollow(target ? target->transform() : nullptr);
}

void CameraManager::Init() { ActivateIntroCamera(); }

void CameraManager::OnEnable() {
    GameplayEvents::RestartedGame.Add(this, &CameraManager::GameplayEvents_RestartedGame);
}

void CameraManager::OnDisable() {
    GameplayEvents::RestartedGame.Remove(this, &CameraManager::GameplayEvents_RestartedGame);
}

void CameraManager::GameplayEvents_RestartedGame() { ActivateIntroCamera(); }

void CameraManager::ActivateIntroCamera() {
    // With the default numbers the truck view drops to 0 and the intro view rises to 10.
    m_garbageTruckCamera.SwapToMinPriority();
    m_introCamera.SwapToMaxPriority();
}

void CameraManager::ActivateGarbageTruckCamera() {
    m_garbageTruckCamera.SwapToMaxPriority();
    m_introCamera.SwapToMinPriority();
}

void CameraManager::RestartValues() { ActivateIntroCamera(); }
