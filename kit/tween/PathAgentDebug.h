#pragma once
// Authoring aid for path-finding agents: draws the agent's path while the object is selected in an
// authoring view. It does nothing in the running game, which has no authoring view.
#include "engine/core/Color.h"
#include "services/BaseBehaviour.h"

namespace VTCore::Utils {

class PathAgentDebug : public BaseBehaviour {
public:
    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_pathColour", m_pathColour);
        v.Field("m_targetPoscolor", m_targetPoscolor);
        v.Field("m_showEndPos", m_showEndPos);
    }

    engine::Color m_pathColour = engine::Color::red();              // lines between path corners
    engine::Color m_targetPoscolor = engine::Color(0, 1, 0, 0.5f);  // cube at the last corner
    bool m_showEndPos = true;                                       // draw the cube
};

}  // namespace VTCore::Utils
