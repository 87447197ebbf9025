#pragma once
// Records a moving object's run as samples at a fixed rate, with numbered events and keyed metadata
// between samples, and saves it as "Track_l<level>_g<number>.bytes" under the data folder's
// resources; loads a level's saved runs back and orders them for playback.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/motion/GhostData.h"
#include "services/MonoSingleton.h"

namespace VTGameplay {

class GhostManager : public VTCore::Utils::MonoSingleton<GhostManager> {
public:
    enum class CompareType : int32_t { TIME = 0, FRAMES = 1, RANDOM = 2 };

    static constexpr const char* STORE_PATH = "GhostData/";
    static constexpr const char* FILE_EXTENSION = ".bytes";

    void Init() override { m_record = false; }

    // Starts over: sample 0 from (pos, rot), then one sample per due call of Record.
    void StartRecording(engine::Vector3 pos, engine::Quaternion rot);
    // Called every frame or physics step by the recorded object; at most one sample per call.
    void Record(engine::Vector3 pos, engine::Quaternion targetRotation);
    void RecordEvent(int recordedEvent);
    void AddMetadata(int key, engine::Vector3 value);
    void AddMetadata(int key, float value);
    void AddMetadata(int key, int value);
    void PauseRecording() { m_paused = true; }
    void ResumeRecording() { m_paused = false; }
    // Saves the run under level `id` (first free ghost number) and stops recording.
    void FinishRecording(int id);

    // Loads every consecutively numbered run of the level, orders them, returns how many loaded.
    int BuildFileNamesForLevel(int levelID, CompareType compareType = CompareType::RANDOM);
    int GetNumLoadedRecordings() const { return static_cast<int>(m_loadedGhostFiles.size()); }
    std::shared_ptr<GhostData> GetGhostData(int index) const;
    std::shared_ptr<GhostData> GetAndRemoveGhostData(int index = 0);
    // One run by name (without folder or extension); nothing when it cannot be read.
    std::shared_ptr<GhostData> LoadGhostData(const std::string& fileName);

    std::string NextFileName(int id);
    int FileCount(int id);
    std::string GhostFileName(int id, int ghostNum);
    bool GhostFileExists(int id, int ghostNum);
    // The file a run of that name is saved to.
    static std::string GhostFilePath(const std::string& fileName);

    bool RubberBandingOnPlay() const { return m_useRubberBandingOnPlay; }
    void SetRubberBandingOnPlay(bool v) { m_useRubberBandingOnPlay = v; }
    float frameRate() const { return m_frameRate; }
    void SetFrameRate(float samplesPerSecond) { m_frameRate = samplesPerSecond; }
    bool isRecording() const { return m_record; }
    bool isPaused() const { return m_paused; }
    float finishingTime() const { return m_finishingTime; }
    const std::vector<GhostData::Frame>& recordedFrames() const { return m_ghostDataList; }

    template <class V>
    void Reflect(V& v) {
        MonoSingleton<GhostManager>::Reflect(v);
        v.Field("m_frameRate", m_frameRate);
        v.Field("m_useRubberBandingOnPlay", m_useRubberBandingOnPlay);
    }

private:
    void WriteFrame(engine::Vector3 pos, engine::Quaternion rot, int32_t events);
    int32_t EncodeEvents();
    void Save(int id);
    void SortFiles(int levelID, CompareType compareType);
    static float LevelTime();

    float m_frameRate = 30.0f;                                   // samples per second (scene setting)
    bool m_useRubberBandingOnPlay = false;                       // players read it at reset (scene setting)
    bool m_record = false;                                       // a recording is running
    bool m_paused = false;                                       // sampling suspended
    std::vector<int> m_pendingEvents;                            // events since the last sample
    std::vector<GhostData::Metadata> m_pendingMetadata;          // metadata since the last sample
    std::vector<GhostData::Frame> m_ghostDataList;               // samples of the current recording
    float m_nextFrameTime = 0.0f;                                // recording time the next sample is due at
    float m_frameDuration = 0.0f;                                // 1 / m_frameRate, fixed at the start
    float m_finishingTime = -1.0f;                               // recording time at the end of the last recording
    float m_recordingStartTime = 0.0f;                           // level time at the start of the recording
    std::vector<std::shared_ptr<GhostData>> m_loadedGhostFiles;  // loaded runs, in play order
};

}  // namespace VTGameplay
