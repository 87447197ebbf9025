#pragma once
// One named part of the save store: a fixed set of registered keys whose values live in an
// in-memory table and are written as one preferences entry under the bucket key.
//
// Stored form: compact JSON {"version", "compressed": true, "data"} where data is the Base64 of
// the GZip of the table's compact JSON; a bare table (no wrapper) also loads.
#include <string>
#include <unordered_map>

#include "services/JsonTable.h"
#include "services/JsonValue.h"

namespace VTCore::SaveData {

class BucketBase;
using KeyBucketDict = std::unordered_map<std::string, BucketBase*>;

class BucketBase {
public:
    static constexpr const char* KEY_VERSION = "version";
    static constexpr const char* KEY_COMPRESSED = "compressed";
    static constexpr const char* KEY_DATA = "data";
    // Preferences entry beside the bucket's own that keeps a stored text which could not be decoded.
    static constexpr const char* UNDECODABLE_SUFFIX = ".undecodable";

    virtual ~BucketBase() = default;

    // Registers the bucket's keys, each mapped to this bucket.
    virtual void AddKeys(KeyBucketDict& keyBucketDict) { (void)keyBucketDict; }
    // Hooks after every bucket has loaded.
    virtual void RemoveAnyOldKeys() {}
    virtual void TransferAnyKeysToAnotherBucket() {}
    // The storage name: the preferences entry this bucket is written to.
    virtual std::string GetBucketKey() const = 0;
    // Hook after this bucket has loaded.
    virtual void ProcessDataFromDisk() {}
    // Legacy key handling; no bucket here has any ("" = none).
    virtual std::string CutLegacyKey(const std::string& fullKey) {
        (void)fullKey;
        return {};
    }

    // Replaces or adds the entry and marks the bucket dirty (also when the value is unchanged). A
    // key that is not valid UTF-8 is refused with an error: written, it could merge with another.
    void SetValue(const std::string& key, JsonValue value);
    // The stored value, or `defaultValue` (hasKey left as it was) when absent.
    const JsonValue& GetValue(const std::string& key, const JsonValue& defaultValue, bool& hasKey) const;
    // Removes the key when present and marks the bucket dirty; otherwise changes nothing.
    void DeleteKey(const std::string& key);
    // Writes the bucket into the preferences store when dirty (no flush), then it is clean.
    void SaveToDisk();
    // Reads the bucket's entry from the preferences store; an absent, empty or undecodable entry
    // leaves the table empty. Never marks the bucket dirty.
    void LoadFromDisk();

    const JsonTable& GetData() const { return m_data; }
    bool needsSaveToDisk() const { return m_needsSaveToDisk; }

    // The text the bucket would store now (wrapped form, or the bare table when compression fails).
    std::string EncodeForStorage() const;
    // Decodes a stored text into a table; false with a reason when it cannot be decoded.
    static bool DecodeFromStorage(const std::string& text, JsonTable& table, std::string& reason);

protected:
    // Maps `key` to this bucket; a key registered twice is a programming error and keeps its first bucket.
    void RegisterKey(KeyBucketDict& keyBucketDict, const std::string& key);

    JsonTable m_data;                // key text -> value; empty at creation
    bool m_needsSaveToDisk = false;  // true while the table holds changes not yet written
};

}  // namespace VTCore::SaveData
