/*
 * Checks which cosmetics are owned, skipped, seen and equipped, and that this record survives a
 * restart. Most tests build a small catalogue through Make, whose first item is the default, and
 * then compare the manager's answers, the stored lists or the raised events with expected ids. The
 * manager works on the catalogue while its UnlockManager keeps the lists of ids. The last test
 * uses the shipped catalogue instead and feeds in faulty records.
 */
#include "EconomyTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "kit/economy/CosmeticManager.h"

using namespace VTGameplay;
using econtest::EconomyTest;
using econtest::Record;
using CosmeticPtr = CosmeticManager::CosmeticPtr;

namespace {

// Only the id and the texts derived from it are filled in. No object is set, which is why
// GetEquipped() returns null in a test below although an item is equipped.
CosmeticPtr Item(const std::string& id) {
    auto c = std::make_shared<CosmeticData>();
    c->clientID = id;
    c->localKey = id + " name";
    c->displayImage = "Sprites/Cosmetics/" + id;
    return c;
}

class CosmeticManagerTest : public EconomyTest {
protected:
    // A catalogue of `ids` (the first is the default), configured as on first activation.
    CosmeticManager* Make(const std::vector<std::string>& ids) {
        std::vector<CosmeticPtr> items;
        for (const std::string& id : ids) items.push_back(Item(id));
        CosmeticManager* m = CosmeticManager::Instance();
        // `ids` must not be empty, since front() of an empty vector is undefined. The name "test"
        // is the one under which Stored reads the lists back.
        m->SetCatalogue(items, items.front(), "test");
        run->Frames(1);
        return m;
    }
    std::vector<std::string> Stored(const char* key) { return VTCore::Vostel::GetList<std::string>(key, "test"); }
    std::vector<std::string> Ids(const std::vector<CosmeticPtr>& items) {
        std::vector<std::string> out;
        for (const CosmeticPtr& c : items) out.push_back(c->clientID);
        return out;
    }
    using List = std::vector<std::string>;
};

}  // namespace

TEST_F(CosmeticManagerTest, FirstRunOwnsTheDefaultAndStoresAllFourValues) {
    CosmeticManager* m = Make({"a", "b", "c"});
    // The default item counts as both unlocked and seen from the start, so later lists contain "a"
    // without any call for it.
    EXPECT_EQ(Stored("unlocked_items"), List{"a"});
    EXPECT_EQ(Stored("seen_cosmetics"), List{"a"});
    EXPECT_TRUE(Stored("skipped_items").empty());
    EXPECT_EQ(VTCore::Vostel::GetString("current_cosmetic", "", "test"), "a");
    EXPECT_EQ(m->GetClientIDOfCurrentCosmetic(), "a");
    // Configuring writes the file at once: a kill does not lose it.
    Kill();
    EXPECT_EQ(Stored("unlocked_items"), List{"a"});
}

