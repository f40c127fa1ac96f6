// The join and the import against a plain model of them: the join as point selections on the
// document (every line's two ends picked with the masks of its look, one after another), the
// import as a read into a scratch document, a copy and that join. Drawings full of touching,
// overlapping, nested, reversed and nearly parallel pieces must come out element for element
// the same: numbers, drawing order, points, looks and names.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/ref_join.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/drawings/outside_formats.h"
#include "ref_support.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
namespace drawings = platform::cad::drawings;
using cad::Document;
using cad::Element;
using cad::ElementNo;
using cad::MaskKind;
using cad::Point;
using testing::RefPlan;

double length(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool namesOutsideLayer(const std::string& name) {
  std::string up = name;
  for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up.find("OUT_LAY") != std::string::npos;
}

std::vector<int> colourClass(const Document& ref, int c) {
  const std::uint32_t rgb = ref.paletteColor(c) & 0xFFFFFF;
  const std::uint32_t back = ref.paletteColor(0) & 0xFFFFFF;
  const bool complement = (~rgb & 0xFFFFFF) == back;
  std::vector<int> out;
  for (int i = 0; i < cad::kPaletteSize; ++i) {
    const std::uint32_t x = ref.paletteColor(i) & 0xFFFFFF;
    if (x == rgb || (complement && x == back)) out.push_back(i);
  }
  return out;
}

// The model: the pass as point selections on the document.
JoinCounts modelJoin(Document& ref, int layer) {
  struct Record {
    ElementNo no;
    Point a, b;
    double direction;
  };
  JoinCounts counts;
  ref.clearElementMask();
  ref.setElementMask(MaskKind::Types, {static_cast<int>(cad::ElementType::Line)});
  ref.setElementMask(MaskKind::Layers, {layer});
  std::vector<Record> records;
  for (ElementNo no : ref.maskedElements()) {
    const Element& e = *ref.element(no);
    if (e.points.size() < 2 || length(e.points[0], e.points[1]) <= kJoinMinLength) continue;
    records.push_back({no, e.points[0], e.points[1], foldedDirection(e.points[0], e.points[1])});
  }
  for (Record& r : records) {
    bool again = true;
    while (again && r.no != 0 && ref.exists(r.no)) {
      again = false;
      const Element& own = *ref.element(r.no);
      ref.clearElementMask();
      ref.setElementMask(MaskKind::Types, {static_cast<int>(cad::ElementType::Line)});
      ref.setElementMask(MaskKind::Layers, {layer});
      ref.setElementMask(MaskKind::Colors, colourClass(ref, own.attr.lineColor));
      ref.setElementMask(MaskKind::LineTypes, {own.attr.lineType});
      ref.setElementMask(MaskKind::LineWidths,
                         own.attr.lineWidth <= 1 ? std::vector<int>{0, 1} : std::vector<int>{own.attr.lineWidth});
      ref.maskedSelect({r.a.x, r.a.y, r.a.x, r.a.y}, kJoinPointTolerance, false);
      ref.maskedSelect({r.b.x, r.b.y, r.b.x, r.b.y}, kJoinPointTolerance, true);
      const std::vector<ElementNo> selected = ref.selectElements();
      ref.clearSelect();
      const double l1 = length(r.a, r.b);
      const double ux = (r.b.x - r.a.x) / l1, uy = (r.b.y - r.a.y) / l1;
      auto along = [&](Point p) { return (p.x - r.a.x) * ux + (p.y - r.a.y) * uy; };
      for (ElementNo other : selected) {
        if (other == r.no || !ref.exists(other)) continue;
        const Element& o = *ref.element(other);
        if (o.points.size() < 2) continue;
        const Point c = o.points[0], d = o.points[1];
        if (!sameDirection(r.direction, foldedDirection(c, d))) continue;
        const double l2 = length(c, d);
        const double sc = along(c), sd = along(d);
        const double lo = std::min(sc, sd), hi = std::max(sc, sd);
        const double tol = kJoinPointTolerance + 1e-9 * std::max(l1, l2);
        const bool otherWithin = lo >= -tol && hi <= l1 + tol;
        const bool ownWithin = lo <= tol && hi >= l1 - tol;
        if (otherWithin || ownWithin) {
          if (ownWithin && l1 < l2) {
            ref.remove({r.no});
            r.no = 0;
            ++counts.removed;
            break;
          }
          ref.remove({other});
          ++counts.removed;
          continue;
        }
        const Point from = hi > l1 ? r.a : r.b;
        const Point to = hi > l1 ? (sc > sd ? c : d) : (sc < sd ? c : d);
        Element joined = own;
        joined.points = {from, to};
        joined.userArea = {};
        joined.group.clear();
        const std::string otherName = o.userArea.text(0);
        if (!namesOutsideLayer(otherName))
          joined.userArea.setText(0, otherName);
        else
          joined.userArea = own.userArea;
        const ElementNo made = ref.addElement(std::move(joined));
        if (made == 0) break;
        ref.remove({r.no, other});
        ++counts.joined;
        r = {made, from, to, r.direction};
        again = true;
        break;
      }
    }
  }
  ref.clearElementMask();
  ref.clearSelect();
  return counts;
}

// Pieces on a coarse lattice so that many meet: along the axes and slanted, some reversed,
// some turned by less than the angle tolerance, short ones, in a few looks and names.
struct Lattice {
  explicit Lattice(unsigned seed) : rng(seed) {}
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  Point point() { return {100.0 * pick(30), 100.0 * pick(30)}; }
  std::pair<Point, Point> piece() {
    Point a = point();
    const int kind = pick(6);
    const double len = 50.0 * (1 + pick(12));
    Point b = kind == 0 ? Point{a.x, a.y + len} : kind == 1 ? Point{a.x + len, a.y + len} : Point{a.x + len, a.y};
    if (kind == 2) b.y += len * std::tan(0.6 * 3.14159265358979 / 180);  // within the tolerance
    if (pick(3) == 0) std::swap(a, b);
    return {a, b};
  }
  std::mt19937 rng;
};

std::vector<std::pair<ElementNo, Element>> asList(const Document& d) {
  return {d.elementMap().begin(), d.elementMap().end()};
}

// far: one more piece far off, so the drawing's extent is mostly empty.
void fill(Document& d, unsigned seed, bool far = false) {
  Lattice l(seed);
  d.setLayerInfo(10, "1", true, true, true);
  d.setLayerInfo(11, "2", false, true, true);
  const char* names[] = {"WALL", "OUT_LAY3", "AXIS", "out_lay9", ""};
  for (int i = 0; i < 400; ++i) {
    const auto [a, b] = l.piece();
    d.attributes().lineColor = static_cast<std::int16_t>(std::vector<int>{7, 7, 0, 1, 2}[l.pick(5)]);
    d.attributes().lineType = static_cast<std::int16_t>(l.pick(4) == 0 ? 3 : 1);
    d.attributes().lineWidth = static_cast<std::int16_t>(l.pick(3));
    const ElementNo no = l.pick(10) == 0 ? d.addArc(a, 300, 0, 90) : d.addLine(a, b);
    d.setUserText(no, 0, names[l.pick(5)]);
    if (l.pick(25) == 0) d.setVisible(no, false);
    if (l.pick(20) == 0) d.setLayer(no, 11);
  }
  // A line of three points and one closed: picked by all their sides.
  Element odd;
  odd.type = cad::ElementType::Line;
  odd.layer = 10;
  odd.points = {{0, 0}, {1000, 0}, {1000, 1000}};
  d.addElement(odd);
  odd.points = {{1500, 0}, {2500, 0}, {2500, 1000}};
  odd.closed = true;
  d.addElement(odd);
  if (far) d.addLine({4e7, -3e7}, {4e7 + 500, -3e7});
}

TEST(RefJoinModel, TheSameLinesAsPointSelectionsOnTheDrawing) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (bool far : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (far ? ", a piece far off" : ""));
      Document model, made;
      fill(model, seed, far);
      fill(made, seed, far);
      const JoinCounts want = modelJoin(model, 10);
      const JoinCounts got = joinRefLines(made, 10);
      EXPECT_GT(want.joined + want.removed, 10u);
      EXPECT_EQ(got.joined, want.joined);
      EXPECT_EQ(got.removed, want.removed);
      EXPECT_EQ(asList(made), asList(model));
      EXPECT_EQ(made.nextNumber(), model.nextNumber());
      EXPECT_TRUE(made.selectElements().empty());
    }
  }
}

