#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"

namespace engine {

// Position, rotation and scale relative to the parent; world values are derived on demand.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return m_localPosition; }
    Quaternion localRotation() const { return m_localRotation; }
    Vector3 localScale() const { return m_localScale; }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        m_localRotation = q.normalized();
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        m_localScale = s;
        Touch();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // World scale as a vector; exact without rotated non-uniform parents.
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 delta, bool relativeToSelf = true);
    void Rotate(Vector3 eulerDeg, bool relativeToSelf = true);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    Transform* parent() const { return m_parent; }
    Transform* root() const;
    // Moves this transform under `parent` (nullptr: scene root). worldPositionStays keeps the world pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    // Finds a descendant by a "Child/GrandChild" path.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Path of names from the root ("Root/Child"), for logs and references.
    std::string GetPath() const;

    // Bumped on every change of this transform or an ancestor's; lets followers skip work.
    uint32_t version() const { return m_version; }

    template <class V>
    void Reflect(V& v) {
        v.Field("localPosition", m_localPosition);
        v.Field("localRotation", m_localRotation);
        v.Field("localScale", m_localScale);
    }

private:
    friend class GameObject;
    friend class World;
    void Touch();

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    uint32_t m_version = 0;
};

}  // namespace engine
