#pragma once
// JSON as text for files people read and edit: objects one key per line, short lists of plain
// values on one line ([0, 1.5, 0]). Text that is not valid UTF-8 is written with replacement
// characters instead of failing.
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

class JsonText {
public:
    static std::string Pretty(const Json& j);
    // No whitespace at all.
    static std::string Compact(const Json& j);
};

}  // namespace engine
