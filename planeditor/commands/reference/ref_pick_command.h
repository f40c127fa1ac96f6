#pragma once
// What the conversions of the reference drawing share: the settings screen's round (filled from
// the stored settings on its first showing, from the command's conditions after a sample pick,
// read back whatever closed it), the "参照設定..." sample pick, and the pick dialogue in the
// reference drawing (an area by two corners, single elements added and removed, Backspace a step
// back, the right click that converts, Esc). A conversion derives from RefPickCommand, gives its
// PickKind row and its screen, and does its own conversion on the closing right click.
#include <string>
#include <vector>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_context.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/ref_pick.h"

namespace planeditor::commands::reference {

inline constexpr const char* kPickGuideSettings = "拾いの変換前,変換後の設定を行ってください";
inline constexpr const char* kPickGuideStart = "変換を行う要素を指定してください（左ボタン:領域1点目／右ボタン:１要素指定) ";
inline constexpr const char* kPickGuideFirst = "変換を行う要素を指定して下さい（左ボタン:領域1点目／右ボタン:1要素指定）";
inline constexpr const char* kPickGuideSecond = "拾い変換を行う領域の2点目(領域対角点)を指定して下さい";
inline constexpr const char* kPickGuideEdit = "選択追加または除外する要素を指定してください(右クリック：選択終了)";
inline constexpr const char* kPickNoArea = "指定範囲に要素が存在しません";
inline constexpr const char* kPickNoSample = "参照設定を行う対象要素が存在しません";

// How a settings screen was left (its gnModeSet).
enum PickScreenResult : int { kScreenRefSet = 0, kScreenOk = 1, kScreenCancel = 2 };

// The conditions a stored record gives (the width from its list position, 0 for none), and the
// record of the conditions: only the fields of the selection frame, the rest of the record as it
// was.
model::reference::PickConditions storedConditions(const model::plan_files::PickSetting& s);
void storeConditions(const model::reference::PickConditions& c, model::plan_files::PickSetting& s);

class RefPickCommand : public Command, protected GatheringLoop::Hooks {
 public:
  RefPickCommand(CommandContext& c, const model::reference::PickKind& kind);

  // -1 before the screen was first shown, 0 a sample pick pending, 1 confirmed, 2 cancelled.
  int settingsMode() const { return settingsMode_; }
  // The steps of the pick (the gathering loop's): nothing pending, the first corner set, a
  // selection made.
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kSelected = GatheringLoop::kGathered
  };
  int pickState() const { return step_; }
  const model::reference::PickConditions& conditions() const { return conditions_; }

 protected:
  // --- What each conversion gives -------------------------------------------------------------
  // Shows the command's screen over the frame (the command adds its own boxes from its own
  // state and takes them back, whatever closed the screen); gives gnModeSet.
  virtual int showScreen(model::reference::PickFrameForm& frame) = 0;
  // The closing right click: the conversion and its messages.
  virtual void convert() = 0;
  // The command's own fields of the stored record: read (frameWhole: the frame's values were all
  // taken) and written.
  virtual void loadExtras(const model::plan_files::PickSetting& stored, bool frameWhole) { (void)stored, (void)frameWhole; }
  // Whether the stored record fills the first screen at all (else it keeps its new values).
  virtual bool storedUsable(const model::plan_files::PickSetting& stored) const {
    (void)stored;
    return true;
  }
  virtual void saveExtras(model::plan_files::PickSetting& s) const { (void)s; }
  // After a confirm and its save: false ends the command (a conversion that cannot start).
  virtual bool prepareConvert() { return true; }
  // The common end of the pick; a command adds its own steps and calls this.
  virtual void endPick();
  // What a conversion keeps of an area pick's candidates and of a single pick's, the elements
  // that come with a single pick (unless it took an element out), and a sample element taken.
  virtual std::vector<platform::cad::ElementNo> keepArea(std::vector<platform::cad::ElementNo> kept) { return kept; }
  virtual std::vector<platform::cad::ElementNo> keepSingle(std::vector<platform::cad::ElementNo> found) { return found; }
  virtual std::vector<platform::cad::ElementNo> companionsOf(platform::cad::ElementNo chosen) {
    (void)chosen;
    return {};
  }
  virtual void sampleTaken(platform::cad::ElementNo no) { (void)no; }
  // Whether a sample element gives anything at all; false leaves every setting as it was.
  virtual bool sampleUsable(platform::cad::ElementNo no) {
    (void)no;
    return true;
  }

  // --- Shared steps ----------------------------------------------------------------------------
  // Settings mode -1 and the screen: false when the command ends at once (after endPick; at
  // once without the reference control).
  bool startSettings();
  // The screen's round; false means the command is to end. A conversion whose screen keeps
  // settings of its own (rule lists, not the frame's values) does the round itself.
  virtual bool showSettingForm();
  // The reference drawing's mask of the picks; false when the storey has no reference layer.
  virtual bool applyMask();
  // A click while a sample pick is pending (settings mode 0): the default takes one sample
  // element with the left button and opens the screen again.
  enum class SampleStep { Stay, End, PassOn };
  virtual SampleStep sampleClick(short button, double x, double y);
  // The sample pick at a point; true: the screen is to open again.
  bool pickRefAttr(double x, double y);
  bool selectArea(platform::cad::Point a, platform::cad::Point b);
  bool toggleSelectAt(platform::cad::Point p);
  // Every selected element back to its own look.
  void unhighlightSelection();

  // The window gave the reference drawing's control; without it the conversions end at once.
  bool hasControl() const;
  DrawingControl& refControl();
  platform::cad::Document& ref() { return c_.editor.reference; }
  double pickTolerance();

  // The shown storey's fills made again after a conversion, and the plan unlocked and redrawn
  // with them, so that the tally told next stands over the new members.
  void refillPlan();

  // Both drawings locked and the busy pointer while a conversion runs; restored on every path.
  class ConvertLock {
   public:
    explicit ConvertLock(RefPickCommand& command);
    ~ConvertLock();
    ConvertLock(const ConvertLock&) = delete;
    ConvertLock& operator=(const ConvertLock&) = delete;

   private:
    RefPickCommand& c_;
    bool refLock_, planLock_;
  };

  bool onReferenceClick(short button, double x, double y) override;
  bool stepBack() override;
  void finish() override { endPick(); }

  CommandContext& c_;
  const model::reference::PickKind& kind_;
  model::reference::PickConditions conditions_;
  int settingsMode_ = -1;
  platform::cad::Point first_;

 private:
  void showConverting(bool on);

  // The gathering loop's hooks (gathering_loop.h): the right button picks at the second corner
  // too, a pick that finds nothing is no fault, a box that gathers nothing is told, and the right
  // button with a selection converts and ends.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override;
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override;
  bool confirmGathering() override;
  void restart() override;
  void beep() override {}  // the pick never beeps
  void gatheredGuide() override;
  bool firstPicked(GatheringLoop& loop) override;
  void boxMissed(GatheringLoop& loop) override;
  void pickMissed(GatheringLoop&, platform::cad::Point) override {}
  bool gatheredBack(GatheringLoop& loop) override;

  GatheringLoop loop_{*this, step_, true};
};

}  // namespace planeditor::commands::reference
