#include "planeditor/commands/earthwork/earthwork_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "planeditor/commands/calc/calculation_command.h"
#include "planeditor/commands/earthwork/soil_calculation.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_adjust_commands.h"
#include "planeditor/commands/earthwork/soil_floor_command.h"
#include "planeditor/commands/earthwork/soil_make_commands.h"
#include "planeditor/commands/earthwork/soil_plow_command.h"
#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/commands/earthwork/soil_settings_commands.h"
#include "planeditor/commands/earthwork/soil_view_commands.h"
#include "planeditor/commands/file/file_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/rubble.h"
#include "platform/text/width.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
using platform::cad::Document;
using platform::cad::ElementType;

namespace {

constexpr const char* kSaveFailed = "作業物件の図面の保存に失敗しました";
constexpr const char* kSaved = "図面保存しました。";
constexpr const char* kMakeTitle = "根切り図新規作成 確認";

const EarthworkDialogs& dialogsOf(const CommandContext& c) {
  static const EarthworkDialogs none;
  return c.earthwork ? *c.earthwork : none;
}

Answer askYesNoCancel(const EarthworkDialogs& d, const std::string& title, const std::string& text) {
  return d.askYesNoCancel ? d.askYesNoCancel(title, text) : Answer::Cancel;
}

bool askYesNo(const EarthworkDialogs& d, const std::string& title, const std::string& text) {
  return d.askYesNo && d.askYesNo(title, text);
}

class Busy {
 public:
  explicit Busy(const EarthworkDialogs& d) : d_(d) {
    if (d_.busy) d_.busy(true);
  }
  ~Busy() {
    if (d_.busy) d_.busy(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const EarthworkDialogs& d_;
};

// A command that does its work when started and stays current until the next event, which ends
// it and does nothing else.
class UntilNextEvent : public Command {
 public:
  explicit UntilNextEvent(std::function<void()> run) : run_(std::move(run)) {}
  bool execute() override {
    if (run_) run_();
    return false;
  }

 protected:
  bool onClick(short, double, double, const std::string&) override { return true; }
  bool onText(const std::string&, short) override { return true; }
  bool onNumber(double) override { return true; }
  bool stepBack() override { return false; }

 private:
  std::function<void()> run_;
};

std::filesystem::path soilFileOf(const model::EditorContext& editor) {
  return ew::soilFilePath(editor.dataFolder(), editor.start.planName);
}

// Saves the earthwork drawing and tells how it went; true when saved.
bool saveSoil(CommandContext& c) {
  std::string message;
  if (ew::saveSoilFile(c.editor.soil, soilFileOf(c.editor), &message)) {
    c.messages.inform(kSaved);
    return true;
  }
  c.messages.warnTitled("ファイル保存 不正", kSaveFailed);
  return false;
}

void redrawParts(CommandContext& c, bool depthColours) {
  const auto layer = c.editor.soil.layerInfo(soilLayerName(c.editor.curFlr));
  if (!layer) return;
  const auto& draw = model::plan_files::planSettings(c.editor).plan.draw;
  ew::redrawSoilParts(c.editor.soil, layer->number, draw, depthColours && draw.deepRgbUse == 1,
                      c.editor.soilDimDisp != 0);
}

// The window's own offer when it gives one, else the earthwork calculation's.
void offerCalculation(CommandContext& c) {
  const auto& d = dialogsOf(c);
  if (d.soilCalculation)
    d.soilCalculation();
  else
    offerSoilCalculation(c);
}

std::shared_ptr<Command> makeToSoil(CommandContext& c) {
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = dialogsOf(c);
    const Answer answer = askYesNoCancel(d, "ファイル保存　確認", "土工事切替前にRCファイルの保存を行いますか？");
    if (answer == Answer::Cancel) {
      c.soil.redraw();
      return;
    }
    if (answer == Answer::Yes) {
      if (model::plan_files::savePlan(c.editor)) c.messages.warnTitled("ファイル保存不正", kSaveFailed);
      calc::CalculationCommand(c).execute();
    }
    Busy busy(d);
    if (d.saveDispMode) d.saveDispMode(false);
    if (d.setSystemMenu) d.setSystemMenu(false);
    c.editor.sysMode = 1;
    std::string version, message;
    if (!ew::openSoilFile(c.editor.soil, soilFileOf(c.editor), version, &message)) c.messages.warn(message);
    else if (!version.empty()) c.editor.soilVersion = version;
    c.editor.curFlr = 0;
    // The display colours, also over a drawing just opened.
    ew::setSoilColorTable(c.editor.soil, model::plan_files::planSettings(c.editor).plan.draw);
    setSoilFloorLayer(c.editor.soil, c.editor.curFlr);
    redrawParts(c, false);
    // The earthwork drawing opens on the part of the plan the user was looking at.
    if (const auto area = c.plan.viewArea(); area.x2 > area.x1 && area.y2 > area.y1)
      c.soil.setViewArea(area);
    else
      c.soil.zoomFit();
    // The rubble table follows today's footing lists; the earthwork import reads its file.
    if (!model::plan_files::makeRupTable(c.editor.dataFolder(), c.editor.data, model::plan_files::planSettings(c.editor)))
      c.messages.warn(std::string(model::plan_files::kRubbleFile) + " を書き込めませんでした");
    c.soil.redraw();
  });
}

std::shared_ptr<Command> makeSaveSoil(CommandContext& c) {
  c.manager.setComName("保存(土工事)");
  return std::make_shared<UntilNextEvent>([&c] {
    const auto& d = dialogsOf(c);
    bool saved = false;
    {
      Busy busy(d);
      saved = saveSoil(c);
    }
    // The calculation is offered only for a drawing that was saved.
    if (saved) offerCalculation(c);
  });
}

std::shared_ptr<Command> makeToPlan(CommandContext& c) {
  c.manager.setComName("RC切替");
  return std::make_shared<UntilNextEvent>([&c] {
    const auto& d = dialogsOf(c);
    const Answer answer = askYesNoCancel(d, "ファイル保存 確認", "RC切替前に土工事ファイルの保存を行いますか？");
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
      bool saved = false;
      {
        Busy busy(d);
        saved = saveSoil(c);
      }
      // After a failed save the work stays in earthwork mode: a later switch would reopen the
      // old file over it.
      if (!saved) return;
      offerCalculation(c);
    }
    if (d.setSystemMenu) d.setSystemMenu(true);
    c.editor.sysMode = 0;
    c.editor.curFlr = 0;
    if (d.showPlanFloor) d.showPlanFloor();
    if (d.saveDispMode) d.saveDispMode(true);
    c.plan.redraw();
  });
}

