/*
 * Draws each frame: every live camera in order of depth, then the user interface, then the buffer
 * swap. A render hook calls RenderFrame, which builds the GL objects on the first frame with an
 * open window and calls RenderCamera for each camera. RenderCamera fills the queue, draws the
 * shadow map, then opaque batches, lines and see-through batches through DrawBatches. GL state,
 * the queue, the instance buffer and the frame statistics are shared by these steps, so their
 * order matters. Release returns the pipeline to its unbuilt state, and the next frame starts
 * again.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Dedicated video memory from the vendor extensions desktop drivers offer; 0 when none answers.
int GraphicsMemoryMb() {
    // Four slots, because the second query below writes four integers; the first one writes one.
    // Both put the figure used here first, in kilobytes, so 8388608 becomes 8192.
    GLint kb[4] = {0, 0, 0, 0};
#if !defined(__ANDROID__) && !defined(GT_GL_GLES3)
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, kb);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        glGetIntegerv(0x87FB /* VBO_FREE_MEMORY_ATI */, kb);
    }
#endif
    // Empties the GL error flags, so a refused query is not reported later as an error of a frame.
    while (glGetError() != GL_NO_ERROR) {
    }
    return kb[0] / 1024;
}

}  // namespace

namespace {

// Its constructor runs while global objects are built, before main, and just registers callbacks.
// The pipeline itself is created when one of them first calls Get.
struct Registrar {
    Registrar() {
        World::RegisterModule({"render",
                               [](World& w) {
                                   w.AddHook(
                                       FramePhase::Render, [] { RenderPipeline::Get().RenderFrame(); },
                                       HookOrder::Draw);
                               },
                               nullptr, ModuleOrder::Render});
        Window::opened.Add(Delegate<>::FromFunctor(this, [] { RenderPipeline::Get().OnWindowOpened(); }));
        Window::contextClosing.Add(Delegate<>::FromFunctor(this, [] { RenderPipeline::Get().Release(); }));
        // The old context's objects are gone: forgetting our names (their deletes are no-ops in
        // the new context, which has made none yet) lets the next frame build and upload all again.
        Window::contextLost.Add(Delegate<>::FromFunctor(this, [] { RenderPipeline::Get().Release(); }));
    }
} g_registrar;

// Lighting when a scene has no light: a sun from above, over the left shoulder of a camera
// that looks along +Z, so objects are never black.
const Vector3 kDefaultLightDirection = Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward();
const Color kDefaultAmbient{0.38f, 0.40f, 0.45f, 1.0f};

// Returns 0 for no shadows, 1 for hard and 2 for soft ones. The light and the quality settings
// must both allow them: a Soft light under HardOnly gives 1, and a Hard light under All gives 1
// too. A missing light gives 0, so code that runs with a non-zero mode may use the light without a
// null check.
int ShadowMode(const Light* light) {
    if (!light || light->shadows() == Light::LightShadows::None || QualitySettings::shadowDistance() <= 0.0f) return 0;
    switch (QualitySettings::shadows()) {
        case ShadowQuality::Disable:
            return 0;
        case ShadowQuality::HardOnly:
            return 1;
        case ShadowQuality::All:
            return light->shadows() == Light::LightShadows::Soft ? 2 : 1;
    }
    return 0;
}

}  // namespace

RenderPipeline& RenderPipeline::Get() {
    // Never destroyed: at exit the GL context may be gone, and freeing GL objects then would crash.
    static RenderPipeline* pipeline = new RenderPipeline();
    return *pipeline;
}

