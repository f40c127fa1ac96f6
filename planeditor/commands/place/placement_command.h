#pragma once
// The placer, the loop every member placement command runs: the start check, the frame, the
// drag preview, the events, the notices of the placement frame, the guidance, the end-or-restart
// step and the failure message; and the footing (50) and column (54) placements built on it.
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/place/sb_offsets.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/placement.h"

namespace planeditor::commands::place {

// What a placement asks of the main window's placement frame.
class PlaceFrame {
 public:
  virtual ~PlaceFrame() = default;
  // Shows the frame of the member kind; -1 hides it.
  virtual void setPutFrame(int kind) = 0;
  // The placement type chosen for the kind (0 the first option).
  virtual int putType(int kind) const = 0;
  // The index in the kind's section list of the entry chosen in the combo box; -1 none.
  virtual int listIdx(int kind) const = 0;
  // The text of the level box (txtGL).
  virtual std::string levelText() const = 0;
  // The face alignment chosen (optAdFrmSet 0 to 6); -1 none.
  virtual int faceOption() const { return 2; }
  // The opening sizes confirmed in the frame (wall openings 11, slab openings 13 and 14).
  virtual std::array<double, 2> openSizes(int kind) const { return {0, 0}; }
  // The slab-opening position chosen in the frame (optFop 0 to 8); -1 none.
  virtual int openPosition() const { return -1; }
  // The member type chosen in the type frame (optSpType 0 to 13).
  virtual int spTypeChoice() const { return 0; }
  // The delete command's member type, kept for its next start.
  virtual void keepDeleteSpType() {}
  // The envelope frame's member option (opt2ptSpSpart 4, 6, 10, 11) and priority direction.
  virtual std::array<int, 2> envelopeChoice() const { return {4, 0}; }
  // The face-set frame's alignment (optFrmSet 0 to 6).
  virtual int frmSetChoice() const { return 0; }
  // The member kinds of the ticked boxes of the area copy's frame (chkSpType), in box order;
  // the single kind 0 for "全部位".
  virtual std::vector<int> checkedSpKinds() const { return {0}; }
  // The member type just placed (optSpType index): the first choice of the next frame that
  // offers a member type to edit.
  virtual void setPendingSpType(int index) { (void)index; }
};

// A placement frame made of the window's own calls (the window keeps its frame widgets).
class FunctionPlaceFrame : public PlaceFrame {
 public:
  std::function<void(int)> show;
  std::function<int(int)> type;
  std::function<int(int)> list;
  std::function<std::string()> level;
  std::function<int()> face;
  std::function<std::array<double, 2>(int)> sizes;
  std::function<int()> position;
  std::function<int()> spType;
  std::function<void()> keepDeleteType;
  std::function<std::array<int, 2>()> envelope;
  std::function<int()> frmSet;
  std::function<std::vector<int>()> spChecks;
  std::function<void(int)> pending;
  void setPutFrame(int kind) override {
    if (show) show(kind);
  }
  int putType(int kind) const override { return type ? type(kind) : 0; }
  int listIdx(int kind) const override { return list ? list(kind) : -1; }
  std::string levelText() const override { return level ? level() : std::string(); }
  int faceOption() const override { return face ? face() : 2; }
  std::array<double, 2> openSizes(int kind) const override { return sizes ? sizes(kind) : std::array<double, 2>{}; }
  int openPosition() const override { return position ? position() : -1; }
  int spTypeChoice() const override { return spType ? spType() : 0; }
  void keepDeleteSpType() override {
    if (keepDeleteType) keepDeleteType();
  }
  std::array<int, 2> envelopeChoice() const override { return envelope ? envelope() : std::array<int, 2>{4, 0}; }
  int frmSetChoice() const override { return frmSet ? frmSet() : 0; }
  std::vector<int> checkedSpKinds() const override { return spChecks ? spChecks() : std::vector<int>{0}; }
  void setPendingSpType(int index) override {
    if (pending) pending(index);
  }
};

// The command context's placement part: what the placements reach through the context (the
// editor, the plan drawing, the messages, the placement frame), the member model's state they
// share for the run (held by the editor context, so the storey copy and the other member passes
// share it too), their own state across commands and the window's dialogs they ask.
struct PlaceServices {
  // On the plan drawing of the command context, with its placement frame (which must be set).
  explicit PlaceServices(CommandContext& c)
      : context(c.editor), control(c.plan), messages(c.messages), frame(*c.frame), property(c.editor.spProperty),
        counters(c.editor.spCounters), index(c.editor.spIndex) {}
  model::EditorContext& context;
  DrawingControl& control;
  MessageBox& messages;
  PlaceFrame& frame;
  model::member::SpProperty& property;
  model::member::SpIdCounters& counters;
  model::member::SpGroupIndex& index;
  int lastPutSpType = 0;  // the member type the editing commands offer first
  // A member of the type (optSpType index) was placed: the editing commands offer it first.
  void placed(int spType) {
    lastPutSpType = spType;
    frame.setPendingSpType(spType);
  }
  // Key input of free beam and wall chains: on while a chain has a start point, which the arrow
  // keys' distance dialog measures from.
  bool keyOn = false;
  platform::cad::Point keyStart{};
  // The plan setting "Stair" "TextSize"; 800 (the built-in value) when the window gives none.
  std::function<double()> stairTextSize;
  // The wall connection position of the next opening (0 to 14), asked with the position given
  // before preselected; nullopt when the user cancels. Unset: the given one is taken.
  std::function<std::optional<int>(int)> askWallPosition;
  // The set-back column dialogs: the head's X and Y distances from the foot (the last ones
  // shown), and the offsets and rise H for the column entry; nullopt when cancelled. Unset: the
  // head is never asked, the offsets are the centred ones.
  std::function<std::optional<std::array<double, 2>>(std::array<double, 2>)> askSBHead;
  std::function<std::optional<SBOffsets>(int)> askSBOffsets;
  // The distance of parallel beam and wall placement; nullopt when cancelled (unset: cancelled).
  std::function<std::optional<double>()> askParallelDistance;

