/*
 * Copies an object with its children and places the result. Each entry point goes through Copy,
 * which has the tree cloned inactive, names and places its root, and only then gives it the
 * original's active flag. The CloneContext filled on the way lets the component form find the
 * counterpart of the component it was given.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

GameObject* Copy(GameObject* original, Transform* parent, bool worldPositionStays, const Vector3* position,
                 const Quaternion* rotation, CloneContext& ctx) {
    if (!original) {
        ENGINE_DEV_FAIL("Instantiate: null object");
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    World* w = World::Current();
    if (!w) {
        ENGINE_DEV_FAIL("Instantiate: no world");
        Debug::LogError("Instantiate called without a world");
        return nullptr;
    }
    // A parent that is being destroyed counts as none: the copy goes to the active scene and takes
    // the original's world pose.
    if (parent && parent->IsDestroying()) parent = nullptr;
    Scene* scene = parent ? parent->gameObject()->scene() : w->activeScene();
    GameObject* copy = ObjectCloner::CloneInactive(original, parent, scene, ctx);
    if (!copy) return nullptr;
    copy->SetName(original->name() + "(Clone)");
    Transform* t = copy->transform();
    Transform* ot = original->transform();
    // Position and rotation must be given together, since one test covers both. The scale is not
    // touched in this case.
    if (position) {
        t->SetPositionAndRotation(*position, *rotation);
    } else if (!parent || worldPositionStays) {
        t->SetPositionAndRotation(ot->position(), ot->rotation());
        Vector3 want = ot->lossyScale();
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // The local scale is the wanted world scale over the parent's: 6 under a parent of 2 gives
        // 3. A parent scale of 0 cannot be divided by, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        t->SetLocalScale({div(want.x, ps.x), div(want.y, ps.y), div(want.z, ps.z)});
    }
    // Comes last, so that the name and the pose are in place when the copy becomes active.
    copy->SetActive(original->activeSelf());
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    CloneContext ctx;
    return Copy(original, parent, worldPositionStays, nullptr, nullptr, ctx);
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    CloneContext ctx;
    return Copy(original, parent, false, &position, &rotation, ctx);
}

namespace detail {
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays,
                                const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        ENGINE_DEV_FAIL("Instantiate: null component");
        Debug::LogError("Instantiate: the component to copy is null");
        return nullptr;
    }
    CloneContext ctx;
    if (!Copy(original->gameObject(), parent, worldPositionStays, position, rotation, ctx)) return nullptr;
    auto it = ctx.copies.find(original);
    return it == ctx.copies.end() ? nullptr : dynamic_cast<Component*>(it->second);
}
}  // namespace detail

}  // namespace engine
