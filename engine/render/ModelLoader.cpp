/*
 * Turns OBJ text into an indexed Mesh in one pass over its lines. LoadObjFile reads the file and
 * passes the text to ParseObj, which gathers positions, normals and uvs in separate lists and
 * joins them into mesh vertices as faces refer to them. Elements must stand before the faces that
 * use them, as indices are checked against what has been read so far. The first error drops the
 * whole mesh.
 */
#include "engine/render/ModelLoader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/FloatChars.h"

namespace engine {

namespace {

// Sanity limit: a phone game's low-poly model never comes near it, a corrupt file might.
constexpr size_t kMaxVertices = 4u << 20;

// The whole field must be one finite number: 1.5x is refused because reading stops before the end,
// and infinities and NaN are refused even where they parse.
bool ParseFloat(std::string_view s, float& out) {
    auto r = FloatChars::FromChars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Gives a 0-based position in a list of count elements. With count 8, 1 becomes 0, -1 becomes 7
// and -8 becomes 0, while 0, 9 and -9 are refused. On failure out keeps its value, so a corner's
// -1 stays.
bool ParseIndex(std::string_view s, size_t count, long& out) {
    long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
    // 1-based, negative counts back from the latest element.
    long i = v > 0 ? v - 1 : static_cast<long>(count) + v;
    if (i < 0 || static_cast<size_t>(i) >= count) return false;
    out = i;
    return true;
}

// The pieces are views into line and live no longer than its text. The loop runs one step past the
// last character to close the final field. With skipEmpty false, 3//5 gives 3, an empty field and
// 5, which keeps the normal in third place.
std::vector<std::string_view> Split(std::string_view line, char sep, bool skipEmpty) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        bool end = i == line.size() || line[i] == sep || (sep == ' ' && line[i] == '\t');
        if (!end) continue;
        if (!skipEmpty || i > start) out.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    return out;
}

// The position, uv and normal indices of one face corner; -1 marks a missing uv or normal. Corners
// equal in all three share one mesh vertex.
struct Key {
    long v, t, n;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<long>()(k.v) * 73856093u ^ std::hash<long>()(k.t) * 19349663u ^ std::hash<long>()(k.n);
    }
};

}  // namespace

std::shared_ptr<Mesh> ModelLoader::ParseObj(std::string_view text, const std::string& name, std::string* error) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>(name);
    std::unordered_map<Key, uint32_t, KeyHash> corners;
    bool anyMissingNormal = false;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::shared_ptr<Mesh> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };

    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Data may be followed by a comment on the same line, so the cut comes before splitting.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto parts = Split(line, ' ', true);
        if (parts.empty()) continue;
        std::string_view tag = parts[0];
        if (tag == "v" || tag == "vn" || tag == "vt") {
            size_t want = tag == "vt" ? 2 : 3;
            if (parts.size() < want + 1)
                return fail("'" + std::string(tag) + "' needs " + std::to_string(want) + " numbers");
            float c[3] = {0, 0, 0};
            for (size_t i = 0; i < want; ++i)
                if (!ParseFloat(parts[i + 1], c[i])) return fail("bad number '" + std::string(parts[i + 1]) + "'");
            if (positions.size() + normals.size() + uvs.size() > kMaxVertices) return fail("too many vertices");
            // Mirror z: right-handed file, left-handed engine.
            if (tag == "v")
                positions.push_back({c[0], c[1], -c[2]});
            else if (tag == "vn")
                normals.push_back(Vector3(c[0], c[1], -c[2]).normalized());
            else
                uvs.push_back({c[0], c[1]});
        } else if (tag == "f") {
            if (parts.size() < 4) return fail("a face needs at least 3 corners");
            std::vector<uint32_t> face;
            for (size_t i = 1; i < parts.size(); ++i) {
                auto refs = Split(parts[i], '/', false);
                if (refs.empty() || refs.size() > 3) return fail("bad face corner '" + std::string(parts[i]) + "'");
                Key k{-1, -1, -1};
                if (!ParseIndex(refs[0], positions.size(), k.v))
                    return fail("vertex index out of range in '" + std::string(parts[i]) + "'");
                if (refs.size() > 1 && !refs[1].empty() && !ParseIndex(refs[1], uvs.size(), k.t))
                    return fail("uv index out of range in '" + std::string(parts[i]) + "'");
                if (refs.size() > 2 && !refs[2].empty() && !ParseIndex(refs[2], normals.size(), k.n))
                    return fail("normal index out of range in '" + std::string(parts[i]) + "'");
                if (k.n < 0) anyMissingNormal = true;
                // The next free vertex number is stored just for a new corner; a known one returns
                // its old number. A cube with 8 positions and 6 normals ends up with 24 vertices,
                // since each position meets three normals.
                auto [it, added] = corners.try_emplace(k, static_cast<uint32_t>(mesh->vertices.size()));
                if (added) {
                    if (mesh->vertices.size() >= kMaxVertices) return fail("too many vertices");
                    mesh->vertices.push_back(positions[k.v]);
                    mesh->normals.push_back(k.n >= 0 ? normals[k.n] : Vector3::zero());
                    mesh->uv.push_back(k.t >= 0 ? uvs[k.t] : Vector2::zero());
                }
                face.push_back(it->second);
            }
            // Fan triangulation; mirroring z flipped the winding, so the order is reversed too.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {face[0], face[i + 1], face[i]});
        }
        // o, g, s, usemtl, mtllib and the rest carry nothing we draw.
    }
    // Vertices alone do not make a model. This failure belongs to no single line, so the message
    // carries no line number.
    if (mesh->indices.empty()) {
        lineNo = 0;
        if (error) *error = "no faces";
        return nullptr;
    }
    // One corner without a normal is enough to trigger this for the mesh; the zero vectors stored
    // for such corners are placeholders until then.
    if (anyMissingNormal) mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> ModelLoader::LoadObjFile(const std::string& path) {
    std::optional<std::string> text = AssetFiles::Read(path);
    if (!text) {
        Debug::LogError("Model '" + path + "' could not be opened");
        return nullptr;
    }
    std::string error;
    auto mesh = ParseObj(*text, path, &error);
    if (!mesh) Debug::LogError("Model '" + path + "' is not a valid OBJ model (" + error + ")");
    return mesh;
}

}  // namespace engine
