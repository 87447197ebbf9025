/*
 * Keeps entries in a vector for their order and a hash map from key to vector position for lookup.
 * Set and Remove change both together, because each index value must stay the position of its
 * key's entry.
 */
#include "services/JsonTable.h"

namespace VTCore::SaveData {

const JsonValue* JsonTable::Find(const std::string& key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

JsonValue* JsonTable::Find(const std::string& key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

void JsonTable::Set(const std::string& key, JsonValue value) {
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        m_entries[it->second].second = std::move(value);
        return;
    }
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, std::move(value));
}

bool JsonTable::Remove(const std::string& key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    size_t pos = it->second;
    m_index.erase(it);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries behind the gap moved down by one: removing a from a, b, c takes b from 1 to 0 and c
    // from 2 to 1.
    for (size_t i = pos; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
    return true;
}

void JsonTable::Clear() {
    m_entries.clear();
    m_index.clear();
}

void JsonTable::Reserve(size_t n) {
    m_entries.reserve(n);
    m_index.reserve(n);
}

bool JsonTable::operator==(const JsonTable& o) const {
    // Keys are unique, so once sizes match, finding each key in the other table rules out extra
    // keys there.
    if (size() != o.size()) return false;
    for (const auto& [key, value] : m_entries) {
        const JsonValue* other = o.Find(key);
        if (!other || *other != value) return false;
    }
    return true;
}

}  // namespace VTCore::SaveData
