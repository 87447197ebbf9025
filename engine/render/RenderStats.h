#pragma once

namespace engine {

// What the renderer did in its last frame.
struct RenderStats {
    int drawCalls = 0;         // every draw call: shadow map, cameras, lines and UI
    int triangles = 0;         // triangles submitted, instances counted
    int cameras = 0;           // cameras drawn
    int visibleRenderers = 0;  // renderers that passed the cameras' culling (counted per camera)
    int shadowCasters = 0;     // instances drawn into the shadow map
    int uiDrawCalls = 0;       // of drawCalls, those of the UI pass
    int frame = 0;             // frames drawn since the window opened
};

}  // namespace engine
