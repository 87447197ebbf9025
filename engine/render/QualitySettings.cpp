/*
 * Keeps one global set of graphics values, filled from a table of presets. SetQualityLevel copies
 * a whole row of the table into the state, and the setters then change single values of that copy,
 * so choosing a level again discards them. Setters bring bad input into range before storing it,
 * which lets readers use the values unchecked. There is no locking around the shared state.
 */
#include "engine/render/QualitySettings.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// The values a preset replaces. The rows of kLevels fill these fields by position, so adding or
// moving a field means changing all six rows.
struct Level {
    int pixelLightCount;
    int textureLimit;
    AnisotropicFiltering anisotropic;
    int antiAliasing;
    ShadowQuality shadows;
    ShadowResolution shadowResolution;
    float shadowDistance;
    int shadowCascades;
    int vSyncCount;
};

// Must have as many entries as kLevels: SetQualityLevel clamps its index by this list and then
// reads the table with it.
const std::vector<std::string> kNames = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
const Level kLevels[] = {
    {0, 1, AnisotropicFiltering::Disable, 0, ShadowQuality::Disable, ShadowResolution::Low, 15.0f, 1, 0},
    {0, 0, AnisotropicFiltering::Disable, 0, ShadowQuality::Disable, ShadowResolution::Low, 20.0f, 1, 0},
    {1, 0, AnisotropicFiltering::Enable, 0, ShadowQuality::HardOnly, ShadowResolution::Low, 20.0f, 1, 1},
    {2, 0, AnisotropicFiltering::Enable, 2, ShadowQuality::All, ShadowResolution::Medium, 40.0f, 2, 1},
    {3, 0, AnisotropicFiltering::ForceEnable, 4, ShadowQuality::All, ShadowResolution::High, 70.0f, 2, 1},
    {4, 0, AnisotropicFiltering::ForceEnable, 4, ShadowQuality::All, ShadowResolution::VeryHigh, 150.0f, 4, 1},
};
constexpr int kDefaultLevel = 3;

// What follows v is not part of a preset and survives a change of level. The level number also
// stays as it is when a setter makes v differ from its preset.
struct State {
    int level = kDefaultLevel;
    Level v = kLevels[kDefaultLevel];
    float shadowNearPlaneOffset = 3.0f;
    ShadowmaskMode shadowmask = ShadowmaskMode::DistanceShadowmask;
    ShadowProjection projection = ShadowProjection::StableFit;
};
// Created on first use, starting from the High preset, so callers do not depend on the order in
// which global objects are built.
State& S() {
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return kNames; }
int QualitySettings::GetQualityLevel() { return S().level; }
void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // An index of -1 selects Very Low, and 99 selects Ultra.
    index = Mathf::Clamp(index, 0, static_cast<int>(kNames.size()) - 1);
    S().level = index;
    S().v = kLevels[index];
}

