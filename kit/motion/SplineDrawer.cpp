/*
 * Samples the spline through GetPoint and hands the points to a line renderer, once in Start and
 * then on each FixedUpdate if realtime updating is on. Without a spline, Start logs an error and
 * makes no line, and with no line FixedUpdate does nothing.
 */
#include "kit/motion/SplineDrawer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "kit/motion/LineSetup.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::SplineDrawer)

using namespace engine;

namespace VTGameplay {

void SplineDrawer::Start() {
    if (!m_spline) {
        Debug::LogError("Spline is null");
        return;
    }
    m_lr = line_detail::MakeLine(m_lineRenderTemplate.get(), transform(),
                                 line_detail::ResolveMaterial(m_lineMat, m_lineMaterialName, m_lineMaterialColour),
                                 m_lineCurve);
    if (m_lr) FillPoints();
}

void SplineDrawer::FixedUpdate() {
    if (m_updateInRealtime && m_lr) FillPoints();
}

void SplineDrawer::FillPoints() {
    Spline* spline = m_spline.get();
    LineRenderer* line = m_lr.get();
    if (!spline || !line) return;
    std::vector<Vector3> points;
    if (m_accuracy >= 0.0f) {
        // The extra sample lets a whole accuracy reach t = 1: 100 gives 101 points. With 2.5 there
        // are 3, at t = 0, 0.4 and 0.8.
        const int samples = static_cast<int>(std::floor(m_accuracy)) + 1;
        points.reserve(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i)
            // An accuracy of 0 still gives the one sample at the start (no 0 / 0).
            points.push_back(spline->GetPoint(m_accuracy > 0.0f ? static_cast<float>(i) / m_accuracy : 0.0f));
    }
    line->SetPositions(std::move(points));
}

}  // namespace VTGameplay
