#pragma once
// Graphics quality, global for the run (not saved). Levels preset every value; the setters change
// one value of the current level. The renderer reads these every frame: anti-aliasing samples,
// shadows (quality, resolution, distance) and vertical sync take effect on the next frame.
#include <string>
#include <vector>

namespace engine {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowmaskMode { Shadowmask = 0, DistanceShadowmask = 1 };
enum class ShadowProjection { CloseFit = 0, StableFit = 1 };

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // Applies the preset of a level (clamped to the list).
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

    static int pixelLightCount();
    static void SetPixelLightCount(int count);
    // Mipmap levels skipped when textures load: 0 full size, 1 half, ...
    static int globalTextureMipmapLimit();
    static void SetGlobalTextureMipmapLimit(int limit);
    static int masterTextureLimit() { return globalTextureMipmapLimit(); }
    static void SetMasterTextureLimit(int limit) { SetGlobalTextureMipmapLimit(limit); }
    static AnisotropicFiltering anisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering mode);
    // MSAA samples: 0, 2, 4 or 8 (other values round down to one of those).
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality quality);
    static ShadowResolution shadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    // Shadow map size in texels for a resolution (512 ... 4096).
    static int ShadowMapSize(ShadowResolution resolution);
    // World units from the camera within which shadows are drawn.
    static float shadowDistance();
    static void SetShadowDistance(float distance);
    static float shadowNearPlaneOffset();
    static void SetShadowNearPlaneOffset(float offset);
    // 1, 2 or 4 (other values round down to one of those).
    static int shadowCascades();
    static void SetShadowCascades(int cascades);
    static ShadowmaskMode shadowmaskMode();
    static void SetShadowmaskMode(ShadowmaskMode mode);
    static ShadowProjection shadowProjection();
    static void SetShadowProjection(ShadowProjection projection);
    // Frames per buffer swap: 0 no vertical sync, 1 every refresh, up to 4.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // Enumerator names, as the debug pages show them.
    static const char* Name(AnisotropicFiltering v);
    static const char* Name(ShadowQuality v);
    static const char* Name(ShadowResolution v);
    static const char* Name(ShadowmaskMode v);
    static const char* Name(ShadowProjection v);
};

}  // namespace engine
