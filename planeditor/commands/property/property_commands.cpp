/*
 * Edits members through their kind's property screen, singly or gathered over an area. A click
 * fixes the target groups, the screen runs modally, and its OK notice comes back through onText
 * while showModal is still running, so ok_ and the posted records are read only after that.
 * writeBack puts a record into the plan, carries the following members along and removes the fills
 * it made stale, noting their groups in refill_. close(false) readies the command for another edit
 * and keeps that list; close(true) repaints from it and restores the mark layer saved by execute.
 */
#include "planeditor/commands/property/property_commands.h"

#include <algorithm>
#include <cstdio>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/text/width.h"

namespace planeditor::commands::property {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

constexpr const char* kPickGuide = "編集する部位を指定してください";
constexpr const char* kFirstCornerGuide = "部位編集する領域の1点目を指定してください";
constexpr const char* kSecondCornerGuide = "部位編集する領域の2点目(対角点)を指定してください";
constexpr const char* kScreenGuide = "編集情報をダイアログで設定してください";

// Up to ten significant digits without trailing zeros, so -3500.0 becomes "-3500". The longest
// result is far below the 64 characters of the buffer.
std::string numberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Letter case is ignored for ASCII letters, so a notice matches in either case.
bool isNotice(const std::string& text, const char* notice) {
  return platform::text::asciiUpper(text) == platform::text::asciiUpper(notice);
}

// With no hooks set, the shared empty set is returned. Its functions are unset, so callers test a
// function before calling it.
const PropertyHooks& hooksOf(const CommandContext& c) {
  static const PropertyHooks none;
  return c.property ? *c.property : none;
}

}  // namespace

// --- Shared ------------------------------------------------------------------------------------------

PropertyCommandBase::PropertyCommandBase(CommandContext& c, int frame, std::string startGuide)
    : c_(c), frame_(frame), startGuide_(std::move(startGuide)) {}

// Kinds that are picked as one: a column target also takes kSBPillar, and either wall opening
// target takes both opening kinds. Other targets accept only themselves.
std::vector<I2> PropertyCommandBase::acceptedKinds(int target) {
  if (target == kPillar) return {kPillar, kSBPillar};
  if (target == kOpenWallSize || target == kOpenWallFits) return {kOpenWallSize, kOpenWallFits};
  return {static_cast<I2>(target)};
}

// Passes -1 when the frame offers no target option. On failure target_ keeps its former value, as
// it is assigned only after the kind was found.
bool PropertyCommandBase::readTarget() {
  const auto& hooks = hooksOf(c_);
  I2 kind = 0;
  if (!GetSpPropKind(hooks.targetOption ? hooks.targetOption() : -1, kind)) return false;
  target_ = kind;
  return true;
}

// Returns true when the command is already over and false when it waits for clicks. The mark
// layer's state is saved before the first check because close(true) writes it back, and the frame
// goes up first because the same close takes it down on both refusals.
bool PropertyCommandBase::execute() {
  refill_.clear();
  const auto* floor = c_.editor.currentFloor();
  markLayer_ = floor ? c_.editor.plan.layerInfo(floor->markLayerNo) : std::nullopt;
  if (c_.frame && frame_ > 0) c_.frame->setPutFrame(frame_);
  if (!markLayer_ || !markLayer_->visible) {
    c_.messages.informTitled(kTitleCheck, kHiddenLayer);
    close(true);
    return true;
  }
  c_.manager.setGuide(startGuide_);
  if (!readTarget()) {
    c_.messages.informTitled(kTitleCheck, kNoTarget);
    close(true);
    return true;
  }
  return false;
}

PickContext PropertyCommandBase::pickContext(bool quick) {
  const auto* floor = c_.editor.currentFloor();
  PickContext p(c_.editor.plan, c_.editor.spProperty, floor ? floor->floorName : std::string());
  // The aperture never falls below 1.0: a view giving 0.4 still picks with 1.0.
  p.aperture = std::max(c_.plan.pickAperture(), 1.0);
  p.index = &c_.editor.spIndex;
  p.quickEdit = quick ? 1 : 0;
  // Called back when a pick has to be decided by the user; mode 1 chooses among groups, other
  // modes among elements. It captures this, so the context must not outlive the command.
  p.choose = [this](int mode, const std::vector<ElementNo>& candidates) {
    return selectQuery(c_.manager, c_.editor.plan, c_.editor.reference,
                       mode == 1 ? PickMode::Groups : PickMode::Elements, candidates);
  };
  return p;
}

