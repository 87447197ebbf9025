#pragma once
// A one-line text entry. A click focuses it; typed text (engine::Input::inputString) is
// checked against the content type and the character limit, Backspace removes the last
// character, Return ends the edit (raising onEndEdit), Escape ends it restoring the text it had
// when focused. Losing the selection also ends the edit.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/PersistentEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    const std::string& text() const { return m_text; }
    // Sets the text (filtered by content type and limit) and raises onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType t);
    LineType lineType() const { return m_lineType; }
    void SetLineType(LineType t) { m_lineType = t; }
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int n);
    bool readOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    Color selectionColor() const { return m_selectionColor; }
    void SetSelectionColor(Color c) { m_selectionColor = c; }
    Text* textComponent() const { return m_textComponent.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_placeholder.get(); }
    void SetPlaceholder(Graphic* g);
    PersistentEventT<std::string>& onValueChanged() { return m_onValueChanged; }
    PersistentEventT<std::string>& onEndEdit() { return m_onEndEdit; }

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Whether the keyboard belongs to a text field: one has focus, or an edit ended this frame (the
    // Return or Escape that ended it was the field's too). Game controls ignore key presses then,
    // so typing into a field does not also drive the game.
    static bool keyboardCaptured();
    ~InputField() override;
    // Whether `c` may be appended to `text` under the content type.
    bool IsValidChar(const std::string& text, uint32_t c) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v.Field("m_textComponent", m_textComponent);
        v.Field("m_placeholder", m_placeholder);
        v.Field("m_contentType", m_contentType);
        v.Field("m_lineType", m_lineType);
        v.Field("m_characterLimit", m_characterLimit);
        v.Field("m_text", m_text);
        v.Field("m_readOnly", m_readOnly);
        v.Field("m_caretBlinkRate", m_caretBlinkRate);
        v.Field("m_selectionColor", m_selectionColor);
        v.Field("m_onValueChanged", m_onValueChanged);
        v.Field("m_onEndEdit", m_onEndEdit);
    }

private:
    std::string Filter(const std::string& text) const;
    void Append(const std::string& utf8);
    void Backspace();
    void UpdateLabel();

    Ref<Text> m_textComponent;   // shows the text
    Ref<Graphic> m_placeholder;  // shown while the text is empty
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    int m_characterLimit = 0;                                                // most characters kept; 0 = no limit
    std::string m_text;                                                      // the value (UTF-8)
    bool m_readOnly = false;                                                 // focusable but not editable
    float m_caretBlinkRate = 0.85f;                                          // caret blinks per second; 0 = steady
    Color m_selectionColor{168 / 255.0f, 206 / 255.0f, 1.0f, 192 / 255.0f};  // highlight of selected text
    PersistentEventT<std::string> m_onValueChanged;                          // raised with the text after each change
    PersistentEventT<std::string> m_onEndEdit;                               // raised with the text when an edit ends

    bool m_focused = false;
    std::string m_originalText;  // text when the edit began, restored by Escape
    double m_focusTime = 0.0;    // real time the edit began, for the caret blink
};

}  // namespace engine
