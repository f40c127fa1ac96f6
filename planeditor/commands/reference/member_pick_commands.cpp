/*
 * Converts picked reference elements into isolated footings or columns. A shared base class
 * carries the flow: the settings screen fills the choices, prepareConvert builds the tables, and
 * convert hands the selection, tables and settings to the converter for the member kind and
 * reports the tally. The column command adds a size window that filters what may be picked and
 * that a sample pick can widen.
 */
#include "planeditor/commands/reference/member_pick_commands.h"

#include <optional>

#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/column_outlines.h"
#include "planeditor/model/reference/member_convert.h"
#include "planeditor/model/reference/member_pick.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace mm = model::member;
namespace pf = model::plan_files;
using platform::cad::ElementNo;

namespace {

// The member kind given by the derived class decides the screen, the converter, the wording of the
// report and whether sizes are stored.
class MemberPickCommand : public RefPickCommand {
 public:
  MemberPickCommand(CommandContext& c, const mr::PickKind& kind, int memberKind, const char* title)
      : RefPickCommand(c, kind), memberKind_(memberKind) {
    c.manager.setComName2(title);
  }

  // Both axes need grid lines; with either one empty the pick ends before the settings open.
  bool execute() override {
    c_.manager.setGuide2(kPickGuideSettings);
    const auto& grid = model::grid::planGrid(c_.editor).model;
    if (grid.x.empty() || grid.y.empty()) {
      c_.messages.warn(kNoGridLines);
      endPick();
      return true;
    }
    return !startSettings();
  }

 protected:
  int showScreen(mr::PickFrameForm& frame) override {
    const auto& hooks = referenceHooks(c_);
    const auto& show = memberKind_ == mm::kFoundation ? hooks.pickFooting : hooks.pickPillar;
    if (!show) return kScreenCancel;
    mr::MemberPickForm form = mr::newMemberPickForm(c_.editor, frame, memberKind_);
    // Mode 0 fills the form from the present choices. Other modes use the stored ones if
    // loadExtras left some, and these serve for one showing, as they are dropped before the screen
    // opens.
    if (settingsMode_ == 0) mr::fillMemberForm(form, choices_);
    else if (stored_) mr::fillMemberFormStored(form, *stored_, storedWhole_);
    stored_.reset();
    const int result = show(form);
    frame = form.frame;
    // Read back whatever the screen returned, a cancel included, so later steps see its last
    // values.
    choices_ = mr::readMemberForm(c_.editor, form);
    return result;
  }

  // A column screen takes nothing stored unless the stored sizes add up to 1 or more.
  bool storedUsable(const pf::PickSetting& stored) const override {
    // Footings have no size window, so their stored settings are accepted without this test. For
    // columns, four zero sizes give a sum of 0 and are refused.
    if (memberKind_ != mm::kPillar) return true;
    double sum = 0;
    for (const double v : stored.size) sum += v;
    return sum >= 1;
  }

  // Only keeps a copy; the values reach the choices through the form in showScreen.
  void loadExtras(const pf::PickSetting& stored, bool frameWhole) override {
    stored_ = mr::StoredMemberChoices{stored.changeOption, stored.spList, stored.ckDef, stored.size};
    storedWhole_ = frameWhole;
  }

  void saveExtras(pf::PickSetting& s) const override {
    s.changeOption = static_cast<std::int16_t>(choices_.pattern);
    s.spList = static_cast<std::int16_t>(choices_.sectionLine);
    s.ckDef = choices_.noUndefined ? 1 : 0;
    // Sizes are left untouched in a footing's setting.
    if (memberKind_ == mm::kPillar) s.size = choices_.sizes;
  }

  // A sample pick opens the screen again whatever it took, also when the pick list of
  // overlapping elements was left without a choice.
  SampleStep sampleClick(short button, double x, double y) override {
    if (button != 1) return RefPickCommand::sampleClick(button, x, y);
    pickRefAttr(x, y);
    // Takes the sample out of the selection, which convert would otherwise read as picked
    // elements.
    ref().clearSelect();
    if (showSettingForm()) return SampleStep::Stay;
    endPick();
    return SampleStep::End;
  }

  // Without tables there is nothing to convert with, and the result is false. Pattern 2 drops the
  // chosen entry to -1, so this has to run before convert builds its settings from the choices.
  bool prepareConvert() override {
    tables_ = mr::prepareConvert(c_.editor, memberKind_);
    if (!tables_) return false;
    if (choices_.pattern == 2) choices_.chosen = -1;
    return true;
  }