// Long lines drawn in pieces of round sizes meeting end to end (so their ends lie on round
// numbers, as a drawing's do): along the axes and slanted, some reversed, some overlapping or
// drawn twice, short ones lying within, gaps, some in another colour.
void fillChains(Document& d, unsigned seed, int chains) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  d.setLayerInfo(10, "1", true, true, true);
  const double sizes[] = {600, 1200, 910, 455};
  const Point dirs[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}};
  for (int chain = 0; chain < chains; ++chain) {
    const double size = sizes[pick(4)];
    const Point dir = dirs[pick(5)];
    const Point start{size * pick(6), size * pick(6)};
    const int pieces = 2 + pick(12);
    for (int k = 0; k < pieces; ++k) {
      if (pick(8) == 0) continue;  // a gap
      const double from = k * size - (pick(4) == 0 ? size / 2 : 0), to = (k + 1) * size;
      Point a{start.x + dir.x * from, start.y + dir.y * from}, b{start.x + dir.x * to, start.y + dir.y * to};
      if (pick(3) == 0) std::swap(a, b);
      d.attributes().lineColor = static_cast<std::int16_t>(pick(6) == 0 ? 2 : 7);
      const int copies = pick(6) == 0 ? 2 : 1;
      for (int c = 0; c < copies; ++c) d.addLine(a, b);
      if (pick(5) == 0)  // a short piece within
        d.addLine({a.x + (b.x - a.x) / 4, a.y + (b.y - a.y) / 4}, {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2});
    }
  }
}

