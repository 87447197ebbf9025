/*
 * Creates one line per position movement, sharing a single resolved material among the lines built
 * without a template.
 */
#include "kit/motion/PatternDrawer.h"

#include "engine/core/Reflect.h"
#include "kit/motion/LineSetup.h"
#include "kit/motion/PatternMovement.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::PatternDrawer)

using namespace engine;

namespace VTGameplay {

void PatternDrawer::Start() {
    const auto material = line_detail::ResolveMaterial(m_lineMat, m_lineMaterialName, m_lineMaterialColour);
    for (PatternMovement* movement : GetComponents<PatternMovement>()) {
        if (movement->GetPatternType() != PatternMovement::TYPE::POSITION) continue;
        LineRenderer* line = line_detail::MakeLine(m_lineRenderTemplate.get(), transform(), material, m_lineCurve);
        // A template copy without a line renderer gives null, so that movement gets no line.
        if (line) line->SetPositions({movement->GetStart(), movement->GetEnd()});
    }
}

}  // namespace VTGameplay
