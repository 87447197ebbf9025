#pragma once
// Edge-of-screen arrows to the bins ahead of the truck during a run: a new player cannot see the
// next bin from where the claw lines up with the current one. The arrows show only while a bin is
// off screen (OnScreenIndicators' default), and a bin drops out once the truck has passed it.
// Builds its markers' UI under the screen stack's root canvas, behind the screens.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/street/OnScreenIndicators.h"

class Bin;
class GarbageTruckMovement;

class BinMarkers : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    OnScreenIndicators* indicators() const { return m_indicators.get(); }
    int targetCount() const;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_markerSprite", m_markerSprite);
        v.Field("m_markerColor", m_markerColor);
        v.Field("m_markerSize", m_markerSize);
        v.Field("m_passedMargin", m_passedMargin);
    }

private:
    void GameplayEvents_GameStarted();
    void GameplayEvents_RunEnded();
    void GameplayEvents_RestartedGame();
    bool Build();
    bool Ahead(const engine::Transform* bin) const;
    void Clear();

    std::string m_markerSprite = "Sprites/Markers/Arrow";   // resource path of the marker image (points up)
    engine::Color m_markerColor{1.0f, 0.92f, 0.23f, 1.0f};  // tint of the marker
    float m_markerSize = 56.0f;                             // canvas units, square
    float m_passedMargin = 1.0f;  // world units behind the truck's centre at which a bin counts as passed
    engine::Ref<OnScreenIndicators> m_indicators;        // built under the root canvas
    engine::Ref<GarbageTruckMovement> m_truck;           // the truck whose "ahead" counts
    std::vector<engine::Ref<engine::Transform>> m_bins;  // bins now marked
    bool m_running = false;                              // between GameStarted and the run's end
};