TEST_F(CosmeticManagerTest, UnlockEquipSkipEventsAndRestart) {
    CosmeticManager* m = Make({"a", "b", "c", "d", "e"});
    std::vector<std::string> log;
    auto equipped = Record(UnlockManager::CosmeticEquipped, log, [](const std::string& id) { return "equip " + id; });
    auto unlocked = Record(UnlockManager::CosmeticUnlocked, log, [](const std::string& id) { return "unlock " + id; });
    auto skipped = Record(UnlockManager::CosmeticSkipped, log, [](const std::string& id) { return "skip " + id; });

    m->UnlockItemWithClientID("b");
    // The second argument turns off equipping, so "c" raises only the unlock event and "b" stays
    // equipped.
    m->UnlockItemWithClientID("c", false);
    m->UnlockItemWithClientID("b");
    EXPECT_EQ(log, (List{"equip b", "unlock b", "unlock c"})) << "equipped before unlocked; a second unlock is silent";
    EXPECT_EQ(m->GetClientIDOfCurrentCosmetic(), "b");
    // "d" is in the catalogue but locked, so this request changes nothing and raises no event.
    m->EquipCosmetic("d");
    EXPECT_EQ(log.size(), 3u) << "an item that is not unlocked cannot be equipped";

    m->SkipItemWithClientID("d");
    m->SkipItemWithClientID("b");
    EXPECT_EQ(log.back(), "skip d") << "an unlocked item is not skipped";
    EXPECT_TRUE(m->HasSkippedCosmetic("d"));
    EXPECT_FALSE(m->HasSkippedCosmetic(""));

    {
        engine::LogCapture capture;
        m->UnlockItemWithClientID("zzz");
        // The id is put in front of the message, so an empty one leaves only the text beginning
        // with two spaces.
        m->SkipItemWithClientID("");
        EXPECT_TRUE(capture.Contains("zzz  is not a valid unlock id"));
        EXPECT_TRUE(capture.Contains("  is not a valid client id to skip"));
        EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
    }
    EXPECT_EQ(m->GetCosmeticFromClientID("zzz")->clientID, "a") << "unknown ids give the default";
    EXPECT_EQ(m->GetEquippedCosmetic()->clientID, "b");
    EXPECT_EQ(m->GetEquipped(), nullptr) << "this item has no object";

    // Removing an unlock does not undo having seen the item: after the restart "c" is missing from
    // the unlocked list but still in the seen list.
    m->RemoveUnlock("c");
    EXPECT_FALSE(m->HasUnlockedCosmetic("c"));
    Restart();
    CosmeticManager* again = CosmeticManager::Instance();
    std::vector<CosmeticPtr> items = {Item("a"), Item("b"), Item("c"), Item("d"), Item("e")};
    // The same catalogue and name as before the restart let the manager take up the stored state
    // instead of starting again with only the default.
    again->SetCatalogue(items, items[0], "test");
    EXPECT_EQ(again->GetUnlockManager().GetUnlockedItems(), (List{"a", "b"}));
    EXPECT_EQ(again->GetUnlockManager().GetSkippedItems(), (List{"d"}));
    EXPECT_EQ(again->GetUnlockManager().GetSeenCosmetics(), (List{"a", "b", "c", "d"}));
    EXPECT_EQ(again->GetClientIDOfCurrentCosmetic(), "b");
}

TEST_F(CosmeticManagerTest, SkippedItemsReturnOnceEverythingWasOffered) {
    CosmeticManager* m = Make({"a", "b", "c"});
    // Taken by reference, so the calls further down act on the manager's own lists.
    UnlockManager& u = m->GetUnlockManager();
    m->SkipItemWithClientID("b");
    // Two of three items are seen, one short of the catalogue's size, so nothing is recycled yet.
    EXPECT_EQ(u.GetSeenCosmetics(), (List{"a", "b"}));
    m->SkipItemWithClientID("c");
    // Seen reached the catalogue's size: skipped items leave the seen list, skipped empties.
    EXPECT_EQ(u.GetSeenCosmetics(), (List{"a"}));
    EXPECT_TRUE(u.GetSkippedItems().empty());
    EXPECT_TRUE(Stored("skipped_items").empty());

    // Skipping twice appends twice (directly on the record keeper, which does not recycle).
    u.SkipItemWithClientID("b");
    u.SkipItemWithClientID("b");
    EXPECT_EQ(u.GetSkippedItems(), (List{"b", "b"}));
    // The seen list grows with the repeated skip too, so its length counts entries and not
    // distinct items.
    EXPECT_EQ(u.GetSeenCosmetics(), (List{"a", "b", "b"}));
}

