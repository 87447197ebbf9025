/*
 * Redirects a reference to a copied object to its copy; null, dead and outside references stay
 * unchanged.
 */
#include "engine/core/FieldCloner.h"
#include "engine/core/Object.h"

namespace engine {

std::shared_ptr<ObjectAnchor> CloneContext::Remap(const std::shared_ptr<ObjectAnchor>& anchor) const {
    if (!anchor || !anchor->object) return anchor;
    auto it = copies.find(anchor->object);
    return it == copies.end() ? anchor : it->second->anchor();
}

}  // namespace engine
