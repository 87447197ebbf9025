/*
 * Keeps a marker for each registered target and decides late in each frame whether it shows and
 * where. AddTarget and RemoveTarget reach the manager through s_currentInstance and do nothing
 * without one. Registration fills two parallel lists, m_targets and m_targetData, in which an
 * index must always mean the same target. LateUpdate walks them and hands living targets to
 * SetIndicatorPosition, which tests visibility, runs the callbacks, then hides or places the
 * marker. m_wasOnScreen is shared by all markers, so the order of targets affects which one jumps
 * and which one glides.
 */
#include "game/street/OnScreenIndicators.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(OnScreenIndicators)

bool OnScreenIndicators::s_showing = true;
Ref<OnScreenIndicators> OnScreenIndicators::s_currentInstance;

namespace {
bool Inside(Vector3 v) { return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f; }
}  // namespace

void OnScreenIndicators::Awake() {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Tied to the diagonal so that the glide looks alike at different resolutions: 1080 x 1920
    // gives about 2203, so at most about 11 units per frame. It is measured only here and does not
    // follow a later change of screen size.
    m_moveSpeedScaled = MOVE_SPEED * std::sqrt(w * w + h * h);
    s_currentInstance = this;
}

void OnScreenIndicators::OnDestroy() {
    // A newer manager may already have put itself here in its Awake, and the old one must not
    // clear it.
    if (s_currentInstance.get() == this) s_currentInstance = nullptr;
}

void OnScreenIndicators::AddTarget(Transform* target, std::function<void()> enter, std::function<void()> exit) {
    if (OnScreenIndicators* i = s_currentInstance.get()) i->Add(target, std::move(enter), std::move(exit));
}

void OnScreenIndicators::RemoveTarget(Transform* target) {
    if (OnScreenIndicators* i = s_currentInstance.get()) i->Remove(target);
}

void OnScreenIndicators::Add(Transform* target, std::function<void()> enter, std::function<void()> exit) {
    m_targets.emplace_back(target);
    TargetData data;
    // Without a model the entry has no marker, and SetIndicatorPosition then returns before the
    // callbacks, so they do not run either.
    if (m_indicatorModel) {
        data.indicator = Instantiate(m_indicatorModel.get(), transform());
        data.indicator->SetActive(false);
    }
    data.enterScreenCallback = std::move(enter);
    data.exitScreenCallback = std::move(exit);
    m_targetData.push_back(std::move(data));
}

void OnScreenIndicators::Remove(Transform* target) {
    auto it =
        std::find_if(m_targets.begin(), m_targets.end(), [&](const Ref<Transform>& t) { return t.get() == target; });
    if (it == m_targets.end()) return;
    // Taken before the erase, which invalidates the iterator; the same slot must then go from
    // m_targetData to keep both lists in step.
    size_t index = static_cast<size_t>(it - m_targets.begin());
    m_targets.erase(it);
    if (GameObject* marker = m_targetData[index].indicator.get()) Object::Destroy(marker);
    m_targetData.erase(m_targetData.begin() + static_cast<std::ptrdiff_t>(index));
}

void OnScreenIndicators::LateUpdate() {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Transform* target = m_targets[i].get();
        GameObject* marker = m_targetData[i].indicator.get();
        // A destroyed target has nothing to point at; its entry stays until it is removed.
        if (!s_showing || !target) {
            if (marker) marker->SetActive(false);
            continue;
        }
        SetIndicatorPosition(target, static_cast<int>(i));
    }
}

