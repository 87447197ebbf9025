/*
 * Edits a UTF-8 string one code point at a time and mirrors it into a label. Typed text arrives
 * through Update and Append, while values set from code or loaded with the component go through
 * Filter; both paths apply IsValidChar and the character limit. UpdateLabel then rebuilds what is
 * displayed, including password stars and the caret. ActivateInputField and DeactivateInputField
 * are the only places that switch focus, and they keep the shared list of focused fields in step
 * so that keyboardCaptured can answer for all fields at once.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField)

namespace {

// The fields that have focus now, and the frame in which an edit last ended.
std::vector<const InputField*>& FocusedFields() {
    // Allocated once and never destroyed, so a field destroyed during program exit can still
    // remove itself from the list.
    static auto& fields = *new std::vector<const InputField*>();
    return fields;
}
int g_editEndedFrame = -1;

void ForgetFocus(const InputField* field) {
    auto& fields = FocusedFields();
    fields.erase(std::remove(fields.begin(), fields.end(), field), fields.end());
}

// Splits UTF-8 into code points; invalid bytes are dropped.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, with -1 for a byte that
        // cannot start a sequence. A sequence cut off by the end of the string is rejected before
        // its missing bytes are read.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // After a bad sequence only the lead byte is skipped, so a valid character starting right
        // behind it is still found.
        i += ok ? 1 + extra : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

void AppendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Judges c only as the next character after text, so the result depends on what has been accepted
// so far: a minus sign passes only at the start, and a decimal point only once. Control
// characters, line breaks included, are refused for every content type.
bool InputField::IsValidChar(const std::string& text, uint32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    bool empty = text.empty();
    switch (m_contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && empty);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && empty) || (c == '.' && text.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return c >= 0x80 || IsAsciiLetter(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   (c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~.@", static_cast<int>(c)));
        default:
            return true;
    }
}

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    int count = 0;
    for (uint32_t c : CodePoints(text)) {
        if (m_characterLimit > 0 && count >= m_characterLimit) break;
        // Testing against the output built so far, not the input, makes the position rules hold
        // for the result. As a decimal number "-12a.5.6" becomes "-12.56"; refused characters do
        // not use up the limit.
        if (!IsValidChar(out, c)) continue;
        AppendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    m_text = Filter(text);
    UpdateLabel();
}

void InputField::SetText(const std::string& text) {
    std::string filtered = Filter(text);
    // Compared after filtering, so a value that filters down to the current text raises no event.
    if (filtered == m_text) return;
    m_text = filtered;
    UpdateLabel();
    m_onValueChanged.Invoke(m_text);
}

void InputField::SetContentType(ContentType t) {
    m_contentType = t;
    // The existing text may break the new rule, so it is filtered again, without raising
    // onValueChanged.
    SetTextWithoutNotify(m_text);
}

void InputField::SetCharacterLimit(int n) {
    m_characterLimit = n < 0 ? 0 : n;
    SetTextWithoutNotify(m_text);
}

void InputField::SetTextComponent(Text* t) {
    m_textComponent = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_placeholder = g;
    UpdateLabel();
}

void InputField::Append(const std::string& utf8) {
    std::string next = m_text;
    int count = static_cast<int>(CodePoints(next).size());
    for (uint32_t c : CodePoints(utf8)) {
        if (c == '\n' || c == '\r') continue;
        // Handled before the limit check so that a full field can still be shortened. Removing a
        // whole code point keeps the UTF-8 valid where dropping one byte could split a character.
        if (c == '\b') {
            auto cps = CodePoints(next);
            if (!cps.empty()) {
                cps.pop_back();
                next.clear();
                for (uint32_t k : cps) AppendUtf8(next, k);
                --count;
            }
            continue;
        }
        if (m_characterLimit > 0 && count >= m_characterLimit) break;
        if (!IsValidChar(next, c)) continue;
        AppendUtf8(next, c);
        ++count;
    }
    // One event covers the whole batch, and none is raised if nothing changed in the end, as when
    // every character was refused.
    if (next == m_text) return;
    m_text = next;
    UpdateLabel();
    m_onValueChanged.Invoke(m_text);
}

void InputField::Backspace() { Append("\b"); }

void InputField::UpdateLabel() {
    if (Graphic* p = m_placeholder.get()) p->SetEnabled(m_text.empty());
    Text* label = m_textComponent.get();
    if (!label) return;
    // What the player typed is shown as typed, never as markup.
    label->SetSupportRichText(false);
    std::string shown;
    // One star per code point, not per byte, so an accented letter counts once.
    if (m_contentType == ContentType::Password)
        shown.assign(CodePoints(m_text).size(), '*');
    else
        shown = m_text;
    if (m_focused && !m_readOnly) {
        float elapsed = static_cast<float>(Time::unscaledTime() - m_focusTime);
        // The caret shows for the first half of each cycle. At 0.85 blinks per second a cycle
        // lasts about 1.18 seconds, so it is on for about 0.59 and, as time counts from focus,
        // starts visible.
        bool caretOn = m_caretBlinkRate <= 0.0f || std::fmod(elapsed * m_caretBlinkRate, 1.0f) < 0.5f;
        if (caretOn) shown += "|";
    }
    label->SetText(shown);
}

// Drops the pointer from the shared list; left there, it would dangle and keep keyboardCaptured
// true.
InputField::~InputField() { ForgetFocus(this); }

bool InputField::keyboardCaptured() { return !FocusedFields().empty() || g_editEndedFrame == Time::frameCount(); }

void InputField::ActivateInputField() {
    // The check for existing focus matters when a click and a selection both arrive: a second
    // activation would overwrite the text that Escape restores.
    if (m_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    m_focused = true;
    FocusedFields().push_back(this);
    m_originalText = m_text;
    m_focusTime = Time::unscaledTime();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Focus is cleared before anything else, so a listener of onEndEdit that deactivates the field
    // again returns at once and the event is not raised twice. The label is refreshed in between
    // to remove the caret.
    m_focused = false;
    ForgetFocus(this);
    g_editEndedFrame = Time::frameCount();
    UpdateLabel();
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Reflect writes m_text directly, bypassing the filter, so loaded text is brought under the
    // rules here.
    m_text = Filter(m_text);
    UpdateLabel();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its edit and raises onEndEdit, so it does not keep the
    // keyboard captured.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Update() {
    if (!m_focused) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before deactivating, so that both the label and onEndEdit get the original
        // text.
        m_text = m_originalText;
        DeactivateInputField();
    } else {
        if (!m_readOnly) {
            const std::string& typed = Input::inputString();
            if (!typed.empty()) Append(typed);
            if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
        }
        bool submit = Input::GetKeyDown(KeyCode::Return);
        if (submit && m_lineType != LineType::MultiLineNewline) DeactivateInputField();
    }
    // Also reached when a listener of onValueChanged ended the edit during Append. Focus is
    // already off, so an OnDeselect caused by clearing the selection does not end the edit a
    // second time.
    if (!m_focused) {
        // The edit ended: let go of the selection so the next click focuses again.
        if (EventSystem* es = EventSystem::current())
            if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
        return;
    }
    // Runs each focused frame even without typing, because the caret's blink depends on the time.
    UpdateLabel();
}

}  // namespace engine
