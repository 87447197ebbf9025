/*
 * Types a message by a coroutine that appends one step to the widget, waits and repeats. SetText
 * is the way in for each message: it stops the running routine before starting the next, so two
 * routines do not write to the widget together. m_typingActive is raised there and lowered by
 * StopTyping or by the routine's own end.
 */
#include "game/street/TextWriter.h"

#include <vector>

#include "engine/core/Reflect.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Virovevi.h"

using namespace engine;

namespace VTGameplay {

ENGINE_REGISTER_COMPONENT(TextWriter)

namespace {
// The message's characters: whole UTF-8 sequences, so a letter is never typed half.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3, the first byte of "é", shifted right by 5 is 0x6,
        // so 2 bytes. A stray continuation byte counts as one character, which keeps the loop
        // moving.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the string is shortened to the bytes that are left.
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void TextWriter::Awake() {
    if (!m_textComp) m_textComp = GetComponent<Text>();
    if (m_textComp) m_textComp->SetText("");
}

void TextWriter::Start() {
    if (m_typeOnStart) TypeMessage();
}

void TextWriter::StopTyping() {
    if (m_routine) StopRoutine(m_routine);
    m_routine = {};
    m_typingActive = false;
}

void TextWriter::SetText(const std::string& text, float typeSpeed, std::function<void()> callback) {
    StopTyping();
    if (m_textComp) m_textComp->SetText("");
    m_message = text;
    m_typeSpeed = typeSpeed;
    // Raised before the routine starts, because Type lowers it at the end; raised afterwards, it
    // could overwrite that.
    m_typingActive = true;
    m_routine = StartRoutine(Type(std::move(callback)));
}

// The text passed is m_message itself, so SetText must not clear m_message before assigning it.
void TextWriter::TypeMessage() { SetText(m_message, m_typeSpeed); }

void TextWriter::FinishMessage() {
    StopTyping();
    if (m_textComp) m_textComp->SetText(m_message);
}

void TextWriter::ClearMessage() {
    if (m_textComp) m_textComp->SetText("");
}

void TextWriter::PlayTalk() {
    VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
    if (!audio) return;
    if (const VTAudio::AudioSoundList* list = audio->AudioSoundList())
        audio->PlaySFX(list->Talk, 0, true, false, nullptr, 2, 1.0f);
}

Routine TextWriter::Type(std::function<void()> callback) {
    // The routine works on its own copy of the characters, so a later change to m_message does not
    // disturb its indices.
    const std::vector<std::string> chars = Characters(m_message);
    const size_t n = chars.size();
    for (size_t i = 0;; ++i) {
        // Checked after the wait, so the callback comes one delay after the last character, or
        // without a delay for an empty message. The flag falls first, so typing() is already false
        // inside the callback.
        if (i >= n) {
            m_typingActive = false;
            if (callback) callback();
            co_return;
        }
        Text* text = m_textComp.get();
        // The text is read back from the widget at each step, which is why typing goes on from an
        // empty widget after ClearMessage.
        std::string shown = text ? text->text() : std::string();
        shown += chars[i];
        if (chars[i] == "<" && text && text->supportRichText() && i + 2 < n && chars[i + 2] == ">") {
            const std::string& letter = chars[i + 1];
            // Looks for the closing tag of the same letter. In "<b>hi</b>!" it is found at k = 5,
            // characters 1 to 8 are added in this step, and i = 8 makes "!" the next one. Without
            // a closing tag, the "<" is typed like any other character.
            for (size_t k = i + 2; k + 3 < n; ++k) {
                if (chars[k] == "<" && chars[k + 1] == "/" && chars[k + 2] == letter) {
                    for (size_t j = i + 1; j <= k + 3; ++j) shown += chars[j];
                    i = k + 3;
                    break;
                }
            }
        }
        if (text) text->SetText(shown);
        // The toggle is not reset between messages, so the alternation carries over from one to
        // the next.
        if (m_sound) {
            PlayTalk();
            m_sound = false;
        } else {
            m_sound = true;
        }
        co_await WaitForSeconds(m_typeSpeed);
    }
}

}  // namespace VTGameplay
