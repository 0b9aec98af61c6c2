#pragma once

#include "platform/graphics/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Platform {

struct Bounds {
    Vector3 center;
    Vector3 size;
    constexpr bool operator==(const Bounds&) const = default;
};

// Triangle mesh data. Arrays are handed over whole (moved in), so a builder that sizes
// them exactly allocates once.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    void Clear();

    void SetVertices(std::vector<Vector3> vertices) { _vertices = std::move(vertices); }
    void SetUV(std::vector<Vector2> uv) { _uv = std::move(uv); }
    void SetNormals(std::vector<Vector3> normals) { _normals = std::move(normals); }
    void SetColors(std::vector<Color> colors) { _colors = std::move(colors); }
    // Refused (false, nothing changed) unless a whole number of triangles of existing vertices.
    bool SetTriangles(std::vector<int> triangles);
    void SetBounds(Bounds bounds) noexcept { _bounds = bounds; }

    [[nodiscard]] const std::vector<Vector3>& vertices() const noexcept { return _vertices; }
    [[nodiscard]] const std::vector<Vector2>& uv() const noexcept { return _uv; }
    [[nodiscard]] const std::vector<Vector3>& normals() const noexcept { return _normals; }
    [[nodiscard]] const std::vector<Color>& colors() const noexcept { return _colors; }
    [[nodiscard]] const std::vector<int>& triangles() const noexcept { return _triangles; }
    [[nodiscard]] const Bounds& bounds() const noexcept { return _bounds; }

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
};

}  // namespace Platform