std::shared_ptr<Command> makeExport(CommandContext& c) {
  c.manager.setComName("外部出力");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = dialogsOf(c);
    Busy busy(d);
    const std::optional<std::string> chosen = d.exportPath ? d.exportPath() : std::nullopt;
    if (!chosen || chosen->empty()) return;
    if (!c.messages.askOkCancel("指定の外部ファイルに出力します。よろしいですか？")) return;
    const std::string path = exportPathWithExtension(*chosen);
    file::ExportResult result = file::ExportResult::Failed;
    {
      const model::StatusShown status(c.editor.status.get());
      status.update(0, std::string(), std::string());
      result = file::exportDrawing(c.editor.soil, path);
      status.update(100, std::string(), std::string());
    }
    if (result == file::ExportResult::Written)
      c.messages.inform("外部ファイル出力が終了しました。");
    else
      c.messages.warn("外部出力に失敗しました。ファイルは正しく作成されていません");
  });
}

std::shared_ptr<Command> makePrinter(CommandContext& c) {
  c.manager.setComName("印刷設定");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = dialogsOf(c);
    if (d.printerSetup) d.printerSetup();
  });
}

// The elements that show a floor's earthwork drawing is already made: texts, arcs, polylines.
int drawnElements(const Document& soil, int layer) {
  int count = 0;
  for (const auto no : soil.layerElements(layer)) {
    const auto* e = soil.element(no);
    if (e != nullptr && (e->type == ElementType::Text || e->type == ElementType::Arc || e->type == ElementType::Polygon))
      ++count;
  }
  return count;
}

// The footing's rubble-concrete height from the rubble table (its first row above 0).
double rubbleHeightOf(const model::EditorContext& editor, const model::member::SpFoundationInf& f) {
  return model::plan_files::getRupValue(model::plan_files::planSettings(editor).plan, f.Sect.KindCode, f.Sect.Symbol);
}

// The beam roots' excavation height takes the beam's depth from the storey's beam list.
std::function<double(const model::member::SpBeamInf&)> beamDepthOf(const model::EditorContext& editor) {
  return [&editor](const model::member::SpBeamInf& beam) { return ew::soilBeamDepth(editor.data, editor.curFlr, beam); };
}

