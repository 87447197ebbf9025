#pragma once
// One row of a ranking table: name, optional points, position counted from 1, and colours for
// the local player and the winning positions.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "services/BaseBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace VTGameplay {

class RankedPlayer;

class RankingCell : public VTCore::Utils::BaseBehaviour {
public:
    // Fills the row for `player` at `position` (counted from 0).
    void Init(const RankedPlayer* player, int position);

    template <class V>
    void Reflect(V& v) {
        BaseBehaviour::Reflect(v);
        v.Field("m_pointsFormat", m_pointsFormat);
        v.Field("m_background", m_background);
        v.Field("m_icon", m_icon);
        v.Field("m_nameText", m_nameText);
        v.Field("m_pointsText", m_pointsText);
        v.Field("m_positionText", m_positionText);
        v.Field("m_fontSizeChangePerPosition", m_fontSizeChangePerPosition);
        v.Field("m_colorLocalPlayerDifferent", m_colorLocalPlayerDifferent);
        v.Field("m_otherBackgroundColor", m_otherBackgroundColor);
        v.Field("m_playeBackgroundrColor", m_playeBackgroundrColor);
        v.Field("m_otherTextColor", m_otherTextColor);
        v.Field("m_playerTextColor", m_playerTextColor);
        v.Field("m_colorWinningPositions", m_colorWinningPositions);
        v.Field("m_firstColor", m_firstColor);
        v.Field("m_secondColor", m_secondColor);
        v.Field("m_thirdColor", m_thirdColor);
        v.Field("m_normalColor", m_normalColor);
    }

    std::string m_pointsFormat = "{0}pts";                          // points text; {0} is the points in decimal
    engine::Ref<engine::Image> m_background;                        // row background
    engine::Ref<engine::Image> m_icon;                              // position icon
    engine::Ref<engine::Text> m_nameText;                           // name
    engine::Ref<engine::Text> m_pointsText;                         // points (optional)
    engine::Ref<engine::Text> m_positionText;                       // position, counted from 1
    int32_t m_fontSizeChangePerPosition = 0;                        // largest name size shrinks by this per position
    bool m_colorLocalPlayerDifferent = false;                       // colour the local player's row differently
    engine::Color m_otherBackgroundColor = engine::Color::black();  // background of other rows
    engine::Color m_playeBackgroundrColor = engine::Color::gray();  // background of the local player's row
    engine::Color m_otherTextColor = engine::Color::black();        // name colour of other rows
    engine::Color m_playerTextColor = engine::Color::gray();        // name colour of the local player's row
    bool m_colorWinningPositions = true;                            // colour the icon by position
    engine::Color m_firstColor = engine::Color::yellow();           // icon of position 1
    engine::Color m_secondColor = engine::Color::gray();            // icon of position 2
    engine::Color m_thirdColor = engine::Color(1, 0, 1, 1);         // icon of position 3 (magenta)
    engine::Color m_normalColor = engine::Color::black();           // icon of every other position
};

}  // namespace VTGameplay
