/*
 * Writes nested records to JSON text and reads them back through JsonUtility. Each record lists
 * its members in a Reflect template, and that one listing serves both directions, so key names and
 * order can't drift apart. The tests fix the exact output, then show which inputs are refused with
 * a reason and which are tolerated.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"

using namespace engine;

namespace {

// Reflect takes the visitor by template, so the same calls can write a member or fill it. The
// order of the Field calls is the order of the keys in the output.
struct Meta {
    int key = 0;
    Vector3 vector3Value;
    int integerValue = 0;
    float floatValue = 0.0f;
    template <class V>
    void Reflect(V& v) {
        v.Field("key", key);
        v.Field("vector3Value", vector3Value);
        v.Field("integerValue", integerValue);
        v.Field("floatValue", floatValue);
    }
};

// Kept an aggregate: the test fills it with braces, so the member order matters there.
struct Sample {
    Vector3 position;
    Quaternion rotation;
    int events = 0;
    std::vector<Meta> metadata;
    template <class V>
    void Reflect(V& v) {
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("events", events);
        v.Field("metadata", metadata);
    }
};

struct Recording {
    std::string m_fileName;
    float m_recordingTime = 0.0f;
    // Never set in the round-trip test, yet written as 30.0: defaults are not left out.
    float m_frameRate = 30.0f;
    std::vector<Sample> m_frames;
    template <class V>
    void Reflect(V& v) {
        v.Field("m_fileName", m_fileName);
        v.Field("m_recordingTime", m_recordingTime);
        v.Field("m_frameRate", m_frameRate);
        v.Field("m_frames", m_frames);
    }
};

}  // namespace

TEST(JsonUtilityTest, RecordsWriteCompactlyInListingOrderAndReadBack) {
    Recording run;
    run.m_fileName = "Track_l3_g0";
    run.m_recordingTime = 1.5f;
    run.m_frames.push_back({{1, 2, 3}, Quaternion::identity(), 5, {}});
    run.m_frames.push_back({{0.1f, 0, 0}, Quaternion::identity(), 0, {{7, {1, 0, 0}, 0, 0.25f}}});
    std::string text = JsonUtility::ToJson(run);
    EXPECT_EQ(
        text,
        R"({"m_fileName":"Track_l3_g0","m_recordingTime":1.5,"m_frameRate":30.0,"m_frames":[)"
        R"({"position":{"x":1.0,"y":2.0,"z":3.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"events":5,"metadata":[]},)"
        R"({"position":{"x":0.1,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"events":0,)"
        R"("metadata":[{"key":7,"vector3Value":{"x":1.0,"y":0.0,"z":0.0},"integerValue":0,"floatValue":0.25}]}]})");
    std::optional<Recording> back = JsonUtility::FromJson<Recording>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
    // 0.1f is written as 0.1 and reads back to the identical float.
    EXPECT_EQ(back->m_frames[1].position.x, 0.1f);
}

TEST(JsonUtilityTest, MalformedTextFailsWithAReasonAndUnknownKeysAreIgnored) {
    std::string why;
    // The brackets balance, so only their depth can make this fail, even though they sit under a
    // key that would otherwise be ignored.
    const std::string deep = R"({"extra":)" + std::string(5000, '[') + std::string(5000, ']') + R"(,"m_frameRate":1})";
    // In order: cut-off text, an array as root, a string for a number, a fraction for an int, a
    // number out of range, and the deep nesting.
    for (const std::string& bad :
         {std::string(R"({"m_fileName":"x","m_frames":[{"position":{"x":1)"), std::string("[1, 2]"),
          std::string(R"({"m_frameRate":"fast"})"), std::string(R"({"m_frames":[{"events":1.5}]})"),
          std::string(R"({"m_frameRate":1e309})"), deep}) {
        // Cleared so that a reason left by the previous text can't pass for this one.
        why.clear();
        EXPECT_FALSE(JsonUtility::FromJson<Recording>(bad, &why).has_value()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    LogCapture log;
    // Keys absent from the text are accepted as well: m_frames and m_recordingTime are missing
    // here.
    auto run = JsonUtility::FromJson<Recording>(R"({"m_fileName":"a","extra":{"x":1},"m_frameRate":60})");
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->m_frameRate, 60.0f);
    EXPECT_EQ(log.lines().size(), 0u);
    // With no place for the reason, the failure is logged under the given source name.
    EXPECT_FALSE(JsonUtility::FromJson<Recording>("{oops", nullptr, "Track_l1_g0.bytes").has_value());
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_NE(log.lines()[0].message.find("Track_l1_g0.bytes"), std::string::npos);
}
