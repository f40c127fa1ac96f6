/*
 * Keeps the reference drawing in step with the plan drawing. A plan load rebuilds it with empty
 * hidden layers and then reads its file; a save writes it back. The two drawings are joined by
 * storey name only: the prefix of a plan layer's name finds the reference layer, and both showing
 * and searching a storey go through that mapping. The unreadable flag carries a failed load over
 * to the next save. The background lives in palette entry 0 while editing and in the document's
 * integer area in the file.
 */
#include "planeditor/model/reference/reference_drawing.h"

#include <system_error>

#include "planeditor/model/plan_layers.h"
#include "platform/cad/container.h"

namespace planeditor::model::reference {

namespace fs = std::filesystem;
using platform::cad::Document;

std::string refLayerName(int number) {
  static const std::vector<std::string> names = storeyLevelNames();
  return number >= 0 && number < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(number)]
                                                                   : std::string();
}

fs::path refDrawingFile(const EditorContext& context) {
  return context.dataFolder() / fs::u8path(context.start.planName + kRefFileSuffix);
}

namespace {

void makeRefLayers(Document& ref) {
  for (int n = 0; n < kRefLayerCount; ++n) ref.setLayerInfo(n, refLayerName(n), false, false, true);
}

}  // namespace

std::optional<std::string> initRefDrawing(EditorContext& context) {
  Document& ref = context.reference;
  context.referenceFile = {};
  // A fresh header under the numbers already handed out, so a view never meets a number twice.
  ref.replace(Document().header(), {}, ref.nextNumber());
  makeRefLayers(ref);
  ref.setPaletteColor(0, kDefaultBackground);
  ref.setDrawArea(context.plan.drawArea());
  if (context.start.planName.empty()) return std::nullopt;
  const fs::path file = refDrawingFile(context);
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  try {
    platform::cad::openDrawing(ref, file);
  } catch (const std::exception& e) {
    // The file stays as it is; the next save does not put an empty drawing in its place.
    context.referenceFile.unreadable = true;
    context.referenceFile.notice = "参照図面ファイルを読込めませんでした。参照図面は空で開きます。\n" +
                                   file.filename().string() + "\n" + e.what();
    return context.referenceFile.notice;
  }
  // Takes the background from where saveRefDrawing put it, offset 0 of the integer area; the mask
  // keeps the 24 colour bits.
  ref.setPaletteColor(0, static_cast<std::uint32_t>(ref.documentArea().i4(0)) & 0xFFFFFF);
  ref.clearUndo();
  return std::nullopt;
}

std::optional<std::string> saveRefDrawing(EditorContext& context) {
  Document& ref = context.reference;
  // All three conditions must hold to skip the write: after a failed load, one new element or a
  // background other than black is enough to write over the file.
  if (context.referenceFile.unreadable && ref.elementCount() == 0 && refBackground(context) == kDefaultBackground)
    return std::nullopt;
  if (!ref.setDocumentI4(0, static_cast<std::int32_t>(ref.paletteColor(0))))
    return std::string("参照図面の背景色を保存できませんでした");
  if (context.start.planName.empty()) return std::string("参照図面の保存先がありません");
  try {
    platform::cad::saveDrawing(ref, refDrawingFile(context));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  // The file now holds this drawing, so later saves write even when it is empty.
  context.referenceFile.unreadable = false;
  return std::nullopt;
}

std::optional<RefLayer> getRefLayerNo(const EditorContext& context, int planLayer) {
  const auto plan = context.plan.layerInfo(planLayer);
  if (!plan) return std::nullopt;
  // "B1_mark層" gives "B1". A name without "_" or one starting with it names no storey.
  const auto cut = plan->name.find('_');
  if (cut == std::string::npos || cut == 0) return std::nullopt;
  const auto ref = context.reference.layerInfo(plan->name.substr(0, cut));
  if (!ref) return std::nullopt;
  return RefLayer{ref->number, ref->name};
}

std::optional<RefLayer> currentRefLayer(const EditorContext& context) {
  const auto* floor = context.currentFloor();
  return floor ? getRefLayerNo(context, floor->markLayerNo) : std::nullopt;
}

bool setRefCurFlr(EditorContext& context, int planLayer) {
  // Looked up before any layer is touched, so a failure leaves the shown storey as it was.
  const auto layer = getRefLayerNo(context, planLayer);
  if (!layer) return false;
  Document& ref = context.reference;
  // Goes over every layer of the document, not just the 97 named ones; names are written back
  // because setLayerInfo takes them together with the flags.
  for (int n = 0; n < platform::cad::kLayerCount; ++n) {
    const auto info = ref.layerInfo(n);
    const bool on = n == layer->number;
    ref.setLayerInfo(n, info ? info->name : std::string(), on, on, true);
  }
  return true;
}

bool setRefSearchLayer(EditorContext& context) {
  const auto layer = currentRefLayer(context);
  // The mask is unchanged here, so a layer condition set earlier would still apply; callers must
  // heed the false.
  if (!layer) return false;
  context.reference.setElementMask(platform::cad::MaskKind::Layers, {layer->number});
  return true;
}

int chgRefDispMode(EditorContext& context) {
  // 0, 1, 2, 3 and back to 0; a value outside that range, such as 7 or -1, also gives 0.
  context.refLayout = context.refLayout >= 3 || context.refLayout < 0 ? 0 : context.refLayout + 1;
  return context.refLayout;
}

std::uint32_t refBackground(const EditorContext& context) { return context.reference.paletteColor(0) & 0xFFFFFF; }

void setRefBackground(EditorContext& context, std::uint32_t rgb) { context.reference.setPaletteColor(0, rgb & 0xFFFFFF); }

}  // namespace planeditor::model::reference