std::shared_ptr<Command> makeNewDrawing(CommandContext& c) {
  c.manager.setComName("根切り図新規作成");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = dialogsOf(c);
    auto& soil = c.editor.soil;
    const std::string layerName = soilLayerName(c.editor.curFlr);
    const auto kept = soil.layerInfo(layerName);
    const model::start::FloorInf* floor = c.editor.currentFloor();
    auto end = [&] {
      c.soil.resetDrag();
      c.soil.resetRubber();
      if (kept) soil.setLayerFlags(layerName, kept->current, kept->visible, kept->usable);
      redrawParts(c, true);
      c.manager.setComName("");
      c.manager.setGuide("コマンドを選択してください");
      c.soil.redraw();
    };
    if (!kept || !kept->visible || floor == nullptr) {
      c.messages.informTitled(kMakeTitle, "根切り図状態が非表示です。根切り図を表示しなおしてください");
      return end();
    }
    c.manager.setGuide("･･･根切り図作成中です。しばらくお待ちください･･･");
    const bool made = drawnElements(soil, kept->number) >= 2;
    if (!askYesNo(d, kMakeTitle,
                  made ? "既に根切り図が存在します。新規作成しても宜しいですか？"
                       : "根切り図新規作成を行います。作成しても宜しいですか？"))
      return end();
    const auto& stand = model::plan_files::planSettings(c.editor).plan.soil;
    ew::SoilIdSeries localIds;
    ew::SoilFloorContext context;
    context.stand = &stand;
    context.floorHeight = floor->height;
    context.layerName = layerName;
    context.ids = d.ids ? d.ids.get() : &localIds;
    context.rubbleHeight = [&editor = c.editor](const model::member::SpFoundationInf& f) { return rubbleHeightOf(editor, f); };
    context.beamDepth = beamDepthOf(c.editor);
    ew::NewSoilResult result;
    {
      Busy busy(d);
      const model::StatusShown status(c.editor.status.get());
      status.update(10, std::string(), std::string());
      result = ew::makeNewSoilFloor(c.editor.plan, soil, context, floor->floorName);
      status.update(100, std::string(), std::string());
    }
    // The whole floor was rolled back: the drawing is as it was, and the user is told.
    if (result.result != 0) {
      c.messages.warnTitled("根切り図新規作成 不正", "根切り図作成に失敗しました");
    } else {
      c.soil.zoomFit();
      // What was made, or that the floor holds nothing to dig for.
      if (result.roots + result.plows + result.floors == 0)
        c.messages.informTitled(kMakeTitle, "この階には根切り図を作る部材（基礎・基礎梁・礎版・床）がありません。何も作成しませんでした。");
      else
        c.messages.informTitled(kMakeTitle, "根切り図を作成しました（根切り " + std::to_string(result.roots) + "、すき取り " +
                                                std::to_string(result.plows) + "、床 " + std::to_string(result.floors) + "）。");
    }
    end();
  });
}

// --- Part properties and deletion ------------------------------------------------------------------

constexpr const char* kPropCheck = "プロパティ編集 確認";
constexpr const char* kPropFault = "プロパティ編集 不正";
constexpr const char* kDelCheck = "部位削除 確認";
constexpr const char* kDelFault = "部位削除 不正";
constexpr const char* kHiddenSoil = "不正な表示状態で部位調整を行うことは出来ません";
constexpr const char* kScreenGuide = "編集情報をダイアログで設定してください";
constexpr const char* kGatheredGuide = "選択追加または除外する部位を指定してください(右ボタン:選択終了)";
// The kinds a right click with no command running edits, in the order they are looked for.
const std::vector<model::member::I2> kQuickKinds{30, 31, 32, 33, 36, 34, 4, 3};

ew::SoilFloorContext floorContextOf(CommandContext& c, ew::SoilIdSeries& localIds) {
  const auto& d = dialogsOf(c);
  const auto& stand = model::plan_files::planSettings(c.editor).plan.soil;
  const model::start::FloorInf* floor = c.editor.currentFloor();
  ew::SoilFloorContext context;
  context.stand = &stand;
  context.floorHeight = floor ? floor->height : 0;
  context.layerName = soilLayerName(c.editor.curFlr);
  context.ids = d.ids ? d.ids.get() : &localIds;
  context.rubbleHeight = [&editor = c.editor](const model::member::SpFoundationInf& f) { return rubbleHeightOf(editor, f); };
  context.beamDepth = beamDepthOf(c.editor);
  return context;
}

// The part of the group built again from a screen's record, in one batch its builder reverts on
// failure: roots from their member copy, footing slabs and floors into their own figures.
bool rebuildSoilPart(CommandContext& c, const std::string& group, const ew::SoilSpartInf& record) {
  if (group.empty()) return false;
  auto& soil = c.editor.soil;
  ew::SoilIdSeries local;
  const auto floor = floorContextOf(c, local);
  ew::SoilEdit edit;
  edit.part = record;
  edit.oldGroup = edit.newGroup = group;
  if (edit.part.memberId > 0) edit.memberElement = ew::searchSoilElmNo(soil, edit.part.memberId, edit.part.memberKind);
  if (edit.part.kind == ew::kSoilFloor || edit.part.kind == ew::kSoilBaseFloor)
    edit.memberElement = soil.groupElements(group).empty() ? 0 : soil.groupElements(group).front();
  if (ew::makeSoilSpart(soil, floor, edit) < 0) return false;
  // The rebuilt outline gets its fill and size label again, so it shows and is picked as before.
  redrawParts(c, false);
  return true;
}

// The kind a part's screen is asked for: a retaining line is told apart from its kind 36.
int screenKindOf(const Document& soil, const std::string& group) {
  const auto elements = soil.groupElements(group);
  const auto part = elements.empty() ? std::nullopt : ew::readSoilUserArea(soil, elements.front());
  if (!part) return ew::soilKindOfName(group);
  return part->kind == ew::kSoilAllRoot && part->allRoot.retainLine == 1 ? 38 : part->kind;
}

// What the earthwork editing commands share: the layer check, the target kind, the pick and the
// end.
class SoilEditCommand : public Command {
 protected:
  SoilEditCommand(CommandContext& c, int frame, const char* checkTitle, std::string guide)
      : c_(c), frame_(frame), checkTitle_(checkTitle), guide_(std::move(guide)) {}

