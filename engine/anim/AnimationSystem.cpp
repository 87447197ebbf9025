/*
 * Registers the animation module during static initialisation, so that each world the module is
 * set up for gets its own AnimationSystem and a hook that calls Step in the Animation phase.
 * Animators add and remove themselves, even while Step is walking the list.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr const char* kModuleName = "animation";

struct Registrar {
    Registrar() {
        World::RegisterModule({kModuleName,
                               [](World& world) {
                                   auto system = std::make_shared<AnimationSystem>();
                                   // The pointer is taken before the move, since system is empty
                                   // afterwards; the hook relies on the world's module data to
                                   // keep the object alive.
                                   AnimationSystem* raw = system.get();
                                   world.SetModuleData(kModuleName, std::move(system));
                                   world.AddHook(
                                       FramePhase::Animation, [raw] { raw->Step(); }, HookOrder::Animators);
                               },
                               nullptr, ModuleOrder::Animation});
    }
};
Registrar g_registrar;

}  // namespace

AnimationSystem* AnimationSystem::Get() {
    World* w = World::Current();
    return w ? w->ModuleData<AnimationSystem>(kModuleName) : nullptr;
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(m_animators.begin(), m_animators.end(), animator) != m_animators.end()) return;
    m_animators.push_back(animator);
    ++m_count;
}

void AnimationSystem::Remove(Animator* animator) {
    auto it = std::find(m_animators.begin(), m_animators.end(), animator);
    if (it == m_animators.end()) return;
    --m_count;
    // Erasing during the walk would shift later animators under the running index and skip one, so
    // the slot is nulled and Step compacts the list afterwards.
    if (m_walking) {
        *it = nullptr;
        m_dirty = true;
    } else {
        m_animators.erase(it);
    }
}

void AnimationSystem::Step() {
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    m_walking = true;
    // Animators enabled by an event during the walk join the next frame.
    size_t n = m_animators.size();
    // Indexing is used because Add may reallocate the vector during the walk.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = m_animators[i];
        if (!a) continue;
        a->Update(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
    }
    m_walking = false;
    if (m_dirty) {
        m_animators.erase(std::remove(m_animators.begin(), m_animators.end(), nullptr), m_animators.end());
        m_dirty = false;
    }
}

}  // namespace engine