void OnScreenIndicators::SetIndicatorPosition(Transform* target, int index) {
    TargetData& data = m_targetData[static_cast<size_t>(index)];
    Camera* camera = Camera::main();
    GameObject* marker = data.indicator.get();
    if (!camera || !marker) return;

    Vector3 p = target->position();
    Vector3 v = camera->WorldToViewportPoint(p);
    bool visible = Inside(v);
    if (!visible) {
        if (m_projectDirection) {
            if (data.projectionCalculated) {
                p = data.projectedPosition;
            } else {
                // With a step of 1 the search reaches 1000 units ahead. If it fails, p stays at
                // the last point tried and the marker is placed from that.
                Vector3 step = target->forward() * m_projectionStep;
                bool found = false;
                for (int i = 0; i < MAX_ITERATIONS && !found; ++i) {
                    p += step;
                    found = Inside(camera->WorldToViewportPoint(p));
                }
                data.projectedPosition = p;
                data.projectionCalculated = found;
            }
            v = camera->WorldToViewportPoint(p);
        }
        // A target that starts hidden does not fire the exit callback, as it needs an earlier
        // enter. Neither flag is reset, so each callback runs at most once per registration.
        if (data.onScreenNotified && !data.outOfScreenNotified) {
            data.outOfScreenNotified = true;
            if (data.exitScreenCallback) data.exitScreenCallback();
        }
    } else {
        // The target may move while in view, so its next hidden spell has to search again.
        data.projectionCalculated = false;
        m_wasOnScreen = true;
        if (!data.onScreenNotified) {
            data.onScreenNotified = true;
            if (data.enterScreenCallback) data.enterScreenCallback();
        }
        data.onceOnScreen = true;
    }

    // With the default flags a hidden target is marked at the edge and a visible one is not. With
    // m_clearOnScreenExit it is marked until it has been seen and left again.
    if ((!visible && data.onceOnScreen && m_clearOnScreenExit) ||
        (visible && !m_clearOnScreenExit && !m_forceShowOnScreen)) {
        marker->SetActive(false);
        return;
    }

    Vector3 s = camera->WorldToScreenPoint(p);
    float W = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
    float H = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
    Rect R{0, 0, W, H};
    Transform* parent = transform()->parent();
    if (RectTransform* rt = (parent ? parent->gameObject() : gameObject())->GetComponent<RectTransform>())
        R = rt->rect();
    // Screen pixels become canvas units, are held inside the buffer, then shifted so that 0 is the
    // centre. On a 1080 wide screen and canvas with a buffer of 50, a target at 1500 is held at
    // 1030 and ends at 490.
    float x = Mathf::Clamp(s.x * R.width / W, m_edgeBuffer, R.width - m_edgeBuffer) - R.width / 2.0f;
    float y = Mathf::Clamp(s.y * R.height / H, m_edgeBuffer, R.height - m_edgeBuffer) - R.height / 2.0f;

    Transform* mt = marker->transform();
    Vector3 wanted{x, y, 0.0f};
    mt->SetLocalPosition(m_wasOnScreen ? wanted : Vector3::MoveTowards(mt->localPosition(), wanted, m_moveSpeedScaled));

    if (m_rotate) {
        // Zero is straight up: a marker above the centre gets 0 degrees, one to the right -90, one
        // to the left 90.
        float angle = std::atan2(-x, y) * Mathf::Rad2Deg;
        mt->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    }
    if (m_scaleWithDistance) {
        float dx = (s.x - W / 2.0f) / W, dy = (s.y - H / 2.0f) / H;
        float d = std::sqrt(dx * dx + dy * dy);
        // With scales 1 to 2, a distance d up to 0.5 gives k = 1 and a wanted scale of 2; d = 0.75
        // gives 1.5, and d = 1 or more gives 1. The distance uses the unclamped point, so it keeps
        // growing beyond the edge.
        float k = Mathf::Clamp((m_maxScale - m_minScale) * 2.0f * d, m_minScale, m_maxScale);
        float want = m_maxScale - k + m_minScale;
        float now = mt->localScale().x;
        float scale = m_wasOnScreen ? want : Mathf::MoveTowards(now, want, SCALE_SPEED);
        mt->SetLocalScale({scale, scale, scale});
    }
    marker->SetActive(true);
    m_wasOnScreen = false;
}