  bool start() {
    if (!kept_.read(c_)) {
      c_.messages.informTitled(checkTitle_, kHiddenSoil);
      close(true);
      return false;
    }
    c_.manager.setGuide(guide_);
    if (!readTarget()) {
      c_.messages.informTitled(checkTitle_, property::kNoTarget);
      close(true);
      return false;
    }
    return true;
  }
  bool readTarget() {
    const auto& d = dialogsOf(c_);
    model::member::I2 kind = 0;
    const int option = d.soilTarget ? d.soilTarget(frame_) : -1;
    const bool ok = frame_ == 28 ? model::member::GetSoilDelKind(option, kind)
                                 : model::member::GetSoilPropKind(option == 0 ? 1 : option, kind);
    if (!ok) return false;
    target_ = kind < 0 ? 0 : kind;
    return true;
  }
  std::vector<model::member::I2> targetKinds() const {
    if (target_ != 0) return {static_cast<model::member::I2>(target_)};
    return {3, 4, 30, 31, 32, 33, 34, 36, 37, 38};
  }
  model::member::PickContext pickContext() { return soilPickContext(c_); }
  // The kinds a pick can look for: footing slabs and floors only where the storey's own layer is
  // on the earthwork drawing.
  std::vector<model::member::I2> pickable(std::vector<model::member::I2> kinds) const {
    const auto* floor = c_.editor.currentFloor();
    if (floor && c_.editor.soil.layerInfo(floor->floorName)) return kinds;
    std::erase_if(kinds, [](model::member::I2 k) { return k == 3 || k == 4; });
    return kinds;
  }
  // The reset (end false: ready again) or the end (layer flags back, fills painted again).
  void close(bool end) {
    auto& soil = c_.editor.soil;
    clearSoilInput(c_);
    if (end) {
      kept_.restore(soil);
      if (frame_ == 27) redrawParts(c_, false);
      if (c_.frame) c_.frame->setPutFrame(-1);
    } else {
      soil.beginCmd();
      c_.manager.setGuide(guide_);
    }
    c_.soil.redraw();
  }
  void beep() override { c_.messages.beep(); }
  bool stepBack() override { return false; }
  void finish() override { close(true); }

  CommandContext& c_;
  int frame_;
  const char* checkTitle_;
  std::string guide_;
  int target_ = 0;
  KeptSoilLayer kept_;
};

// 170: one part's property screen; also the quick edit of a right click with no command running.
class SoilPropertyCommand : public SoilEditCommand {
 public:
  explicit SoilPropertyCommand(CommandContext& c) : SoilEditCommand(c, 27, kPropCheck, "編集する部位を指定してください") {
    c.manager.setComName("プロパティ編集");
  }
  bool execute() override {
    const auto* hooks = c_.property.get();
    quick_ = hooks && hooks->quickEdit && hooks->quickEdit() == 1;
    if (!quick_ && c_.frame) c_.frame->setPutFrame(27);
    return !start();
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    model::member::SpPickInf hit;
    auto p = pickContext();
    p.quickEdit = quick_ ? 1 : 0;
    if (!model::member::PickSoilElm(p, pickable(quick_ ? kQuickKinds : targetKinds()), x, y, hit)) {
      beep();
      return false;
    }
    c_.editor.soil.clearSelect();
    kind_ = hit.nKind;
    group_ = hit.cGroup;
    c_.manager.setGuide(kScreenGuide);
    bool failed = false;
    if (open(failed) && ok_ && record_) failed = !rebuild();
    if (failed) c_.messages.warnTitled(kPropFault, property::kWriteFailed);
    if (quick_) {
      close(true);
      return true;
    }
    close(false);
    return false;
  }
  bool onText(const std::string& text, short) override {
    if (text == "_InfDlgOkEnd") ok_ = true;
    else if (text == "_PttypeChange_") readTarget();
    return false;
  }
  bool onNumber(double) override { return false; }

 private:
  // Opens the screen; false when it failed (told). A cancel is no failure and keeps no record.
  bool open(bool& failed) {
    record_.reset();
    ok_ = false;
    auto screen = c_.editor.soilScreens.create(kind_);
    bool done = false;
    if (screen && screen->SetInitialInf(group_)) {
      screen->gbRet = false;
      screen->showModal();
      if (kind_ == 36 || kind_ == 38) ok_ = screen->gbRet;
      done = true;
      if (ok_) {
        model::member::I2 flag = 0;
        model::member::SoilEditInf posted;
        c_.editor.spResults.GetSoilEditResult(flag, posted);
        const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
        if (part && (flag == kind_ || (kind_ == 38 && flag == 36) || (kind_ == 33 && flag == 33))) record_ = *part;
        else done = false;
      }
    }
    if (!done) c_.messages.warnTitled(kPropFault, property::kScreenFailed);
    failed = false;  // told here; the rebuild's failure is told apart
    return done;
  }
  bool rebuild() { return rebuildSoilPart(c_, group_, *record_); }

  bool quick_ = false;
  int kind_ = 0;
  std::string group_;
  bool ok_ = false;
  std::optional<ew::SoilSpartInf> record_;
};

