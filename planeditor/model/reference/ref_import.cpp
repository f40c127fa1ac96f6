#include "planeditor/model/reference/ref_import.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "planeditor/model/reference/reference_drawing.h"

namespace planeditor::model::reference {

namespace cad = platform::cad;
namespace dxf = platform::cad::dxf;
using cad::Document;
using cad::Element;
using cad::ElementType;

int nearestRefColor(const Document& ref, std::uint32_t rgb) {
  rgb &= 0xFFFFFF;
  for (int i = 0; i <= 16; ++i)
    if ((ref.paletteColor(i) & 0xFFFFFF) == rgb) return i;
  auto channel = [](std::uint32_t c, int shift) { return static_cast<long>((c >> shift) & 0xFF); };
  int best = 7;
  long bestDistance = std::numeric_limits<long>::max();
  for (int i = 1; i <= 16; ++i) {
    const std::uint32_t c = ref.paletteColor(i);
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

std::string sourceLayerName(const dxf::DxfDetail& detail, std::uint32_t layer) {
  const std::string name = layer < detail.layers.size() ? detail.layers[layer] : std::string();
  return name.empty() ? "OUT_LAY" + std::to_string(layer) : name;
}

}  // namespace

CopyCounts copyRefElements(const Document& scratch, const dxf::DxfDetail& detail, Document& ref, int layer,
                           StatusWindow* status) {
  return convertRefElements(scratch, detail, ref, layer, [&ref](Element&& e) { return ref.addElement(std::move(e)) != 0; },
                            status);
}

CopyCounts convertRefElements(const Document& scratch, const dxf::DxfDetail& detail, const Document& ref, int layer,
                              const std::function<bool(Element&&)>& sink, StatusWindow* status) {
  CopyCounts counts;
  const std::size_t n = scratch.elementCount();
  std::size_t done = 0;
  int shown = -1;
  // The colour of each RGB value found, so a large file does not scan the palette per element.
  std::map<std::uint32_t, int> colours;
  auto make = [&](Element e, const std::string& name) {
    e.layer = layer;
    e.group.clear();
    e.heads.clear();
    e.userArea = {};
    e.tag = 0;
    // A name without a CP932 form is stored as the bare prefix.
    if (!e.userArea.setText(0, name)) e.userArea.setText(0, "OUT_LAY");
    if (sink(std::move(e))) ++counts.copied;
  };
  for (const auto& [no, original] : scratch.elementMap()) {
    ++done;
    if (status && n > 0) {
      const int percent = static_cast<int>(done * 100 / n);
      if (percent != shown) status->update(shown = percent, "", "参照ﾚｲﾔｰを読込中...");
    }
    const dxf::DxfSource* src = detail.sourceOf(no);
    Element e = original;
    std::string name = "OUT_LAY0";
    if (src) {
      auto [it, fresh] = colours.try_emplace(src->rgb, 0);
      if (fresh) it->second = nearestRefColor(ref, src->rgb);
      e.attr.lineColor = e.attr.textColor = static_cast<std::int16_t>(it->second);
      e.attr.lineType = static_cast<std::int16_t>(
          refLineType(src->lineType < detail.lineTypes.size() ? detail.lineTypes[src->lineType] : std::string()));
      e.attr.lineWidth = static_cast<std::int16_t>(refLineWidth(src->lineWeight));
      name = sourceLayerName(detail, src->layer);
    }
    switch (e.type) {
      case ElementType::Line:
      case ElementType::Arc:
      case ElementType::Circle:
      case ElementType::Text:
      case ElementType::Point:
      case ElementType::Dimension:
        make(std::move(e), name);
        break;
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
          make(std::move(line), name);
        }
        break;
      }
      default:
        ++counts.leftOut;
        break;
    }
  }
  return counts;
}

std::string ImportOutcome::message() const {
  if (error) return std::string(kImportFailed) + "\n" + *error;
  std::string text = kImportDone;
  const std::size_t left = copy.leftOut + read.passedOver + read.outOfRange;
  if (left > 0) {
    text += "\n読込まなかった要素: " + std::to_string(left);
    std::string kinds;
    for (const auto& [kind, count] : read.passedKinds) kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    if (read.outOfRange > 0) kinds += (kinds.empty() ? "" : ", ") + std::string("範囲外 ") + std::to_string(read.outOfRange);
    if (copy.leftOut > 0) kinds += (kinds.empty() ? "" : ", ") + std::string("その他 ") + std::to_string(copy.leftOut);
    if (!kinds.empty()) text += " (" + kinds + ")";
  }
  return text;
}

ImportOutcome importOutsideDrawing(EditorContext& context, const std::filesystem::path& file,
                                   const dxf::DxfLimits& limits) {
  ImportOutcome out;
  const auto layer = currentRefLayer(context);
  if (!layer) {
    out.error = "現在の階の参照レイヤーがありません";
    return out;
  }
  Document scratch;
  scratch.setDrawArea(context.reference.drawArea());
  dxf::DxfDetail detail;
  {
    StatusShown shown(context.status.get());
    out.read = dxf::readOutsideDrawing(file, scratch, limits, &detail);
  }
  // A damaged file: what was read before the damage is not taken either.
  if (!out.read.error.empty()) {
    out.error = out.read.error;
    return out;
  }
  if (scratch.elementCount() == 0) {
    out.error = "図面に要素がありません";
    return out;
  }
  Document& ref = context.reference;
  try {
    // The storey's new drawing beside the other storeys' elements, put in place of the old one
    // in a single change: whatever fails before that leaves the reference drawing as it was.
    std::map<cad::ElementNo, Element> elements;
    std::int64_t front = 0;
    for (const auto& [no, e] : ref.elementMap()) {
      front = std::max(front, e.z);
      if (e.layer != layer->number) elements.emplace_hint(elements.end(), no, e);
    }
    cad::ElementNo next = ref.nextNumber();
    {
      StatusShown shown(context.status.get());
      out.copy = convertRefElements(scratch, detail, ref, layer->number, [&](Element&& e) {
        e.no = next;
        e.z = ++front;
        elements.emplace_hint(elements.end(), next++, std::move(e));
        return true;
      }, context.status.get());
    }
    scratch.replace(Document().header(), {}, 1);  // its memory back before the join
    cad::DocumentHeader header = ref.header();
    // The layer shows for the join's point selections, as it does while its storey is current.
    header.layers[static_cast<std::size_t>(layer->number)].visible = true;
    header.layers[static_cast<std::size_t>(layer->number)].usable = true;
    const cad::Layer kept = ref.header().layers[static_cast<std::size_t>(layer->number)];
    ref.replace(std::move(header), std::move(elements), next);
    // Joins done stay when a later one fails (the drawing is whole either way).
    out.join = joinRefLines(ref, layer->number);
    ref.setLayerInfo(layer->number, kept.name, ref.currentLayer() == layer->number, kept.visible, kept.usable);
  } catch (const std::exception& e) {
    out.error = e.what();
    return out;
  }
  return out;
}

}  // namespace planeditor::model::reference
