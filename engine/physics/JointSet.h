#pragma once
// Internal to engine/physics: the joints of one world and their Bullet constraints. Includes Bullet;
// never include it from headers that game or kit code sees.
//
// A constraint is built once both of its bodies are in the world, from their poses at that moment, and
// dropped whenever one of them is rebuilt or leaves; the next flush builds it again.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class Joint;
class Rigidbody;

class JointSet {
public:
    explicit JointSet(btDiscreteDynamicsWorld& world) : m_world(world) {}
    ~JointSet();

    void Add(Joint* j);
    void Remove(Joint* j);
    // The joint's settings changed: rebuild its constraint.
    void Changed(Joint* j);
    // The body is about to be rebuilt or to leave: constraints on it go.
    void DropConstraintsOf(const Rigidbody* rb);
    // Builds the constraints whose bodies are ready.
    void CreatePending();
    bool pending() const { return m_pending; }
    void MarkPending() { m_pending = true; }

private:
    void DestroyConstraint(Joint* j);

    btDiscreteDynamicsWorld& m_world;
    std::vector<Joint*> m_joints;  // in the order they joined
    bool m_pending = false;        // some joint waits for its constraint
};

}  // namespace engine
