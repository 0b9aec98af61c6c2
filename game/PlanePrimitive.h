#pragma once

#include "platform/animation/Mesh.h"
#include "platform/engine/Behaviour.h"
#include "platform/graphics/Color.h"
#include "platform/math/Vector3.h"

#include <memory>

// Fills its object's mesh with a flat single-coloured rectangle of columns × rows quads,
// width × height in size and centred on its origin, turned by `orientation` (Euler
// degrees) and moved by `offset`. It faces -z before it is turned.
class PlanePrimitive : public Platform::Behaviour {
public:
    int columns = 1;
    int rows = 1;
    float width = 1.0f;
    float height = 1.0f;
    Platform::Vector3 offset;
    Platform::Vector3 orientation;
    Platform::Color verticesColor = Platform::Color::White();
    std::shared_ptr<Platform::Mesh> planeMesh;

    // Builds or rebuilds the mesh from the current fields.
    void CreateMesh();
    void OnCreated() override;
};
