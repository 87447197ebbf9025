/*
 * Fills the result texts once, in Start, from the last result held by StreetRewards. Each text or
 * tag is optional and skipped when its reference is empty.
 */
#include "game/street/LevelResults.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "services/AudioAccess.h"
#include "services/AudioSoundList.h"
#include "services/Virovevi.h"
#include "services/Vostel.h"

ENGINE_REGISTER_COMPONENT(LevelResults)

namespace {
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
}  // namespace

// One of five bins and two of three mailboxes left give "1 bin and 2 mailboxes left full." A kind
// with nothing left is not named, and a count above the total is treated as none left.
std::string LevelResults::Verdict(const StreetRewards::LevelResult& r) {
    if (r.clean()) return CLEAN;
    const int bins = std::max(0, r.binsTotal - r.binsEmptied);
    const int boxes = std::max(0, r.mailboxesTotal - r.mailboxesEmptied);
    std::string left;
    if (bins > 0) left = Count(bins, "bin", "bins");
    if (boxes > 0) left += (left.empty() ? "" : " and ") + Count(boxes, "mailbox", "mailboxes");
    return left + " left full.";
}

void LevelResults::Start() {
    StreetRewards* rewards = StreetRewards::Instance();
    const bool has = rewards && rewards->hasResult();
    // With no rewards object or no result yet, a default LevelResult is shown instead.
    const StreetRewards::LevelResult r = has ? rewards->lastResult() : StreetRewards::LevelResult{};
    if (engine::Text* t = m_subtitle.get()) t->SetText(Verdict(r));
    if (engine::Text* t = m_binsText.get()) {
        std::string s = "BINS " + std::to_string(r.binsEmptied) + " OF " + std::to_string(r.binsTotal);
        // The mailbox part appears only in levels that have mailboxes.
        if (r.mailboxesTotal > 0)
            s += "   MAILBOXES " + std::to_string(r.mailboxesEmptied) + " OF " + std::to_string(r.mailboxesTotal);
        t->SetText(s);
    }
    if (engine::Text* t = m_coinsText.get()) t->SetText("COINS +" + std::to_string(r.coinsEarned));
    if (engine::Text* t = m_scoreText.get())
        t->SetText("SCORE " + std::to_string(r.score) + "   BEST " + std::to_string(r.bestScore));
    // Set both ways, so a tag left active in the scene is hidden when there is no record.
    if (engine::GameObject* tag = m_recordTag.get()) tag->SetActive(r.newRecord);
    if (r.newRecord) {
        VTCore::AudioAccess* audio = VTCore::Virovevi::Instance()->Audio();
        if (audio && audio->AudioSoundList()) VTCore::Vostel::PlayOneShotSFX(audio->AudioSoundList()->NewRecord);
    }
}
