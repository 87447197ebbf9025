#pragma once
// The game of levels: which level comes next, loading its street pieces through the kit's
// scenario loader, and recording completed levels. Lives in the levels scene; the start screen,
// the level-select screen and the app ask it when it exists (the designed single street has none).
//
// Play: the loaded level (if any) is unloaded, the level to play is loaded and placed, and one
// frame later the caller's onReady runs (the start screen then shows the game screen). At the
// finish (LevelComplete) the progress advances when the frontier level was played, and the
// save store is written.
#include <functional>
#include <string>

#include "services/MonoSingleton.h"

class LevelFlow : public VTCore::Utils::MonoSingleton<LevelFlow> {
public:
    using Ready = std::function<void()>;

    // Takes the level to play from the stored progress (or from RequestStartLevel).
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    // Loads the level to play behind the start screen, so that the street shows before play.
    void Start() override;

    // Unloads the loaded level and loads the level to play; onReady runs once it is placed.
    // False while a load is under way.
    bool Play(Ready onReady = nullptr);
    // As Play, for any level (from 0) the player has reached; later levels are refused.
    bool PlayLevel(int level, Ready onReady = nullptr);

    // The level the start screen offers, from 0.
    int levelToPlay() const { return m_levelToPlay; }
    // Chooses the level the start screen offers: one the player has reached (held to 0..reached).
    void SetLevelToPlay(int level);
    // The level whose pieces are loaded (-1: none yet).
    int loadedLevel() const { return m_loadedLevel; }
    // The level most recently completed (-1: none in this run).
    int lastCompletedLevel() const { return m_lastCompletedLevel; }
    // How many levels the player may choose from: every level up to the stored progress.
    int levelsReached() const;
    bool isLoading() const { return m_loading; }
    const std::string& scenarioKey() const { return m_scenarioKey; }

    // For the command line: the first level offered in this run (from 0); progress that has not
    // reached it moves up to it. Taken by the next LevelFlow that initialises.
    static void RequestStartLevel(int level) { s_requestedStartLevel = level; }

    template <class V>
    void Reflect(V& v) {
        VTCore::Utils::MonoSingleton<LevelFlow>::Reflect(v);
        v.Field("m_scenarioKey", m_scenarioKey);
        v.Field("m_loadOnStart", m_loadOnStart);
    }

private:
    bool Load(int level, Ready onReady);
    void GameplayEvents_LevelComplete();

    std::string m_scenarioKey = "level";  // scenario id of the loaded level in the SceneHandler
    bool m_loadOnStart = true;            // load the level to play when the scene starts
    int m_levelToPlay = 0;
    int m_loadedLevel = -1;
    int m_lastCompletedLevel = -1;
    bool m_loading = false;
    static inline int s_requestedStartLevel = -1;
};
