// The drawing steps of one storey: the frame, then every member kind in its fixed order.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/start_files.h"
#include "planeditor/views/elevation/elevation.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::views::elevation {

namespace mm = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr int kHighlight = 13;

// Turned a quarter to the line: the angle folded onto 0 to 180 lies within 1 of 90.
bool quarterTurn(double angle) {
  // Only one fold is made, so the angle passed in has to lie within 360 either way. 270 becomes 90
  // and counts as turned, as does -90; 179.5 becomes -0.5 and does not.
  double a = std::abs(angle);
  if (std::abs(a - 180) < 1 || a > 180) a -= 180;
  return std::abs(a - 90) < 1;
}

// An empty list passes. The round wall opening depends on this, as it has no corner points and its
// centre height is tested separately.
bool finite(const std::vector<Point>& pts) {
  return std::all_of(pts.begin(), pts.end(), [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Adds the first point at the end only when it is not there yet, so points that are already closed
// pass through unchanged.
std::vector<Point> closed(std::vector<Point> pts) {
  if (!pts.empty() && !(pts.front() == pts.back())) pts.push_back(pts.front());
  return pts;
}

// Five points starting at (x1, y1): with x1 < x2 and y1 < y2 they are bottom left, top left, top
// right, bottom right and the first again. The beam, wall and notch code picks sides by these
// indices, so the order must stay.
std::vector<Point> rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}};
}

// A size the section does not list reads 0. The column steps use this: a width below 1 counts as
// not given and is replaced by the other one.
double sizeAt(const model::start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

// A thickened member's label in the mark colour, its other attributes kept.
void markLabel(platform::cad::Document& d, ElementNo text, const std::array<mm::I2, 4>& thickened) {
  if (std::none_of(thickened.begin(), thickened.end(), [](mm::I2 f) { return f == 1; })) return;
  if (const Element* t = d.element(text)) {
    auto a = t->attr;
    a.textColor = kHighlight;
    d.setAttributes(t->no, a);
  }
}

}  // namespace

// The last value of each entry steers visibility. 0 or more is an index into the display switches
// bSpDisp, shared by kinds such as the two column layers; -1 is a layer with no switch of its own;
// -2 is the paint layer, which showLayers leaves to the refresh methods.
const std::vector<LayerDef>& elevationLayers() {
  static const std::vector<LayerDef> layers = {
      {kLayFoundation, "foundation", 0}, {kLayAreaFnd, "areafnd", 1},   {kLayBaseFloor, "basefloor", 2},
      {kLayFloor, "floor", 3},           {kLayPillar, "pillar", 4},     {kLaySBPillar, "sbpillar", 4},
      {kLayBeam, "beam", 5},             {kLaySleeve, "sleeve", 5},     {kLayWall, "wall", 6},
      {kLayWallOpen, "wallopen", 6},     {kLayParapet, "parapet", 8},   {kLayStair, "stair", 9},
      {kLayPaint, "paint", -2},          {kLayBaseline, "baseline", -1}, {kLayBslineTxt, "bslinetxt", -1},
  };
  return layers;
}

// Creates the layers without drawing anything and copies the plan's 16 palette colours. Later code
// looks layers up by number and reads their names without a check, so this has to run before any
// figure is made.
void Elevation::initialize() {
  for (const auto& l : elevationLayers()) d_.setLayerInfo(l.number, l.name, false, true, true);
  for (int i = 0; i < 16; ++i) d_.setPaletteColor(i, e_.plan.paletteColor(i));
  platform::cad::DrawArea area;
  area.area = {0, 0, 29700, 21000};
  area.factor = 50;
  d_.setDrawArea(area);
}

// Adds the heights from floor 1 up to the current one; floor 0 is left out, so its top lies at y =
// 0 and its body below that. With heights 500, 3000 and 2800 the top of floor 2 is at 5800 and its
// bottom, top minus storeyHeight, at 3000.
double Elevation::storeyTop() const {
  double h = 0;
  for (int f = 1; f <= e_.curFlr && f < static_cast<int>(e_.data.floors.size()); ++f)
    h += e_.data.floors[static_cast<std::size_t>(f)].height;
  return h;
}

double Elevation::storeyHeight() const {
  if (e_.curFlr < 0 || e_.curFlr >= static_cast<int>(e_.data.floors.size())) return 0;
  return e_.data.floors[static_cast<std::size_t>(e_.curFlr)].height;
}

// Records a member that is left out, with its storey and group, and changes nothing in the
// drawing. The list is emptied at the start of build, so it gathers the messages of all storeys of
// one build.
void Elevation::skip(const std::string& group, const std::string& why) {
  std::string storey;
  if (e_.curFlr >= 0 && e_.curFlr < static_cast<int>(e_.data.floors.size())) {
    const auto& f = e_.data.floors[static_cast<std::size_t>(e_.curFlr)];
    storey = f.vertName + "階/" + f.floorName + "G";
  }
  notDrawn_.push_back(storey + " " + (group.empty() ? std::string("-") : group) + ": " + why);
}

namespace {
// A level text of blanks only is an empty one.
bool blankLevel(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }
}  // namespace

// A level text of a footing or footing slab: empty reads 0; one that is not a number leaves the
// member out, named with what could not be drawn.
bool Elevation::levelOf(const std::string& text, const std::string& group, double& value) {
  if (blankLevel(text)) {
    value = 0;
    return true;
  }
  const auto v = model::numericValue(text);
  if (!v) {
    skip(group, "レベル \"" + text + "\" が数値ではありません");
    return false;
  }
  value = *v;
  return true;
}

// A kind without a colour in the settings is painted mid grey.
std::uint32_t Elevation::paintColor(const std::string& key) const {
  const auto it = e_.dispSet.fillColors.find(key);
  return it != e_.dispSet.fillColors.end() ? it->second : 0x808080;
}

// Works out text height, dimension offset and label height in drawing units so that they come out
// at a fixed size in pixels once the view is fitted. Without a known window size or without
// floors, the sizes come from the extent of viewArea instead.
Elevation::TextSizes Elevation::textSizes() {
  if (buildSizes_) return *buildSizes_;
  TextSizes sizes{std::abs(viewArea.x2 - viewArea.x1) / 110 / 2, std::abs(viewArea.y2 - viewArea.y1) / 10, 100};
  const auto& floors = e_.data.floors;
  if (viewPixelsWide > 0 && viewPixelsHigh > 0 && !floors.empty()) {
    // The storeys drawn: from the bottom of the first to the top of the last, over the line.
    const int last = static_cast<int>(floors.size()) - 1;
    const int from = std::clamp(buildFrom_ >= 0 ? buildFrom_ : e_.curFlr, 0, last);
    const int to = std::clamp(buildTo_ >= 0 ? buildTo_ : e_.curFlr, from, last);
    const auto topOf = [&](int f) {
      double h = 0;
      for (int k = 1; k <= f; ++k) h += floors[static_cast<std::size_t>(k)].height;
      return h;
    };
    const double bottom = topOf(from) - floors[static_cast<std::size_t>(from)].height, top = topOf(to);
    // The view opens on what was drawn with a twentieth of margin each side. Beside the storeys
    // stand, in pixels: below them the span dimensions and the crossing lines' names (three
    // offsets and half a text), above them half a text, left of them the storey labels 1000
    // off, right of them the storey heights and the line's name (three offsets and a text);
    // four texts are kept for the labels and the name.
    const double T = kFrameTextPixels, G = viewPixelsHigh / 10.0;
    const double across = viewPixelsWide / 1.1 - 3 * G - 4 * T, down = viewPixelsHigh / 1.1 - 3 * G - T;
    const double length = tDispBln.dBlnLength + 1000, height = top - bottom;
    // The scale is in pixels per drawing unit, and the tighter direction decides. If T were 10, a
    // 1100 by 1100 window would give G = 110, across = 630 and down = 660; a line of 5300 and
    // storeys of 3300 then give min(630 / 6300, 660 / 3300) = 0.1, so the text is 100 high and the
    // offset 1100. A window too small for the margins gives a scale of 0 or less and keeps the
    // sizes set above.
    const double scale = std::min(across / length, height > 0 ? down / height : across / length);
    if (scale > 0 && std::isfinite(scale)) sizes = {T / scale, G / scale, std::max(100.0, T / 1.5 / scale)};
  }
  // During a build the first result is kept for every storey, so all of them share one text size
  // and offset. build clears it at its start, before the range changes.
  if (buildFrom_ >= 0) buildSizes_ = sizes;
  return sizes;
}

// Sets the attributes that elements added from here on receive, and makes the layer the current
// one. They stay in force until changed, so code that calls this for a nested figure must set them
// back before going on with the outer one.
void Elevation::preset(int color, int textPosition, int layer) {
  auto& a = d_.attributes();
  a.lineColor = static_cast<std::int16_t>(color);
  a.textColor = static_cast<std::int16_t>(color);
  a.lineType = 0;
  a.lineWidth = 0;
  a.textWidth = a.textHeight = textSizes().label;
  a.textPosition = static_cast<std::int16_t>(textPosition);
  a.textAngle = 0;
  d_.setLayerInfo(layer, d_.layerInfo(layer) ? d_.layerInfo(layer)->name : std::string(), true, true, true);
}

// The group head is added only if the group does not exist yet, so the same member can be opened
// again later to add bands, slit lines or marks to its figure.
void Elevation::beginGroup(const std::string& name) {
  if (!name.empty() && d_.groupElement(name) == 0) d_.addGroupHead(name);
  d_.setCurrentGroup(name);
}

// Fills go to the paint layer whatever layer is current, and that layer is put back afterwards.
// The category is stored in user value 0, where RefreshDisplay reads it to find the display switch
// of the fill.
ElementNo Elevation::fill(const std::vector<Point>& points, std::uint32_t rgb, int category) {
  const int layer = d_.currentLayer();
  d_.setLayerInfo(kLayPaint, "paint", true, true, true);
  const ElementNo no = d_.addFillRgb(closed(points), rgb);
  if (no) d_.setUserI2(no, 0, static_cast<std::int16_t>(category));
  d_.setLayerInfo(layer, d_.layerInfo(layer)->name, true, true, true);
  return no;
}

ElementNo Elevation::outline(const std::vector<Point>& points) { return d_.addPoly(closed(points), true); }

ElementNo Elevation::label(Point at, const std::string& text) { return d_.addText(at, text); }

// The line is added with the current attributes and then altered on its own, so the defaults for
// the following elements stay as they are. The result carries the element number, 0 if the line
// was refused, and DrawWall casts it back where it keeps it.
double Elevation::heavy(Point a, Point b, int color, int lineType) {
  const ElementNo no = d_.addLine(a, b);
  if (const Element* e = d_.element(no)) {
    auto attr = e->attr;
    attr.lineColor = static_cast<std::int16_t>(color);
    attr.lineType = static_cast<std::int16_t>(lineType);
    d_.setAttributes(no, attr);
  }
  return no;
}

// The figure of one slot: fill (when a colour is given) on "paint", outline on the kind's
// layer, label; false when the drawing refuses one of them or the points are not finite.
bool Elevation::figure(CrospSpInf& c, int slot, int layer, const std::vector<Point>& points,
                       std::optional<std::uint32_t> rgb, int category, Point labelAt, const std::string& text) {
  const auto s = static_cast<std::size_t>(slot);
  // The extra point allows for the closing one. This test comes before the group is opened, so a
  // refused outline leaves the slot's element numbers and the group untouched.
  if (!finite(points) || points.size() > kMaxOutlinePoints + 1) return false;
  beginGroup(c.cSpGroup[s]);
  d_.setLayerInfo(layer, d_.layerInfo(layer)->name, true, true, true);
  // The three numbers are kept in the intersection's slot even when one of them is 0. Later steps
  // find the figure through them: NotchAtSBPillar and wallHeightByUpper read the outline, and
  // stackingOrder all three.
  c.lFillElm[s] = rgb ? fill(points, *rgb, category) : 0;
  c.lSecElm[s] = outline(points);
  c.lTextElm[s] = label(labelAt, text);
  endGroup();
  return (!rgb || c.lFillElm[s] != 0) && c.lSecElm[s] != 0 && c.lTextElm[s] != 0;
}

