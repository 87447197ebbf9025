/*
 * Turns a sprite and the fill settings into quads for the UI mesh. sprite() resolves the path on
 * demand and caches the result; drawing, native sizing and the preferred sizes go through it, so
 * whichever runs first triggers the load. PopulateMesh takes the rectangle, optionally shrinks it
 * to the sprite's aspect, then emits either one full rectangle or a clipped shape. Clipped shapes
 * end in AddPolygon, which derives texture coordinates from position, so a partial fill crops the
 * picture instead of squeezing it. Radial fills are assembled from FillQuadrant calls, one per
 * right angle of sweep.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image)

void Image::SetSprite(const std::string& path) {
    m_sprite = path;
    m_loaded.reset();
    // Forgetting the loaded path makes the next sprite() call load again even if the same path was
    // set, which also gives a failed path another try.
    m_loadedPath.clear();
    m_loadFailed = false;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Using the sprite's own name for both paths stops sprite() from loading over the object
    // handed in. A null sprite leaves both empty, and the image draws plain white.
    m_sprite = sprite ? sprite->name() : std::string();
    m_loaded = std::move(sprite);
    m_loadedPath = m_sprite;
    m_loadFailed = false;
}

std::shared_ptr<Sprite> Image::sprite() {
    // With no path, only a nameless sprite handed to SetSprite counts; one still cached for a path
    // that has since been emptied is ignored.
    if (m_sprite.empty()) return m_loaded && m_loadedPath.empty() ? m_loaded : nullptr;
    if (m_loadedPath != m_sprite) {
        // The path was changed (scene data, a clone): load again.
        m_loadedPath = m_sprite;
        m_loaded = Sprite::Load(m_sprite);
        m_loadFailed = !m_loaded;
    }
    // Null after a failed load, and it stays null on later calls because m_loadedPath was updated
    // before the attempt.
    return m_loaded;
}

void Image::SetNativeSize() {
    auto s = sprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(s->width()));
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(s->height()));
}

float Image::preferredWidth() {
    auto s = sprite();
    // Without a sprite this is 0, which layout takes as a real size; only negative values mean no
    // opinion.
    return s ? static_cast<float>(s->width()) : 0.0f;
}

float Image::preferredHeight() {
    auto s = sprite();
    return s ? static_cast<float>(s->height()) : 0.0f;
}

namespace {

struct Area {
    Rect r;
    int texture;
    // Texture coordinates follow the position linearly over the drawn rectangle.
    Vector2 Uv(Vector2 p) const {
        // A collapsed rectangle has no extent to divide by, so that coordinate becomes 0 instead
        // of infinity or NaN.
        return {r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f};
    }
};

void AddPolygon(UIMesh& mesh, const Area& a, const Vector2 (&p)[4]) {
    UIQuad q;
    for (int i = 0; i < 4; ++i) {
        q.position[i] = p[i];
        q.uv[i] = a.Uv(p[i]);
    }
    q.color = Color::white();
    q.texture = a.texture;
    mesh.Add(q);
}

// Fills the part of the parallelogram pivot + s*A + t*B (s, t in 0..1) that a ray turning from A
// towards B sweeps by the fraction f of a right angle. The angle is measured in the unit square, so
// the fill reaches the far corner exactly at half way, as radial timers expect.
void FillQuadrant(UIMesh& mesh, const Area& a, Vector2 pivot, Vector2 A, Vector2 B, float f) {
    // Callers pass fractions outside 0..1 on purpose: quadrants the sweep has not reached arrive
    // at or below 0, and those it has passed arrive at or above 1.
    if (f <= 0.0f) return;
    auto at = [&](float s, float t) { return pivot + A * s + B * t; };
    if (f >= 1.0f) {
        Vector2 p[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
        AddPolygon(mesh, a, p);
        return;
    }
    float theta = f * Mathf::PI * 0.5f;
    if (f <= 0.5f) {
        // Up to half way the shape is a triangle, so the pivot is repeated to fill the fourth
        // corner. For f = 0.25 the ray is at 22.5 degrees and leaves the far side at t = 0.41.
        Vector2 p[4] = {at(0, 0), at(1, 0), at(1, std::tan(theta)), at(0, 0)};
        AddPolygon(mesh, a, p);
    } else {
        // Past half way the ray leaves through the side opposite A, so the angle is measured back
        // from B. For f = 0.75 that gives s = 0.41 at t = 1.
        Vector2 p[4] = {at(0, 0), at(1, 0), at(1, 1), at(std::tan(Mathf::PI * 0.5f - theta), 1)};
        AddPolygon(mesh, a, p);
    }
}

Vector2 RotateCw(Vector2 v) { return {v.y, -v.x}; }
Vector2 RotateCcw(Vector2 v) { return {-v.y, v.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Scales a unit axis direction by the half (or full) extents of the rectangle.
Vector2 Extent(Vector2 dir, Vector2 size, float part) { return {dir.x * size.x * part, dir.y * size.y * part}; }

}  // namespace

void Image::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    auto s = sprite();
    if (s && m_preserveAspect && s->width() > 0 && s->height() > 0 && r.width > 0 && r.height > 0) {
        Vector2 pivot = rt->pivot();
        float spriteRatio = static_cast<float>(s->width()) / static_cast<float>(s->height());
        // The sprite is relatively wider than the rectangle, so width limits it and height
        // shrinks; otherwise the reverse. The pivot decides how the spare room is split: a square
        // sprite in a 200 x 100 rectangle becomes 100 wide and, with pivot.x = 0.5, moves right by
        // 50.
        if (spriteRatio > r.width / r.height) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    Area a{r, s ? s->texture() : 0};
    if (m_type != Type::Filled || m_fillAmount >= 1.0f) {
        mesh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, Color::white(), a.texture);
        return;
    }
    float f = m_fillAmount;
    if (f <= 0.0f) return;
    Vector2 size = r.size();
    switch (m_fillMethod) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            float x0 = m_fillOrigin == static_cast<int>(OriginHorizontal::Right) ? r.xMax() - w : r.xMin();
            Vector2 p[4] = {{x0, r.yMin()}, {x0 + w, r.yMin()}, {x0 + w, r.yMax()}, {x0, r.yMax()}};
            AddPolygon(mesh, a, p);
            break;
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            float y0 = m_fillOrigin == static_cast<int>(OriginVertical::Top) ? r.yMax() - h : r.yMin();
            Vector2 p[4] = {{r.xMin(), y0}, {r.xMax(), y0}, {r.xMax(), y0 + h}, {r.xMin(), y0 + h}};
            AddPolygon(mesh, a, p);
            break;
        }
        case FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The double modulo maps any stored origin, negative ones included, into the table: -1
            // becomes 3.
            Vector2 c = corners[((m_fillOrigin % 4) + 4) % 4];
            Vector2 pivot{r.x + c.x * r.width, r.y + c.y * r.height};
            // A and B run along the two edges that leave the chosen corner, pointing into the
            // rectangle. Swapping them reverses the sweep.
            Vector2 A{c.x > 0.5f ? -r.width : r.width, 0}, B{0, c.y > 0.5f ? -r.height : r.height};
            // Clockwise turns from A to B with a negative cross product.
            if ((Cross(A, B) < 0.0f) != m_fillClockwise) std::swap(A, B);
            FillQuadrant(mesh, a, pivot, A, B, f);
            break;
        }
        case FillMethod::Radial180: {
            static const Vector2 normals[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // Bottom, Left, Top, Right
            Vector2 n = normals[((m_fillOrigin % 4) + 4) % 4];
            Vector2 pivot = r.center() + Extent(n, size, 0.5f);
            Vector2 in = -n;
            Vector2 t = m_fillClockwise ? RotateCcw(in) : RotateCw(in);
            if ((Cross(t, in) < 0.0f) != m_fillClockwise) t = -t;
            // The half turn starts along the origin edge, passes through the inward direction and
            // ends along the opposite half of that edge.
            Vector2 dirs[3] = {t, in, -t};
            // The pivot sits in the middle of an edge, so each quadrant spans half the size along
            // the edge but the full size across it.
            float parts[3] = {0.5f, 1.0f, 0.5f};
            for (int q = 0; q < 2; ++q)
                FillQuadrant(mesh, a, pivot, Extent(dirs[q], size, parts[q]), Extent(dirs[q + 1], size, parts[q + 1]),
                             f * 2.0f - static_cast<float>(q));
            break;
        }
        case FillMethod::Radial360: {
            static const Vector2 origins[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // Bottom, Right, Top, Left
            Vector2 d = origins[((m_fillOrigin % 4) + 4) % 4];
            Vector2 centre = r.center();
            for (int q = 0; q < 4; ++q) {
                Vector2 next = m_fillClockwise ? RotateCw(d) : RotateCcw(d);
                // Each quadrant takes its own share of the sweep. With f = 0.6 the four fractions
                // are 2.4, 1.4, 0.4 and -0.6: two full quadrants, one partial and one empty.
                FillQuadrant(mesh, a, centre, Extent(d, size, 0.5f), Extent(next, size, 0.5f),
                             f * 4.0f - static_cast<float>(q));
                d = next;
            }
            break;
        }
    }
}

}  // namespace engine
