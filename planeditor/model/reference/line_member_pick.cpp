/*
 * Carries the rules for finding a member's face lines between the record a command keeps, the
 * screen's form, the stored record and the element mask on the reference drawing. The form is
 * first loaded from the current storey, then overlaid with the record, and finally read back into
 * it. The mask filters by kind, colour, line type and width, while the layer rule is applied
 * afterwards to the elements found. Two sample shapes can also extend a record in place. Nothing
 * is remembered between calls: form and record belong to the caller, and the lasting effect
 * outside them is the mask set on the context's reference drawing.
 */
#include "planeditor/model/reference/line_member_pick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/reference/member_pick.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
using cad::ElementNo;

const LineMemberKind kWallMembers{8, "壁長", "壁厚", "W"};
// The kinds 2, 5 and 4 are repeated in lineMemberMask, so a change to one belongs in the other
// too.
const PickKind kWallPick{{2, 5, 4}, false, 8, 0, false, true, 12, kPickHighlightColor, false};

namespace {

// The sizes are compared first because std::equal is given no end for b and would read past a
// shorter one. The casts matter as well: std::tolower is undefined for a negative char, which
// bytes of Japanese text can be.
bool sameTextNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An empty string counts as blank too, since the search then finds nothing.
bool blankText(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Halves go to the even neighbour, so 2.5 shows as 2 and 3.5 as 4.
std::string roundedText(double v) { return sizeText(cad::geom::roundHalfEven(v)); }

// The size an entry gives the table and the section line (beams and walls: size 1).
double entryThickness(const start::SectionEntry& e) { return entrySize(e, 0); }

}  // namespace

// The length range is passed on unchanged. The tolerance of 1 at each end comes from runSettings,
// so a record that has not been through it pairs with its exact bounds.
PairSettings pairSettingsOf(const LineMemberSettings& s) {
  PairSettings p;
  p.widths = s.sizes;
  p.lengthFrom = s.lengthRange[0];
  p.lengthTo = s.lengthRange[1];
  p.convert.pattern = s.pattern;
  p.convert.chosen = s.sectionIndex;
  p.convert.noUndefined = s.noUndefined;
  return p;
}

std::string lineMemberSectionLine(const start::SectionEntry& e) {
  return e.kindCode + e.mark + " " + sizeText(entryThickness(e));
}

// The lists built here are the item tables that fillLineMemberForm and readLineMemberForm
// translate positions through, so a form has to start here before either of them is used.
LineMemberPickForm newLineMemberForm(const EditorContext& context, const LineMemberKind& kind) {
  LineMemberPickForm f;
  f.memberKind = kind.memberKind;
  const auto list = sectionListOfKind(kind.memberKind);
  if (list)
    for (const start::SectionEntry& e : context.data.sections[static_cast<std::size_t>(*list)]) {
      if (e.floorIdx != context.curFlr) continue;
      const std::string text = sizeText(entryThickness(e));
      // Sizes are compared as displayed, so two entries whose sizes read the same share one row,
      // which keeps the value of the first.
      const bool listed = std::any_of(f.rows.begin(), f.rows.end(),
                                      [&](const SizeRow& r) { return sameTextNoCase(sizeText(r.value), text); });
      // The empty mark makes this a section-list row, which deleteSizeRow refuses to remove.
      if (!listed) f.rows.push_back({entryThickness(e), 1, {}});
      f.sections.push_back(lineMemberSectionLine(e));
      // Pushed in step with sections: readLineMemberForm uses one line number for both lists.
      f.sectionKeys.emplace_back(e.kindCode, e.mark);
    }
  const int current = context.reference.attributes().lineColor;
  for (int i = 0; i < kRuleColorItems; ++i) f.swatches.push_back(context.reference.paletteColor(i) & 0xFFFFFF);
  // Combo positions start at 1 and palette entries at 0, so current colour 3 selects item 4. A
  // colour outside 0 to 15 falls back to item 1.
  f.colorItem = current >= 0 && current < kRuleColorItems ? current + 1 : 1;
  f.lineTypeNames = refLineTypeNames();
  if (!f.lineTypeNames.empty()) f.lineTypeText = f.lineTypeNames.front();
  for (int w = 1; w <= kPickWidthCount; ++w) f.widthNames.push_back(std::to_string(w));
  f.widthText = f.widthNames.front();
  f.layerNames = sourceLayerNames(context, false);
  if (!f.layerNames.empty()) f.layerText = f.layerNames.front();
  return f;
}

// A position outside the combo or already in the list is silently ignored, so the list keeps its
// order and holds no duplicates through this path.
void addRuleColor(LineMemberPickForm& form) {
  if (form.colorItem < 1 || form.colorItem > kRuleColorItems) return;
  if (std::find(form.colorList.begin(), form.colorList.end(), form.colorItem) != form.colorList.end()) return;
  form.colorList.push_back(form.colorItem);
}

void addRuleText(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  if (std::any_of(list.begin(), list.end(), [&](const std::string& t) { return sameTextNoCase(t, text); })) return;
  list.push_back(text);
}

void deleteRuleText(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  std::erase_if(list, [&](const std::string& t) { return sameTextNoCase(t, text); });
}

std::string sameSizeMessage(const LineMemberKind& kind) {
  return std::string("同一サイズ(") + kind.sizeWord + ")が既に登録されています";
}

// The typed text is normalised through sizeValue and sizeText before the comparison, so different
// spellings of one size count as the same. The box is emptied even when the size is refused as a
// duplicate. A new row starts unticked and takes no part until the user ticks it.
std::optional<std::string> addSizeRow(LineMemberPickForm& form, const LineMemberKind& kind) {
  if (blankText(form.undefinedText)) return std::nullopt;
  const std::string text = sizeText(sizeValue(form.undefinedText));
  form.undefinedText.clear();
  for (const SizeRow& r : form.rows)
    if (sameTextNoCase(sizeText(r.value), text)) return sameSizeMessage(kind);
  form.rows.push_back({sizeValue(text), 0, "未"});
  return std::nullopt;
}

// The mark decides: a row is erased only when its mark contains "未". A row number outside the
// table does nothing and gives no message.
std::optional<std::string> deleteSizeRow(LineMemberPickForm& form, int row) {
  if (row < 0 || row >= static_cast<int>(form.rows.size())) return std::nullopt;
  if (form.rows[static_cast<std::size_t>(row)].mark.find("未") == std::string::npos) return std::string(kNotDeletable);
  form.rows.erase(form.rows.begin() + row);
  return std::nullopt;
}

// Lengths are tested before rows, so when both are missing only the length message appears.
std::optional<std::string> checkLineMemberForm(const LineMemberPickForm& form, const LineMemberKind& kind) {
  if (blankText(form.lengths[0]) || blankText(form.lengths[1]))
    return std::string("検索対象のサイズ(") + kind.lengthWord + ")を入力してください";
  if (std::none_of(form.rows.begin(), form.rows.end(), [](const SizeRow& r) { return r.ticked == 1; }))
    return std::string("検索対象のサイズ(") + kind.sizeWord + ")を入力してください";
  return std::nullopt;
}

// Expects a form fresh from newLineMemberForm. The record is not just read: its length range is
// rounded in place. Unusable items are skipped and turn the result false, but filling goes on to
// the end.
bool fillLineMemberForm(LineMemberPickForm& form, LineMemberSettings& s) {
  for (std::size_t i = 0; i < 2; ++i) {
    s.lengthRange[i] = cad::geom::roundHalfEven(s.lengthRange[i]);
    if (s.lengthRange[i] > 0) form.lengths[i] = sizeText(s.lengthRange[i]);
  }
  if (cad::geom::roundHalfEven(s.undefinedSize) > 0) form.undefinedText = roundedText(s.undefinedSize);
  for (std::size_t k = 0; k < s.sizes.size(); ++k) {
    // Rows are matched by position, not by size: the record's first row replaces the form's first,
    // and so on. Surplus record rows are appended, and surplus form rows stay as loaded.
    if (k < form.rows.size()) form.rows[k] = s.sizes[k];
    else form.rows.push_back(s.sizes[k]);
  }
  for (std::size_t i = 0; i < 4; ++i) form.use[i] = s.use[i] != 0;
  bool whole = true;
  form.colorList.clear();
  for (const int n : s.colors)
    if (n >= 1 && n <= kRuleColorItems) form.colorList.push_back(n);
    else whole = false;
  form.typeList.clear();
  for (const int t : s.lineTypes)
    if (t >= 0 && t < static_cast<int>(form.lineTypeNames.size()))
      form.typeList.push_back(form.lineTypeNames[static_cast<std::size_t>(t)]);
    else whole = false;
  form.widthList.clear();
  for (const int w : s.widths) form.widthList.push_back(std::to_string(w));
  form.layerList = s.layers;
  if (s.pattern >= 0 && s.pattern <= 2) form.pattern = s.pattern;
  else whole = false;
  if (s.sectionListPos >= 0 && s.sectionListPos < static_cast<int>(form.sections.size())) form.sectionLine = s.sectionListPos;
  else if (!form.sections.empty() && s.sectionListPos != -1) whole = false;
  form.noUndefined = s.noUndefined;
  // The no-undefined box and pattern 2 exclude each other here; the box wins and the pattern
  // returns to 0.
  if (form.noUndefined && form.pattern == 2) form.pattern = 0;
  return whole;
}

// The record is filled completely before the list lengths are checked, so on false it already
// holds the oversized lists.
bool readLineMemberForm(const EditorContext& context, const LineMemberPickForm& form, LineMemberSettings& s) {
  s.lengthRange = {sizeValue(form.lengths[0]), sizeValue(form.lengths[1])};
  s.undefinedSize = sizeValue(form.undefinedText);
  s.sizes = form.rows;
  for (std::size_t i = 0; i < 4; ++i) s.use[i] = form.use[i] ? 1 : 0;
  s.colors = form.colorList;
  s.lineTypes.clear();
  for (const std::string& name : form.typeList) {
    // A name that stands at several indexes is stored as its first one. lineMemberMask widens it
    // to all of them again.
    const auto it = std::find(form.lineTypeNames.begin(), form.lineTypeNames.end(), name);
    if (it != form.lineTypeNames.end()) s.lineTypes.push_back(static_cast<int>(it - form.lineTypeNames.begin()));
  }
  s.widths.clear();
  for (const std::string& w : form.widthList) s.widths.push_back(static_cast<int>(sizeValue(w)));
  s.layers = form.layerList;
  s.pattern = std::clamp(form.pattern, 0, 2);
  // Reset first, so that a form without a valid line leaves no section from an earlier run in the
  // record.
  s.sectionListPos = -1;
  s.sectionIndex = -1;
  s.sectionText.clear();
  if (form.sectionLine >= 0 && static_cast<std::size_t>(form.sectionLine) < form.sections.size()) {
    const auto line = static_cast<std::size_t>(form.sectionLine);
    s.sectionListPos = form.sectionLine;
    s.sectionText = form.sections[line];
    const auto& [code, mark] = form.sectionKeys[line];
    // The combo lists only the current storey's entries, so its line number is not a section-list
    // index. The entry is looked up again by kind code and symbol, with -1 when the search finds
    // none.
    s.sectionIndex = spListSearch(context.data, form.memberKind, context.curFlr, code, mark).value_or(-1);
  }
  s.noUndefined = form.noUndefined;
  return s.colors.size() <= kMaxRuleColors && s.lineTypes.size() <= kMaxRuleLineTypes &&
         s.widths.size() <= kMaxRuleWidths && s.layers.size() <= kMaxRuleLayers;
}

// Works on a copy, so the caller's record keeps the typed bounds: 1000 to 5000 runs as 999 to
// 5001. Calling it on its own result would widen the range again.
LineMemberSettings runSettings(LineMemberSettings s) {
  s.lengthRange = {s.lengthRange[0] - 1, s.lengthRange[1] + 1};
  if (s.pattern == 2) s.sectionIndex = -1;
  return s;
}

// The section index, section text and undefined size are not taken from the stored record and keep
// their defaults. readLineMemberForm resolves the index again from the section line.
LineMemberSettings settingsFromStored(const plan_files::PickSetting& stored) {
  LineMemberSettings s;
  s.lengthRange = stored.len;
  for (const auto& r : stored.sizeRows) s.sizes.push_back({r.size, r.ck, r.mark});
  s.use = stored.ck;
  s.colors.assign(stored.colorList.begin(), stored.colorList.end());
  s.lineTypes.assign(stored.typeList.begin(), stored.typeList.end());
  s.widths.assign(stored.widthList.begin(), stored.widthList.end());
  s.layers = stored.layerList;
  s.pattern = stored.changeOption;
  s.sectionListPos = stored.spList;
  s.noUndefined = stored.ckDef == 1;
  return s;
}

void storeSettings(const LineMemberSettings& s, plan_files::PickSetting& stored) {
  stored.len = s.lengthRange;
  stored.sizeRows.clear();
  for (const auto& r : s.sizes) stored.sizeRows.push_back({r.value, static_cast<std::int16_t>(r.ticked), r.mark});
  stored.ck = s.use;
  // Clamped to the 16-bit range, because a plain cast would turn a large value into an unrelated
  // one: 40000 is stored as 32767.
  const auto to16 = [](const std::vector<int>& v) {
    std::vector<std::int16_t> out;
    for (const int x : v) out.push_back(static_cast<std::int16_t>(std::clamp(x, -32768, 32767)));
    return out;
  };
  stored.colorList = to16(s.colors);
  stored.typeList = to16(s.lineTypes);
  stored.widthList = to16(s.widths);
  stored.layerList = s.layers;
  stored.changeOption = static_cast<std::int16_t>(s.pattern);
  stored.spList = static_cast<std::int16_t>(s.sectionListPos);
  stored.ckDef = s.noUndefined ? 1 : 0;
}

// The layer rule has no part in this mask; keepRuleLayers applies it to the elements found.
PickMask lineMemberMask(const cad::Document& ref, const LineMemberSettings& s) {
  PickMask m;
  m.kinds = {2, 5, 4};
  if (s.use[kUseColor] && !s.colors.empty()) {
    std::vector<int> colors;
    const std::uint32_t pivot = ref.paletteColor(kRuleColorPivot) & 0xFFFFFF;
    // The mask works on palette indexes, and several entries may hold the same colour. Each index
    // with that colour is added once, so an element drawn with a twin entry is still found.
    const auto add = [&](std::uint32_t rgb) {
      for (int j = 0; j < cad::kPaletteSize; ++j)
        if ((ref.paletteColor(j) & 0xFFFFFF) == rgb && std::find(colors.begin(), colors.end(), j) == colors.end())
          colors.push_back(j);
    };
    for (const int n : s.colors) {
      const int c = n - 1;
      if (c < 0 || c >= cad::kPaletteSize) continue;
      const std::uint32_t rgb = ref.paletteColor(c) & 0xFFFFFF;
      add(rgb);
      // Complement means every one of the 24 bits inverted: for a pivot of 0x0000FF, a listed
      // 0xFFFF00 also admits the pivot's entries.
      if ((~rgb & 0xFFFFFF) == pivot) add(pivot);
    }
    // When every listed position was out of range the condition stays unset, so colour does not
    // restrict the search.
    if (!colors.empty()) m.colors = std::move(colors);
  }
  if (s.use[kUseLineType] && !s.lineTypes.empty()) {
    // Every index of a listed type's name: the solid line stands at 0 and 1.
    const auto names = refLineTypeNames();
    std::vector<int> types;
    for (const int t : s.lineTypes) {
      if (t < 0 || t >= static_cast<int>(names.size())) continue;
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == names[static_cast<std::size_t>(t)] &&
            std::find(types.begin(), types.end(), static_cast<int>(i)) == types.end())
          types.push_back(static_cast<int>(i));
    }
    if (!types.empty()) m.lineTypes = std::move(types);
  }
  if (s.use[kUseWidth] && !s.widths.empty()) {
    std::vector<int> widths;
    const auto add = [&](int w) {
      if (std::find(widths.begin(), widths.end(), w) == widths.end()) widths.push_back(w);
    };
    for (const int w : s.widths) {
      // Width 0 is treated as width 1 throughout: takeSampleShapes records a 0 as 1, and this step
      // lets a listed 1 find both.
      if (w <= 1) {
        add(0);
        add(1);
      } else {
        add(w);
      }
    }
    m.widths = std::move(widths);
  }
  return m;
}