// Draws the storey's two level lines, the dimensions and the names. With a top H of 6000, a height
// h of 3000, a length L of 12000 and an offset g of 500, the lines lie at 6000 and 3000, the span
// dimensions at y = 2500, the crossing names at y = 1500, the height dimension at x = 12500 and
// the line's name at x = 13500. Any element the drawing refuses ends the step with false, except
// the storey label.
bool Elevation::DrawStoreyFrame() {
  const double H = storeyTop(), h = storeyHeight(), L = tDispBln.dBlnLength;
  auto& a = d_.attributes();
  a = {};
  a.lineColor = 11;
  a.textColor = 11;
  a.lineType = 0;
  a.lineWidth = 0;
  a.textPosition = 4;
  d_.setLayerInfo(kLayBaseline, "baseline", true, true, true);
  if (!d_.addLine({0, H}, {L, H}) || !d_.addLine({0, H - h}, {L, H - h})) return false;
  d_.setLayerInfo(kLayBslineTxt, "bslinetxt", true, true, true);
  const TextSizes sizes = textSizes();
  const double t = sizes.text;
  a.textHeight = t;
  a.textWidth = t;
  const double g = sizes.offset;
  const double yDim = (H - h) - g;
  // The spans are the same for each storey, so they are drawn once per build, under the first
  // storey that gets here. build clears the flag.
  if (!bSpanDimDone) {
    double prev = 0;
    for (int i = 1; i < tDispBln.nCrospNum; ++i) {
      const double x = tDispBln.dCrospPos[static_cast<std::size_t>(i)];
      if (!d_.addDimension({prev, yDim}, {x, yDim}, {prev + (x - prev) / 2, yDim - g})) return false;
      const auto& name = tCrossBln[static_cast<std::size_t>(i)].cBlnName;
      if (!name.empty() && !d_.addText({x, yDim - 2 * g}, name)) return false;
      // The loop starts at the second intersection, so the name of the first one is added together
      // with the first span.
      if (i == 1 && !tCrossBln[0].cBlnName.empty() && !d_.addText({prev, yDim - 2 * g}, tCrossBln[0].cBlnName))
        return false;
      prev = x;
    }
    bSpanDimDone = true;
  }
  const double xDim = L + g;
  if (!d_.addDimension({xDim, H - h}, {xDim, H}, {L + 2 * g, H - h / 2})) return false;
  if (!tDispBln.cBlnName.empty() && !d_.addText({L + 3 * g, H}, tDispBln.cBlnName)) return false;
  if (!allFloors) return true;
  a.textColor = 15;
  a.textPosition = 5;
  a.textHeight = viewPixelsWide > 0 && viewPixelsHigh > 0 ? sizes.label : std::round(a.textHeight) / 1.5;
  a.textWidth = a.textHeight;
  const auto& f = e_.data.floors[static_cast<std::size_t>(e_.curFlr)];
  const ElementNo text = d_.addText({-1000, H - h / 2}, f.vertName + "階/" + f.floorName + "G");
  if (text) {
    d_.setUserI2(text, 0, 1);
    d_.setUserI2(text, 2, static_cast<std::int16_t>(e_.curFlr));
  }
  return true;
}

// Places each footing from its underside y0 and leaves in dCrospLevel how far its top stands above
// the storey's bottom line. DrawPillar starts the column there, so this step has to run before it.
// The field is reset for each intersection, also where there is no footing.
bool Elevation::DrawFoundation() {
  const double H = storeyTop(), h = storeyHeight();
  preset(0, 1, kLayFoundation);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    c.dCrospLevel = 0;
    if (!c.bSpSet[kSlotFoundation]) continue;
    const auto& r = c.tSpRec.tFoundationInf;
    double level = 0;
    if (!levelOf(r.Point.SL, c.cSpGroup[kSlotFoundation], level)) continue;
    // Without a level the footing stands on the storey's bottom line; a given level counts from
    // the storey's top. With h = 3000 and a level of -3200 the underside lies 200 below the bottom
    // line, and a footing 600 high leaves a dCrospLevel of 400.
    const double y0 = blankLevel(r.Point.SL) ? H - h : H + level;
    std::array<double, 2> off{};
    if (!GetSpOffsetOnBline(j, kSlotFoundation, off)) {
      skip(c.cSpGroup[kSlotFoundation], "位置を求められません");
      continue;
    }
    const double xc = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0];
    const auto* e = section(mm::kFoundation, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    double w1 = sizeAt(*e, 0), w2 = sizeAt(*e, 1);
    const double d1 = sizeAt(*e, 4), d2 = sizeAt(*e, 5);
    // Seen from the side, the footing shows its other pair of widths. The test uses the angle
    // between footing and picked line, not the footing's angle alone.
    if (quarterTurn(r.Point.Angle - tDispBln.dBlnAngle)) w1 = sizeAt(*e, 2), w2 = sizeAt(*e, 3);
    std::vector<Point> pts;
    // Type 2 has upright sides up to d1, then tapers over d2 from width w1 to w2; the other types
    // are a plain block of height d1.
    if (e->type == 2) {
      pts = {{xc - w1 / 2, y0},           {xc - w1 / 2, y0 + d1},     {xc - w2 / 2, y0 + d1 + d2},
             {xc + w2 / 2, y0 + d1 + d2}, {xc + w1 / 2, y0 + d1},     {xc + w1 / 2, y0},
             {xc - w1 / 2, y0}};
      c.dCrospLevel = d1 + d2 + (y0 - (H - h));
    } else {
      pts = rect(xc - w1 / 2, y0, xc + w1 / 2, y0 + d1);
      c.dCrospLevel = d1 + (y0 - (H - h));
    }
    if (!figure(c, kSlotFoundation, kLayFoundation, pts, paintColor("PColFoundation"), 0, {xc, y0},
                r.Sect.KindCode + r.Sect.Symbol))
      skip(c.cSpGroup[kSlotFoundation], "図形を作成できません");
  }
  return true;
}

// Draws the footing along the line as a long rectangle from this intersection to the next and the
// crossing one as its cross-section. The crossing part comes second because it loads its data into
// the same record, replacing what the along part has used.
bool Elevation::DrawAreaFoundation() {
  const double H = storeyTop(), h = storeyHeight();
  preset(1, 1, kLayAreaFnd);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotAreaFndAlong] && !c.bSpSet[kSlotAreaFndCross]) continue;
    const double x = tDispBln.dCrospPos[static_cast<std::size_t>(j)];
    auto& r = c.tSpRec.tAreaFoundationInf;
    auto sizes = [&](const mm::SpAreaFoundationInf& rec, const std::string& group, double& y0, std::array<double, 5>& d,
                     std::string& shape) {
      // A level that is not a number or a section that is not found ends the figure here, before
      // anything is drawn; levelOf has then already noted the former.
      double level = 0;
      if (!levelOf(rec.Line.SL[0], group, level)) return false;
      y0 = blankLevel(rec.Line.SL[0]) ? H - h : H + level;
      const auto* e = section(mm::kAreaFoundation, rec.Sect.KindCode, rec.Sect.Symbol);
      if (!e) return false;
      for (std::size_t k = 0; k < 5; ++k) d[k] = sizeAt(*e, k);
      shape = e->text;
      return true;
    };
    double y0 = 0;
    std::array<double, 5> d{};
    std::string shape;
    if (c.bSpSet[kSlotAreaFndAlong] && j + 1 < nCrospCnt && sizes(r, c.cSpGroup[kSlotAreaFndAlong], y0, d, shape)) {
      // For these two shapes the drawn height is the total less size 3. d is read again from the
      // section for the crossing footing, so the subtraction is not applied twice.
      if (shape == "I" || shape == "J") d[2] -= d[3];
      std::array<double, 2> off{};
      if (GetSpOffsetOnBline(j, kSlotAreaFndAlong, off)) {
        const double x1 = x + off[0], x2 = x + off[1];
        if (figure(c, kSlotAreaFndAlong, kLayAreaFnd, rect(x1, y0, x2, y0 + d[2]), paintColor("PColAreaFoundation"),
                   1, {x1 + (x2 - x1) / 2, y0}, r.Sect.KindCode + r.Sect.Symbol)) {
          beginGroup(c.cSpGroup[kSlotAreaFndAlong]);
          // The upper edge of the wide base, seen from the side: with a total height of 900 and a
          // stem of 600 the line lies 300 above the underside.
          if (shape == "G") d_.addLine({x1, y0 + d[2] - d[3]}, {x2, y0 + d[2] - d[3]});
          if (shape == "H") {
            d_.addLine({x1, y0 + d[2] - (d[3] + d[4])}, {x2, y0 + d[2] - (d[3] + d[4])});
            d_.addLine({x1, y0 + d[2] - d[3]}, {x2, y0 + d[2] - d[3]});
          }
          endGroup();
          c.dCrospLevel = d[2];
        } else {
          skip(c.cSpGroup[kSlotAreaFndAlong], "図形を作成できません");
        }
      } else {
        skip(c.cSpGroup[kSlotAreaFndAlong], "位置を求められません");
      }
    }
    if (c.bSpSet[kSlotAreaFndCross]) {
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[kSlotAreaFndCross], mm::kAreaFoundation, id) != 0)
        continue;
      r = e_.spProperty.current<mm::SpAreaFoundationInf>();
      if (!sizes(r, c.cSpGroup[kSlotAreaFndCross], y0, d, shape)) continue;
      std::array<double, 2> off{};
      if (!GetSpOffsetOnBline(j, kSlotAreaFndCross, off)) {
        skip(c.cSpGroup[kSlotAreaFndCross], "位置を求められません");
        continue;
      }
      const double xc = x + off[0];
      std::vector<Point> pts;
      const double w1 = d[0], w2 = d[1];
      if (shape == "I" || shape == "J") {
        d[2] -= d[3];
        pts = rect(xc - w1 / 2, y0, xc + w1 / 2, y0 + d[2]);
      } else if (shape == "G" || shape == "g" || shape == "H" || shape == "h") {
        // The four x positions of an inverted T, from left to right. A base of 1200 with a stem of
        // 400 gives -600, -200, 200 and 600 around the centre.
        const double a = xc - w1 / 2, b = a + (w1 - w2) / 2, cc = b + w2, dd = cc + (w1 - w2) / 2;
        const double e = y0 + (d[2] - d[3]);
        const double e2 = (shape == "H" || shape == "h") ? e + d[4] : e;
        pts = {{a, y0}, {a, e}, {b, e2}, {b, y0 + d[2]}, {cc, y0 + d[2]}, {cc, e2}, {dd, e}, {dd, y0}, {a, y0}};
      } else {
        // A shape without a cut of its own is drawn as its full rectangle.
        pts = rect(xc - w1 / 2, y0, xc + w1 / 2, y0 + d[2]);
      }
      if (figure(c, kSlotAreaFndCross, kLayAreaFnd, pts, paintColor("PColAreaFoundation"), 1,
                 {pts[0].x + (pts[2].x - pts[0].x) / 2, y0}, r.Sect.KindCode + r.Sect.Symbol))
        c.dCrospLevel = d[2];
      else
        skip(c.cSpGroup[kSlotAreaFndCross], "図形を作成できません");
    }
  }
  return true;
}

