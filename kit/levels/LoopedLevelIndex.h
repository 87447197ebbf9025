#pragma once
// The index both level lists share: past the end of a list of `count` levels, the last `buffer`
// levels repeat. -1 when the list is empty.
namespace VTGameplay {

inline int LoopedLevelIndex(int levelIndex, int count, int buffer) {
    if (count <= 0) return -1;
    if (levelIndex < 0) levelIndex = 0;
    if (levelIndex < count) return levelIndex;
    // A buffer outside 1..count (never clamped, or authored so) would divide by zero or index
    // before the list: it is held to that range.
    if (buffer < 1) buffer = 1;
    if (buffer > count) buffer = count;
    return (count - buffer) + (levelIndex - count) % buffer;
}

}  // namespace VTGameplay