bool applyLineMemberMask(EditorContext& context, const LineMemberSettings& s) {
  cad::Document& ref = context.reference;
  const PickMask m = lineMemberMask(ref, s);
  // Only rules that have a value are set below, so a condition left from an earlier pick would
  // otherwise stay in force.
  ref.clearElementMask();
  ref.setElementMask(cad::MaskKind::Types, m.kinds);
  if (!setRefSearchLayer(context)) {
    // Clears the kinds already set, so a failed call leaves no half-built mask on the drawing.
    ref.clearElementMask();
    return false;
  }
  if (m.colors) ref.setElementMask(cad::MaskKind::Colors, *m.colors);
  if (m.lineTypes) ref.setElementMask(cad::MaskKind::LineTypes, *m.lineTypes);
  if (m.widths) ref.setElementMask(cad::MaskKind::LineWidths, *m.widths);
  return true;
}

std::vector<ElementNo> keepRuleLayers(const cad::Document& ref, const std::vector<ElementNo>& found,
                                      const LineMemberSettings& s) {
  // With the switch off everything passes. With it on and an empty list nothing does, unlike the
  // mask's rules, where an empty list sets no condition.
  if (!s.use[kUseLayer]) return found;
  std::vector<ElementNo> out;
  for (const ElementNo no : found)
    if (std::find(s.layers.begin(), s.layers.end(), sourceLayerOf(ref, no)) != s.layers.end()) out.push_back(no);
  return out;
}

