/*
 * Builds flat grid meshes and compares vertices, texture coordinates, normals, colours and
 * triangle indices with numbers worked out by hand. Make adds the component with its fields set,
 * and the tests read the result from the object's mesh filter. Vertices run left to right, then
 * bottom to top, so c columns give c + 1 vertices per row, and each quad takes six indices.
 */
#include "game/PlanePrimitive.h"
#include "platform/animation/MeshFilter.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <limits>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Planes : public Testing::EngineFixture {
protected:
    GameObject& object = engine.CreateObject("Plane");
    MeshFilter& filter = object.AddComponent<MeshFilter>();

    // The scope ends on return, after configure has run, so the mesh is built from the configured
    // fields. Without configure the defaults apply.
    PlanePrimitive& Make(const std::function<void(PlanePrimitive&)>& configure = {}) {
        auto scope = engine.Construct();
        auto& plane = object.AddComponent<PlanePrimitive>();
        if (configure) configure(plane);
        return plane;
    }
    // Puts vertex i at positions 3i to 3i + 2, which lets a test list plain numbers.
    static std::vector<float> Flat(const std::vector<Vector3>& v) {
        std::vector<float> out;
        for (const auto& p : v) out.insert(out.end(), {p.x, p.y, p.z});
        return out;
    }
};

TEST_F(Planes, DefaultsGiveOneUnitQuadFacingMinusZ) {
    auto& plane = Make();
    const Mesh& mesh = *filter.sharedMesh();
    EXPECT_EQ(&mesh, plane.planeMesh.get());
    EXPECT_EQ(mesh.name(), "PlaneMesh");
    EXPECT_THAT(Flat(mesh.vertices()), ElementsAre(-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0));
    EXPECT_THAT(mesh.uv(), ElementsAre(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{1, 1}));
    EXPECT_THAT(mesh.normals(), ::testing::Each(Vector3{0, 0, -1}));
    EXPECT_THAT(mesh.colors(), ElementsAre(Color::White(), Color::White(), Color::White(), Color::White()));
    // Vertices 0 and 1 are the bottom corners, 2 and 3 the top ones. Both triangles run clockwise
    // with x to the right and y up.
    EXPECT_THAT(mesh.triangles(), ElementsAre(1, 0, 2, 1, 2, 3));
    // The bounds do not follow the vertices: even a unit quad gets a tenth of the largest float on
    // each axis.
    const float s = std::numeric_limits<float>::max() * 0.1f;
    EXPECT_EQ(mesh.bounds(), (Bounds{{0, 0, 0}, {s, s, s}}));
}

TEST_F(Planes, TwoColumnsByOneRowOfFourByTwo) {
    Make([](PlanePrimitive& p) {
        p.columns = 2;
        p.width = 4;
        p.height = 2;
        p.verticesColor = {1, 0, 0, 0.5f};
    });
    const Mesh& mesh = *filter.sharedMesh();
    EXPECT_THAT(Flat(mesh.vertices()), ElementsAre(-2, -1, 0, 0, -1, 0, 2, -1, 0, -2, 1, 0, 0, 1, 0, 2, 1, 0));
    // A row has three vertices here, so quad c takes c + 1, c, c + 3 and c + 1, c + 3, c + 4. For
    // c = 1 that gives 2, 1, 4 and 2, 4, 5.
    EXPECT_THAT(mesh.triangles(), ElementsAre(1, 0, 3, 1, 3, 4, 2, 1, 4, 2, 4, 5));
    EXPECT_THAT(mesh.uv(), ElementsAre(Vector2{0, 0}, Vector2{0.5f, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{0.5f, 1},
                                       Vector2{1, 1}));
    EXPECT_EQ(mesh.colors().at(5), (Color{1, 0, 0, 0.5f}));
}

TEST_F(Planes, AnOffsetMovesEveryVertexAndLeavesNormals) {
    Make([](PlanePrimitive& p) { p.offset = {0, 0, 5}; });
    const Mesh& mesh = *filter.sharedMesh();
    EXPECT_THAT(Flat(mesh.vertices()), ElementsAre(-0.5f, -0.5f, 5, 0.5f, -0.5f, 5, -0.5f, 0.5f, 5, 0.5f, 0.5f, 5));
    EXPECT_THAT(mesh.normals(), ::testing::Each(Vector3{0, 0, -1}));
}

TEST_F(Planes, HalfATurnAboutYFacesPlusZAndMirrorsX) {
    Make([](PlanePrimitive& p) { p.orientation = {0, 180, 0}; });
    const Mesh& mesh = *filter.sharedMesh();
    // Each x changes sign under the half turn. The checks allow a small error, since the sine of
    // 180 degrees does not come out as exactly zero in floating point.
    const std::vector<float> xs = {0.5f, -0.5f, 0.5f, -0.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices()[i].x, xs[i], 1e-6f);
        EXPECT_NEAR(mesh.vertices()[i].z, 0.0f, 1e-6f);
        EXPECT_NEAR(mesh.normals()[i].x, 0.0f, 1e-6f);
        EXPECT_NEAR(mesh.normals()[i].z, 1.0f, 1e-6f);
    }
}

TEST_F(Planes, RebuildingReusesTheMeshWithTheNewCountsAndASharedMeshIsOverwritten) {
    auto shared = std::make_shared<Mesh>("Shared");
    // The filter holds a mesh before the component exists, and the component takes that one over
    // instead of making its own.
    filter.SetSharedMesh(shared);
    auto& plane = Make();
    EXPECT_EQ(plane.planeMesh, shared);
    plane.rows = 3;
    plane.columns = 2;
    plane.CreateMesh();
    EXPECT_EQ(filter.sharedMesh(), shared);
    // Three rows by two columns need 4 * 3 = 12 vertices and 6 * 6 = 36 indices, up from 4 and 6
    // for the default quad.
    EXPECT_EQ(shared->vertices().size(), 12u);
    EXPECT_EQ(shared->triangles().size(), 36u);
    // Quad (r 2, c 1) occupies indices 6 * (2 * 2 + 1) .. + 5.
    EXPECT_THAT(std::vector<int>(shared->triangles().begin() + 30, shared->triangles().end()),
                ElementsAreArray({8, 7, 10, 8, 10, 11}));
}
