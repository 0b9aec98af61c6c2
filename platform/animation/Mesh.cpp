/*
 * Empties a mesh and takes in triangle indices once they are checked.
 */
#include "platform/animation/Mesh.h"

#include <algorithm>

namespace Platform {

void Mesh::Clear() {
    _vertices.clear();
    _uv.clear();
    _normals.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = {};
}

// Indices are checked against the vertices held at this moment, so set the vertices first. An
// empty list passes.
bool Mesh::SetTriangles(std::vector<int> triangles) {
    const auto count = static_cast<int>(_vertices.size());
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    _triangles = std::move(triangles);
    return true;
}

}  // namespace Platform
