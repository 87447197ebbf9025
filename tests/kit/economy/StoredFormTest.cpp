// Reads what the economy leaves in the preferences file, byte for byte where the form is fixed:
// the file's entry per bucket, the compact wrapper, Base64 of GZip of the bucket's table, and each
// economy key's stored kind and value. A change in any layer of the stored form fails here.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EconomyTestSupport.h"
#include "engine/core/GameObject.h"
#include "kit/economy/CosmeticManager.h"
#include "kit/economy/ExperienceManager.h"
#include "kit/economy/ProgressRewardManager.h"
#include "kit/economy/ResourcesManager.h"
#include "kit/economy/ScoreManager.h"
#include "kit/economy/SimpleBank.h"
#include "kit/economy/UpgradeManager.h"
#include "kit/economy/UpgradeSetup.h"
#include "services/GZip.h"

using namespace VTGameplay;
using econtest::EconomyTest;

namespace {

// Standard Base64 with padding, decoded here rather than by the store's own code.
std::string DecodeBase64(const std::string& text) {
    // A character's position in this string is its 6-bit value, so the order of the characters
    // must not change.
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    EXPECT_EQ(text.size() % 4, 0u) << "padded to whole groups";
    std::string out;
    uint32_t bits = 0;
    // Counts the bits gathered but not yet written out. For "TW" the values 19 and 22 make the 12
    // bits 1238; shifting right by 4 gives 77, the letter M, and 4 bits stay for the next
    // character.
    int count = 0;
    for (char ch : text) {
        // Padding ends the data, and the bits still waiting are filler that belongs to no byte.
        if (ch == '=') break;
        size_t v = alphabet.find(ch);
        EXPECT_NE(v, std::string::npos) << "character " << ch;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

// A file that is absent or empty leaves no text, and parsing that throws, which fails the test at
// this point.
nlohmann::ordered_json PrefsFile(const std::string& folder) {
    std::ifstream in(folder + "/PlayerPrefs.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(text.str());
}

// Searches the entry list in file order and returns a pointer into the parsed document, so the
// document must outlive the result. Null means that no entry has the key.
const nlohmann::ordered_json* Entry(const nlohmann::ordered_json& file, const std::string& key) {
    for (const auto& e : file["entries"])
        if (e["key"] == key) return &e;
    return nullptr;
}

}  // namespace

// Puts one or more values through each manager, saves, then unpacks the file layer by layer:
// entry, wrapper, Base64, GZip, table. Checks that later steps depend on are ASSERTs, so a broken
// layer stops the test there.
TEST_F(EconomyTest, EveryEconomyKeyInThePreferencesFile) {
    // The stamp keeps the low 32 bits as a signed number: 2200000000 - 4294967296 = -2094967296,
    // the value expected in the table below.
    int64_t now = 2'200'000'000;  // past 2038: the stored stamp is negative
    UpgradeManager::SetClock([&] { return now; });
    struct ClockReset {
        ~ClockReset() { UpgradeManager::SetClock(nullptr); }
    } clockReset;
    // Too large for 32 bits, which is why the count is expected as text and not as a number.
    SimpleBank::Instance()->AddMoney(9'000'000'123);
    ResourcesManager::Instance()->RegisterResource("gems");
    ResourcesManager::Instance()->Add("gems", -40);
    ScoreManager* score = ScoreManager::Instance();
    // The placement becomes the end of the key, giving best_scoreMain.
    score->ChangePlacement("Main");
    score->AddScore(25);
    score->UpdateScores();
    engine::GameObject* economy = engine::GameObject::Create("Economy");
    economy->SetActive(false);
    economy->AddComponent<UpgradeSetup>()->SetUpgrades(
        {"offline_earnings", "Data/Upgrades/offline_earnings", 0},
        {{"example_0", "Data/Upgrades/example_0", 0}, {"example_1", "Data/Upgrades/example_1", 0}});
    economy->SetActive(true);
    run->Frames(1);
    UpgradeManager* upgrades = UpgradeManager::Instance();
    upgrades->Upgrade("offline_earnings");
    upgrades->Upgrade("offline_earnings");
    // example_1 is bought and then decayed, so it leaves both a level and a decay value. example_0
    // is set up but never bought, for the check that it leaves no level key.
    upgrades->Upgrade("example_1");
    upgrades->TryDecay("example_1");
    upgrades->ResetOfflineTime();
    CosmeticManager* cosmetics = CosmeticManager::Instance();
    run->Frames(1);
    // Unlocking also selects the item and marks it as seen; skipping marks it as seen only.
    // truck_classic appears in the expected lists without a call here, so the manager itself
    // supplies it.
    cosmetics->UnlockItemWithClientID("truck_fire");
    cosmetics->SkipItemWithClientID("truck_gold");
    // With the shipped table 120 points reach level 1 and the stored XP remains 120, so the total
    // is kept across levels.
    ExperienceManager::Instance()->GiveXP(120);
    ProgressRewardManager::Instance()->SetNewProgressForClientID("truck_ocean", 37.25f);
    VTCore::Vostel::Save();

    nlohmann::ordered_json file = PrefsFile(folder.path());
    const nlohmann::ordered_json* bucket = Entry(file, "BUCKET_GAMEPLAYSUBMODULE");
    ASSERT_NE(bucket, nullptr);
    ASSERT_EQ((*bucket)["type"], "string");
    const std::string wrapper = (*bucket)["value"];
    const std::string head = R"({"version":"0.0.1.0", "compressed":true, "data":")";
    ASSERT_EQ(wrapper.substr(0, head.size()), head) << wrapper;
    ASSERT_EQ(wrapper.substr(wrapper.size() - 2), "\"}");
    // Cuts off the fixed head and the two closing characters, leaving only the Base64 text.
    std::string gz = DecodeBase64(wrapper.substr(head.size(), wrapper.size() - head.size() - 2));
    // A GZip member has a 10-byte header and an 8-byte trailer, so less than 18 bytes cannot be
    // one. The length is settled before single bytes are read.
    ASSERT_GE(gz.size(), 18u);
    // The cast matters where char is signed: 0x8b would otherwise be negative and never equal the
    // constant.
    EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1f) << "a GZip member";
    EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8b);
    std::string table;
    ASSERT_TRUE(VTCore::SaveData::GZip::Decompress(gz, table));

    // Exact member texts: kinds (a 64-bit count as text, ints, floats, lists as holder JSON) and values.
    const std::string members[] = {
        R"("simple_bank_money":"9000000123")",
        R"("best_scoreMain":25)",
        R"("upgrade_manager_upgradeoffline_earnings":2)",
        R"("upgrade_manager_upgradeexample_1":1)",
        R"("upgrade_decayexample_1":0.5)",
        R"("while_away_time_stamp":-2094967296)",
        R"("current_level":1)",
        R"("current_xp":120)",
        R"("progress_reward_current_progresstruck_ocean":37.25)",
        R"("current_cosmetictruck":"truck_fire")",
        R"("unlocked_itemstruck":"{\"savedList\":[\"truck_classic\",\"truck_fire\"]}")",
        R"("skipped_itemstruck":"{\"savedList\":[\"truck_gold\"]}")",
        R"("seen_cosmeticstruck":"{\"savedList\":[\"truck_classic\",\"truck_fire\",\"truck_gold\"]}")",
    };
    for (const std::string& m : members) EXPECT_NE(table.find(m), std::string::npos) << m << "\nin " << table;
    EXPECT_EQ(table.find("upgrade_manager_upgradeexample_0"), std::string::npos)
        << "a level never bought is not written";
    // The first comma and space must stand between a closing and an opening quote. This holds only
    // while the table's first member has a text value, and it fails too if there is no such
    // separator.
    EXPECT_EQ(table.find(", "), table.find(R"(", ")") + 1) << "members separated by a comma and a space";

    // Resources are plain preferences entries, outside the buckets.
    const nlohmann::ordered_json* gems = Entry(file, "Resource_gems");
    ASSERT_NE(gems, nullptr);
    // Kept as text even though -40 would fit an int; the negative amount is stored as it is, not
    // raised to 0.
    EXPECT_EQ((*gems)["type"], "string");
    EXPECT_EQ((*gems)["value"], "-40");
}
