#pragma once
// An owned JSON value for code that only sees the forward declaration of the JSON type (the
// templates of JsonUtility): parsing and printing happen out of line.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace engine {

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // False with a message (position included) when the text is not JSON, holds a number beyond a
    // double or nests deeper than JsonLimits::kMaxDepth.
    bool Parse(std::string_view text, std::string& error);
    Json& root() { return *m_root; }
    const Json& root() const { return *m_root; }
    // Compact (no whitespace) or pretty text.
    std::string Dump(bool pretty) const;

private:
    std::unique_ptr<Json> m_root;
};

}  // namespace engine
