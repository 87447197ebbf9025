/*
 * Turns a recorded run into compact JSON and back. ToJson appends the text piece by piece through
 * the Append helpers. FromJson checks nesting, parses the text into a tree, and then copies it
 * field by field through Reader, which stops at the first problem and describes it with its path.
 * A run is handed out only after every check has passed, so callers get either a complete object
 * or null with an error text.
 */
#include "kit/motion/GhostData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace VTGameplay {

namespace {

void AppendNumber(std::string& out, float v) {
    // A non-finite number has no JSON form; it would make the whole file unreadable.
    if (!std::isfinite(v)) v = 0.0f;
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is a point everywhere, and it writes the
    // shortest text that reads back as the same float: 0.1f becomes 0.1. That form is far shorter
    // than the buffer, so the result needs no error check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

void AppendInt(std::string& out, int32_t v) { out += std::to_string(v); }

void AppendVector(std::string& out, const engine::Vector3& v) {
    out += "{\"x\":";
    AppendNumber(out, v.x);
    out += ",\"y\":";
    AppendNumber(out, v.y);
    out += ",\"z\":";
    AppendNumber(out, v.z);
    out += '}';
}

// Writes a quoted JSON string. Quotes, backslashes and control characters must be escaped or the
// text would not parse again; bytes from 0x20 up pass through unchanged, which keeps UTF-8
// sequences whole.
void AppendString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned on purpose: where char is signed, the bytes of a UTF-8 sequence would be negative
    // and fall into the control character branch.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

using Json = nlohmann::json;

// Typed access to the parsed tree. Each check returns false or null after writing the error, so
// calls can be chained with && and the first failure is the one reported, for example
// "/m_frames/3/position/x: not a number".
struct Reader {
    std::string& error;

    bool Fail(const std::string& where, const std::string& what) {
        // The root has an empty path and is shown as "/".
        error = (where.empty() ? std::string("/") : where) + ": " + what;
        return false;
    }
    // The pointer leads into the parsed tree, so it is valid only while that tree lives and stays
    // unchanged.
    const Json* Member(const Json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }
    bool Number(const Json& object, const char* key, const std::string& where, float& out) {
        const Json* j = Member(object, key, where);
        if (!j) return false;
        // Whole numbers pass too, so a value written as 3 and one written as 3.0 both load.
        if (!j->is_number()) return Fail(where + "/" + key, "not a number");
        out = static_cast<float>(j->get<double>());
        return true;
    }
    bool Integer(const Json& object, const char* key, const std::string& where, int32_t& out) {
        const Json* j = Member(object, key, where);
        if (!j) return false;
        // A value with a decimal point is refused here, even 3.0, because the parser stores it as
        // floating point.
        if (!j->is_number_integer()) return Fail(where + "/" + key, "not an integer");
        // Masks written as unsigned 32-bit numbers (bit 31 set) read back as the same bits.
        if (j->is_number_unsigned()) {
            // The parser stores non-negative integers as unsigned, so this branch takes them all:
            // 2147483648 comes back as -2147483648, while 4294967296 is out of range.
            uint64_t u = j->get<uint64_t>();
            if (u > std::numeric_limits<uint32_t>::max()) return Fail(where + "/" + key, "out of range");
            out = static_cast<int32_t>(static_cast<uint32_t>(u));
            return true;
        }
        // Only negative numbers get here, and the wide type lets the range be tested before
        // narrowing.
        int64_t v = j->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return Fail(where + "/" + key, "out of range");
        out = static_cast<int32_t>(v);
        return true;
    }
    // Tested before members are looked up, so a value of the wrong type is reported as such and
    // not as a missing key.
    bool Object(const Json& j, const std::string& where) {
        if (!j.is_object()) return Fail(where, "not an object");
        return true;
    }
    bool Vector(const Json& object, const char* key, const std::string& where, engine::Vector3& out) {
        const Json* j = Member(object, key, where);
        if (!j) return false;
        std::string at = where + "/" + key;
        // Components are written straight into out, so after a failure it may be partly filled;
        // FromJson then drops the whole run.
        return Object(*j, at) && Number(*j, "x", at, out.x) && Number(*j, "y", at, out.y) && Number(*j, "z", at, out.z);
    }
    // The four components are taken as stored; the length of the quaternion isn't checked or
    // normalized.
    bool Rotation(const Json& object, const char* key, const std::string& where, engine::Quaternion& out) {
        const Json* j = Member(object, key, where);
        if (!j) return false;
        std::string at = where + "/" + key;
        return Object(*j, at) && Number(*j, "x", at, out.x) && Number(*j, "y", at, out.y) &&
               Number(*j, "z", at, out.z) && Number(*j, "w", at, out.w);
    }
};

}  // namespace

// Assembled by hand because nlohmann::json sorts object keys by default, which would lose the
// declaration order.
std::string GhostData::ToJson() const {
    std::string out;
    // Only an estimate to save reallocations; the string still grows when metadata makes frames
    // longer.
    out.reserve(64 + m_frames.size() * 120);
    out += "{\"m_fileName\":";
    AppendString(out, m_fileName);
    out += ",\"m_recordingTime\":";
    AppendNumber(out, m_recordingTime);
    out += ",\"m_frameRate\":";
    AppendNumber(out, m_frameRate);
    out += ",\"m_frames\":[";
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const Frame& f = m_frames[i];
        // The comma goes before each element except the first, so none trails at the end.
        if (i) out += ',';
        out += "{\"position\":";
        AppendVector(out, f.position);
        out += ",\"rotation\":{\"x\":";
        AppendNumber(out, f.rotation.x);
        out += ",\"y\":";
        AppendNumber(out, f.rotation.y);
        out += ",\"z\":";
        AppendNumber(out, f.rotation.z);
        out += ",\"w\":";
        AppendNumber(out, f.rotation.w);
        out += "},\"events\":";
        AppendInt(out, f.events);
        // Written even when empty, as []; the reader also accepts a missing list or null.
        out += ",\"metadata\":[";
        for (size_t k = 0; k < f.metadata.size(); ++k) {
            const Metadata& m = f.metadata[k];
            if (k) out += ',';
            out += "{\"key\":";
            AppendInt(out, m.key);
            out += ",\"vector3Value\":";
            AppendVector(out, m.vector3Value);
            out += ",\"integerValue\":";
            AppendInt(out, m.integerValue);
            out += ",\"floatValue\":";
            AppendNumber(out, m.floatValue);
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

std::shared_ptr<GhostData> GhostData::FromJson(const std::string& text, std::string& error) {
    // Works on the raw text, so input nested too deeply is turned away before a tree is built from
    // it.
    if (!engine::JsonLimits::CheckDepth(text, error)) return nullptr;
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // turns into an error.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    Reader r{error};
    auto data = std::make_shared<GhostData>();
    if (!r.Object(root, "")) return nullptr;
    const Json* name = r.Member(root, "m_fileName", "");
    if (!name) return nullptr;
    if (!name->is_string()) {
        r.Fail("/m_fileName", "not a string");
        return nullptr;
    }
    data->m_fileName = name->get<std::string>();
    if (!r.Number(root, "m_recordingTime", "", data->m_recordingTime)) return nullptr;
    if (!r.Number(root, "m_frameRate", "", data->m_frameRate)) return nullptr;
    // Playback turns the clock into a sample index through the rate.
    if (!std::isfinite(data->m_frameRate) || data->m_frameRate <= 0.0f) {
        r.Fail("/m_frameRate", "not a positive number of samples per second");
        return nullptr;
    }
    const Json* frames = r.Member(root, "m_frames", "");
    if (!frames) return nullptr;
    if (!frames->is_array()) {
        r.Fail("/m_frames", "not an array");
        return nullptr;
    }
    data->m_frames.reserve(frames->size());
    for (size_t i = 0; i < frames->size(); ++i) {
        const Json& jf = (*frames)[i];
        const std::string at = "/m_frames/" + std::to_string(i);
        Frame f;
        // The object test must come first in the chain, and the path in at tells which sample
        // failed.
        if (!r.Object(jf, at) || !r.Vector(jf, "position", at, f.position) ||
            !r.Rotation(jf, "rotation", at, f.rotation) || !r.Integer(jf, "events", at, f.events))
            return nullptr;
        // A sample without metadata may leave the list out or write null.
        auto meta = jf.find("metadata");
        if (meta != jf.end() && !meta->is_null()) {
            if (!meta->is_array()) {
                r.Fail(at + "/metadata", "not an array");
                return nullptr;
            }
            for (size_t k = 0; k < meta->size(); ++k) {
                const Json& jm = (*meta)[k];
                const std::string mat = at + "/metadata/" + std::to_string(k);
                Metadata m;
                if (!r.Object(jm, mat) || !r.Integer(jm, "key", mat, m.key) ||
                    !r.Vector(jm, "vector3Value", mat, m.vector3Value) ||
                    !r.Integer(jm, "integerValue", mat, m.integerValue) ||
                    !r.Number(jm, "floatValue", mat, m.floatValue))
                    return nullptr;
                f.metadata.push_back(m);
            }
        }
        // f is new in each pass, so moving it hands over its metadata list without a copy.
        data->m_frames.push_back(std::move(f));
    }
    // Every recording starts with the pose it began in.
    if (data->m_frames.empty()) {
        r.Fail("/m_frames", "holds no samples");
        return nullptr;
    }
    return data;
}

}  // namespace VTGameplay
