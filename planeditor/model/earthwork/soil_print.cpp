#include "planeditor/model/earthwork/soil_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::model::earthwork {

using member::DepthColInf;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr double kSameValue = 1;
constexpr int kRootKinds[] = {kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot};

// The layer's roots of the kinds 30 to 33 with their heads, in kind order then drawing order.
template <class F>
void forEachRoot(const Document& drawing, int layer, F&& f) {
  for (const int kind : kRootKinds)
    for (const ElementNo head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const auto* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      if (const auto part = readSoilUserArea(drawing, head)) f(*part, e->heads);
    }
}

double rootDepthField(const SoilSpartInf& p) {
  switch (p.kind) {
    case kSoilFootRoot: return p.foot.depth;
    case kSoilAreaFootRoot: return p.areaFoot.depth;
    default: return p.beam.depth;
  }
}

// The colour (as a settings colour) the part is painted in: its fill's, else its record's; both
// hold 0xRRGGBB.
I4 paintedColour(const Document& drawing, const std::string& group, const SoilSpartInf& p) {
  for (const ElementNo no : drawing.groupElements(group))
    if (const auto* m = drawing.element(no); m && m->type == ElementType::Fill && m->tag == kSoilFillTag && m->fillRgb >= 0)
      return plan_files::settingColor(static_cast<std::uint32_t>(m->fillRgb));
  const I4 own = p.kind == kSoilFootRoot ? p.foot.fillColor : p.kind == kSoilAreaFootRoot ? p.areaFoot.fillColor : p.beam.fillColor;
  return plan_files::settingColor(static_cast<std::uint32_t>(own) & 0xFFFFFF);
}

}  // namespace

std::string soilDepthLabel(double millimetres, int decimals) {
  // Metres with the decimals given, a half at the last one away from zero: counted in units of
  // that decimal first, so a value the binary fraction holds exactly (1.625) is not taken to the
  // even neighbour.
  const double unit = std::pow(10.0, 3 - decimals);
  const double units = std::round(millimetres / unit);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, units * unit / 1000);
  std::string out = text;
  if (out.starts_with("-") && std::strtod(out.c_str() + 1, nullptr) == 0) out.erase(0, 1);  // no "-0.000"
  return out + " m ： ";
}

std::array<DepthColInf, member::DepthColors::kEntries> soilPrintDepthTable(const Document& drawing, int layer) {
  std::vector<double> values;
  forEachRoot(drawing, layer, [&](const SoilSpartInf& p, const std::string&) {
    const double v = -rootDepthField(p);
    if (std::none_of(values.begin(), values.end(), [&](double k) { return std::fabs(k - v) < kSameValue; }))
      values.push_back(v);
  });
  std::sort(values.begin(), values.end());
  member::DepthColors colours;
  colours.InitDepthColor();
  auto table = colours.table();
  for (auto& entry : table) entry.State = 2, entry.Label.clear(), entry.Depth = 0;
  const std::size_t placed = std::min(values.size(), table.size());
  for (std::size_t k = 0; k < placed; ++k) {
    table[k].State = 1;
    table[k].Depth = values[k];
    table[k].Label = soilDepthLabel(values[k], 3);
  }
  if (placed < table.size()) {
    table.back().State = 1;
    table.back().Label = "上記以外 ： ";
  }
  return table;
}

bool soilPrintHasDepths(const std::array<DepthColInf, member::DepthColors::kEntries>& table) {
  // Entry 16 is the "others" row, there whenever a row is free.
  return std::any_of(table.begin(), table.end() - 1, [](const DepthColInf& e) { return !e.Label.empty(); });
}

