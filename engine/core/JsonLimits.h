#pragma once
// Limits every JSON reader applies to outside text before parsing it. Parsing and walking a value
// recurse once per level of nesting, so a hostile file of a few hundred kilobytes of brackets
// would otherwise exhaust the stack.
#include <string>
#include <string_view>

namespace engine {

class JsonLimits {
public:
    // Arrays and objects nested deeper than this are refused (the save store uses the same limit).
    static constexpr int kMaxDepth = 256;

    // False, with a reason giving the line and column, when arrays and objects nest deeper than
    // kMaxDepth. Brackets inside strings do not count. Linear in the text, no allocation.
    static bool CheckDepth(std::string_view text, std::string& error);
};

}  // namespace engine
