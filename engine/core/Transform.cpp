/*
 * Keeps only local values and works out world values by walking up the parent chain on each call,
 * with no cache to invalidate. World setters convert through the parent into local values, then
 * call Touch so that versions rise across the subtree. A transform is listed either in its
 * parent's m_children or, as a root, through its object in the scene's m_roots. SetParent and the
 * sibling methods must keep those lists in step with m_parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

// Descends the whole subtree, because a change here moves the world pose of every descendant. The
// cost grows with the number of descendants.
void Transform::Touch() {
    ++m_version;
    for (Transform* c : m_children) c->Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return m_parent ? m_parent->localToWorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
}

Quaternion Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::SetPosition(Vector3 p) {
    // The given point is in world space, so the parent's inverse matrix brings it into the space
    // m_localPosition is stored in.
    m_localPosition = m_parent ? m_parent->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    m_localRotation = m_parent ? (Quaternion::Inverse(m_parent->rotation()) * q).normalized() : q.normalized();
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 delta, bool relativeToSelf) {
    // TransformDirection applies rotation only, so the distance moved does not depend on this
    // transform's scale.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the transform's own axes; multiplying on the left turns
    // about the world axes.
    if (relativeToSelf)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    Vector3 p = position();
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[index];
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    // Siblings may share a name. For "A/B", if the first child A has no B, the search goes on to
    // the next A instead of failing.
    for (Transform* c : m_children) {
        if (c->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto& l = m_parent->m_children;
        return static_cast<int>(std::find(l.begin(), l.end(), this) - l.begin());
    }
    auto& roots = gameObject()->scene()->m_roots;
    // An object missing from the list gets the list's size, one past the last index.
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent) {
        auto& l = m_parent->m_children;
        l.erase(std::find(l.begin(), l.end(), this));
        // Clamped after the removal, so the range counts only the other siblings: among 4
        // children, index 9 becomes 3, the last place. SetAsLastSibling relies on this.
        index = std::clamp(index, 0, static_cast<int>(l.size()));
        l.insert(l.begin() + index, this);
    } else {
        auto& roots = gameObject()->scene()->m_roots;
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        if (it == roots.end()) return;
        roots.erase(it);
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, gameObject());
    }
}

std::string Transform::GetPath() const {
    std::string p = gameObject()->name();
    for (Transform* t = m_parent; t; t = t->m_parent) p = t->gameObject()->name() + "/" + p;
    return p;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A transform cannot become its own descendant.
    if (parent && parent->IsChildOf(this)) return;
    // The world pose is read before m_parent changes, because these getters walk the old chain.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    GameObject* go = gameObject();
    Scene* oldScene = go->scene();
    if (m_parent) {
        auto& l = m_parent->m_children;
        l.erase(std::find(l.begin(), l.end(), this));
    } else if (oldScene) {
        auto& roots = oldScene->m_roots;
        auto it = std::find(roots.begin(), roots.end(), go);
        if (it != roots.end()) roots.erase(it);
    }
    m_parent = parent;
    // Detaching to the root keeps the object in its old scene.
    Scene* newScene = parent ? parent->gameObject()->scene() : oldScene;
    if (parent) {
        parent->m_children.push_back(this);
    } else if (newScene) {
        newScene->m_roots.push_back(go);
    }
    if (newScene != oldScene) {
        // The whole subtree follows its new parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->m_scene = newScene;
            for (Transform* c : t->m_children) stack.push_back(c);
        }
    }

    if (worldPositionStays) {
        if (parent) {
            m_localPosition = parent->worldToLocalMatrix().MultiplyPoint3x4(wp);
            m_localRotation = (Quaternion::Inverse(parent->rotation()) * wr).normalized();
            Vector3 ps = parent->lossyScale();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            // A world scale of 2 under a parent scale of 4 is stored as 0.5. On an axis where the
            // parent's scale is zero, the world value is stored undivided.
            m_localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        } else {
            m_localPosition = wp;
            m_localRotation = wr;
            m_localScale = ws;
        }
    }
    Touch();
    // Comes last, so it runs with links, scene and pose already final.
    go->RefreshActiveInHierarchy();
}

}  // namespace engine