bool PropertyCommandBase::writeBack(int kind, SpEditInf& e, bool linkLevel, bool areaLink) {
  if (e.GroupName.empty()) return false;
  // A negative ListIdx means no list entry, which only these three kinds may have; other kinds are
  // refused before the plan is touched.
  if (e.ListIdx < 0 && kind != kOpenWallSize && kind != kOpenBaseFloor && kind != kOpenFloor) return false;
  auto& editor = c_.editor;
  const auto* floor = editor.currentFloor();
  BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, floor ? floor->markLayerNo : 0,
                 &editor.spIndex};
  b.floor = editor.curFlr;
  b.footingSlabLevel = editor.dispSet.fsLevel;
  // Any result but 0 stops here, before the linked column, the following members or the fills are
  // changed.
  if (PutSpart(b, kind, e, 0, 0) != 0) return false;
  if (kind == kFoundation && linkLevel) {
    // A footing without a level of its own gives its column the storey's height; the footing
    // keeps its empty level. The area edit passes such footings over.
    SpFoundationInf f = e.FndEdit;
    // Works on the copy f, so the record itself keeps its empty level. In a single edit on a
    // storey of height 3500 the column gets "-3500"; with no current floor the level stays empty
    // and the link is skipped.
    if (f.Point.SL.empty() && !areaLink && floor) f.Point.SL = numberText(-floor->height);
    if (!f.Point.SL.empty()) linkColumnLevel(b, f);
  }
  // The members following it are shown as their kinds are, with their fills.
  const FollowDisplay display = model::followDisplay(editor);
  RemakeConnectSpart(b, kind, e, true, &display);
  if (kind == kPillar && e.PillarEdit.OffsetFlr == 1) ReplaceSamePointPillar(b, e, &display);
  // Gathers the groups whose fills are now out of date: the member's own and those nested in it
  // under another head. A group A holding a group element headed B gives A and B.
  std::vector<std::string> names{e.NewGroupName};
  for (const ElementNo no : editor.plan.groupElements(e.NewGroupName))
    if (const Element* el = editor.plan.element(no); el && el->type == ElementType::Group && el->heads != e.NewGroupName)
      names.push_back(el->heads);
  // The old fills go at once, the new ones are drawn only by close(true). Until then the group
  // names wait in refill_, across as many edits as the command makes.
  for (const std::string& n : names) {
    model::deleteSpGroup(editor.plan, n);
    refill_.push_back(n);
  }
  return true;
}

// Both endings drop highlights, drag, rubber band, selection and screen. Only the final one
// restores the layer and repaints; the other opens a new command step and shows the start guide
// again, leaving refill_ untouched.
void PropertyCommandBase::close(bool end) {
  auto& plan = c_.editor.plan;
  MemberSelection::unshow(plan);
  c_.plan.resetDrag();
  c_.plan.resetRubber();
  plan.clearSelect();
  screen_.reset();
  if (end) {
    if (markLayer_) plan.setLayerInfo(markLayer_->number, markLayer_->name, markLayer_->current, markLayer_->visible,
                                      markLayer_->usable);
    for (const std::string& g : refill_) model::drawSpFill(c_.editor, g);
    // The stacking order is set once, after the last fill is drawn, and not at all when nothing
    // was written.
    if (!refill_.empty()) model::setSpZOrder(plan);
    refill_.clear();
    if (c_.frame) c_.frame->setPutFrame(-1);
  } else {
    plan.beginCmd();
    c_.manager.setGuide(startGuide_);
  }
  c_.plan.redraw();
}

// --- One member --------------------------------------------------------------------------------------

EditPropertyCommand::EditPropertyCommand(CommandContext& c) : PropertyCommandBase(c, 21, kPickGuide) {
  c.manager.setComName("プロパティ編集");
}

bool EditPropertyCommand::quick() const {
  const auto& hooks = hooksOf(c_);
  return hooks.quickEdit && hooks.quickEdit() == 1;
}

bool EditPropertyCommand::execute() {
  // The quick edit shows no frame.
  frame_ = quick() ? 0 : 21;
  // Read once at the start, so later clicks and messages keep to one mode even if the window's
  // switch changes meanwhile. The base opens a frame only for numbers above 0.
  quick_ = quick();
  return PropertyCommandBase::execute();
}

