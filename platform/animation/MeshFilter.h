#pragma once

#include "platform/animation/Mesh.h"
#include "platform/engine/Component.h"

#include <memory>

namespace Platform {

// Holds the mesh an object draws; several filters may share one mesh.
class MeshFilter : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const noexcept { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace Platform
