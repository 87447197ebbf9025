#pragma once
// Chooses between the intro view and the truck view by swapping the priorities of their virtual
// cameras; the camera brain does the blending.
#include "engine/core/Ref.h"
#include "services/MonoSingleton.h"

namespace engine {
class VirtualCamera;
class GameObject;
}  // namespace engine

class CameraManager : public VTCore::Utils::MonoSingleton<CameraManager> {
public:
    // One authored view.
    struct VirtualCamera {
        engine::Ref<engine::VirtualCamera> vCamera;  // the view; may be absent
        int maxPriority = 10;                        // priority while this view is active
        int minPriority = 0;                         // priority while it is not

        void SwapToMaxPriority();
        void SwapToMinPriority();
        void SetFollow(engine::GameObject* target);

        template <class V>
        void Reflect(V& v) {
            v.Field("vCamera", vCamera);
            v.Field("maxPriority", maxPriority);
            v.Field("minPriority", minPriority);
        }
    };

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    void ActivateIntroCamera();
    void ActivateGarbageTruckCamera();
    void RestartValues();

    VirtualCamera& garbageTruckCamera() { return m_garbageTruckCamera; }
    VirtualCamera& introCamera() { return m_introCamera; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<CameraManager>::Reflect(v);
        v.Field("m_garbageTruckCamera", m_garbageTruckCamera);
        v.Field("m_introCamera", m_introCamera);
    }

private:
    void GameplayEvents_RestartedGame();

    VirtualCamera m_garbageTruckCamera;
    VirtualCamera m_introCamera;
};
