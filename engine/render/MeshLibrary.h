#pragma once
// Shared meshes by name: the primitives ("Cube", "Sphere", ...) and model files by path relative
// to the resources folder, extension optional ("Models/Truck" -> Resources/Models/Truck.obj).
// Each is built or read once; a missing model logs once and stays missing.
#include <memory>
#include <string>

#include "engine/render/PrimitiveMesh.h"

namespace engine {

class MeshLibrary {
public:
    static std::shared_ptr<Mesh> Get(const std::string& nameOrPath);
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // Forgets every cached mesh (tests, resource reloads); meshes in use stay alive with their users.
    static void Clear();
};

}  // namespace engine