std::vector<DepthColInf> soilLegendEntries(const Document& drawing, int layer, const SoilPrintKinds& kinds,
                                           const SoilBeamSectionDepth& beamSectionDepth) {
  std::vector<DepthColInf> rows;
  forEachRoot(drawing, layer, [&](const SoilSpartInf& p, const std::string& group) {
    if (!kinds[static_cast<std::size_t>(p.kind - kSoilFootRoot)]) return;
    double value = 0;
    if (p.kind == kSoilFootRoot || p.kind == kSoilAreaFootRoot) {
      const auto& t = p.kind == kSoilFootRoot ? p.foot.thick : p.areaFoot.thick;
      value = rootDepthField(p) + t.concThk + t.grvThk;
    } else {
      const auto section = beamSectionDepth ? beamSectionDepth(p) : std::nullopt;
      if (!section) return;  // a beam without a section has no bottom to show
      value = *section + p.beam.thick.concThk + p.beam.thick.grvThk - p.beam.depth;
    }
    value = -value;
    const I4 rgb = paintedColour(drawing, group, p);
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const DepthColInf& r) { return r.Color == rgb && std::fabs(r.Depth - value) < kSameValue; }))
      return;
    rows.push_back({1, value, {}, rgb});
  });
  std::stable_sort(rows.begin(), rows.end(), [](const DepthColInf& a, const DepthColInf& b) { return a.Depth < b.Depth; });
  for (auto& r : rows) r.Label = soilDepthLabel(r.Depth, 2);
  return rows;
}

std::optional<std::vector<ElementNo>> addSoilLegend(Document& drawing, const std::vector<DepthColInf>& rows,
                                                    const platform::cad::Rect& area) {
  std::vector<ElementNo> made;
  const double x2 = std::max(area.x1, area.x2), y2 = std::max(area.y1, area.y2);
  // Labels a hundredth of the area high, rows five labels high and their boxes three rows wide:
  // seventeen rows take 85 hundredths of the area.
  const double t = std::fabs(area.y2 - area.y1) / 100;
  if (t <= 0) return made;
  const double r = 5 * t;
  auto& a = drawing.attributes();
  a.textFrameFixed = false;
  a.textFrameType = 0;
  a.lineColor = a.textColor = a.textFrameColor = 5;
  a.textPosition = 5;  // middle right: the label ends at its box
  a.textHeight = a.textWidth = t;
  a.textAngle = 0;
  int n = 0;
  for (const auto& row : rows) {
    if (row.State != 1) continue;
    const double top = y2 - r * n, left = x2 - 3 * r;
    const std::vector<Point> box{{left, top - r}, {x2, top - r}, {x2, top}, {left, top}, {left, top - r}};
    const ElementNo fill = drawing.addFillRgb(box, plan_files::rgbOfSetting(row.Color));
    if (!fill) return std::nullopt;
    made.push_back(fill);
    const ElementNo outline = drawing.addPoly(box, false);
    if (!outline) return std::nullopt;
    made.push_back(outline);
    const ElementNo label = drawing.addText({left, top - r / 2}, row.Label);
    if (!label) return std::nullopt;
    made.push_back(label);
    ++n;
  }
  return made;
}

void applySoilPrintKinds(Document& drawing, int layer, const SoilPrintKinds& kinds) {
  // The print kind of a part kind; -1 for what the selection does not cover.
  const auto slot = [](int kind) {
    switch (kind) {
      case kSoilFootRoot: return 0;
      case kSoilAreaFootRoot: return 1;
      case kSoilGirderRoot: return 2;
      case kSoilSmallBeamRoot: return 3;
      case kSoilPlow: return 4;
      case kSoilSection: return 5;
      case kSoilAllRoot: return 7;
      default: return kind >= kSoilFootingCopy && kind < kSoilFootRoot ? 6 : -1;
    }
  };
  for (const ElementNo no : drawing.layerElements(layer)) {
    const auto* e = drawing.element(no);
    if (e == nullptr || e->group.empty() || e->type == ElementType::Group) continue;
    const int s = slot(soilKindOfName(e->group));
    if (s < 0) continue;
    // A member copy's centre lines are drawn hidden: they print no more than they show.
    const bool hiddenLine = s == 6 && e->attr.lineType == 3;
    const bool shown = kinds[static_cast<std::size_t>(s)] && !hiddenLine;
    if (e->visible != shown) drawing.setVisible(no, shown);
  }
}

}  // namespace planeditor::model::earthwork
