#pragma once
// Types a message into a text widget one character at a time, with a talk sound on every other
// character. A one-letter rich-text span (<b>word</b>) appears whole in one step, so the widget
// never shows an unclosed tag.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace VTGameplay {

class TextWriter : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    // Stops any typing, clears the widget and types `text`; `callback` runs after the last character.
    void SetText(const std::string& text, float typeSpeed, std::function<void()> callback = nullptr);
    void SetText(const std::string& text) { SetText(text, m_typeSpeed); }
    // Stops typing and shows the whole message (the stopped typing's callback is not called).
    void FinishMessage();
    // Empties the widget; typing under way goes on appending.
    void ClearMessage();

    const std::string& message() const { return m_message; }
    bool typing() const { return static_cast<bool>(m_routine) && m_typingActive; }
    engine::Text* textComponent() const { return m_textComp.get(); }
    void SetTextComponent(engine::Text* text) { m_textComp = text; }
    void SetSound(bool sound) { m_sound = sound; }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_textComp", m_textComp);
        v.Field("m_sound", m_sound);
        v.Field("m_message", m_message);
        v.Field("m_typeSpeed", m_typeSpeed);
        v.Field("m_typeOnStart", m_typeOnStart);
        v.Action("TypeMessage", &TextWriter::TypeMessage);
    }

private:
    engine::Routine Type(std::function<void()> callback);
    void StopTyping();
    void PlayTalk();
    // Scene binding: types the stored message at the stored speed.
    void TypeMessage();

    engine::Ref<engine::Text> m_textComp;  // the widget typed into (the one on this object by default)
    bool m_sound = false;                  // talk-sound toggle: the next typed step sounds when set
    std::string m_message;                 // the message being typed, UTF-8
    float m_typeSpeed = 0.015f;            // seconds per character
    bool m_typeOnStart = false;            // scene setting: type m_message on first activation
    engine::RoutineHandle m_routine;       // the typing routine, or none
    bool m_typingActive = false;           // the routine has not finished
};

}  // namespace VTGameplay