// The member copies and footing slabs a part was made from forget it, so a later build makes it
// again instead of finding a link to nothing.
bool unlinkParts(Document& soil, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    const auto elements = soil.groupElements(n);
    if (elements.empty()) continue;
    const auto part = ew::readSoilUserArea(soil, elements.front());
    if (!part || !ew::isSoilPartKind(part->kind)) continue;
    std::vector<platform::cad::ElementNo> sources;
    if (part->memberId > 0) sources.push_back(ew::searchSoilElmNo(soil, part->memberId, part->memberKind));
    if (part->kind == ew::kSoilPlow && part->plow.slabId > 0)
      sources.push_back(ew::searchSoilElmNo(soil, part->plow.slabId, ew::kSoilBaseFloor));
    for (const auto no : sources) {
      if (no == 0) continue;
      auto copy = ew::readSoilUserArea(soil, no);
      if (!copy || copy->linkedKind != part->kind || copy->linkedId != part->id) continue;
      copy->linkFlag = 0, copy->linkedId = 0, copy->linkedKind = 0;
      if (!ew::writeSoilUserArea(soil, no, *copy)) return false;
    }
  }
  return true;
}

// What the commands that gather parts by a box and picks share: the steps (0 first corner or a
// pick, 1 second corner, 2 adding and removing), the gathered groups in order, Backspace at the
// second corner and the end.
class SoilGatherCommand : public SoilEditCommand {
 protected:
  using SoilEditCommand::SoilEditCommand;

  // The first corner kept, the box shown, step 1.
  void firstCorner(double x, double y, const std::string& guide) {
    first_ = {x, y};
    c_.soil.setFixedPoint(1, first_);
    c_.soil.setRubber(7);
    c_.manager.setGuide(guide);
    step_ = 1;
  }
  bool onNumber(double) override { return false; }
  bool stepBack() override {
    if (step_ != 1) return false;
    reset();
    return true;
  }
  void finish() override {
    names_.clear();
    close(true);
  }
  void reset() {
    step_ = 0;
    names_.clear();
    close(false);
  }

  int step_ = 0;
  platform::cad::Point first_{};
  std::vector<std::string> names_;
};

// 172: the parts gathered by a box and picks deleted after a question, their links cleared.
class SoilDeleteCommand : public SoilGatherCommand {
 public:
  explicit SoilDeleteCommand(CommandContext& c)
      : SoilGatherCommand(c, 28, kDelCheck, "削除する部位を指定してください(左ボタン:領域選択/右ボタン:要素指定)") {
    c.manager.setComName("部位削除");
  }
  bool execute() override {
    if (c_.frame) c_.frame->setPutFrame(28);
    return !start();
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    auto p = pickContext();
    if (step_ == 0 && button == 1) {
      firstCorner(x, y, "部位の削除領域2点目(対角点)を指定してください");
      return false;
    }
    if (step_ == 1) {
      std::vector<model::member::SpPickInf> found;
      if (!model::member::SelectSoilElm(p, pickable(targetKinds()), {first_.x, x}, {first_.y, y}, found)) {
        beep();
        return false;
      }
      names_.clear();
      for (const auto& f : found)
        if (std::find(names_.begin(), names_.end(), f.cGroup) == names_.end()) names_.push_back(f.cGroup);
      showSelection();
      c_.soil.resetRubber();
      c_.manager.setGuide(kGatheredGuide);
      step_ = 2;
      return false;
    }
    if (button == 1 && step_ == 2) {
      if (!toggle(p, x, y)) beep();
      return false;
    }
    if (button == 2) {
      if (step_ == 0 && !toggle(p, x, y)) {
        beep();
        return false;
      }
      if (!deleteSelection()) c_.messages.warnTitled(kDelFault, "部位削除に失敗しました");
      reset();
      return false;
    }
    beep();
    return false;
  }
  bool onText(const std::string& text, short) override {
    if (text == "_PttypeChange_") readTarget();
    return false;
  }

 private:
  bool toggle(model::member::PickContext& p, double x, double y) {
    model::member::SpPickInf hit;
    if (!model::member::PickSoilElm(p, pickable(targetKinds()), x, y, hit)) return false;
    const auto it = std::find(names_.begin(), names_.end(), hit.cGroup);
    if (it != names_.end()) names_.erase(it);
    else names_.push_back(hit.cGroup);
    showSelection();
    return true;
  }
  void showSelection() {
    auto& soil = c_.editor.soil;
    soil.clearSelect();
    for (const auto& n : names_)
      for (const auto no : soil.groupElements(n))
        if (const auto* e = soil.element(no); e && e->type != ElementType::Fill) soil.addSelect(no);
    c_.soil.redraw();
  }
  // True when done (also when the user said no or nothing was chosen).
  bool deleteSelection() {
    auto& soil = c_.editor.soil;
    if (names_.empty()) {
      c_.messages.informTitled(kDelCheck, "選択されている部位がありません。選択しなおしてください");
      return false;
    }
    if (!c_.messages.askOkCancelTitled(kDelCheck, "選択されている部位を削除します。宜しいですか？")) return true;
    std::vector<std::string> names = names_;
    // A floor or footing-slab copy takes the groups of its plan member's other figures with it.
    for (const auto& n : names_) {
      const int kind = ew::soilKindOfName(n);
      if (kind != 3 && kind != 4) continue;
      for (const auto no : c_.editor.plan.groupElements(n))
        if (const auto* e = c_.editor.plan.element(no); e && e->type == ElementType::Group && e->heads != n &&
                                                        std::find(names.begin(), names.end(), e->heads) == names.end())
          names.push_back(e->heads);
    }
    soil.beginBatch();
    bool ok = unlinkParts(soil, names);
    std::vector<platform::cad::ElementNo> elements;
    for (const auto& n : names) {
      for (const auto no : soil.groupElements(n)) elements.push_back(no);
      if (const auto g = soil.groupElement(n)) elements.push_back(g);
    }
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
    if (ok && soil.remove(elements) != static_cast<int>(elements.size())) ok = false;
    soil.endBatch(ok);
    return ok;
  }

};

