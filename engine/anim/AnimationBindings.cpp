/*
 * Flattens animated properties into one float array. Bind resolves each curve to a transform and
 * property, and gives each such pair a run of neighbouring channels, shared by all clips that
 * animate it. Apply walks the same targets and reads each run back from a pose, which must
 * therefore hold channelCount() floats laid out by the latest Bind.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/IColorTarget.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

Vector3 ReadVector(const Transform* t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition:
            return t->localPosition();
        case AnimatedProperty::LocalEulerAngles:
            return t->localEulerAngles();
        // Stands for LocalScale; Active and Color never get here, because FindOrAddTarget handles
        // them itself.
        default:
            return t->localScale();
    }
}

}  // namespace

void AnimationBindings::Clear() {
    m_targets.clear();
    m_defaults.clear();
    m_clipChannels.clear();
}

// Returns the first channel of the pair, adding it if it is new, or -1 when a colour is wanted and
// no component of the object offers one.
int AnimationBindings::FindOrAddTarget(Transform* target, AnimatedProperty property) {
    for (const Target& t : m_targets)
        if (t.transform.get() == target && t.property == property) return t.firstChannel;

    Target t;
    t.property = property;
    t.transform = target;
    // The size of m_defaults is the next free channel, so it is read before the defaults are
    // pushed. A position, an Active and a Color bound in that order start at 0, 3 and 4, and the
    // count ends at 8.
    t.firstChannel = static_cast<int>(m_defaults.size());
    switch (property) {
        case AnimatedProperty::Active:
            m_defaults.push_back(target->gameObject()->activeSelf() ? 1.0f : 0.0f);
            break;
        case AnimatedProperty::Color: {
            IColorTarget* color = nullptr;
            // The first component that implements IColorTarget wins, in component order.
            for (const auto& c : target->gameObject()->components())
                if ((color = dynamic_cast<IColorTarget*>(c.get()))) {
                    t.colorOwner = c.get();
                    break;
                }
            // Leaves before anything is pushed, so m_defaults and m_targets stay in step.
            if (!color) return -1;
            t.color = color;
            Color v = color->GetAnimatedColor();
            m_defaults.insert(m_defaults.end(), {v.r, v.g, v.b, v.a});
            break;
        }
        default: {
            Vector3 v = ReadVector(target, property);
            m_defaults.insert(m_defaults.end(), {v.x, v.y, v.z});
            break;
        }
    }
    m_targets.push_back(std::move(t));
    return m_targets.back().firstChannel;
}

void AnimationBindings::Bind(Transform* root, const std::vector<const AnimationClip*>& clips) {
    // Numbering restarts at 0, so channels and poses from an earlier Bind no longer fit.
    Clear();
    if (!root) return;
    // A null clip keeps an empty list, so the indexes still match the caller's clip list.
    m_clipChannels.resize(clips.size());
    for (size_t c = 0; c < clips.size(); ++c) {
        if (!clips[c]) continue;
        auto& channels = m_clipChannels[c];
        channels.reserve(clips[c]->curves().size());
        for (const auto& curve : clips[c]->curves()) {
            Transform* target = curve.path.empty() ? root : root->Find(curve.path);
            int first = target ? FindOrAddTarget(target, curve.property) : -1;
            // An unbound curve still gets an entry, which keeps this list parallel to the clip's
            // curves. Component 2 of a position starting at channel 4 lands on channel 6.
            channels.push_back(first < 0 ? -1 : first + curve.component);
        }
    }
}

void AnimationBindings::Apply(const float* pose) {
    for (const Target& t : m_targets) {
        Transform* tr = t.transform.get();
        // The target may have been destroyed since Bind; its channels stay reserved and the others
        // keep their places.
        if (!tr) continue;
        const float* v = pose + t.firstChannel;
        switch (t.property) {
            case AnimatedProperty::LocalPosition: {
                Vector3 p(v[0], v[1], v[2]);
                Vector3 cur = tr->localPosition();
                if (p.x != cur.x || p.y != cur.y || p.z != cur.z) tr->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::LocalScale: {
                Vector3 s(v[0], v[1], v[2]);
                Vector3 cur = tr->localScale();
                if (s.x != cur.x || s.y != cur.y || s.z != cur.z) tr->SetLocalScale(s);
                break;
            }
            case AnimatedProperty::LocalEulerAngles: {
                // Comparing quaternions avoids rewriting a rotation that only differs in its Euler form.
                Quaternion q = Quaternion::Euler(v[0], v[1], v[2]).normalized();
                // The comparison is exact and per component, so a quaternion and its negation
                // count as different although they describe the same rotation.
                Quaternion cur = tr->localRotation();
                if (q.x != cur.x || q.y != cur.y || q.z != cur.z || q.w != cur.w) tr->SetLocalRotation(q);
                break;
            }
            case AnimatedProperty::Active: {
                // A blended value has to become a yes or no: 0.5 activates the object, 0.49
                // deactivates it.
                bool active = v[0] >= 0.5f;
                if (tr->gameObject()->activeSelf() != active) tr->gameObject()->SetActive(active);
                break;
            }
            case AnimatedProperty::Color:
                // The raw `color` pointer is only usable while its owning component exists, so
                // colorOwner is tested first. Colours are written without a comparison.
                if (t.colorOwner) t.color->SetAnimatedColor(Color(v[0], v[1], v[2], v[3]));
                break;
        }
    }
}

// Answers for whichever property is passed, not just position, and only from the latest Bind;
// curves left unbound do not count.
bool AnimationBindings::Drives(const Transform* transform, AnimatedProperty property) const {
    for (const Target& t : m_targets)
        if (t.property == property && t.transform.get() == transform) return true;
    return false;
}

}  // namespace engine
