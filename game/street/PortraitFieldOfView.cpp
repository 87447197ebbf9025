/*
 * Sets the camera's vertical angle from the screen shape every frame, so a rotated or resized
 * screen is followed at once.
 */
#include "game/street/PortraitFieldOfView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Screen.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(PortraitFieldOfView)

void PortraitFieldOfView::Awake() {
    m_camera = GetComponent<VirtualCamera>();
    if (m_camera) m_baseFieldOfView = m_camera->fieldOfView();
}

float PortraitFieldOfView::FieldOfViewFor(float aspect) const {
    // Also catches the NaN that a 0 by 0 screen gives.
    if (!(aspect > 0.0f)) return m_baseFieldOfView;
    float halfWidth = std::tan(m_minHorizontalFieldOfView * 0.5f * Mathf::Deg2Rad);
    // For 60 degrees across and an aspect of 0.5: tan 30 / 0.5 = 1.155, about 98 degrees.
    float needed = 2.0f * std::atan(halfWidth / aspect) * Mathf::Rad2Deg;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    return std::clamp(needed, m_baseFieldOfView, std::max(m_baseFieldOfView, m_maxFieldOfView));
}

void PortraitFieldOfView::Update() {
    if (!m_camera) return;
    m_camera->SetFieldOfView(
        FieldOfViewFor(static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())));
}