int QualitySettings::pixelLightCount() { return S().v.pixelLightCount; }
void QualitySettings::SetPixelLightCount(int c) { S().v.pixelLightCount = Mathf::Max(0, c); }
int QualitySettings::globalTextureMipmapLimit() { return S().v.textureLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int l) { S().v.textureLimit = Mathf::Max(0, l); }
AnisotropicFiltering QualitySettings::anisotropicFiltering() { return S().v.anisotropic; }
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering m) {
    // A cast can carry any integer into an enum, so the number is checked; an unknown mode turns
    // the feature off.
    int i = static_cast<int>(m);
    S().v.anisotropic = i >= 0 && i <= 2 ? m : AnisotropicFiltering::Disable;
}
int QualitySettings::antiAliasing() { return S().v.antiAliasing; }
// Rounds down to a supported count: 16 gives 8, 6 gives 4, 3 gives 2, and 1 or less gives 0.
void QualitySettings::SetAntiAliasing(int s) { S().v.antiAliasing = s >= 8 ? 8 : s >= 4 ? 4 : s >= 2 ? 2 : 0; }
ShadowQuality QualitySettings::shadows() { return S().v.shadows; }
void QualitySettings::SetShadows(ShadowQuality q) {
    int i = static_cast<int>(q);
    S().v.shadows = i >= 0 && i <= 2 ? q : ShadowQuality::Disable;
}
ShadowResolution QualitySettings::shadowResolution() { return S().v.shadowResolution; }
void QualitySettings::SetShadowResolution(ShadowResolution r) {
    int i = static_cast<int>(r);
    S().v.shadowResolution = i >= 0 && i <= 3 ? r : ShadowResolution::Low;
}
// Doubles with each step: Low is 512, High is 512 << 2 = 2048 and VeryHigh is 4096. Values outside
// the enum are clamped first, which keeps the shift in range.
int QualitySettings::ShadowMapSize(ShadowResolution r) { return 512 << Mathf::Clamp(static_cast<int>(r), 0, 3); }
float QualitySettings::shadowDistance() { return S().v.shadowDistance; }
void QualitySettings::SetShadowDistance(float d) {
    // A negative, infinite or NaN distance becomes 0, and the render pipeline treats 0 as no
    // shadows.
    S().v.shadowDistance = std::isfinite(d) ? Mathf::Max(0.0f, d) : 0.0f;
}
float QualitySettings::shadowNearPlaneOffset() { return S().shadowNearPlaneOffset; }
void QualitySettings::SetShadowNearPlaneOffset(float o) {
    // Here a non-finite value is ignored and the old offset kept; negative offsets are accepted.
    if (std::isfinite(o)) S().shadowNearPlaneOffset = o;
}
int QualitySettings::shadowCascades() { return S().v.shadowCascades; }
// Rounds down like the sample count: 3 gives 2, and 0 or less gives 1.
void QualitySettings::SetShadowCascades(int c) { S().v.shadowCascades = c >= 4 ? 4 : c >= 2 ? 2 : 1; }
ShadowmaskMode QualitySettings::shadowmaskMode() { return S().shadowmask; }
void QualitySettings::SetShadowmaskMode(ShadowmaskMode m) {
    // Any number other than 1 falls back to the first mode, so the stored value is a valid
    // enumerator. SetShadowProjection works the same way.
    S().shadowmask = static_cast<int>(m) == 1 ? ShadowmaskMode::DistanceShadowmask : ShadowmaskMode::Shadowmask;
}
ShadowProjection QualitySettings::shadowProjection() { return S().projection; }
void QualitySettings::SetShadowProjection(ShadowProjection p) {
    S().projection = static_cast<int>(p) == 1 ? ShadowProjection::StableFit : ShadowProjection::CloseFit;
}
int QualitySettings::vSyncCount() { return S().v.vSyncCount; }
void QualitySettings::SetVSyncCount(int c) { S().v.vSyncCount = Mathf::Clamp(c, 0, 4); }

// The table follows the enum's numeric order, here and in the overloads below. A value outside it
// gives an empty string, not null, so the result can be printed directly.
const char* QualitySettings::Name(AnisotropicFiltering v) {
    static const char* n[] = {"Disable", "Enable", "ForceEnable"};
    int i = static_cast<int>(v);
    return i >= 0 && i < 3 ? n[i] : "";
}
const char* QualitySettings::Name(ShadowQuality v) {
    static const char* n[] = {"Disable", "HardOnly", "All"};
    int i = static_cast<int>(v);
    return i >= 0 && i < 3 ? n[i] : "";
}
const char* QualitySettings::Name(ShadowResolution v) {
    static const char* n[] = {"Low", "Medium", "High", "VeryHigh"};
    int i = static_cast<int>(v);
    return i >= 0 && i < 4 ? n[i] : "";
}
const char* QualitySettings::Name(ShadowmaskMode v) {
    static const char* n[] = {"Shadowmask", "DistanceShadowmask"};
    int i = static_cast<int>(v);
    return i >= 0 && i < 2 ? n[i] : "";
}
const char* QualitySettings::Name(ShadowProjection v) {
    static const char* n[] = {"CloseFit", "StableFit"};
    int i = static_cast<int>(v);
    return i >= 0 && i < 2 ? n[i] : "";
}

}  // namespace engine
