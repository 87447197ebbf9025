#pragma once
// Authored difficulty names and per-level stage difficulties. Carried as data only.
#include <cstdint>
#include <string>
#include <vector>

namespace VTGameplay {

class StageDifficultyData {
public:
    struct LevelDifficulty {
        std::vector<int32_t> difficulties;  // one index into difficultyList per stage
        template <class V>
        void Reflect(V& v) {
            v.Field("difficulties", difficulties);
        }
    };

    template <class V>
    void Reflect(V& v) {
        v.Field("difficultyList", difficultyList);
        v.Field("levels", levels);
    }

    std::vector<std::string> difficultyList = {"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;
};

}  // namespace VTGameplay
