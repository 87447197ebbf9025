#pragma once
// The directional light's depth map, fitted each frame around the part of the camera's view
// within the shadow distance. The fit is a sphere around that slice (its size does not change as
// the camera turns) with its centre snapped to whole texels, so shadow edges stay still while
// the camera moves.
#include "engine/core/Matrix4x4.h"

namespace engine {

class Camera;

class ShadowMap {
public:
    struct Fit {
        Matrix4x4 viewProjection;  // world to light clip space
        float depthRange = 1.0f;   // world units covered by clip z -1..1
        float radius = 0.0f;       // world units from the centre to the edge of the map
    };
    // The light volume for a camera, a light shining along `lightDirection`, shadows out to
    // `distance` from the camera, with `nearOffset` extra units towards the light for casters
    // outside the view, on a map of `size` texels.
    static Fit FitToCamera(const Camera& camera, Vector3 lightDirection, float distance, float nearOffset, int size);

    // Makes sure a depth map of `size` x `size` exists; false when the driver refuses it.
    bool Ensure(int size);
    void Release();
    unsigned int framebuffer() const { return m_framebuffer; }
    unsigned int texture() const { return m_texture; }
    int size() const { return m_size; }

private:
    unsigned int m_framebuffer = 0;
    unsigned int m_texture = 0;
    int m_size = 0;
};

}  // namespace engine