// 171: the parts of one kind gathered by a box (wholly inside) and picks, edited together on one
// screen and built again one by one.
class SoilAreaPropertyCommand : public SoilGatherCommand {
 public:
  explicit SoilAreaPropertyCommand(CommandContext& c)
      : SoilGatherCommand(c, 27, kPropCheck, "部位編集する領域の1点目を指定してください") {
    c.manager.setComName("プロパティ編集[領域]");
  }
  bool execute() override {
    if (c_.frame) c_.frame->setPutFrame(27);
    return !start();
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    if (step_ == 0 && button == 1) {
      firstCorner(x, y, "部位編集する領域の2点目(対角点)を指定してください");
      return false;
    }
    if (step_ == 0 && button == 2) {
      first_ = {x, y};
      if (!select(x, y, false)) {
        beep();
        return false;
      }
      edit();
      return false;
    }
    if (step_ == 1) {
      if (!select(x, y, false)) {
        beep();
        return false;
      }
      c_.soil.resetRubber();
      c_.manager.setGuide(kGatheredGuide);
      step_ = 2;
      return false;
    }
    if (step_ == 2 && button == 1) {
      first_ = {x, y};
      if (!select(x, y, true)) beep();
      return false;
    }
    if (step_ == 2 && button == 2) {
      edit();
      return false;
    }
    beep();
    return false;
  }
  bool onText(const std::string& text, short) override {
    if (text == "_PttypeChange_") readTarget();
    else if (text == "_InfDlgOkEnd") collect();
    return false;
  }

 private:
  // The parts at the point (a box under one unit is a pick) or wholly inside the box from the
  // first corner; replace makes them the selection, else the first one found is toggled.
  bool select(double x, double y, bool toggleFirst) {
    auto p = pickContext();
    std::vector<std::string> found;
    if (std::fabs(x - first_.x) < 1 && std::fabs(y - first_.y) < 1) {
      model::member::SpPickInf hit;
      if (model::member::PickSoilElm(p, pickable(targetKinds()), x, y, hit)) found.push_back(hit.cGroup);
    } else {
      std::vector<model::member::SpPickInf> candidates;
      const platform::cad::Rect box{std::min(first_.x, x), std::min(first_.y, y), std::max(first_.x, x),
                                    std::max(first_.y, y)};
      if (model::member::SelectSoilElm(p, pickable(targetKinds()), {first_.x, x}, {first_.y, y}, candidates))
        for (const auto& cand : candidates)
          if (std::find(found.begin(), found.end(), cand.cGroup) == found.end() &&
              model::member::memberWhollyInside(c_.editor.soil, cand.cGroup, box))
            found.push_back(cand.cGroup);
    }
    if (found.empty()) return false;
    if (!toggleFirst) {
      names_ = found;
    } else if (const auto it = std::find(names_.begin(), names_.end(), found.front()); it != names_.end()) {
      names_.erase(it);
    } else {
      names_.push_back(found.front());
    }
    auto& soil = c_.editor.soil;
    soil.clearSelect();
    for (const auto& n : names_)
      for (const auto no : soil.groupElements(n))
        if (const auto* e = soil.element(no); e && e->visible && e->type != ElementType::Fill) soil.addSelect(no);
    c_.soil.redraw();
    return true;
  }
  // The screen of the first part's kind over the selection; 確定 collects the records, which are
  // then built again in order.
  void edit() {
    c_.manager.setGuide(kScreenGuide);
    records_.clear();
    accepted_ = false;
    if (names_.empty()) return reset();
    screen_ = c_.editor.soilScreens.create(screenKindOf(c_.editor.soil, names_.front()));
    const bool opened = screen_ && (names_.size() == 1 ? screen_->SetInitialInf(names_.front())
                                                       : screen_->SetInitialAreaInf(names_));
    if (!opened) {
      c_.messages.warnTitled(kPropFault, property::kScreenFailed);
    } else {
      screen_->gbRet = false;
      screen_->showModal();
      if (accepted_ && !rebuildAll()) c_.messages.warnTitled(kPropFault, property::kWriteFailed);
    }
    screen_.reset();
    reset();
  }
  // The posted record of each part in turn; accepted only when every one came, of its part's kind.
  void collect() {
    accepted_ = false;
    records_.clear();
    auto& results = c_.editor.spResults;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_.size() > 1 && (!screen_ || !screen_->GetEditAreaInf(static_cast<int>(i)))) return;
      model::member::I2 flag = 0;
      model::member::SoilEditInf posted;
      results.GetSoilEditResult(flag, posted);
      const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
      const int kind = screenKindOf(c_.editor.soil, names_[i]);
      const int wanted = kind == 38 ? 36 : kind;
      if (part == nullptr || flag != wanted) return;
      records_.push_back(*part);
    }
    accepted_ = true;
  }
  bool rebuildAll() {
    for (std::size_t i = 0; i < names_.size() && i < records_.size(); ++i)
      if (!rebuildSoilPart(c_, names_[i], records_[i])) return false;
    return records_.size() == names_.size();
  }

  std::vector<ew::SoilSpartInf> records_;
  std::unique_ptr<model::member::SoilPropertyScreen> screen_;
  bool accepted_ = false;
};

