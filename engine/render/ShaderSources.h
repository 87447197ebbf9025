#pragma once
// The built-in GLSL ES 3.00 shaders. Attribute locations are fixed so every mesh's vertex array
// works with every program:
//   0 position, 1 normal (meshes) | 0 position, 1 colour (lines) | 0 position, 1 uv, 2 colour (UI)
//   2..5 instance model matrix columns, 6 instance colour, 7 instance flags (x receive shadows, y unlit)

namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(#version 300 es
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
out vec4 vColor;
out vec3 vWorld;
out vec2 vFlags;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse transpose keeps normals upright under non-uniform scale.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = iColor;
    vFlags = iFlags.xy;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec2 vFlags;
uniform vec3 uLightDirection;     // the way the light travels, world, unit
uniform vec3 uLightColor;         // colour x intensity
uniform vec3 uAmbient;
uniform int uShadowMode;          // 0 none, else shadowed
uniform vec2 uShadowTap;          // offset of the four filter taps, in texture units (per axis)
uniform vec2 uShadowMargin;       // how far inside a cascade's edge the taps must stay
uniform float uShadowStrength;
uniform int uCascadeCount;        // 1, 2 or 4 maps side by side in uShadowMap
uniform vec4 uCascadeEnds;        // view depth where each cascade ends
uniform mat4 uShadowMatrices[4];  // world to a cascade's own 0..1 texture space
uniform vec4 uShadowBias;         // per cascade, in its depth units
uniform vec2 uAtlasScale;         // one cascade's share of the texture
uniform vec2 uAtlasOffsets[4];    // where each cascade starts in the texture
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Lit() {
    if (uShadowMode == 0 || vFlags.x < 0.5) return 1.0;
    float d = dot(vWorld - uCameraPosition, uCameraForward);
    int i = 0;
    if (uCascadeCount > 1 && d > uCascadeEnds.x) i = 1;
    if (uCascadeCount > 2 && d > uCascadeEnds.y) i = 2;
    if (uCascadeCount > 3 && d > uCascadeEnds.z) i = 3;
    if (d > uCascadeEnds[uCascadeCount - 1]) return 1.0;
    vec4 p = uShadowMatrices[i] * vec4(vWorld, 1.0);
    vec3 c = p.xyz / p.w;
    // Inside the cascade's edge, so the filter never reads its neighbour's texels.
    if (any(lessThanEqual(c.xy, uShadowMargin)) || any(greaterThanEqual(c.xy, 1.0 - uShadowMargin)) || c.z >= 1.0)
        return 1.0;
    c.z -= uShadowBias[i];
    c.xy = c.xy * uAtlasScale + uAtlasOffsets[i];
    // Four comparisons around the point; the map's linear filtering blends each one's 2x2
    // neighbours, so together they weigh a 3x3 (hard) or 4x4 (soft) patch of texels: edges
    // fade over a texel or two instead of stepping from texel to texel.
    float lit = texture(uShadowMap, vec3(c.xy + vec2(-uShadowTap.x, -uShadowTap.y), c.z)) +
                texture(uShadowMap, vec3(c.xy + vec2(uShadowTap.x, -uShadowTap.y), c.z)) +
                texture(uShadowMap, vec3(c.xy + vec2(-uShadowTap.x, uShadowTap.y), c.z)) +
                texture(uShadowMap, vec3(c.xy + vec2(uShadowTap.x, uShadowTap.y), c.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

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

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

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

inline constexpr const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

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