  void convert() override {
    const ConvertLock lock(*this);
    const std::vector<ElementNo> picked = ref().selectElements();
    // Picked with the right button while a sample pick was pending (the footing pick), the
    // settings were never confirmed: the conversion takes the screen's last values as they are.
    if (!tables_ && !prepareConvert()) return;
    // Built after the tables are ensured, because prepareConvert may change the chosen entry.
    const mr::ConvertSettings settings{choices_.pattern, choices_.chosen, choices_.noUndefined};
    mr::ConvertTally tally;
    if (memberKind_ == mm::kFoundation) {
      tally = mr::convertFootings(c_.editor, picked, *tables_, settings);
    } else {
      tally = mr::convertColumns(c_.editor, picked, *tables_, settings, window());
    }
    refillPlan();
    c_.messages.inform(mr::tallyMessage(memberKind_ == mm::kFoundation ? "独立基礎" : "柱", tally));
  }

  void endPick() override {
    // Dropped with the pick, so that a later conversion prepares tables afresh instead of using
    // these.
    tables_.reset();
    RefPickCommand::endPick();
  }

  // The sizes are held as x from, x to, y from, y to, the order that sampleTaken writes back. They
  // may be entered in any order, so filters and conversion take the window from here and not from
  // the raw sizes.
  mr::SizeWindow window() const {
    return mr::orderedWindow({choices_.sizes[0], choices_.sizes[1], choices_.sizes[2], choices_.sizes[3]});
  }

  int memberKind_;
  mr::MemberChoices choices_;
  // Set by loadExtras and emptied by the next showScreen that has a screen to show.
  std::optional<mr::StoredMemberChoices> stored_;
  bool storedWhole_ = false;
  // Empty until prepareConvert succeeds; convert tests this to know whether it must prepare first.
  std::optional<mr::ConvertTables> tables_;
};

// 102: isolated footings from the closed figures of the picked lines and polylines.
class SpPickFoundationCommand : public MemberPickCommand {
 public:
  explicit SpPickFoundationCommand(CommandContext& c)
      : MemberPickCommand(c, mr::kFootingPick, mm::kFoundation, "拾い変換（多角形）") {}
};

// 103: columns from rectangles of picked lines, circles and arcs, within the size window.
class SpPickPillarCommand : public MemberPickCommand {
 public:
  explicit SpPickPillarCommand(CommandContext& c) : MemberPickCommand(c, mr::kColumnPick, mm::kPillar, "拾い変換（柱）") {}

 protected:
  std::vector<ElementNo> keepArea(std::vector<ElementNo> kept) override {
    return mr::columnAreaFilter(ref(), kept, window());
  }
  // Numbers that no longer lead to an element are dropped along with those outside the window.
  std::vector<ElementNo> keepSingle(std::vector<ElementNo> found) override {
    std::vector<ElementNo> out;
    const mr::SizeWindow w = window();
    for (const ElementNo no : found)
      if (const auto* e = ref().element(no); e && mr::columnPickAccepts(*e, w)) out.push_back(no);
    return out;
  }
  std::vector<ElementNo> companionsOf(ElementNo chosen) override {
    return mr::columnCompanions(ref(), chosen, window());
  }
  // A line off the axes is no side of a column: the sample changes nothing.
  bool sampleUsable(ElementNo no) override {
    const auto* e = ref().element(no);
    // Elements other than lines pass without a size test; a line must yield sizes.
    return e && (e->type != platform::cad::ElementType::Line || mr::pickedSizes(*e).has_value());
  }
  void sampleTaken(ElementNo no) override {
    if (const auto* e = ref().element(no))
      if (const auto sizes = mr::pickedSizes(*e)) {
        // Widens the sizes as entered and writes them back to the choices, so the screen that
        // sampleClick opens next in mode 0 shows the new window. An element without sizes leaves
        // them alone.
        mr::SizeWindow w{choices_.sizes[0], choices_.sizes[1], choices_.sizes[2], choices_.sizes[3]};
        mr::widenWindow(w, *sizes);
        choices_.sizes = {w.xFrom, w.xTo, w.yFrom, w.yTo};
      }
  }
};

template <class C>
std::shared_ptr<Command> makeMemberPick(CommandContext& c) {
  return std::make_shared<C>(c);
}

constexpr CommandRow kMemberPickRows[] = {{102, makeMemberPick<SpPickFoundationCommand>},
                                          {103, makeMemberPick<SpPickPillarCommand>}};

}  // namespace

void registerMemberPickCommands(CommandContext& context) { registerRows(context, kMemberPickRows); }

}  // namespace planeditor::commands::reference
