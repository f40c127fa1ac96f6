/*
 * Carries the pick settings of the beam and wall conversions between a screen form and a command
 * record, and turns that record into filters for the reference drawing and settings for the pair
 * recognition. A form starts from the current storey's sections and the drawing's lists, takes
 * over a stored record, is edited through the row and rule helpers, and after the check becomes a
 * record again. The record then sets the element mask, filters the picks by layer and yields the
 * run's settings. Two sample shapes can also grow a record directly. No state is kept here between
 * calls: everything lives in the form, the record and the editor context. Colours are stored as
 * palette position plus 1 in both form and record, while line types are names in the form and
 * indexes in the record.
 */
#include "planeditor/model/reference/pair_pick.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
namespace geom = platform::cad::geom;
using cad::Document;
using cad::Element;
using cad::ElementNo;
using cad::ElementType;
using cad::Point;

const PairPickTexts kBeamPickTexts{member::kBeam, "検索対象のサイズ(梁長)を入力してください",
                                   "検索対象のサイズ(梁巾)を入力してください", "同一サイズ(梁巾)が既に登録されています"};
const PickKind kBeamPick{{2, 5, 4}, false, member::kBeam, 0, false, true, 0, kPickHighlightColor, false, true, kPickHighlightColor, 0, true};
const PairPickTexts kWallPickTexts{member::kWall, "検索対象のサイズ(壁長)を入力してください",
                                   "検索対象のサイズ(壁厚)を入力してください", "同一サイズ(壁厚)が既に登録されています"};
const PickKind kWallPick{{2, 5, 4}, false, member::kWall, 0, false, true, 12, kPickHighlightColor, false, true, kPickHighlightColor, 0, true};

int rulePivotOf(int memberKind) { return memberKind == member::kWall ? 12 : 0; }

