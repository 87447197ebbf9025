#pragma once
// The game screen's own counters beside the kit's score and coin widgets: the level number, the
// bins emptied of the level's bins, a bar from the start to the finish, and a "+N" that pops up
// over each emptied bin or mailbox and rises as it fades.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/street/StreetRewards.h"

namespace engine {
class Image;
class Text;
class Canvas;
class RectTransform;
}  // namespace engine

class StreetHud : public engine::Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Share of the way from the start to the finish, 0..1.
    float progress() const { return m_progress; }
    // The "+N" texts still rising.
    size_t popupCount() const { return m_popups.size(); }

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v.Field("m_levelText", m_levelText);
        v.Field("m_binsText", m_binsText);
        v.Field("m_progressFill", m_progressFill);
        v.Field("m_popupTemplate", m_popupTemplate);
        v.Field("m_popupRise", m_popupRise);
        v.Field("m_popupSeconds", m_popupSeconds);
    }

private:
    struct Popup {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 world;  // the emptied object's place, followed while it rises
        float age = 0.0f;
    };
    void OnPaid(const StreetRewards::Payment& pay);
    void FindTrack();
    void Place(Popup& p);

    engine::Ref<engine::Text> m_levelText;            // "LEVEL n"; hidden in the designed street
    engine::Ref<engine::Text> m_binsText;             // "BINS k/N"
    engine::Ref<engine::Image> m_progressFill;        // filled horizontally with the progress
    engine::Ref<engine::GameObject> m_popupTemplate;  // an inactive text copied for each "+N"
    float m_popupRise = 90.0f;                        // canvas units a "+N" rises over its life
    float m_popupSeconds = 1.1f;                      // its life

    std::vector<Popup> m_popups;
    engine::Ref<engine::Transform> m_truck;    // what the bar follows
    float m_startX = 0.0f, m_finishX = -1.0f;  // along the street (the truck drives towards -X)
    bool m_haveTrack = false;
    float m_progress = 0.0f;
};
