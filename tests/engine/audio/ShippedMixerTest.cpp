// The shipped mixer and the documented example, described field by field and compared with the
// committed description (golden/mixers.txt); GT_UPDATE_GOLDENS=1 writes an intended change back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "support/GoldenText.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Hexadecimal floats show the exact value, so even a change in the last bit appears in the
// comparison. For example, -6.5 becomes -0x1.ap+2.
std::string F(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Snapshots have no list of their own: the names come from the document.
std::string Describe(const AudioMixer& m, const nlohmann::json& doc) {
    std::ostringstream out;
    out << "mixer '" << m.name() << "'\n";
    for (const auto& g : m.FindMatchingGroups(""))
        out << "  group '" << g->name() << "' '" << g->path() << "' " << g->index() << " parent " << g->parentIndex()
            << " " << F(g->volumeDb()) << "\n";
    // Tested before indexing, because reading an absent key from a const document is not allowed;
    // "{}" has no snapshots.
    if (doc.contains("snapshots") && doc["snapshots"].is_array())
        for (const auto& s : doc["snapshots"]) {
            auto snapshot = m.FindSnapshot(s.value("name", ""));
            // An entry the mixer does not know by that name is left out.
            if (!snapshot) continue;
            out << "  snapshot '" << snapshot->name() << "'";
            // One value per group in index order, including groups the document gives no volume
            // for, so the defaults are recorded too.
            for (int i = 0; i < m.groupCount(); ++i) out << " " << F(snapshot->GroupVolumeDb(i));
            out << "\n";
        }
    for (const auto& name : m.exposedParameters()) {
        float db = 0.0f;
        m.GetFloat(name, db);
        out << "  exposed " << name << " " << F(db) << "\n";
    }
    // Without a current snapshot the name is written as empty.
    out << "  current '" << (m.currentSnapshot() ? m.currentSnapshot()->name() : "") << "' transition "
        << m.inTransition() << "\n";
    return out.str();
}

// The first document spells out the master, leaves out the parent of Voice and refers to UI both
// by path and through an exposed parameter. The second has no groups or start snapshot, yet sets a
// volume on Master. The last is empty, so its description is all defaults.
const char* const kDocumented[] = {
    R"({"name": "GameMixer",
        "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent": "Master"},
                   {"name": "UI", "parent": "SFX"}, {"name": "Voice"}],
        "snapshots": [{"name": "All", "volumes": {"Master": 0, "Music": 0, "SFX": 0}},
                      {"name": "None", "volumes": {"Music": -80, "SFX": -80}},
                      {"name": "Music", "volumes": {"SFX": -80, "Master/SFX/UI": -6.5}},
                      {"name": "SFX", "volumes": {"Music": -80}}],
        "exposed": {"MusicVolume": "Music", "MasterVolume": "Master", "UIVolume": "Master/SFX/UI"},
        "startSnapshot": "Music"})",
    R"({"snapshots": [{"name": "Only"}, {"name": "Second", "volumes": {"Master": -3}}]})",
    "{}",
};

TEST(ShippedMixerTest, LoadsToTheRecordedObjects) {
    // Opened before the first load, so any message from any of the mixers, even a mere warning,
    // fails the test at the end.
    LogCapture log;
    std::ostringstream all;
    fs::path file = fs::path(AudioClip::root()) / "Sounds" / "GameMixer.mixer.json";
    auto shipped = AudioMixer::Load(file.string());
    ASSERT_NE(shipped, nullptr);
    // The file is read a second time as plain JSON because Describe takes the snapshot names from
    // it.
    all << "== Sounds/GameMixer.mixer.json\n"
        << Describe(*shipped, nlohmann::json::parse(*AssetFiles::Read(file.string())));
    for (const char* text : kDocumented) {
        auto doc = nlohmann::json::parse(text);
        auto mixer = AudioMixer::FromJson(doc, "documented.mixer.json");
        ASSERT_NE(mixer, nullptr) << text;
        // The document's text serves as the heading, so editing a document also changes the
        // recorded text.
        all << "== " << text << "\n" << Describe(*mixer, doc);
    }
    for (const auto& line : log.lines()) ADD_FAILURE() << line.message;

    // One comparison for all mixers together, after every description has been gathered.
    goldentest::ExpectMatchesGoldenText(
        (fs::path(GT_SOURCE_ASSETS) / ".." / "tests" / "engine" / "audio" / "golden" / "mixers.txt").lexically_normal(),
        all.str());
}

}  // namespace