// Parapets stand on the storey's top line, as high as size 3 of their section. The one along the
// line reaches between the two offsets measured from its intersection; the crossing one is centred
// on the first offset and takes size 0 as its width.
bool Elevation::DrawParapet() {
  const double H = storeyTop();
  preset(7, 1, kLayParapet);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotParapetAlong] && !c.bSpSet[kSlotParapetCross]) continue;
    auto& r = c.tSpRec.tParapetInf;
    if (c.bSpSet[kSlotParapetAlong]) {
      const auto* e = section(mm::kParapet, r.Sect.KindCode, r.Sect.Symbol);
      if (!e) continue;
      std::array<double, 2> off{};
      if (j + 1 == nCrospCnt || !GetSpOffsetOnBline(j, kSlotParapetAlong, off)) continue;
      const double x1 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0];
      const double x2 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[1];
      if (!figure(c, kSlotParapetAlong, kLayParapet, rect(x1, H, x2, H + sizeAt(*e, 3)), paintColor("PColParapet"), 12,
                  {x1 + (x2 - x1) / 2, H}, r.Sect.KindCode + r.Sect.Symbol))
        skip(c.cSpGroup[kSlotParapetAlong], "図形を作成できません");
    }
    if (c.bSpSet[kSlotParapetCross]) {
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[kSlotParapetCross], mm::kParapet, id) != 0) continue;
      // r refers to the intersection's single parapet record, so this replaces the data of the
      // parapet along the line. The section is looked up again for the same reason.
      r = e_.spProperty.current<mm::SpParapetInf>();
      const auto* e = section(mm::kParapet, r.Sect.KindCode, r.Sect.Symbol);
      if (!e) continue;
      std::array<double, 2> off{};
      if (!GetSpOffsetOnBline(j, kSlotParapetCross, off)) continue;
      const double xc = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0], w = sizeAt(*e, 0);
      if (!figure(c, kSlotParapetCross, kLayParapet, rect(xc - w / 2, H, xc + w / 2, H + sizeAt(*e, 3)),
                  paintColor("PColParapet"), 12, {xc, H}, r.Sect.KindCode + r.Sect.Symbol))
        skip(c.cSpGroup[kSlotParapetCross], "図形を作成できません");
    }
  }
  return true;
}

namespace {
std::string pillarPaint(int type) {
  switch (type) {
    case 2: return "PColP_FPC";
    case 3: return "PColP_HPC";
    case 4: return "PColP_SRC";
    case 5: return "PColP_S";
    default: return "PColPillar";
  }
}
}  // namespace

// Draws the set-back columns before beams and walls, because NotchAtSBPillar cuts those against
// the outlines made here. A column along the line is a leaning strip between two positions, a
// crossing one an upright rectangle with another line type.
bool Elevation::DrawSBPillar() {
  const double h = storeyHeight(), yb = storeyTop() - h;
  preset(4, 1, kLaySBPillar);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotSBAlong] && !c.bSpSet[kSlotSBCross]) continue;
    const auto& r = c.tSpRec.tSBPillarInf;
    const auto* e = section(mm::kSBPillar, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    double wx = sizeAt(*e, 0), wy = sizeAt(*e, 2);
    // A width below 1 counts as missing and takes the other one's value, so a section with one
    // size is square. Only when both are missing is the column left out.
    if (std::abs(wx) < 1) wx = wy;
    if (std::abs(wy) < 1) wy = wx;
    if (std::abs(wx) < 1 && std::abs(wy) < 1) continue;
    double hsb = levelValue(r.Point[0].FlrHigh);
    // A height of 0 stands for the full storey.
    if (hsb == 0) hsb = h;
    // The two widths belong to the plan's directions, so for a line running a quarter turn to the
    // x axis the other one is seen.
    if (quarterTurn(tDispBln.dBlnAngle)) std::swap(wx, wy);
    const double w = wx;
    std::vector<Point> pts;
    double xl = 0;
    const bool along = c.bSpSet[kSlotSBAlong];
    std::array<double, 2> off{};
    if (along) {
      if (!GetSpOffsetOnBline(j, kSlotSBAlong, off)) continue;
      const double x1 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0];
      const double x2 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[1];
      const double n = r.PlegHigh.empty() ? 0 : levelValue(r.PlegHigh);
      // The strip rises straight to the leg height n and then leans over to x2. With x1 = 0, x2 =
      // 1500, w = 300, n = 500 and hsb = 3000 above a base of 0, the left side runs through (-150,
      // 0), (-150, 500) and (1350, 3000).
      pts = {{x1 - w / 2, yb},       {x1 - w / 2, yb + n}, {x2 - w / 2, yb + hsb}, {x2 + w / 2, yb + hsb},
             {x1 + w / 2, yb + n},   {x1 + w / 2, yb},     {x1 - w / 2, yb}};
      xl = x1;
      // The line type stays in force from one intersection to the next, so it has to be set back
      // after a crossing column has changed it.
      d_.attributes().lineType = 0;
    } else {
      if (!GetSpOffsetOnBline(j, kSlotSBCross, off)) continue;
      xl = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0];
      pts = rect(xl - w / 2, yb, xl + w / 2, yb + hsb);
      d_.attributes().lineType = 1;
    }
    // Both slots are drawn under slot 4's entries; a crossing column's own group names them.
    if (c.cSpGroup[kSlotSBAlong].empty()) c.cSpGroup[kSlotSBAlong] = c.cSpGroup[kSlotSBCross];
    if (!figure(c, kSlotSBAlong, kLaySBPillar, pts, paintColor(pillarPaint(e->structureType)), 3, {xl, yb},
                r.Sect.KindCode + r.Sect.Symbol)) {
      skip(c.cSpGroup[kSlotSBAlong], "図形を作成できません");
      continue;
    }
    const auto& plus = r.Reinf.MStrike;
    beginGroup(c.cSpGroup[kSlotSBAlong]);
    if (along) {
      // Points 5, 4 and 3 are the strip's right side and 0, 1 and 2 its left, so flag 1 marks the
      // right side and flag 3 the left. A crossing column only has its label marked.
      if (plus[1] == 1) {
        heavy(pts[5], pts[4], kHighlight, 2);
        heavy(pts[4], pts[3], kHighlight, 2);
      }
      if (plus[3] == 1) {
        heavy(pts[0], pts[1], kHighlight, 2);
        heavy(pts[1], pts[2], kHighlight, 2);
      }
    }
    endGroup();
    markLabel(d_, c.lTextElm[kSlotSBAlong], plus);
  }
  return true;
}

// Draws the upright columns. Where a footing stands at the same intersection, the column starts on
// the footing's top and is shortened by the same amount: with a storey of 3000 and a footing top
// 400 above its bottom line, a column of full height runs from 400 to 3000.
bool Elevation::DrawPillar() {
  const double h = storeyHeight(), base = storeyTop() - h;
  preset(4, 1, kLayPillar);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotPillar]) continue;
    const auto& r = c.tSpRec.tPillarInf;
    std::array<double, 2> off{};
    if (!GetSpOffsetOnBline(j, kSlotPillar, off)) continue;
    const double x = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + off[0];
    double y0 = base;
    if (c.bSpSet[kSlotFoundation]) {
      if (std::abs(c.dCrospLevel) < 1) {
        // A footing step that left no height: the continuous footing drawn under the point.
        double probe = 0;
        for (const ElementNo no : d_.layerElements(kLayAreaFnd)) {
          const Element* e = d_.element(no);
          if (!e || e->type != ElementType::Polygon) continue;
          Element up;
          up.type = ElementType::Line;
          up.points = {{x, 0}, {x, y0}};
          const auto hits = geom::intersectElements(*e, up).drawn;
          if (!hits.empty()) {
            probe = geom::dist({x, 0}, hits.front());
            break;
          }
        }
        c.dCrospLevel = probe;
      }
      y0 += c.dCrospLevel;
    }
    const auto* e = section(mm::kPillar, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    double wa = sizeAt(*e, 0), wb = sizeAt(*e, 2);
    if (std::abs(wa) < 1) wa = wb;
    if (std::abs(wb) < 1) wb = wa;
    if (std::abs(wa) < 1 && std::abs(wb) < 1) continue;
    // The column's own angle less the line's decides which of the two widths is seen and, further
    // down, which thickened faces stand left and right.
    const bool turned = quarterTurn(r.Point.Angle - tDispBln.dBlnAngle);
    const double w = turned ? wb : wa;
    double H = levelValue(r.Point.FlrHigh);
    if (H == 0) H = h;
    if (c.bSpSet[kSlotFoundation]) {
      if (!r.Point.SL.empty()) {
        // The column's level counts from the storey's top, so with h = 3000 a level of -3000 adds
        // nothing and only the footing is taken off.
        H = H - c.dCrospLevel + (h + levelValue(r.Point.SL));
        if (H == 0) continue;
      } else {
        H -= c.dCrospLevel;
      }
    }
    const auto R = rect(x - w / 2, y0, x + w / 2, y0 + H);
    if (!figure(c, kSlotPillar, kLayPillar, R, paintColor(pillarPaint(e->structureType)), 3, {x, y0},
                r.Sect.KindCode + r.Sect.Symbol)) {
      skip(c.cSpGroup[kSlotPillar], "図形を作成できません");
      continue;
    }
    const auto& flag = r.Reinf.MStrike;
    const auto& thk = r.Reinf.MStrikeThk;
    // Maps the numbered faces to what the view shows. For a column in line, 3 is left, 1 right, 0
    // front and 2 back; after a quarter turn 2 is left, 0 right, 1 front and 3 back.
    const int left = turned ? 2 : 3, right = turned ? 0 : 1;
    const int front = turned ? 1 : 0, back = turned ? 3 : 2;
    beginGroup(c.cSpGroup[kSlotPillar]);
    int n = 0;
    // Adds one thickening band at the column's full height and stores its two elements in the next
    // free place. Stacking stops at the first 0, so the places have to be filled without gaps.
    auto band = [&](double xa, double xb) {
      const auto B = rect(xa, y0, xb, y0 + H);
      c.lExtFillElm[kSlotPillar][static_cast<std::size_t>(n)] = fill(B, kRed, 3);
      c.lExtSecElm[kSlotPillar][static_cast<std::size_t>(n)] = outline(B);
      ++n;
    };
    const double cl = levelValue(thk[static_cast<std::size_t>(left)]);
    const double cr = levelValue(thk[static_cast<std::size_t>(right)]);
    if (flag[static_cast<std::size_t>(left)] == 1 && cl > 0) band(x - w / 2 - cl, x - w / 2);
    if (flag[static_cast<std::size_t>(right)] == 1 && cr > 0) band(x + w / 2, x + w / 2 + cr);
    // A thickening on the front or back has no width in this view, so the column's whole area is
    // painted red instead.
    if (flag[static_cast<std::size_t>(front)] == 1 || flag[static_cast<std::size_t>(back)] == 1) {
      // The old fill goes first and its number is replaced, since the display switches and the
      // stacking order reach the fill through lFillElm.
      d_.remove({c.lFillElm[kSlotPillar]});
      c.lFillElm[kSlotPillar] = fill(R, kRed, 3);
    }
    endGroup();
  }
  return true;
}

namespace {
std::string beamPaint(int type) {
  switch (type) {
    case 2: return "PColB_FPC";
    case 3: return "PColB_HPC";
    case 4: return "PColB_SRC";
    case 5: return "PColB_S";
    default: return "PColBeam";
  }
}
}  // namespace

