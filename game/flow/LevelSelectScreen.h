#pragma once
#include "engine/core/Ref.h"
#include "game/flow/Screen.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Lists the levels reached so far, one button each; a button plays its level.
class LevelSelectScreen : public VTUserInterface::Screen {
public:
    // At most this many buttons: the latest levels reached.
    static constexpr int kMaxButtons = 18;

    void Start() override;
    // Plays the level (from 0); the game screen follows once it is loaded.
    void SelectLevel(int level);
    // Back to the start screen (also the back key).
    void Back();
    void OnBackKey() override { Back(); }
    // The levels the buttons stand for, from 0, in order.
    const std::vector<int>& listedLevels() const { return m_listed; }

    template <class V>
    void Reflect(V& v) {
        VTUserInterface::Screen::Reflect(v);
        v.Field("m_list", m_list);
        v.Field("m_buttonTemplate", m_buttonTemplate);
        v.Action("SelectLevel", &LevelSelectScreen::SelectLevel);
        v.Action("Back", &LevelSelectScreen::Back);
    }

private:
    engine::Ref<engine::Transform> m_list;             // parent of the level buttons (a grid)
    engine::Ref<engine::GameObject> m_buttonTemplate;  // inactive button copied once per level
    std::vector<int> m_listed;
};
