/*
 * Turns the settings of a pick form into conditions, and the conditions into an element mask plus
 * a second filter for what the mask leaves out. A form starts with lists taken from the current
 * reference layer, is filled from conditions, checked, and read back into conditions. These become
 * mask lists of colours, line types and widths, set on the reference document for a selection; the
 * elements found are then sifted by source layer and direction. Conditions can also be taken from
 * a sample element.
 */
#include "planeditor/model/reference/ref_pick.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/geom.h"
#include "platform/cad/line_styles.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
using cad::Document;
using cad::Element;
using cad::ElementNo;
using cad::ElementType;

// Filled by position, so the values must keep the member order of PickKind; the leading list holds
// the element kinds given to the type mask.
const PickKind kGridLinePick{{2}, true, 0, -1, false, true};
const PickKind kFreeLinePick{{2, 4}, false, 0, 2, true, false};

namespace {

constexpr int kRefLineTypeSlots = 32;

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep negative char values away from std::tolower, where they would be undefined.
bool equalNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int positionOf(const std::vector<std::string>& list, const std::string& text) {
  const auto it = std::find(list.begin(), list.end(), text);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The whole text must be a number from 0 to 32767: "12" gives 12, while "", "12a", " 5" and "-1"
// give nothing. Checking r.ptr against the end is what rejects trailing characters.
std::optional<int> wholeWidth(const std::string& text) {
  int v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  const auto r = std::from_chars(b, e, v);
  if (text.empty() || r.ec != std::errc() || r.ptr != e || v < 0 || v > 32767) return std::nullopt;
  return v;
}

}  // namespace

std::vector<std::string> refLineTypeNames() {
  std::vector<std::string> out;
  for (int i = 0; i < kRefLineTypeSlots && i < cad::kLineTypeCount; ++i) {
    const auto name = cad::lineStyle(i).name;
    // Stopping at the first unnamed style, not skipping it, keeps a name's position in the list
    // equal to its line type number, which the form and pickMask rely on.
    if (name.empty()) break;
    out.emplace_back(name);
  }
  return out;
}

std::string sourceLayerOf(const Document& ref, ElementNo no) { return ref.userArea(no).text(0); }

// Names come in the order in which the layer's elements first show them, each once. Without a
// current reference layer the list is empty.
std::vector<std::string> sourceLayerNames(const EditorContext& context, bool withEmpty) {
  std::vector<std::string> out;
  const auto layer = currentRefLayer(context);
  if (!layer) return out;
  std::unordered_set<std::string> seen;
  for (const ElementNo no : context.reference.layerElements(layer->number)) {
    std::string name = sourceLayerOf(context.reference, no);
    if (name.empty() && !withEmpty) continue;
    if (seen.insert(name).second) out.push_back(std::move(name));
  }
  return out;
}

PickFrameForm newPickFrame(const EditorContext& context, const PickKind& kind) {
  PickFrameForm f;
  f.lineTypes = refLineTypeNames();
  // Position i holds the text of width i + 1; fillPickFrameStored counts on this when it looks up
  // width - 1.
  for (int w = 1; w <= kPickWidthCount; ++w) f.widths.push_back(std::to_string(w));
  f.layers = sourceLayerNames(context, kind.listEmptyLayers);
  if (!f.lineTypes.empty()) f.lineTypeText = f.lineTypes.front();
  f.widthText = f.widths.front();
  if (!f.layers.empty()) f.layerText = f.layers.front();
  return f;
}

void fillPickFrame(PickFrameForm& form, const PickConditions& c) {
  for (std::size_t i = 0; i < form.use.size(); ++i) form.use[i] = c.use[i] != 0;
  form.color = c.color;
  if (c.lineType >= 0 && c.lineType < static_cast<int>(form.lineTypes.size()))
    form.lineTypeText = form.lineTypes[static_cast<std::size_t>(c.lineType)];
  form.widthText = std::to_string(c.width);
  // The form takes the list's own spelling, not the condition's, because pickCandidates later
  // compares layer names exactly.
  const auto it = std::find_if(form.layers.begin(), form.layers.end(),
                               [&](const std::string& l) { return equalNoCase(l, c.layerName); });
  if (it != form.layers.end()) form.layerText = *it;
  else if (!form.layers.empty()) form.layerText = form.layers.front();
}

// Restores by position and stops at the first one out of range, so later fields keep what they
// had: with a good line type but width 0, the line type is set and the width and layer texts stay.
// Width 3 takes widths[2], "3".
bool fillPickFrameStored(PickFrameForm& form, const PickConditions& stored) {
  for (std::size_t i = 0; i < form.use.size(); ++i) form.use[i] = stored.use[i] != 0;
  form.color = stored.color;
  if (stored.lineType < 0 || stored.lineType >= static_cast<int>(form.lineTypes.size())) return false;
  form.lineTypeText = form.lineTypes[static_cast<std::size_t>(stored.lineType)];
  // Width 0 stands for a width the list lacks (one typed in, or a sample's beyond "20").
  if (stored.width < 1 || stored.width > static_cast<int>(form.widths.size())) return false;
  form.widthText = form.widths[static_cast<std::size_t>(stored.width - 1)];
  if (stored.layerPos < 0 || stored.layerPos >= static_cast<int>(form.layers.size())) return false;
  form.layerText = form.layers[static_cast<std::size_t>(stored.layerPos)];
  return true;
}

std::optional<std::string> checkPickFrame(const PickFrameForm& form) {
  if (!wholeWidth(form.widthText)) return std::string(kBadWidth);
  return std::nullopt;
}

PickConditions readPickFrame(const PickFrameForm& form) {
  PickConditions c;
  for (std::size_t i = 0; i < form.use.size(); ++i) c.use[i] = form.use[i] ? 1 : 0;
  c.color = form.color;
  // A text typed in that its list lacks keeps no position (-1), so that the stored settings stop there.
  c.lineType = positionOf(form.lineTypes, form.lineTypeText);
  // Text that checkPickFrame would reject becomes width 1 here, so call that check first if the
  // user is to be told.
  c.width = wholeWidth(form.widthText).value_or(1);
  c.layerName = form.layerText;
  c.layerPos = positionOf(form.layers, form.layerText);
  return c;
}

PickMask pickMask(const Document& ref, const PickConditions& c, const PickKind& kind, int pivot) {
  PickMask m;
  m.kinds = kind.elementKinds;
  if (c.use[kUseColor]) {
    std::vector<int> colors;
    if (c.color >= 0) {
      const auto rgb = static_cast<std::uint32_t>(c.color) & 0xFFFFFF;
      const std::uint32_t pivotRgb = ref.paletteColor(pivot) & 0xFFFFFF;
      // The inverse is masked again because ~ also sets the top byte. With a pivot entry of
      // 0x000000, colour 0xFFFFFF matches both the white and the black entries; 0xFF0000 matches
      // only its own.
      const bool complement = (~rgb & 0xFFFFFF) == pivotRgb;
      for (int i = 0; i < cad::kPaletteSize; ++i) {
        const std::uint32_t p = ref.paletteColor(i) & 0xFFFFFF;
        if (p == rgb || (complement && p == pivotRgb)) colors.push_back(i);
      }
    }
    // A colour found nowhere in the palette leaves the list unset, so applyPickMask then sets no
    // colour restriction.
    if (!colors.empty()) m.colors = std::move(colors);
  }
  if (c.use[kUseLineType]) {
    const auto names = refLineTypeNames();
    std::vector<int> types;
    // A line type the list lacks picks as type 0 and the types of its name.
    const int type = c.lineType < 0 ? 0 : c.lineType;
    // Several types may share a name, and positionOf yields only the first, so all types of that
    // name are gathered.
    if (type < static_cast<int>(names.size()))
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == names[static_cast<std::size_t>(type)]) types.push_back(static_cast<int>(i));
    if (types.empty()) types.push_back(0);
    m.lineTypes = std::move(types);
  }
  // Widths 0 and 1 count as the same, matching sampleConditions, which reports 0 as 1.
  if (c.use[kUseWidth]) m.widths = c.width <= 1 ? std::vector<int>{0, 1} : std::vector<int>{c.width};
  return m;
}

