#pragma once
// The colliders of an object and its active children (what GetComponentsInChildren<Collider>
// returns), searched again only when that answer may have changed: when the active objects of the
// subtree, their order or their components differ from the last search. Reading the fingerprint
// needs no type lookups, so code that asks every fixed step pays a pointer walk, not a search.
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class ChildColliderCache {
public:
    // The colliders under `root` in search order (empty for null).
    const std::vector<engine::Collider*>& Get(const engine::GameObject* root);

private:
    // An active object (type null) or one of its components, or an inactive object (type "inactive").
    struct Entry {
        const void* key = nullptr;
        const char* type = nullptr;
        bool operator==(const Entry&) const = default;
    };
    static void Fingerprint(const engine::GameObject* object, std::vector<Entry>& out);

    std::vector<Entry> m_fingerprint;            // the subtree as seen by the last search
    std::vector<Entry> m_scratch;                // this call's fingerprint, swapped in on a change
    std::vector<engine::Collider*> m_colliders;  // the last search's answer
    bool m_valid = false;                        // m_colliders answers m_fingerprint
};
