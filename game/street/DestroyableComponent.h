#pragma once
// A street prop that stands frozen until the claw strikes it, then flies off once.
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"

namespace engine {
class Rigidbody;
}

class DestroyableComponent : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void RestartValues();
    void AddForce(engine::Vector3 collisionDir);
    bool hasCollided() const { return m_hasCollided; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
    }

private:
    void GameplayEvents_RestartedGame();

    engine::Rigidbody* m_rigidbody = nullptr;  // its own body
    engine::Vector3 m_initPosition;            // world pose at first activation
    engine::Quaternion m_initRotation;
    bool m_hasCollided = false;    // struck once already
    const float m_force = 400.0f;  // push strength of a strike
};
