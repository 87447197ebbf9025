/*
 * Holds the GLSL text of four vertex and fragment pairs: lit meshes, shadow depth, lines and UI.
 * Mesh and shadow vertex stages read the same position and instance matrix locations, so the same
 * instance data can be drawn by both. The depth drawn from the light is what the mesh fragment
 * stage compares against through uShadowMap. Within a pair, the outputs of the vertex stage must
 * match the inputs of the fragment stage in name and type, and for meshes both stages must be
 * given the same SHADOWS and CASCADES values or they will not link.
 */
#pragma once
// The built-in GLSL ES 3.00 shaders. Attribute locations are fixed so every mesh's vertex array
// works with every program:
//   0 position, 1 normal (meshes) | 0 position, 1 colour (lines) | 0 position, 1 uv, 2 colour (UI)
//   2..5 instance model matrix columns, 6 instance colour, 7 instance flags (x receive shadows, y unlit)

namespace engine::shaders {

// The mesh shaders come without their first lines: the pipeline puts "#version 300 es" and the
// variant's defines in front (SHADOWS 0/1, CASCADES 1 or 4), so a frame without
// shadows, or with one cascade, runs none of the code it does not need.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iFlags;
uniform mat4 uViewProjection;
out vec3 vNormal;
// One value for the whole instance: flat, so nothing interpolates them.
flat out vec4 vColor;
flat out vec2 vFlags;
#if SHADOWS
uniform mat4 uLightView;      // world to the light's space, which every cascade shares
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
#if CASCADES == 1
uniform vec3 uCascadeScale[1];
uniform vec3 uCascadeOffset[1];
#endif
out vec3 vLightSpace;  // one cascade: already its place in the map
out float vViewDepth;
#if CASCADES == 1
uniform vec2 uShadowTap;
out vec4 vTaps;  // the filter taps' corners: min xy, max xy
#endif
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose keeps normals upright under non-uniform scale.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = iColor;
    vFlags = iFlags.xy;
#if SHADOWS
    // Both are affine in the world position, so interpolating them is exact: the fragments
    // only scale and offset them into a cascade.
    vLightSpace = (uLightView * world).xyz;
#if CASCADES == 1
    vLightSpace = vLightSpace * uCascadeScale[0] + uCascadeOffset[0];
    vTaps = vec4(vLightSpace.xy - uShadowTap, vLightSpace.xy + uShadowTap);
#endif
    vViewDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Shadows scale only the directional light, so ambient still reaches a fully shadowed point. The
// cascade index counts the ends that the view depth has passed: with ends at 4, 12 and 28, depth
// 15 passes two and picks cascade 2. Subtracting the bias moves the point towards the light, which
// keeps a surface from shadowing itself through rounding. If the four taps add up to 2, the lit
// share is 0.5, and strength 0.8 gives 0.2 + 0.8 * 0.5 = 0.6. Back faces flip their normal so both
// sides of a double-sided mesh are lit.
inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vFlags;
uniform vec3 uLightDirection;  // the way the light travels, world, unit
uniform vec3 uLightColor;      // colour x intensity
uniform vec3 uAmbient;
out vec4 fragColor;

#if SHADOWS
in vec3 vLightSpace;
in float vViewDepth;
#if CASCADES == 1
in vec4 vTaps;
#endif
uniform float uShadowStrength;
uniform vec3 uCascadeScale[CASCADES];   // light space to a cascade's place in uShadowMap
uniform vec3 uCascadeOffset[CASCADES];
uniform vec4 uCascadeRect[CASCADES];    // where its filter may read: min xy, max xy
uniform vec4 uShadowBias;               // per cascade, in its depth units
uniform vec4 uCascadeEnds;              // view depth where each cascade ends
uniform float uShadowEnd;               // view depth where shadows end
uniform vec2 uShadowTap;                // offset of the four filter taps, in texture units (per axis)
uniform sampler2DShadow uShadowMap;

float Lit() {
    if (vFlags.x < 0.5 || vViewDepth > uShadowEnd) return 1.0;
#if CASCADES > 1
    int i = int(dot(vec3(greaterThan(vec3(vViewDepth), uCascadeEnds.xyz)), vec3(1.0)));
#else
    const int i = 0;
#endif
#if CASCADES > 1
    vec3 c = vLightSpace * uCascadeScale[i] + uCascadeOffset[i];
#else
    vec3 c = vLightSpace;
#endif
    // Inside the cascade's edge, so the filter never reads its neighbour's texels.
    vec4 r = uCascadeRect[i];
    if (any(lessThanEqual(c.xy, r.xy)) || any(greaterThanEqual(c.xy, r.zw)) || c.z >= 1.0) return 1.0;
    c.z -= uShadowBias[i];
    // Four comparisons around the point; the map's linear filtering blends each one's 2x2
    // neighbours, so together they weigh a 3x3 (hard) or 4x4 (soft) patch of texels: edges
    // fade over a texel or two instead of stepping from texel to texel.
#if CASCADES > 1
    vec4 t = vec4(c.xy - uShadowTap, c.xy + uShadowTap);
#else
    vec4 t = vTaps;
#endif
    float lit = texture(uShadowMap, vec3(t.xy, c.z)) + texture(uShadowMap, vec3(t.zy, c.z)) +
                texture(uShadowMap, vec3(t.xw, c.z)) + texture(uShadowMap, vec3(t.zw, c.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}
#else
float Lit() { return 1.0; }
#endif

void main() {
    if (vFlags.y > 0.5) {
        fragColor = vColor;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient + uLightColor * (diffuse * Lit());
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// Places casters with the same model matrix columns as the mesh shader; if the two transforms
// differed, shadows would come away from their objects. The normal and colour attributes are left
// undeclared because depth needs neither.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: depth is written without any fragment output, and the shadow framebuffer has
// no colour attachment to write to.
inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Points are already in world space, so there is no model matrix. Location 1 is a colour here but
// a normal for meshes, so lines need a vertex array of their own.
inline constexpr const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour is blended between the vertices and written without lighting or shadow, its alpha
// kept for blending.
inline constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Maps positions in screen units to clip space: on an 800 by 600 screen, (0, 0) becomes (-1, -1),
// the bottom left corner, and (400, 300) becomes (0, 0), the centre. Positions and uScreenSize
// must use the same unit, with y growing upwards.
inline constexpr const char* kUIVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
out float vGlyph;
void main() {
    vUV = aUV;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One uv serves both textures and vGlyph picks which result counts, so a change between text and
// images needs no change of texture. A glyph takes its colour from the vertex and only its alpha
// from the atlas: coverage 0.5 with vertex alpha 0.8 gives 0.4. An image is multiplied by the
// vertex colour in all four channels, so white leaves it unchanged.
inline constexpr const char* kUIFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in float vGlyph;             // 1 on glyph quads, 0 on images (the same on all of a quad's corners)
uniform sampler2D uTexture;  // images
uniform sampler2D uGlyphs;   // coverage in alpha only (glyph atlases)
out vec4 fragColor;
void main() {
    // Both are read so that images and text can share one draw.
    vec4 image = texture(uTexture, vUV);
    float coverage = texture(uGlyphs, vUV).a;
    vec4 t = vGlyph > 0.5 ? vec4(1.0, 1.0, 1.0, coverage) : image;
    fragColor = t * vColor;
}
)";

}  // namespace engine::shaders
