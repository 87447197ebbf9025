/*
 * Walks the raw text once and tracks how many brackets are open, without checking that they match
 * or that the rest is JSON. It refuses the text at the first bracket past the limit.
 */
#include "engine/core/JsonLimits.h"

namespace engine {

bool JsonLimits::CheckDepth(std::string_view text, std::string& error) {
    int depth = 0;
    bool inString = false;
    // Set for the one character after a backslash, so that in "a\"[" the inner quote does not end
    // the string and the bracket is not counted.
    bool escaped = false;
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Both kinds of bracket share one count: the 256th open level passes, the 257th fails.
            // The column counts bytes from 1.
            if (++depth > kMaxDepth) {
                error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at line " + std::to_string(line) +
                        ", column " + std::to_string(i - lineStart + 1);
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Unbalanced closers are the parser's to report.
            if (depth > 0) --depth;
        }
    }
    return true;
}

}  // namespace engine