namespace {

using cad::Element;
using cad::ElementType;
using cad::Point;

// An arc's points at its start and end angles.
std::pair<Point, Point> arcEnds(const Element& e) {
  const Point c = e.points.empty() ? Point{} : e.points[0];
  const double a = e.startAngle * std::numbers::pi / 180, b = e.endAngle * std::numbers::pi / 180;
  return {{c.x + e.radius * std::cos(a), c.y + e.radius * std::sin(a)}, {c.x + e.radius * std::cos(b), c.y + e.radius * std::sin(b)}};
}

// Length of a line, or the arc length of an arc (|angle between its end vectors| / 360 × 2πr).
double shapeLength(const Element& e) {
  if (e.type == ElementType::Line && e.points.size() >= 2) return cad::geom::dist(e.points[0], e.points[1]);
  if (e.type == ElementType::Arc && !e.points.empty()) {
    const auto [p1, p2] = arcEnds(e);
    const double turn = cad::geom::get2VectAngle(e.points[0], p1, p2);
    // For a radius of 1000 and ends 90 degrees apart this gives 90 / 360 × 2π × 1000, about 1571.
    return std::fabs(turn) / 360 * 2 * 3.141592654 * e.radius;
  }
  return 0;
}

// A direction made positive, whole degrees (halves to even), folded below 180.
double foldedWholeDegrees(const Element& e) {
  double a = cad::geom::roundHalfEven(std::fabs(cad::geom::getVectAngle(e.points[0], e.points[1])));
  // Folds opposite senses together: 360 becomes 0, 270 becomes 90 and 180 becomes 0. The caller
  // must have checked that the line has two points.
  if (a >= 360) a -= 360;
  if (a >= 270) a -= 180;
  if (a >= 180) a -= 180;
  return a;
}

// Both sample functions test this first. A comparison with NaN is false, so a "> 1" test would let
// a broken shape through as a match.
bool finiteShape(const Element& e) {
  for (const Point& p : e.points)
    if (!finitePoint(p)) return false;
  return std::isfinite(e.radius) && std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
}

}  // namespace

