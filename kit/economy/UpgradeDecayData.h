#pragma once
// Slow decay of an upgrade's value (authored): each decay step adds `decay` to the upgrade's
// accumulated decay while the decayed value stays above minValue; the value the manager reports
// is the value minus the accumulated decay, clamped to [minValue, maxValue].
namespace VTGameplay {

struct UpgradeDecayData {
    float minValue = 0.0f;  // the decayed value never goes below this
    float maxValue = 0.0f;  // nor above this (>= minValue)
    bool enabled = false;   // decay on
    float decay = 0.0f;     // added to the accumulated decay per step (>= 0)

    template <class V>
    void Reflect(V& v) {
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("enabled", enabled);
        v.Field("decay", decay);
    }
};

}  // namespace VTGameplay
