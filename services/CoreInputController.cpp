/*
 * Answers pointer queries from the engine's touches, with the mouse as a second source for finger
 * 0, unless a blocking popup is open. SetInputBlockingPopUps decides which popup types block; the
 * shown and closed events then maintain the list of open ones, which the queries consult through
 * AllowInput. A popup shown before its type was set is not picked up later.
 */
#include "services/CoreInputController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "services/CoreEvents.h"
#include "services/PopUpBase.h"

namespace VTCore {

namespace {
bool InRange(int finger) { return finger >= 0 && finger < CoreInputController::MAX_FINGERS; }

// The index must not be negative, which the queries ensure by calling InRange first. With one
// touch, index 0 gives that touch and index 1 gives null.
const engine::Touch* TouchAt(int index) {
    const auto& touches = engine::Input::touches();
    return index < static_cast<int>(touches.size()) ? &touches[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

CoreInputController::CoreInputController() {
    CoreEvents::PopupShown.Add(this, &CoreInputController::CoreEvents_PopupShown);
    CoreEvents::PopupClosed.Add(this, &CoreInputController::CoreEvents_PopupClosed);
}

// The events hold this object as a listener, so it must unsubscribe, or a later popup would call
// into a destroyed object.
CoreInputController::~CoreInputController() {
    CoreEvents::PopupShown.Remove(this, &CoreInputController::CoreEvents_PopupShown);
    CoreEvents::PopupClosed.Remove(this, &CoreInputController::CoreEvents_PopupClosed);
}

// Replaces the former types, skipping empty references and templates without a popup component.
// The stored pointers may outlive the templates, since type_info objects last until the program
// ends.
void CoreInputController::SetInputBlockingPopUps(const std::vector<engine::Ref<engine::GameObject>>& templates) {
    m_blockingTypes.clear();
    for (const auto& t : templates)
        if (t)
            if (UI::PopUpBase* p = t->GetComponent<UI::PopUpBase>()) m_blockingTypes.push_back(&typeid(*p));
}

bool CoreInputController::IsBlocking(const UI::PopUpBase* popup) const {
    // Compares the type_info objects rather than their addresses, which may differ for one type.
    return std::any_of(m_blockingTypes.begin(), m_blockingTypes.end(),
                       [&](const std::type_info* t) { return *t == typeid(*popup); });
}

void CoreInputController::CoreEvents_PopupShown(UI::PopUpBase* popup) {
    if (popup && IsBlocking(popup)) m_openBlocking.emplace_back(popup);
}

void CoreInputController::CoreEvents_PopupClosed(UI::PopUpBase* popup) {
    m_openBlocking.erase(std::remove_if(m_openBlocking.begin(), m_openBlocking.end(),
                                        [&](const engine::Ref<UI::PopUpBase>& r) { return !r || r.get() == popup; }),
                         m_openBlocking.end());
}

bool CoreInputController::AllowInput() const {
    // An emptied reference does not block, so input returns even before the closed event prunes
    // it.
    return std::none_of(m_openBlocking.begin(), m_openBlocking.end(),
                        [](const auto& r) { return static_cast<bool>(r); });
}

bool CoreInputController::GetMouseButtonDown(int fingerIndex) const {
    if (!InRange(fingerIndex) || !AllowInput()) return false;
    const engine::Touch* t = TouchAt(fingerIndex);
    if (t && t->phase == engine::TouchPhase::Began) return true;
    return fingerIndex == 0 && engine::Input::GetMouseButtonDown(0);
}

bool CoreInputController::GetMouseButtonUp(int fingerIndex) const {
    if (!InRange(fingerIndex) || !AllowInput()) return false;
    const engine::Touch* t = TouchAt(fingerIndex);
    // A cancelled touch counts as released, so a press that the system interrupts is still
    // reported as up.
    if (t && (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled)) return true;
    return fingerIndex == 0 && engine::Input::GetMouseButtonUp(0);
}

bool CoreInputController::GetMouseButton(int fingerIndex) const {
    if (!InRange(fingerIndex) || !AllowInput()) return false;
    if (TouchAt(fingerIndex)) return true;
    return fingerIndex == 0 && engine::Input::GetMouseButton(0);
}

}  // namespace VTCore
