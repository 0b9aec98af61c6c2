/*
 * Builds a rectangular grid mesh and hands it to the object's mesh filter. OnCreated takes over a
 * mesh the filter already shares, and CreateMesh then fills that one in place or makes a new one,
 * so later calls rebuild the same mesh with the current fields.
 */
#include "game/PlanePrimitive.h"

#include "platform/animation/Matrix4x4.h"
#include "platform/animation/MeshFilter.h"
#include "platform/engine/GameObject.h"

#include <limits>

using namespace Platform;

namespace {

MeshFilter& FilterOf(GameObject& object) {
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    return filter != nullptr ? *filter : object.AddComponent<MeshFilter>();
}

}  // namespace

void PlanePrimitive::OnCreated() {
    planeMesh = FilterOf(gameObject()).sharedMesh();
    CreateMesh();
}

void PlanePrimitive::CreateMesh() {
    if (!planeMesh) {
        planeMesh = std::make_shared<Mesh>("PlaneMesh");
        FilterOf(gameObject()).SetSharedMesh(planeMesh);
    }
    const Matrix4x4 m = Matrix4x4::TRS(offset, Quaternion::Euler(orientation), Vector3::One());
    const int c = columns > 0 ? columns : 0;
    const int r = rows > 0 ? rows : 0;
    // A grid has one more vertex than quads each way: 2 columns by 1 row need 3 * 2 = 6.
    const auto vertexCount = static_cast<std::size_t>(r + 1) * static_cast<std::size_t>(c + 1);
    std::vector<Vector3> positions(vertexCount);
    std::vector<Vector2> uv(vertexCount);
    std::vector<Vector3> normals(vertexCount, m.MultiplyVector({0.0f, 0.0f, -1.0f}));
    std::vector<Color> colors(vertexCount, verticesColor);
    const float sx = width / static_cast<float>(columns);
    const float sy = height / static_cast<float>(rows);
    for (int y = 0; y <= r; ++y) {
        for (int x = 0; x <= c; ++x) {
            const auto i = static_cast<std::size_t>(y * (c + 1) + x);
            const float px = sx * static_cast<float>(x);
            const float py = sy * static_cast<float>(y);
            positions[i] = m.MultiplyPoint3x4({px - width * 0.5f, py - height * 0.5f, 0.0f});
            uv[i] = {px / width, py / height};
        }
    }
    std::vector<int> triangles(static_cast<std::size_t>(c) * static_cast<std::size_t>(r) * 6);
    std::size_t t = 0;
    for (int y = 0; y < r; ++y) {
        for (int x = 0; x < c; ++x) {
            const int a = y * (c + 1) + x;
            const int b = a + 1;
            const int d = (y + 1) * (c + 1) + x;
            const int e = d + 1;
            // Two triangles share the edge b-d, wound the same way. With 1 column and 1 row a, b,
            // d, e are 0, 1, 2, 3, giving 1 0 2 and 1 2 3.
            for (int index : {b, a, d, b, d, e}) triangles[t++] = index;
        }
    }
    // Clearing first matters on a rebuild: triangles left from a larger grid would point past a
    // smaller vertex list.
    planeMesh->Clear();
    planeMesh->SetVertices(std::move(positions));
    planeMesh->SetUV(std::move(uv));
    planeMesh->SetNormals(std::move(normals));
    planeMesh->SetTriangles(std::move(triangles));
    planeMesh->SetColors(std::move(colors));
    const float s = std::numeric_limits<float>::max() * 0.1f;  // never culled
    planeMesh->SetBounds({{0.0f, 0.0f, 0.0f}, {s, s, s}});
}