// 143: a root brought to the front of its neighbours or sent behind them; the right button keeps
// the choice in its record.
class SoilZorderCommand : public SoilEditCommand {
 public:
  explicit SoilZorderCommand(CommandContext& c)
      : SoilEditCommand(c, 0, "重なり部調整 確認", "重なり部調整する根切り部を指定してください") {
    c.manager.setComName("重なり部調整");
  }
  bool execute() override {
    if (!kept_.read(c_)) {
      c_.messages.informTitled(checkTitle_, kHiddenSoil);
      close(true);
      return true;
    }
    // The grid and the floor's own layer stay above a root brought to the front.
    auto& soil = c_.editor.soil;
    std::vector<std::string> layers{"通り芯層", "任意通り芯層", "通り芯交点層"};
    if (const auto* floor = c_.editor.currentFloor()) layers.push_back(floor->floorName);
    kept_elements_.clear();
    for (const auto& name : layers)
      if (const auto info = soil.layerInfo(name))
        for (const auto no : soil.layerElements(info->number)) kept_elements_.push_back(no);
    c_.manager.setGuide(guide_);
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    auto& soil = c_.editor.soil;
    if (step_ == 0) {
      auto p = pickContext();
      model::member::SpPickInf hit;
      if (!model::member::PickSoilElm(p, {30, 31, 32, 33}, x, y, hit)) {
        beep();
        return false;
      }
      soil.clearSelect();
      group_ = hit.cGroup;
      for (const auto no : soil.groupElements(group_))
        if (const auto* e = soil.element(no); e && e->type != ElementType::Fill) soil.addSelect(no);
      c_.manager.setGuide("重なり部調整確認してください(左ﾎﾞﾀﾝ:最背面･最上面切替/右ﾎﾞﾀﾝ(ENTER)：調整終了)");
      step_ = 1;
      c_.soil.redraw();
      return false;
    }
    if (button == 1) {
      order_ = order_ == 1 ? 2 : 1;
      if (!apply()) {
        c_.messages.warnTitled("重なり部調整 不正", "重なり部調整に失敗しました");
        reset();
      }
      c_.soil.redraw();
      return false;
    }
    if (button == 2) {
      if (!ew::setSoilZorder(soil, group_, static_cast<ew::I2>(order_)))
        c_.messages.warnTitled("重なり部調整 不正", "重なり部調整に失敗しました");
      reset();
    }
    return false;
  }
  bool onText(const std::string& text, short) override {
    // Enter leaves the order on screen without keeping it.
    if (text == kEnter) reset();
    return false;
  }
  bool onNumber(double) override { return false; }
  void finish() override { close(true); }

 private:
  bool apply() {
    auto& soil = c_.editor.soil;
    platform::cad::ElementNo fill = 0;
    std::vector<platform::cad::ElementNo> others;
    for (const auto no : soil.groupElements(group_)) {
      const auto* e = soil.element(no);
      if (e == nullptr) continue;
      if (e->type == ElementType::Fill && fill == 0) fill = no;
      else if (e->type != ElementType::Group) others.push_back(no);
    }
    if (order_ == 1) {
      if (fill != 0 && !soil.zOrder(fill, 1)) return false;
      for (const auto no : others)
        if (!soil.zOrder(no, 1)) return false;
      for (const auto no : kept_elements_)
        if (soil.exists(no) && !soil.zOrder(no, 1)) return false;
      return true;
    }
    for (const auto no : others)
      if (!soil.zOrder(no, 2)) return false;
    return fill == 0 || soil.zOrder(fill, 2);
  }
  void reset() {
    step_ = 0;
    order_ = 1;
    group_.clear();
    close(false);
  }

  int step_ = 0;
  int order_ = 1;
  std::string group_;
  std::vector<platform::cad::ElementNo> kept_elements_;
};

