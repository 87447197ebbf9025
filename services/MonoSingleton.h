#pragma once
// Per-type singleton component: every manager of the kit and the game is one.
//
//   class BankManager : public VTCore::Utils::MonoSingleton<BankManager> {
//       void Init() override { ...load persisted values... }
//   };
//   BankManager::Instance()->Deposit(10);
//
// Instance() finds a live instance, else an active one in the loaded scenes, else creates an
// object named after the type; Init runs once per type and run. After quitting has begun it never
// creates. The static state belongs to the run: it is cleared when the world goes away.
#include <memory>
#include <string>

#include "engine/core/ComponentTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

struct ApplicationQuitting {
    bool quitting = false;
};

namespace detail {
// Registers a function that clears one singleton type's static state when the world ends.
void RegisterSingletonReset(void (*reset)());
// Creates an object named `name` in the active scene and adds the component `make` builds (as
// GameObject::AddComponent does), so that this header needs only GameObject's declaration.
engine::Component* AddToNewObject(const char* name, std::unique_ptr<engine::Component> (*make)());
}  // namespace detail

template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    static T* Instance() {
        EnsureStatics();
        if (T* live = s_instance.get(); live && !live->IsDestroying()) return live;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        if (world->isQuitting()) s_isQuitting->quitting = true;
        if (s_isQuitting->quitting) return nullptr;
        T* found = world->template FindObjectOfType<T>();
        if (found && found->IsDestroying()) found = nullptr;
        if (!found) {
            s_isTemporaryInstance = true;
            // The new component's creation hook makes it the instance and initialises it.
            found = static_cast<T*>(detail::AddToNewObject(engine::detail::DemangledName(typeid(T)), [] {
                auto component = std::make_unique<T>();
                engine::detail::InitComponent<T>(*component);
                return std::unique_ptr<engine::Component>(std::move(component));
            }));
        }
        s_instance = found;
        if (!s_isInitialized) {
            world->MoveToPersistentScene(found->gameObject());
            s_isInitialized = true;
            found->Init();
        }
        return found;
    }

    // An instance is set and alive.
    static bool Exist() {
        T* live = s_instance.get();
        return live && !live->IsDestroying();
    }
    static bool isTemporaryInstance() { return s_isTemporaryInstance; }
    static bool isInitialized() { return s_isInitialized; }
    static bool isQuitting() { return s_isQuitting && s_isQuitting->quitting; }

    // Answers false; nothing consults it (every singleton survives scene changes).
    virtual bool PerisistBetweenScenes() const { return false; }
    // The singleton's own start-up; managers load their persisted values here.
    virtual void Init() = 0;

    // Creation hook.
    void Awake() override {
        EnsureStatics();
        T* self = static_cast<T*>(this);
        T* live = s_instance.get();
        if (!live || live->IsDestroying()) {
            s_instance = self;
        } else if (live != self) {
            // A second copy: only this component goes, its object stays.
            engine::Object::Destroy(this);
            return;
        }
        if (s_isInitialized) return;
        if (engine::World* w = engine::World::Current()) w->MoveToPersistentScene(gameObject());
        s_isInitialized = true;
        Init();
    }

    // Quit hook.
    void OnApplicationQuit() override {
        EnsureStatics();
        s_isQuitting->quitting = true;
    }

protected:
    MonoSingleton() = default;

private:
    static void EnsureStatics() {
        if (s_isQuitting) return;
        s_isQuitting = std::make_unique<ApplicationQuitting>();
        detail::RegisterSingletonReset(&ResetStatics);
    }
    static void ResetStatics() {
        s_instance.reset();
        s_isInitialized = false;
        s_isQuitting.reset();
        s_isTemporaryInstance = false;
    }

    static inline engine::Ref<T> s_instance;
    static inline bool s_isInitialized = false;
    static inline std::unique_ptr<ApplicationQuitting> s_isQuitting;
    static inline bool s_isTemporaryInstance = false;
};

}  // namespace VTCore::Utils
