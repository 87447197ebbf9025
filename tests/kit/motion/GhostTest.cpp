/*
 * Tests ghost recording, storage and replay by moving a world forward in known time steps and
 * comparing what comes out. One path feeds positions, events and metadata to the manager, which
 * samples them into frames and writes them as JSON when a recording finishes. The other plays runs
 * built in code through a GhostPlayer into a Controller double, which keeps the poses and events
 * for the assertions. The fixture points the persistent data folder at a temporary one for each
 * test, so file numbering starts with no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "kit/motion/GhostManager.h"
#include "kit/motion/GhostPlayer.h"

using namespace engine;
using VTGameplay::GhostData;
using VTGameplay::GhostManager;
using VTGameplay::GhostPlayer;
using VTGameplay::IGhostPlayerInterface;

namespace {

// Plays the AI side of a replay: outgoing calls are stored, and the two answers the player asks
// for are plain fields that a test can change between steps.
struct Controller : IGhostPlayerInterface {
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        // True when a metadata list was passed, even an empty one, so it tells whether a sample
        // was reached and not whether that sample carried data.
        bool hadMetadata;
    };
    std::vector<Pose> poses;
    std::vector<int> events;
    // A count and not a flag, so that a second Finish call shows up.
    int finished = 0;
    bool moving = true;
    float rubberBand = 1.0f;
    void SetRecordData(Vector3 p, Quaternion r, const MetadataList* m) override {
        poses.push_back({p, r, m != nullptr});
    }
    void TriggerEvent(int e, const MetadataList*) override { events.push_back(e); }
    void Finish() override { ++finished; }
    bool IsMoving() override { return moving; }
    float RubberbandingValue() override { return rubberBand; }
};

class GhostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name together keep test processes that run at the same time out
        // of each other's folder.
        folder =
            std::filesystem::temp_directory_path() / ("ghost-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // Read before it is replaced, since TearDown needs the old value to put it back.
        previous = DataFolders::persistent();
        DataFolders::SetPersistent(folder.string());
        manager = GhostManager::Instance();
    }
    void TearDown() override {
        DataFolders::SetPersistent(previous);
        std::filesystem::remove_all(folder);
    }
    // A straight run along x: sample k at (k, 0, 0).
    static std::shared_ptr<GhostData> Run(int samples, float rate, std::vector<int32_t> events = {}) {
        auto data = std::make_shared<GhostData>();
        // Sample k is due at k / rate seconds, so x equals time times rate: at 10 a second, 0.05 s
        // gives x = 0.5.
        data->m_frameRate = rate;
        for (int k = 0; k < samples; ++k) {
            GhostData::Frame f;
            f.position = {static_cast<float>(k), 0, 0};
            // The event list may be shorter than the run; samples past its end get an empty mask.
            f.events = k < static_cast<int>(events.size()) ? events[k] : 0;
            data->m_frames.push_back(f);
        }
        return data;
    }
    // Places a file under the name the manager looks for, such as Track_l5_g3 for level 5, number
    // 3. A failed write ends this helper alone, because ASSERT returns from the function it stands
    // in.
    void WriteRun(int level, int number, const std::string& text) {
        ASSERT_TRUE(FileIO::WriteAtomic(
            GhostManager::GhostFilePath("Track_l" + std::to_string(level) + "_g" + std::to_string(number)), text));
    }
    // Builds a player that world.Step drives. The controller is handed over by address, so it has
    // to stay alive while a run plays. With a lerp time of 0 the poses come straight from the run,
    // without a lead-in.
    GhostPlayer* Player(Controller& c, float lerpTime = 0.0f) {
        auto* p = GameObject::Create("Ghost")->AddComponent<GhostPlayer>();
        p->SetFixedUpdate(false);
        p->SetLerpTime(lerpTime);
        p->RegisterAiController(&c);
        world.Step(0.0f);  // first activation resets the player
        return p;
    }

    World world;
    GhostManager* manager = nullptr;
    std::filesystem::path folder;
    std::string previous;
};

}  // namespace

TEST_F(GhostTest, SamplesAtTheFrameRateButAtMostOncePerCall) {
    struct Case {
        float callsPerSecond;
        // Two seconds at 30 samples a second give 60, plus the one StartRecording stores, with one
        // sample of slack for rounding. At 20 calls a second the 40 calls are the limit, so 41 is
        // the most.
        size_t minSamples, maxSamples;
    } cases[] = {{60, 60, 61}, {20, 40, 41}};
    for (const Case& c : cases) {
        // Starting again drops the frames of the case before; otherwise the second count would
        // exceed its limit of 41.
        manager->StartRecording({0, 0, 0}, Quaternion::identity());
        for (int i = 0; i < static_cast<int>(2 * c.callsPerSecond); ++i) {
            world.Step(1.0f / c.callsPerSecond);
            manager->Record({static_cast<float>(i), 0, 0}, Quaternion::identity());
        }
        size_t n = manager->recordedFrames().size();
        EXPECT_GE(n, c.minSamples) << c.callsPerSecond;
        EXPECT_LE(n, c.maxSamples) << c.callsPerSecond;
    }
    manager->PauseRecording();
    size_t before = manager->recordedFrames().size();
    // Half a second is far beyond the sample interval, so a sample would be due if the pause did
    // not hold it back.
    world.Step(0.5f);
    manager->Record({}, {});
    EXPECT_EQ(manager->recordedFrames().size(), before) << "paused";
}

TEST_F(GhostTest, EventsBecomeBitsOfTheNextSample) {
    // Stores the first sample at once, which is why two Record calls give three frames and why the
    // events below land in frame 1, not frame 0.
    manager->StartRecording({}, Quaternion::identity());
    manager->RecordEvent(3);
    // 35 leaves no bit of its own: 35 - 32 is 3, and the expected mask is just 1 << 3. The
    // repeated 3 adds nothing either, so a mask can't tell how often an event came.
    manager->RecordEvent(35);
    manager->RecordEvent(3);
    manager->AddMetadata(7, 2.5f);
    manager->AddMetadata(8, Vector3(1, 2, 3));
    world.Step(0.1f);
    manager->Record({}, Quaternion::identity());
    manager->RecordEvent(31);
    manager->RecordEvent(0);
    world.Step(0.1f);
    manager->Record({}, Quaternion::identity());
    const auto& frames = manager->recordedFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].events, 0);
    EXPECT_EQ(frames[1].events, 1 << 3);
    EXPECT_EQ(frames[1].metadata, std::vector<GhostData::Metadata>({{7, 2.5f}, {8, Vector3(1, 2, 3)}}));
    // Bits 31 and 0 make 0x80000001, which is negative as a signed 32-bit value. The mask does not
    // keep the order of the calls, here 31 before 0.
    EXPECT_EQ(frames[2].events, static_cast<int32_t>(0x80000001u));
    EXPECT_LT(frames[2].events, 0);
    // Pending metadata goes out with one sample and is then cleared.
    EXPECT_TRUE(frames[2].metadata.empty());
}

TEST_F(GhostTest, ReplayFiresEachEventOnceLowBitsFirstIncludingBit31) {
    Controller c;
    GhostPlayer* p = Player(c);
    // The masks by sample are none, bits 2 and 31, bit 5, none. The last sample is due at 0.3 s,
    // which three steps reach. The second mask is negative, so a scan that ran only while the mask
    // is above zero would miss it.
    p->StartPlayback(Run(4, 10, {0, static_cast<int32_t>(0x80000004u), 1 << 5}));
    for (int i = 0; i < 3; ++i) world.Step(0.1f);
    EXPECT_EQ(c.events, std::vector<int>({2, 31, 5}));
}

TEST_F(GhostTest, ReplayInterpolatesBetweenSamplesAndBlendsInFromTheStart) {
    Controller c;
    GhostPlayer* p = Player(c);
    p->StartPlayback(Run(5, 10));
    world.Step(0.05f);
    world.Step(0.1f);
    ASSERT_EQ(c.poses.size(), 2u);
    // 0.05 s at 10 samples a second is index 0.5, half-way from x = 0 to x = 1.
    EXPECT_EQ(c.poses[0].position, Vector3(0.5f, 0, 0));
    EXPECT_FALSE(c.poses[0].hadMetadata) << "no sample passed yet";
    EXPECT_EQ(c.poses[1].position, Vector3(1.5f, 0, 0));
    // At 0.15 s sample 1 has been passed. Its metadata list is empty, yet the pointer is not null.
    EXPECT_TRUE(c.poses[1].hadMetadata);

    // Lead-in: half-way through 1 s the pose is half-way from where the player stood.
    Controller lead;
    GhostPlayer* q = Player(lead, 1.0f);
    q->transform()->SetPosition({0, 10, 0});
    // Sent after the move, so that the blend starts from (0, 10, 0).
    GhostPlayer::SendGhostResetEvent();
    q->StartPlayback(Run(20, 10));
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    // After 0.5 s the run itself is at (5, 0, 0); the middle between that and (0, 10, 0) is (2.5,
    // 5, 0).
    EXPECT_EQ(lead.poses.back().position, Vector3(2.5f, 5, 0));
}

TEST_F(GhostTest, ReplayWaitsForTheControllerAndFinishesAtTheLastSample) {
    Controller c;
    GhostPlayer* p = Player(c);
    p->StartPlayback(Run(3, 10));
    c.moving = false;
    world.Step(0.1f);
    EXPECT_EQ(p->playTime(), 0.0f) << "the clock runs only while the controller moves";
    c.moving = true;
    // Two steps bring the clock to 0.2 s, and 0.2 times 10 is index 2, the last of three samples.
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(c.finished, 1);
    EXPECT_FALSE(p->isPlaying());
    world.Step(0.1f);
    EXPECT_EQ(c.finished, 1);

    Controller single;
    GhostPlayer* s = Player(single);
    // Sample 0 is also the last one, so the first step that adds time ends the run.
    s->StartPlayback(Run(1, 10));
    world.Step(0.01f);
    EXPECT_EQ(single.finished, 1);
    EXPECT_TRUE(single.poses.empty()) << "a one-sample run finishes before any pose";
}

// Runs built in code do not pass through the loader and its checks, so the player itself has to
// cope with negative, zero, infinite and NaN rates, with no samples and with a negative clock
// factor. Each case must end in one Finish and no pose.
TEST_F(GhostTest, RunsMadeInCodeWithABadRateNeverIndexOutsideTheirSamples) {
    struct Case {
        int samples;
        float rate;
        float rubberBand;
    };
    const Case cases[] = {{1, -1.0f, 1},
                          {0, -100.0f, 1},
                          {3, -1e30f, 1},
                          {3, 0.0f, 1},
                          {3, std::numeric_limits<float>::infinity(), 1},
                          {3, std::numeric_limits<float>::quiet_NaN(), 1},
                          {1, 10.0f, -1},
                          {0, 10.0f, 1}};
    for (const Case& k : cases) {
        Controller c;
        c.rubberBand = k.rubberBand;
        GhostPlayer* p = Player(c);
        // Switched on for the one case with a factor of -1, where a 0.1 s step scales to -0.1 s
        // and would point before sample 0.
        manager->SetRubberBandingOnPlay(k.rubberBand != 1.0f);
        GhostPlayer::SendGhostResetEvent();
        p->StartPlayback(Run(k.samples, k.rate));
        for (int i = 0; i < 3; ++i) world.Step(0.1f);
        EXPECT_EQ(c.finished, 1) << k.samples << " samples at " << k.rate;
        EXPECT_TRUE(c.poses.empty()) << k.samples << " samples at " << k.rate;
        EXPECT_FALSE(p->isPlaying());
    }
    manager->SetRubberBandingOnPlay(false);
}

TEST_F(GhostTest, EventsAreNotFiredAgainAfterARewind) {
    Controller c;
    GhostPlayer* p = Player(c);
    // Eight samples a second and steps of 1/8 s keep the clock exact.
    p->StartPlayback(Run(10, 8, {0, 1, 2, 4, 8, 16}));
    // Masks 1, 2, 4 and 8 on samples 1 to 4 are events 0 to 3, one for each step.
    for (int i = 0; i < 4; ++i) world.Step(0.125f);
    EXPECT_EQ(c.events, std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(p->lastFrame(), 4);
    // 0.375 s is three samples, so the replay goes back from sample 4 to sample 1. What has fired
    // is judged by the furthest sample reached, not by the clock.
    p->Rewind(0.375f);
    for (int i = 0; i < 3; ++i) world.Step(0.125f);
    EXPECT_EQ(c.events.size(), 4u) << "samples 2..4 again, nothing fires";
    world.Step(0.125f);
    EXPECT_EQ(c.events, std::vector<int>({0, 1, 2, 3, 4})) << "past the last fired sample";
    // Rewinding beyond the start stops at 0 instead of giving a negative time.
    p->Rewind(100);
    EXPECT_EQ(p->playTime(), 0.0f);
}

TEST_F(GhostTest, RubberBandingScalesThePlayClock) {
    manager->SetRubberBandingOnPlay(true);
    Controller c;
    c.rubberBand = 2.0f;
    GhostPlayer* p = Player(c);
    p->StartPlayback(Run(100, 10));
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(p->playTime(), 0.5f);
}

TEST_F(GhostTest, SaveAndLoadRoundTripByName) {
    manager->StartRecording({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    manager->RecordEvent(31);
    manager->AddMetadata(4, 7);
    world.Step(0.1f);
    manager->Record({4, 5, 6}, Quaternion::identity());
    // This step comes after the last sample, yet it counts: the recording time is 0.2 s while the
    // frames stay at two.
    world.Step(0.1f);
    manager->FinishRecording(3);
    EXPECT_FALSE(manager->isRecording());

    auto text = FileIO::ReadAll(GhostManager::GhostFilePath("Track_l3_g0"));
    ASSERT_TRUE(text);
    // A backward search from position 0 can match only at the start, so this is a starts-with
    // check that also pins the order of the first fields.
    EXPECT_EQ(text->rfind("{\"m_fileName\":\"Track_l3_g0\",\"m_recordingTime\":", 0), 0u) << *text;
    EXPECT_NE(text->find("\"m_frameRate\":30,\"m_frames\":[{\"position\":{\"x\":1,\"y\":2,\"z\":3},\"rotation\":{"),
              std::string::npos)
        << *text;
    // All three value fields are written, and the ones not in use hold zeros.
    EXPECT_NE(text->find("\"metadata\":[{\"key\":4,\"vector3Value\":{\"x\":0,\"y\":0,\"z\":0},\"integerValue\":7,"
                         "\"floatValue\":0}]"),
              std::string::npos);
    EXPECT_EQ(text->find(' '), std::string::npos) << "compact";

    auto loaded = manager->LoadGhostData("Track_l3_g0");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_fileName, "Track_l3_g0");
    EXPECT_NEAR(loaded->m_recordingTime, 0.2f, 1e-5f);
    ASSERT_EQ(loaded->m_frames.size(), 2u);
    EXPECT_EQ(loaded->m_frames[0].position, Vector3(1, 2, 3));
    EXPECT_EQ(loaded->m_frames[0].rotation, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(loaded->m_frames[1].events, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(loaded->m_frames[1].metadata, std::vector<GhostData::Metadata>({{4, 7}}));
    // Comparing the whole text also covers fields not checked one by one, and shows that the
    // floats survive being written and read.
    EXPECT_EQ(loaded->ToJson(), *text) << "what is read writes back the same";

    manager->StartRecording({}, {});
    manager->FinishRecording(3);
    EXPECT_TRUE(FileIO::IsFile(GhostManager::GhostFilePath("Track_l3_g1"))) << "never overwrites";
}

TEST_F(GhostTest, NumberingStopsAtTheFirstGapAndFillsIt) {
    // Number 2 is left out. Counting takes 0 and 1 and stops there, so number 3 is neither counted
    // nor loaded.
    for (int n : {0, 1, 3}) WriteRun(5, n, Run(2, 10)->ToJson());
    EXPECT_EQ(manager->FileCount(5), 2);
    EXPECT_EQ(manager->NextFileName(5), "Track_l5_g2");
    EXPECT_EQ(manager->BuildFileNamesForLevel(5, GhostManager::CompareType::TIME), 2);
    EXPECT_EQ(manager->FileCount(6), 0);
    // Building for a level without files also drops the runs loaded for level 5, as the null below
    // shows.
    EXPECT_EQ(manager->BuildFileNamesForLevel(6), 0);
    EXPECT_EQ(manager->GetGhostData(0), nullptr);
}

TEST_F(GhostTest, LoadedRunsAreOrderedByTimeOrLength) {
    const float times[] = {5, 2, 9};
    const int samples[] = {3, 8, 5};
    for (int n = 0; n < 3; ++n) {
        auto run = Run(samples[n], 10);
        // Set by hand, since Run leaves the time alone and the order by time must not follow from
        // the sample counts.
        run->m_recordingTime = times[n];
        WriteRun(1, n, run->ToJson());
    }
    manager->BuildFileNamesForLevel(1, GhostManager::CompareType::TIME);
    // TIME sorts upwards, 2, 5, 9, while FRAMES below puts the longest run, with 8 samples, first.
    EXPECT_EQ(manager->GetGhostData(0)->m_recordingTime, 2.0f);
    EXPECT_EQ(manager->GetGhostData(2)->m_recordingTime, 9.0f);
    manager->BuildFileNamesForLevel(1, GhostManager::CompareType::FRAMES);
    EXPECT_EQ(manager->GetGhostData(0)->m_frames.size(), 8u);
    EXPECT_EQ(manager->GetGhostData(3), nullptr);
    EXPECT_EQ(manager->BuildFileNamesForLevel(1, GhostManager::CompareType::RANDOM), 3);
    auto first = manager->GetAndRemoveGhostData();
    EXPECT_TRUE(first);
    EXPECT_EQ(manager->GetNumLoadedRecordings(), 2);
}

TEST_F(GhostTest, MalformedRunsLoadAsNoneWithAnError) {
    const std::string good = Run(3, 10)->ToJson();
    // Broken syntax comes first, then a wrong field type, a missing frame list, a vector without
    // z, a fractional event mask and metadata that is no list. Further down, 1e39 fits a double
    // but not a float, whose limit is about 3.4e38, and 1e309 fits neither.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),
        "not json",
        "[]",
        R"({"m_fileName":1,"m_recordingTime":0,"m_frameRate":10,"m_frames":[]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":10})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":10,"m_frames":[{"position":{"x":0,"y":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":10,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":1.5}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":10,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0,"metadata":{}}]})",
        // Rates that would index before the first sample or overflow the index, and no samples.
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":-1,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":-100,"m_frames":[]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":-1e30,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":0,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":1e39,"m_frames":[{"position":{"x":0,"y":0,"z":0},"rotation":{"x":0,"y":0,"z":0,"w":1},"events":0}]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":10,"m_frames":[]})",
        R"({"m_fileName":"x","m_recordingTime":0,"m_frameRate":1e309,"m_frames":[]})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    int n = 0;
    for (const std::string& text : cases) {
        // The same file is replaced for each case, so after the loop Track_l9_g0 still holds the
        // last one, the deeply nested brackets, and the check for skipped runs relies on that.
        WriteRun(9, 0, text);
        // Made anew after the write, so that the count of one error belongs to this load alone.
        LogCapture log;
        EXPECT_EQ(manager->LoadGhostData("Track_l9_g0"), nullptr) << text;
        EXPECT_TRUE(log.Contains("\n Cannot open file.")) << text;
        EXPECT_EQ(log.Count(LogType::Error), 1) << text;
        ++n;
    }
    // A broken run among good ones is skipped.
    WriteRun(9, 1, good);
    {
        LogCapture skipped;
        EXPECT_EQ(manager->BuildFileNamesForLevel(9), 1);
        EXPECT_TRUE(skipped.Contains("GhostData/Track_l9_g0: nested deeper than 256 levels"));
    }
    LogCapture log;
    // A file that does not exist gives the same message as a malformed one.
    EXPECT_EQ(manager->LoadGhostData("Track_l9_g7"), nullptr);
    EXPECT_TRUE(log.Contains("\n Cannot open file."));
}

TEST_F(GhostTest, AFailedSaveIsReportedAndStillEndsTheRecording) {
    // A plain file where the folder should be makes the folder impossible to create.
    std::filesystem::create_directories(folder / "Resources");
    ASSERT_TRUE(FileIO::WriteAtomic((folder / "Resources" / "GhostData").string(), "in the way"));
    manager->StartRecording({}, {});
    LogCapture log;
    manager->FinishRecording(1);
    // Calling back() on an empty list would be undefined, hence the check before the last message
    // is read.
    EXPECT_TRUE(log.Contains("\n Cannot create file.")) << (log.lines().empty() ? "" : log.lines().back().message);
    EXPECT_FALSE(manager->isRecording());
}
