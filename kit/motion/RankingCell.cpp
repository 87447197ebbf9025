/*
 * Fills one table row from a participant and its zero-based position. Each text or image is
 * optional and skipped when unset, and the two colour switches leave the existing colours alone
 * when off.
 */
#include "kit/motion/RankingCell.h"

#include "engine/core/Format.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/motion/RankedPlayer.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::RankingCell)

using namespace engine;

namespace VTGameplay {

void RankingCell::Init(const RankedPlayer* player, int position) {
    if (!player) return;
    const bool local = player->IsLocalPlayer();
    if (Text* name = m_nameText.get()) name->SetText(player->Name());
    if (Text* points = m_pointsText.get()) points->SetText(engine::Format(m_pointsFormat, player->Points()));
    if (m_colorLocalPlayerDifferent) {
        if (Image* background = m_background.get())
            background->SetColor(local ? m_playeBackgroundrColor : m_otherBackgroundColor);
        if (Text* name = m_nameText.get()) name->SetColor(local ? m_playerTextColor : m_otherTextColor);
    }
    if (Text* positionText = m_positionText.get()) positionText->SetText(std::to_string(position + 1));
    // The limit is derived from the text's own font size, not from the previous limit, so filling
    // the row again does not shrink it further. With size 30 and a step of 2, position 3 gets 24;
    // a negative step enlarges lower rows.
    if (Text* name = m_nameText.get())
        name->SetResizeTextMaxSize(name->fontSize() - position * m_fontSizeChangePerPosition);
    if (m_colorWinningPositions) {
        if (Image* icon = m_icon.get()) {
            switch (position) {
                case 0:
                    icon->SetColor(m_firstColor);
                    break;
                case 1:
                    icon->SetColor(m_secondColor);
                    break;
                case 2:
                    icon->SetColor(m_thirdColor);
                    break;
                default:
                    icon->SetColor(m_normalColor);
                    break;
            }
        }
    }
}

}  // namespace VTGameplay
