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
    void DrawBatches(const std::vector<DrawBatch>& batches, bool shadowPass);
    void PointInstances(uint32_t firstInstance);
    void DrawLines();
    void SaveScreenshot(const std::string& path, unsigned int framebuffer, int width, int height);

    bool m_initialised = false;
    bool m_initFailed = false;
    int m_appliedVSync = -1;       // swap interval last asked of the window
    ShaderProgram m_meshProgram, m_shadowProgram, m_lineProgram;
    unsigned int m_instanceBuffer = 0;
    unsigned int m_lineVao = 0, m_lineVbo = 0, m_lineIbo = 0;
    GpuMeshCache m_meshes;
    ShadowMap m_shadowMap;
    RenderTarget m_target;
    UIRenderer m_ui;
    RenderQueue m_queue;
    UIDrawList m_uiList;
    RenderStats m_stats;
    int m_frame = 0;
};

}  // namespace engine