bool RenderPipeline::Init() {
    // The chain stops at the first program that fails, before any buffer is made. Only the mesh
    // variant without shadows is needed to start; MeshProgram builds the shadowed ones when a
    // camera first asks for them.
    bool ok = MeshProgram(0, 1) != nullptr &&
              m_shadowProgram.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) &&
              m_lineProgram.Build("line", shaders::kLineVertex, shaders::kLineFragment) && m_ui.Init();
    if (!ok) return false;
    glGenBuffers(1, &m_instanceBuffer);
    glGenVertexArrays(1, &m_lineVao);
    glGenBuffers(1, &m_lineVbo);
    glGenBuffers(1, &m_lineIbo);
    // The vertex array remembers the attribute layout and the index buffer bound while it is
    // active, so DrawLines can restore both with one bind. It is unbound below so that later index
    // buffer bindings do not change it.
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_lineIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    const std::string glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const std::string glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Debug::Log("Renderer: " + glVersion + " on " + glRenderer);
    SystemInfo::SetGraphicsDevice(glRenderer, glVersion, GraphicsMemoryMb());
    return true;
}

void RenderPipeline::Release() {
    // A failed start also has to pass here: some programs may have been built, and clearing
    // m_initFailed lets a new context try again.
    if (!m_initialised && !m_initFailed) return;
    for (int i = 0; i < kMeshVariants; ++i) {
        m_meshPrograms[i].Release();
        m_meshVariantFailed[i] = false;
    }
    m_shadowProgram.Release();
    m_lineProgram.Release();
    m_ui.Release();
    m_meshes.Release();
    m_shadowMap.Release();
    m_target.Release();
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    if (m_lineVao) glDeleteVertexArrays(1, &m_lineVao);
    if (m_lineVbo) glDeleteBuffers(1, &m_lineVbo);
    if (m_lineIbo) glDeleteBuffers(1, &m_lineIbo);
    m_instanceBuffer = m_lineVao = m_lineVbo = m_lineIbo = 0;
    m_initialised = m_initFailed = m_reportedGlError = false;
    // No valid count is -1, so the next ApplyQuality sets the swap interval again, unless
    // OnWindowOpened records a value first.
    m_appliedVSync = -1;
    m_frame = 0;
}

void RenderPipeline::OnWindowOpened() {
    // The window's settings are where the run's quality starts.
    const WindowSettings& ws = Window::settings();
    // A window with vsync keeps a higher count from the preset, such as 2, and raises 0 to 1. A
    // window without it sets 0.
    QualitySettings::SetVSyncCount(ws.vsync ? std::max(1, QualitySettings::vSyncCount()) : 0);
    // A negative sample count leaves the value of the current preset in place.
    if (ws.msaaSamples >= 0) QualitySettings::SetAntiAliasing(ws.msaaSamples);
    // Records the interval as already in force, so ApplyQuality calls the window only when the
    // wanted count differs, for example 2 against 1.
    m_appliedVSync = ws.vsync ? 1 : 0;
}

// Returns the mesh program for a shadow mode, building it on first use, or null if it does not
// build. There are three variants: no shadows, one cascade, and several. Hard and soft shadows
// share a program and differ in the uniforms, and two cascades use the same program as four.
ShaderProgram* RenderPipeline::MeshProgram(int shadowMode, int cascades) {
    int variant = shadowMode == 0 ? 0 : (cascades > 1 ? 2 : 1);
    ShaderProgram& program = m_meshPrograms[variant];
    if (program.valid()) return &program;
    if (m_meshVariantFailed[variant]) return nullptr;
    // GLSL wants the version directive before anything else, so the header goes in front of the
    // shader text and the sources must not bring a version of their own.
    std::string defines = std::string("#version 300 es\n#define SHADOWS ") + (shadowMode ? "1" : "0") +
                          "\n#define CASCADES " + (cascades > 1 ? "4" : "1") + "\n";
    std::string vertex = defines + shaders::kMeshVertex, fragment = defines + shaders::kMeshFragment;
    static const char* const names[kMeshVariants] = {"mesh", "mesh (shadows)", "mesh (shadows, cascades)"};
    if (program.Build(names[variant], vertex.c_str(), fragment.c_str())) return &program;
    // Remembered until Release, so a shader that does not build is not compiled again for every
    // camera and frame.
    m_meshVariantFailed[variant] = true;
    return nullptr;
}