  model::member::BuildContext build();
  int markLayer() const;
  // The member and grid picker on the current storey, asking the user through the pick list
  // of the manager.
  model::member::PickContext pick(CommandManager& manager);
};

// The progress window while a command collects the storey's members it places into: the bar
// the share of the candidates looked at, at 100 when the collection ends; the window closes
// with this scope.
class HostProgress {
 public:
  HostProgress(PlaceServices& s, std::size_t candidates);
  ~HostProgress();
  HostProgress(const HostProgress&) = delete;
  HostProgress& operator=(const HostProgress&) = delete;
  // After the candidate at index i was looked at.
  void looked(std::size_t i);

 private:
  void show(int percent);
  model::StatusShown shown_;
  std::size_t count_;
  int last_ = -1;
};

inline constexpr const char* kHostCollectCaption = "･･･必要情報確認中です･･･しばらくお待ちください";
inline constexpr const char* kGridHidden = "通り芯非表示の状態で部位配置を行うことは出来ません";
inline constexpr const char* kNoFreePoint = "指定位置には部位を配置できる通り芯交点がありません";

// The notices of the placement frame a placement answers (PlacerRule::notices).
inline constexpr unsigned kTypeNotice = 1;     // "_PttypeChange_": the type read again, a restart
inline constexpr unsigned kSizeNotice = 2;     // "_SpsizeChgOK_": a restart (the sizes are read again)
inline constexpr unsigned kSectionNotice = 4;  // "_LindexChange_": the section read again (and the preview)

// What one placement step came to.
enum class PutResult {
  Done,     // placed, or refused with the command's own message
  Failed,   // the failure message follows
  Waiting,  // nothing happened (nothing picked, a point too close): the command waits at the step
};

// What sets one placement apart in the shared loop.
struct PlacerRule {
  int kind = 0;       // the placement frame shown, and read for the section and the type
  std::string title;  // "柱": the command "柱配置", its titles "柱配置 確認" / "柱配置 不正"
  // Placement type 1 places by two points (firstPoint, putInArea); without it every click places
  // once and the frame's type is never read.
  bool byArea = false;
  // The rubber band after the first of two points: a rectangle, or a line.
  platform::cad::RubberMode rubber = platform::cad::kRubberRect;
  // The cursor drags the member's outline (previewSize): clicks wait until it can be drawn, and
  // the command stays ready after each placement (it restarts only after a failure).
  bool preview = false;
  // The command places into members it finds at the start (findHosts); with none it ends
  // without a word. Its frame is shown only once the grid and the hosts are there.
  bool hosts = false;
  unsigned notices = kTypeNotice | kSectionNotice;
};

// The one placement loop every placing command runs (the placer): the start check, the frame,
// the drag preview, the two points of an area with their rubber band, the notices of the frame,
// the back step, the end-or-restart step (cmdEnd) and the failure message. A leaf gives its
// guidance (readyGuide) and its placement steps (putOnePoint; putInArea where it places by
// area).
//
// - Type 0, or a command without placement types: a click is one placement; the command
//   restarts after it (a preview command only after a failure).
// - Type 1 (byArea): the first click starts the rubber band, the second places; Backspace between
//   them restarts. Any other type fails and ends the command.
// - With a preview: Backspace restarts when ready, else tries the preview again; a click while
//   not ready repeats the not-ready guide as a message (unless another command drives it).
//
// The slab (52, 57) and line-member (51, 56, 59, 62) placements keep loops of their own: a slab
// picks bounding lines until the right button and steps back one line at a time, and works out
// its bays once for the command's life; a line member has seven placement types, chains whose
// back step takes the last member off again and the arrow keys' input.
class PlacementCommand : public Command {
 public:
  PlacementCommand(CommandManager& manager, PlaceServices& services, PlacerRule rule);
  bool execute() override;

