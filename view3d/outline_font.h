// Outline glyphs of the 3D view's texts: each character's outline from a Japanese gothic font
// (Noto Sans Mono CJK JP), tessellated into triangles by GLU and extruded 0.1 deep, built on
// first use and kept per character for the life of the view. Coordinates are in em units with
// the baseline at y = 0; the front face lies at z = 0 and turns anticlockwise seen from +z. Its
// outline is kept too, edge by edge, for the view to trace in lines over the filled glyph.
#pragma once

#include <QFont>
#include <QString>

#include <unordered_map>
#include <vector>

#include "view3d/scene/scene.h"

namespace view3d {

struct GlyphMesh {
  std::vector<float> triangles;  // x, y, z per vertex, three vertices per triangle
  std::vector<float> edges;      // the outline on the front face: x, y, z per vertex, two per edge
  size_t vertexCount() const { return triangles.size() / 3; }
  size_t edgeVertexCount() const { return edges.size() / 3; }
};

class OutlineFont {
 public:
  static constexpr const char* kFamily = "Noto Sans Mono CJK JP";
  static constexpr double kExtrusion = 0.1;
  // Every character advances this many character widths, as the scene fits texts.
  static constexpr double kAdvance = scene::kTextAdvance;

  OutlineFont();
  // The glyph of one character (a Unicode code point), built on first use.
  const GlyphMesh& glyph(char32_t code);
  size_t cachedCount() const { return cache_.size(); }

 private:
  GlyphMesh build(char32_t code) const;

  QFont font_;
  std::unordered_map<char32_t, GlyphMesh> cache_;
};

}  // namespace view3d
