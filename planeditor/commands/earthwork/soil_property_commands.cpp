#include "planeditor/commands/earthwork/soil_property_commands.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/earthwork/soil_edit_command.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
using platform::cad::Document;
using platform::cad::ElementType;

namespace {

constexpr const char* kPropCheck = "プロパティ編集 確認";
constexpr const char* kScreenGuide = "編集情報をダイアログで設定してください";
// The earthwork palette's entry of selected elements, the parts being edited shown in it.
constexpr int kSelectedColour = ew::kSoilColSelelm;
// The kinds a right click with no command running edits, in the order they are looked for.
const std::vector<model::member::I2> kQuickKinds{ew::kSoilFootRoot,     ew::kSoilAreaFootRoot, ew::kSoilGirderRoot,
                                                 ew::kSoilSmallBeamRoot, ew::kSoilAllRoot,      ew::kSoilPlow,
                                                 ew::kSoilFloor,         ew::kSoilBaseFloor};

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
    mark();
    c_.manager.setGuide(kScreenGuide);
    bool failed = false;
    if (open(failed) && ok_ && record_) failed = !rebuild();
    if (failed) c_.messages.warnTitled(kSoilPropertyFault, property::kWriteFailed);
    unmark();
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
      if (ew::isSoilAllRootKind(kind_)) ok_ = screen->gbRet;
      done = true;
      if (ok_) {
        model::member::I2 flag = 0;
        model::member::SoilEditInf posted;
        c_.editor.spResults.GetSoilEditResult(flag, posted);
        const auto* part = std::any_cast<ew::SoilSpartInf>(&posted.fields);
        if (part && (flag == kind_ || (kind_ == ew::kSoilRetainingLine && flag == ew::kSoilAllRoot))) record_ = *part;
        else done = false;
      }
    }
    if (!done) c_.messages.warnTitled(kSoilPropertyFault, property::kScreenFailed);
    failed = false;  // told here; the rebuild's failure is told apart
    return done;
  }
  bool rebuild() {
    unmark();
    return rebuildSoilGroup(c_, group_, *record_);
  }
  // The part being edited shown as the drawing's selection while its screen is open: every
  // visible element of it but its fill, highlighted in the selection colour.
  void mark() {
    auto& soil = c_.editor.soil;
    for (const auto no : soil.groupElements(group_))
      if (const auto* e = soil.element(no); e && e->visible && e->type != ElementType::Fill) {
        soil.addSelect(no);
        soil.dispElement(no, kSelectedColour, -1, 3);
      }
    c_.soil.redraw();
  }
  // Every element of the selection and of the part given its own look again, the selection emptied.
  void unmark() {
    auto& soil = c_.editor.soil;
    for (const auto no : soil.selectElements()) soil.dispElement(no, -1, -1, -1);
    for (const auto no : soil.groupElements(group_)) soil.dispElement(no, -1, -1, -1);
    soil.clearSelect();
  }

  bool quick_ = false;
  int kind_ = 0;
  std::string group_;
  bool ok_ = false;
  std::optional<ew::SoilSpartInf> record_;
};

// 171: the parts of one kind gathered by a box (wholly inside) and picks, edited together on one
// screen and built again one by one.
class SoilAreaPropertyCommand : public SoilGatherCommand {
 public:
  explicit SoilAreaPropertyCommand(CommandContext& c)
      : SoilGatherCommand(c, 27, kPropCheck, "部位編集する領域の1点目を指定してください",
                          "部位編集する領域の2点目(対角点)を指定してください") {
    c.manager.setComName("プロパティ編集[領域]");
  }
  bool execute() override {
    if (c_.frame) c_.frame->setPutFrame(27);
    return !start();
  }

 protected:
  // The loop's hooks: the parts wholly inside the box (one under a unit is a pick) in place of
  // those gathered, the first part at a pick toggled, and the right button (also a single pick at
  // the first step) opens the screen.
  bool gatherBox(platform::cad::Point, platform::cad::Point b) override { return select(b.x, b.y, false); }
  bool togglePick(platform::cad::Point at) override {
    first_ = at;
    return select(at.x, at.y, true);
  }
  bool confirmGathering() override {
    edit();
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
              model::member::memberWhollyInside(c_.editor.soil, cand.cGroup, box, true))
            found.push_back(cand.cGroup);
    }
    if (found.empty()) return false;
    unmarkGathered();
    if (!toggleFirst) {
      names_ = found;
    } else if (const auto it = std::find(names_.begin(), names_.end(), found.front()); it != names_.end()) {
      names_.erase(it);
    } else {
      names_.push_back(found.front());
    }
    // The gathered parts highlighted, every visible element but the fill; nothing left selected.
    auto& soil = c_.editor.soil;
    for (const auto& n : names_)
      for (const auto no : soil.groupElements(n))
        if (const auto* e = soil.element(no); e && e->visible && e->type != ElementType::Fill)
          soil.dispElement(no, kSelectedColour, -1, 3);
    soil.clearSelect();
    c_.soil.redraw();
    return true;
  }
  void unmarkGathered() override {
    auto& soil = c_.editor.soil;
    for (const auto& n : names_)
      for (const auto no : soil.groupElements(n)) soil.dispElement(no, -1, -1, -1);
  }
  // The screen of the first part's kind over the selection; 確定 collects the records, which are
  // then built again in order.
  void edit() {
    c_.manager.setGuide(kScreenGuide);
    records_.clear();
    accepted_ = false;
    if (names_.empty()) return reset();
    screen_ = c_.editor.soilScreens.create(soilScreenKindOf(c_.editor.soil, names_.front()));
    const bool opened = screen_ && (names_.size() == 1 ? screen_->SetInitialInf(names_.front())
                                                       : screen_->SetInitialAreaInf(names_));
    if (!opened) {
      c_.messages.warnTitled(kSoilPropertyFault, property::kScreenFailed);
    } else {
      screen_->gbRet = false;
      screen_->showModal();
      if (accepted_ && !rebuildAll()) c_.messages.warnTitled(kSoilPropertyFault, property::kWriteFailed);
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
      const int kind = soilScreenKindOf(c_.editor.soil, names_[i]);
      const int wanted = kind == ew::kSoilRetainingLine ? int{ew::kSoilAllRoot} : kind;
      if (part == nullptr || flag != wanted) return;
      records_.push_back(*part);
    }
    accepted_ = true;
  }
  bool rebuildAll() {
    unmarkGathered();
    for (std::size_t i = 0; i < names_.size() && i < records_.size(); ++i)
      if (!rebuildSoilGroup(c_, names_[i], records_[i])) return false;
    return records_.size() == names_.size();
  }

  std::vector<ew::SoilSpartInf> records_;
  std::unique_ptr<model::member::SoilPropertyScreen> screen_;
  bool accepted_ = false;
};

std::shared_ptr<Command> makeSoilProperty(CommandContext& c) { return std::make_shared<SoilPropertyCommand>(c); }
std::shared_ptr<Command> makeSoilAreaProperty(CommandContext& c) { return std::make_shared<SoilAreaPropertyCommand>(c); }

constexpr CommandRow kPropertyRows[] = {{170, makeSoilProperty}, {171, makeSoilAreaProperty}};

}  // namespace

void registerSoilPropertyCommands(CommandContext& context) { registerRows(context, kPropertyRows); }

}  // namespace planeditor::commands::earthwork
