/*
 * Works out a graphic's draw colour from its base colour and a timed tint. A cross-fade records
 * just its endpoints, clock, start and duration; tintColor derives the current value from these on
 * each read, so no per-frame update is needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
double Clock(bool realtime) {
    World* w = World::Current();
    if (!w) return 0.0;
    return realtime ? w->time().unscaledTime : w->time().time;
}
}  // namespace

Color Graphic::tintColor() const {
    // Zero duration means the fade is over, and returning here also avoids dividing by it.
    if (m_tintDuration <= 0.0f) return m_tintTo;
    float t = static_cast<float>((Clock(m_tintRealtime) - m_tintStart) / m_tintDuration);
    return t >= 1.0f ? m_tintTo : Color::Lerp(m_tintFrom, m_tintTo, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Sampled before the fields below change, so a fade begun during another continues from the
    // tint in view.
    Color now = tintColor();
    m_tintFrom = now;
    m_tintTo = target;
    m_tintRealtime = ignoreTimeScale;
    m_tintStart = Clock(ignoreTimeScale);
    m_tintDuration = duration > 0.0f ? duration : 0.0f;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Built on the end colour, so a running colour fade still heads for its red, green and blue.
    Color c = m_tintTo;
    c.a = alpha;
    CrossFadeColor(c, duration, ignoreTimeScale);
}

Color Graphic::drawColor() const { return m_color * tintColor(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    mesh.AddRect(r.min(), r.max(), {0, 0}, {1, 1}, Color::white());
}

}  // namespace engine