// Cuts the ends of a beam or wall outline back to the set-back columns it meets. P comes in as the
// five points of a closed quadrilateral: lower start, upper start, upper end, lower end, first
// again. It is changed only on success; false makes the caller leave the member out. The columns
// must have been drawn already, and a column that was not is passed over, leaving that end uncut.
bool Elevation::NotchAtSBPillar(int i, bool wall, std::vector<Point>& P) {
  if (P.size() != 5) return false;
  const auto& line = wall ? tCrospSp[static_cast<std::size_t>(i)].tSpRec.tWallInf.Line
                          : tCrospSp[static_cast<std::size_t>(i)].tSpRec.tBeamInf.Line;
  // The edge to be cut: the top edge of a wall, but the underside of a beam. e below is the index
  // of that edge's end corner and moves up by one when the start gets an extra point.
  const Point a = wall ? P[1] : P[0], b = wall ? P[2] : P[3];
  Element cut;
  cut.type = ElementType::Line;
  cut.points = {a, b};
  std::vector<Point> Q = P;
  std::size_t e = wall ? 2 : 3;
  const double base = storeyTop() - storeyHeight();
  // Sets the range of ends to treat. With a column at both ends it runs from 0 to 1, with one only
  // at the start from 0 to 0, only at the end from 1 to 1, and with none from 1 to 0, so the loop
  // does not run.
  const int k0 = line.EndSpKind[0] == mm::kSBPillar ? 0 : 1, k1 = line.EndSpKind[1] == mm::kSBPillar ? 1 : 0;
  for (int k = k0; k <= k1; ++k) {
    int found = -1;
    for (int p = 0; p < nCrospCnt && found < 0; ++p) {
      const auto& cp = tCrospSp[static_cast<std::size_t>(p)];
      if (!cp.bSpSet[kSlotSBAlong] || cp.lSecElm[kSlotSBAlong] == 0) continue;
      // A wall is matched by the intersection at its end, a beam by the column's second point, the
      // one its leaning part leads to.
      if (wall) {
        const auto end = mm::GetCrospInf(e_.plan, 0, line.PointNo[static_cast<std::size_t>(k)]);
        if (end && tDispBln.lCrospNo[static_cast<std::size_t>(p)] == end->ElmNo) found = p;
      } else if (cp.tSpRec.tSBPillarInf.Point[1].PointNo == line.PointNo[static_cast<std::size_t>(k)]) {
        found = p;
      }
    }
    if (found < 0) continue;
    const auto& cp = tCrospSp[static_cast<std::size_t>(found)];
    const Element* sb = d_.element(cp.lSecElm[kSlotSBAlong]);
    if (!sb) continue;
    const auto x = geom::intersectElements(*sb, cut);
    const auto& hits = x.drawn.empty() ? x.extended : x.drawn;
    if (hits.empty()) continue;
    Point I = hits[0];
    // The line of the edge may cross the column on both its faces. The hit nearer to the member's
    // other end is used, which is the face towards the member.
    const Point ref = k == 1 ? (wall ? P[1] : P[0]) : (wall ? P[2] : P[3]);
    if (hits.size() >= 2 && geom::dist(hits[1], ref) < geom::dist(hits[0], ref)) I = hits[1];
    const auto& leg = cp.tSpRec.tSBPillarInf.PlegHigh;
    // The height at which the column's upright leg ends and the leaning part begins. It decides
    // whether an end needs one moved corner or an extra point at the bend.
    const double L = base + (leg.empty() ? 0 : levelValue(leg));
    if (k == 0) {
      // Above the member's lower edge the bend lies within its height, so the outline follows it.
      // With a bend at 2700 and a beam from 2400 to 3000, the beam's start runs up from 2400 to
      // 2700 at the cut and then slants to its upper corner.
      if (L > P[0].y) {
        if (wall) {
          Q = {P[0], {P[0].x, L}, {I.x, P[1].y}, P[2], P[3], P[4]};
          e = 3;
        } else {
          Q = {{I.x, P[0].y}, {I.x, L}, P[1], P[2], P[3], P[4]};
          e = 4;
        }
      } else {
        (wall ? Q[1] : Q[0]).x = I.x;
      }
    } else {
      if (wall) {
        if (L > P[3].y) {
          Q[e].x = I.x;
          // The bend at the wall's end goes in after the moved upper corner. The lower corner and
          // the closing point are then written again, because the insertion has shifted them.
          Q.insert(Q.begin() + static_cast<std::ptrdiff_t>(e) + 1, {P[2].x, L});
          Q[e + 2] = P[3];
          Q.resize(e + 3);
          Q.push_back(Q.front());
        } else {
          Q[e].x = I.x;
        }
      } else if (L > Q[Q.size() - 2].y) {
        // For a beam the moved corner becomes the bend and the point added after it the lower
        // corner, so the outline still runs from top to bottom at this end.
        Q[e] = {I.x, L};
        Q.insert(Q.begin() + static_cast<std::ptrdiff_t>(e) + 1, {I.x, P[3].y});
      } else {
        Q[e].x = I.x;
      }
    }
  }
  // The first point may have moved, so the closing one is copied again. Each end adds at most one
  // point to the five, which gives seven at the most.
  Q.back() = Q.front();
  if (Q.size() >= 8) return false;
  P = Q;
  return true;
}

// Draws the beam along the line over its whole span and the crossing beam as its cross-section. It
// runs after the set-back columns, whose outlines it is cut against, and before the walls, whose
// heights and openings depend on the beams drawn here.
bool Elevation::DrawBeam() {
  const double yt = storeyTop();
  preset(5, 1, kLayBeam);
  for (int i = 0; i < nCrospCnt; ++i) {
    auto& c = tCrospSp[static_cast<std::size_t>(i)];
    if (!c.bSpSet[kSlotBeamAlong] && !c.bSpSet[kSlotBeamCross]) continue;
    auto& r = c.tSpRec.tBeamInf;
    const auto* e = section(mm::kBeam, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    const double s = tDispBln.dCrospPos[static_cast<std::size_t>(i)];
    double D = sizeAt(*e, 1);
    // A beam taken again at the last intersection was drawn from its first one already.
    bool drawnBefore = false;
    for (int k = 0; k < i; ++k)
      drawnBefore = drawnBefore || tCrospSp[static_cast<std::size_t>(k)].lSpElmNo[kSlotBeamAlong] == c.lSpElmNo[kSlotBeamAlong];
    if (c.bSpSet[kSlotBeamAlong] && !drawnBefore) {
      std::array<double, 2> f{};
      if (!GetSpOffsetOnBline(i, kSlotBeamAlong, f)) continue;
      const double d0 = levelValue(r.Line.SL[0]), d1 = levelValue(r.Line.SL[1]);
      // The levels shift each end on its own, so the beam may slope. With the storey's top at
      // 6000, a depth of 600 and a level of -50, an end reaches from 5350 to 5950.
      std::vector<Point> P = {{s + f[0], yt - D + d0}, {s + f[0], yt + d0}, {s + f[1], yt + d1},
                              {s + f[1], yt - D + d1}, {s + f[0], yt - D + d0}};
      // Thickening bands are measured from the beam's ends, whatever a set-back column cuts away.
      const std::vector<Point> plain = P;
      if (!NotchAtSBPillar(i, false, P)) {
        skip(c.cSpGroup[kSlotBeamAlong], "SB柱との取合いを求められません");
        continue;
      }
      drawBeamSleeves(i, D);
      const std::size_t n = P.size();
      if (!figure(c, kSlotBeamAlong, kLayBeam, P, paintColor(beamPaint(e->structureType)), 8,
                  {P[0].x + (P[n - 2].x - P[0].x) / 2, P[0].y}, r.Sect.KindCode + r.Sect.Symbol)) {
        skip(c.cSpGroup[kSlotBeamAlong], "図形を作成できません");
        continue;
      }
      beginGroup(c.cSpGroup[kSlotBeamAlong]);
      // Faces 0 and 1 are the beam's sides, which this view looks at flat on, so a thickening
      // there paints the whole beam red. Faces 2 and 3 get bands of their own below.
      if (r.MStrike[0] == 1 || r.MStrike[1] == 1) {
        d_.remove({c.lFillElm[kSlotBeamAlong]});
        c.lFillElm[kSlotBeamAlong] = fill(P, kRed, 8);
      }
      int nb = 0;
      // The underside comes before the top and nb leaves no gaps, so a bottom band, if there is
      // one, is entry 0. drawWallOpenings looks for it there.
      for (const int face : {2, 3}) {
        const auto fu = static_cast<std::size_t>(face);
        double v = levelValue(r.MStrikeThk[fu]);
        // The bottom band grows downwards from the underside, the top band upwards.
        if (face == 2) v = -v;
        if (r.MStrike[fu] != 1 || std::abs(v) <= 0) continue;
        const auto& Q = plain;
        std::array<Point, 4> B = face == 3 ? std::array<Point, 4>{Q[1], Point{Q[1].x, Q[1].y + v}, Point{Q[2].x, Q[2].y + v}, Q[2]}
                                           : std::array<Point, 4>{Q[0], Point{Q[0].x, Q[0].y + v}, Point{Q[3].x, Q[3].y + v}, Q[3]};
        // The direction along the beam. From B[0] to B[1] the band runs through its thickness,
        // upright, so the direction is taken from B[0] to B[3] instead.
        double th = geom::getVectAngle(B[0], B[1]);
        if (std::abs(th - 90) < 1 || std::abs(th - 270) < 1) th = geom::getVectAngle(B[0], B[3]);
        const auto& offText = r.MStrikeVal1[fu];
        const auto& lenText = r.MStrikeVal2[fu];
        // The side flag says from which end offset and length are measured. On a beam from 0 to
        // 6000 with offset 500 and length 2000, the band covers 500 to 2500 from the start, or
        // 3500 to 5500 from the end. Without a length it runs on to the other end.
        if (r.MStrikeSide[fu] != 0) {
          if (!offText.empty()) {
            B[2] = geom::angPos(B[2], th, -levelValue(offText));
            B[3] = geom::angPos(B[3], th, -levelValue(offText));
          }
          if (!lenText.empty()) {
            B[0] = geom::angPos(B[3], th, -levelValue(lenText));
            B[1] = geom::angPos(B[2], th, -levelValue(lenText));
          }
        } else {
          if (!offText.empty()) {
            B[0] = geom::angPos(B[0], th, levelValue(offText));
            B[1] = geom::angPos(B[1], th, levelValue(offText));
          }
          if (!lenText.empty()) {
            B[2] = geom::angPos(B[1], th, levelValue(lenText));
            B[3] = geom::angPos(B[0], th, levelValue(lenText));
          }
        }
        const std::vector<Point> band(B.begin(), B.end());
        c.lExtFillElm[kSlotBeamAlong][static_cast<std::size_t>(nb)] = fill(band, kRed, 8);
        c.lExtSecElm[kSlotBeamAlong][static_cast<std::size_t>(nb)] = outline(band);
        ++nb;
      }
      endGroup();
    }
    if (c.bSpSet[kSlotBeamCross]) {
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[kSlotBeamCross], mm::kBeam, id) != 0) continue;
      // r refers to the intersection's single beam record, so this replaces the data of the beam
      // along the line. The along part, including the cut and the sleeves, reads that record and
      // has to be finished first.
      r = e_.spProperty.current<mm::SpBeamInf>();
      const auto* ce = section(mm::kBeam, r.Sect.KindCode, r.Sect.Symbol);
      if (!ce) continue;
      const double b = sizeAt(*ce, 0);
      D = sizeAt(*ce, 1);
      std::array<double, 2> f{};
      if (!GetSpOffsetOnBline(i, kSlotBeamCross, f)) continue;
      // The section is centred on the offset, and the level at the beam's first end sets its
      // height.
      const double xl = s + f[0] - b / 2, d0 = levelValue(r.Line.SL[0]);
      const auto S = rect(xl, yt - D + d0, xl + b, yt + d0);
      if (!figure(c, kSlotBeamCross, kLayBeam, S, paintColor(beamPaint(ce->structureType)), 8,
                  {xl + b / 2, S[0].y}, r.Sect.KindCode + r.Sect.Symbol)) {
        skip(c.cSpGroup[kSlotBeamCross], "図形を作成できません");
        continue;
      }
      beginGroup(c.cSpGroup[kSlotBeamCross]);
      // The first corner of each face's edge in S: face 0 is the left side, 1 the right, 2 the
      // underside and 3 the top.
      static constexpr int kFrom[4] = {0, 2, 3, 1};
      for (std::size_t face = 0; face < 4; ++face)
        if (r.MStrike[face] == 1)
          heavy(S[static_cast<std::size_t>(kFrom[face])], S[static_cast<std::size_t>(kFrom[face] + 1)], kHighlight, 2);
      endGroup();
      markLabel(d_, c.lTextElm[kSlotBeamCross], r.MStrike);
    }
  }
  return true;
}

