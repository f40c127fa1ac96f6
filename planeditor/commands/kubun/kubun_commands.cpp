/*
 * Runs the structure division command on a gathering loop. Clicks go into the loop, which calls
 * back the hooks here to show the box, collect members and toggle them; a confirmed gathering and
 * a single right click both end in setCode. That step reads the divisions of the picked members,
 * asks for a code and writes it member by member, after which reset waits for a first corner
 * again. The start keeps the mark layer's state and sets frame 20, and finish writes that state
 * back and sets the frame to -1.
 */
#include "planeditor/commands/kubun/kubun_commands.h"

#include <algorithm>

#include "planeditor/commands/kubun/kubun_setting.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/exchange.h"
#include "planeditor/model/placement_frame.h"
#include "planeditor/model/member/struct_division.h"
#include "platform/text/width.h"

namespace planeditor::commands::kubun {

namespace mm = model::member;
using platform::cad::Point;

namespace {

constexpr const char* kCheckTitle = "躯体区分設定 確認";
constexpr const char* kFailTitle = "躯体区分設定 不正";
constexpr const char* kSecondGuide = "部位の躯体区分設定領域2点目(対角点)を指定してください";

bool sameCode(const std::string& a, const std::string& b) {
  return platform::text::asciiUpper(a) == platform::text::asciiUpper(b);
}

std::shared_ptr<Command> makeStructDivision(CommandContext& c) {
  return std::make_shared<StructDivisionCommand>(c.manager, c);
}

std::shared_ptr<Command> makeKubunSetting(CommandContext& c) { return std::make_shared<KubunSettingCommand>(c); }

constexpr CommandRow kRows[] = {
    {49, &makeKubunSetting},
    {85, &makeStructDivision},
};

}  // namespace

std::string kubunName(const std::vector<model::start::MasterEntry>& list, const std::string& code) {
  // The first match wins, so of two codes that differ only in letter case the later one is not
  // reached.
  for (const auto& e : list)
    if (sameCode(e.code, code)) return e.text;
  return {};
}

StructDivisionCommand::StructDivisionCommand(CommandManager& manager, CommandContext& context)
    : manager_(manager), c_(context), place_(place::placementPart(context)) {
  manager_.setComName(kDivisionTitle);
}

// Target 0 searches the whole kAreaEditOrder. A target that belongs to a pair brings in its
// partner: with kOpenWallFits chosen, kOpenWallSize is searched too.
std::vector<mm::I2> StructDivisionCommand::searchedKinds() const {
  switch (target_) {
    case 0: return {mm::kAreaEditOrder.begin(), mm::kAreaEditOrder.end()};
    case mm::kPillar: return {mm::kPillar, mm::kSBPillar};
    case mm::kOpenWallSize:
    case mm::kOpenWallFits: return {mm::kOpenWallSize, mm::kOpenWallFits};
    default: return {static_cast<mm::I2>(target_)};
  }
}

void StructDivisionCommand::readTarget() {
  mm::I2 kind = 0;
  // A choice that gives no kind, or one outside 0 to kSleeve, falls back to 0, so target_ stays in
  // that range and the cast in searchedKinds loses nothing.
  if (!mm::GetSpDelKind(place_.frame.spTypeChoice(), kind) || kind < 0 || kind > mm::kSleeve) kind = 0;
  target_ = kind;
}

bool StructDivisionCommand::execute() {
  auto& plan = c_.editor.plan;
  markLayer_ = plan.layerInfo(place_.markLayer());
  // readTarget takes its choice from the frame, so frame 20 has to be set before it.
  place_.frame.setPutFrame(20);
  readTarget();
  if (markLayer_ && markLayer_->visible) {
    manager_.setGuide(kDivisionStartGuide);
    return false;
  }
  // A missing or hidden mark layer ends here. The frame is already 20 at this point, so finish has
  // to run on this path as well.
  c_.messages.informTitled(kCheckTitle, "不正な表示状態で部位調整を行うことは出来ません");
  finish();
  return true;
}

bool StructDivisionCommand::onClick(short button, double x, double y, const std::string&) {
  return loop_.click(button, {x, y});
}

bool StructDivisionCommand::firstClick(GatheringLoop& loop, short button, Point at) {
  if (button != 2) return GatheringLoop::Hooks::firstClick(loop, button, at);
  // A right click takes the one member under it and sets its code at once.
  auto pick = place_.pick(manager_);
  mm::SpPickInf one;
  if (!mm::PickSpElm(pick, searchedKinds(), at.x, at.y, one)) {
    beep();
    return false;
  }
  // Emptying the selection first leaves setCode with this one member only, and showing it before
  // the dialog lets the user see what the code will apply to.
  picked_.clear();
  picked_.add(one);
  picked_.show(c_.editor.plan);
  setCode();
  reset();
  return false;
}

void StructDivisionCommand::showBox(Point corner) {
  c_.plan.setFixedPoint(1, corner);
  c_.plan.setRubber(platform::cad::kRubberRect);
  manager_.setGuide(kSecondGuide);
}

bool StructDivisionCommand::gatherBox(Point a, Point b) {
  auto pick = place_.pick(manager_);
  // The corners go on as an x pair and a y pair in click order; they are not sorted here.
  mm::RectOptions options;
  options.keepEarlier = false;
  options.noneFails = true;
  return picked_.addRect(pick, searchedKinds(), {a.x, b.x}, {a.y, b.y}, options);
}

void StructDivisionCommand::hideBox() { c_.plan.resetRubber(); }

void StructDivisionCommand::gatheredGuide() {
  c_.plan.redraw();
  manager_.setGuide(kGatheredGuide);
}

bool StructDivisionCommand::togglePick(Point at) {
  auto pick = place_.pick(manager_);
  const bool picked = picked_.togglePick(pick, searchedKinds(), at.x, at.y);
  if (picked) c_.plan.redraw();
  return picked;
}

void StructDivisionCommand::pickMissed(GatheringLoop&, Point) {
  beep();
  c_.plan.redraw();
}

// The selection is dropped whatever setCode did, so after a cancelled dialog the members have to
// be picked again.
bool StructDivisionCommand::confirmGathering() {
  setCode();
  reset();
  return false;
}

bool StructDivisionCommand::onText(const std::string& text, short) {
  // Members already picked stay picked; the new target affects only the searches that follow.
  if (text == model::kPtTypeChange) readTarget();
  return false;
}

void StructDivisionCommand::beep() { c_.messages.beep(); }

void StructDivisionCommand::setCode() {
  if (picked_.empty()) {
    c_.messages.promptTitled(kCheckTitle, "選択されている部位がありません。選択しなおしてください");
    return;
  }
  auto& plan = c_.editor.plan;
  mm::SpProperty scratch;
  // The members' divisions: the first one set is proposed unless another differs.
  std::optional<std::string> proposal;
  // Codes are compared without regard to case: "A1" and "a1" propose "A1", while "A1" and "B2"
  // propose an empty code. Kinds without a division, and members whose division cannot be read,
  // have no say.
  for (const auto& m : picked_.members()) {
    if (!mm::hasStructDivision(m.nKind)) continue;
    const auto division = mm::ReadStructDivision(plan, scratch, m.cGroup, m.nKind);
    if (!division) continue;
    if (!proposal) {
      if (!division->empty()) proposal = *division;
    } else if (!sameCode(*proposal, *division)) {
      proposal = std::string();
      break;
    }
  }
  // The default answer is unconfirmed, so a missing dialog acts like a cancelled one.
  KubunIdAnswer answer;
  if (c_.kubun && c_.kubun->askKubunId) answer = c_.kubun->askKubunId(proposal.value_or(std::string()));
  if (!answer.confirmed) return;
  // An empty code clears the divisions, so it is confirmed first; declining leaves the members as
  // they were.
  if (answer.code.empty() && !c_.messages.askOkCancel(kAskClear)) return;
  for (const auto& m : picked_.members()) {
    if (!mm::hasStructDivision(m.nKind)) continue;
    // The members written before a failure keep the new code; the rest are not tried.
    if (!mm::WriteStructDivision(plan, scratch, m.cGroup, m.nKind, answer.code)) {
      c_.messages.warnTitled(kFailTitle, kDivisionFailed);
      return;
    }
  }
}

// Prepares the next gathering while the command goes on. The mark layer and the frame are left
// alone here; only finish deals with them.
void StructDivisionCommand::reset() {
  c_.plan.resetDrag();
  c_.plan.resetRubber();
  mm::MemberSelection::unshow(c_.editor.plan);
  picked_.clear();
  step_ = kFirstCorner;
  manager_.setGuide(kDivisionStartGuide);
  c_.plan.redraw();
}

void StructDivisionCommand::finish() {
  c_.plan.resetDrag();
  c_.plan.resetRubber();
  mm::MemberSelection::unshow(c_.editor.plan);
  picked_.clear();
  step_ = kFirstCorner;
  // markLayer_ is empty when the layer was not found, and then there is no state to write back.
  if (markLayer_) c_.editor.plan.setLayerInfo(markLayer_->number, markLayer_->name, markLayer_->current,
                                              markLayer_->visible, markLayer_->usable);
  place_.frame.setPutFrame(-1);
  c_.plan.redraw();
}

void registerKubunCommands(CommandContext& context) { registerRows(context, kRows); }

}  // namespace planeditor::commands::kubun
