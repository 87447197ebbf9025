/*
 * Keeps the JSON library's full type out of the header: the value sits behind a pointer and is
 * created, parsed, printed and destroyed here. Parse builds the new value before assigning it, so
 * a failed call leaves the previous root in place.
 */
#include "engine/core/JsonDocument.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/JsonText.h"

namespace engine {

JsonDocument::JsonDocument() : m_root(std::make_unique<Json>()) {}
JsonDocument::~JsonDocument() = default;

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    // Has to run first, because the parser itself recurses with the nesting.
    if (!JsonLimits::CheckDepth(text, error)) return false;
    try {
        *m_root = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        // Besides syntax errors the parser throws for numbers beyond a double (1e309).
        error = e.what();
        return false;
    }
}

std::string JsonDocument::Dump(bool pretty) const {
    return pretty ? JsonText::Pretty(*m_root) : JsonText::Compact(*m_root);
}

}  // namespace engine
