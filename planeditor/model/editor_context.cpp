#include "planeditor/model/editor_context.h"

#include "planeditor/model/level_labels.h"

#include "planeditor/model/paper.h"
#include "platform/cad/container.h"
#include "platform/config/ini_file.h"

namespace planeditor::model {

namespace fs = std::filesystem;

EditorContext::EditorContext() : dispSet(builtInSettings()), spDispSw(allShown()) {
  frame.putType[6] = 2;  // beams and walls start "単 独"
  frame.putType[7] = 2;
}

void EditorContext::setStartData(start::StartData read) {
  data = std::move(read);
  storeys_.clear();
  for (const start::FloorInf& f : data.floors) storeys_.push_back({f.vertName, f.floorName, f.markLayerNo, f.height});
}

const start::FloorInf* EditorContext::currentFloor() const {
  return curFlr >= 0 && curFlr < static_cast<int>(data.floors.size()) ? &data.floors[curFlr] : nullptr;
}

fs::path EditorContext::dataFolder() const { return readingFrom.empty() ? fs::path(start.dataPath) : readingFrom; }

fs::path EditorContext::planFile() const { return dataFolder() / (start.planName + kPlanFileExtension); }

LayerLookup EditorContext::layerLookup() const {
  auto lookup = [](const platform::cad::Document& d) {
    return [&d](const std::string& name) -> std::optional<int> {
      const auto info = d.layerInfo(name);
      return info ? std::optional<int>(info->number) : std::nullopt;
    };
  };
  return {lookup(plan), lookup(soil)};
}

void makeSoilLayers(platform::cad::Document& soil) {
  int n = 0;
  auto add = [&](const std::string& name, bool visible, bool usable) { soil.setLayerInfo(n++, name, false, visible, usable); };
  add(kGridLayer, true, true);
  add(kAuxLayer, true, true);
  add(kCrossLayer, true, true);
  add(kSeparatorLayer, false, false);
  for (const std::string& level : storeyLevelNames()) add(level, false, true);
  add(kFillLayer, true, true);
  for (int i = 1; i <= 10; ++i) add(std::to_string(i) + "_soil層", false, true);
  add("end_soil層", false, false);
  add("土工事寸法層", true, true);
}

EditorOpen openEditor(EditorContext& context) {
  EditorOpen out;
  makePlanLayers(context.plan);
  makeSoilLayers(context.soil);
  auto read = readStartData(context.dataFolder(), context.layerLookup());
  if (const auto* error = std::get_if<StartFileError>(&read)) {
    out.fatal = error->message;
    return out;
  }
  auto& started = std::get<StartRead>(read);
  out.notice = droppedLinesMessage(started.dropped);
  if (auto failed = readPlanData(context)) {
    out.fatal = std::move(failed);
    return out;
  }
  // The storeys were matched against the layers of a new drawing; the opened drawing keeps the
  // same scheme, so the numbers stand.
  context.setStartData(std::move(started.data));
  return out;
}

std::optional<std::string> readPlanData(EditorContext& context) {
  context.dispSet = builtInSettings();
  const fs::path file = context.planFile();
  std::error_code ec;
  if (fs::exists(file, ec)) {
    try {
      platform::cad::openDrawing(context.plan, file);
    } catch (const platform::cad::DrawingFileError& e) {
      return std::string(e.what()) + "\n" + file.string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> savePlanFile(EditorContext& context) {
  // The level labels are a display of the storey on show, not part of the plan: they are left
  // out of the file and written again once it is saved. A save that fails leaves them off, the
  // menu item unticked.
  const bool labels = context.levelDisp;
  if (labels) {
    context.levelDisp = false;
    drawLevelText(context);
  }
  try {
    platform::cad::saveDrawing(context.plan, context.planFile());
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  if (labels) {
    context.levelDisp = true;
    drawLevelText(context);
  }
  return std::nullopt;
}

fs::path settingsFile(const EditorContext& context) { return context.dataFolder() / (context.start.planName + ".ini"); }

std::optional<std::string> saveCurSetting(const EditorContext& context) {
  try {
    // A file of the data set: a link put at its name is never read nor written through.
    const platform::config::IniFile ini(settingsFile(context), platform::config::IniMode::Profile, platform::config::IniLinks::Refused);
    ini.write("KeyValue", "EnterKey", std::to_string(context.dispSet.enterKey));
    ini.write("Draw", "Size", std::to_string(context.dispSet.paperSize));
    ini.write("Draw", "Scale", std::to_string(context.dispSet.scale));
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

bool setInitialView(EditorContext& context) {
  for (int i = 0; i < kColorCount; ++i) context.plan.showPaletteColor(i, context.dispSet.colors[i]);
  context.plan.showPaletteColor(28, 0xFF00FF);
  context.plan.showPaletteColor(27, 0xC0C0FF);
  context.plan.showPointSize(context.dispSet.pointSize);
  const auto area = drawAreaFor(context.dispSet.paperSize, context.dispSet.scale);
  if (!area) return false;
  context.plan.setDrawArea(*area);
  return true;
}

}  // namespace planeditor::model
