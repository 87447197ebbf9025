#pragma once
// Destroys its own object a set time after creation (or after first activation).
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class KillMePlease : public BaseBehaviour {
public:
    void Awake() override;
    void Start() override;

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_onAwake", m_onAwake);
        v.Field("m_killTime", m_killTime);
    }

    bool m_onAwake = true;    // count from creation; false: from first activation
    float m_killTime = 0.0f;  // seconds of scaled time until the object goes
};

}  // namespace VTCore::Utils
