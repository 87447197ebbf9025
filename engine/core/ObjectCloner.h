#pragma once
// Copies a tree of game objects with their registered components. The copy's root is left
// inactive (its own flag off) so that nothing in it wakes up before the caller has finished with
// it; Instantiate and the scene loader activate it afterwards.
#include "engine/core/FieldCloner.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class ObjectCloner {
public:
    // Copies `original` and everything below it into `scene`, under `parent` (nullptr: a root of
    // the scene), with the same names, tags, layers, active flags and local poses. Components
    // whose type is not registered are left out (with an error). `ctx` maps every original object
    // and component to its copy; references inside the tree point at the copies.
    static GameObject* CloneInactive(GameObject* original, Transform* parent, Scene* scene, CloneContext& ctx);
};

}  // namespace engine