std::vector<ElementNo> secondShapeCandidates(const cad::Document& ref, ElementNo first, const std::vector<ElementNo>& found) {
  std::vector<ElementNo> out;
  const Element* a = ref.element(first);
  if (!a || !finiteShape(*a)) return out;
  for (const ElementNo no : found) {
    if (no == first) continue;
    const Element* b = ref.element(no);
    // Both shapes must be of one type. Polylines pass on that alone, as neither branch below tests
    // them.
    if (!b || b->type != a->type || !finiteShape(*b)) continue;
    if (a->type == ElementType::Line) {
      if (a->points.size() < 2 || b->points.size() < 2) continue;
      if (std::fabs(foldedWholeDegrees(*a) - foldedWholeDegrees(*b)) > 1) continue;
    } else if (a->type == ElementType::Arc) {
      if (a->points.empty() || b->points.empty() || cad::geom::dist(a->points[0], b->points[0]) > 1) continue;
    }
    out.push_back(no);
  }
  return out;
}

// Changes the record only by adding to it or widening it, so it can be called for several pairs in
// turn. If either element is missing or not finite, the record stays untouched.
void takeSampleShapes(const cad::Document& ref, ElementNo first, ElementNo second, LineMemberSettings& s) {
  const Element* a = ref.element(first);
  const Element* b = ref.element(second);
  if (!a || !b || !finiteShape(*a) || !finiteShape(*b)) return;
  double l0 = 0, l1 = 0, d = 0;
  if (a->type == ElementType::Line && b->type == ElementType::Line && a->points.size() >= 2 && b->points.size() >= 2) {
    l0 = shapeLength(*a);
    l1 = shapeLength(*b);
    // Without a foot point the distance stays 0, and the step for sizes below is skipped.
    if (const auto foot = cad::geom::footOnLine(a->points[0], a->points[1], b->points[0]))
      d = cad::geom::dist(b->points[0], foot->point);
  } else if (a->type == ElementType::Arc && b->type == ElementType::Arc) {
    l0 = shapeLength(*a);
    l1 = shapeLength(*b);
    d = std::fabs(b->radius - a->radius);
  }
  // Puts the shorter length first, since it can only lower the lower bound and the longer one can
  // only raise the upper.
  if (l0 > l1) std::swap(l0, l1);
  for (const Element* e : {a, b}) {
    // Rules count colours from 1 while elements hold the palette entry from 0; lineMemberMask
    // subtracts the 1 again.
    const int colour = e->attr.lineColor + 1;
    if (std::find(s.colors.begin(), s.colors.end(), colour) == s.colors.end()) s.colors.push_back(colour);
    const int type = e->attr.lineType;
    if (std::find(s.lineTypes.begin(), s.lineTypes.end(), type) == s.lineTypes.end()) s.lineTypes.push_back(type);
    const int width = e->attr.lineWidth == 0 ? 1 : e->attr.lineWidth;
    if (std::find(s.widths.begin(), s.widths.end(), width) == s.widths.end()) s.widths.push_back(width);
    const std::string layer = sourceLayerOf(ref, e->no);
    if (std::find(s.layers.begin(), s.layers.end(), layer) == s.layers.end()) s.layers.push_back(layer);
  }
  if (d != 0 && std::isfinite(d)) {
    s.undefinedSize = d;
    // A distance of 149.7 ticks an existing row of 150, as they differ by less than 1. Without
    // such a row a ticked 150 is added, while the undefined size keeps 149.7.
    const auto row = std::find_if(s.sizes.begin(), s.sizes.end(), [d](const SizeRow& r) { return std::fabs(r.value - d) < 1; });
    if (row != s.sizes.end()) row->ticked = 1;
    else s.sizes.push_back({cad::geom::roundHalfEven(d), 1, "未"});
  }
  // A lower bound of 0 counts as not yet set; otherwise no length could replace it. Samples of
  // 3000 and 2800 turn an empty range into 2800 to 3000, and a later 2500 lowers only the first
  // bound.
  if (l0 != 0 && (s.lengthRange[0] > l0 || s.lengthRange[0] == 0)) s.lengthRange[0] = l0;
  if (l1 != 0 && s.lengthRange[1] < l1) s.lengthRange[1] = l1;
}

}  // namespace planeditor::model::reference
