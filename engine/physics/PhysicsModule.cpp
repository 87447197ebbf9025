// Plugs the physics world into every engine World: one PhysicsScene per world, stepped once per fixed
// step after FixedUpdate, and told when a frame phase begins so that queries resync transforms.
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

struct PhysicsModuleRegistrar {
    PhysicsModuleRegistrar() {
        World::RegisterModule(
            {"physics",
             [](World& world) {
                 auto scene = std::make_shared<PhysicsScene>(world);
                 PhysicsScene* raw = scene.get();
                 world.SetModuleData("physics", scene);
                 World* w = &world;
                 world.AddHook(
                     FramePhase::FixedStep, [raw, w] { raw->Step(w->time().fixedDeltaTime); }, HookOrder::PhysicsStep);
                 world.AddHook(
                     FramePhase::FrameBegin, [raw] { raw->BumpEpoch(); }, HookOrder::PhysicsQueries);
                 world.AddHook(
                     FramePhase::Animation, [raw] { raw->BumpEpoch(); }, HookOrder::PhysicsAfterPosing);
                 world.AddHook(
                     FramePhase::EndOfFrame, [raw] { raw->BumpEpoch(); }, HookOrder::PhysicsEndOfFrame);
             },
             [](World& world) { world.SetModuleData("physics", nullptr); }, ModuleOrder::Physics});
    }
};

PhysicsModuleRegistrar g_physicsModule;

}  // namespace

}  // namespace engine
