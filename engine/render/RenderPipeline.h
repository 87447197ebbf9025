#pragma once
// Draws each frame into the open window, after LateUpdate: every enabled camera in ascending
// depth (shadow map, opaque instanced batches, lines, blended surfaces), then the UI on top, then
// anti-aliasing resolve, the pending screenshot and the buffer swap. Does nothing without a
// window, so headless runs make no GL calls at all.
#include <vector>

#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/UIRenderer.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;

class RenderPipeline {
public:
    static RenderPipeline& Get();
    // The counters of the last drawn frame.
    static const RenderStats& stats() { return Get().m_stats; }

    void RenderFrame();
    // Blocks until the GPU has finished everything drawn so far (benchmarks time whole frames).
    static void WaitForGpu();
    // Frees every GL object; called while the context is still current, before it goes.
    void Release();
    // Takes the new window's vsync and multisampling as the quality values to start from.
    void OnWindowOpened();

private:
    bool Init();
    void ApplyQuality();
    void RenderCamera(Camera& camera, unsigned int framebuffer);
    // Draws batches with `shadowed`, or with `plain` (when given) those that show no shadow.
    void DrawBatches(const std::vector<DrawBatch>& batches, bool shadowPass, ShaderProgram* shadowed,
                     ShaderProgram* plain);
    void PointInstances(uint32_t firstInstance);
    // A batch that reaches past the shadow distance: the slice up to it with `shadowed`, the rest
    // with `plain` (see m_split).
    void DrawSplit(const DrawBatch& b, int count, ShaderProgram* shadowed, ShaderProgram* plain);
    void DrawLines();
    void SaveScreenshot(const std::string& path, unsigned int framebuffer, int width, int height);
    // The mesh program for shadows on or off and a cascade count, built the
    // first time it is needed; null when it does not build.
    ShaderProgram* MeshProgram(int shadowMode, int cascades);

    bool m_initialised = false;      // GL objects exist for the current context
    bool m_initFailed = false;       // shaders failed to build; nothing is drawn until the next window
    bool m_reportedGlError = false;  // a GL error was logged for this window
    int m_appliedVSync = -1;         // swap interval last asked of the window
    // Mesh programs: unshadowed, shadowed with one cascade, shadowed with more.
    static constexpr int kMeshVariants = 3;
    ShaderProgram m_meshPrograms[kMeshVariants];
    bool m_meshVariantFailed[kMeshVariants] = {};  // built and failed: not tried again for this window
    ShaderProgram m_shadowProgram, m_lineProgram;
    unsigned int m_instanceBuffer = 0;                         // per-instance data of the camera being drawn
    unsigned int m_lineVao = 0, m_lineVbo = 0, m_lineIbo = 0;  // every line of a camera, one draw
    GpuMeshCache m_meshes;                                     // GPU copies of meshes
    ShadowMap m_shadowMap;                                     // the light's cascades
    RenderTarget m_target;                                     // multisampled frame, when anti-aliasing is on
    UIRenderer m_ui;
    RenderQueue m_queue;  // reused for each camera, so its buffers stay allocated
    UIDrawList m_uiList;  // reused each frame for the same reason
    RenderStats m_stats;  // of the frame being drawn, then of the last one
    // The camera's view split at the shadow distance, for batches on both sides of it: pixels
    // past it cannot be shadowed, and drawing them with the program without shadow code spares
    // them the filter taps (on a software renderer, most of a frame). The two slices overlap a
    // little, so that no pixel falls between them where they are cut.
    struct DepthSplit {
        bool active = false;
        Matrix4x4 viewProjection;               // the whole view
        Matrix4x4 nearSlice, farSlice;          // ViewSetup::DepthSlice of it
        float nearEnd = 1.0f, farStart = 0.0f;  // window depths where the slices end and start
    } m_split;
    int m_frame = 0;  // frames drawn since the window opened
};

}  // namespace engine
