/*
 * Builds a page of live widgets for render quality, frame rate and camera clip planes, and keeps
 * their captions equal to the engine's values. AddTextStringsToList creates the widgets and stores
 * those whose captions change. A button runs a Cycle method and a field runs a Set method; both
 * write the setting and then call RefreshLabels, which reads everything back. Field text that does
 * not parse stops before the write. The page keeps no copy of a setting, so the engine stays the
 * single source.
 */
#include "debug/GraphicsDebugPage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "debug/DebugMenuCreatorTool.h"
#include "debug/VostelDebugButton.h"
#include "debug/VostelDebugInputField.h"
#include "debug/VostelDebugText.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"

using namespace engine;

namespace VTDebug::DebugMenu {

namespace {

constexpr const char* kNoCamera = "No Main Camera";

// Steps to the next enum value and wraps to 0: with a count of 3, 0 goes to 1 and 2 goes back to
// 0. The values must run from 0 to count - 1 without gaps, and count must be raised by hand when
// the enum grows.
template <class E>
E NextEnum(E current, int count) {
    return static_cast<E>((static_cast<int>(current) + 1) % count);
}

// Looks the camera up on each call, because the main camera can change or be absent; the
// placeholder then stands in for the number.
std::string ClipText(bool far) {
    Camera* cam = Camera::main();
    if (!cam) return kNoCamera;
    return ToString(far ? cam->farClipPlane() : cam->nearClipPlane());
}

}  // namespace

// Returns the entry after current, wrapping at the end. For a list of 0, 2, 4, 8, a current 2
// gives 4 and 8 gives 0. A value not in the list, such as 3, gets index -1 and so yields the first
// entry. An empty list returns current, which also avoids a modulo by zero.
int GraphicsDebugPage::Next(const std::vector<int>& list, int current) {
    if (list.empty()) return current;
    const auto it = std::find(list.begin(), list.end(), current);
    const int index = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    return list[(index + 1) % list.size()];
}

// Accepts the text only if the whole of it is one int: "60" and "-1" pass, while "60fps" fails
// because p stops at the f. An overflowing number fails through ec. On failure out is left
// untouched.
bool GraphicsDebugPage::ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return false;
    out = v;
    return true;
}

// Follows the same whole-text rule as ParseInt, and out is likewise written only on success.
bool GraphicsDebugPage::ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    float v = 0;
    auto [p, ec] = engine::FloatChars::FromChars(text.data(), end, v);
    // Infinities and NaN would leave the renderer without a usable value.
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The member pointer is bound to this page in the lambda, so the button must not be pressed after
// the page is gone.
VostelDebugButton* GraphicsDebugPage::Button(const std::string& label, void (GraphicsDebugPage::*action)()) {
    return DebugMenuCreatorTool::CreateDebugButton(
        WidgetParent(), {label, [this, action] { (this->*action)(); }, Color::black(), Color::white()});
}

VostelDebugText* GraphicsDebugPage::Label(const std::string& text) {
    return DebugMenuCreatorTool::CreateDebugText(WidgetParent(), {text, Color::black(), 20, TextAnchor::MiddleCenter});
}

// The integer flag only selects the field's content type; the bound Set method still parses the
// text itself and must use the matching parser.
VostelDebugInputField* GraphicsDebugPage::Field(const std::string& initial, bool integer,
                                                void (GraphicsDebugPage::*action)(const std::string&)) {
    return DebugMenuCreatorTool::CreateDebugInputField(
        WidgetParent(),
        {initial, integer ? InputField::ContentType::IntegerNumber : InputField::ContentType::DecimalNumber,
         [this, action](const std::string& t) { (this->*action)(t); }});
}

