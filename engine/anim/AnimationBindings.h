#pragma once
// Connects the curves of an animator's clips to the objects they drive. Every (child, property)
// pair that any clip animates becomes a target with one float channel per component; the pose an
// animator computes is one float per channel, written back by Apply.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class IColorTarget;
class Transform;

class AnimationBindings {
public:
    // Binds the clips' curves to targets under `root`. Curves whose child path or colour target is
    // missing stay unbound (channel -1) and are skipped.
    void Bind(Transform* root, const std::vector<const AnimationClip*>& clips);
    void Clear();

    int channelCount() const { return static_cast<int>(m_defaults.size()); }
    // Channel of each curve of clip `clipIndex` (the index in the list given to Bind); -1 = unbound.
    const std::vector<int>& ChannelsOf(int clipIndex) const { return m_clipChannels[static_cast<size_t>(clipIndex)]; }
    // The values the targets had when bound: what a channel reads when no state animates it.
    const std::vector<float>& defaults() const { return m_defaults; }

    // Writes one value per channel to the targets; values equal to what a target holds are not written.
    void Apply(const float* pose);
    // Whether some clip drives the local position of `transform`.
    bool Drives(const Transform* transform, AnimatedProperty property) const;

private:
    struct Target {
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<Transform> transform;       // the animated child (also for Active)
        Ref<Component> colorOwner;      // the component behind `color`, to notice its destruction
        IColorTarget* color = nullptr;  // for Color targets
        int firstChannel = 0;
    };
    int FindOrAddTarget(Transform* target, AnimatedProperty property);

    std::vector<Target> m_targets;
    std::vector<float> m_defaults;
    std::vector<std::vector<int>> m_clipChannels;
};

}  // namespace engine
