/*
 * Switches one panel off at creation and on again when the static completion event is raised.
 */
#include "game/street/CPICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/street/CPICompletedEvent.h"

ENGINE_REGISTER_COMPONENT(CPICanvas)

void CPICanvas::Awake() {
    if (m_levelCompleteScreen) m_levelCompleteScreen->SetActive(false);
    CPICompletedEvent::CPILevelComplete.Add(this, &CPICanvas::CPICompletedEvent_CPILevelComplete);
}

void CPICanvas::OnDestroy() {
    // The event is static and outlives this object, so the handler has to be removed here.
    CPICompletedEvent::CPILevelComplete.Remove(this, &CPICanvas::CPICompletedEvent_CPILevelComplete);
}

void CPICanvas::CPICompletedEvent_CPILevelComplete() {
    if (m_levelCompleteScreen) m_levelCompleteScreen->SetActive(true);
}
