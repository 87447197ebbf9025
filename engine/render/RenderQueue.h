#pragma once
// What one camera draws this frame, sorted into instanced batches: every visible mesh instance
// with the same mesh (and sidedness) becomes one draw, whatever its colour, since colour travels
// with the instance. Built on the CPU, so batching and culling can be checked headless.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Frustum.h"

namespace engine {

class Camera;
class Mesh;
class Renderer;

// Per-instance data as the shaders read it (attribute layout; keep it 16-float aligned).
struct InstanceData {
    float model[16];       // local to world, column-major
    Color color;           // material colour times renderer colour
    float receiveShadows;  // 1 or 0
    float unlit;           // 1: colour only, no lighting
    float pad[2];
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    uint32_t firstInstance = 0;  // into RenderQueue::instances()
    uint32_t instanceCount = 0;
    bool doubleSided = false;   // drawn without back-face culling (sprites)
    float nearestDepth = 0.0f;  // of its mesh's instance nearest the camera, along its forward
    // Some instance may show a shadow: it receives them, is lit, and reaches into the shadowed
    // part of the view. Batches without one are drawn with the program that has no shadow code.
    bool shadowed = false;
    // A shadowed batch whose instances also reach past the shadow distance (a ground that runs to
    // the horizon): drawn in two depth slices, the far one with the program without shadow code.
    bool pastShadowEnd = false;
    // Shadow batches: no instance reaches out of the light volume on the light's side. There a
    // closed mesh's faces turned to the light hold all the depth the map needs; one that is cut
    // there casts through its far faces.
    bool beyondLightNear = false;
};

struct LineVertex {
    Vector3 position;  // world space
    Color color;
};

struct ViewSetup {
    Matrix4x4 view;                     // world to camera
    Matrix4x4 projection;               // camera to clip
    Vector3 position;                   // camera position, world
    Vector3 forward;                    // camera forward, world
    int cullingMask = -1;               // layers drawn
    bool shadows = false;               // gather shadow casters
    int shadowCascades = 1;             // light volumes (1 to 4) they are gathered for, each on its own
    Matrix4x4 shadowViewProjection[4];  // world to each cascade's light clip space, when shadows is set
    float shadowEnd = 0.0f;             // view depth where shadows end, when shadows is set

    static ViewSetup FromCamera(const Camera& camera);
    // Window depth (0 near plane, 1 far plane) of the points at `viewDepth` along the view.
    float WindowDepth(float viewDepth) const;
    // `viewProjection` made to clip everything outside the window depths [windowNear, windowFar]
    // and to spread that slice over the whole clip range; drawn with glDepthRange(windowNear,
    // windowFar) every point keeps its window depth and its place on screen (x, y and w do not change).
    static Matrix4x4 DepthSlice(const Matrix4x4& viewProjection, float windowNear, float windowFar);
};

class RenderQueue {
public:
    void Begin(const ViewSetup& view);
    // One mesh instance; culled against the view (and the shadow volume for casters).
    void AddMesh(const Renderer& renderer, const Mesh* mesh, const Matrix4x4& model, Color color, bool unlit,
                 bool doubleSided = false);
    // Camera-facing line geometry in world space, already coloured; drawn blended, double-sided.
    void AddLines(const std::vector<LineVertex>& vertices, const std::vector<uint32_t>& indices);
    // Groups what was added into batches.
    void Finish();

    // Begin, every enabled renderer of an active object on a drawn layer, Finish.
    void Build(const ViewSetup& view);

    const ViewSetup& view() const { return m_view; }
    const std::vector<InstanceData>& instances() const { return m_instances; }
    const std::vector<DrawBatch>& opaqueBatches() const { return m_opaque; }
    const std::vector<DrawBatch>& transparentBatches() const { return m_transparent; }
    // What casts into one cascade: only the casters inside its light volume.
    const std::vector<DrawBatch>& shadowBatches(int cascade = 0) const { return m_shadow[cascade]; }
    const std::vector<LineVertex>& lineVertices() const { return m_lineVertices; }
    const std::vector<uint32_t>& lineIndices() const { return m_lineIndices; }
    // Renderers that passed the camera's culling.
    const std::vector<const Renderer*>& visibleRenderers() const { return m_visible; }

private:
    struct Pending {
        const Mesh* mesh;
        bool doubleSided;
        float depth;           // along the camera forward, for back-to-front order
        uint8_t cascades;      // a bit for each cascade whose light volume it is in
        bool shadowed;         // may show a shadow (see DrawBatch)
        bool pastShadowEnd;    // shadowed, and its box reaches past the shadow distance too
        bool beyondLightNear;  // a caster wholly inside every light volume it casts into, on the light's side
        InstanceData data;
    };
    void Group(std::vector<Pending>& items, std::vector<DrawBatch>& out, bool keepOrder);

    ViewSetup m_view;
    Frustum m_frustum;          // the camera's, for culling what it sees
    Frustum m_shadowFrusta[4];  // each cascade's light volume, for gathering its casters
    std::vector<Pending> m_pendingOpaque, m_pendingTransparent, m_pendingShadow;  // until Finish groups them
    std::vector<InstanceData> m_instances;  // every batch's instances, back to back
    std::vector<DrawBatch> m_opaque, m_transparent, m_shadow[4];
    std::vector<Pending> m_cascadeScratch;  // one cascade's casters while they are grouped
    std::vector<LineVertex> m_lineVertices;
    std::vector<uint32_t> m_lineIndices;
    std::vector<const Renderer*> m_visible;
};

}  // namespace engine
