/*
 * Owns the Bullet constraints of the joints in a world and builds them late. Add and Changed only
 * mark work as pending; CreatePending builds a constraint once the bodies it needs are built, and
 * leaves m_pending set while some joint waits. Remove, Changed and DropConstraintsOf destroy
 * constraints through one helper.
 */
#include "engine/physics/JointSet.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsLinks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

JointSet::~JointSet() {
    // Joints normally leave before the world goes; cut the links of any that did not.
    for (Joint* j : m_joints) {
        DestroyConstraint(j);
        delete j->m_link;
        j->m_link = nullptr;
        j->m_scene = nullptr;
    }
}

void JointSet::Add(Joint* j) {
    if (j->m_link) return;
    j->m_link = new JointLink;
    m_joints.push_back(j);
    m_pending = true;
}

void JointSet::Remove(Joint* j) {
    if (!j->m_link) return;
    DestroyConstraint(j);
    m_joints.erase(std::remove(m_joints.begin(), m_joints.end(), j), m_joints.end());
    delete j->m_link;
    j->m_link = nullptr;
}

void JointSet::Changed(Joint* j) {
    if (!j->m_link) return;
    DestroyConstraint(j);
    m_pending = true;
}

void JointSet::DestroyConstraint(Joint* j) {
    JointLink* link = j->m_link;
    if (!link || !link->constraint) return;
    // The world keeps a pointer to the constraint, so it must be taken out before the delete.
    m_world.removeConstraint(link->constraint);
    delete link->constraint;
    link->constraint = nullptr;
    link->bodyA = link->bodyB = nullptr;
    m_pending = true;
}

// A constraint refers to its btRigidBody objects, so this has to run before the body is deleted or
// replaced. rb must have a link.
void JointSet::DropConstraintsOf(const Rigidbody* rb) {
    const btRigidBody* body = rb->m_link->body;
    for (Joint* j : m_joints)
        if (j->m_link->constraint && (j->m_link->bodyA == body || j->m_link->bodyB == body)) DestroyConstraint(j);
}

void JointSet::CreatePending() {
    // Cleared first; a joint that still cannot be built sets it again below.
    m_pending = false;
    for (Joint* j : m_joints) {
        JointLink* link = j->m_link;
        if (link->constraint) continue;
        Rigidbody* a = j->GetComponent<Rigidbody>();
        Rigidbody* b = j->connectedBody();
        bool ready = a && a->m_link && a->m_link->built && (!b || (b->m_link && b->m_link->built)) && a != b;
        if (!ready) {
            // A body that is merely not built yet waits without a message; a missing or
            // self-connected one is logged once per link.
            if ((!a || a == b) && !link->failedLogged) {
                Debug::LogError("Joint on '" + j->name() +
                                (a ? "' is connected to its own body" : "' needs a Rigidbody on its object"));
                link->failedLogged = true;
            }
            // The missing body may join later.
            m_pending = true;
            continue;
        }
        link->constraint = j->Connect(*a->m_link->body, b ? b->m_link->body : nullptr);
        if (!link->constraint) continue;
        link->bodyA = a->m_link->body;
        link->bodyB = b ? b->m_link->body : nullptr;
        m_world.addConstraint(link->constraint, !j->m_enableCollision);
    }
}

}  // namespace engine
