#pragma once
// Names for computer-controlled opponents from two built-in lists: one with names in several
// scripts and one restricted to Latin script. Both are read through one shared index.
#include <cstdint>
#include <string>
#include <vector>

namespace VTGameplay {

class RandomAINameManager {
public:
    // Re-seeds the shared generator when newSeed > 0, then shuffles both lists in place. The index
    // stays where it is.
    static void ShuffleList(int newSeed);
    // The name at the shared index, then the index moves on (wrapping at the end of that list).
    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();

    static const std::vector<std::string>& NameList() { return m_nameList; }
    static const std::vector<std::string>& NameListRestricted() { return m_nameListRestricted; }
    static int32_t CurrentIndex() { return m_currentIndex; }
    // Back to the start-up state: lists in their built-in order, index 0.
    static void RestoreDefaults();

private:
    static std::string Next(const std::vector<std::string>& list);
    static void Shuffle(std::vector<std::string>& list);

    static std::vector<std::string> m_nameList;            // 255 names, several scripts
    static std::vector<std::string> m_nameListRestricted;  // 271 names, Latin script only
    static int32_t m_currentIndex;                         // shared by both lists; 0 at start-up
};

}  // namespace VTGameplay
