// Mesh data of the primitives and of OBJ models, usable without a GL context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/render/BoundsTransform.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

// Every triangle winds the way its vertex normals face (what back-face culling relies on).
int MiswoundTriangles(const Mesh& m) {
    int bad = 0;
    // Steps by whole triangles and ignores an incomplete tail. The indices are used unchecked, so
    // the mesh must already be valid and have a normal for each vertex.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product points to the side from which the triangle's order counts as its
        // front.
        Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The three normals are summed so that smooth shading doesn't matter. A zero product
        // counts as bad too, which also catches triangles without area.
        if (Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++bad;
    }
    return bad;
}

TEST(MeshTest, PrimitivesHaveTheirDocumentedSizeAndOutwardUnitNormals) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        bool closed;  // convex and closed: normals point away from the centre
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Cylinder, {1, 2, 1}, true}, {PrimitiveType::Capsule, {1, 2, 1}, true},
        {PrimitiveType::Plane, {10, 0, 10}, false}, {PrimitiveType::Quad, {1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        auto mesh = PrimitiveMesh::Create(c.type);
        const char* name = PrimitiveMesh::Name(c.type);
        // Stops the test here, because the checks below dereference the mesh.
        ASSERT_TRUE(mesh) << name;
        std::string error;
        EXPECT_TRUE(mesh->Validate(&error)) << name << ": " << error;
        EXPECT_GT(mesh->triangleCount(), 0) << name;
        EXPECT_EQ(mesh->name(), name);
        // A centre at the origin is also what lets the outward check below use a vertex position
        // as the direction away from the centre.
        EXPECT_EQ(mesh->bounds().center, Vector3::zero()) << name;
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-4f) << name;
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-4f) << name;
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-4f) << name;
        EXPECT_EQ(MiswoundTriangles(*mesh), 0) << name;
        // These two sizes are fatal checks, since the loop below indexes the normals by vertex
        // number.
        ASSERT_EQ(mesh->normals.size(), mesh->vertices.size()) << name;
        ASSERT_EQ(mesh->uv.size(), mesh->vertices.size()) << name;
        int inward = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            EXPECT_NEAR(mesh->normals[i].magnitude(), 1.0f, 1e-4f) << name;
            // Flat shapes are left out: their vertices lie in a plane through the centre, so the
            // product with the normal is 0.
            if (c.closed && Vector3::Dot(mesh->normals[i], mesh->vertices[i]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << name;
    }
    EXPECT_EQ(PrimitiveMesh::Create(PrimitiveType::Plane)->normals[0], Vector3::up());
    EXPECT_EQ(PrimitiveMesh::Create(PrimitiveType::Quad)->normals[0], Vector3::back())
        << "a quad faces a camera that looks along +Z";
}

TEST(MeshTest, PrimitiveNamesRoundTrip) {
    // Covers enumerators 0 to 5; a new primitive needs this bound raised to be tested.
    for (int i = 0; i < 6; ++i) {
        PrimitiveType t = static_cast<PrimitiveType>(i), back;
        ASSERT_TRUE(PrimitiveMesh::FromName(PrimitiveMesh::Name(t), back));
        EXPECT_EQ(back, t);
    }
    PrimitiveType unused;
    EXPECT_FALSE(PrimitiveMesh::FromName("cube", unused)) << "names are case-sensitive";
}

TEST(MeshTest, ObjModelsLoadMirroredIntoOurHandednessWithWindingKept) {
    // A unit square in the XY plane facing +Z in the file (right-handed: towards the viewer).
    const char* text =
        "# square\n"
        "o Square\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n";
    std::string error;
    auto mesh = ModelLoader::ParseObj(text, "square", &error);
    ASSERT_TRUE(mesh) << error;
    // Each corner has its own position and uv, so four vertices are enough, and the quad is split
    // into two triangles that share two of them.
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->triangleCount(), 2);
    EXPECT_EQ(mesh->normals[0], Vector3(0, 0, -1)) << "z is mirrored";
    // Mirroring z turns the normal to -Z, while the corners in file order still give a cross
    // product along +Z. The count is 0 only if the loader also reverses the order of each
    // triangle.
    EXPECT_EQ(MiswoundTriangles(*mesh), 0);
    // The third corner keeps its uv as written, and the vertices keep the order in which the face
    // names them.
    EXPECT_EQ(mesh->uv[2], Vector2(1, 1));

    // Negative indices and faces without normals (smooth normals are made from the winding).
    auto tri = ModelLoader::ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n", "tri", &error);
    // Negative indices count back from the latest vertex, so -3 -2 -1 names the same corners as 1
    // 2 3.
    ASSERT_TRUE(tri) << error;
    EXPECT_EQ(tri->normals[0], Vector3(0, 0, -1));
    EXPECT_EQ(MiswoundTriangles(*tri), 0);
}

