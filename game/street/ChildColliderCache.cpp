#include "game/street/ChildColliderCache.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {
const char* const kInactive = "inactive";
}  // namespace

void ChildColliderCache::Fingerprint(const GameObject* object, std::vector<Entry>& out) {
    // The search skips an inactive object with all below it; the components' addresses with their
    // type names tell a new component at a freed address from the old one.
    if (!object->activeInHierarchy()) {
        out.push_back({object, kInactive});
        return;
    }
    out.push_back({object, nullptr});
    for (const auto& c : object->components()) out.push_back({c.get(), c->typeName()});
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) Fingerprint(t->GetChild(i)->gameObject(), out);
}

const std::vector<Collider*>& ChildColliderCache::Get(const GameObject* root) {
    m_scratch.clear();
    if (root) Fingerprint(root, m_scratch);
    if (m_valid && m_scratch == m_fingerprint) return m_colliders;
    m_fingerprint.swap(m_scratch);
    m_colliders = root ? root->GetComponentsInChildren<Collider>() : std::vector<Collider*>{};
    m_valid = true;
    return m_colliders;
}
