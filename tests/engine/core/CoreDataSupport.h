#pragma once
// Components and folders shared by the scene, prefab, Instantiate and Resources tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PersistentEvent.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace coretest {

enum class TestMode { Idle = 0, Run = 1, Jump = 2 };

struct TestEntry {
    std::string label;
    float weight = 1.0f;
    engine::Ref<engine::GameObject> object;

    template <class V>
    void Reflect(V& v) {
        v.Field("label", label);
        v.Field("weight", weight);
        v.Field("object", object);
    }
};

// Every kind of field a component may list, and an action for persistent calls.
class TestProbe : public engine::Behaviour {
public:
    bool m_flag = false;
    int m_count = 0;
    int64_t m_money = 0;
    uint32_t m_mask = 0;
    float m_speed = 1.0f;
    double m_precise = 0.0;
    std::string m_label;
    TestMode m_mode = TestMode::Idle;
    engine::Vector2 m_size;
    engine::Vector3 m_offset;
    engine::Vector4 m_plane;
    engine::Quaternion m_turn;
    engine::Color m_color = engine::Color::white();
    engine::Rect m_area;
    engine::Ref<engine::GameObject> m_target;
    engine::Ref<TestProbe> m_peer;
    engine::Ref<engine::Transform> m_anchor;
    engine::Ref<engine::GameObject> m_prefab;
    std::vector<int> m_numbers;
    std::vector<bool> m_bits;
    std::vector<engine::Ref<engine::GameObject>> m_targets;
    std::vector<TestEntry> m_entries;
    engine::PersistentEvent m_onHit;

    int hits = 0;  // not serialised
    int lastHit = 0;
    void Hit(int amount) {
        ++hits;
        lastHit = amount;
    }
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_flag", m_flag);
        v.Field("m_count", m_count);
        v.Field("m_money", m_money);
        v.Field("m_mask", m_mask);
        v.Field("m_speed", m_speed);
        v.Field("m_precise", m_precise);
        v.Field("m_label", m_label);
        v.Field("m_mode", m_mode);
        v.Field("m_size", m_size);
        v.Field("m_offset", m_offset);
        v.Field("m_plane", m_plane);
        v.Field("m_turn", m_turn);
        v.Field("m_color", m_color);
        v.Field("m_area", m_area);
        v.Field("m_target", m_target);
        v.Field("m_peer", m_peer);
        v.Field("m_anchor", m_anchor);
        v.Field("m_prefab", m_prefab);
        v.Field("m_numbers", m_numbers);
        v.Field("m_bits", m_bits);
        v.Field("m_targets", m_targets);
        v.Field("m_entries", m_entries);
        v.Field("m_onHit", m_onHit);
        v.Action("Hit", &TestProbe::Hit);
    }
};

// A second type, for overrides and references by type inside prefabs.
class TestMarker : public engine::Behaviour {
public:
    int m_value = 0;
    engine::Ref<engine::GameObject> m_link;
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v.Field("m_value", m_value);
        v.Field("m_link", m_link);
    }
    void Awake() override;
    void Start() override;
};

// "<object>.Awake", "<object>.Start", with what a probe could see of its peer when it woke.
extern std::vector<std::string> g_events;

// A scratch assets folder and data folder for one test; the previous folders come back after.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes `text` to <assets>/<relative>.
    void WriteAsset(const std::string& relative, const std::string& text);
    // Writes `text` to <persistent>/<relative>.
    void WriteData(const std::string& relative, const std::string& text);

    std::string m_root;
    std::string m_assets;
    std::string m_data;

private:
    std::string m_oldAssets;
    std::string m_oldData;
};

}  // namespace coretest
