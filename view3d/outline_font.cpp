/*
 * Builds a solid mesh for a character and caches it by code point. The font's outline is flattened
 * to polygons in em units, GLU fills them once for the front face and once for the back, and quads
 * along the same polygons join the two. GLU reports its triangles through the callbacks, which
 * share one Tessellation per run.
 */
#include "view3d/outline_font.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <deque>

namespace view3d {

namespace {

// The glyph is laid out at this pixel size and scaled down to em units.
constexpr double kLayoutSize = 100.0;

// GLU holds on to vertex addresses until the polygon ends. A deque leaves its elements in place as
// it grows at the back, where a growing vector could move them.
struct Tessellation {
  std::vector<float>* out = nullptr;
  double z = 0;
  bool reverse = false;
  std::vector<std::array<double, 3>> pending;  // the current triangle's corners
  std::deque<std::array<double, 3>> combined;  // vertices GLU makes at crossings
};

void GLAPIENTRY onBegin(GLenum, void* data) { static_cast<Tessellation*>(data)->pending.clear(); }

// Gathers corners until three are there, then writes them as one triangle at the face's own z.
// Swapping two corners reverses the turn, so the back face looks towards -z.
void GLAPIENTRY onVertex(void* vertex, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  const auto* v = static_cast<const double*>(vertex);
  t->pending.push_back({v[0], v[1], t->z});
  if (t->pending.size() < 3) return;
  if (t->reverse) std::swap(t->pending[1], t->pending[2]);
  for (const auto& p : t->pending) t->out->insert(t->out->end(), {float(p[0]), float(p[1]), float(p[2])});
  t->pending.clear();
}

void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}  // asks GLU for plain triangles only

// Contours that cross need a new vertex at the crossing; GLU hands the address given here back to
// onVertex like that of an input point.
void GLAPIENTRY onCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->combined.push_back({coords[0], coords[1], coords[2]});
  *out = t->combined.back().data();
}

// Appends to out, so both faces can go into one mesh. If GLU gives no tessellator, out is left
// unchanged.
void tessellate(const QList<QPolygonF>& contours, double z, bool reverse, std::vector<float>& out) {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  Tessellation t;
  t.out = &out;
  t.z = z;
  t.reverse = reverse;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(onBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(onVertex));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(onEdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(onCombine));
  // Non-zero winding fills overlapping strokes as one shape, while an inner contour running the
  // opposite way stays a hole.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  // A fixed normal makes the triangles anticlockwise seen from +z, whichever way the contours run.
  gluTessNormal(tess, 0, 0, 1);
  std::vector<std::array<double, 3>> points;
  size_t total = 0;
  for (const QPolygonF& c : contours) total += size_t(c.size());
  points.reserve(total);  // GLU keeps the addresses until the polygon ends
  gluTessBeginPolygon(tess, &t);
  for (const QPolygonF& c : contours) {
    gluTessBeginContour(tess);
    for (const QPointF& p : c) {
      points.push_back({p.x(), p.y(), 0});
      gluTessVertex(tess, points.back().data(), points.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

}  // namespace

OutlineFont::OutlineFont() : font_(QString::fromLatin1(kFamily)) {
  // Without hinting the outline is not pulled onto the pixel grid of the layout size, which would
  // show once it is scaled.
  font_.setPixelSize(int(kLayoutSize));
  font_.setStyleHint(QFont::TypeWriter);
  font_.setHintingPreference(QFont::PreferNoHinting);
}

// The reference stays valid when later glyphs are added, since an unordered_map does not move its
// elements on a rehash. Blank characters are cached too, as empty meshes.
const GlyphMesh& OutlineFont::glyph(char32_t code) {
  auto it = cache_.find(code);
  if (it == cache_.end()) it = cache_.emplace(code, build(code)).first;
  return it->second;
}

GlyphMesh OutlineFont::build(char32_t code) const {
  GlyphMesh mesh;
  const QString text = QString::fromUcs4(&code, 1);
  QPainterPath path;
  path.addText(0, 0, font_, text);
  if (path.isEmpty()) return mesh;
  // Narrow glyphs wider than the fixed advance (full-width characters) so that neighbours do
  // not overlap; half-width characters keep their shape.
  const double advance = QFontMetricsF(font_).horizontalAdvance(text) / kLayoutSize;
  // Only x is scaled by this factor, so a narrowed glyph keeps its height.
  const double sx = advance > kAdvance ? kAdvance / advance : 1.0;
  QList<QPolygonF> contours = path.toSubpathPolygons();
  for (QPolygonF& c : contours) {
    for (QPointF& p : c) p = QPointF(p.x() / kLayoutSize * sx, -p.y() / kLayoutSize);  // y up
    // The wall loop closes the contour itself, so a repeated end point would add a wall of no
    // width. A square given as five points keeps four and gets four walls.
    if (c.size() > 1 && c.front() == c.back()) c.removeLast();
  }
  tessellate(contours, 0.0, false, mesh.triangles);
  tessellate(contours, -kExtrusion, true, mesh.triangles);
  // Side walls between the two faces, one quad per outline edge.
  for (const QPolygonF& c : contours)
    for (qsizetype i = 0; i < c.size(); ++i) {
      const QPointF a = c[i], b = c[(i + 1) % c.size()];
      const float z0 = 0.0f, z1 = float(-kExtrusion);
      // Two triangles, a0 a1 b1 and a0 b1 b0, share the diagonal; each outline edge adds 18 floats
      // here and 6 to edges.
      const float quad[6][3] = {{float(a.x()), float(a.y()), z0}, {float(a.x()), float(a.y()), z1},
                                {float(b.x()), float(b.y()), z1}, {float(a.x()), float(a.y()), z0},
                                {float(b.x()), float(b.y()), z1}, {float(b.x()), float(b.y()), z0}};
      for (const auto& v : quad) mesh.triangles.insert(mesh.triangles.end(), {v[0], v[1], v[2]});
      mesh.edges.insert(mesh.edges.end(), {float(a.x()), float(a.y()), z0, float(b.x()), float(b.y()), z0});
    }
  return mesh;
}

}  // namespace view3d
