#pragma once
// The animation module of a world: the enabled animators, advanced once per frame in the
// Animation phase (after Update and routines, before LateUpdate).
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
public:
    // The current world's system (null without a world).
    static AnimationSystem* Get();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    // Advances every enabled animator by its frame time.
    void Step();
    int animatorCount() const { return m_count; }

private:
    std::vector<Animator*> m_animators;  // registration order; removed entries become null during a walk
    bool m_walking = false;
    bool m_dirty = false;
    int m_count = 0;
};

}  // namespace engine