void RenderPipeline::ApplyQuality() {
    int vsync = QualitySettings::vSyncCount();
    if (vsync != m_appliedVSync) {
        if (!Window::SetSwapInterval(vsync))
            Debug::LogWarning("Renderer: the display does not take a swap interval of " + std::to_string(vsync));
        // Stored even when the window refuses the interval; otherwise the call and its warning
        // would repeat every frame.
        m_appliedVSync = vsync;
    }
}

void RenderPipeline::RenderFrame() {
    // In the background the surface may be gone; drawing to it could end the app.
    if (!Window::IsOpen() || Application::isInBackground()) return;
    if (!m_initialised && !m_initFailed) {
        m_initialised = Init();
        if (!m_initialised) {
            // Init is tried once per context. Without this flag a failure would be repeated and
            // logged on every frame.
            m_initFailed = true;
            Debug::LogError("Renderer: the shaders could not be built; nothing will be drawn");
        }
    }
    if (!m_initialised) return;

    int width = 0, height = 0;
    Window::GetDrawableSize(width, height);
    if (width <= 0 || height <= 0) return;
    // Done before any camera is asked for its pixel rectangle, so a resize is known to Screen
    // within the same frame.
    if (width != Screen::width() || height != Screen::height()) Screen::SetSize(width, height);
    ApplyQuality();
    ++m_frame;
    m_stats = RenderStats();
    m_stats.frame = m_frame;

    int aa = QualitySettings::antiAliasing();
    // If the multisampled target cannot be made, the frame is drawn straight into the window's
    // framebuffer, number 0. The target is also released when it is no longer wanted.
    bool msaa = aa >= 2 && m_target.Ensure(width, height, aa);
    if (!msaa && m_target.valid()) m_target.Release();
    unsigned int framebuffer = msaa ? m_target.drawFramebuffer() : 0;

    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depth draws first, so higher cameras land on top. The sort is stable: cameras of equal
    // depth keep the order of the list and do not swap places between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // A clear obeys the scissor box and the depth mask, so both are reset before the clear below.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Parts of the screen no camera clears show black, unless the first camera clears it all anyway.
    bool firstClearsAll = false;
    if (!cameras.empty()) {
        Rect r = cameras.front()->pixelRect();
        Camera::ClearFlags f = cameras.front()->clearFlags();
        firstClearsAll = (f == Camera::ClearFlags::Skybox || f == Camera::ClearFlags::SolidColor) && r.x <= 0.0f &&
                         r.y <= 0.0f && r.width >= static_cast<float>(width) && r.height >= static_cast<float>(height);
    }
    if (!firstClearsAll) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) {
        GameObject* go = c->gameObject();
        if (!go || go->IsDestroying()) continue;
        RenderCamera(*c, framebuffer);
    }

    // The interface comes after all cameras and covers the whole drawable, whatever rectangles the
    // cameras used.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_uiList.Clear();
    UISystem::Build(m_uiList);
    m_stats.uiDrawCalls = m_ui.Draw(m_uiList, width, height);
    // Interface draws count in both figures, so drawCalls minus uiDrawCalls gives the draws made
    // for cameras.
    m_stats.drawCalls += m_stats.uiDrawCalls;

    // Pixels cannot be read from a multisampled framebuffer, so the samples are resolved before
    // the screenshot. The shot also has to come before SwapBuffers, after which the back buffer's
    // content is undefined.
    if (msaa) m_target.Resolve();
    std::string shot = Window::TakeScreenshotRequest();
    if (!shot.empty()) SaveScreenshot(shot, msaa ? m_target.resolveFramebuffer() : 0, width, height);
    if (msaa) m_target.PresentToWindow();

    // Uses the same number that RenderCamera passed to MarkVisible, so it must run before m_frame
    // moves on.
    Renderer::SetRenderedFrame(m_frame);
    if (m_frame % 120 == 0) m_meshes.Purge(m_frame, 600);
    // A GL error means a bug here, not bad data; report it once, not every frame.
    if (!m_reportedGlError && (m_frame <= 2 || m_frame % 300 == 0)) {
        // GL keeps an error until someone reads it, so one raised in frame 150 can still be found
        // by the check in frame 300. The first two frames are checked as well, since set-up errors
        // show there.
        GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            Debug::LogError("Renderer: OpenGL error " + std::to_string(error) + " in frame " + std::to_string(m_frame));
            m_reportedGlError = true;
        }
    }
    Window::SwapBuffers();
}

