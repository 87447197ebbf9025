/*
 * Holds a bucket's values in a JSON table in memory and moves them to and from one preferences
 * entry. SetValue and DeleteKey change the table and raise the dirty flag; SaveToDisk does its
 * work only when that flag is up, encoding through JSON, GZip and Base64. LoadFromDisk reverses
 * the chain with DecodeFromStorage and then calls the ProcessDataFromDisk hook. RegisterKey ties
 * key names to their bucket in a dictionary shared by the buckets.
 */
#include "services/BucketBase.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/Base64.h"
#include "services/GZip.h"
#include "services/JsonSerializer.h"

namespace VTCore::SaveData {

namespace {

// Printable ASCII as it is, every other byte as \xNN: safe to log whatever the key holds.
std::string EscapedKey(const std::string& key) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : key) {
        // The backslash is escaped as well, so a literal "\x41" in a key cannot be mistaken for an
        // escaped byte. Byte 0xC3 comes out as \xc3.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

void BucketBase::SetValue(const std::string& key, JsonValue value) {
    // Such a key would be written with replacement characters and could come back as another
    // key's name, so two values would become one at the next load.
    if (!JsonSerializer::IsValidUtf8(key)) {
        engine::Debug::LogError("Save bucket \"" + GetBucketKey() + "\": the key '" + EscapedKey(key) +
                                "' is not valid UTF-8; the value is not stored");
        return;
    }
    m_data.Set(key, std::move(value));
    m_needsSaveToDisk = true;
}

// The result refers either to the table's entry or to the caller's own default, so a temporary
// default must not be kept past the call. hasKey is only ever set to true; start it as false.
const JsonValue& BucketBase::GetValue(const std::string& key, const JsonValue& defaultValue, bool& hasKey) const {
    if (const JsonValue* v = m_data.Find(key)) {
        hasKey = true;
        return *v;
    }
    return defaultValue;
}

void BucketBase::DeleteKey(const std::string& key) {
    // Removing an absent key leaves the flag alone, which spares a needless write.
    if (m_data.Remove(key)) m_needsSaveToDisk = true;
}

std::string BucketBase::EncodeForStorage() const {
    std::string table;
    // Only an estimate to limit regrowth: 10 entries reserve 384 characters.
    table.reserve(64 + m_data.size() * 32);
    JsonSerializer::Serialize(m_data, table);
    std::string packed;
    if (!GZip::Compress(table, packed)) {
        engine::Debug::LogWarning("Save bucket \"" + GetBucketKey() +
                                  "\" could not be compressed; storing it uncompressed");
        // The bare table has no wrapper, and DecodeFromStorage reads such text directly.
        return table;
    }
    std::string out;
    out.reserve(packed.size() * 4 / 3 + 64);
    out.append("{\"version\":");
    // The version is free text and needs JSON quoting and escaping. The Base64 below can be
    // appended raw, since its alphabet has no quote or backslash.
    JsonSerializer::AppendString(engine::Application::version(), out);
    out.append(", \"compressed\":true, \"data\":\"");
    out.append(Base64::Encode(packed));
    out.append("\"}");
    return out;
}

// The table is assigned only on success, so a failed decode leaves the caller's table as it was.
bool BucketBase::DecodeFromStorage(const std::string& text, JsonTable& table, std::string& reason) {
    JsonValue decoded;
    if (!JsonSerializer::Deserialize(text, decoded, &reason)) {
        reason = "not JSON (" + reason + ")";
        return false;
    }
    if (!decoded.isTable()) {
        reason = "not a JSON object";
        return false;
    }
    const JsonValue* compressed = decoded.asTable().Find(KEY_COMPRESSED);
    // Only a boolean true selects the wrapped form. With the key absent, or holding false or
    // another type, the outer object itself is taken as the bucket's table.
    if (compressed && compressed->kind() == JsonValue::Kind::Bool && compressed->asBool()) {
        const JsonValue* data = decoded.asTable().Find(KEY_DATA);
        if (!data || !data->isString()) {
            reason = "compressed without a \"data\" text";
            return false;
        }
        std::string packed;
        if (!Base64::Decode(data->asString(), packed)) {
            reason = "\"data\" is not Base64";
            return false;
        }
        std::string inner;
        if (!GZip::Decompress(packed, inner)) {
            reason = "\"data\" is not GZip";
            return false;
        }
        JsonValue innerValue;
        if (!JsonSerializer::Deserialize(inner, innerValue, &reason)) {
            // The parser's own message is in reason at this point and is wrapped, so the log shows
            // both the stage and the cause.
            reason = "compressed table is not JSON (" + reason + ")";
            return false;
        }
        if (!innerValue.isTable()) {
            reason = "compressed table is not a JSON object";
            return false;
        }
        table = std::move(innerValue.asTable());
        return true;
    }
    table = std::move(decoded.asTable());
    return true;
}

void BucketBase::SaveToDisk() {
    if (!m_needsSaveToDisk) return;
    engine::PlayerPrefs::SetString(GetBucketKey(), EncodeForStorage());
    m_needsSaveToDisk = false;
}

void BucketBase::LoadFromDisk() {
    const std::string key = GetBucketKey();
    // The empty default makes an absent entry and an empty one take the same path.
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (!text.empty()) {
        JsonTable table;
        std::string reason;
        if (DecodeFromStorage(text, table, reason)) {
            m_data = std::move(table);
        } else {
            // Start empty so the game goes on, but keep the text: the next save of this bucket
            // overwrites its entry, and the side entry reaches disk in that same flush.
            m_data.Clear();
            const std::string side = key + UNDECODABLE_SUFFIX;
            engine::PlayerPrefs::SetString(side, text);
            engine::Debug::LogWarning("Save bucket \"" + key + "\" could not be decoded (" + reason +
                                      "); it starts empty and its stored text is kept under \"" + side + "\"");
        }
    }
    // Runs whether or not anything was decoded, so an override must cope with missing keys.
    ProcessDataFromDisk();
}

void BucketBase::RegisterKey(KeyBucketDict& keyBucketDict, const std::string& key) {
    // emplace never replaces an existing entry, so on a clash the iterator points at the first
    // owner, which the message names. The dictionary holds plain pointers: the bucket must outlive
    // its use.
    auto [it, added] = keyBucketDict.emplace(key, this);
    if (!added)
        engine::Debug::LogError("Save key \"" + key + "\" is registered by both \"" + it->second->GetBucketKey() +
                                "\" and \"" + GetBucketKey() + "\"; keeping the first");
}

}  // namespace VTCore::SaveData
