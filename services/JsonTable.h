#pragma once
// A hash table of a bucket: key text to boxed value, enumerated in insertion order so that the
// stored text of a bucket is the same every time it is written.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/JsonValue.h"

namespace VTCore::SaveData {

class JsonTable {
public:
    using Entry = std::pair<std::string, JsonValue>;

    const JsonValue* Find(const std::string& key) const;
    JsonValue* Find(const std::string& key);
    bool Contains(const std::string& key) const { return m_index.count(key) != 0; }
    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(const std::string& key, JsonValue value);
    // False when the key was absent.
    bool Remove(const std::string& key);
    void Clear();
    void Reserve(size_t n);

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    // Same keys with equal values, in any order.
    bool operator==(const JsonTable& o) const;

private:
    std::vector<Entry> m_entries;                     // insertion order
    std::unordered_map<std::string, size_t> m_index;  // key -> position in m_entries
};

}  // namespace VTCore::SaveData
