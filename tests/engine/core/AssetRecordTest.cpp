// What asset readers build on: optional fields, records with shapes of their own, checks after
// reading that name the path, finite numbers, and one logged line for all of a file's problems.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FieldCloner.h"
#include "engine/core/JsonUtility.h"

using namespace engine;

namespace {

// A point written {"x": 1, "y": 2} or [1, 2], where both coordinates are required.
struct Point {
    std::optional<float> x;
    std::optional<float> y;
    template <class V>
    void Reflect(V& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
    bool ReadJson(JsonReader& r, const Json& j) {
        return j.is_array() ? detail::ReadFieldsInOrder(r, j, *this) : detail::ReadFields(r, j, *this);
    }
    void AfterRead(JsonReader& r) {
        if (!x || !y) r.Error("a point needs x and y");
    }
};

struct Shape {
    std::optional<std::string> name;
    std::vector<std::optional<Point>> points;
    float scale = 1.0f;
    int checks = 0;  // how often AfterRead ran
    template <class V>
    void Reflect(V& v) {
        v.Field("name", name);
        v.Field("points", points);
        v.Field("scale", scale);
    }
    void AfterRead(JsonReader& r) {
        ++checks;
        if (scale < 0.0f) r.Error("scale must be zero or more");
    }
};

std::vector<std::string> Read(const char* text, Shape& shape) {
    std::vector<std::string> problems;
    JsonUtility::ReadAsset(Json::parse(text), shape, problems, "shape.json");
    return problems;
}

TEST(AssetRecordTest, OptionalFieldsKeepOnlyWhatReadCleanly) {
    Shape shape;
    EXPECT_TRUE(Read(R"({"points": [[1, 2], {"x": 3, "y": 4}, null]})", shape).empty());
    EXPECT_FALSE(shape.name.has_value()) << "absent";
    ASSERT_EQ(shape.points.size(), 3u);
    EXPECT_EQ(*shape.points[0]->y, 2.0f);
    EXPECT_EQ(*shape.points[1]->x, 3.0f);
    EXPECT_FALSE(shape.points[2].has_value()) << "null";
    EXPECT_EQ(shape.checks, 1);

    // Each bad entry is left empty at its index, with one problem naming its path.
    Shape bad;
    auto problems = Read(R"({"name": 5, "points": [[1], [1, "a"], [1, 2, 3], "p", [5, 6]], "scale": -1})", bad);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "shape.json: /name: expected a string, got number", "shape.json: /points/0: a point needs x and y",
                  "shape.json: /points/1/1: expected a number, got string",
                  "shape.json: /points/1: a point needs x and y",  // y stayed empty
                  "shape.json: /points/2: expected at most 2 elements",
                  "shape.json: /points/3: expected an object, got string",
                  "shape.json: /: scale must be zero or more",  // the check names its record
              }));
    EXPECT_FALSE(bad.name.has_value());
    ASSERT_EQ(bad.points.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(bad.points[static_cast<size_t>(i)].has_value()) << i;
    EXPECT_EQ(*bad.points[4]->x, 5.0f);
    EXPECT_EQ(bad.checks, 1) << "the record's check runs although some of its fields failed";

    // A root of the wrong shape is one problem and no check.
    Shape none;
    EXPECT_EQ(Read("[1]", none), (std::vector<std::string>{"shape.json: /: expected an object, got array"}));
    EXPECT_EQ(none.checks, 0);
}

TEST(AssetRecordTest, AssetNumbersMustBeFiniteAndOptionalsWriteAndCopy) {
    for (const char* text : {R"({"scale": "NaN"})", R"({"scale": "Infinity"})", R"({"scale": 1e39})"}) {
        Shape shape;
        EXPECT_EQ(Read(text, shape), (std::vector<std::string>{"shape.json: /scale: expected a finite number"}))
            << text;
        EXPECT_EQ(shape.scale, 1.0f) << text;
    }
    // Plain records keep reading the spelled-out specials.
    auto plain = JsonUtility::FromJson<Shape>(R"({"scale": "Infinity"})");
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(std::isinf(plain->scale));

    Shape shape;
    shape.name = "box";
    shape.points = {Point{1.0f, 2.0f}, std::nullopt};
    std::string text = JsonUtility::ToJson(shape);
    EXPECT_EQ(text, R"({"name":"box","points":[{"x":1.0,"y":2.0},null],"scale":1.0})");
    auto back = JsonUtility::FromJson<Shape>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, shape.name);
    EXPECT_FALSE(back->points[1].has_value());

    Shape copy;
    copy.name = "old";
    detail::CloneReflected(CloneContext{}, shape, copy);
    EXPECT_EQ(copy.name, "box");
    EXPECT_EQ(*copy.points[0]->y, 2.0f);
}

TEST(AssetRecordTest, OneLoggedLineForAllOfAFilesProblems) {
    LogCapture log;
    JsonUtility::LogProblems({});
    EXPECT_TRUE(log.lines().empty());
    JsonUtility::LogProblems({"a.json: /x: first"});
    JsonUtility::LogProblems({"a.json: /x: first", "a.json: /y: second", "a.json: /z: third"});
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].message, "a.json: /x: first");
    EXPECT_EQ(log.lines()[1].message, "a.json: /x: first (and 2 more problems)");
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