// Two drawings filled alike, one joined by the model and one by the pass, compared whole; what
// the model did.
JoinCounts joinedAsTheModel(void (*fillWith)(Document&, unsigned), unsigned seed) {
  Document model, made;
  fillWith(model, seed);
  fillWith(made, seed);
  const JoinCounts want = modelJoin(model, 10);
  const JoinCounts got = joinRefLines(made, 10);
  EXPECT_EQ(got.joined, want.joined);
  EXPECT_EQ(got.removed, want.removed);
  EXPECT_EQ(asList(made), asList(model));
  EXPECT_EQ(made.nextNumber(), model.nextNumber());
  return want;
}

TEST(RefJoinModel, ChainsOfRoundPiecesAsPointSelections) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_GT(joinedAsTheModel([](Document& d, unsigned s) { fillChains(d, s, 24); }, seed).joined, 20u);
  }
}

// So many chains on the same few places that the lines going run to several of the pass's runs
// of deletions, lines ahead of it among them (deleted as lying within others, or taken as
// partners), so later joins meet a drawing some of whose lines are gone already.
TEST(RefJoinModel, ManyChainsDeletedInRunsAsPointSelections) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const JoinCounts want = joinedAsTheModel([](Document& d, unsigned s) { fillChains(d, s, 400); }, seed);
    EXPECT_GT(2 * want.joined + want.removed, 2048u);
  }
}

