/*
 * Hands out opponent names by walking two lists with one index, so the randomness comes from
 * ShuffleList and not from the getters. The working lists start as copies of the constant tables
 * and are the ones shuffled, which lets RestoreDefaults bring the built-in order back. Both
 * getters go through Next, which reads, advances and wraps the index for the list it is given.
 * Until ShuffleList has run, names come out in table order, starting with "Aiden".
 */
#include "kit/motion/RandomAINameManager.h"

#include <utility>

#include "engine/core/Random.h"

namespace VTGameplay {

namespace {

// The built-in lists, used exactly as listed: the trailing space of "李军 ", the trailing commas of
// "Strawb3rry," and "AgarAgar," and the repeated entries are part of them.
const std::vector<std::string> kNameList = {
    "Aiden",    "Alex",    "Alexander", "Andrew",  "Angel",     "Anthony",   "Austin",    "Benjamin",  "Brandon",
    "Brayden",  "Caden",   "Caleb",     "Cameron", "Carter",    "Christian", "Chris",     "Connor",    "Daniel",
    "David",    "Dylan",   "Elijah",    "Ethan",   "Evan",      "Gabriel",   "Gavin",     "Hunter",    "Isaac",
    "Isaiah",   "Jamie",   "Jack",      "Jackson", "Jacob",     "James",     "Jayden",    "John",      "Johnny",
    "Jordan",   "Joseph",  "Joshua",    "Justin",  "Landon",    "Leo",       "Liam",      "Logan",     "Lucas",
    "Luke",     "Mason",   "Matthew",   "Michael", "Nathan",    "Nicholas",  "Noah",      "Owen",      "Raphael",
    "Ryan",     "Samuel",  "Sean",      "Tarak",   "Tom",       "Tyler",     "Will",      "Zach",      "张伟",
    "王伟",     "李伟",    "刘伟",      "李强",    "王磊",      "李军 ",     "王勇",      "张勇",      "李杰",
    "张磊",     "王强",    "王军",      "张杰",    "张涛",      "王涛",      "李明",      "王超",      "李勇",
    "刘杰",     "はると",  "りく",      "はる",    "ひなた",    "かいと",    "あさひ",    "そら",      "れお",
    "ゆうと",   "とうま",  "いつき",    "민준",    "지훈",      "현우",      "준서",      "우진",      "건우",
    "예준",     "현준",    "도현",      "동현",    "Baller",    "Bird",      "Blade",     "Boomer",    "Boss",
    "Buster",   "Buzz",    "Crusher",   "Doc",     "Frog",      "Frosty",    "Ghost",     "Ice",       "Outlaw",
    "Pants",    "Phantom", "Playa",     "Red",     "Rob",       "Rubble",    "Spike",     "Subzero",   "Viper",
    "Wiz",      "Abigail", "Addison",   "Allison", "Alyssa",    "Amelia",    "Anna",      "Arianna",   "Ashley",
    "Aubrey",   "Ava",     "Avery",     "Bella",   "Brianna",   "Brooklyn",  "Charlotte", "Chloe",     "Liz",
    "Ella",     "Eva",     "Emily",     "Emma",    "Evelyn",    "Gabriella", "Grace",     "Hailey",    "Hannah",
    "Isabella", "Jasmine", "Jordan",    "Julia",   "Juliet",    "Kaitlyn",   "Kath",      "Kayla",     "Kaylee",
    "Kylie",    "Lauren",  "Layla",     "Leah",    "Lillian",   "Lily",      "Mackenzie", "Madeline",  "Madison",
    "Maya",     "Megan",   "Mia",       "Morgan",  "Natalie",   "Olivia",    "Rachel",    "Riley",     "Samantha",
    "Sara",     "Sarah",   "Savannah",  "Sofia",   "Sydney",    "Taylor",    "Victoria",  "Zoe",       "王芳",
    "王秀英",   "李秀英",  "李娜",      "张秀英",  "张敏",      "李静",      "张丽",      "王静",      "王丽",
    "张静",     "李敏",    "王敏",      "刘洋",    "李娟",      "张艳",      "李艳",      "王娟",      "王秀兰",
    "王秀兰",   "はな",    "ひまり",    "あかり",  "いちか",    "さら",      "ゆい",      "あおい",    "にこ",
    "ひなた",   "かんな",  "さな",      "서연",    "민서",      "지민",      "서현",      "서윤",      "예은",
    "하은",     "지우",    "수빈",      "윤서",    "Blaze",     "Blueberry", "Bonbon",    "Butterfly", "Claws",
    "Crystal",  "Daisy",   "Firefly",   "Kat",     "Lucky",     "Luna",      "Missy",     "Moonstone", "Peach",
    "Queen",    "Radar",   "Sam",       "Shadow",  "Snowflake", "Sphinx",    "Sugar",     "Trinity",   "Twister",
    "Venus",    "Manuel",  "Haruto",
};

// Latin script only: the first 62 names, the Latin names of the full list from "Boomer" on, then
// names of its own.
const std::vector<std::string> kNameListRestricted = {
    "Aiden",       "Alex",         "Alexander",   "Andrew",        "Angel",       "Anthony",     "Austin",
    "Benjamin",    "Brandon",      "Brayden",     "Caden",         "Caleb",       "Cameron",     "Carter",
    "Christian",   "Chris",        "Connor",      "Daniel",        "David",       "Dylan",       "Elijah",
    "Ethan",       "Evan",         "Gabriel",     "Gavin",         "Hunter",      "Isaac",       "Isaiah",
    "Jamie",       "Jack",         "Jackson",     "Jacob",         "James",       "Jayden",      "John",
    "Johnny",      "Jordan",       "Joseph",      "Joshua",        "Justin",      "Landon",      "Leo",
    "Liam",        "Logan",        "Lucas",       "Luke",          "Mason",       "Matthew",     "Michael",
    "Nathan",      "Nicholas",     "Noah",        "Owen",          "Raphael",     "Ryan",        "Samuel",
    "Sean",        "Tarak",        "Tom",         "Tyler",         "Will",        "Zach",        "Boomer",
    "Boss",        "Buster",       "Buzz",        "Crusher",       "Doc",         "Frog",        "Frosty",
    "Ghost",       "Ice",          "Outlaw",      "Pants",         "Phantom",     "Playa",       "Red",
    "Rob",         "Rubble",       "Spike",       "Subzero",       "Viper",       "Wiz",         "Abigail",
    "Addison",     "Allison",      "Alyssa",      "Amelia",        "Anna",        "Arianna",     "Ashley",
    "Aubrey",      "Ava",          "Avery",       "Bella",         "Brianna",     "Brooklyn",    "Charlotte",
    "Chloe",       "Liz",          "Ella",        "Eva",           "Emily",       "Emma",        "Evelyn",
    "Gabriella",   "Grace",        "Hailey",      "Hannah",        "Isabella",    "Jasmine",     "Jordan",
    "Julia",       "Juliet",       "Kaitlyn",     "Kath",          "Kayla",       "Kaylee",      "Kylie",
    "Lauren",      "Layla",        "Leah",        "Lillian",       "Lily",        "Mackenzie",   "Madeline",
    "Madison",     "Maya",         "Megan",       "Mia",           "Morgan",      "Natalie",     "Olivia",
    "Rachel",      "Riley",        "Samantha",    "Sara",          "Sarah",       "Savannah",    "Sofia",
    "Sydney",      "Taylor",       "Victoria",    "Zoe",           "Blaze",       "Blueberry",   "Bonbon",
    "Butterfly",   "Claws",        "Crystal",     "Daisy",         "Firefly",     "Kat",         "Lucky",
    "Luna",        "Missy",        "Moonstone",   "Peach",         "Queen",       "Radar",       "Sam",
    "Shadow",      "Snowflake",    "Sphinx",      "Sugar",         "Trinity",     "Twister",     "Venus",
    "Manuel",      "Haruto",       "Jay",         "Yeet",          "Jellybean",   "Mr. 33",      "June",
    "Danger",      "Player",       "Flint",       "Charms",        "Daz",         "R",           "K",
    "Angelic",     "Asymettry",    "Flip",        "DarkQueen",     "xKaryx",      "FireLady",    "Man",
    "BlueSnake",   "Aurora",       "FlowerFairy", "Fireman",       "Firefighter", "Aquarius",    "Sythe70",
    "Apollo1994",  "Grump",        "Alx",         "MarkyMark",     "AquaCool",    "Zone",        "Magnus",
    "Potato",      "DesertX2354",  "GeishaGirl",  "Fiji",          "ShadySean",   "InkKidz",     "Darknite",
    "Wicked",      "Team",         "Shark",       "Target",        "Pumpkin",     "Strawb3rry,", "AgarAgar,",
    "Waterkiller", "TallShort",    "Texas",       "Diva",          "Kai",         "Destroyerr",  "ParisBird",
    "GadgetGO",    "Whiskers",     "Venom45",     "Banana",        "Swan7",       "V3rtexx",     "MajorThom",
    "JonSummer",   "Woodlandz",    "CuteKat",     "Sweeets",       "Sunbolt",     "FoxFly",      "fghaerg",
    "JJ",          "JOker",        "WoW",         "StellarAntoni", "AcidNate",    "SpiderAna",   "Pearl",
    "RawR",        "Dr.Squid",     "BugLife",     "Bonfire366",    "CustardSun",  "MattSpooky",  "Goose",
    "RoboRyan",    "WinterDragon", "Jerry",       "ShibaInu",      "Lit",         "Alexx",       "DaFire",
    "Alias77",     "Anna.K",       "Marco.P",     "Lena.S",        "Tom.B",       "Sara.M",      "Ivan.D",
    "Nora.L",      "Zivezuv",      "Paul.R",      "Eva.T",         "Omar.J",
};

}  // namespace

// The table is defined above in the same source file, so it is already built when this copy is
// made. Moving the tables below these definitions would copy vectors that are not constructed yet.
std::vector<std::string> RandomAINameManager::m_nameList = kNameList;
std::vector<std::string> RandomAINameManager::m_nameListRestricted = kNameListRestricted;
// A read through either getter moves this on, so the lists are not consumed independently. In the
// built-in order, GetRandomName gives "Aiden" at 0 and a following GetRandomNameRestricted gives
// "Alex" at 1, passing over the restricted list's own "Aiden".
int32_t RandomAINameManager::m_currentIndex = 0;

// Shuffling starts from the current order, so a seed repeats its result only if the lists also
// start out the same; RestoreDefaults beforehand ensures that. A zero or negative seed carries on
// with the generator's present sequence. A name already handed out can land at or after the
// unchanged index and come up again.
void RandomAINameManager::ShuffleList(int newSeed) {
    // Re-seeding moves the game's one shared generator, so every later draw changes too.
    if (newSeed > 0) engine::Random::InitState(static_cast<uint32_t>(newSeed));
    Shuffle(m_nameList);
    // Draws from where the first shuffle left the generator, 254 draws on for 255 names. Swapping
    // the two calls, or changing the length of the first list, therefore changes the restricted
    // order for a given seed.
    Shuffle(m_nameListRestricted);
}

std::string RandomAINameManager::GetRandomName() { return Next(m_nameList); }

std::string RandomAINameManager::GetRandomNameRestricted() { return Next(m_nameListRestricted); }

// Drops the shuffled order and the reading position together. The generator's state is not
// rewound, so a ShuffleList(0) afterwards still depends on the draws made before.
void RandomAINameManager::RestoreDefaults() {
    m_nameList = kNameList;
    m_nameListRestricted = kNameListRestricted;
    m_currentIndex = 0;
}

// An index left by one list can lie past the end of the other. After restricted entry 254 is read
// the index is 255, valid among 271 names, but a full-list call then starts again at entry 0.
// Restricted entries from 255 on are reached only while restricted reads carry the index there.
std::string RandomAINameManager::Next(const std::vector<std::string>& list) {
    // With no entries there is no index to wrap to, so the result is an empty string and the
    // shared index keeps its place for the other list.
    if (list.empty()) return {};
    // The index is shared by lists of different lengths: wrap before reading as well as after.
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int32_t>(list.size())) m_currentIndex = 0;
    // Copied before the index moves, so a later shuffle or restore cannot change a name already
    // handed out.
    std::string name = list[static_cast<size_t>(m_currentIndex)];
    if (++m_currentIndex >= static_cast<int32_t>(list.size())) m_currentIndex = 0;
    return name;
}

// Fisher-Yates from the back: each pass picks one of the first n entries and fixes it at n - 1,
// then shrinks the range. With A, B, C and draws 0 and 1, the first pass gives C, B, A and the
// second swaps B with itself. Lists of zero or one entry make no draw.
void RandomAINameManager::Shuffle(std::vector<std::string>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) {
        // The draw has to cover n - 1 as well, so that an entry may stay where it is; leaving it
        // out would make some orders impossible.
        int k = engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
}

}  // namespace VTGameplay