// Three outcomes: cancelled gives true with ok_ false, confirmed with a record of the right kind
// gives true with ok_ true, and anything else gives false. The caller therefore tests both the
// result and ok_ before writing.
bool EditPropertyCommand::showScreen(int kind) {
  screen_ = c_.editor.spScreens.create(kind);
  bool done = false;
  if (screen_) {
    std::string name = group_;
    if (screen_->SetInitialInf(name)) {
      // Cleared just before the modal run, because onText sets it from the screen's OK notice
      // during that run.
      ok_ = false;
      screen_->gbRet = false;
      screen_->showModal();
      if (!ok_) {
        done = true;
      } else {
        I2 flag = 0;
        SpEditInf posted;
        c_.editor.spResults.GetSpEditResult(flag, posted);
        // The flag tells the kind of the posted record. One of another kind is not taken over, and
        // the call counts as failed.
        if (flag == kind) {
          edit_ = std::move(posted);
          if (kind == kFoundation) link_ = screen_->chkSlPlr();
          done = true;
        }
      }
    }
  }
  // Also covers a screen that could not be created, where ok_ could still be true from the
  // previous member.
  if (!done) ok_ = false;
  if (!done && !quick_) c_.messages.warnTitled(kTitleFault, kScreenFailed);
  screen_.reset();
  return done;
}

bool EditPropertyCommand::onClick(short, double x, double y, const std::string&) {
  std::vector<I2> kinds;
  // The quick edit has no chosen target, so it offers the kinds from 1 to kSpKindCount and takes
  // its target from what was hit.
  if (quick_) {
    for (int k = 1; k <= kSpKindCount; ++k) kinds.push_back(static_cast<I2>(k));
  } else {
    kinds = acceptedKinds(target_);
  }
  auto pick = pickContext(quick_);
  SpPickInf picked;
  // A hit whose group is unnamed or has no elements in the plan counts as a miss.
  if (!PickSpElm(pick, kinds, x, y, picked) || picked.cGroup.empty() ||
      c_.editor.plan.groupElements(picked.cGroup).empty()) {
    // A right click off every member ends the quick edit without a word.
    if (quick_) {
      close(true);
      return true;
    }
    beep();
    return false;
  }
  MemberSelection shown;
  shown.add(picked);
  shown.show(c_.editor.plan);
  if (quick_) target_ = picked.nKind;
  // Where several kinds were accepted the picked one decides the screen: with a column target, a
  // click on a kSBPillar member opens the kSBPillar screen, not the kPillar one.
  editKind_ = quick_ || kinds.size() == 2 ? picked.nKind : target_;
  group_ = picked.cGroup;
  c_.manager.setGuide(kScreenGuide);
  link_ = 0;
  // A cancelled screen leaves ok_ false and passes without writing or warning.
  if (showScreen(editKind_) && ok_ && !writeBack(editKind_, edit_, link_ == 1, false))
    c_.messages.warnTitled(kTitleFault, kWriteFailed);
  group_.clear();
  if (quick_) {
    close(true);
    return true;
  }
  close(false);
  return false;
}

bool EditPropertyCommand::onText(const std::string& text, short) {
  // Only notes the confirmation; the record is fetched in showScreen once the modal run has
  // returned.
  if (isNotice(text, kDlgOkEnd)) ok_ = true;
  else if (text == model::kPtTypeChange) readTarget();
  return false;
}

// --- The members of an area --------------------------------------------------------------------------

EditAreaPropertyCommand::EditAreaPropertyCommand(CommandContext& c)
    : PropertyCommandBase(c, 22, kFirstCornerGuide) {
  c.manager.setComName("プロパティ編集[領域]");
}

void EditAreaPropertyCommand::reset() {
  step_ = kFirstCorner;
  selection_.clear();
  edits_.clear();
}

void EditAreaPropertyCommand::showBox(platform::cad::Point corner) {
  c_.plan.setFixedPoint(1, corner);
  c_.plan.setRubber(platform::cad::kRubberRect);
  c_.manager.setGuide(kSecondCornerGuide);
}

void EditAreaPropertyCommand::gatheredGuide() { c_.manager.setGuide(kGatheredGuide); }

bool EditAreaPropertyCommand::gatherBox(platform::cad::Point a, platform::cad::Point b) {
  auto pick = pickContext(false);
  RectOptions options;
  options.rule = RectRule::WhollyInside;
  // Only a column target gets this check. Candidates must be of the same kind as the first member,
  // since one screen edits the whole selection; a differing one is reported and refused.
  if (target_ == kPillar)
    options.kindCheck = [this](const SpPickInf& candidate, const SpPickInf& first) {
      if (candidate.nKind == first.nKind) return true;
      c_.messages.informTitled(kTitleCheck, kMixedColumns);
      return false;
    };
  const bool done = selection_.addRect(pick, acceptedKinds(target_), {a.x, b.x}, {a.y, b.y}, options);
  if (!done) c_.plan.redraw();
  return done;
}

