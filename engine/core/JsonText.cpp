/*
 * Prints a JSON value either in one compact dump or through Write, which recurses over objects and
 * arrays and chooses between one line and one entry per line. Keys and plain values go through
 * Scalar in both cases, so quoting and the handling of bad UTF-8 are the same.
 */
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::string Scalar(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Appends at the current position: the caller has already written the indentation and any key, and
// `indent` serves only the lines that follow.
void Write(std::string& out, const Json& j, int indent) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        // Small records of plain values (references, mostly) stay on one line.
        bool flat = j.size() <= 4;
        // An empty object or array counts as structured too, so {"a": []} is spread over several
        // lines.
        for (auto it = j.begin(); flat && it != j.end(); ++it) flat = !it.value().is_structured();
        if (flat) {
            std::string line = "{";
            size_t i = 0;
            for (auto it = j.begin(); it != j.end(); ++it, ++i)
                line += (i ? ", " : "") + Scalar(Json(it.key())) + ": " + Scalar(it.value());
            line += "}";
            // The line is built aside because its length is known only afterwards. The 72
            // characters cover the record alone, not the indentation or the key in front of it.
            if (line.size() <= 72) {
                out += line;
                return;
            }
        }
        out += "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += pad + "  " + Scalar(Json(it.key())) + ": ";
            Write(out, it.value(), indent + 2);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "}";
        return;
    }
    if (j.is_array()) {
        if (j.empty()) {
            out += "[]";
            return;
        }
        // Unlike objects, arrays have no width limit: up to 16 plain values stay on one line
        // however long they are.
        bool flat = j.size() <= 16;
        for (const Json& e : j) flat = flat && !e.is_structured();
        if (flat) {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Scalar(j[i]);
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += pad + "  ";
            Write(out, j[i], indent + 2);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
        return;
    }
    out += Scalar(j);
}

}  // namespace

std::string JsonText::Pretty(const Json& j) {
    std::string out;
    Write(out, j, 0);
    // Added here and not in Write, so that only the whole text ends in a newline, not each nested
    // value.
    out += '\n';
    return out;
}

std::string JsonText::Compact(const Json& j) { return Scalar(j); }

}  // namespace engine