// Creates widgets directly under WidgetParent() instead of queueing text entries, so that parent
// must already exist. The order of the calls is the order of creation. Captions given here are
// placeholders until RefreshLabels runs, and the widgets stored in members are the ones it
// rewrites. The input fields are not stored: their text is set once from the current value and is
// not refreshed later.
void GraphicsDebugPage::AddTextStringsToList() {
    Label("Rendering");
    m_pixelLightCount = Label("Pixel Light Count");
    Field(ToString(QualitySettings::pixelLightCount()), true, &GraphicsDebugPage::SetPixelLightCount);
    m_textureLimit = Button("Texture Quality", &GraphicsDebugPage::CycleTextureLimit);
    m_anisotropicFiltering = Button("Anisotropic Filtering:", &GraphicsDebugPage::CycleAnisotropicFiltering);
    m_antiAliasing = Button("AntiAliasing", &GraphicsDebugPage::CycleAntiAliasing);
    Label("Shadows");
    m_shadowMaskButton = Button("Shadow Mask Mode", &GraphicsDebugPage::CycleShadowMask);
    m_shadowButton = Button("Shadow Quality", &GraphicsDebugPage::CycleShadows);
    m_shadowResolution = Button("Shadow Resolution", &GraphicsDebugPage::CycleShadowResolution);
    m_shadowProjection = Button("Shadow Projection", &GraphicsDebugPage::CycleShadowProjection);
    m_shadowCascade = Button("Shadow Cascade", &GraphicsDebugPage::CycleShadowCascade);
    m_shadowDistance = Label("Shadow Distance: ");
    Field(ToString(QualitySettings::shadowDistance()), false, &GraphicsDebugPage::SetShadowDistance);
    m_shadowNearPlane = Label("Near Plane: ");
    Field(ToString(QualitySettings::shadowNearPlaneOffset()), false, &GraphicsDebugPage::SetShadowNearPlane);
    Label("Other");
    m_vSync = Button("vSync", &GraphicsDebugPage::CycleVSync);
    m_targetFPSText = Label("Target FPS: ");
    Field(ToString(Application::targetFrameRate()), true, &GraphicsDebugPage::SetTargetFrameRate);
    m_cameraFarClip = Label("Camera Far Clip: ");
    // Clip planes are fractional (a near plane of 0.3): these fields take decimals.
    Field(ClipText(true), false, &GraphicsDebugPage::SetCameraFarClip);
    m_cameraNearClip = Label("Camera Near Clip: ");
    Field(ClipText(false), false, &GraphicsDebugPage::SetCameraNearClip);
}

// Rereads the engine's values whenever the page is shown again, since other code may have changed
// them meanwhile. The flag keeps this from running before the page is set up.
void GraphicsDebugPage::OnEnable() {
    if (m_isInitialized) RefreshLabels();
}

void GraphicsDebugPage::RefreshLabels() {
    // One pointer stands for all of them: AddTextStringsToList assigns every stored widget in a
    // single pass, so a null here means none has been built. A new stored widget must be created
    // in that same pass.
    if (!m_pixelLightCount) return;
    m_pixelLightCount->SetText("Pixel Light Count: " + ToString(QualitySettings::pixelLightCount()));
    m_textureLimit->SetButtonText("Texture Quailty: " + ToString(QualitySettings::masterTextureLimit()));
    m_anisotropicFiltering->SetButtonText(std::string("Anisotropic Filtering: ") +
                                          QualitySettings::Name(QualitySettings::anisotropicFiltering()));
    m_antiAliasing->SetButtonText("AntiAliasing: " + ToString(QualitySettings::antiAliasing()));
    m_shadowMaskButton->SetButtonText(std::string("Shadow Mask Mode: ") +
                                      QualitySettings::Name(QualitySettings::shadowmaskMode()));
    m_shadowButton->SetButtonText(std::string("Shadow: ") + QualitySettings::Name(QualitySettings::shadows()));
    m_shadowResolution->SetButtonText(std::string("Shadow Resolution ") +
                                      QualitySettings::Name(QualitySettings::shadowResolution()));
    m_shadowProjection->SetButtonText(std::string("Shadow Projection: ") +
                                      QualitySettings::Name(QualitySettings::shadowProjection()));
    m_shadowCascade->SetButtonText("Shadow Cascade: " + ToString(QualitySettings::shadowCascades()));
    m_vSync->SetButtonText("vSync: " + ToString(QualitySettings::vSyncCount()));
    m_targetFPSText->SetText("Target FPS: " + ToString(Application::targetFrameRate()));
    m_shadowDistance->SetText("Shadow Distance: " + ToString(QualitySettings::shadowDistance()));
    m_shadowNearPlane->SetText("Near Plane: " + ToString(QualitySettings::shadowNearPlaneOffset()));
    Camera* cam = Camera::main();
    // Without a camera the placeholder replaces the whole caption, prefix included.
    m_cameraFarClip->SetText(cam ? "Camera Far Clip: " + ClipText(true) : kNoCamera);
    m_cameraNearClip->SetText(cam ? "Camera Near Clip: " + ClipText(false) : kNoCamera);
}