bool EditAreaPropertyCommand::togglePick(platform::cad::Point at) {
  auto pick = pickContext(false);
  const bool picked = selection_.togglePick(pick, acceptedKinds(target_), at.x, at.y);
  c_.plan.redraw();
  return picked;
}

void EditAreaPropertyCommand::pickMissed(GatheringLoop& loop, platform::cad::Point at) {
  // Off every member: a further rectangle starts here.
  selection_.show(c_.editor.plan);
  loop.startCorner(at, GatheringLoop::kFurtherCorner);
}

bool EditAreaPropertyCommand::firstClick(GatheringLoop& loop, short, platform::cad::Point at) {
  loop.startCorner(at);
  return false;
}

// The selection and the records are cleared last, because showScreen and writeAll read both. The
// command then stays active for another area.
bool EditAreaPropertyCommand::confirmGathering() {
  c_.manager.setGuide(kScreenGuide);
  link_ = 0;
  if (showScreen() && ok_ && !writeAll()) c_.messages.warnTitled(kTitleFault, kWriteFailed);
  close(false);
  reset();
  return false;
}

bool EditAreaPropertyCommand::onClick(short button, double x, double y, const std::string&) {
  return loop_.click(button, {x, y});
}

// True means the screen was opened, not that it was confirmed; ok_ tells that. With three members
// gathered, a cancel leaves received_ at -1 and gives no warning, while an OK that posts two gives
// received_ 2, ok_ false and the warning.
bool EditAreaPropertyCommand::showScreen() {
  const auto& members = selection_.members();
  const int kind = members.empty() ? 0 : members.front().nKind;
  bool done = false;
  ok_ = false;
  received_ = -1;
  if (kind >= 1 && kind <= 10) screen_ = c_.editor.spScreens.create(kind);
  if (screen_) {
    std::vector<std::string> groups;
    // The groups go in selection order, so index i in collect means the same member.
    for (const SpPickInf& m : members) groups.push_back(m.cGroup);
    if (screen_->SetInitialAreaInf(groups)) {
      screen_->gbRet = false;
      screen_->showModal();
      if (kind == kFoundation) link_ = screen_->chkSlPlr();
      done = true;
    }
  }
  // A screen that posted fewer members than were gathered writes nothing, and says so.
  if (!done || (received_ >= 0 && !ok_)) c_.messages.warnTitled(kTitleFault, kScreenFailed);
  screen_.reset();
  return done;
}

// Runs inside the modal call, while screen_ still exists, and fetches one record per member by
// index. It stops at the first refusal or wrong kind: if the second of three fails, received_ is 1
// and ok_ stays false.
void EditAreaPropertyCommand::collect() {
  if (!screen_) return;
  const auto& members = selection_.members();
  edits_.assign(members.size(), SpEditInf{});
  int received = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!screen_->GetEditAreaInf(static_cast<int>(i))) break;
    I2 flag = 0;
    c_.editor.spResults.GetSpEditResult(flag, edits_[i]);
    if (flag != members[i].nKind) break;
    ++received;
  }
  received_ = received;
  ok_ = received == static_cast<int>(members.size());
}

// Stops at the first member that cannot be written; those before it remain written and are already
// noted for repainting.
bool EditAreaPropertyCommand::writeAll() {
  const auto& members = selection_.members();
  for (std::size_t i = 0; i < members.size() && i < edits_.size(); ++i)
    if (!writeBack(members[i].nKind, edits_[i], link_ == 1, true)) return false;
  return true;
}

bool EditAreaPropertyCommand::onText(const std::string& text, short) {
  if (isNotice(text, kDlgOkEnd)) {
    collect();
  } else if (text == model::kPtTypeChange) {
    readTarget();
    // Targets outside 0 to 14 fall back to 0: 14 is kept, 15 becomes 0.
    if (target_ > 14 || target_ < 0) target_ = 0;
  }
  return false;
}

namespace {

template <class C>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c);
}

// Command numbers and their factories; a new property command needs a row here to be registered.
constexpr CommandRow kPropertyCommandRows[] = {{70, make<EditPropertyCommand>}, {71, make<EditAreaPropertyCommand>}};

}  // namespace

void registerPropertyCommands(CommandContext& context) { registerRows(context, kPropertyCommandRows); }

}  // namespace planeditor::commands::property