TEST(MeshTest, BrokenObjTextIsRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // Indices in OBJ files start at 1, which is why 0 is out of range. The first case names a
    // third vertex when only two exist, so the error points at the face's line.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3"},
        {"v 0 0\n", "line 1"},
        {"v 0 0 x\n", "bad number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", "at least 3"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", "uv index"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "out of range"},
        {"v nan 0 0\n", "bad number"},
        {"", "no faces"},
        {"v 1 2 3\n", "no faces"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ModelLoader::ParseObj(c.text, "bad", &error), nullptr) << c.text;
        // Looks for a fragment only, so the rest of the message may be reworded without breaking
        // the test.
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(MeshTest, LibrarySharesMeshesAndReportsAMissingOneOnce) {
    // The library's state is static and outlives a test, so it is emptied before sharing and error
    // counts are checked.
    MeshLibrary::Clear();
    // Compares pointers, not contents: both lookups must hand out the same mesh.
    EXPECT_EQ(MeshLibrary::Get("Cube"), MeshLibrary::Primitive(PrimitiveType::Cube));
    LogCapture log;
    EXPECT_EQ(MeshLibrary::Get("Models/DoesNotExist"), nullptr);
    EXPECT_EQ(MeshLibrary::Get("Models/DoesNotExist"), nullptr);
    // The second lookup fails as well but must stay quiet, so a mesh asked for each frame doesn't
    // flood the log.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Models/DoesNotExist"));

    // The process id keeps test runs going on at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("gt-mesh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is closed and its text written out at the end of the
    // statement, before the library reads the file.
    std::ofstream((dir / "tri.obj").string()) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream((dir / "broken.obj").string()) << "v 0 0 0\nf 1 2 9\n";
    auto tri = MeshLibrary::Get((dir / "tri").string());
    ASSERT_TRUE(tri) << "extension is optional";
    EXPECT_EQ(tri->triangleCount(), 1);
    // Drops the earlier errors, so the checks below see only what the broken file reports.
    log.Clear();
    EXPECT_EQ(MeshLibrary::Get((dir / "broken.obj").string()), nullptr);
    EXPECT_TRUE(log.Contains("broken.obj"));
    EXPECT_TRUE(log.Contains("line 2"));
    std::filesystem::remove_all(dir);
}

TEST(MeshTest, BoundsFollowAffineTransforms) {
    Bounds unit({0, 0, 0}, {1, 1, 1});
    // The scale applies first, then the turn, then the move, so the box is 2 x 1 on the ground
    // before it turns.
    Bounds moved = BoundsTransform::Apply(unit, Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 45, 0), {2, 1, 1}));
    EXPECT_EQ(moved.center, Vector3(5, 0, 0));
    // A 2 x 1 footprint turned 45 degrees spans (2 + 1) / sqrt(2) on X and Z.
    EXPECT_NEAR(moved.size().x, 3.0f / Mathf::Sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(moved.size().z, 3.0f / Mathf::Sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(moved.size().y, 1.0f, 1e-5f);
    EXPECT_TRUE(moved.Contains({5, 0.4f, 0}));
    // The moved box starts at about 5 - 1.06 = 3.94 on X, well past the unit box's end at 0.5.
    EXPECT_FALSE(moved.Intersects(unit));
}

// Closed meshes may skip their faces turned from the light in the shadow pass; anything with a
// hole, a face wound against its neighbours or faces turned inwards must not.
TEST(MeshTest, ClosedMeansNoHoleAndEveryFaceWoundOutwards) {
    // The change, if there is one, damages the finished mesh before it is asked whether it is
    // closed.
    struct Case {
        const char* what;
        PrimitiveType type;
        void (*change)(Mesh&);
        bool closed;
    };
    // The twice-drawn face has no hole but leaves edges shared by more than two triangles. The
    // last two cases check that an empty index list doesn't pass for lack of edges and that a bad
    // index is refused.
    const Case cases[] = {
        {"cube", PrimitiveType::Cube, nullptr, true},
        {"sphere", PrimitiveType::Sphere, nullptr, true},
        {"cylinder", PrimitiveType::Cylinder, nullptr, true},
        {"capsule", PrimitiveType::Capsule, nullptr, true},
        {"plane", PrimitiveType::Plane, nullptr, false},
        {"quad", PrimitiveType::Quad, nullptr, false},
        {"cube without one triangle", PrimitiveType::Cube, [](Mesh& m) { m.indices.resize(m.indices.size() - 3); },
         false},
        {"cube with one triangle turned", PrimitiveType::Cube, [](Mesh& m) { std::swap(m.indices[1], m.indices[2]); },
         false},
        {"cube turned inside out", PrimitiveType::Cube,
         [](Mesh& m) {
             // With all triangles turned, neighbours still agree along their shared edges, so only
             // a test of which way the faces point can refuse this mesh.
             for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
         },
         false},
        {"cube with one face twice", PrimitiveType::Cube,
         [](Mesh& m) { m.indices.insert(m.indices.end(), m.indices.begin(), m.indices.begin() + 6); }, false},
        {"no triangles", PrimitiveType::Cube, [](Mesh& m) { m.indices.clear(); }, false},
        {"an index past the vertices", PrimitiveType::Cube, [](Mesh& m) { m.indices[0] = 1000; }, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case because the change edits it in place; a mesh from MeshLibrary
        // would be shared with its other users.
        std::shared_ptr<Mesh> m = PrimitiveMesh::Create(c.type);
        if (c.change) c.change(*m);
        EXPECT_EQ(m->IsClosed(), c.closed) << c.what;
    }
}

}  // namespace