// The Cycle methods share one pattern: read the current setting, write its successor, refresh the
// captions. Settings with a list of allowed numbers use Next, and enum settings use NextEnum.
void GraphicsDebugPage::CycleTextureLimit() {
    QualitySettings::SetMasterTextureLimit(Next(TEXTURE_LIMIT_LEVELS, QualitySettings::masterTextureLimit()));
    RefreshLabels();
}
void GraphicsDebugPage::CycleAnisotropicFiltering() {
    QualitySettings::SetAnisotropicFiltering(NextEnum(QualitySettings::anisotropicFiltering(), 3));
    RefreshLabels();
}
void GraphicsDebugPage::CycleAntiAliasing() {
    QualitySettings::SetAntiAliasing(Next(AA_LEVELS, QualitySettings::antiAliasing()));
    RefreshLabels();
}
void GraphicsDebugPage::CycleShadowMask() {
    QualitySettings::SetShadowmaskMode(NextEnum(QualitySettings::shadowmaskMode(), 2));
    RefreshLabels();
}
void GraphicsDebugPage::CycleShadows() {
    QualitySettings::SetShadows(NextEnum(QualitySettings::shadows(), 3));
    RefreshLabels();
}
void GraphicsDebugPage::CycleShadowResolution() {
    QualitySettings::SetShadowResolution(NextEnum(QualitySettings::shadowResolution(), 4));
    RefreshLabels();
}
void GraphicsDebugPage::CycleShadowProjection() {
    QualitySettings::SetShadowProjection(NextEnum(QualitySettings::shadowProjection(), 2));
    RefreshLabels();
}
void GraphicsDebugPage::CycleShadowCascade() {
    QualitySettings::SetShadowCascades(Next(CASCADE_LEVELS, QualitySettings::shadowCascades()));
    RefreshLabels();
}
void GraphicsDebugPage::CycleVSync() {
    QualitySettings::SetVSyncCount(Next(V_SYNC_LEVELS, QualitySettings::vSyncCount()));
    RefreshLabels();
}

// Like the other Set methods, rejected text changes neither the setting nor the captions. After a
// write the caption shows what the engine reports, not what was typed.
void GraphicsDebugPage::SetPixelLightCount(const std::string& text) {
    int v;
    if (!ParseInt(text, v)) return;
    QualitySettings::SetPixelLightCount(v);
    RefreshLabels();
}
void GraphicsDebugPage::SetShadowDistance(const std::string& text) {
    float v;
    if (!ParseFloat(text, v)) return;
    QualitySettings::SetShadowDistance(v);
    RefreshLabels();
}
void GraphicsDebugPage::SetShadowNearPlane(const std::string& text) {
    float v;
    if (!ParseFloat(text, v)) return;
    QualitySettings::SetShadowNearPlaneOffset(v);
    RefreshLabels();
}
void GraphicsDebugPage::SetTargetFrameRate(const std::string& text) {
    int v;
    if (!ParseInt(text, v)) return;
    Application::SetTargetFrameRate(v);
    RefreshLabels();
}
void GraphicsDebugPage::SetCameraFarClip(const std::string& text) {
    float v;
    if (!ParseFloat(text, v)) return;
    // With no main camera the number is discarded, yet the refresh still runs and shows the
    // placeholder.
    if (Camera* cam = Camera::main()) cam->SetFarClipPlane(v);
    RefreshLabels();
}
void GraphicsDebugPage::SetCameraNearClip(const std::string& text) {
    float v;
    if (!ParseFloat(text, v)) return;
    if (Camera* cam = Camera::main()) cam->SetNearClipPlane(v);
    RefreshLabels();
}

}  // namespace VTDebug::DebugMenu

ENGINE_REGISTER_COMPONENT(VTDebug::DebugMenu::GraphicsDebugPage)
