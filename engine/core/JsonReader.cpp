/*
 * Turns parsed JSON values into typed fields and reports a mismatch with the source name and the
 * JSON pointer of the value. Push and Pop keep that path in step with the reading, and
 * BeginObject, Member and EndObject together find keys that nobody asked for. Failures go through
 * ErrorAt to the sink or the log. References are queued as pointers to their slot and to their
 * JSON, so both must stay in place until ResolveReferences has run.
 */
#include "engine/core/JsonReader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/FieldReader.h"

namespace engine {

namespace {
// Past this many lines a broken file is summarised instead of flooding the log.
constexpr int kMaxLoggedErrors = 20;

std::string Got(const Json& j) { return std::string(", got ") + j.type_name(); }

// JSON pointer escaping of one key.
std::string EscapeKey(std::string_view key) {
    // A single pass keeps the tilde of an escape from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

JsonReader::JsonReader(std::string source) : m_source(std::move(source)) {}

JsonReader::~JsonReader() {
    // The first 20 errors were logged as they came, so 23 errors end in "3 more errors not shown".
    // With a sink nothing was held back and no summary is due.
    if (m_errors > kMaxLoggedErrors && !m_sink)
        Debug::LogError(m_source + ": " + std::to_string(m_errors - kMaxLoggedErrors) + " more errors not shown");
}

void JsonReader::Error(std::string_view message) { ErrorAt(path(), message); }

void JsonReader::ErrorAt(const std::string& where, std::string_view message) {
    // Counted before the sink and the limit are looked at, so errorCount() includes messages that
    // were not logged.
    ++m_errors;
    std::string line = m_source + ": " + (where.empty() ? "/" : where) + ": " + std::string(message);
    if (m_sink) {
        m_sink->push_back(std::move(line));
        return;
    }
    if (m_errors > kMaxLoggedErrors) return;
    Debug::LogError(line);
}

void JsonReader::Push(std::string_view key) { m_path.push_back(EscapeKey(key)); }
void JsonReader::PushIndex(size_t index) { m_path.push_back(std::to_string(index)); }
void JsonReader::Pop() {
    if (!m_path.empty()) m_path.pop_back();
}

// Joins the segments, which Push has already escaped: "objects" and "0" give "/objects/0". At the
// root the result is empty, and ErrorAt shows it as "/".
std::string JsonReader::path() const {
    std::string p;
    for (const std::string& s : m_path) {
        p += '/';
        p += s;
    }
    return p;
}

bool JsonReader::BeginObject(const Json& j) {
    if (!j.is_object()) {
        Error("expected an object" + Got(j));
        return false;
    }
    // Each open object has its own list of requested keys, so nested objects do not mix theirs.
    // Nothing is pushed on failure, and EndObject should then not be called.
    m_used.emplace_back();
    return true;
}

void JsonReader::EndObject(const Json& j, std::string_view owner) {
    if (m_used.empty()) return;
    // The list is taken off before the strict check, so the nesting stays balanced for lenient
    // readers too.
    std::vector<std::string_view> used = std::move(m_used.back());
    m_used.pop_back();
    if (!m_strict) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (std::string_view u : used)
            if (u == key) {
                known = true;
                break;
            }
        if (known) continue;
        // Pushed for the message only, so that the path names the unknown key and not just the
        // object around it.
        Push(key);
        Error("unknown field '" + key + "' (not listed by " + std::string(owner) + ")");
        Pop();
    }
}

const Json* JsonReader::Member(const Json& object, std::string_view name) {
    // The name is noted even when the object lacks it, and it goes to the innermost open object,
    // whichever object was passed. Only a view is stored, so the characters must live until
    // EndObject.
    if (!m_used.empty()) m_used.back().push_back(name);
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

bool JsonReader::ReadBool(const Json& j, bool& out) {
    if (!j.is_boolean()) {
        Error("expected true or false" + Got(j));
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool JsonReader::ReadInt(const Json& j, int64_t& out, int64_t min, int64_t max) {
    int64_t v = 0;
    // Tested before is_number_integer(), which is also true for unsigned values. Anything above
    // INT64_MAX would not survive the cast.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) {
            Error(std::to_string(u) + " is out of range");
            return false;
        }
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::fabs(j.get<double>()) < 9.2e18) {
        // Floats with a whole value are taken as integers: 3.0 and 1e3 pass, 3.5 does not. The
        // bound of 9.2e18 lies below INT64_MAX (about 9.22e18), so the cast cannot overflow.
        v = static_cast<int64_t>(j.get<double>());
    } else {
        Error("expected an integer" + Got(j));
        return false;
    }
    // Both ends are allowed values. On failure `out` has not been written.
    if (v < min || v > max) {
        Error(std::to_string(v) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        return false;
    }
    out = v;
    return true;
}

bool JsonReader::ReadUInt(const Json& j, uint64_t& out, uint64_t max) {
    int64_t v = 0;
    // Compared here directly, because ReadInt stops at INT64_MAX while `max` may reach UINT64_MAX.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > max) {
            Error(std::to_string(u) + " is out of range [0, " + std::to_string(max) + "]");
            return false;
        }
        out = u;
        return true;
    }
    // Negative integers and floats arrive here: -1 fails against the minimum of 0, and 5.0 becomes
    // 5 before it is compared with `max`.
    if (!ReadInt(j, v, 0, INT64_MAX)) return false;
    if (static_cast<uint64_t>(v) > max) {
        Error(std::to_string(v) + " is out of range [0, " + std::to_string(max) + "]");
        return false;
    }
    out = static_cast<uint64_t>(v);
    return true;
}

bool JsonReader::ReadNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    // JSON has no NaN or infinities; the writer spells them out.
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::nan("");
            return true;
        }
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
            return true;
        }
    }
    Error("expected a number" + Got(j));
    return false;
}