// Draws the sleeves of the beam along the line as circles, each in its own nested group. It works
// with its own colour and layer and puts the caller's back at the end, since the beam's figure is
// made right after it.
void Elevation::drawBeamSleeves(int i, double D) {
  auto& c = tCrospSp[static_cast<std::size_t>(i)];
  c.cSleeveGrp.clear();
  if (!c.bSpSet[kSlotBeamAlong] || i + 1 >= nCrospCnt) return;
  const Element* beam = e_.plan.element(c.lSpElmNo[kSlotBeamAlong]);
  if (!beam || beam->group.empty()) return;
  int kind = 0;
  mm::I4 id = 0;
  std::vector<std::string> subs, others;
  if (!mm::SplitSpGroupName(e_.plan, beam->group, kind, id, &subs, &others) || kind != mm::kBeam) return;
  // The sleeves are the groups nested in the beam's group, in the order it keeps them.
  subs.insert(subs.end(), others.begin(), others.end());
  const auto first = crospPoint(tDispBln.lCrospNo.front());
  if (!first) return;
  const auto& line = c.tSpRec.tBeamInf.Line;
  const int attrColor = d_.attributes().lineColor;
  const int layer = d_.currentLayer();
  preset(10, 7, kLaySleeve);
  const std::string batch = "SleeveG_" + std::to_string(i) + "/COUNT:" + std::to_string(sleeveBatch_++);
  for (std::size_t j = 0; j < subs.size(); ++j) {
    // The display switches hold six sleeves of a beam; one past them could never be hidden.
    if (j >= 6) {
      skip(subs[j], "梁に表示できるスリーブは 6 個までです");
      continue;
    }
    ElementNo holder = 0;
    // The sleeve's data is read from the first drawn element of its group; a group without one is
    // passed over.
    for (const ElementNo no : e_.plan.groupElements(subs[j])) {
      const auto t = e_.plan.element(no)->type;
      if (t == ElementType::Line || t == ElementType::Polygon || t == ElementType::Arc || t == ElementType::Text ||
          t == ElementType::Circle) {
        holder = no;
        break;
      }
    }
    if (holder == 0) continue;
    mm::I4 sid = 0;
    if (mm::ReadSpUserArea(e_.plan, e_.spProperty, holder, mm::kSleeve, sid) != 0) continue;
    const auto sl = e_.spProperty.current<mm::SpSleeveInf>();
    const auto f = footOnLine({sl.PosX, sl.PosY});
    if (!f) continue;
    // The sleeve's x is the distance from the line's first intersection to the foot of the
    // sleeve's position on the line.
    const double x = geom::dist(*first, *f);
    const auto* e = section(mm::kSleeve, sl.Sect.KindCode, sl.Sect.Symbol);
    if (!e) continue;
    const double dia = sizeAt(*e, 0);
    // Sleeves sit at half the beam's depth, shifted by the mean of its two end levels. With a top
    // of 6000, a depth of 600 and levels of -100 and 0 the centre lies at 5650.
    const double y = storeyTop() - D / 2 + (levelValue(line.SL[0]) + levelValue(line.SL[1])) / 2;
    beginGroup(subs[j]);
    d_.setLayerInfo(kLaySleeve, "sleeve", true, true, true);
    const ElementNo circle = d_.addCircle({x, y}, dia / 2);
    if (!circle) break;
    if (d_.addText({x, y}, sl.Sect.Symbol)) {
      // The circle is filled directly, not through fill(), so the layer and the category are set
      // by hand. Category 8 ties the sleeve to the beams' display switch.
      const ElementNo fl = d_.fillElementsRgb({circle}, paintColor("PColSleeve"), 1);
      if (fl) {
        d_.setLayer(fl, kLayPaint);
        d_.setUserI2(fl, 0, 8);
        if (c.cSleeveGrp.size() <= j) c.cSleeveGrp.resize(j + 1);
        c.cSleeveGrp[j] = subs[j];
      }
    }
    endGroup();
  }
  (void)batch;
  preset(attrColor, 1, layer);
}

namespace {
std::string wallPaint(int type) {
  switch (type) {
    case 2: return "PColW_FPC";
    case 3: return "PColW_HPC";
    default: return "PColWall";
  }
}
}  // namespace

// Finds how high a wall between xs and xe may stand under this storey's beams. Two upright probes
// rise from the storey's bottom line near the wall's ends; the first beam either of them meets
// gives the height, and without a beam H is returned unchanged.
double Elevation::wallHeightByUpper(double xs, double xe, double yTop, double H) {
  const double yb = storeyTop() - storeyHeight();
  const double th = geom::getVectAngle({xs, yb}, {xe, yb});
  // The probes stand 1 inside the wall's ends, so a beam that only touches an end is not met.
  const Point s = geom::angPos({xs, yb}, th, 1), e = geom::angPos({xe, yb}, th, -1);
  Element l1, l2;
  l1.type = l2.type = ElementType::Line;
  l1.points = {s, {s.x, yTop}};
  l2.points = {e, {e.x, yTop}};
  // The beams of this storey are those drawn in this storey's pass, in the drawing's order.
  std::vector<ElementNo> beams;
  for (const auto& c : tCrospSp)
    for (const int slot : {kSlotBeamAlong, kSlotBeamCross})
      if (const ElementNo no = c.lSecElm[static_cast<std::size_t>(slot)]; no && c.bSpSet[static_cast<std::size_t>(slot)])
        beams.push_back(no);
  // Sorting by element number gives the drawing order, and unique drops repeats. The order matters
  // because the first beam met settles the result.
  std::sort(beams.begin(), beams.end());
  beams.erase(std::unique(beams.begin(), beams.end()), beams.end());
  for (const ElementNo no : beams) {
    const Element* b = d_.element(no);
    if (!b || b->type != ElementType::Polygon) continue;
    const auto x1 = geom::intersectElements(*b, l1).drawn, x2 = geom::intersectElements(*b, l2).drawn;
    if (x1.empty() && x2.empty()) continue;
    double best = 0;
    auto weigh = [&](const std::vector<Point>& pts, const Element& l) {
      for (const Point p : pts) {
        // A crossing within 1 of a probe's end scores -1, below the starting 0, so the wall's own
        // foot and top do not count. With a probe up to 3000 and a beam from 2400 to 3000, the hit
        // at 3000 is dropped and 2400 is returned.
        const bool atEnd = (std::abs(p.x - l.points[0].x) < 1 && std::abs(p.y - l.points[0].y) < 1) ||
                           (std::abs(p.x - l.points[1].x) < 1 && std::abs(p.y - l.points[1].y) < 1);
        const double d = atEnd ? -1 : geom::dist(l.points[0], p);
        best = std::max(best, d);
      }
    };
    weigh(x1, l1);
    weigh(x2, l2);
    return best;
  }
  return H;
}