  // Ready for a click: the preview is drawn (always, for a command without one, once started).
  bool ready() const { return ready_; }

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  bool onText(const std::string& text, short button) override;
  void finish() override;

  // The guidance of the ready state of the current type; with a preview not ready, what is
  // missing (a click says it again).
  virtual std::string readyGuide() const = 0;
  // The guidance after the first of two points.
  virtual std::string secondPointGuide() const { return {}; }
  // One placement at the click (text: the click's, which a driving command fills).
  virtual PutResult putOnePoint(platform::cad::Point at, const std::string& text) = 0;
  // The first of two points: false keeps waiting for it; the point may be moved (onto the
  // intersection picked).
  virtual bool firstPoint(platform::cad::Point& at) { return true; }
  virtual PutResult putInArea(platform::cad::Point a, platform::cad::Point b) { return PutResult::Failed; }
  // The preview's width and height; nullopt when it cannot be drawn (the command is not ready).
  virtual std::optional<std::array<double, 2>> previewSize() { return std::nullopt; }
  // The group names of the members the command places into (rule.hosts).
  virtual std::vector<std::string> findHosts() { return {}; }
  // Another command drives this one: clicks carry their data and need no preview.
  virtual bool driven() const { return false; }
  // Clears the placement record, and what a leaf keeps of its steps.
  virtual void clearPutInf();

  void cmdEnd(bool end);
  void failed();
  const std::string& title() const { return rule_.title; }

  CommandManager& manager_;
  PlaceServices& s_;
  const int kind_;
  int clicks_ = 0;
  platform::cad::Point first_{};
  int putType_ = 0;
  int listIdx_ = 0;
  model::member::SpPutInf put_;
  std::vector<std::string> hosts_;

 private:
  void readFrame();
  bool setPutDrag();
  PlacerRule rule_;
  bool ready_ = false;
};

// Footings (kind 1) and columns (kind 5): one member on one intersection, or one on every free
// intersection of a rectangle.
class PointMemberCommand : public PlacementCommand {
 public:
  PointMemberCommand(CommandManager& manager, PlaceServices& services, int kind);

 protected:
  std::string readyGuide() const override;
  std::string secondPointGuide() const override;
  PutResult putOnePoint(platform::cad::Point at, const std::string& text) override;
  PutResult putInArea(platform::cad::Point a, platform::cad::Point b) override;

 private:
  // The free intersections inside the rectangle (or near the point); nullopt when they cannot
  // be looked for.
  std::optional<std::vector<platform::cad::ElementNo>> areaCrossPoints(platform::cad::Point a, platform::cad::Point b);
  bool putOnCrossPoint(platform::cad::ElementNo cross);
  bool freeFor(platform::cad::ElementNo cross);
};

// What a storey copy shares with the placements: the id counters and the stairs mark size.
model::FloorCopyHooks floorCopyHooks(PlaceServices& services);

// The context's placement part, made on the first call; the context's frame must be set by then.
PlaceServices& placementPart(CommandContext& context);

// Registers every placement built: 50, 54, the line members (51, 56, 59, 62), stairs (61),
// sleeves (63), wall openings (60), slab openings (53, 58) and slabs (52, 57), on the context's
// placement part (made when it has none) and its slab hooks.
void registerPlaceCommands(CommandContext& context);

}  // namespace planeditor::commands::place