void RenderPipeline::WaitForGpu() {
    // Blocks until the GPU has finished all commands given so far. Without a window or a
    // successful Init it does nothing.
    if (Window::IsOpen() && Get().m_initialised) glFinish();
}

// Aims the six per-instance attributes, numbers 2 to 7, at the batch's first entry in the shared
// instance buffer. Each is four floats, so attribute 5 starts 48 bytes into an entry. Moving the
// pointers stands in for a base instance, which the draw call does not take. The pointers go into
// the vertex array bound at the time, so the mesh has to be bound first.
void RenderPipeline::PointInstances(uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    uintptr_t base = static_cast<uintptr_t>(firstInstance) * sizeof(InstanceData);
    for (int i = 0; i < 6; ++i)
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + i * 16));
}

// Draws the batches in the order given, for the shadow map or for the camera. The caller must have
// made shadowed the program in use, because the first batch switches only when it needs the other
// one. A null plain means that all batches use shadowed. On return either program may be in use,
// and no vertex array is bound.
void RenderPipeline::DrawBatches(const std::vector<DrawBatch>& batches, bool shadowPass, ShaderProgram* shadowed,
                                 ShaderProgram* plain) {
    const ShaderProgram* current = shadowed;
    for (const DrawBatch& b : batches) {
        if (!b.mesh || b.instanceCount == 0) continue;
        bool closed = false;
        int count = m_meshes.Bind(*b.mesh, m_instanceBuffer, m_frame, &closed);
        if (count <= 0) continue;
        PointInstances(b.firstInstance);
        // What no shadow can reach skips the shadow code (same pixels, fewer instructions each).
        ShaderProgram* program = b.shadowed || !plain ? shadowed : plain;
        if (program && program != current) {
            program->Use();
            current = program;
        }
        if (shadowPass) {
            // A closed mesh's faces turned to the light cover all its faces do, and hold the
            // depth nearest to it: the others add nothing to the map, unless the volume's near
            // side cuts the mesh. Open ones (a plane, a quad, a model with holes) cast from both sides.
            if (closed && b.beyondLightNear)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        } else {
            if (b.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // Such a batch lies partly inside and partly beyond the shadows. DrawSplit pays for a
        // second draw call so that the far part runs the cheaper program; it leaves shadowed in
        // use, which current has to reflect.
        if (!shadowPass && plain && b.shadowed && b.pastShadowEnd && m_split.active) {
            DrawSplit(b, count, shadowed, plain);
            current = shadowed;
            continue;
        }
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
        ++m_stats.drawCalls;
        // An index count of 36, as for a cube, with 5 instances adds 60 triangles.
        m_stats.triangles += count / 3 * static_cast<int>(b.instanceCount);
        if (shadowPass) m_stats.shadowCasters += static_cast<int>(b.instanceCount);
    }
    // Later index buffer bindings would otherwise be recorded in the last mesh's vertex array.
    glBindVertexArray(0);
}

// Draws one batch twice, each time with a matrix cut to part of the depth range. The near slice
// uses the shadowed program and the far slice the plain one. The mesh and its instance pointers
// must already be bound, and m_split must be filled by RenderCamera.
void RenderPipeline::DrawSplit(const DrawBatch& b, int count, ShaderProgram* shadowed, ShaderProgram* plain) {
    const GLsizei instances = static_cast<GLsizei>(b.instanceCount);
    shadowed->Use();
    glUniformMatrix4fv(shadowed->Uniform("uViewProjection"), 1, GL_FALSE, m_split.nearSlice.data());
    // The slice matrix was made for depths 0 to nearEnd, and this range puts its results back
    // there, so they compare correctly with depths from unsplit batches. The far slice does the
    // same from farStart to 1.
    glDepthRangef(0.0f, m_split.nearEnd);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, instances);
    plain->Use();
    glUniformMatrix4fv(plain->Uniform("uViewProjection"), 1, GL_FALSE, m_split.farSlice.data());
    glDepthRangef(m_split.farStart, 1.0f);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, instances);
    // Depth range and both matrices are restored because the batches that follow use the same
    // programs with the full view. A uniform call reaches the program in use, hence the extra
    // switches; the last one leaves shadowed active.
    glDepthRangef(0.0f, 1.0f);
    glUniformMatrix4fv(plain->Uniform("uViewProjection"), 1, GL_FALSE, m_split.viewProjection.data());
    shadowed->Use();
    glUniformMatrix4fv(shadowed->Uniform("uViewProjection"), 1, GL_FALSE, m_split.viewProjection.data());
    m_stats.drawCalls += 2;
    m_stats.triangles += 2 * (count / 3) * static_cast<int>(b.instanceCount);
}

