#pragma once
// What the street pays: score and coins for each bin and mailbox emptied into the truck, the score
// a walker knocked over costs, and what a completed level gives. Authored in
// Resources/Data/Earnings.json (written by tools/make-content).
#include <optional>
#include <string>

struct EarningsData {
    int binScore = 10;           // score for a bin emptied
    int binCoins = 5;            // coins for a bin emptied
    int mailboxScore = 25;       // score for a mailbox emptied
    int mailboxCoins = 12;       // coins for a mailbox emptied
    int pedestrianPenalty = 20;  // score lost for a walker knocked over
    int levelXP = 60;            // experience for a completed level
    int levelBonusScore = 100;   // score for a level with every bin and mailbox emptied
    int levelBonusCoins = 50;    // coins for the same; both scale with the share emptied

    template <class V>
    void Reflect(V& v) {
        v.Field("binScore", binScore);
        v.Field("binCoins", binCoins);
        v.Field("mailboxScore", mailboxScore);
        v.Field("mailboxCoins", mailboxCoins);
        v.Field("pedestrianPenalty", pedestrianPenalty);
        v.Field("levelXP", levelXP);
        v.Field("levelBonusScore", levelBonusScore);
        v.Field("levelBonusCoins", levelBonusCoins);
    }

    // "" when usable; otherwise what is wrong (a negative amount).
    std::string Problem() const;
    // Parses a record; nullopt with `error` set when it is not JSON or not usable.
    static std::optional<EarningsData> FromJson(const std::string& text, std::string& error,
                                                const std::string& source = "Earnings");
    // The record at a resource path; a missing or broken one is logged and the defaults are used.
    static EarningsData Load(const std::string& path);
};
