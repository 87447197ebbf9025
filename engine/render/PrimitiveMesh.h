#pragma once
// The built-in shapes, sized as game developers expect them:
//   Cube      1 x 1 x 1, centred
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 (y -1..1), flat caps
//   Capsule   diameter 1, height 2 (hemispheres centred at y = +-0.5)
//   Plane     10 x 10 in XZ, facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class PrimitiveMesh {
public:
    // A new mesh of the shape.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // The shape's name ("Cube") and back; false for a name that is no primitive.
    static const char* Name(PrimitiveType type);
    static bool FromName(const std::string& name, PrimitiveType& out);
};

}  // namespace engine
