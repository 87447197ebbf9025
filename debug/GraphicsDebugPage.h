#pragma once
// The "Graphics" page: cycles and edits the engine's quality settings, the frame-rate target and
// the main camera's clip planes. Changes last for the run.
#include <string>
#include <vector>

#include "debug/VostelDebugPage.h"

namespace VTDebug::DebugMenu {

class VostelDebugButton;
class VostelDebugInputField;
class VostelDebugText;

class GraphicsDebugPage : public VostelDebugPage {
public:
    static inline const std::vector<int> AA_LEVELS = {0, 2, 4, 8};
    static inline const std::vector<int> CASCADE_LEVELS = {1, 2, 4};
    static inline const std::vector<int> TEXTURE_LIMIT_LEVELS = {0, 1, 2, 3};
    static inline const std::vector<int> V_SYNC_LEVELS = {0, 1, 2, 3, 4};

    // The widgets, in their listed order.
    void AddTextStringsToList() override;
    void OnEnable() override;

    // The entry after `current` in `list`, wrapping; the first entry when `current` is not in it.
    static int Next(const std::vector<int>& list, int current);
    // Full-text parses; false (nothing changed) for anything else.
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);

    void RefreshLabels();
    void CycleTextureLimit();
    void CycleAnisotropicFiltering();
    void CycleAntiAliasing();
    void CycleShadowMask();
    void CycleShadows();
    void CycleShadowResolution();
    void CycleShadowProjection();
    void CycleShadowCascade();
    void CycleVSync();
    void SetPixelLightCount(const std::string& text);
    void SetShadowDistance(const std::string& text);
    void SetShadowNearPlane(const std::string& text);
    void SetTargetFrameRate(const std::string& text);
    void SetCameraFarClip(const std::string& text);
    void SetCameraNearClip(const std::string& text);

    template <class V>
    void Reflect(V& v) {
        VostelDebugPage::Reflect(v);
    }

private:
    VostelDebugButton* Button(const std::string& label, void (GraphicsDebugPage::*action)());
    VostelDebugText* Label(const std::string& text);
    VostelDebugInputField* Field(const std::string& initial, bool integer,
                                 void (GraphicsDebugPage::*action)(const std::string&));

    // Widgets live on this page's grid, so plain pointers stay valid as long as the page.
    VostelDebugButton* m_shadowButton = nullptr;
    VostelDebugButton* m_shadowMaskButton = nullptr;
    VostelDebugButton* m_shadowResolution = nullptr;
    VostelDebugButton* m_shadowProjection = nullptr;
    VostelDebugButton* m_shadowCascade = nullptr;
    VostelDebugButton* m_anisotropicFiltering = nullptr;
    VostelDebugButton* m_antiAliasing = nullptr;
    VostelDebugButton* m_vSync = nullptr;
    VostelDebugButton* m_textureLimit = nullptr;
    VostelDebugText* m_targetFPSText = nullptr;
    VostelDebugText* m_shadowDistance = nullptr;
    VostelDebugText* m_shadowNearPlane = nullptr;
    VostelDebugText* m_pixelLightCount = nullptr;
    VostelDebugText* m_cameraFarClip = nullptr;
    VostelDebugText* m_cameraNearClip = nullptr;
};

}  // namespace VTDebug::DebugMenu
