#include "engine/ui/Shadow.h"

#include "engine/core/Reflect.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Shadow)

void Shadow::AddCopies(UIMesh& mesh, const Vector2* offsets, int count) const {
    // Kept between calls so that drawing a frame allocates nothing once sizes have settled.
    static thread_local std::vector<UIQuad> original;
    original.assign(mesh.quads.begin(), mesh.quads.end());
    mesh.quads.clear();
    mesh.quads.reserve(original.size() * (count + 1));
    for (int i = 0; i < count; ++i)
        for (const UIQuad& q : original) {
            UIQuad c = q;
            for (auto& p : c.position) p += offsets[i];
            // The copy keeps the glyph's coverage but takes the effect colour.
            Color e = m_effectColor;
            if (m_useGraphicAlpha) e.a *= q.color.a;
            c.color = e;
            mesh.quads.push_back(c);
        }
    for (const UIQuad& q : original) mesh.quads.push_back(q);
}

void Shadow::ModifyMesh(UIMesh& mesh) { AddCopies(mesh, &m_effectDistance, 1); }

}  // namespace engine
