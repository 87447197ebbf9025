/*
 * Covers the save store from typed setters down to the preferences entries and back. A key picks
 * its bucket, the sub-key is appended to form the name inside that bucket's table, and a changed
 * bucket is written as one entry: a JSON wrapper around Base64 of the gzipped table. Setters only
 * touch memory until a save, so the tests use Restart to save and load into a new store. The rest
 * deals with older bare entries, damaged entries and keys that can't be written faithfully.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Debug.h"
#include "services/Base64.h"
#include "services/BucketAudio.h"
#include "services/DebuggerSetting.h"
#include "services/GZip.h"
#include "services/JsonSerializer.h"
#include "services/JsonTable.h"

using namespace VTCore::SaveData;
using engine::PlayerPrefs;
using savetest::NewStore;
using savetest::Restart;

namespace {

// Each test gets its own fixture, so stored entries from one test do not reach the next.
class SaveDataManagerTest : public ::testing::Test {
protected:
    savetest::PrefsFolder folder;
};

// Inserts the text without escaping, which is fine for Base64 because its alphabet has no quotes
// or backslashes.
std::string Wrapped(const std::string& data) {
    return R"({"version":"0.0.1.0", "compressed":true, "data":")" + data + "\"}";
}

}  // namespace

TEST_F(SaveDataManagerTest, BucketsAreCreatedInOrderAndKeysMapToTheirBucket) {
    auto store = NewStore();
    std::vector<std::string> keys;
    for (auto& b : store->buckets()) keys.push_back(b->GetBucketKey());
    // The creation order is part of the expectation, so adding or moving a bucket means updating
    // this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"BUCKET_DEVICE", "BUCKET_USE_STATS", "BUCKET_DEBUG", "Audio",
                                              "BUCKET_HAPTIC_MANAGER", "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"}));
    struct Case {
        const char* key;
        const char* bucket;
    } cases[] = {{"vendor_id", "BUCKET_DEVICE"},
                 {"original_install_version", "BUCKET_USE_STATS"},
                 {"debugger_settings", "BUCKET_DEBUG"},
                 {"SFX_ENABLED", "Audio"},
                 {"haptic_enabled", "BUCKET_HAPTIC_MANAGER"},
                 {"upgrade_decay", "BUCKET_GAMEPLAYSUBMODULE"},
                 {"sample_ley", "BUCKET_GAMEPLAY"}};
    // The lookup takes the key without its sub-key. Passing the joined name, as in the check after
    // the loop, finds no bucket.
    for (const auto& c : cases) {
        ASSERT_NE(store->GetBucketForKey(c.key), nullptr) << c.key;
        EXPECT_EQ(store->GetBucketForKey(c.key)->GetBucketKey(), c.bucket) << c.key;
    }
    EXPECT_EQ(store->GetBucketForKey("best_scoreMain"), nullptr) << "sub-keys play no part in the lookup";

    // A second bucket with the same storage key is ignored unless replacing is allowed.
    BucketBase* audio = store->GetBucketByStorageKey("Audio");
    // The store is handed ownership of the new bucket even though it turns it down. The unchanged
    // pointer and the count of seven show that the first one stays.
    store->AddBucket(std::make_unique<BucketAudio>(), false);
    EXPECT_EQ(store->GetBucketByStorageKey("Audio"), audio);
    EXPECT_EQ(store->buckets().size(), 7u);
}

TEST_F(SaveDataManagerTest, ValuesSurviveARestartThroughThePreferencesFile) {
    auto store = NewStore();
    // Key and sub-key are joined without a separator, so this value is stored as "best_scoreMain".
    store->SetInt("best_score", "Main", 12);
    // 64-bit values are stored as text, so 1500 appears in the table as "1500" in quotes.
    store->SetLong("simple_bank_money", "", 1500);
    store->SetFloat("upgrade_decay", "speed", 0.75f);
    store->SetFloat("progress_reward_current_progress", "hat", 2.0f);
    store->SetString("current_cosmetic", "", "red \"cap\" \xE2\x82\xAC");
    store->SetBool("haptic_enabled", "", false);
    store->SetList<std::string>("unlocked_items", "", {"hat", "cap"});
    store->SetList<VTCore::DebuggerSetting>("debugger_settings", "", {{VTCore::SharedSystems::Systems::AUDIO, true}});
    store->SetDictionary("upgrade_afford_cost", "", std::map<std::string, int>{{"speed", 3}, {"arm", 1}});
    store->SetInt("MUSIC_ENABLED", "", 0);

    // The stored form: the compact wrapper around the Base64 of the GZip of the table.
    store->SaveToDisk();
    std::string stored = PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE");
    const std::string prefix = R"({"version":"0.0.1.0", "compressed":true, "data":")";
    ASSERT_EQ(stored.compare(0, prefix.size(), prefix), 0) << stored;
    std::string packed, inner;
    // Cuts the payload out of the wrapper: it starts after the prefix, and the 2 taken off the
    // length is the closing quote and brace.
    ASSERT_TRUE(Base64::Decode(stored.substr(prefix.size(), stored.size() - prefix.size() - 2), packed));
    ASSERT_TRUE(GZip::Decompress(packed, inner));
    EXPECT_NE(inner.find(R"("best_scoreMain":12)"), std::string::npos) << inner;
    EXPECT_NE(inner.find(R"("simple_bank_money":"1500")"), std::string::npos) << inner;

    auto back = Restart(*store);
    // Defaults in these reads differ from the stored values, so a lost entry can't pass by
    // returning its default.
    EXPECT_EQ(back->GetInt("best_score", "Main", 0), 12);
    EXPECT_EQ(back->GetLong("simple_bank_money", "", 0), 1500);
    EXPECT_FLOAT_EQ(back->GetFloat("upgrade_decay", "speed", 0), 0.75f);
    EXPECT_EQ(back->GetString("current_cosmetic", "", ""), "red \"cap\" \xE2\x82\xAC");
    EXPECT_FALSE(back->GetBool("haptic_enabled", "", true));
    EXPECT_EQ(back->GetList<std::string>("unlocked_items", ""), (std::vector<std::string>{"hat", "cap"}));
    auto settings = back->GetList<VTCore::DebuggerSetting>("debugger_settings", "");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].m_debugSystem, VTCore::SharedSystems::Systems::AUDIO);
    EXPECT_TRUE(settings[0].m_isEnabled);
    // Compared as maps, so the order in which the pairs were stored does not matter.
    EXPECT_EQ((back->GetDictionary<std::string, int>("upgrade_afford_cost", "")),
              (std::map<std::string, int>{{"arm", 1}, {"speed", 3}}));
    EXPECT_EQ(back->GetInt("MUSIC_ENABLED", "", 1), 0);

    // A float with no fraction is written "2" and comes back as an integer that GetFloat accepts.
    const JsonValue* two = back->GetBucketForKey("progress_reward_current_progress")
                               ->GetData()
                               .Find("progress_reward_current_progresshat");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->kind(), JsonValue::Kind::Int);
    EXPECT_FLOAT_EQ(back->GetFloat("progress_reward_current_progress", "hat", 0), 2.0f);
    // If loading marked a bucket as changed, the next save would rewrite entries nobody touched.
    for (auto& b : back->buckets()) EXPECT_FALSE(b->needsSaveToDisk()) << "loading leaves buckets clean";
}

TEST_F(SaveDataManagerTest, LegacyBareKeysAreFallbacksOnly) {
    PlayerPrefs::SetInt("current_level", 7);
    PlayerPrefs::SetInt("best_score", 30);
    PlayerPrefs::SetFloat("upgrade_decay", 0.5f);
    PlayerPrefs::SetString("current_cosmetic", "legacy");
    PlayerPrefs::SetString("simple_bank_money", "900");
    PlayerPrefs::SetInt("unregistered", 3);
    PlayerPrefs::SetString("current_xp", "12");
    // Created after the older entries are in place, so they are already there when the store
    // loads.
    auto store = NewStore();

    EXPECT_EQ(store->GetInt("current_level", "", 0), 7);
    // A fallback read leaves the bucket as it was, so the older entry is consulted again until a
    // setter stores the key.
    EXPECT_FALSE(store->GetBucketForKey("current_level")->GetData().Contains("current_level")) << "not copied";
    // Every sub-key of best_score gets 30 this way, because the older entry has no sub-key to tell
    // them apart.
    EXPECT_EQ(store->GetInt("best_score", "Main", 0), 30) << "the fallback reads the bare key";
    EXPECT_FLOAT_EQ(store->GetFloat("upgrade_decay", "speed", 0), 0.5f);
    EXPECT_EQ(store->GetString("current_cosmetic", "", "none"), "legacy");
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 5), 5) << "no fallback for 64-bit values";
    EXPECT_EQ(store->GetInt("unregistered", "", -1), -1) << "no bucket, no fallback";
    // The entry holds the text "12"; it is not parsed as a number and the caller's default is
    // returned.
    EXPECT_EQ(store->GetInt("current_xp", "", 4), 4) << "a legacy entry of another type is not an integer";

    store->SetInt("current_level", "", 2);
    EXPECT_EQ(store->GetInt("current_level", "", 0), 2) << "the bucket wins once it holds the key";
}

TEST_F(SaveDataManagerTest, TypedAccessEdgeCases) {
    auto store = NewStore();
    BucketBase* game = store->GetBucketForKey("simple_bank_money");

    store->SetLong("simple_bank_money", "", 1500);
    EXPECT_EQ(*game->GetData().Find("simple_bank_money"), JsonValue("1500"));
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), 1500);
    store->SetString("simple_bank_money", "", "abc");
    // Text that is present but unreadable gives 0, while an absent key gives the caller's 9.
    // Callers can't use the default to detect damaged text.
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 9), 0) << "text that does not parse";
    // The most negative value is the hard one, since its magnitude does not fit a positive 64-bit
    // integer.
    store->SetLong("simple_bank_money", "", INT64_MIN);
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), INT64_MIN);
    EXPECT_EQ(store->GetLong("current_cosmetic", "", 9), 9) << "absent";
    store->SetInt("current_xp", "", 5);
    // GetLong accepts only text, so a value stored with SetInt is not seen by it and the default
    // comes back.
    EXPECT_EQ(store->GetLong("current_xp", "", 9), 9) << "an integer is not 64-bit text";

    store->SetBool("haptic_enabled", "", true);
    // Booleans are stored as the integers 1 and 0, the same form that SetInt writes.
    EXPECT_EQ(*store->GetBucketForKey("haptic_enabled")->GetData().Find("haptic_enabled"), JsonValue(int32_t{1}));
    EXPECT_TRUE(store->GetBool("haptic_enabled", "", false));
    store->SetInt("haptic_enabled", "", 2);
    // The default here is true, so the false answer must come from the stored 2.
    EXPECT_FALSE(store->GetBool("haptic_enabled", "", true)) << "only 1 is true";

    // Values of another kind than asked for read as the caller's default.
    store->SetString("current_level", "", "seven");
    EXPECT_EQ(store->GetInt("current_level", "", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("current_level", "", -1.f), -1.f);
    store->SetInt("current_cosmetic", "", 3);
    EXPECT_EQ(store->GetString("current_cosmetic", "", "def"), "def");
    // Written straight into the bucket, because the typed setters would never store a bare 64-bit
    // number.
    game->SetValue("current_xp", JsonValue(int64_t{5000000000}));
    EXPECT_EQ(store->GetInt("current_xp", "", -1), -1) << "64-bit beyond the 32-bit range";
    game->SetValue("current_xp", JsonValue());
    EXPECT_EQ(store->GetString("current_xp", "", "def"), "def") << "null";

    // Unregistered keys: getters answer the default, setters drop, deletes do nothing.
    store->SetInt("nobody", "", 3);
    EXPECT_EQ(store->GetInt("nobody", "", 8), 8);
    store->DeleteKey("nobody", "");

    store->SetList<float>("seen_cosmetics", "", {0.1f, 2.0f});
    // Lists are kept as a JSON string inside the table, in a format of their own: 0.1 stays short
    // and 2.0 keeps its fraction, whereas the table writer would give 0.100000001490116 and 2.
    // Code that builds this text must not borrow the table writer's number format.
    EXPECT_EQ(store->GetString("seen_cosmetics", "", ""), R"({"savedList":[0.1,2.0]})");
    EXPECT_EQ(store->GetList<float>("seen_cosmetics", ""), (std::vector<float>{0.1f, 2.0f}));
    store->SetList<std::string>("skipped_items", "", {"bad \xFF text"});
    EXPECT_EQ(store->GetList<std::string>("skipped_items", "").size(), 1u) << "invalid UTF-8 is replaced, not fatal";
    // Storing an empty list must replace the two floats from before, not leave them in place.
    store->SetList<int>("seen_cosmetics", "", {});
    EXPECT_TRUE(store->GetList<int>("seen_cosmetics", "").empty());
    // The stored list holds text, so reading it as integers gives an empty list, not a partly
    // converted one.
    EXPECT_TRUE(store->GetList<int>("skipped_items", "").empty());
    store->SetString("skipped_items", "", "{\"savedList\": [1, \"x\"]}");
    EXPECT_TRUE(store->GetList<int>("skipped_items", "").empty()) << "a holder that does not decode";
    // Pairs are read by position until a key repeats. The third key is a again, so reading stops
    // there with a=1 and b=2, and c is lost although it has a value.
    store->SetString("upgrade_purchased", "", R"({"key":["a","b","a","c"],"value":[1,2,3,4]})");
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_purchased", "")),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}))
        << "breaks off at the repeated key";
    // The shorter array sets the limit: b has no value at its position and is dropped.
    store->SetString("upgrade_purchased", "", R"({"key":["a","b"],"value":[1]})");
    EXPECT_EQ((store->GetDictionary<std::string, int>("upgrade_purchased", "")),
              (std::map<std::string, int>{{"a", 1}}));
}

TEST_F(SaveDataManagerTest, RoundTripKeepsKindsIncludingTheSmallestInteger) {
    auto store = NewStore();
    // Written as -2147483648, a token the JSON reader turns into a 64-bit number. GetInt therefore
    // has to accept 64-bit values that fit in 32 bits.
    store->SetInt("current_xp", "", INT32_MIN);
    store->SetInt("current_level", "", INT32_MAX);
    store->SetFloat("upgrade_decay", "a", 0.1f);
    store->SetFloat("upgrade_decay", "b", -1e-7f);
    auto back = Restart(*store);
    EXPECT_EQ(back->GetInt("current_xp", "", 0), INT32_MIN);
    EXPECT_EQ(back->GetInt("current_level", "", 0), INT32_MAX);
    // Exact equality is meant here: the 15 digits written are more than a float needs to come back
    // unchanged.
    EXPECT_EQ(back->GetFloat("upgrade_decay", "a", 0), 0.1f);
    EXPECT_EQ(back->GetFloat("upgrade_decay", "b", 0), -1e-7f);
}

TEST_F(SaveDataManagerTest, DirtyTrackingDecidesWhatIsWritten) {
    auto store = NewStore();
    store->SetInt("current_level", "", 3);
    // Deleting an absent key must neither mark the bucket nor clear the mark left by the SetInt
    // before it.
    store->DeleteKey("current_xp", "");  // absent: nothing changes, the earlier change stays pending
    EXPECT_TRUE(store->GetBucketForKey("current_level")->needsSaveToDisk());
    EXPECT_FALSE(store->GetBucketForKey("haptic_enabled")->needsSaveToDisk());
    store->SaveToDisk();
    EXPECT_TRUE(PlayerPrefs::HasKey("BUCKET_GAMEPLAYSUBMODULE"));
    EXPECT_FALSE(PlayerPrefs::HasKey("BUCKET_HAPTIC_MANAGER")) << "clean buckets are not written";

    // Set without a save, then the process dies: the change is lost.
    store->SetInt("current_level", "", 4);
    // Writes the preferences file only. The 4 is still in the bucket's table and was never turned
    // into an entry, so the file keeps the 3.
    ASSERT_TRUE(PlayerPrefs::Save());
    store->SetInt("current_level", "", 5);
    // Drops the preferences held in memory, as the end of the process would; the old store and its
    // 5 are not saved.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(NewStore()->GetInt("current_level", "", 0), 3);

    // Deleting a present key makes the bucket dirty and the deletion is written.
    auto again = NewStore();
    again->DeleteKey("current_level", "");
    // Restart saves first, so the -1 shows that the deletion reached the disk. A skipped write
    // would bring the 3 back.
    EXPECT_EQ(Restart(*again)->GetInt("current_level", "", -1), -1);
}

TEST_F(SaveDataManagerTest, BareTableEntryLoads) {
    // An entry may be the table itself, without wrapper or compression, and 64-bit values are
    // still text inside it.
    PlayerPrefs::SetString("BUCKET_GAMEPLAYSUBMODULE", R"({"current_level":6, "simple_bank_money":"77"})");
    auto store = NewStore();
    EXPECT_EQ(store->GetInt("current_level", "", 0), 6);
    EXPECT_EQ(store->GetLong("simple_bank_money", "", 0), 77);
    // "compressed" other than true: the decoded object is the table itself.
    PlayerPrefs::SetString("Audio", R"({"compressed":false, "MUSIC_ENABLED":0})");
    EXPECT_EQ(NewStore()->GetInt("MUSIC_ENABLED", "", 1), 0);
}

TEST_F(SaveDataManagerTest, UndecodableEntriesStartEmptyAndKeepTheirText) {
    // Proper Base64 around bytes that are not gzip, so decoding gets past the first step and fails
    // at the second.
    std::string garbageGzip = Base64::Encode("not gzip at all");
    std::string truncated;
    ASSERT_TRUE(GZip::Compress(R"({"current_level":3})", truncated));
    // A gzip stream ends with 8 bytes of checksum and length. Cutting 6 leaves the compressed data
    // whole, so the damage shows only to a reader that insists on the full trailer.
    truncated.resize(truncated.size() - 6);
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"bad JSON", R"({"current_level":)"},
        {"bad Base64", Wrapped("%%%not base64%%%")},
        {"bad GZip", Wrapped(garbageGzip)},
        {"truncated GZip", Wrapped(Base64::Encode(truncated))},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"compressed without data", R"({"compressed":true})"},
        {"compressed list", Wrapped(Base64::Encode([] {
             std::string z;
             // Decodes and inflates without trouble but holds a list, so only the final check for
             // an object can turn it down.
             GZip::Compress("[1]", z);
             return z;
         }()))},
        // 64 KiB that inflate past the limit (a hand-made file, not something the store writes).
        {"GZip bomb", Wrapped(Base64::Encode([] {
             std::string z;
             // One byte over the limit, so an off-by-one in the size check would let it through. A
             // run of spaces keeps the compressed form small.
             GZip::Compress(std::string(GZip::kMaxDecompressed + 1, ' '), z);
             return z;
         }()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so the side entry left by one case can't satisfy the check in the
        // next.
        savetest::PrefsFolder fresh;
        PlayerPrefs::SetString("BUCKET_GAMEPLAYSUBMODULE", c.text);
        PlayerPrefs::SetString("Audio", R"({"MUSIC_ENABLED":0})");
        // Capturing starts before the store is built, because the warning is logged while it
        // loads.
        engine::LogCapture log;
        auto store = NewStore();

        // Exactly one warning per damaged entry, and the undamaged Audio entry adds none.
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains("\"BUCKET_GAMEPLAYSUBMODULE\""));
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        EXPECT_TRUE(store->GetBucketForKey("current_level")->GetData().empty());
        EXPECT_EQ(store->GetInt("MUSIC_ENABLED", "", 1), 0) << "the other buckets load";
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE"), c.text) << "untouched until saved";
        // The original text is copied to a side entry during loading, before a later save can
        // overwrite the main one.
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE.undecodable"), c.text);

        // A later save replaces the entry knowingly; the side entry goes to disk with it.
        store->SetInt("current_level", "", 9);
        // The save replaces the damaged entry with a readable table, and the side copy must still
        // be there after the reload.
        auto back = Restart(*store);
        EXPECT_EQ(back->GetInt("current_level", "", 0), 9);
        EXPECT_EQ(PlayerPrefs::GetString("BUCKET_GAMEPLAYSUBMODULE.undecodable"), c.text);
    }
}

// Keys that differ only in bytes that are not UTF-8 would both be written as U+FFFD and merge at
// the next load; they are refused instead, while keys in real UTF-8 stay apart.
TEST_F(SaveDataManagerTest, KeysThatAreNotUtf8AreRefusedAndNeverMerge) {
    auto store = NewStore();
    // This refusal is logged before the capture begins, which is why the count below is 3 and not
    // 4.
    store->SetInt("best_score", "\xE9t\xE9", 1);  // Latin-1, not UTF-8
    {
        engine::LogCapture log;
        store->SetInt("best_score", "\xFF", 2);
        store->SetString("current_cosmetic", "\xC0\xAF", "overlong");
        // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not
        // allow on its own.
        store->SetInt("best_score", "\xED\xA0\x80", 3);  // a surrogate
        EXPECT_EQ(log.Count(engine::LogType::Error), 3);
        // The message shows the bad byte as the visible text \xff, so the log line itself stays
        // readable.
        EXPECT_TRUE(log.Contains("the key 'best_score\\xff' is not valid UTF-8"));
    }
    store->SetInt("best_score", "\xC3\xA9t\xC3\xA9", 4);  // "été"
    store->SetInt("best_score", "\xEF\xBF\xBD", 5);       // U+FFFD itself is a character
    // Read after the key with a real U+FFFD was stored: the raw byte must not be folded into it
    // and return 5.
    EXPECT_EQ(store->GetInt("best_score", "\xFF", -1), -1);

    auto back = Restart(*store);
    EXPECT_EQ(back->GetInt("best_score", "\xC3\xA9t\xC3\xA9", -1), 4);
    EXPECT_EQ(back->GetInt("best_score", "\xEF\xBF\xBD", -1), 5);
    EXPECT_EQ(back->GetInt("best_score", "\xFF", -1), -1);
    EXPECT_EQ(back->GetString("current_cosmetic", "\xC0\xAF", "none"), "none");
    EXPECT_TRUE(JsonSerializer::IsValidUtf8("plain \xE2\x82\xAC \xF0\x9F\x9A\x9B"));
    // The lead byte 0xE2 announces three bytes and the text ends after two.
    EXPECT_FALSE(JsonSerializer::IsValidUtf8("cut \xE2\x82"));
    EXPECT_FALSE(JsonSerializer::IsValidUtf8("\xFF\x80\x80")) << "no lead byte past 0xF4";
}
