#pragma once
// The core information popup: a body text and a close button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "services/PopUpBase.h"

namespace VTCore::UI {

class PopUpInfo : public PopUpBase {
public:
    // Shows `bodyTextOverride` when it is non-empty and the popup has a body text.
    void Init(const std::string& bodyTextOverride);
    engine::Text* bodyText() const { return m_bodyText.get(); }
    void SetBodyText(engine::Text* text) { m_bodyText = text; }

    template <class V>
    void Reflect(V& v) {
        PopUpBase::Reflect(v);
        v.Field("m_bodyText", m_bodyText);
    }

private:
    engine::Ref<engine::Text> m_bodyText;  // set in the template
};

}  // namespace VTCore::UI