namespace {

// Sizes are compared first because std::equal takes its length from a alone and would otherwise
// read past a shorter b. The cast to unsigned char is needed since tolower is undefined for
// negative values, which the bytes of Japanese text can be.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The number a box holds: all of its text (blanks around it allowed); nullopt otherwise.
std::optional<double> numberOf(const std::string& text) {
  const auto b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  const std::string t = text.substr(b, e - b + 1);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so "200a" leaves end short of the text and
  // is refused. Texts such as "inf" or "nan", and numbers too large for a double, do parse, which
  // is why the result must also be finite.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// An empty or unreadable box counts as 0, the value formFromRecord takes as not set and does not
// write back to a box.
double boxValue(const std::string& text) { return numberOf(text).value_or(0); }



// Gives the first position of a name, or -1, looking at no more than 32 entries. Where a name
// stands twice the later position is lost here; applyPairMask brings it back by matching names
// again.
int lineTypeIndex(const std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size() && i < 32; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

template <class T>
void appendOnce(std::vector<T>& list, const T& v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

}  // namespace

std::string pairSectionLine(const start::SectionEntry& e) {
  return e.kindCode + e.mark + " " + sizeText(entrySize(e, 0)) + "×" + sizeText(entrySize(e, 1));
}

PairPickForm newPairPickForm(const EditorContext& context, int memberKind) {
  PairPickForm f;
  f.memberKind = memberKind;
  const auto list = sectionListOfKind(memberKind);
  if (list)
    for (const start::SectionEntry& e : context.data.sections[static_cast<std::size_t>(*list)]) {
      if (e.floorIdx != context.curFlr) continue;
      const std::string text = sizeText(entrySize(e, 0));
      // Widths are compared as displayed, so two sections whose sizes print alike share one row,
      // which keeps the value of the first.
      const bool listed = std::any_of(f.widths.begin(), f.widths.end(),
                                      [&](const WidthRow& r) { return equalIgnoringCase(sizeText(r.value), text); });
      if (!listed) f.widths.push_back({entrySize(e, 0), 1, ""});
      f.sections.push_back(memberKind == member::kBeam ? pairSectionLine(e)
                                                        : e.kindCode + e.mark + " " + sizeText(entrySize(e, 0)));
      // Must grow together with sections: recordFromForm checks the chosen line against sections
      // and then reads sectionKeys at the same position.
      f.sectionKeys.emplace_back(e.kindCode, e.mark);
    }
  // The colour combo: every palette entry for beams, the first 16 for walls; the drawing's
  // current colour chosen when the combo has it.
  const int colours = memberKind == member::kWall ? kWallRuleColours : cad::kPaletteSize;
  for (int i = 0; i < colours; ++i) f.palette.push_back(context.reference.paletteColor(i) & 0xFFFFFF);
  const int current = context.reference.attributes().lineColor;
  // With -1 nothing is chosen, and addColourRule then does nothing. A wall form gets this when the
  // drawing's current colour is 16 or higher.
  f.colourChoice = current >= 0 && current < colours ? current : -1;
  f.lineTypeNames = refLineTypeNames();
  for (int i = 1; i <= kPickWidthCount; ++i) f.widthNames.push_back(std::to_string(i));
  f.layerNames = sourceLayerNames(context, false);
  f.sectionLine = 0;
  return f;
}

// The record is not const because its lengths and undefined size are rounded in place. Values are
// checked as they are copied, so on false the form holds a mix of new and old values.
bool formFromRecord(PairPickForm& form, PairPickRecord& r) {
  for (double& v : r.length) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A length of 0.5 or less
    // becomes 0 and leaves its box as it was.
    v = geom::roundHalfEven(v);
  }
  for (std::size_t i = 0; i < 2; ++i)
    if (r.length[i] > 0) form.lengths[i] = sizeText(r.length[i]);
  r.undefinedSize = geom::roundHalfEven(r.undefinedSize);
  if (r.undefinedSize > 0) form.undefinedText = sizeText(r.undefinedSize);
  // Rows are laid over by position, not matched by width. With three rows on the form and two in
  // the record, the first two are replaced and the third stays; a longer record extends the table.
  for (std::size_t k = 0; k < r.widths.size(); ++k) {
    if (k >= form.widths.size()) form.widths.resize(k + 1);
    form.widths[k] = r.widths[k];
  }
  for (std::size_t i = 0; i < 4; ++i) form.use[i] = r.use[i] != 0;
  form.colourList.clear();
  for (const int c : r.colours) {
    // Rule colours count from 1, so the palette size itself is still valid. A wall form has 16
    // entries, so a record holding colour 17 is refused.
    if (c < 1 || c > static_cast<int>(form.palette.size())) return false;
    form.colourList.push_back(c);
  }
  form.typeList.clear();
  for (const int t : r.lineTypes) {
    if (t < 0 || static_cast<std::size_t>(t) >= form.lineTypeNames.size()) return false;
    form.typeList.push_back(form.lineTypeNames[static_cast<std::size_t>(t)]);
  }
  form.widthList.clear();
  for (const int w : r.lineWidths) form.widthList.push_back(std::to_string(w));
  form.layerList = r.layers;
  if (r.pattern < 0 || r.pattern > 2) return false;
  form.pattern = r.pattern;
  // A negative position means no section was chosen and leaves the form's section line alone.
  if (r.sectionListPos >= 0) {
    if (static_cast<std::size_t>(r.sectionListPos) >= form.sections.size()) return false;
    form.sectionLine = r.sectionListPos;
  }
  form.noUndefined = r.noUndefined;
  // Pattern 2 and the no-undefined switch exclude each other on the form; the switch wins and the
  // pattern falls back to 0.
  if (form.noUndefined && form.pattern == 2) form.pattern = 0;
  return true;
}

PairPickRecord recordFromForm(const EditorContext& context, const PairPickForm& form) {
  PairPickRecord r;
  r.length = {boxValue(form.lengths[0]), boxValue(form.lengths[1])};
  r.undefinedSize = boxValue(form.undefinedText);
  r.widths = form.widths;
  for (std::size_t i = 0; i < 4; ++i) r.use[i] = form.use[i] ? 1 : 0;
  r.colours = form.colourList;
  // Names go back to indexes; a name the form's list does not hold is dropped without a message.
  for (const std::string& t : form.typeList)
    if (const int i = lineTypeIndex(form.lineTypeNames, t); i >= 0) r.lineTypes.push_back(i);
  for (const std::string& w : form.widthList) r.lineWidths.push_back(static_cast<int>(boxValue(w)));
  r.layers = form.layerList;
  r.pattern = form.pattern;
  r.noUndefined = form.noUndefined;
  if (form.sectionLine >= 0 && static_cast<std::size_t>(form.sectionLine) < form.sections.size()) {
    const auto& [code, mark] = form.sectionKeys[static_cast<std::size_t>(form.sectionLine)];
    r.sectionListPos = form.sectionLine;
    r.sectionText = form.sections[static_cast<std::size_t>(form.sectionLine)];
    // The combo holds the current storey's entries alone, so its position is no index into the
    // section list. The entry is therefore looked up by kind code and mark, and stays -1 when the
    // search finds none.
    r.sectionIndex = spListSearch(context.data, form.memberKind, context.curFlr, code, mark).value_or(-1);
  }
  return r;
}

// Tests that something other than blanks was typed in both boxes; turning it into a number is left
// to recordFromForm. Lengths are tested before widths, so with both lacking the length message
// comes first.
std::optional<std::string> checkPairForm(const PairPickForm& form, const PairPickTexts& texts) {
  for (const std::string& l : form.lengths)
    if (l.find_first_not_of(' ') == std::string::npos) return std::string(texts.noLength);
  if (std::none_of(form.widths.begin(), form.widths.end(), [](const WidthRow& r) { return r.ticked == 1; }))
    return std::string(texts.noWidth);
  return std::nullopt;
}

std::optional<std::string> addWidthRow(PairPickForm& form, const PairPickTexts& texts) {
  // Read before the box is emptied on the next line, because the box is cleared whatever the
  // outcome.
  const auto v = numberOf(form.undefinedText);
  form.undefinedText.clear();
  if (!v) return std::nullopt;
  const std::string text = sizeText(*v);
  for (const WidthRow& r : form.widths)
    if (sizeText(r.value) == text) return std::string(texts.sameWidth);
  form.widths.push_back({*v, 0, kAddedWidthMark});
  return std::nullopt;
}

std::optional<std::string> deleteWidthRow(PairPickForm& form) {
  if (form.activeRow < 0 || static_cast<std::size_t>(form.activeRow) >= form.widths.size()) return std::nullopt;
  // Rows that came from the section list have an empty mark and are refused with the message.
  if (form.widths[static_cast<std::size_t>(form.activeRow)].mark.find(kAddedWidthMark) == std::string::npos)
    return std::string(kListedWidth);
  form.widths.erase(form.widths.begin() + form.activeRow);
  // The rows behind the erased one have moved up, so the old index would now point at a different
  // row. A second delete without a new selection does nothing.
  form.activeRow = -1;
  return std::nullopt;
}

void addColourRule(PairPickForm& form) {
  if (form.colourChoice < 0 || form.colourChoice >= static_cast<int>(form.palette.size())) return;
  appendOnce(form.colourList, form.colourChoice + 1);
}

// Ignores case, unlike appendOnce: with "Wall" listed, "WALL" is not added. Deleting compares the
// same way, so either spelling removes the entry.
void addTextRule(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  if (std::none_of(list.begin(), list.end(), [&](const std::string& t) { return equalIgnoringCase(t, text); }))
    list.push_back(text);
}

void deleteTextRule(std::vector<std::string>& list, const std::string& text) {
  if (text.empty()) return;
  std::erase_if(list, [&](const std::string& t) { return equalIgnoringCase(t, text); });
}

// The kind mask comes first and its failure ends the call before a rule is applied. Each rule then
// needs both its switch and at least one entry; otherwise it sets no mask of its own.
bool applyPairMask(EditorContext& context, const PairPickRecord& r, int pivot) {
  if (!applyKindMask(context, kBeamPick)) return false;
  Document& ref = context.reference;
  if (r.use[kUseColor] && !r.colours.empty()) {
    std::vector<int> colours;
    const std::uint32_t background = ref.paletteColor(std::clamp(pivot, 0, cad::kPaletteSize - 1)) & 0xFFFFFF;
    for (const int n : r.colours) {
      const int c = n - 1;
      if (c < 0 || c >= cad::kPaletteSize) continue;
      const std::uint32_t rgb = ref.paletteColor(c) & 0xFFFFFF;
      for (int j = 0; j < cad::kPaletteSize; ++j) {
        const std::uint32_t p = ref.paletteColor(j) & 0xFFFFFF;
        // Entries are matched by colour value, so palette positions sharing one RGB are all
        // admitted. The second test admits the pivot's colour when the rule colour is its
        // complement: with a black pivot, a white rule 0xFFFFFF has the complement 0x000000, so
        // black entries pass as well.
        if (p == rgb || ((~rgb & 0xFFFFFF) == background && p == background)) appendOnce(colours, j);
      }
    }
    // Rule colours outside the palette were skipped above; if none remains, no colour mask is set.
    if (!colours.empty()) ref.setElementMask(cad::MaskKind::Colors, colours);
  }
  if (r.use[kUseLineType] && !r.lineTypes.empty()) {
    // Every index of the type's name: solid lines stand at 0 and 1.
    const auto names = refLineTypeNames();
    std::vector<int> types;
    for (const int t : r.lineTypes)
      if (t >= 0 && static_cast<std::size_t>(t) < names.size())
        for (std::size_t i = 0; i < names.size() && types.size() < 101; ++i)
          if (names[i] == names[static_cast<std::size_t>(t)]) appendOnce(types, static_cast<int>(i));
    ref.setElementMask(cad::MaskKind::LineTypes, types);
  }
  if (r.use[kUseWidth] && !r.lineWidths.empty()) {
    std::vector<int> widths;
    for (const int w : r.lineWidths) {
      if (widths.size() >= 101) break;
      // Widths 0 and 1 count as the same line width, so either one admits both. learnFromSamples
      // relies on this when it stores width 0 as 1.
      if (w == 0 || w == 1) {
        appendOnce(widths, 0);
        appendOnce(widths, 1);
      } else {
        appendOnce(widths, w);
      }
    }
    ref.setElementMask(cad::MaskKind::LineWidths, widths);
  }
  return true;
}

std::vector<ElementNo> layerRuleKeeps(const Document& ref, const PairPickRecord& r, const std::vector<ElementNo>& found) {
  // A rule without entries sets no condition, as the colour, line-type and width rules.
  if (!r.use[kUseLayer] || r.layers.empty()) return found;
  std::vector<ElementNo> out;
  for (const ElementNo no : found) {
    const std::string layer = sourceLayerOf(ref, no);
    if (std::find(r.layers.begin(), r.layers.end(), layer) != r.layers.end()) out.push_back(no);
  }
  return out;
}

// The two lengths may be stored in either order: 6000 and 3000 give 3000 to 6000, or 2999 to 6001
// when widened. PairSettings::inRange includes both ends.
PairSettings pairSettingsOf(const PairPickRecord& r, bool widen) {
  PairSettings s;
  s.widths = r.widths;
  const double by = widen ? 1 : 0;
  s.lengthFrom = std::min(r.length[0], r.length[1]) - by;
  s.lengthTo = std::max(r.length[0], r.length[1]) + by;
  s.convert.pattern = r.pattern;
  // Pattern 2 clears the chosen section even though the record may still hold one from the form.
  s.convert.chosen = r.pattern == 2 ? -1 : r.sectionIndex;
  s.convert.noUndefined = r.noUndefined;
  return s;
}

// --- Samples -------------------------------------------------------------------------------------

namespace {

// Folds a direction so that a line and its reverse agree: 210 gives 30, and 270 gives 90. The
// rounding comes first, so 359.7 becomes 360 and then 0. A value from 270 up lands between 90 and
// 179 after the second step, so the last step no longer touches it.
double foldedWholeDirection(const Element& e) {
  double v = std::abs(geom::roundHalfEven(geom::getVectAngle(e.points[0], e.points[1])));
  if (v >= 360) v -= 360;
  if (v >= 270) v -= 180;
  if (v >= 180) v -= 180;
  return v;
}

bool lineOk(const Element& e) {
  return e.type == ElementType::Line && e.points.size() == 2 && finitePoint(e.points[0]) && finitePoint(e.points[1]);
}
// The first point of an arc is its centre, as the concentricity test in sampleSecondCandidates
// uses it.
bool arcOk(const Element& e) {
  return e.type == ElementType::Arc && !e.points.empty() && finitePoint(e.points[0]) && std::isfinite(e.radius) && e.radius > 0;
}

}  // namespace

std::vector<ElementNo> sampleSecondCandidates(const Document& ref, ElementNo first, const std::vector<ElementNo>& found) {
  std::vector<ElementNo> out;
  const Element* f = ref.element(first);
  if (!f) return out;
  for (const ElementNo no : found) {
    if (no == first) continue;
    const Element* e = ref.element(no);
    if (!e) continue;
    // The first shape decides which test applies. One that is neither a usable line, a usable arc
    // nor a polyline falls through to the last branch, which rejects every candidate.
    if (lineOk(*f)) {
      if (!lineOk(*e) || std::abs(foldedWholeDirection(*e) - foldedWholeDirection(*f)) > 1) continue;
    } else if (arcOk(*f)) {
      if (!arcOk(*e) || geom::dist(e->points[0], f->points[0]) > 1) continue;
    } else if (f->type != ElementType::Polygon || e->type != ElementType::Polygon) {
      continue;
    }
    out.push_back(no);
  }
  return out;
}

// All tests that can return false come before the first change to the record, so a refused pair
// leaves it untouched.
bool learnFromSamples(const Document& ref, ElementNo first, ElementNo second, PairPickRecord& r) {
  if (first == second) return false;
  const Element* a = ref.element(first);
  const Element* b = ref.element(second);
  if (!a || !b) return false;
  // Two polylines give their attributes only: no size is taken from them.
  double la = 0, lb = 0, d = 0;
  // For two polylines the lengths and the distance stay 0, and the size steps further down skip
  // zero values.
  const bool sized = (lineOk(*a) && lineOk(*b)) || (arcOk(*a) && arcOk(*b));
  if (lineOk(*a) && lineOk(*b)) {
    la = geom::dist(a->points[0], a->points[1]);
    lb = geom::dist(b->points[0], b->points[1]);
  } else if (arcOk(*a) && arcOk(*b)) {
    la = arcElementLength(*a);
    lb = arcElementLength(*b);
  } else if (a->type != ElementType::Polygon || b->type != ElementType::Polygon) {
    return false;
  }
  if (sized) {
    const auto ends = geom::elementEndPoints(*b);
    const auto on = ends ? cad::geom::nearestOnElement(*a, ends->first) : std::nullopt;
    // Measured from the first end of the second shape to the nearest point of the first. A missing
    // end or nearest point gives 0, which means no width is learnt.
    d = on ? geom::dist(on->point, ends->first) : 0;
  }
  if (!std::isfinite(d) || !std::isfinite(la) || !std::isfinite(lb)) return false;
  for (const Element* e : {a, b}) {
    appendOnce(r.colours, e->attr.lineColor + 1);
    appendOnce(r.lineTypes, static_cast<int>(e->attr.lineType));
    appendOnce(r.lineWidths, e->attr.lineWidth == 0 ? 1 : static_cast<int>(e->attr.lineWidth));
  }
  appendOnce(r.layers, sourceLayerOf(ref, first));
  appendOnce(r.layers, sourceLayerOf(ref, second));
  // The undefined size keeps the exact distance, while a new row gets the whole number. With a row
  // of 200, a distance of 200.6 just ticks that row; 201 is exactly 1 away, so a new ticked row of
  // 201 is added.
  if (d != 0) {
    r.undefinedSize = d;
    auto it = std::find_if(r.widths.begin(), r.widths.end(), [&](const WidthRow& w) { return std::abs(w.value - d) < 1; });
    if (it != r.widths.end()) it->ticked = 1;
    else r.widths.push_back({geom::roundHalfEven(d), 1, kAddedWidthMark});
  }
  const double small = std::min(la, lb), large = std::max(la, lb);
  // A lower bound of 0 counts as not set and is replaced by the first sample. From an empty range,
  // samples of 3000 and 3200 give 3000 to 3200; a later pair of 2800 and 3100 moves only the lower
  // bound, to 2800.
  if (small != 0 && (small < r.length[0] || r.length[0] == 0)) r.length[0] = small;
  if (large != 0 && large > r.length[1]) r.length[1] = large;
  return true;
}

}  // namespace planeditor::model::reference
