#include "planeditor/model/reference/ref_import.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/drawings/outside_formats.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
namespace drawings = platform::cad::drawings;
using cad::Document;
using cad::Element;
using cad::ElementType;

int nearestRefColor(const Document& ref, std::uint32_t rgb) {
  rgb &= 0xFFFFFF;
  // The background's own colour (black ink on a drawing shown on a black screen) would not show:
  // it is drawn in the background's inverse, as white on black.
  const std::uint32_t background = ref.paletteColor(0) & 0xFFFFFF;
  if (rgb == background) rgb = ~background & 0xFFFFFF;
  for (int i = 1; i <= 16; ++i)
    if ((ref.paletteColor(i) & 0xFFFFFF) == rgb) return i;
  auto channel = [](std::uint32_t c, int shift) { return static_cast<long>((c >> shift) & 0xFF); };
  int best = 7;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 1; i <= 16; ++i) {
    const std::uint32_t c = ref.paletteColor(i);
    if ((c & 0xFFFFFF) == background) continue;
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long x = channel(c, shift) - channel(rgb, shift);
      d += x * x;
    }
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

int refLineType(const std::string& name) {
  std::string n = name;
  for (auto& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The pre-defined line types of SXF files by their names: dashes, dots and chains as drawn.
  static const std::pair<const char*, int> sxf[] = {
      {"CONTINUOUS", 1},
      {"DASHED", 3},
      {"DASHED SPACED", 4},
      {"LONG DASHED DOTTED", 7},
      {"LONG DASHED DOUBLE-DOTTED", 6},
      {"LONG DASHED TRIPLICATE-DOTTED", 6},
      {"DOTTED", 2},
      {"CHAIN", 5},
      {"CHAIN DOUBLE DASH", 6},
      {"DASHED DOTTED", 5},
      {"DOUBLE-DASHED DOTTED", 5},
      {"DASHED DOUBLE-DOTTED", 6},
      {"DOUBLE-DASHED DOUBLE-DOTTED", 6},
      {"DASHED TRIPLICATE-DOTTED", 6},
      {"DOUBLE-DASHED TRIPLICATE-DOTTED", 6},
  };
  for (const auto& [known, type] : sxf)
    if (n == known) return type;
  auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
  if (has("CENTER")) return 7;
  if (has("PHANTOM") || has("DIVIDE")) return 6;
  if (has("DASHDOT")) return 5;
  if (has("HIDDEN") || has("DASH")) return 3;
  if (has("DOT")) return 2;
  return 1;
}

int refLineWidth(int weight) {
  if (weight <= 25) return 1;  // also the file's defaults (negative)
  if (weight <= 50) return 2;
  if (weight <= 80) return 3;
  return 4;
}

namespace {

// What an element the reference drawing does not take is, for the end message.
const char* leftOutName(ElementType type) { return type == ElementType::Fill ? "塗りつぶし" : "その他"; }

std::string sourceLayerName(const drawings::DrawingDetail& detail, std::uint32_t layer) {
  const std::string name = layer < detail.layers.size() ? detail.layers[layer] : std::string();
  return name.empty() ? "OUT_LAY" + std::to_string(layer) : name;
}

// The conversion of the read elements for the reference layer: colour, line type and width by
// the file's pen, the source layer's name in the user area, polylines as their sides.
class Converter {
 public:
  Converter(const Document& ref, const drawings::DrawingDetail& detail, int layer) : ref_(ref), detail_(detail), layer_(layer) {}

  // Hands each element the reference takes to out(element, name) and gives true; false for a
  // kind it does not take. name: the source layer's index + 1, 0 for an element without a pen;
  // the element's user area is left empty for area(name).
  template <class Out>
  bool convert(Element&& e, const drawings::DrawingSource* src, Out&& out) {
    std::uint32_t name = 0;
    if (src) {
      auto [it, fresh] = colours_.try_emplace(src->rgb, 0);
      if (fresh) it->second = nearestRefColor(ref_, src->rgb);
      e.attr.lineColor = e.attr.textColor = static_cast<std::int16_t>(it->second);
      e.attr.lineType = static_cast<std::int16_t>(lineTypeOf(src->lineType));
      e.attr.lineWidth = static_cast<std::int16_t>(refLineWidth(src->lineWeight));
      name = src->layer + 1;
    }
    auto make = [&](Element&& x) {
      x.layer = layer_;
      x.group.clear();
      x.heads.clear();
      x.userArea = {};
      x.tag = 0;
      out(std::move(x), name);
    };
    switch (e.type) {
      case ElementType::Line:
      case ElementType::Arc:
      case ElementType::Circle:
      case ElementType::Text:
      case ElementType::Point:
      case ElementType::Dimension:
        make(std::move(e));
        return true;
      case ElementType::Polygon: {
        // Separate lines, as the conversions read them; the closing side only where the file
        // closed the polyline.
        const auto points = e.points;
        const std::size_t sides = e.closed && points.size() > 2 ? points.size() : points.size() - 1;
        for (std::size_t i = 0; points.size() >= 2 && i < sides; ++i) {
          Element line = e;
          line.type = ElementType::Line;
          line.closed = false;
          line.points = {points[i], points[(i + 1) % points.size()]};
          make(std::move(line));
        }
        return true;
      }
      default:
        return false;
    }
  }

  // The drawing's line type of the file's line type number, found once for each.
  int lineTypeOf(std::uint32_t index) {
    if (lineTypes_.size() <= index) lineTypes_.resize(index + 1, -1);
    int& t = lineTypes_[index];
    if (t < 0) t = refLineType(index < detail_.lineTypes.size() ? detail_.lineTypes[index] : std::string());
    return t;
  }

  // The user area of a name: the source layer's name at text slot 0; one without a CP932 form
  // as the bare prefix.
  const cad::ByteArea& area(std::uint32_t name) {
    if (areas_.size() <= name) areas_.resize(name + 1);
    auto& a = areas_[name];
    if (!a) {
      a.emplace();
      if (!a->setText(0, name == 0 ? std::string("OUT_LAY0") : sourceLayerName(detail_, name - 1))) a->setText(0, "OUT_LAY");
    }
    return *a;
  }

 private:
  const Document& ref_;
  const drawings::DrawingDetail& detail_;
  int layer_;
  // The colour of each RGB value found, so a large file does not scan the palette per element.
  std::map<std::uint32_t, int> colours_;
  std::vector<std::optional<cad::ByteArea>> areas_;
  std::vector<int> lineTypes_;
};

}  // namespace

CopyCounts copyRefElements(const Document& scratch, const drawings::DrawingDetail& detail, Document& ref, int layer,
                           StatusWindow* status) {
  return convertRefElements(scratch, detail, ref, layer, [&ref](Element&& e) { return ref.addElement(std::move(e)) != 0; },
                            status);
}

CopyCounts convertRefElements(const Document& scratch, const drawings::DrawingDetail& detail, const Document& ref, int layer,
                              const std::function<bool(Element&&)>& sink, StatusWindow* status) {
  CopyCounts counts;
  const std::size_t n = scratch.elementCount();
  std::size_t done = 0;
  int shown = -1;
  Converter converter(ref, detail, layer);
  for (const auto& [no, original] : scratch.elementMap()) {
    ++done;
    if (status && n > 0) {
      const int percent = static_cast<int>(done * 100 / n);
      if (percent != shown) status->update(shown = percent, "", "参照ﾚｲﾔｰを読込中...");
    }
    const bool taken = converter.convert(Element(original), detail.sourceOf(no), [&](Element&& e, std::uint32_t name) {
      e.userArea = converter.area(name);
      if (sink(std::move(e))) ++counts.copied;
    });
    if (!taken) ++counts.leftOut, ++counts.leftOutKinds[leftOutName(original.type)];
  }
  return counts;
}

namespace {

// The storey's new drawing while it is read and joined, before it becomes elements of the
// reference drawing: most elements (lines, arcs, circles, points of the plain look the file
// gives) as a few numbers each, others whole. Item i becomes element first + i with drawing
// order front + 1 + i, as if each were added in turn; joined lines come after them.
class Staging : public JoinTarget {
 public:
  Staging(cad::ElementNo first, std::int64_t front, int layer) : first_(first), front_(front), layer_(layer) {}

  void add(Element&& e, const cad::ByteArea& area, std::uint32_t name) {
    Item item;
    item.area = internName(area, name);
    item.type = e.type;
    item.color = e.attr.lineColor;
    item.lineType = e.attr.lineType;
    item.lineWidth = e.attr.lineWidth;
    item.visible = e.visible;
    if (!e.points.empty()) item.a = e.points[0];
    if (e.points.size() > 1) item.b = e.points[1];
    item.radius = e.radius;
    item.start = e.startAngle;
    item.end = e.endAngle;
    if (!plain(e)) {
      item.whole = static_cast<std::uint32_t>(whole_.size());
      e.userArea = {};
      whole_.push_back(std::move(e));
    }
    items_.push_back(item);
    ++made_;
  }
  std::size_t size() const { return made_; }

  // The lines of the drawing for the join, by number.
  std::vector<JoinLine> lines() {
    std::vector<JoinLine> out;
    lineItems_.clear();
    std::size_t count = 0;
    for (const Item& it : items_) count += it.type == ElementType::Line;
    out.reserve(count);
    lineItems_.reserve(count);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& it = items_[i];
      if (it.type != ElementType::Line) continue;
      const Element* w = it.whole == kNone ? nullptr : &whole_[it.whole];
      if (w && w->points.size() < 2) continue;
      out.push_back({number(i), it.a, it.b, it.color, it.lineType, it.lineWidth, it.visible,
                     w && w->points.size() > 2 ? &w->points : nullptr, w && w->closed});
      lineItems_.push_back(i);
    }
    return out;
  }

  cad::ElementNo join(std::size_t own, std::size_t other, cad::Point from, cad::Point to) override {
    const std::size_t o = lineItems_[own], p = lineItems_[other];
    Item made = items_[o];
    made.a = from;
    made.b = to;
    const auto key = std::pair(items_[o].area, items_[p].area);
    auto [at, fresh] = joinedAreas_.try_emplace(key, 0);
    if (fresh) at->second = internArea(joinedArea(areas_[key.first], areas_[key.second]));
    made.area = at->second;
    if (made.whole != kNone) {
      Element e = whole_[made.whole];
      e.points = {from, to};
      e.group.clear();
      made.whole = static_cast<std::uint32_t>(whole_.size());
      whole_.push_back(std::move(e));
    }
    items_[o].gone = items_[p].gone = true;
    items_.push_back(made);
    lineItems_.push_back(made_);
    return number(made_++);
  }
  void remove(std::size_t line) override { items_[lineItems_[line]].gone = true; }

  // The items left, as elements put at the end of the map (their numbers come after its), each
  // also filed for the drawing that takes the map. The items go as they are made into elements,
  // so the elements take the room they leave.
  void emit(cad::ElementMap& out, Document::Filing& filing, StatusWindow* status) {
    int shown = -1;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (status) {
        const int percent = static_cast<int>((i + 1) * 100 / n);
        if (percent != shown) status->update(shown = percent, "", "参照ﾚｲﾔｰを読込中...");
      }
      const Item it = items_.front();
      items_.pop_front();
      if (it.gone) continue;
      Element& e = out.emplace_hint(out.end(), std::piecewise_construct, std::forward_as_tuple(number(i)), std::forward_as_tuple())
                       ->second;
      if (it.whole != kNone) {
        e = std::move(whole_[it.whole]);
      } else {
        e.type = it.type;
        e.layer = layer_;
        e.attr.lineColor = e.attr.textColor = it.color;
        e.attr.lineType = it.lineType;
        e.attr.lineWidth = it.lineWidth;
        e.points = it.type == ElementType::Line ? std::vector<cad::Point>{it.a, it.b} : std::vector<cad::Point>{it.a};
        e.radius = it.radius;
        e.startAngle = it.start;
        e.endAngle = it.end;
      }
      e.userArea = areas_[it.area];
      e.no = number(i);
      e.z = front_ + 1 + static_cast<std::int64_t>(i);
      filing.layers.emplace_back(e.no, e.layer);
      filing.frontZ = std::max(filing.frontZ, e.z), filing.backZ = std::min(filing.backZ, e.z);
    }
  }
  // The number after the last item's; the drawing order of the last item.
  cad::ElementNo next() const { return number(made_); }
  std::int64_t front() const { return front_ + static_cast<std::int64_t>(made_); }

 private:
  static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
  struct Item {
    std::uint32_t whole = kNone;  // the element in whole_, when it is not plain
    std::uint32_t area = 0;       // its user area in areas_
    ElementType type = ElementType::Point;
    std::int16_t color = 7, lineType = 1, lineWidth = 1;
    bool visible = true;
    bool gone = false;  // deleted by the join
    cad::Point a, b;    // a line's ends, the centre of a circle or arc, a point
    double radius = 0, start = 0, end = 0;
  };

  // An element that is rebuilt whole from an item: a line, circle, arc or point of the plain
  // look, on the layer, with nothing else set.
  bool plain(const Element& e) const {
    const std::size_t points = e.type == ElementType::Line ? 2
                               : (e.type == ElementType::Arc || e.type == ElementType::Circle || e.type == ElementType::Point) ? 1
                                                                                                                           : 0;
    if (points == 0 || e.points.size() != points || e.layer != layer_ || !e.text.empty() || !e.group.empty() ||
        !e.heads.empty() || !e.visible || e.tag != 0 || e.fillRgb != -1 || e.closed || e.z != 0 ||
        e.attr.textColor != e.attr.lineColor)
      return false;
    cad::Attributes a = e.attr;
    const cad::Attributes plainLook;
    a.lineColor = a.textColor = plainLook.lineColor;
    a.lineType = plainLook.lineType;
    a.lineWidth = plainLook.lineWidth;
    return a == plainLook;
  }

  std::uint32_t internName(const cad::ByteArea& area, std::uint32_t name) {
    if (nameAreas_.size() <= name) nameAreas_.resize(name + 1, kNone);
    if (nameAreas_[name] == kNone) nameAreas_[name] = internArea(area);
    return nameAreas_[name];
  }
  std::uint32_t internArea(cad::ByteArea area) {
    const auto& bytes = area.bytes();
    const auto [it, fresh] = areaIndex_.try_emplace(std::string(bytes.begin(), bytes.end()),
                                                    static_cast<std::uint32_t>(areas_.size()));
    if (fresh) areas_.push_back(std::move(area));
    return it->second;
  }
  cad::ElementNo number(std::size_t item) const { return first_ + static_cast<cad::ElementNo>(item); }

  cad::ElementNo first_;
  std::int64_t front_;
  int layer_;
  std::deque<Item> items_;  // grows without moving what it holds
  std::size_t made_ = 0;    // the items staged (emit takes them off)
  std::deque<Element> whole_;  // stays where it is while lines point at its points
  std::vector<cad::ByteArea> areas_;
  // Keyed by the bytes as a string: a map of byte vectors compares them with a memcmp whose
  // length GCC's -O3 cannot bound and warns about (-Wstringop-overread).
  std::unordered_map<std::string, std::uint32_t> areaIndex_;
  std::vector<std::uint32_t> nameAreas_;  // the area of each source name
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> joinedAreas_;
  std::vector<std::size_t> lineItems_;  // the item of each line of the join
};

}  // namespace