// Long lines over the lattice's pieces, a hundred and more times their size: along its rows,
// columns and diagonals (so pieces continue them, lie within them or overlap them), some
// running far beyond it.
void fillLong(Document& d, unsigned seed) {
  fill(d, seed);
  std::mt19937 rng(seed + 100);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int k = 0; k < 30; ++k) {
    const double at = 100.0 * pick(30), reach = 1e4 * (1 + pick(40)) * (pick(4) == 0 ? 100 : 1);
    const int kind = pick(3);
    Point a = kind == 0 ? Point{-reach, at} : kind == 1 ? Point{at, -reach} : Point{at - reach, -reach};
    Point b = kind == 0 ? Point{100.0 * pick(30), at} : kind == 1 ? Point{at, 100.0 * pick(30)} : Point{at + 100.0 * pick(20), 100.0 * pick(20)};
    if (kind == 2) b.y = b.x - at;  // on the diagonal through (at, 0)
    if (pick(2) == 0) std::swap(a, b);
    d.attributes().lineColor = 7;
    d.attributes().lineType = 1;
    d.attributes().lineWidth = 1;
    d.setUserText(d.addLine(a, b), 0, "LONG");
  }
}

TEST(RefJoinModel, LongLinesAmongShortPiecesAsPointSelections) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const JoinCounts want = joinedAsTheModel(fillLong, seed);
    EXPECT_GT(want.joined + want.removed, 10u);
  }
}

TEST(RefJoinModel, NothingOnALayerNotShown) {
  for (const bool visible : {false, true}) {
    Document model, made;
    fill(model, 3);
    fill(made, 3);
    model.setLayerInfo(10, "1", true, visible, !visible);
    made.setLayerInfo(10, "1", true, visible, !visible);
    modelJoin(model, 10);
    const JoinCounts got = joinRefLines(made, 10);
    EXPECT_EQ(got.joined + got.removed, 0u);
    EXPECT_EQ(asList(made), asList(model));
  }
}

// --- The import -------------------------------------------------------------------------------

std::string num(double v) { return std::to_string(v); }

