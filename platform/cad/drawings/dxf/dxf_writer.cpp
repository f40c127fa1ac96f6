/*
 * Turns a Document into the text of an ASCII DXF file and saves it. A Writer first picks the
 * elements to write and names their layers, then appends group after group to one string: tables,
 * blocks, entities, objects, and last the header, which is put in front. Handles come from one
 * counter, and the table stage notes the handles of the block records that blocks and entities
 * later name as owners, so the stages must keep their order. Dimensions find their blocks by their
 * order among the picked elements. Saving builds the whole text before it touches the path.
 */
#include "platform/cad/drawings/dxf/dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/cad/geom.h"
#include "platform/cad/line_styles.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad::drawings::dxf {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Text as the file holds it: CP932 where the code page has the character, a \U+XXXX escape
// where it has not; line ends and other control characters become blanks, since one DXF value
// is one line.
std::string encode(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = text::nextCodePoint(utf8, pos);
    if (cp < 0x20 || cp == 0x7F) {
      out += ' ';
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (!text::isEscapedByte(cp) && text::hasCp932Form(cp)) {
      std::string one;
      text::appendUtf8(one, cp);
      out += text::utf8ToCp932(one);
    } else {
      char buf[16];
      // %04X pads to four digits but lets longer codes through: 0xE9 gives \U+00E9 and 0x1F600
      // gives \U+1F600. A code that isEscapedByte() claims is written as U+FFFD, the replacement
      // character, not by its own number.
      std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(text::isEscapedByte(cp) ? 0xFFFD : cp));
      out += buf;
    }
  }
  return out;
}

std::string number(double v) {
  // NaN, infinity and values too small for ten decimals all become 0, so that no "nan" or "inf"
  // reaches the file.
  if (!std::isfinite(v) || std::abs(v) < 1e-10) return "0";
  char buf[64];
  // Fixed notation puts a point in the text, so stripping zeros stops there: 100 goes from
  // "100.0000000000" to "100." and then to "100", and 2.5 stays "2.5".
  std::snprintf(buf, sizeof buf, "%.10f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string hex(int h) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(h));
  return buf;
}

// Nearest of the standard colour numbers 1 to 9 (white and black both 7, as CAD products show
// 7 in the contrast of their background).
int nearestAci(std::uint32_t rgb) {
  static const std::pair<int, std::uint32_t> kAci[] = {{1, 0xFF0000}, {2, 0xFFFF00}, {3, 0x00FF00},
                                                      {4, 0x00FFFF}, {5, 0x0000FF}, {6, 0xFF00FF},
                                                      {7, 0xFFFFFF}, {7, 0x000000}, {8, 0x808080},
                                                      {9, 0xC0C0C0}};
  int best = 7;
  long bestD = std::numeric_limits<long>::max();
  for (const auto& [aci, c] : kAci) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long a = static_cast<long>((rgb >> shift) & 0xFF), b = static_cast<long>((c >> shift) & 0xFF);
      d += (a - b) * (a - b);
    }
    // The squared distance over red, green and blue decides, and on a tie the earlier entry stays.
    // Orange 0xFF8000 is 16384 from red and 16129 from yellow, so it becomes 2.
    if (d < bestD) bestD = d, best = aci;
  }
  return best;
}

// Our line types 0 and 1 and any without a pattern are the solid line.
std::string lineTypeName(int type) {
  // The range is tested before lineStyle() is asked. The LTYPE table and the entities both take
  // their names from here, so an entity names a line type that the table holds.
  if (type < 0 || type >= kLineTypeCount || lineStyle(type).pattern.empty()) return "CONTINUOUS";
  char buf[16];
  std::snprintf(buf, sizeof buf, "TYPE%02d", type);
  return buf;
}

// Characters a layer name of the format may not hold.
std::string layerName(std::string_view name) {
  std::string out = encode(name);
  for (char& c : out)
    if (std::string_view("<>/\\\":;?*|=`,").find(c) != std::string_view::npos) c = '_';
  return out;
}