// Draws the wall along the line as an elevation, with openings and slits, and the crossing wall as
// a section. A height given in the wall's data is used as it is. Otherwise the storey height is
// adjusted by the slabs above the wall and then limited by the beams met, unless the wall hangs
// from the top. Beams and set-back columns must be drawn before this.
bool Elevation::DrawWall() {
  const double h = storeyHeight(), yb = storeyTop() - h;
  preset(6, 1, kLayWall);
  const int floor = e_.curFlr;
  for (int i = 0; i < nCrospCnt; ++i) {
    auto& c = tCrospSp[static_cast<std::size_t>(i)];
    if (!c.bSpSet[kSlotWallAlong] && !c.bSpSet[kSlotWallCross]) continue;
    auto& r = c.tSpRec.tWallInf;
    const auto* e = section(mm::kWall, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    const double s = tDispBln.dCrospPos[static_cast<std::size_t>(i)], t = sizeAt(*e, 0);
    double H = h;
    const bool given = !r.Line.FlrHigh.empty();
    if (given) {
      H = levelValue(r.Line.FlrHigh);
    } else {
      const auto a = crospPointById(r.Line.PointNo[0]), b = crospPointById(r.Line.PointNo[1]);
      if (a && b) {
        // The end offsets move the intersections to the wall's real ends, so the search covers the
        // wall itself and not the whole bay.
        const Point A{a->x + r.Line.EndX[0], a->y + r.Line.EndY[0]}, B{b->x + r.Line.EndX[1], b->y + r.Line.EndY[1]};
        // The slabs met along the whole wall, from its start to its end; the search works through
        // the plan's selection, and the user's stays as it was.
        mm::ShapeSearchDrawing mode{&e_.plan, false, {}, {}, true};
        mm::SpOnShapeInf found;
        const std::vector<ElementNo> selected = e_.plan.selectElements();
        const bool searched =
            mm::SearchSpartOnShape(mode, e_.plan, e_.spProperty, e_.data, e_.curFlr, 2, Point{}, A, B, found, 0, 0);
        e_.plan.clearSelect();
        for (const ElementNo no : selected) e_.plan.addSelect(no);
        std::vector<ElementNo> flr;
        if (searched)
          for (const mm::I4 fid : found.FlrId)
            if (ElementNo main = 0; mm::SearchSpElmNo(e_.plan, fid, mm::kFloor, main, &e_.spIndex) && main != 0)
              flr.push_back(main);
        // -1 stands for no level found yet. With flat slabs at -50 and -200 in a storey of 3000
        // the lower one counts, and the wall becomes 2800 high.
        double m = -1;
        for (const ElementNo no : flr) {
          mm::I4 id = 0;
          if (mm::ReadSpUserArea(e_.plan, e_.spProperty, no, mm::kFloor, id) != 0) continue;
          const auto& f = e_.spProperty.current<mm::SpFloorInf>();
          if (f.SlabType == 1 && !f.SL.empty()) {
            const double v = levelValue(f.SL);
            if ((m > v || m == -1) && v > -h) m = v;
          } else if (f.SlabType == 0) {
            const double v = std::max(levelValue(f.SlopeSL[0]), levelValue(f.SlopeSL[1]));
            if (v < m || m < 0) m = v;
          }
        }
        if (m != -1) H += m;
      }
    }
    // A hanging wall is measured down from the storey's top. With a bottom line at 3000, a storey
    // of 3000 and a wall height of 1200 it reaches from 4800 to 6000.
    const bool hangs = r.ConSpUD[1] == 5;
    if (c.bSpSet[kSlotWallAlong]) {
      if (i + 1 == nCrospCnt) continue;
      std::array<double, 2> f{};
      if (!GetSpOffsetOnBline(i, kSlotWallAlong, f)) continue;
      const double xs = s + f[0], xe = s + f[1];
      if (!given && !hangs) H = wallHeightByUpper(xs, xe, yb + H, H);
      const double y0 = hangs ? yb + h - H : yb, y1 = y0 + H;
      std::vector<Point> W = rect(xs, y0, xe, y1);
      if (!NotchAtSBPillar(i, true, W)) {
        skip(c.cSpGroup[kSlotWallAlong], "SB柱との取合いを求められません");
        continue;
      }
      drawWallOpenings(i, h, H);
      // drawWallOpenings leaves its own colour, text position and layer in force, so the wall's
      // are set again before its figure is made.
      preset(6, 1, kLayWall);
      const std::size_t n = W.size();
      if (const ElementNo head = d_.groupElement(c.cSpGroup[kSlotWallAlong]); head || !c.cSpGroup[kSlotWallAlong].empty()) {
        beginGroup(c.cSpGroup[kSlotWallAlong]);
        // The group head carries the storey's index in value 0 and the intersection's in value 2,
        // which ties the drawn wall to its entry in the tables.
        const ElementNo g = d_.groupElement(c.cSpGroup[kSlotWallAlong]);
        d_.setUserI2(g, 0, static_cast<std::int16_t>(floor));
        d_.setUserI2(g, 2, static_cast<std::int16_t>(i));
        endGroup();
      }
      if (!figure(c, kSlotWallAlong, kLayWall, W, paintColor(wallPaint(e->structureType)), 10,
                  {W[0].x + (W[n - 2].x - W[0].x) / 2, W[0].y}, r.Sect.KindCode + r.Sect.Symbol)) {
        skip(c.cSpGroup[kSlotWallAlong], "図形を作成できません");
        continue;
      }
      markLabel(d_, c.lTextElm[kSlotWallAlong], r.Reinf.MStrike);
      beginGroup(c.cSpGroup[kSlotWallAlong]);
      // Places 0 and 1 belong to side 0, places 2 and 3 to side 1 and place 4 to side 2. A slit is
      // drawn when a length is given or its flag is 1. The second place of a side is used only
      // when GetSlitLine returns 1, for a side that bends.
      c.lSlitElm = {};
      for (int side = 0; side < 3; ++side) {
        const auto su = static_cast<std::size_t>(side);
        if (r.SlitLen[su].empty() && r.Slit[su] != 1) continue;
        std::array<Point, 2> l1, l2;
        const int got = GetSlitLine(side, W, l1, l2);
        if (got < 0) continue;
        const std::size_t at = side == 0 ? 0 : side == 1 ? 2 : 4;
        c.lSlitElm[at] = static_cast<ElementNo>(heavy(l1[0], l1[1], 5, 5));
        if (got == 1 && side < 2) c.lSlitElm[at + 1] = static_cast<ElementNo>(heavy(l2[0], l2[1], 5, 5));
      }
      endGroup();
    }
    if (c.bSpSet[kSlotWallCross]) {
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[kSlotWallCross], mm::kWall, id) != 0) continue;
      // r refers to the intersection's single wall record, so from here on it describes the
      // crossing wall. The openings, slits and marks of the wall along the line are done by then.
      r = e_.spProperty.current<mm::SpWallInf>();
      std::array<double, 2> f{};
      if (!GetSpOffsetOnBline(i, kSlotWallCross, f)) continue;
      const double xl = s + f[0] - t / 2;
      const bool crossHangs = r.ConSpUD[1] == 5;
      double Hc = H;
      // The crossing wall is tested over its own thickness, so it is the beam above the wall's
      // section that limits it, not one elsewhere in the bay.
      if (r.Line.FlrHigh.empty() && !crossHangs) Hc = wallHeightByUpper(xl, xl + t, yb + H, H);
      const double y0 = crossHangs ? yb + h - Hc : yb, y1 = y0 + Hc;
      const auto S = rect(xl, y0, xl + t, y1);
      if (!figure(c, kSlotWallCross, kLayWall, S, paintColor(wallPaint(e->structureType)), 10, {xl + t / 2, y0},
                  r.Sect.KindCode + r.Sect.Symbol)) {
        skip(c.cSpGroup[kSlotWallCross], "図形を作成できません");
        continue;
      }
      beginGroup(c.cSpGroup[kSlotWallCross]);
      if (r.Reinf.MStrike[0] == 1) heavy(S[0], S[1], kHighlight, 2);
      if (r.Reinf.MStrike[1] == 1) heavy({S[3].x, y0}, {S[3].x, y1}, kHighlight, 2);
      endGroup();
      markLabel(d_, c.lTextElm[kSlotWallCross], r.Reinf.MStrike);
    }
  }
  return true;
}

// Draws the openings nested in the wall's group, each in a group of its own. The position along
// the line comes from the opening's foot on the line, the height from its placement code, the
// wall's height H and, for openings at the top, the beam above. The outline is built for the first
// shape of a family and then turned or mirrored.
void Elevation::drawWallOpenings(int i, double h, double H) {
  auto& c = tCrospSp[static_cast<std::size_t>(i)];
  c.cOpenGrp.clear();
  if (!c.bSpSet[kSlotWallAlong] || i + 1 >= nCrospCnt) return;
  const Element* wall = e_.plan.element(c.lSpElmNo[kSlotWallAlong]);
  if (!wall || wall->group.empty()) return;
  int kind = 0;
  mm::I4 id = 0;
  std::vector<std::string> subs, others;
  if (!mm::SplitSpGroupName(e_.plan, wall->group, kind, id, &subs, &others) || kind != mm::kWall) return;
  // The openings are the groups nested in the wall's group, in the order it keeps them.
  subs.insert(subs.end(), others.begin(), others.end());
  const auto first = crospPoint(tDispBln.lCrospNo.front());
  if (!first) return;
  const auto& wr = c.tSpRec.tWallInf;
  const double top = storeyTop(), base = top - h;
  std::optional<mm::SpBeamInf> beam;
  // The beam is read afresh from the plan: DrawBeam has already run, and the record in tSpRec may
  // by now hold the crossing beam.
  if (c.lSpElmNo[kSlotBeamAlong] > 0) {
    mm::I4 bid = 0;
    if (mm::ReadSpUserArea(e_.plan, e_.spProperty, c.lSpElmNo[kSlotBeamAlong], mm::kBeam, bid) == 0)
      beam = e_.spProperty.current<mm::SpBeamInf>();
  }
  preset(9, 7, kLayWallOpen);
  ++openBatch_;
  for (std::size_t j = 0; j < subs.size(); ++j) {
    // The display switches hold 51 openings of a wall; one past them could never be hidden.
    if (j > 50) {
      skip(subs[j], "壁に表示できる開口は 51 個までです");
      continue;
    }
    ElementNo holder = 0;
    for (const ElementNo no : e_.plan.groupElements(subs[j])) {
      const auto t = e_.plan.element(no)->type;
      if (t == ElementType::Line || t == ElementType::Polygon || t == ElementType::Arc || t == ElementType::Text) {
        holder = no;
        break;
      }
    }
    if (holder == 0) continue;
    mm::SpartInf sum;
    if (!mm::GetSpartInf(e_.plan, e_.spProperty, holder, 0, 0, sum, &e_.spIndex)) continue;
    mm::I4 oid = 0;
    if (mm::ReadSpUserArea(e_.plan, e_.spProperty, holder, sum.SpKind, oid) != 0) break;
    const auto op = e_.spProperty.current<mm::SpOpenWallInf>();
    const auto f = footOnLine({op.PosX, op.PosY});
    if (!f) continue;
    const double cx = geom::dist(*first, *f);
    double r = base;
    // Openings are placed from the wall's foot. For a hanging wall that is its given height below
    // the storey's top instead of the storey's bottom line.
    if (wr.ConSpUD[1] == 5 && wr.ConSpUD[0] != 5) r = top - std::abs(levelValue(wr.Line.FlrHigh));
    double A = 0, B = 0, C = 0, E = 0;
    int shape = 1;
    if (sum.SpKind == mm::kOpenWallFits) {
      const auto* e = section(mm::kOpenWallFits, sum.KindCode, sum.Symbol);
      if (!e) continue;
      A = sizeAt(*e, 0), B = sizeAt(*e, 1), C = sizeAt(*e, 2), E = sizeAt(*e, 3);
      shape = e->type;
    } else if (sum.SpKind == mm::kOpenWallSize) {
      // A sized opening keeps shape 1 with C and E at 0. The corner cut then has no extent, and
      // the seven points describe a plain rectangle.
      A = op.SpSize[0], B = op.SpSize[1];
    } else {
      continue;
    }
    // Half the opening's height above its centre: a shape turned on its side stands A high, and a
    // round fitting's size A is its radius (the plan draws it 2A across, the 3D view 2A high).
    const bool turned = shape == 6 || shape == 8 || shape == 10 || shape == 12;
    const double V = shape == 13 ? A : turned ? A / 2 : B / 2;
    // Placement in the middle of the wall's height is the default; the two groups of codes below
    // move the opening to the top or the foot.
    double cy = r + H / 2;
    const int pos = op.WopPosi;
    if (pos == 1 || pos == 2 || pos == 3 || pos == 13) {
      cy = r + H - V;
      if (beam) {
        double d0 = levelValue(beam->Line.SL[0]);
        const double d1 = levelValue(beam->Line.SL[1]);
        // For a sloping beam the mean of the end levels is used along its whole length.
        if (std::abs(d0 - d1) > 1) d0 = (d0 + d1) / 2;
        if (beam->MStrike[2] == 1) {
          // The bottom band lowers the opening's top where it reaches over the opening; one given
          // by its offset or length may lie elsewhere along the beam.
          bool clear = false;
          const ElementNo band = c.lExtSecElm[kSlotBeamAlong][0];
          if ((!beam->MStrikeVal1[2].empty() || !beam->MStrikeVal2[2].empty()) && band != 0) {
            const Element* be = d_.element(band);
            const auto span = be ? platform::cad::extentOf(*be) : std::nullopt;
            const double half = shape == 13 ? A : turned ? B / 2 : A / 2;
            // The band counts as clear of the opening only if it ends at or before the opening's
            // left side or starts at or after its right side. If the band was not drawn, clear
            // stays false and the thickness is taken off.
            clear = span && (span->x2 <= cx - half || span->x1 >= cx + half);
          }
          if (!clear) d0 -= levelValue(beam->MStrikeThk[2]);
        }
        if (const auto* be = section(mm::kBeam, beam->Sect.KindCode, beam->Sect.Symbol)) {
          double D = sizeAt(*be, 1);
          // A negative level lowers the beam and so deepens D. With a top of 3000, a depth of 600,
          // a level of -50 and V = 500, D becomes 650 and the centre 1850, so the opening's top
          // meets the beam's underside at 2350.
          if (std::abs(d0) > 0) D -= d0;
          // Its top at the beam's underside: V up from its centre, as against the wall's top.
          cy = top - D - V;
        }
      }
    } else if (pos == 7 || pos == 8 || pos == 9 || pos == 15) {
      cy = r + V;
    }
    const double xl = cx - A / 2, ybot = cy - B / 2;
    std::vector<Point> pts;
    if (shape == 0) {
      pts = rect(xl, ybot, xl + A, ybot + B);
    } else if (shape >= 1 && shape <= 4) {
      // A rectangle with a piece C wide and E high cut from its lower right corner. Shapes 2 to 4
      // start from the same points.
      pts = {{xl, ybot}, {xl, ybot + B}, {xl + A, ybot + B}, {xl + A, ybot + E}, {xl + A - C, ybot + E}, {xl + A - C, ybot}, {xl, ybot}};
    } else if (shape >= 5 && shape <= 8) {
      // A rectangle with a recess C wide and E high in the middle of its underside.
      pts = {{xl, ybot}, {xl, ybot + B}, {xl + A, ybot + B}, {xl + A, ybot}, {cx + C / 2, ybot}, {cx + C / 2, ybot + E}, {cx - C / 2, ybot + E}, {cx - C / 2, ybot}, {xl, ybot}};
    } else if (shape >= 9 && shape <= 12) {
      // The counterpart: the body starts at height E, and a part C wide reaches down to the bottom
      // in the middle.
      pts = {{xl, ybot + E}, {xl, ybot + B}, {xl + A, ybot + B}, {xl + A, ybot + E}, {cx + C / 2, ybot + E}, {cx + C / 2, ybot}, {cx - C / 2, ybot}, {cx - C / 2, ybot + E}, {xl, ybot + E}};
    } else if (shape != 13) {
      // Shapes the fitting list does not define are drawn as their bounding rectangle.
      pts = rect(xl, ybot, xl + A, ybot + B);
    }
    if (!finite(pts) || !std::isfinite(cy)) continue;
    beginGroup(subs[j]);
    d_.setLayerInfo(kLayWallOpen, "wallopen", true, true, true);
    ElementNo fig = shape == 13 ? d_.addCircle({cx, cy}, A) : d_.addPoly(pts, true);
    if (!fig) break;
    if (shape != 13) {
      const auto ext = platform::cad::extentOf(*d_.element(fig));
      // Turning about the centre of the bounding box keeps the opening on (cx, cy), also for
      // shapes that are not symmetrical.
      const Point centre{(ext->x1 + ext->x2) / 2, (ext->y1 + ext->y2) / 2};
      struct Turn { double angle; bool mirror; };
      std::optional<Turn> turn;
      if (shape == 2 || shape == 7 || shape == 11) turn = Turn{0, true};
      if (shape == 3) turn = Turn{180, false};
      if (shape == 4) turn = Turn{180, true};
      if (shape == 6 || shape == 10) turn = Turn{90, false};
      if (shape == 8 || shape == 12) turn = Turn{-90, false};
      if (turn) d_.editMove({fig}, centre, turn->angle, 1, turn->mirror, false, centre);
    }
    if (!d_.addText({cx, cy}, op.Sect.Symbol.empty() ? std::string("開口") : op.Sect.Symbol)) break;
    const ElementNo fl = d_.fillElementsRgb({fig}, paintColor("PColWall_Op"), 1);
    if (!fl) break;
    d_.setLayer(fl, kLayPaint);
    // Category 10 ties the fill to the walls' display switch, as for the wall's own fill.
    d_.setUserI2(fl, 0, 10);
    endGroup();
    if (c.cOpenGrp.size() <= j) c.cOpenGrp.resize(j + 1);
    // The names are stored under the index of the opening within the wall, so one that was passed
    // over leaves an empty name and the later ones keep their places.
    c.cOpenGrp[j] = subs[j];
  }
  endGroup();
}