void RenderPipeline::DrawLines() {
    const auto& verts = m_queue.lineVertices();
    const auto& idx = m_queue.lineIndices();
    if (idx.empty()) return;
    // Binding the vertex array also brings back the line index buffer, so the index upload below
    // reaches the right one. The array buffer binding is not part of it and has to be set by hand.
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(LineVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STREAM_DRAW);
    // The queue delivers lines as indexed triangles, so their width comes from the geometry and
    // not from a GL line width.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
    m_stats.triangles += static_cast<int>(idx.size() / 3);
    glBindVertexArray(0);
}

// Draws one camera into framebuffer, shadow map first. The shadow mode may fall to 0 at several
// points: the map cannot be made, nothing casts, or the program does not build. Later steps test
// the mode again and do not assume the first answer.
void RenderPipeline::RenderCamera(Camera& camera, unsigned int framebuffer) {
    Rect pr = camera.pixelRect();
    if (pr.width < 1.0f || pr.height < 1.0f) return;
    ++m_stats.cameras;

    Light* light = Light::main();
    ViewSetup view = ViewSetup::FromCamera(camera);
    int shadowMode = ShadowMode(light);
    int cascades = QualitySettings::shadowCascades();
    if (shadowMode &&
        !m_shadowMap.Ensure(QualitySettings::ShadowMapSize(QualitySettings::shadowResolution()), cascades))
        shadowMode = 0;
    // From here on the map's own count is used, so the fits, the viewports and the uniforms agree
    // with the layout of the texture.
    cascades = m_shadowMap.cascades();
    float ends[4] = {0, 0, 0, 0};
    ShadowMap::Fit fits[4];
    Vector3 lightDir = light ? light->transform()->forward() : kDefaultLightDirection;
    if (shadowMode) {
        float distance = QualitySettings::shadowDistance(), offset = QualitySettings::shadowNearPlaneOffset();
        int size = m_shadowMap.size();
        // The slices touch: ends of 10 and 40 would give one cascade for 0 to 10 and one for 10 to
        // 40.
        ShadowMap::CascadeEnds(cascades, distance, ends);
        for (int i = 0; i < cascades; ++i)
            fits[i] = ShadowMap::FitSlice(camera, lightDir, i == 0 ? 0.0f : ends[i - 1], ends[i], offset, size);
        // Each cascade gathers the casters of its own light volume, which reaches towards the
        // light past the view, so objects behind or above the camera still cast into it.
        view.shadows = true;
        view.shadowCascades = cascades;
        for (int i = 0; i < cascades; ++i) view.shadowViewProjection[i] = fits[i].viewProjection;
    }
    // Must be set before Build, as must the cascade matrices: the queue gets its view here and
    // sorts out shadow casters and receivers from it.
    view.shadowEnd = shadowMode ? ends[cascades - 1] : 0.0f;
    m_queue.Build(view);
    // The queue hands out const pointers, and the cast is there to record visibility. The frame
    // number matches the one SetRenderedFrame receives at the end of the frame.
    for (const Renderer* r : m_queue.visibleRenderers()) const_cast<Renderer*>(r)->MarkVisible(m_frame);
    m_stats.visibleRenderers += static_cast<int>(m_queue.visibleRenderers().size());

    const auto& inst = m_queue.instances();
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // One upload serves the shadow passes and the camera pass. Batches refer to it by
    // firstInstance, so it has to happen after Build and before the first DrawBatches.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(inst.size() * sizeof(InstanceData)), inst.data(),
                 GL_STREAM_DRAW);

    bool anyCaster = false;
    for (int i = 0; shadowMode && i < cascades; ++i) anyCaster = anyCaster || !m_queue.shadowBatches(i).empty();
    // With nothing to cast, the map is neither cleared nor drawn, and the camera uses the cheaper
    // program without shadows.
    if (!anyCaster) shadowMode = 0;
    if (shadowMode) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowMap.framebuffer());
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glViewport(0, 0, m_shadowMap.size() * static_cast<int>(m_shadowMap.atlasColumns()),
                   m_shadowMap.size() * static_cast<int>(m_shadowMap.atlasRows()));
        // Clears all cascades at once. A clear ignores the viewport, so doing it inside the loop
        // would wipe the cascades already drawn.
        glClear(GL_DEPTH_BUFFER_BIT);
        // Pushed back along the slope. Open meshes draw both sides, so thin ones still cast.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The first number grows with the slope of the triangle towards the light, the second is a
        // constant step. Together they keep surfaces from shadowing themselves. The offset is
        // switched off after the loop, as it would also shift depths in the camera pass.
        glPolygonOffset(1.5f, 2.0f);
        m_shadowProgram.Use();
        for (int i = 0; i < cascades; ++i) {
            int cx = 0, cy = 0;
            m_shadowMap.CascadeViewport(i, cx, cy);
            // Confines drawing to this cascade's square of the shared texture.
            glViewport(cx, cy, m_shadowMap.size(), m_shadowMap.size());
            glUniformMatrix4fv(m_shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE, fits[i].viewProjection.data());
            DrawBatches(m_queue.shadowBatches(i), true, &m_shadowProgram, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint x = static_cast<GLint>(pr.x), y = static_cast<GLint>(pr.y);
    GLsizei w = static_cast<GLsizei>(pr.width), h = static_cast<GLsizei>(pr.height);
    glViewport(x, y, w, h);
    Camera::ClearFlags flags = camera.clearFlags();
    if (flags != Camera::ClearFlags::Nothing) {
        // A clear ignores the viewport, so the scissor box limits it to the camera's rectangle and
        // leaves other cameras' pixels alone.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glDepthMask(GL_TRUE);
        // Skybox clears to the background colour just as SolidColor does; Depth keeps the colours
        // already drawn and lets this camera draw over them.
        glClear(flags == Camera::ClearFlags::Depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    Matrix4x4 viewProjection = view.projection * view.view;
    ShaderProgram* mesh = MeshProgram(shadowMode, cascades);
    if (!mesh) {
        // A shadowed variant that does not build still leaves the scene lit.
        shadowMode = 0;
        mesh = MeshProgram(0, 1);
        if (!mesh) return;
    }
    // Without a light, white light from the default direction is paired with the default ambient
    // colour.
    Color lightColor = light ? light->color() * light->intensity() : Color::white();
    Color ambient = light ? light->ambientColor() : kDefaultAmbient;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Front faces wind clockwise on screen (see Mesh).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Batches no shadow reaches use the program without shadows; both light alike.
    ShaderProgram* plain = shadowMode ? MeshProgram(0, 1) : nullptr;
    // The order matters: mesh comes last and stays in use, which is what DrawBatches expects of
    // its shadowed program. Uniforms belong to a program, so both need the full set.
    for (ShaderProgram* program : {plain, mesh}) {
        if (!program) continue;
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
        glUniform3f(program->Uniform("uLightDirection"), lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(program->Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(program->Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    }
    if (shadowMode) {
        // Every cascade is the same light space scaled and moved (orthographic fits of one light
        // view), then put in its part of the texture: light space to texture space per axis.
        float scales[4][3] = {}, offsets[4][3] = {}, rects[4][4] = {};
        float bias[4] = {0, 0, 0, 0};
        float columns = m_shadowMap.atlasColumns(), rows = m_shadowMap.atlasRows();
        float cascadeTexels = static_cast<float>(std::max(1, m_shadowMap.size()));
        // The filter reads a tap and a texel around its point (hard: half a texel, soft: a
        // whole one); it stays that far inside its cascade.
        float tapTexels = shadowMode == 2 ? 1.0f : 0.5f;
        // Share of a cascade kept free at its edge: for soft shadows in a 2048 map, 2 / 2048, or
        // two texels. Closer reads would pick up depths from the neighbouring cascade.
        float margin = (tapTexels + 1.0f) / cascadeTexels;
        for (int i = 0; i < cascades; ++i) {
            int cx = 0, cy = 0;
            m_shadowMap.CascadeViewport(i, cx, cy);
            float atlas[3] = {1.0f / columns, 1.0f / rows, 1.0f};
            float start[3] = {static_cast<float>(cx) / (cascadeTexels * columns),
                              static_cast<float>(cy) / (cascadeTexels * rows), 0.0f};
            const Matrix4x4& p = fits[i].projection;
            for (int axis = 0; axis < 3; ++axis) {
                // Clip [-1, 1] to [0, 1], then into the cascade's part of the texture.
                scales[i][axis] = 0.5f * p.at(axis, axis) * atlas[axis];
                // With two columns, one row, the right-hand cascade and a projection of scale 0.1
                // and no shift, the x scale is 0.5 * 0.1 * 0.5 = 0.025 and the offset 0.5 * 0.5 +
                // 0.5 = 0.75. Light-space x from -10 to 10 then lands on 0.5 to 1, the right half
                // of the texture.
                offsets[i][axis] = (0.5f * p.at(axis, 3) + 0.5f) * atlas[axis] + start[axis];
            }
            rects[i][0] = start[0] + margin * atlas[0];
            rects[i][1] = start[1] + margin * atlas[1];
            rects[i][2] = start[0] + (1.0f - margin) * atlas[0];
            rects[i][3] = start[1] + (1.0f - margin) * atlas[1];
            // Turns the bias from world units into a share of the cascade's depth: 0.05 over a
            // range of 100 gives 0.0005. Dividing per cascade keeps the same distance in the world
            // although the ranges differ.
            bias[i] = fits[i].depthRange > 0.0f ? light->shadowBias() / fits[i].depthRange : 0.0f;
        }
        float atlasWidth = cascadeTexels * columns, atlasHeight = cascadeTexels * rows;
        // One light view serves all cascades; the per-cascade scale and offset uniforms supply the
        // rest.
        glUniformMatrix4fv(mesh->Uniform("uLightView"), 1, GL_FALSE, fits[0].lightView.data());
        glUniform3f(mesh->Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
        glUniform3f(mesh->Uniform("uCameraForward"), view.forward.x, view.forward.y, view.forward.z);
        glUniform1f(mesh->Uniform("uShadowStrength"), light->shadowStrength());
        glUniform3fv(mesh->Uniform("uCascadeScale"), cascades, &scales[0][0]);
        glUniform3fv(mesh->Uniform("uCascadeOffset"), cascades, &offsets[0][0]);
        glUniform4fv(mesh->Uniform("uCascadeRect"), cascades, &rects[0][0]);
        glUniform4f(mesh->Uniform("uShadowBias"), bias[0], bias[1], bias[2], bias[3]);
        glUniform4f(mesh->Uniform("uCascadeEnds"), ends[0], ends[1], ends[2], ends[3]);
        glUniform1f(mesh->Uniform("uShadowEnd"), ends[cascades - 1]);
        glUniform2f(mesh->Uniform("uShadowTap"), tapTexels / atlasWidth, tapTexels / atlasHeight);
        // The number is a texture unit, matching the GL_TEXTURE1 selected next. Unit 0 is made
        // active again afterwards, so later binds do not replace the shadow map.
        glUniform1i(mesh->Uniform("uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowMap.texture());
        glActiveTexture(GL_TEXTURE0);
    }
    // Where the shadows end inside the view, batches reaching past it are drawn in two slices.
    m_split.active = false;
    if (shadowMode && plain) {
        const ViewSetup& v = m_queue.view();
        float end = view.shadowEnd;
        // The far slice starts a little past the end, so none of its pixels could have been
        // shadowed, and the near one reaches further still: no pixel falls between them.
        float farStart = v.WindowDepth(end * 1.005f), nearEnd = v.WindowDepth(end * 1.02f);
        // A split needs both cuts strictly inside the depth range and in order. If the shadows
        // reach to the far plane or past it, no far slice is left and the batches are drawn whole.
        // An end of 40 puts the cuts at distances of 40.2 and 40.8.
        if (farStart > 0.0f && nearEnd > farStart && nearEnd < 1.0f) {
            m_split.active = true;
            m_split.viewProjection = viewProjection;
            m_split.nearEnd = nearEnd;
            m_split.farStart = farStart;
            m_split.nearSlice = ViewSetup::DepthSlice(viewProjection, 0.0f, nearEnd);
            m_split.farSlice = ViewSetup::DepthSlice(viewProjection, farStart, 1.0f);
        }
    }
    DrawBatches(m_queue.opaqueBatches(), false, mesh, plain);
    // Slices belong to the opaque pass of this camera; a left-over flag could apply its matrices
    // to another view.
    m_split.active = false;

    // Lines and see-through surfaces blend over what is already there and write no depth.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a surface of alpha 0.4 over
    // 1 gives 0.4 + 1 * 0.6 = 1. With the colour factors it would drop to 0.76, which would show
    // in a saved picture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (!m_queue.lineIndices().empty()) {
        m_lineProgram.Use();
        glUniformMatrix4fv(m_lineProgram.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
        DrawLines();
    }
    if (!m_queue.transparentBatches().empty()) {
        // The line pass may have changed the program, and DrawBatches does not select its starting
        // one. Passing no plain program keeps all see-through batches on this one, in the queue's
        // order.
        mesh->Use();
        DrawBatches(m_queue.transparentBatches(), false, mesh, nullptr);
    }
    // Puts depth writes, blending and culling back to a known state for the next camera and the
    // interface.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Reads back the finished frame as four bytes per pixel, so 1920 x 1080 takes 8294400 bytes. GL
// returns the bottom row first, and the rows go to the writer in that order. The read makes the
// CPU wait for the GPU, so a frame with a screenshot takes longer.
void RenderPipeline::SaveScreenshot(const std::string& path, unsigned int framebuffer, int width, int height) {
    // The sizes are widened before multiplying, so large drawables do not overflow an int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows follow each other without padding, which matches the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ScreenshotWriter::WritePng(path, width, height, pixels);
}

}  // namespace engine
