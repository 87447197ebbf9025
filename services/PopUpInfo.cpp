/*
 * Replaces the body text of an information popup; an empty override keeps the present text.
 */
#include "services/PopUpInfo.h"

#include "engine/core/Reflect.h"

namespace VTCore::UI {

void PopUpInfo::Init(const std::string& bodyTextOverride) {
    if (!bodyTextOverride.empty() && m_bodyText) m_bodyText->SetText(bodyTextOverride);
}

}  // namespace VTCore::UI

ENGINE_REGISTER_COMPONENT(VTCore::UI::PopUpInfo)