// Draws each floor slab over the bay from its intersection to the next, as an outline without
// fill. Its top follows the slab's level, measured from the storey's top line, and the thickness
// lies below it.
bool Elevation::DrawFloor() {
  const double H = storeyTop(), h = storeyHeight();
  preset(3, 0, kLayFloor);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotFloor]) continue;
    const auto& r = c.tSpRec.tFloorInf;
    const auto* e = section(mm::kFloor, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    const double t = sizeAt(*e, 0);
    double lv0 = 0, lv1 = 0;
    if (r.FlrTyp == 0) {
      lv0 = lv1 = levelValue(r.SL);
    } else {
      const double s1 = levelValue(r.SlopeSL[0]), s2 = levelValue(r.SlopeSL[1]);
      // A sloping slab seen across its slope shows one height, the mean of its two levels; the two
      // lines below replace it where the slope runs with the picked line.
      lv0 = lv1 = (s1 + s2) / 2;
      const bool alongX = tDispBln.nBlnType == -1 || tDispBln.nBlnType == 2;
      // The end levels change places here. With levels of 100 and -100 the slab starts at -100 and
      // ends at 100, while the other case starts at 100 and ends at -100.
      if (alongX && r.SlopeFrm == 0) lv0 = s2, lv1 = s1;
      if (!alongX && r.SlopeFrm == 1) lv0 = s1, lv1 = s2;
    }
    // The last intersection has no bay after it, so a slab there has nothing to span.
    if (j + 1 == nCrospCnt) continue;
    std::array<double, 2> o{};
    if (!GetSpOffsetOnBline(j, kSlotFloor, o)) continue;
    const double x1 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + o[0];
    const double x2 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + o[1];
    const double y1 = H + lv0, y2 = H + lv1;
    const std::vector<Point> pts = {{x1, y1}, {x1, y1 - t}, {x2, y2 - t}, {x2, y2}, {x1, y1}};
    if (!figure(c, kSlotFloor, kLayFloor, pts, std::nullopt, 0, {x1 + (x2 - x1) / 2 + 300, y1},
                r.Sect.KindCode + r.Sect.Symbol))
      continue;
    // Overwrites the height the footing steps stored in this field. DrawPillar has already read it
    // by then, so the floors must stay after the columns.
    c.dCrospLevel = h + lv0;
  }
  return true;
}

// Draws the footing slabs bay by bay, as DrawFloor does the floors, but with heights counted from
// the storey's bottom line and with levelOf, so a level that is not a number leaves the slab out
// with a message.
bool Elevation::DrawBaseFloor() {
  const double h = storeyHeight(), yb = storeyTop() - h;
  preset(2, 0, kLayBaseFloor);
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    if (!c.bSpSet[kSlotBaseFloor]) continue;
    const auto& r = c.tSpRec.tBaseFloorInf;
    const auto* e = section(mm::kBaseFloor, r.Sect.KindCode, r.Sect.Symbol);
    if (!e) continue;
    const double t = sizeAt(*e, 0);
    // An empty level reads 0, as everywhere else: the slab's top on the storey's top line.
    double lv0 = 0;
    if (!levelOf(r.FlrTyp == 0 ? r.SL : r.SlopeSL[0], c.cSpGroup[kSlotBaseFloor], lv0)) continue;
    // Turns a level measured from the storey's top into a height above its bottom line. With h =
    // 3000 and a level of -3100 the result is -100, so the slab's top lies 100 below the bottom
    // line.
    if (r.FlrTyp == 0 || lv0 != 0) lv0 += h;
    if (j + 1 == nCrospCnt) continue;
    std::array<double, 2> o{};
    if (!GetSpOffsetOnBline(j, kSlotBaseFloor, o)) continue;
    const double x1 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + o[0];
    const double x2 = tDispBln.dCrospPos[static_cast<std::size_t>(j)] + o[1];
    const double y1 = yb + lv0;
    d_.attributes().textPosition = 7;
    if (!figure(c, kSlotBaseFloor, kLayBaseFloor, rect(x1, y1 - t, x2, y1), std::nullopt, 0,
                {x1 + (x2 - x1) / 2, y1}, r.Sect.KindCode + r.Sect.Symbol))
      continue;
    c.dCrospLevel = lv0;
  }
  return true;
}

// Finds the edge of a wall outline where a slit runs: mode 0 the left side, mode 1 the right, mode
// 2 the underside. P has to be closed, with its last point equal to the first. Returns -1 when no
// edge fits, 0 when line1 is the whole side, and 1 when the side bends and line2 holds its second
// part.
int GetSlitLine(int mode, const std::vector<Point>& P, std::array<Point, 2>& line1, std::array<Point, 2>& line2) {
  const int n = static_cast<int>(P.size());
  if (n < 2) return -1;
  auto horizontal = [&](int k) { return std::abs(P[static_cast<std::size_t>(k)].y - P[static_cast<std::size_t>(k + 1)].y) < 1; };
  auto at = [&](int k) { return P[static_cast<std::size_t>(k)]; };
  // Within 1 of horizontal either way round: 179.5 and 180.5 alike.
  auto level = [](Point a, Point b) {
    const double d = geom::getVectAngle(a, b);
    const double f = d >= 180 ? d - 180 : d;
    return f < 1 || f > 179;
  };
  if (mode == 2) {
    // The lowest level edge is the underside; of two at the same height the first is kept.
    int c = -1;
    for (int k = 0; k + 1 < n; ++k)
      if (horizontal(k) && (c < 0 || at(k).y < at(c).y)) c = k;
    if (c < 0) return -1;
    line1 = {at(c), at(c + 1)};
    return 0;
  }
  // Looks for the outermost edge on the wanted side, comparing the edges' starting points. count
  // is the number of times a better edge was found, not the number of edges that fit.
  auto pick = [&](bool uprightOnly, int& count) {
    int c = -1;
    count = 0;
    for (int k = 0; k + 1 < n; ++k) {
      if (horizontal(k)) continue;
      if (uprightOnly) {
        const double d = geom::getVectAngle(at(k), at(k + 1));
        const double f = d >= 180 ? d - 180 : d;
        if (std::abs(f - 90) >= 1) continue;
      }
      if (c < 0 || (mode == 0 ? at(k).x < at(c).x : at(k).x > at(c).x)) {
        c = k;
        ++count;
      }
    }
    return c;
  };
  int count = 0;
  int c = pick(true, count);
  // Upright edges are preferred, but if the best one was never improved on, sloping edges are let
  // in as well. In a plain rectangle the left side is found first, so count is 1 for mode 0 and
  // the second search returns the same edge.
  if (c < 0 || count < 2) c = pick(false, count);
  if (c < 0) return -1;
  line1 = {at(c), at(c + 1)};
  // First looks at the edge before the chosen one. For edge 0 that starts at n - 2, because the
  // last point repeats the first. If it is not level, it belongs to the same side and is returned
  // as line2.
  int a = c, b = c == 0 ? n - 2 : c - 1;
  if (!level(at(a), at(b))) {
    line2 = {at(a), at(b)};
    return 1;
  }
  // Then the edge after the chosen one. For a wall whose start follows a set-back column, edge 0
  // is the upright leg and edge 1 the slope above it, so the slope becomes line2. In a plain
  // rectangle both neighbours are level and 0 is returned.
  a = c + 1;
  b = c + 2 > n - 1 ? 0 : c + 2;
  if (!level(at(a), at(b))) {
    line2 = {at(a), at(b)};
    return 1;
  }
  return 0;
}

// Draws one storey from the tables SetOnblnSpart has filled. A step that fails is noted and the
// others still run, so the result tells whether all succeeded. If the positions along the line
// cannot be found, only the frame is drawn, provided there are at least two intersections.
bool Elevation::MakeCrossSection() {
  struct Step {
    const char* name;
    bool (Elevation::*run)();
  };
  // New tables mean a new stacking order; RefreshDisplay compares this number with the one it last
  // stacked.
  ++tablesSerial_;
  if (!SetBlnStation()) {
    skip(tDispBln.cBlnName, "通り芯の交点位置を求められません (軸組のみ表示)");
    if (nCrospCnt >= 2 && !DrawStoreyFrame()) skip(tDispBln.cBlnName, "階の枠を描けません");
    return false;
  }
  LoadCrospSpRec();
  // The order carries data from step to step. Both footing steps set the height the columns start
  // from, the set-back columns must exist before beams and walls are cut against them, and the
  // beams before the walls look for their height and their openings. The frame does not depend on
  // the others.
  static const Step steps[] = {{"階の枠", &Elevation::DrawStoreyFrame},   {"独立基礎", &Elevation::DrawFoundation},
                               {"連続基礎", &Elevation::DrawAreaFoundation}, {"パラペット", &Elevation::DrawParapet},
                               {"SB柱", &Elevation::DrawSBPillar},        {"柱", &Elevation::DrawPillar},
                               {"梁", &Elevation::DrawBeam},              {"壁", &Elevation::DrawWall},
                               {"床", &Elevation::DrawFloor},             {"礎版", &Elevation::DrawBaseFloor}};
  bool all = true;
  for (const auto& s : steps) {
    const bool floorsOut = e_.jikuDisp == 1 && (s.run == &Elevation::DrawFloor || s.run == &Elevation::DrawBaseFloor);
    if (floorsOut) continue;
    if (!(this->*s.run)()) {
      skip(std::string(), std::string(s.name) + "を描けません");
      all = false;
    }
    endGroup();
  }
  return all;
}

