#include "engine/core/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace engine {

JsonDocument::JsonDocument() : m_root(std::make_unique<Json>()) {}
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    try {
        *m_root = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for a double ("1e400") fails as out_of_range.
        error = e.what();
        return false;
    }
}

std::string JsonDocument::Dump(bool pretty) const {
    return pretty ? JsonText::Pretty(*m_root) : JsonText::Compact(*m_root);
}

}  // namespace engine
