#pragma once
// The directional light's depth maps, fitted each frame around slices of the camera's view out
// to the shadow distance: one slice, or 2 or 4 cascades (near slices get their own map, so
// nearby shadows are sharp and far ones still exist). Each fit is a sphere around its slice (its
// size does not change as the camera turns) with its centre snapped to whole texels, so shadow
// edges stay still while the camera moves. The cascades share one depth texture, side by side.
#include "engine/core/Matrix4x4.h"

namespace engine {

class Camera;

class ShadowMap {
public:
    struct Fit {
        Matrix4x4 viewProjection;  // world to light clip space: projection * lightView
        Matrix4x4 lightView;       // world to the light's space, the same for every slice
        Matrix4x4 projection;      // the slice's box in light space to clip space (orthographic)
        float depthRange = 1.0f;   // world units covered by clip z -1..1
        float radius = 0.0f;       // world units from the centre to the edge of the map
    };
    // The light volume for the slice of a camera's view from `sliceNear` to `sliceFar` (world
    // units in front of it), a light shining along `lightDirection`, with `nearOffset` extra units
    // towards the light for casters outside the view, on a map of `size` texels.
    static Fit FitSlice(const Camera& camera, Vector3 lightDirection, float sliceNear, float sliceFar, float nearOffset,
                        int size);
    // The whole view out to `distance`.
    static Fit FitToCamera(const Camera& camera, Vector3 lightDirection, float distance, float nearOffset, int size) {
        return FitSlice(camera, lightDirection, 0.0f, distance, nearOffset, size);
    }
    // Where each of `count` cascades (1, 2 or 4) ends, in world units from the camera; the last
    // one ends at `distance`.
    static void CascadeEnds(int count, float distance, float out[4]);

    // Makes sure a depth texture for `cascades` maps of `size` texels exists (lowered to fit the
    // driver's texture limit); false when the driver refuses it.
    bool Ensure(int size, int cascades);
    void Release();
    unsigned int framebuffer() const { return m_framebuffer; }
    unsigned int texture() const { return m_texture; }
    int size() const { return m_size; }
    int cascades() const { return m_cascades; }
    // Texel rectangle of one cascade in the shared texture, and its place in texture coordinates.
    void CascadeViewport(int index, int& x, int& y) const;
    float atlasColumns() const { return static_cast<float>(m_columns); }
    float atlasRows() const { return static_cast<float>(m_rows); }

private:
    unsigned int m_framebuffer = 0;
    unsigned int m_texture = 0;
    int m_size = 0;
    int m_cascades = 0;
    int m_columns = 1, m_rows = 1;
    int m_requestedSize = 0;
};

}  // namespace engine