// Rebuilds the whole drawing for the storeys from to to, working upwards from the lower one. Each
// storey is collected, drawn and refreshed before the next, because the tables hold one storey at
// a time. Cancelling ends the loop between two steps and keeps what has been drawn; storeysDrawn
// counts the storeys that were completed.
Elevation::BuildResult Elevation::build(ElementNo line, int from, int to, model::StatusWindow* progress) {
  BuildResult out;
  notDrawn_.clear();
  d_.remove(d_.elements());
  bSpanDimDone = false;
  buildFrom_ = from, buildTo_ = to;
  buildSizes_.reset();
  const int count = std::max(1, to - from + 1);
  // Each storey reports twice, before collecting and before drawing. With three storeys the step
  // is 16.67 and the bar shows 17, 33, 50, 67, 83 and 100.
  const double step = 100.0 / (2.0 * count);
  if (progress) {
    progress->open("", true);
    progress->update(0, "", "...画面情報を生成しています...");
  }
  const auto& floors = e_.data.floors;
  for (int f = from, k = 0; f <= to && f < static_cast<int>(floors.size()); ++f, ++k) {
    // The collection, the storey heights and the drawing steps all read the storey from curFlr, so
    // it is set before any of them runs. After the build it stays on the last storey worked on.
    e_.curFlr = f;
    const auto& fl = floors[static_cast<std::size_t>(f)];
    const std::string storey = "..." + fl.vertName + "階/" + fl.floorName + "G";
    if (progress) {
      progress->update(static_cast<int>(std::lround(step * (2 * k + 1))), "", storey + " 部位情報を収集しています...");
      if (progress->cancelled()) break;
    }
    bool exist = false;
    if (!SetOnblnSpart(line, exist)) skip(tDispBln.cBlnName, "部位情報を収集できません");
    if (progress) {
      progress->update(static_cast<int>(std::lround(step * (2 * k + 2))), "", storey + " 部位描画を行っています...");
      if (progress->cancelled()) break;
    }
    MakeCrossSection();
    RefreshDisplay();
    ++out.storeysDrawn;
  }
  if (progress) {
    out.cancelled = progress->cancelled();
    progress->close();
  }
  RefreshDisplay();
  // Outside a build the range is unset, and textSizes then measures by the current storey alone.
  buildFrom_ = buildTo_ = -1;
  return out;
}

// Applies the display switches to the layers. The baseline layer is shown without a switch;
// without withAll the layer of the dimensions and names is left as it stands, and the paint layer
// is not touched in either case.
void Elevation::showLayers(bool withAll) {
  for (const auto& l : elevationLayers()) {
    if (l.number == kLayBaseline) {
      d_.setLayerFlags(l.name, true, true, true);
      continue;
    }
    if (!withAll && l.number == kLayBslineTxt) continue;
    if (l.flag >= 0) d_.setLayerFlags(l.name, false, bSpDisp[static_cast<std::size_t>(l.flag)], true);
    else if (l.flag == -1) d_.setLayerFlags(l.name, false, true, true);
  }
}

// Lists the elements of the current tables in the order RefreshDisplay sends them to the back.
// Each one goes behind those before it, so what comes first here ends up in front.
std::vector<ElementNo> Elevation::stackingOrder() const {
  std::vector<ElementNo> out;
  auto add = [&](ElementNo no) {
    if (no) out.push_back(no);
  };
  // The elements of the nested groups (openings of a wall, sleeves of a beam), fills or not.
  auto nested = [&](const CrospSpInf& c, int s, bool fills) {
    // Only walls and beams along the line have nested groups; for the other slots there is nothing
    // to add.
    const std::vector<std::string>* names = s == kSlotWallAlong ? &c.cOpenGrp : s == kSlotBeamAlong ? &c.cSleeveGrp : nullptr;
    if (!names) return;
    for (const auto& g : *names) {
      if (g.empty()) break;
      for (const ElementNo no : d_.groupElements(g)) {
        const Element* e = d_.element(no);
        if (e && e->type != ElementType::Group && (e->type == ElementType::Fill) == fills) out.push_back(no);
      }
    }
  };
  // The band lists are filled from the first place without gaps, so the first 0 ends them.
  auto firstZeros = [&](const std::array<ElementNo, 9>& list) {
    for (const ElementNo no : list) {
      if (!no) break;
      out.push_back(no);
    }
  };
  // For each slot the outlines, labels and lines of all intersections come before the fills, so
  // the fills of a kind lie behind its lines even where neighbouring members meet. Nested openings
  // and sleeves come before their wall or beam and so stay visible in front of it.
  for (int s = 0; s < kSlotCount; ++s) {
    const auto su = static_cast<std::size_t>(s);
    for (const auto& c : tCrospSp) {
      if (!c.lSecElm[su]) continue;
      nested(c, s, false);
      firstZeros(c.lExtSecElm[su]);
      add(c.lSecElm[su]);
      add(c.lTextElm[su]);
      if (s == kSlotWallAlong)
        for (const ElementNo no : c.lSlitElm) add(no);
    }
    for (const auto& c : tCrospSp) {
      if (!c.lFillElm[su]) continue;
      nested(c, s, true);
      firstZeros(c.lExtFillElm[su]);
      add(c.lFillElm[su]);
    }
  }
  return out;
}

// Applies the display switches to every fill on the paint layer, whichever storey it belongs to,
// and then to the layers. It finds the switch through the category stored in each fill, so it does
// not need the tables of the storeys drawn earlier.
void Elevation::RefreshDisplay() {
  // From the category stored by fill() to the display switch: both column kinds store 3 and map to
  // switch 4, beams and sleeves 8 to 5, walls and openings 10 to 6, parapets 12 to 8. -1 marks a
  // category without a switch, whose fills are left as they are.
  static constexpr int kFlagOfCategory[13] = {0, 1, -1, 4, 4, -1, -1, -1, 5, -1, 6, -1, 8};
  d_.setLayerFlags("paint", false, paint, true);
  if (paint) {
    for (const ElementNo no : d_.layerElements(kLayPaint)) {
      const Element* e = d_.element(no);
      if (!e || e->type != ElementType::Fill) continue;
      const int code = e->userArea.i2(0);
      if (code < 0 || code > 12 || kFlagOfCategory[code] < 0) continue;
      d_.setVisible(no, bSpDisp[static_cast<std::size_t>(kFlagOfCategory[code])]);
    }
  }
  showLayers(true);
  // Draw order of the storey just drawn: each element in turn to the back, so the fills end
  // behind every outline, label and slit line, and within them the earlier slot and the
  // nested opening or sleeve lie in front. The tables are stacked once; a later refresh of the
  // same tables (a kind box) leaves the order as it stands.
  if (stackedSerial_ == tablesSerial_) return;
  // Noted before the loop, so the next refresh of the same tables returns above and does not
  // reorder the elements.
  stackedSerial_ = tablesSerial_;
  for (const ElementNo no : stackingOrder()) d_.zOrder(no, 2);
}

// The shorter refresh reaches the fills through the tables, so it covers the members' own fills of
// the storey collected last, but not the bands or the nested openings and sleeves. The order of
// the elements is not changed.
void Elevation::RefreshDisplaySimple() {
  // From the slot to the display switch, with -1 for the two slab slots, which are drawn without
  // fill.
  static constexpr int kFlagOfSlot[kSlotCount] = {0, 1, 1, 4, 4, 4, -1, -1, 5, 5, 6, 6, 8, 8};
  d_.setLayerFlags("paint", false, paint, true);
  if (paint)
    for (const auto& c : tCrospSp)
      for (int s = 0; s < kSlotCount; ++s) {
        const auto su = static_cast<std::size_t>(s);
        if (c.lFillElm[su] && kFlagOfSlot[s] >= 0) d_.setVisible(c.lFillElm[su], bSpDisp[static_cast<std::size_t>(kFlagOfSlot[s])]);
      }
  showLayers(false);
}

// Gives the distance from the storey's top line down to the underside of the beam at an
// intersection. With a depth of 600 and levels of -100 and 0 the result is 650. No beam at the
// point is not an error: level is then 0 and the result true, while a failed search or a missing
// section gives false.
bool Elevation::GetBeamLevelAtCrosp(int j, double& level) {
  level = 0;
  if (j < 0 || j >= nCrospCnt || j >= static_cast<int>(tDispBln.lCrospNo.size())) return false;
  const int mark = markLayer();
  if (mark < 0) return false;
  mm::ConnectSpartList p;
  if (!mm::GetBlnPointSpart(e_.plan, e_.spProperty, tDispBln.lCrospNo[static_cast<std::size_t>(j)], {mark}, p, true))
    return false;
  // The first beam ending at the point, else the first passing through it.
  ElementNo beam = !p.BmElm[0].empty() ? p.BmElm[0].front() : !p.BmElm[1].empty() ? p.BmElm[1].front() : 0;
  if (beam == 0) return true;
  mm::I4 id = 0;
  if (mm::ReadSpUserArea(e_.plan, e_.spProperty, beam, mm::kBeam, id) != 0) return false;
  const auto& r = e_.spProperty.current<mm::SpBeamInf>();
  const auto* e = section(mm::kBeam, r.Sect.KindCode, r.Sect.Symbol);
  if (!e) return false;
  const bool both = !r.Line.SL[0].empty() && !r.Line.SL[1].empty();
  // The mean is used only when both end levels are given; with one of them empty the beam counts
  // as level with the storey's top.
  const double mean = both ? (levelValue(r.Line.SL[0]) + levelValue(r.Line.SL[1])) / 2 : 0;
  level = sizeAt(*e, 1) - mean;
  return std::isfinite(level);
}

// Switches the slit flag of one side, 0 to 2, of a wall in the plan. The data is read from the
// first element of the group that holds wall data and written to all that do, so the copies stay
// alike. The elevation is not redrawn here.
bool ToggleWallSlit(platform::cad::Document& plan, mm::SpProperty& property, const std::string& group, int side) {
  if (side < 0 || side > 2) return false;
  std::vector<ElementNo> holders;
  for (const ElementNo no : plan.groupElements(group)) {
    const Element* e = plan.element(no);
    if (e && e->type != ElementType::Group && e->userArea.i2(0) == mm::kWall) holders.push_back(no);
  }
  if (holders.empty()) return false;
  mm::I4 id = 0;
  if (mm::ReadSpUserArea(plan, property, holders.front(), mm::kWall, id) != 0) return false;
  auto& w = property.current<mm::SpWallInf>();
  w.Slit[static_cast<std::size_t>(side)] = w.Slit[static_cast<std::size_t>(side)] == 0 ? 1 : 0;
  // The undo point is set after the checks and before the first write, so a call that finds no
  // wall leaves no undo step.
  plan.setUndoPoint();
  plan.beginBatch();
  bool ok = true;
  // The write stands before && ok, so the remaining elements are still written after one has
  // failed; ok then stays false and is passed to endBatch.
  for (const ElementNo no : holders) ok = mm::WriteSpUserArea(plan, property, no, mm::kWall, id) && ok;
  plan.endBatch(ok);
  return ok;
}

}  // namespace planeditor::views::elevation