std::string latticeDxf(unsigned seed) {
  Lattice l(seed);
  std::string body;
  const char* layers[] = {"WALL", "AXIS", "0", "OUT_LAY2", "DOOR"};
  const int colours[] = {7, 7, 1, 3, 256, 0, 250};
  for (int i = 0; i < 300; ++i) {
    const auto [a, b] = l.piece();
    const std::string pen = "8\n" + std::string(layers[l.pick(5)]) + "\n62\n" + std::to_string(colours[l.pick(7)]) +
                            "\n" + (l.pick(5) == 0 ? "6\nDASHED\n" : "") + (l.pick(4) == 0 ? "370\n60\n" : "");
    switch (l.pick(12)) {
      case 0:
        body += "0\nARC\n" + pen + "10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n40\n250\n50\n0\n51\n90\n";
        break;
      case 1:
        body += "0\nTEXT\n" + pen + "10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n40\n100\n1\nT" + std::to_string(i) + "\n";
        break;
      case 2:  // an open L, a closed square, a bulged run
        body += "0\nLWPOLYLINE\n" + pen + "70\n" + std::to_string(l.pick(2)) + "\n10\n" + num(a.x) + "\n20\n" + num(a.y) +
                "\n10\n" + num(b.x) + "\n20\n" + num(b.y) + "\n" + (l.pick(3) == 0 ? "42\n0.4\n" : "") + "10\n" +
                num(b.x) + "\n20\n" + num(b.y + 500) + "\n";
        break;
      case 3:
        body += "0\nINSERT\n8\nFIX\n2\nB\n10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n50\n90\n";
        break;
      case 4:
        body += "0\nCIRCLE\n" + pen + "10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n40\n120\n";
        break;
      case 5:
        body += "0\nPOINT\n" + pen + "10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n";
        break;
      case 6:
        body += "0\nSPLINE\n" + pen;
        break;
      default:
        body += "0\nLINE\n" + pen + "10\n" + num(a.x) + "\n20\n" + num(a.y) + "\n11\n" + num(b.x) + "\n21\n" + num(b.y) + "\n";
    }
  }
  const std::string tables =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWALL\n62\n5\n0\nLAYER\n2\nDOOR\n62\n2\n6\nCENTER\n0\nENDTAB\n"
      "0\nENDSEC\n";
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n600\n21\n0\n"
      "0\nLINE\n8\n0\n10\n600\n20\n0\n11\n1200\n21\n0\n0\nENDBLK\n0\nENDSEC\n";
  return tables + blocks + "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

// The model of the import: a read into a scratch document, the copy, the join on the drawing.
ImportOutcome modelImport(EditorContext& context, const std::filesystem::path& file) {
  ImportOutcome out;
  const auto layer = currentRefLayer(context);
  Document scratch;
  drawings::DrawingDetail detail;
  out.read = drawings::readOutsideDrawing(file, scratch, {}, &detail);
  if (!out.read.error.empty()) {
    out.error = out.read.error;
    return out;
  }
  Document& ref = context.reference;
  cad::ElementMap elements;
  std::int64_t front = 0;
  for (const auto& [no, e] : ref.elementMap()) {
    front = std::max(front, e.z);
    if (e.layer != layer->number) elements.emplace_hint(elements.end(), no, e);
  }
  ElementNo next = ref.nextNumber();
  out.copy = convertRefElements(scratch, detail, ref, layer->number, [&](Element&& e) {
    e.no = next;
    e.z = ++front;
    elements.emplace_hint(elements.end(), next++, std::move(e));
    return true;
  });
  cad::DocumentHeader header = ref.header();
  header.layers[static_cast<std::size_t>(layer->number)].visible = true;
  header.layers[static_cast<std::size_t>(layer->number)].usable = true;
  const cad::Layer kept = ref.header().layers[static_cast<std::size_t>(layer->number)];
  ref.replace(std::move(header), std::move(elements), next);
  out.join = modelJoin(ref, layer->number);
  ref.setLayerInfo(layer->number, kept.name, ref.currentLayer() == layer->number, kept.visible, kept.usable);
  return out;
}

TEST(RefImportModel, TheSameDrawingAsAReadCopyAndJoinOnTheDrawing) {
  RefPlan plan;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto file = plan.write("lattice.dxf", latticeDxf(seed));
    EditorContext model, made;
    for (EditorContext* c : {&model, &made}) {
      plan.open(*c);
      initRefDrawing(*c);
      // Another storey's drawing first, so the numbers and drawing order go on from it.
      setRefCurFlr(*c, c->plan.layerInfo(markLayerName("F"))->number);
      ASSERT_FALSE(importOutsideDrawing(*c, plan.write("f.dxf", testing::dxfEntities(testing::dxfLine(0, 0, 500, 0)))).error);
      setRefCurFlr(*c, c->plan.layerInfo(markLayerName("1"))->number);
    }
    const ImportOutcome want = modelImport(model, file);
    const ImportOutcome got = importOutsideDrawing(made, file);
    ASSERT_FALSE(want.error);
    ASSERT_FALSE(got.error) << *got.error;
    EXPECT_GT(want.join.joined, 3u);
    EXPECT_EQ(got.copy.copied, want.copy.copied);
    EXPECT_EQ(got.copy.leftOut, want.copy.leftOut);
    EXPECT_EQ(got.read.elements, want.read.elements);
    EXPECT_EQ(got.read.passedOver, want.read.passedOver);
    EXPECT_EQ(got.join.joined, want.join.joined);
    EXPECT_EQ(got.join.removed, want.join.removed);
    EXPECT_EQ(got.message(), want.message());
    EXPECT_EQ(asList(made.reference), asList(model.reference));
    EXPECT_EQ(made.reference.header(), model.reference.header());
    EXPECT_EQ(made.reference.nextNumber(), model.reference.nextNumber());
    // What comes next is drawn in front of both alike.
    const ElementNo a = made.reference.addLine({0, 0}, {1, 1}), b = model.reference.addLine({0, 0}, {1, 1});
    EXPECT_EQ(made.reference.element(a)->z, model.reference.element(b)->z);
  }
}

}  // namespace
}  // namespace planeditor::model::reference