std::string ImportOutcome::message() const {
  if (error) return std::string(kImportFailed) + "\n" + *error;
  std::string text = kImportDone;
  const drawings::LeftOut left = drawings::leftOut(read, copy.leftOutKinds);
  if (left.count > 0) text += "\n読込まなかった要素: " + std::to_string(left.count) + " (" + left.kinds + ")";
  return text;
}

ImportOutcome importOutsideDrawing(EditorContext& context, const std::filesystem::path& file,
                                   const drawings::DrawingLimits& limits) {
  ImportOutcome out;
  const auto layer = currentRefLayer(context);
  if (!layer) {
    out.error = "現在の階の参照レイヤーがありません";
    return out;
  }
  Document& ref = context.reference;
  std::int64_t front = 0;
  for (const auto& [no, e] : ref.elementMap()) front = std::max(front, e.z);
  try {
    // The storey's new drawing is made apart from the reference drawing, converted as the file
    // is read, joined, and only then put in place of the old one in a single change: whatever
    // fails before that leaves the reference drawing as it was.
    drawings::DrawingDetail detail;
    Converter converter(ref, detail, layer->number);
    std::optional<Staging> staging(std::in_place, ref.nextNumber(), front, layer->number);
    std::size_t read = 0;
    {
      StatusShown shown(context.status.get());
      out.read = drawings::readOutsideDrawing(
          file,
          [&](Element&& e, const drawings::DrawingSource& source) {
            ++read;
            const ElementType type = e.type;
            const bool taken = converter.convert(std::move(e), &source, [&](Element&& x, std::uint32_t name) {
              staging->add(std::move(x), converter.area(name), name);
              ++out.copy.copied;
            });
            if (!taken) ++out.copy.leftOut, ++out.copy.leftOutKinds[leftOutName(type)];
          },
          detail, limits);
    }
    // A damaged file: what was read before the damage is not taken either.
    if (!out.read.error.empty()) {
      out.error = out.read.badFile(file).what();
      out.copy = {};
      return out;
    }
    if (read == 0) {
      out.error = "図面に要素がありません";
      out.copy = {};
      return out;
    }
    {
      std::vector<JoinLine> lines = staging->lines();
      // The layer shows for the join's point selections, as it does while its storey is current.
      out.join = joinLines(lines, ref.header().palette, true, *staging);
    }
    // The drawing's elements as the map is made, so the drawing need not walk it again.
    cad::ElementMap elements;
    Document::Filing filing;
    filing.layers.reserve(ref.elementCount() + staging->size());
    for (const auto& [no, e] : ref.elementMap()) {
      if (e.layer == layer->number) continue;
      elements.emplace_hint(elements.end(), no, e);
      filing.layers.emplace_back(no, e.layer);
      filing.frontZ = std::max(filing.frontZ, e.z), filing.backZ = std::min(filing.backZ, e.z);
    }
    {
      StatusShown shown(context.status.get());
      staging->emit(elements, filing, context.status.get());
    }
    const cad::ElementNo next = staging->next();
    // The new elements' drawing order stays below whatever comes next, the joined pieces' too.
    const std::int64_t last = staging->size() > 0 ? staging->front() : 0;
    staging.reset();  // its memory back before the drawing takes the elements
    ref.replace(ref.header(), std::move(elements), next, last, filing);
  } catch (const std::exception& e) {
    out.error = e.what();
    return out;
  }
  return out;
}

}  // namespace planeditor::model::reference