// Writes one document once: run() moves the text out and resets neither the counter nor the lists.
// It holds pointers to the document's elements, so the document must stay alive and unchanged
// until run() returns.
class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc) {}

  std::string run() {
    // Everything after this reads what collect() gathers: the elements, the layer names and the
    // extent.
    collect();
    writeTables();
    writeBlocks();
    writeEntities();
    writeObjects();
    // The header comes first but is written last: its handle seed follows every handle given.
    std::string body;
    std::swap(out_, body);
    writeHeader();
    out_ += body;
    group(0, "EOF");
    return std::move(out_);
  }

 private:
  // One group is two lines, the code right-aligned to three places and then the value. A line end
  // inside a value would shift every pair after it, so drawing text has to go through encode()
  // first.
  void group(int code, std::string_view value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3d", code);
    out_ += buf;
    out_ += "\r\n";
    out_ += value;
    out_ += "\r\n";
  }
  void group(int code, int value) { group(code, std::to_string(value)); }
  void real(int code, double value) { group(code, number(value)); }
  // The format keeps y ten codes and z twenty codes after x: code 11 writes 11, 21 and 31. The
  // drawing is flat, so z is 0.
  void point(int code, Point p) {
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, 0);
  }
  int handle() { return next_++; }

  void collect() {
    for (const ElementNo no : doc_.drawOrder()) {
      const Element* e = doc_.element(no);
      // Past this test an element has at least one point, which lets the later stages read
      // points[0] unchecked.
      if (!e || !e->visible || e->type == ElementType::Group || e->points.empty()) continue;
      // dimGeometry() reads points[2]. Shorter dimensions must drop out here, before the block
      // records are counted from elements_.
      if (e->type == ElementType::Dimension && e->points.size() < 3) continue;
      elements_.push_back(e);
      if (const auto r = extentOf(*e)) {
        if (e->type == ElementType::Arc || e->type == ElementType::Circle) {
          // An arc counts with its whole circle: centre (10, 10) and radius 5 extend the drawing
          // to (5, 5) and (15, 15), whichever part is drawn.
          extend({e->points[0].x - e->radius, e->points[0].y - e->radius});
          extend({e->points[0].x + e->radius, e->points[0].y + e->radius});
        } else {
          extend({r->x1, r->y1});
          extend({r->x2, r->y2});
        }
      }
      usedLayers_.insert(e->layer);
    }
    // Layer names: named layers as they stand, others by number; "0" is the format's own.
    std::set<std::string> taken{"0"};
    for (int i = 0; i < kLayerCount; ++i) {
      const Layer& l = doc_.header().layers[i];
      // A named layer is listed even when nothing lies on it, an unnamed one only when a picked
      // element uses it.
      if (l.name.empty() && !usedLayers_.count(i)) continue;
      std::string name = l.name.empty() ? "L" + std::to_string(i) : layerName(l.name);
      // Replacing forbidden characters can make two names alike. When layers 3 and 5 both come out
      // as "A_B", the second becomes "A_B_5"; a layer named "0" gets its number too, as that name
      // is taken from the start.
      if (taken.count(name)) name += "_" + std::to_string(i);
      taken.insert(name);
      layers_[i] = name;
    }
  }
  void extend(Point p) {
    // The first point sets both corners, so the zeros that min_ and max_ might start from do not
    // pull the extent to the origin.
    if (!hasExtent_) min_ = max_ = p, hasExtent_ = true;
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
  }

  void writeHeader() {
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1015");
    group(9, "$DWGCODEPAGE");
    group(3, "ANSI_932");
    group(9, "$INSBASE");
    point(10, {0, 0});
    group(9, "$EXTMIN");
    point(10, hasExtent_ ? min_ : Point{0, 0});
    group(9, "$EXTMAX");
    point(10, hasExtent_ ? max_ : Point{0, 0});
    // Dash lengths are in paper millimetres: the drawing's factor turns them into its units.
    group(9, "$LTSCALE");
    real(40, doc_.drawArea().factor > 0 ? doc_.drawArea().factor : 1);
    group(9, "$INSUNITS");
    // Unit code 4 stands for millimetres, and $MEASUREMENT 1 below for metric.
    group(70, 4);
    group(9, "$MEASUREMENT");
    group(70, 1);
    group(9, "$HANDSEED");
    // next_ is the first handle not yet given. The header takes none itself, so the value still
    // holds when the file is complete.
    group(5, hex(next_));
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "CLASSES");
    group(0, "ENDSEC");
  }

  // Opens a table and returns its handle, which its records name as owner. The count is written
  // ahead of the records, so the caller must know it beforehand; the caller also writes ENDTAB.
  int beginTable(const char* name, int count) {
    const int h = handle();
    group(0, "TABLE");
    group(2, name);
    group(5, hex(h));
    group(330, "0");
    group(100, "AcDbSymbolTable");
    group(70, count);
    return h;
  }
  // Writes the part that table records share; the caller adds the groups of its own type after it.
  // DIMSTYLE is the one table whose records carry their handle under code 105 instead of 5.
  void record(const char* type, int table, const char* subclass, std::string_view name, int handleCode = 5) {
    group(0, type);
    group(handleCode, hex(handle()));
    group(330, hex(table));
    group(100, "AcDbSymbolTableRecord");
    group(100, subclass);
    group(2, name);
    group(70, 0);
  }

  void writeTables() {
    group(0, "SECTION");
    group(2, "TABLES");

    int t = beginTable("VPORT", 1);
    record("VPORT", t, "AcDbViewportTableRecord", "*ACTIVE");
    point(10, {0, 0});
    real(11, 1);
    real(21, 1);
    const Point c = hasExtent_ ? Point{(min_.x + max_.x) / 2, (min_.y + max_.y) / 2} : Point{0, 0};
    real(12, c.x);
    real(22, c.y);
    // The view height must also fit the width at the aspect 1.5 written below, with a tenth to
    // spare. A drawing 300 wide and 100 high gives max(100, 200, 1) * 1.1 = 220, a view 330 wide.
    // The minimum of 1 keeps a single point from giving a view of no height.
    const double h = hasExtent_ ? std::max({max_.y - min_.y, (max_.x - min_.x) / 1.5, 1.0}) * 1.1 : 1000;
    real(40, h);
    real(41, 1.5);
    group(0, "ENDTAB");

    std::vector<int> patterned;
    for (int i = 0; i < kLineTypeCount; ++i)
      if (lineTypeName(i) != "CONTINUOUS") patterned.push_back(i);
    // The three beyond the patterned ones are ByBlock, ByLayer and CONTINUOUS.
    t = beginTable("LTYPE", static_cast<int>(patterned.size()) + 3);
    for (const char* name : {"ByBlock", "ByLayer"}) {
      record("LTYPE", t, "AcDbLinetypeTableRecord", name);
      group(3, "");
      group(72, 65);
      group(73, 0);
      real(40, 0);
    }
    record("LTYPE", t, "AcDbLinetypeTableRecord", "CONTINUOUS");
    group(3, "Solid line");
    group(72, 65);
    group(73, 0);
    real(40, 0);
    for (const int i : patterned) {
      const LineStyle& s = lineStyle(i);
      record("LTYPE", t, "AcDbLinetypeTableRecord", lineTypeName(i));
      group(3, encode(s.name));
      group(72, 65);
      group(73, static_cast<int>(s.pattern.size()));
      double total = 0;
      for (const double d : s.pattern) total += d;
      real(40, total);
      for (std::size_t k = 0; k < s.pattern.size(); ++k) {
        // Patterns alternate dash and gap, and the format marks a gap by a negative length. A
        // pattern of 3 and 1 writes a total of 4, then 3 and -1.
        real(49, k % 2 == 0 ? s.pattern[k] : -s.pattern[k]);
        group(74, 0);
      }
    }
    group(0, "ENDTAB");

    // One more than layers_ holds, for the format's own layer "0", which is written first.
    t = beginTable("LAYER", static_cast<int>(layers_.size()) + 1);
    record("LAYER", t, "AcDbLayerTableRecord", "0");
    group(62, 7);
    group(6, "CONTINUOUS");
    for (const auto& [number, name] : layers_) {
      record("LAYER", t, "AcDbLayerTableRecord", name);
      // A negative colour number switches the layer off: hidden layers stay hidden.
      group(62, doc_.header().layers[number].visible ? 7 : -7);
      group(6, "CONTINUOUS");
    }
    group(0, "ENDTAB");

    t = beginTable("STYLE", 1);
    record("STYLE", t, "AcDbTextStyleTableRecord", "STANDARD");
    real(40, 0);
    real(41, 1);
    real(50, 0);
    group(71, 0);
    real(42, 2.5);
    group(3, "txt");
    group(4, "");
    group(0, "ENDTAB");

    for (const char* empty : {"VIEW", "UCS"}) {
      beginTable(empty, 0);
      group(0, "ENDTAB");
    }

    t = beginTable("APPID", 1);
    record("APPID", t, "AcDbRegAppTableRecord", "ACAD");
    group(0, "ENDTAB");

    t = beginTable("DIMSTYLE", 1);
    group(100, "AcDbDimStyleTable");
    record("DIMSTYLE", t, "AcDbDimStyleTableRecord", "STANDARD", 105);
    group(0, "ENDTAB");

    int dims = 0;
    // Adds 1 for each dimension. writeBlocks() and writeEntities() walk the same list, so their
    // numbering agrees with these records.
    for (const Element* e : elements_) dims += e->type == ElementType::Dimension;
    t = beginTable("BLOCK_RECORD", dims + 2);
    // Read before record() is called, since record() takes exactly this number as the handle of
    // its entry. The same holds for the paper space and dimension records below.
    modelRecord_ = next_;
    record("BLOCK_RECORD", t, "AcDbBlockTableRecord", "*Model_Space");
    paperRecord_ = next_;
    record("BLOCK_RECORD", t, "AcDbBlockTableRecord", "*Paper_Space");
    for (int i = 0; i < dims; ++i) {
      dimRecords_.push_back(next_);
      record("BLOCK_RECORD", t, "AcDbBlockTableRecord", "*D" + std::to_string(i + 1));
    }
    group(0, "ENDTAB");
    group(0, "ENDSEC");
  }

  // The base point is the origin, so a dimension's figure can be written in the drawing's own
  // coordinates. The flag 1 marks an anonymous block, 0 an ordinary one.
  void beginBlock(const std::string& name, int owner, int flags) {
    group(0, "BLOCK");
    group(5, hex(handle()));
    group(330, hex(owner));
    group(100, "AcDbEntity");
    group(8, "0");
    group(100, "AcDbBlockBegin");
    group(2, name);
    group(70, flags);
    point(10, {0, 0});
    group(3, name);
    group(1, "");
  }
  void endBlock(int owner) {
    group(0, "ENDBLK");
    group(5, hex(handle()));
    group(330, hex(owner));
    group(100, "AcDbEntity");
    group(8, "0");
    group(100, "AcDbBlockEnd");
  }

  void writeBlocks() {
    group(0, "SECTION");
    group(2, "BLOCKS");
    // Both layout blocks stay empty: the model's elements follow in the ENTITIES section with this
    // record as their owner.
    beginBlock("*Model_Space", modelRecord_, 0);
    endBlock(modelRecord_);
    beginBlock("*Paper_Space", paperRecord_, 0);
    endBlock(paperRecord_);
    // Each dimension draws from an anonymous block of its own, so readers that do not
    // recompute dimensions show it as the plan does.
    int i = 0;
    for (const Element* e : elements_) {
      if (e->type != ElementType::Dimension) continue;
      const int owner = dimRecords_[static_cast<std::size_t>(i)];
      beginBlock("*D" + std::to_string(i + 1), owner, 1);
      // Writes nothing when the two measured points coincide, but the block itself is still
      // written, which keeps the numbering whole.
      dimensionFigure(*e, owner);
      endBlock(owner);
      ++i;
    }
    group(0, "ENDSEC");
  }

  std::uint32_t colorOf(const Element& e) const {
    // A fill's own colour goes before the palette; a negative fillRgb means that it has none.
    if (e.type == ElementType::Fill && e.fillRgb >= 0) return static_cast<std::uint32_t>(e.fillRgb);
    return doc_.paletteColor(e.type == ElementType::Text ? e.attr.textColor : e.attr.lineColor);
  }
  // Opens an entity with the groups they all share; the caller goes on with the subclass data.
  // Without withLineType neither line type nor weight is written, and the entity takes them from
  // its layer.
  void common(const char* type, const Element& e, int owner, bool withLineType) {
    group(0, type);
    group(5, hex(handle()));
    group(330, hex(owner));
    group(100, "AcDbEntity");
    const auto layer = layers_.find(e.layer);
    // An element whose layer number collect() did not name falls back to layer "0".
    group(8, layer == layers_.end() ? "0" : layer->second);
    if (withLineType) group(6, lineTypeName(e.attr.lineType));
    const std::uint32_t rgb = colorOf(e) & 0xFFFFFF;
    group(62, nearestAci(rgb));
    // White is the foreground colour 7 alone, drawn in the sheet's contrast (black on paper);
    // as a true colour it would vanish on a white sheet.
    if (rgb != 0xFFFFFF) group(420, static_cast<int>(rgb));
    if (withLineType && e.attr.lineWidth > 1) {
      static const int kWeights[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
      // Weights are in hundredths of a millimetre, and the format takes only the listed ones.
      // Width 2 asks for 30 and gets it; width 3 asks for 45, as far from 40 as from 50, and keeps
      // the earlier 40.
      const int want = e.attr.lineWidth * 15;
      int best = 0;
      for (const int w : kWeights)
        if (std::abs(w - want) < std::abs(best - want)) best = w;
      group(370, best);
    }
  }
  void line(const Element& e, int owner, Point a, Point b) {
    common("LINE", e, owner, true);
    group(100, "AcDbLine");
    point(10, a);
    point(11, b);
  }
  // Writes one line of text anchored at a point. Positions 0 to 8 run left, centre, right, from
  // the bottom row up: position 7 is column 1, row 2, written as 72 = 1 and 73 = 3, top centre.
  void textAt(const Element& e, int owner, Point at, const std::string& s, int position, double angle) {
    common("TEXT", e, owner, false);
    group(100, "AcDbText");
    point(10, at);
    real(40, e.attr.textHeight > 0 ? e.attr.textHeight : 1);
    group(1, encode(s));
    if (angle != 0) real(50, angle);
    // The width of a full-width character over the height.
    if (e.attr.textHeight > 0 && e.attr.textWidth > 0 && std::abs(e.attr.textWidth - e.attr.textHeight) > 1e-9)
      real(41, e.attr.textWidth / e.attr.textHeight);
    group(7, "STANDARD");
    const int p = std::clamp<int>(position, 0, 8);
    const int column = p % 3, row = p / 3;
    if (column != 0) group(72, column);
    // Since 73 is at least 1 here, readers place the text by this second point and not by point
    // 10.
    point(11, at);
    group(100, "AcDbText");
    group(73, row + 1);
  }

  // Moves p by off along the left-hand normal (-uy, ux) of the direction; a negative off goes to
  // the right.
  static Point offsetPoint(Point p, double ux, double uy, double off) { return {p.x - uy * off, p.y + ux * off}; }
  struct DimGeometry {
    Point a, b, da, db, mid;
    double ux = 1, uy = 0, angle = 0;
    std::string label;
  };
  // Works out the figure of an aligned dimension for both its block and its entity, so the two
  // agree. For a (0, 0), b (10, 0) and a third point (4, 3), off is 3, the dimension line runs
  // from (0, 3) to (10, 3), mid is (5, 3) and the label "10".
  static std::optional<DimGeometry> dimGeometry(const Element& e) {
    DimGeometry g;
    g.a = e.points[0], g.b = e.points[1];
    const double len = geom::dist(g.a, g.b);
    // Coinciding points give no direction to divide by; both callers then leave the dimension out.
    if (len <= 0) return std::nullopt;
    g.ux = (g.b.x - g.a.x) / len, g.uy = (g.b.y - g.a.y) / len;
    const Point on = e.points[2];
    const double off = (on.x - g.a.x) * -g.uy + (on.y - g.a.y) * g.ux;
    g.da = offsetPoint(g.a, g.ux, g.uy, off);
    g.db = offsetPoint(g.b, g.ux, g.uy, off);
    g.mid = {(g.da.x + g.db.x) / 2, (g.da.y + g.db.y) / 2};
    g.angle = std::atan2(g.uy, g.ux) * 180 / kPi;
    // Turns text that would stand on its head: 135 becomes 315 and -135 becomes 45, while text
    // reading straight up stays at 90.
    if (g.angle > 90 || g.angle <= -90) g.angle += 180;
    if (g.angle < 0) g.angle += 360;
    g.label = e.text.empty() ? std::to_string(static_cast<long long>(std::llround(len))) : e.text;
    return g;
  }
  void dimensionFigure(const Element& e, int owner) {
    const auto g = dimGeometry(e);
    if (!g) return;
    line(e, owner, g->a, g->da);
    line(e, owner, g->b, g->db);
    line(e, owner, g->da, g->db);
    const double t = std::max(e.attr.textHeight, 1.0) / 4;
    // The tick's half length t along the direction turned by 45 degrees. With text height 4, t is
    // 1, and a level dimension gets ticks from (-0.7071, -0.7071) to (0.7071, 0.7071) about each
    // end.
    const double tx = (g->ux - g->uy) * t * 0.7071, ty = (g->uy + g->ux) * t * 0.7071;
    for (const Point p : {g->da, g->db}) line(e, owner, {p.x - tx, p.y - ty}, {p.x + tx, p.y + ty});
    textAt(e, owner, g->mid, g->label, 1, g->angle);
  }

  void writeEntities() {
    group(0, "SECTION");
    group(2, "ENTITIES");
    int dim = 0;
    const int ms = modelRecord_;
    for (const Element* pe : elements_) {
      const Element& e = *pe;
      switch (e.type) {
        case ElementType::Point:
          common("POINT", e, ms, false);
          group(100, "AcDbPoint");
          point(10, e.points[0]);
          break;
        case ElementType::Line:
          if (e.points.size() >= 2) line(e, ms, e.points[0], e.points[1]);
          break;
        case ElementType::Circle:
          common("CIRCLE", e, ms, true);
          group(100, "AcDbCircle");
          point(10, e.points[0]);
          real(40, e.radius);
          break;
        case ElementType::Arc:
          common("ARC", e, ms, true);
          group(100, "AcDbCircle");
          point(10, e.points[0]);
          real(40, e.radius);
          group(100, "AcDbArc");
          real(50, e.startAngle);
          real(51, e.endAngle);
          break;
        case ElementType::Polygon:
          common("LWPOLYLINE", e, ms, true);
          group(100, "AcDbPolyline");
          group(90, static_cast<int>(e.points.size()));
          group(70, e.closed ? 1 : 0);
          for (const Point p : e.points) {
            real(10, p.x);
            real(20, p.y);
          }
          break;
        case ElementType::Fill:
          // Fewer than three points enclose no area.
          if (e.points.size() < 3) break;
          common("HATCH", e, ms, false);
          group(100, "AcDbHatch");
          point(10, {0, 0});
          real(210, 0);
          real(220, 0);
          real(230, 1);
          group(2, "SOLID");
          group(70, 1);
          group(71, 0);
          group(91, 1);
          group(92, 3);  // an outer boundary given as a polyline
          group(72, 0);
          group(73, 1);
          group(93, static_cast<int>(e.points.size()));
          for (const Point p : e.points) {
            real(10, p.x);
            real(20, p.y);
          }
          group(97, 0);
          group(75, 0);
          group(76, 1);
          group(98, 0);
          break;
        case ElementType::Text:
          if (!e.text.empty()) textAt(e, ms, e.points[0], e.text, e.attr.textPosition, e.attr.textAngle);
          break;
        case ElementType::Dimension: {
          // Counted before the geometry is checked: a dimension left out below has still used up
          // its block number, so the next one finds its own block.
          const std::string block = "*D" + std::to_string(++dim);
          const auto g = dimGeometry(e);
          if (!g) break;
          common("DIMENSION", e, ms, false);
          group(100, "AcDbDimension");
          group(2, block);
          point(10, g->db);
          point(11, g->mid);
          group(70, 33);  // aligned, its block drawn for this dimension alone
          // The label is given as text, so a reader shows the same words as the block and not a
          // measurement of its own.
          group(1, encode(g->label));
          group(3, "STANDARD");
          group(100, "AcDbAlignedDimension");
          point(13, g->a);
          point(14, g->b);
          break;
        }
        default:
          break;
      }
    }
    group(0, "ENDSEC");
  }

  void writeObjects() {
    group(0, "SECTION");
    group(2, "OBJECTS");
    // Both handles are taken first, because the root dictionary names the group dictionary before
    // that one is written.
    const int root = handle(), groups = handle();
    group(0, "DICTIONARY");
    group(5, hex(root));
    group(330, "0");
    group(100, "AcDbDictionary");
    group(281, 1);
    group(3, "ACAD_GROUP");
    group(350, hex(groups));
    group(0, "DICTIONARY");
    group(5, hex(groups));
    group(330, hex(root));
    group(100, "AcDbDictionary");
    group(281, 1);
    group(0, "ENDSEC");
  }

  const Document& doc_;
  std::string out_;
  int next_ = 0x20;
  std::vector<const Element*> elements_;
  std::set<int> usedLayers_;
  std::map<int, std::string> layers_;
  bool hasExtent_ = false;
  // Meaningful only once hasExtent_ is set.
  Point min_, max_;
  int modelRecord_ = 0, paperRecord_ = 0;
  // The block record handle of each dimension, in the order of the dimensions in elements_.
  std::vector<int> dimRecords_;
};

}  // namespace

std::string dxfText(const Document& doc) { return Writer(doc).run(); }

bool saveDxfFile(const Document& doc, const std::filesystem::path& path, std::string* error) {
  std::string text;
  try {
    text = dxfText(doc);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return files::writeFileWhole(path, text, error);
}

}  // namespace platform::cad::drawings::dxf