TEST_F(CosmeticManagerTest, CyclingCountsAndIndices) {
    CosmeticManager* m = Make({"a", "b", "c", "d", "e"});
    // Five items give 4: the count is one less than the catalogue's size but never below 1, as the
    // table at the end of this test shows.
    EXPECT_EQ(m->NumberOfCosmetics(), 4);
    EXPECT_EQ(m->GetNextCosmeticID(), "a") << "only the default is unlocked";
    m->UnlockItemWithClientID("d", false);
    m->UnlockItemWithClientID("b", false);
    EXPECT_EQ(m->NumberOfUnlocks(), 3);
    EXPECT_EQ(Ids(m->GetAllCosmeticsInGame(true)), (List{"a", "b", "d"})) << "catalogue order, not unlock order";
    List cycle;
    // Four steps over the three unlocked items "a", "b" and "d" go once round and one further,
    // which shows both the wrap and that the locked "c" and "e" are passed over.
    for (int i = 0; i < 4; ++i) {
        m->CycleForwardsThroughCosmetics();
        cycle.push_back(m->GetClientIDOfCurrentCosmetic());
    }
    EXPECT_EQ(cycle, (List{"b", "d", "a", "b"}));
    EXPECT_EQ(m->GetIndexBasedOnCurrentEquipped(), 1);
    EXPECT_EQ(m->GetIndexBasedOnCurrentEquipped(true), 1);
    EXPECT_EQ(m->ClientIDFromUnlockedIndex(2, true), "d");
    EXPECT_EQ(m->ClientIDFromUnlockedIndex(7, true), "a") << "outside: index 0";
    m->SkipItemWithClientID("e");
    // Skipped items join the unlocked ones in catalogue order, so "e" comes last, at index 3,
    // while "c" is in neither group.
    EXPECT_EQ(Ids(m->GetAllSkippableCosmeticsInGame(true)), (List{"a", "b", "d", "e"}));
    EXPECT_EQ(m->ClientIDFromUnlockedSkipIndex(3, true), "e");
    m->EquipCosmetic("d");
    // From "d" the two ways of stepping part: with skipped items the next is "e", while among
    // unlocked items alone it wraps round to "a".
    EXPECT_EQ(m->GetNextSkippableCosmetic()->clientID, "e");
    EXPECT_EQ(m->GetNextCosmetic()->clientID, "a");
    EXPECT_EQ(m->GetNextUnlock(), nullptr);
    EXPECT_TRUE(m->HasUnlockedAllItemsInCosmeticOrder());

    m->DebugUnlockAllCosmetics();
    EXPECT_EQ(m->NumberOfUnlocks(), 5);
    EXPECT_EQ(m->GetClientIDOfCurrentCosmetic(), "e") << "the last one ends equipped";

    struct Case {
        int size, expected;
    } counts[] = {{1, 1}, {2, 1}, {5, 4}};
    for (const Case& c : counts) {
        std::vector<std::string> ids;
        for (int i = 0; i < c.size; ++i) ids.push_back(std::string("i").append(std::to_string(i)));
        // Each pass gives the same manager a new catalogue, so the count has to follow the latest
        // one and keep nothing from the one before.
        EXPECT_EQ(Make(ids)->NumberOfCosmetics(), c.expected) << c.size;
    }
}

TEST_F(CosmeticManagerTest, ShippedCatalogueLoadsAndBadRecordsAreLeftOutWithTheirPath) {
    engine::LogCapture capture;
    // No catalogue is set here, so the manager comes up with the shipped one.
    CosmeticManager* m = CosmeticManager::Instance();
    run->Frames(1);
    ASSERT_EQ(m->GetAllCosmetics().size(), 5u);
    EXPECT_EQ(m->GetDefaultCosmetic()->clientID, "truck_classic");
    EXPECT_EQ(m->GetClientIDOfCurrentCosmetic(), "truck_classic");
    for (const CosmeticPtr& c : m->GetAllCosmetics()) {
        EXPECT_FALSE(c->localKey.empty()) << c->clientID;
        EXPECT_TRUE(engine::Resources::ResolveFile(c->displayImage, {".png"}) != "") << c->displayImage;
    }
    // Checked before the faulty records are loaded below, because their errors go to the same
    // capture.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 0);
    EXPECT_EQ(VTCore::Vostel::GetList<std::string>("unlocked_items", "truck"), List{"truck_classic"});

    ASSERT_TRUE(engine::Resources::WriteFile("Data/Cosmetics/noid.json", R"({"localKey": "Nameless"})"));
    ASSERT_TRUE(engine::Resources::WriteFile("Data/Cosmetics/dup.json", R"({"clientID": "truck_fire"})"));
    // The results are not used; what matters is that the log names the path of the record that
    // failed.
    CosmeticData::Load("Data/Cosmetics/noid");
    CosmeticData::Load("Data/Cosmetics/broken-path");
    EXPECT_TRUE(capture.Contains("\"Data/Cosmetics/noid\" is unusable: it has no clientID"));
    EXPECT_TRUE(capture.Contains("\"Data/Cosmetics/broken-path\" could not be loaded"));
    // Emptied so that the checks below can match only messages from the SetCatalogue call that
    // follows.
    capture.Clear();
    // The second "x" is dropped, which leaves "x" and "y". "nope" is neither of them, so the first
    // remaining item becomes the default.
    m->SetCatalogue({Item("x"), Item("x"), Item("y")}, Item("nope"));
    EXPECT_EQ(m->GetAllCosmetics().size(), 2u) << "a repeated id is left out";
    EXPECT_EQ(m->GetDefaultCosmetic()->clientID, "x") << "an unknown default falls back to the first item";
    EXPECT_TRUE(capture.Contains("\"x\" appears twice"));
    EXPECT_TRUE(capture.Contains("\"nope\" is not in the catalogue"));
}
