/*
 * Records runs of a moving object, stores them as numbered files per level, and loads them back in
 * a chosen order. StartRecording resets the state and writes sample 0, Record adds samples as they
 * fall due, and FinishRecording saves the run. Events and metadata wait in pending lists until the
 * next sample takes them. Loading counts a level's files, parses each one and sorts the runs,
 * which callers then fetch by index.
 */
#include "kit/motion/GhostManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(VTGameplay::GhostManager)

using namespace engine;

namespace VTGameplay {

namespace {
// Reports whatever errno holds at the moment, so callers zero it just before the operation they
// want explained.
std::string LastError() { return errno ? std::strerror(errno) : "unknown error"; }
}  // namespace

float GhostManager::LevelTime() { return Time::timeSinceLevelLoad(); }

// ---------------------------------------------------------------- recording

void GhostManager::StartRecording(Vector3 pos, Quaternion rot) {
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    // Both pending lists must be empty before WriteFrame runs, or leftover metadata would end up
    // on the first sample.
    m_pendingMetadata.clear();
    m_frameDuration = 1.0f / m_frameRate;
    WriteFrame(pos, rot, 0);
    m_record = true;
    // Sample 0 is already written, so the next one is due a full period later: at 10 samples per
    // second, after 0.1 s.
    m_nextFrameTime = m_frameDuration;
    m_recordingStartTime = LevelTime();
}

void GhostManager::Record(Vector3 pos, Quaternion targetRotation) {
    if (!m_record || m_paused) return;
    const float elapsed = LevelTime() - m_recordingStartTime;
    // One sample per call at most: the sample's index, not the call's time, fixes it on replay.
    if (elapsed > m_nextFrameTime) {
        WriteFrame(pos, targetRotation, EncodeEvents());
        // Advances by one period, not to the current time, so the schedule doesn't drift. At 10
        // samples per second, a first call at 0.35 s writes sample 1, and the next two calls write
        // samples 2 and 3 to catch up.
        m_nextFrameTime += m_frameDuration;
    }
}

void GhostManager::RecordEvent(int recordedEvent) {
    // Events outside a recording are dropped. Pausing isn't tested, so an event from a pause goes
    // to the next sample.
    if (m_record) m_pendingEvents.push_back(recordedEvent);
}

void GhostManager::AddMetadata(int key, Vector3 value) {
    if (m_record) m_pendingMetadata.emplace_back(key, value);
}

void GhostManager::AddMetadata(int key, float value) {
    if (m_record) m_pendingMetadata.emplace_back(key, value);
}

void GhostManager::AddMetadata(int key, int value) {
    if (m_record) m_pendingMetadata.emplace_back(key, static_cast<int32_t>(value));
}

// Packs the waiting events into one mask and empties the list. An event recorded twice between
// samples sets its bit once, and the order of events is not kept.
int32_t GhostManager::EncodeEvents() {
    uint32_t mask = 0;
    // Event numbers wrap into the 32 bits (35 sets bit 3); bit 31 makes the mask negative.
    for (int e : m_pendingEvents) mask |= 1u << (static_cast<uint32_t>(e) & 31u);
    m_pendingEvents.clear();
    return static_cast<int32_t>(mask);
}

void GhostManager::WriteFrame(Vector3 pos, Quaternion rot, int32_t events) {
    GhostData::Frame frame;
    frame.position = pos;
    frame.rotation = rot;
    frame.events = events;
    frame.metadata = std::move(m_pendingMetadata);
    // Brings the moved-from list back to a known empty state, so each entry belongs to exactly one
    // sample.
    m_pendingMetadata.clear();
    m_ghostDataList.push_back(std::move(frame));
}

void GhostManager::FinishRecording(int id) {
    // A second call without a new start does nothing, so a run is saved once.
    if (!m_record) return;
    // Must be set before Save, which copies it into the run.
    m_finishingTime = LevelTime() - m_recordingStartTime;
    Save(id);
    m_record = false;
}

void GhostManager::Save(int id) {
    GhostData data;
    data.m_recordingTime = m_finishingTime;
    data.m_frameRate = m_frameRate;
    // A copy, so the samples stay in the manager until the next StartRecording.
    data.m_frames = m_ghostDataList;
    data.m_fileName = NextFileName(id);
    const std::string path = GhostFilePath(data.m_fileName);
    Debug::Log(path);
    // Library calls don't reset errno on success, so an older error could otherwise appear in the
    // message.
    errno = 0;
    if (!FileIO::CreateDirectories(FileIO::DirectoryOf(path))) {
        Debug::LogError(LastError() + "\n Cannot create file.");
        return;
    }
    // Written into the resources' writable overlay, so loading the name finds this file.
    errno = 0;
    if (!Resources::WriteFile(std::string(STORE_PATH) + data.m_fileName + FILE_EXTENSION, data.ToJson()))
        Debug::LogError(LastError() + "\n Cannot write to file.");
}

// ---------------------------------------------------------------- files

std::string GhostManager::GhostFilePath(const std::string& fileName) {
    return Resources::overlayRoot() + "/" + STORE_PATH + fileName + FILE_EXTENSION;
}

// Level 5 and run 2 give Track_l5_g2.
std::string GhostManager::GhostFileName(int id, int ghostNum) {
    std::string name = "Track_l" + std::to_string(id) + "_g" + std::to_string(ghostNum);
    Debug::Log(name);
    return name;
}

bool GhostManager::GhostFileExists(int id, int ghostNum) {
    const std::string resource = STORE_PATH + GhostFileName(id, ghostNum);
    Debug::Log(resource);
    // Existence is tested by loading the whole text, so searching or counting reads each file it
    // passes.
    return Resources::LoadText(resource).has_value();
}

std::string GhostManager::NextFileName(int id) {
    // The first free number: a new run never overwrites one, and gaps are filled first.
    int ghostNum = 0;
    while (GhostFileExists(id, ghostNum)) ++ghostNum;
    return GhostFileName(id, ghostNum);
}

// Stops at the first gap: with runs 0, 1 and 3 present the count is 2, and run 3 is not loaded
// until run 2 exists.
int GhostManager::FileCount(int id) {
    int count = 0;
    while (GhostFileExists(id, count)) ++count;
    return count;
}

// A missing file and a malformed one both give null, with different log messages.
std::shared_ptr<GhostData> GhostManager::LoadGhostData(const std::string& fileName) {
    const std::string resource = STORE_PATH + fileName;
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) {
        Debug::LogError("Could not load the resource " + resource + "\n Cannot open file.");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<GhostData> data = GhostData::FromJson(*text, error);
    if (!data) Debug::LogError(resource + ": " + error + "\n Cannot open file.");
    return data;
}

// ---------------------------------------------------------------- loading a level

int GhostManager::BuildFileNamesForLevel(int levelID, CompareType compareType) {
    SortFiles(levelID, compareType);
    // Can be lower than the file count, because runs that fail to load are left out.
    return GetNumLoadedRecordings();
}

void GhostManager::SortFiles(int levelID, CompareType compareType) {
    const int count = FileCount(levelID);
    // Drops only the manager's references; a run still held elsewhere stays alive.
    m_loadedGhostFiles.clear();
    for (int i = 0; i < count; ++i)
        if (auto data = LoadGhostData(GhostFileName(levelID, i))) m_loadedGhostFiles.push_back(std::move(data));
    auto& list = m_loadedGhostFiles;
    // TIME puts the shortest run first and FRAMES the one with the most samples. Both sorts are
    // stable, so ties stay in file number order.
    switch (compareType) {
        case CompareType::TIME:
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a->m_recordingTime < b->m_recordingTime; });
            break;
        case CompareType::FRAMES:
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a->m_frames.size() > b->m_frames.size(); });
            break;
        case CompareType::RANDOM:
            // A Fisher-Yates shuffle: each pass swaps a random entry of the first n into place n -
            // 1, which later passes leave alone.
            for (int n = static_cast<int>(list.size()); n > 1; --n) {
                int k = Random::Range(0, n);
                std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
            }
            break;
    }
}

std::shared_ptr<GhostData> GhostManager::GetGhostData(int index) const {
    if (index < 0 || index >= GetNumLoadedRecordings()) return nullptr;
    return m_loadedGhostFiles[static_cast<size_t>(index)];
}

std::shared_ptr<GhostData> GhostManager::GetAndRemoveGhostData(int index) {
    std::shared_ptr<GhostData> data = GetGhostData(index);
    // Later runs move down, so after removing index 0 the former index 1 is the new 0. The local
    // pointer keeps the run alive through the erase.
    if (data) m_loadedGhostFiles.erase(m_loadedGhostFiles.begin() + index);
    return data;
}

}  // namespace VTGameplay
