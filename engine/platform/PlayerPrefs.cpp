/*
 * Keeps typed key-value preferences in memory and stores them as one JSON file in the persistent
 * data folder. The accessors go through Ready, which loads the file on first use and again
 * whenever the data folder's version changes. Setters and deletions change just the map and mark
 * it dirty; nothing reaches the disk until Save is called. Load and Save mirror each other through
 * ParseEntry, PutText and GetText, so a change to the format has to be made on both sides. The
 * state is one unlocked static, so callers must not use it from several threads at once.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/DataFolders.h"
#include "engine/core/Debug.h"
#include "engine/core/FileIO.h"
#include "engine/core/JsonLimits.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kFileName = "PlayerPrefs.json";
constexpr int kFormatVersion = 1;

// type selects which of the three value fields is meaningful; the others keep their defaults.
struct Entry {
    enum class Type { String, Int, Float } type = Type::String;
    std::string text;
    int integer = 0;
    float real = 0.0f;
};

// folderVersion is the data folder version at the time of loading, and file the path derived from
// it. dirty means the map holds changes that the file does not.
struct State {
    bool loaded = false;
    uint32_t folderVersion = 0;
    std::string file;
    std::map<std::string, Entry> entries;  // sorted: the file's order does not depend on history
    bool dirty = false;
};

State& S() {
    static State s;
    return s;
}

// Exactly what the JSON writer accepts as text (it rejects overlong forms and lone surrogates too).
bool ValidUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four six-bit indexes into kB64: "Man" becomes
// "TWFu". A tail of one or two bytes is padded with '=', so "M" becomes "TQ==".
std::string Base64Encode(const std::string& in) {
    std::string out;
    size_t i = 0;
    while (i + 2 < in.size()) {
        uint32_t v = (static_cast<uint8_t>(in[i]) << 16) | (static_cast<uint8_t>(in[i + 1]) << 8) |
                     static_cast<uint8_t>(in[i + 2]);
        out += kB64[v >> 18];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
        i += 3;
    }
    if (i < in.size()) {
        uint32_t v = static_cast<uint8_t>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<uint8_t>(in[i + 1]) << 8;
        out += kB64[v >> 18];
        out += kB64[(v >> 12) & 63];
        out += i + 1 < in.size() ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Collects six bits per character and emits a byte once eight are there. For "TQ==", T is 19 and Q
// is 16, so acc is 19 * 64 + 16 = 1232 with 12 bits, and 1232 >> 4 = 77 gives "M". Older bits
// shifted out of the top of acc have already been written.
bool Base64Decode(const std::string& in, std::string& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=') break;
        const char* p = std::strchr(kB64, c);
        // strchr also finds the terminating zero, so a zero character in the input has to be
        // rejected through *p.
        if (!p || !*p) return false;
        acc = (acc << 6) | static_cast<uint32_t>(p - kB64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return true;
}

// Text that may not be UTF-8 is stored as base64 under "<name>Base64".
void PutText(json& j, const char* name, const std::string& text) {
    // This check is what lets Save dump the document: the JSON writer throws on text that is not
    // valid UTF-8.
    if (ValidUtf8(text))
        j[name] = text;
    else
        j[std::string(name) + "Base64"] = Base64Encode(text);
}

// Reads what PutText wrote, trying the plain name before the Base64 one. False means that neither
// holds usable text.
bool GetText(const json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    it = j.find(std::string(name) + "Base64");
    return it != j.end() && it->is_string() && Base64Decode(it->get<std::string>(), out);
}

void KeepAside(const std::string& file, const std::string& why) {
    std::string aside = file + ".corrupt";
    Debug::LogWarning("PlayerPrefs: '" + file + "' is unreadable (" + why + "); kept as '" + aside +
                      "', starting with empty preferences");
    if (std::rename(file.c_str(), aside.c_str()) != 0) Debug::LogError("PlayerPrefs: cannot rename '" + file + "'");
}

// Returns false for an entry that cannot be used; key and entry may then be partly filled, so the
// caller must discard them.
bool ParseEntry(const json& e, std::string& key, Entry& entry) {
    if (!e.is_object() || !GetText(e, "key", key)) return false;
    auto type = e.find("type");
    auto value = e.find("value");
    if (type == e.end() || !type->is_string()) return false;
    const std::string& t = type->get_ref<const std::string&>();
    // Handled before the check for a missing value, because a string's value may be stored under
    // "valueBase64" instead.
    if (t == "string") {
        entry.type = Entry::Type::String;
        return GetText(e, "value", entry.text);
    }
    if (value == e.end()) return false;
    if (t == "int") {
        if (!value->is_number_integer()) return false;
        int64_t v = value->get<int64_t>();
        // Checked in 64 bits before narrowing, so 2147483648 is refused rather than wrapped to a
        // negative int.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        entry.type = Entry::Type::Int;
        entry.integer = static_cast<int>(v);
        return true;
    }
    if (t == "float") {
        entry.type = Entry::Type::Float;
        if (value->is_number()) {
            entry.real = value->get<float>();
            return true;
        }
        if (value->is_string()) {
            const std::string& s = value->get_ref<const std::string&>();
            if (s == "NaN")
                entry.real = std::nanf("");
            else if (s == "Infinity")
                entry.real = INFINITY;
            else if (s == "-Infinity")
                entry.real = -INFINITY;
            else
                return false;
            return true;
        }
    }
    return false;
}

// Replaces the whole in-memory state, unsaved changes included. loaded is set before the file is
// read, so a missing or unreadable file counts as loaded with no entries and is not tried again on
// each access.
void Load() {
    State& s = S();
    s.loaded = true;
    s.folderVersion = DataFolders::version();
    s.file = DataFolders::persistent() + "/" + kFileName;
    s.entries.clear();
    s.dirty = false;
    // A save killed before its rename leaves its temporary file; the real file is whole either way.
    const std::string tmp = s.file + ".tmp";
    if (FileIO::IsFile(tmp)) {
        if (std::remove(tmp.c_str()) == 0)
            Debug::Log("PlayerPrefs: removed '" + tmp + "' left by an interrupted save");
        else
            Debug::LogWarning("PlayerPrefs: cannot remove '" + tmp + "' left by an interrupted save");
    }
    std::optional<std::string> text = FileIO::ReadAll(s.file);
    if (!text) return;
    std::string why;
    // The nesting depth is checked on the raw text, before the parser gets to work on it.
    if (!JsonLimits::CheckDepth(*text, why)) {
        KeepAside(s.file, why);
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        KeepAside(s.file, "not valid JSON");
        return;
    }
    auto entries = doc.is_object() ? doc.find("entries") : doc.end();
    if (entries == doc.end() || !entries->is_array()) {
        KeepAside(s.file, "no list of entries");
        return;
    }
    int skipped = 0;
    // One bad entry costs just itself, not the rest of the file. If a key occurs twice, the later
    // entry wins.
    for (const json& e : *entries) {
        std::string key;
        Entry entry;
        if (ParseEntry(e, key, entry))
            s.entries[key] = std::move(entry);
        else
            ++skipped;
    }
    if (skipped > 0)
        Debug::LogWarning("PlayerPrefs: skipped " + std::to_string(skipped) + " malformed entries in '" + s.file + "'");
}

// Entry point for access to the state. Calling S directly could use entries that were never loaded
// or that belong to the previous data folder.
State& Ready() {
    State& s = S();
    if (!s.loaded || s.folderVersion != DataFolders::version()) {
        if (s.loaded && s.dirty) Debug::LogWarning("PlayerPrefs: the data folder changed; unsaved preferences dropped");
        Load();
    }
    return s;
}

// A key stored with another type counts as absent, so GetInt on a value set by SetFloat returns
// the default. The pointer refers into the map and must not be kept across a deletion or a reload.
const Entry* Find(const std::string& key, Entry::Type type) {
    State& s = Ready();
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.type == type ? &it->second : nullptr;
}

// Replaces the entry whole, so setting a key again may also change its type.
void Put(const std::string& key, Entry e) {
    State& s = Ready();
    s.entries[key] = std::move(e);
    s.dirty = true;
}

}  // namespace

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Entry e;
    e.type = Entry::Type::String;
    e.text = value;
    Put(key, std::move(e));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Entry* e = Find(key, Entry::Type::String);
    return e ? e->text : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Entry e;
    e.type = Entry::Type::Int;
    e.integer = value;
    Put(key, std::move(e));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Entry* e = Find(key, Entry::Type::Int);
    return e ? e->integer : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Entry e;
    e.type = Entry::Type::Float;
    e.real = value;
    Put(key, std::move(e));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Entry* e = Find(key, Entry::Type::Float);
    return e ? e->real : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Ready().entries.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& s = Ready();
    // Deleting an unknown key changes nothing, so it does not cause a write.
    if (s.entries.erase(key) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    State& s = Ready();
    if (!s.entries.empty()) s.dirty = true;
    s.entries.clear();
}

bool PlayerPrefs::Save() {
    State& s = Ready();
    // A missing file is written even when nothing changed, so success means that the file exists.
    if (!s.dirty && FileIO::IsFile(s.file)) return true;
    json doc;
    doc["format"] = "PlayerPrefs";
    doc["version"] = kFormatVersion;
    json list = json::array();
    for (const auto& [key, e] : s.entries) {
        json j;
        PutText(j, "key", key);
        switch (e.type) {
            case Entry::Type::String:
                j["type"] = "string";
                PutText(j, "value", e.text);
                break;
            case Entry::Type::Int:
                j["type"] = "int";
                j["value"] = e.integer;
                break;
            case Entry::Type::Float:
                j["type"] = "float";
                // JSON has no NaN or infinities; keep them as words.
                if (std::isnan(e.real))
                    j["value"] = "NaN";
                else if (std::isinf(e.real))
                    j["value"] = e.real > 0 ? "Infinity" : "-Infinity";
                else
                    j["value"] = static_cast<double>(e.real);
                break;
        }
        list.push_back(std::move(j));
    }
    doc["entries"] = std::move(list);
    // On failure dirty stays set, so a later Save tries again.
    if (!FileIO::WriteAtomic(s.file, doc.dump(1, '\t'))) {
        Debug::LogError("PlayerPrefs: could not save '" + s.file + "'");
        return false;
    }
    s.dirty = false;
    return true;
}

// Bypasses Ready, so unsaved changes are dropped without its warning.
void PlayerPrefs::Reload() { Load(); }

}  // namespace engine
