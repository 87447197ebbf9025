#pragma once
// Reads the small OBJ subset our models use: `v`, `vt`, `vn` and polygonal `f` lines (v, v/vt,
// v//vn, v/vt/vn; negative indices count from the end), other statements ignored. OBJ files are
// right-handed, so z is mirrored on load. Faces without normals get smooth ones.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class ModelLoader {
public:
    // Null, with the reason (and line number) in `error`, for text that is not a usable model.
    static std::shared_ptr<Mesh> ParseObj(std::string_view text, const std::string& name, std::string* error);
    // Reads and parses a file; logs an error naming the file and returns null when it fails.
    static std::shared_ptr<Mesh> LoadObjFile(const std::string& path);
};

}  // namespace engine
