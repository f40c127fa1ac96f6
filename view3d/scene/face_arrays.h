// Vertex arrays of the faces and lines the 3D view draws, rebuilt from the scene whenever its
// revision moves (items, masks or selection changed) rather than walked item by item at every
// paint. Each plane becomes a fan of triangles; its edge flags mark the plane's own outline, so
// outline drawing shows the outline and not the fan.
//
// Shared vertices: each plane's points are given once and its fan as indices, in the same order
// (the same triangles, each with its points in the same order, one after the other as before), so
// a drawing from the indices shows the same picture while the GL shades a quad's four points
// instead of six. Edge flags need a vertex per triangle and are left out of that layout: outline
// drawing uses the other one.
//
// Back faces: a GL culls the triangles that face away from the eye, but only after it has turned
// and lit their points. In the shared layout each triangle also carries its area vector, so that
// a frame can hand over only the triangles that may face the eye (`frontTriangles`); the ones it
// leaves out are those the GL would cull anyway, so the picture stays the same.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "view3d/scene/scene.h"

namespace view3d::scene {

struct FaceBatch {
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> normals;    // per vertex, the plane's normal
  std::vector<float> colours;    // r, g, b per vertex
  std::vector<uint8_t> edges;    // 1 when the edge leaving the vertex lies on the plane's outline
  std::vector<uint32_t> indices; // shared vertices only: three per triangle
  // Shared vertices only, four per triangle: half the cross product of its first two edges (x, y,
  // z) and the sum of their lengths, from the points as given to the GL.
  std::vector<float> facing;
  float largest = 0;  // shared vertices only: the largest size of a coordinate
  size_t vertexCount() const { return positions.size() / 3; }
  // Triangles drawn: from the indices when there are any, else three vertices each.
  size_t triangleCount() const { return (indices.empty() ? vertexCount() : indices.size()) / 3; }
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

enum class FaceLayout {
  PerTriangle,     // three vertices a triangle, with edge flags
  SharedVertices,  // a plane's points once, triangles as indices, no edge flags
};

FaceArrays buildFaceArrays(const Scene& scene, FaceLayout layout = FaceLayout::PerTriangle);

// The indices of the triangles of a batch of shared vertices that a GL culling back faces (front
// faces anticlockwise) may draw, in their order, for a model-view matrix whose first two rows
// begin with xRow and yRow and an orthographic projection of pixelsX and pixelsY window pixels a
// unit, whose bounds are no larger than viewReach. A triangle is left out only when it faces away
// by more than the GL's rounding of window positions could turn round; with a scale that is not
// finite every triangle stays.
void frontTriangles(const FaceBatch& batch, const std::array<double, 3>& xRow, const std::array<double, 3>& yRow,
                    double pixelsX, double pixelsY, double viewReach, std::vector<uint32_t>& out);

}  // namespace view3d::scene
