/*
 * Collects the reset functions of singleton types and runs them from a module callback registered
 * with the engine's world, and also builds the objects that new singletons live on.
 */
#include "services/MonoSingleton.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace VTCore::Utils::detail {

namespace {
// A function-local static exists from its first use, whatever the initialisation order of other
// globals.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> r;
    return r;
}

// A run ends with its world: the next world starts with fresh singletons.
struct Registrar {
    Registrar() {
        engine::World::RegisterModule({"singletons", nullptr,
                                       [](engine::World&) {
                                           // Emptying the shared list first means a reset runs
                                           // once per registration, and a registration made during
                                           // the loop can't disturb it.
                                           auto resets = std::move(Resets());
                                           Resets().clear();
                                           for (auto r : resets) r();
                                       },
                                       engine::ModuleOrder::Services, 1000});
    }
} g_registrar;
}  // namespace

void RegisterSingletonReset(void (*reset)()) { Resets().push_back(reset); }

engine::Component* AddToNewObject(const char* name, std::unique_ptr<engine::Component> (*make)()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    return object->AddComponentInstance(make());
}

}  // namespace VTCore::Utils::detail
