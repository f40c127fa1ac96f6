// Vertex arrays of the faces and lines the 3D view draws, rebuilt from the scene whenever its
// revision moves (items, masks or selection changed) rather than walked item by item at every
// paint. Each plane becomes a fan of triangles; its edge flags mark the plane's own outline, so
// outline drawing shows the outline and not the fan.
#pragma once

#include <cstdint>
#include <vector>

#include "view3d/scene/scene.h"

namespace view3d::scene {

struct FaceBatch {
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> normals;    // per vertex, the plane's normal
  std::vector<float> colours;    // r, g, b per vertex
  std::vector<uint8_t> edges;    // 1 when the edge leaving the vertex lies on the plane's outline
  size_t vertexCount() const { return positions.size() / 3; }
};

struct LineBatch {
  std::vector<float> positions;
  std::vector<float> colours;
  size_t vertexCount() const { return positions.size() / 3; }
};

struct FaceArrays {
  FaceBatch lit;       // faces drawn with the lights, in their own colour
  FaceBatch selected;  // faces of the selection, drawn pure red without lights
  LineBatch lines;
  std::vector<size_t> texts;  // indices of the drawn texts that show any character
};

FaceArrays buildFaceArrays(const Scene& scene);

}  // namespace view3d::scene
