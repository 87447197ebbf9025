/*
 * Turns a JSON resource into a checked set of amounts. Load reads the text, FromJson parses it and
 * Problem checks the result; a failure at any step makes Load log an error and return a default
 * record, so its callers need no error path of their own.
 */
#include "game/street/EarningsData.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Resources.h"

std::string EarningsData::Problem() const {
    const std::pair<const char*, int> amounts[] = {{"binScore", binScore},
                                                   {"binCoins", binCoins},
                                                   {"mailboxScore", mailboxScore},
                                                   {"mailboxCoins", mailboxCoins},
                                                   {"pedestrianPenalty", pedestrianPenalty},
                                                   {"levelXP", levelXP},
                                                   {"levelBonusScore", levelBonusScore},
                                                   {"levelBonusCoins", levelBonusCoins}};
    // Reports the first negative amount in list order; zero passes. A binCoins of -5 gives
    // "binCoins is negative".
    for (const auto& [name, value] : amounts)
        if (value < 0) return std::string(name) + " is negative";
    return {};
}

std::optional<EarningsData> EarningsData::FromJson(const std::string& text, std::string& error,
                                                   const std::string& source) {
    EarningsData data;
    if (!engine::JsonUtility::FromJsonOverwrite(text, data, &error, source)) return std::nullopt;
    // Problem's answer doubles as the error text, so a successful call leaves error empty and
    // replaces any earlier message.
    error = data.Problem();
    if (!error.empty()) return std::nullopt;
    return data;
}

EarningsData EarningsData::Load(const std::string& path) {
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Debug::LogError("Earnings \"" + path + "\" could not be loaded; the default earnings apply");
        return {};
    }
    std::string error;
    std::optional<EarningsData> data = FromJson(*text, error, path);
    if (!data) {
        engine::Debug::LogError("Earnings \"" + path + "\" are unusable (" + error + "); the default earnings apply");
        // The default record replaces the rejected one entirely; amounts that parsed well are not
        // kept.
        return {};
    }
    return *data;
}