// Starts from a cleared mask, and clears it again when the search layer can't be set, so a failed
// call leaves no type restriction behind.
bool applyKindMask(EditorContext& context, const PickKind& kind) {
  Document& ref = context.reference;
  ref.clearElementMask();
  ref.setElementMask(cad::MaskKind::Types, kind.elementKinds);
  if (setRefSearchLayer(context)) return true;
  ref.clearElementMask();
  return false;
}

bool applyPickMask(EditorContext& context, const PickConditions& c, const PickKind& kind) {
  // Must come first, since it clears the mask and would wipe the lists set below.
  if (!applyKindMask(context, kind)) return false;
  Document& ref = context.reference;
  const PickMask m = pickMask(ref, c, kind);
  if (m.colors) ref.setElementMask(cad::MaskKind::Colors, *m.colors);
  if (m.lineTypes) ref.setElementMask(cad::MaskKind::LineTypes, *m.lineTypes);
  if (m.widths) ref.setElementMask(cad::MaskKind::LineWidths, *m.widths);
  return true;
}

// Judges by the first two points only, within 1 degree. The list holds 360 as well as 0 so that
// 359.5 passes just as 0.5 does; equal points have no direction and fail.
bool axisDirection(const Element& e) {
  if (e.type != ElementType::Line || e.points.size() < 2) return false;
  const auto a = e.points[0], b = e.points[1];
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
  if (a == b) return false;
  const double angle = cad::geom::getVectAngle(a, b);
  for (const double axis : {0.0, 90.0, 180.0, 270.0, 360.0})
    if (std::fabs(angle - axis) <= 1) return true;
  return false;
}

std::vector<ElementNo> pickCandidates(const Document& ref, const std::vector<ElementNo>& found,
                                      const PickConditions& c, const PickKind& kind) {
  std::vector<ElementNo> out;
  out.reserve(found.size());
  for (const ElementNo no : found) {
    const Element* e = ref.element(no);
    if (!e) continue;
    if (c.use[kUseLayer] && sourceLayerOf(ref, no) != c.layerName) continue;
    if (kind.axisOnly && !axisDirection(*e)) continue;
    out.push_back(no);
  }
  return out;
}

// A sample drawn in the pivot colour is reported as its inverse, which pickMask expands to both
// again. The use flags and layerPos stay as passed in, and a missing element returns the
// conditions unchanged.
PickConditions sampleConditions(const Document& ref, ElementNo no, PickConditions current, int pivot) {
  const Element* e = ref.element(no);
  if (!e) return current;
  const std::uint32_t rgb = ref.paletteColor(e->attr.lineColor) & 0xFFFFFF;
  const std::uint32_t pivotRgb = ref.paletteColor(pivot) & 0xFFFFFF;
  current.color = static_cast<std::int32_t>(rgb == pivotRgb ? (~rgb & 0xFFFFFF) : rgb);
  current.lineType = e->attr.lineType;
  current.width = e->attr.lineWidth == 0 ? 1 : e->attr.lineWidth;
  current.layerName = sourceLayerOf(ref, no);
  return current;
}

}  // namespace planeditor::model::reference