std::shared_ptr<Command> makeSoilProperty(CommandContext& c) { return std::make_shared<SoilPropertyCommand>(c); }
std::shared_ptr<Command> makeSoilAreaProperty(CommandContext& c) { return std::make_shared<SoilAreaPropertyCommand>(c); }
std::shared_ptr<Command> makeSoilZorder(CommandContext& c) { return std::make_shared<SoilZorderCommand>(c); }
std::shared_ptr<Command> makeSoilDelete(CommandContext& c) { return std::make_shared<SoilDeleteCommand>(c); }

constexpr CommandRow kEarthworkRows[] = {{7, makeToSoil},     {120, makeSaveSoil}, {122, makePrinter},
                                         {125, makeExport},   {126, makeToPlan},   {150, makeNewDrawing},
                                         {143, makeSoilZorder},   {170, makeSoilProperty},
                                         {171, makeSoilAreaProperty}, {172, makeSoilDelete}};

}  // namespace

std::string soilLayerName(int floor) { return std::to_string(floor + 1) + "_soil層"; }

model::member::PickContext soilPickContext(CommandContext& c) {
  const auto* floor = c.editor.currentFloor();
  model::member::PickContext p(c.editor.soil, c.editor.spProperty, floor ? floor->floorName : std::string());
  p.aperture = std::max(c.soil.pickAperture(), 1.0);
  p.soilStoreyNo = c.editor.curFlr + 1;
  p.soilPart = ew::soilPartReader();
  p.choose = [&c](int mode, const std::vector<platform::cad::ElementNo>& candidates) {
    return selectQuery(c.manager, c.editor.soil, c.editor.reference, mode == 1 ? PickMode::Groups : PickMode::Elements,
                       candidates);
  };
  return p;
}

void setSoilFloorLayer(Document& soil, int floor) {
  for (int n = 0; n < 10; ++n) {
    const std::string name = soilLayerName(n);
    if (soil.layerInfo(name)) soil.setLayerFlags(name, n == floor, n == floor, n == floor);
  }
}

std::string exportPathWithExtension(const std::string& path) {
  const std::string tail = path.size() >= 4 ? platform::text::asciiUpper(path.substr(path.size() - 4)) : std::string();
  if (tail == ".DXF" || tail == ".JWC" || tail == ".SFC") return path;
  return path + ".dxf";
}

void registerEarthworkCommands(CommandContext& context) {
  registerRows(context, kEarthworkRows);
  registerSoilMakeCommands(context);
  registerSoilAdjustCommands(context);
  registerSoilViewCommands(context);
  registerSoilFloorCommand(context);
  registerSoilSettingsCommands(context);
  registerSoilPrintCommand(context);
  registerSoilPlowCommand(context);
}

const EarthworkDialogs& earthworkDialogs(const CommandContext& c) { return dialogsOf(c); }

ew::SoilFloorContext soilFloorContext(CommandContext& c, ew::SoilIdSeries& localIds) {
  return floorContextOf(c, localIds);
}

void redrawSoilFloorParts(CommandContext& c, bool depthColours) { redrawParts(c, depthColours); }

void clearSoilInput(CommandContext& c) {
  c.soil.resetDrag();
  c.soil.resetRubber();
  c.editor.soil.clearSelect();
}

bool KeptSoilLayer::read(const CommandContext& c) {
  name = soilLayerName(c.editor.curFlr);
  info = c.editor.soil.layerInfo(name);
  return info && info->visible;
}

bool rebuildSoilGroup(CommandContext& c, const std::string& group, const ew::SoilSpartInf& record) {
  return rebuildSoilPart(c, group, record);
}

SoilScreenOutcome editSoilPartOnScreen(CommandContext& c, const std::string& group, bool allRootFocus) {
  const int kind = screenKindOf(c.editor.soil, group);
  auto screen = c.editor.soilScreens.create(kind);
  if (!screen || !screen->SetInitialInf(group)) {
    c.messages.warnTitled(kPropFault, property::kScreenFailed);
    return SoilScreenOutcome::Failed;
  }
  if (allRootFocus && kind >= ew::kSoilFootRoot && kind <= 33) screen->SetAlRtValFocus(true);
  screen->gbRet = false;
  screen->showModal();
  if (!screen->gbRet) return SoilScreenOutcome::Cancelled;
  model::member::I2 flag = 0;
  model::member::SoilEditInf posted;
  c.editor.spResults.GetSoilEditResult(flag, posted);
  const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
  const int wanted = kind == 38 ? 36 : kind;
  if (part == nullptr || flag != wanted) {
    c.messages.warnTitled(kPropFault, property::kScreenFailed);
    return SoilScreenOutcome::Failed;
  }
  if (!rebuildSoilPart(c, group, *part)) {
    c.messages.warnTitled(kPropFault, property::kWriteFailed);
    return SoilScreenOutcome::Failed;
  }
  return SoilScreenOutcome::Edited;
}

bool removeSoilGroup(Document& soil, const std::string& group) {
  std::vector<platform::cad::ElementNo> elements = soil.groupElements(group);
  if (const auto head = soil.groupElement(group)) elements.push_back(head);
  return soil.remove(elements) == static_cast<int>(elements.size());
}

}  // namespace planeditor::commands::earthwork