bool JsonReader::ReadString(const Json& j, std::string& out) {
    if (!j.is_string()) {
        Error("expected a string" + Got(j));
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Names and slots of `out` are paired by index. Good members are stored as they are met, so
// ReadQuaternion and ReadColor pass a local array and copy it over only when the whole read
// succeeded.
bool JsonReader::ReadNamedNumbers(const Json& j, const char* const* names, float* out, int count, const char* what) {
    // Members left out keep the value already in `out`.
    BeginObject(j);
    bool ok = true;
    // Goes on after a bad number, so one pass reports all of them.
    for (int i = 0; i < count; ++i) {
        const Json* m = Member(j, names[i]);
        if (!m) continue;
        double v = 0.0;
        Push(names[i]);
        if (ReadNumber(*m, v))
            out[i] = static_cast<float>(v);
        else
            ok = false;
        Pop();
    }
    EndObject(j, what);
    return ok;
}

bool JsonReader::ReadVector(const Json& j, float* out, int count) {
    // These four names, like the four slots of `tmp` below, limit `count` to 4.
    static const char* const kNames[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count) {
            Error("expected " + std::to_string(count) + " numbers, got " + std::to_string(j.size()));
            return false;
        }
        // Numbers land here first, so a bad element, such as the third of [1, 2, "a"], leaves
        // `out` untouched.
        double tmp[4] = {};
        for (int i = 0; i < count; ++i) {
            PushIndex(static_cast<size_t>(i));
            bool ok = ReadNumber(j[static_cast<size_t>(i)], tmp[i]);
            Pop();
            if (!ok) return false;
        }
        for (int i = 0; i < count; ++i) out[i] = static_cast<float>(tmp[i]);
        return true;
    }
    if (j.is_object()) return ReadNamedNumbers(j, kNames, out, count, "a vector");
    Error("expected an array of " + std::to_string(count) + " numbers" + Got(j));
    return false;
}

bool JsonReader::ReadQuaternion(const Json& j, Quaternion& out) {
    // The key alone picks this form. An "x" next to "euler" is not read, and a strict reader
    // reports it as unknown.
    if (j.is_object() && j.contains("euler")) {
        BeginObject(j);
        // Angles left out of the object form count as 0 and are not taken from the current
        // rotation.
        float e[3] = {};
        Push("euler");
        bool ok = ReadVector(*Member(j, "euler"), e, 3);
        Pop();
        EndObject(j, "a rotation");
        if (ok) out = Quaternion::Euler(Vector3(e[0], e[1], e[2]));
        return ok;
    }
    // Starts from the current value, so an object that names only "y" keeps the other three
    // components.
    float c[4] = {out.x, out.y, out.z, out.w};
    if (!ReadVector(j, c, 4)) return false;
    // Four zeros describe no rotation. Other lengths are passed on as read, without being
    // normalised here.
    if (c[0] == 0.0f && c[1] == 0.0f && c[2] == 0.0f && c[3] == 0.0f) {
        Error("a rotation of length zero");
        return false;
    }
    out = Quaternion(c[0], c[1], c[2], c[3]);
    return true;
}

bool JsonReader::ReadColor(const Json& j, Color& out) {
    if (j.is_string()) {
        // Parsed into a local, so text that is not a colour leaves `out` alone.
        Color c;
        if (!Color::TryParseHtml(j.get_ref<const std::string&>().c_str(), c)) {
            Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j.get<std::string>() + "\"");
            return false;
        }
        out = c;
        return true;
    }
    // Three numbers mean an opaque colour. An array of four falls through to the last read below,
    // which takes alpha from it.
    if (j.is_array() && j.size() == 3) {
        float c[3] = {};
        if (!ReadVector(j, c, 3)) return false;
        out = Color(c[0], c[1], c[2], 1.0f);
        return true;
    }
    if (j.is_object()) {
        static const char* const kNames[] = {"r", "g", "b", "a"};
        // Channels left out keep their current value: {"a": 0.5} changes alpha only.
        float c[4] = {out.r, out.g, out.b, out.a};
        bool ok = ReadNamedNumbers(j, kNames, c, 4, "a colour");
        if (ok) out = Color(c[0], c[1], c[2], c[3]);
        return ok;
    }
    // Whatever matched no form above also ends here, and ReadVector words the error: [1, 0] gives
    // "expected 4 numbers, got 2".
    float c[4] = {};
    if (!ReadVector(j, c, 4)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool JsonReader::ReadRect(const Json& j, Rect& out) {
    if (j.is_object()) {
        static const char* const kNames[] = {"x", "y", "width", "height"};
        // In the same order as kNames, since the loop pairs key and field by index.
        float* fields[] = {&out.x, &out.y, &out.width, &out.height};
        BeginObject(j);
        bool ok = true;
        for (int i = 0; i < 4; ++i) {
            const Json* m = Member(j, kNames[i]);
            if (!m) continue;
            double v = 0.0;
            Push(kNames[i]);
            if (ReadNumber(*m, v))
                *fields[i] = static_cast<float>(v);
            else
                ok = false;
            Pop();
        }
        EndObject(j, "a rectangle");
        return ok;
    }
    float c[4] = {};
    if (!ReadVector(j, c, 4)) return false;
    out = Rect{c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonReader::ReadActionArg(const Json& j, ActionArg& out) {
    if (j.is_null()) {
        out = ActionArg();
    } else if (j.is_boolean()) {
        out = ActionArg::Bool(j.get<bool>());
    } else if (j.is_number_integer()) {
        // The way a number is written decides its type: 2 becomes an Int, 2.0 a Float. The range
        // passed to ReadInt keeps the narrowing to int from losing digits.
        int64_t v = 0;
        if (!ReadInt(j, v, INT32_MIN, INT32_MAX)) return false;
        out = ActionArg::Int(static_cast<int>(v));
    } else if (j.is_number_float()) {
        out = ActionArg::Float(j.get<float>());
    } else if (j.is_string()) {
        out = ActionArg::String(j.get<std::string>());
    } else if (j.is_object()) {
        // The type is fixed now and the target follows later. The queued reference holds the
        // address of out.objectValue, so `out` must not move before ResolveReferences.
        out = ActionArg();
        out.type = ActionArg::Type::Object;
        ReadRef(j, &out.objectValue, &detail::AssignRef<Object>);
    } else {
        Error("expected an action argument (null, bool, number, string or reference)" + Got(j));
        return false;
    }
    return true;
}

void JsonReader::ReadRef(const Json& j, void* slot, RefAssigner assign) {
    if (j.is_null()) {
        // Null needs no lookup, so it is assigned at once and not queued.
        assign(slot, nullptr);
        return;
    }
    // Only the presence of a key is checked here; judging its value is left to the resolver.
    if (!j.is_object() || (!j.contains("ref") && !j.contains("prefab"))) {
        Error("expected a reference: null, {\"ref\": id} or {\"prefab\": \"Path\"}" + Got(j));
        return;
    }
    // The path is copied as text because m_path will have moved on by the time the reference is
    // resolved.
    m_refs.push_back({slot, assign, &j, path()});
}

bool JsonReader::IsNull(const Json& j) { return j.is_null(); }

long JsonReader::ArraySize(const Json& j) {
    if (!j.is_array()) {
        Error("expected an array" + Got(j));
        // Kept apart from 0, which is the answer for an empty array.
        return -1;
    }
    return static_cast<long>(j.size());
}

// The index is not checked, so it must be below the size ArraySize returned.
const Json& JsonReader::At(const Json& j, size_t index) { return j[index]; }

void JsonReader::ResolveReferences(const Resolver& resolve) {
    // Taken out first, so that a reference recorded while `resolve` runs waits for the next call
    // and does not grow the list being walked.
    std::vector<PendingRef> refs = std::move(m_refs);
    m_refs.clear();
    for (PendingRef& p : refs) {
        std::string error;
        Object* target = resolve(*p.spec, error);
        // The text decides, not the pointer: a null target without an error is still assigned. A
        // failed reference is skipped, and the rest are still resolved.
        if (!error.empty()) {
            ErrorAt(p.path, error);
            continue;
        }
        switch (p.assign(p.slot, target)) {
            case RefAssign::Ok:
                break;
            case RefAssign::WrongType:
                ErrorAt(p.path, "'" + target->name() + "' is not of the type this reference holds");
                break;
        }
    }
}

}  // namespace engine
