#pragma once
// The property commands: one member at a time (70, also the quick edit of a right click with
// no command running) and the members of one kind gathered by rectangles and picks (71). Both
// open the kind's property screen modally, take the edit records it posts, write the members
// back with their attached members following, and paint the fills of everything they wrote
// again when they end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/model/member/edit_record.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::property {

// What the commands read of the window: the quick-edit switch (1 while a right click's edit
// runs) and the target option chosen in the frame (optSpType).
struct PropertyHooks {
  std::function<int()> quickEdit;
  std::function<int()> targetOption;
};

inline constexpr const char* kTitleCheck = "プロパティ編集 確認";
inline constexpr const char* kTitleFault = "プロパティ編集 不正";
inline constexpr const char* kHiddenLayer = "不正な表示状態で部位調整を行うことは出来ません";
inline constexpr const char* kNoTarget = "システム情報が不正です";
inline constexpr const char* kScreenFailed = "指定部位情報が不正である可能性があります";
inline constexpr const char* kWriteFailed = "プロパティ編集に失敗しました";
inline constexpr const char* kMixedColumns =
    "[柱][SB柱]部位が混在しています。同時にプロパティ変更することは出来ません";

// What both commands share: the start, the write-back and the end.
class PropertyCommandBase : public Command {
 protected:
  PropertyCommandBase(CommandContext& c, int frame, std::string startGuide);
  bool execute() override;
  void beep() override { c_.messages.beep(); }

  // The kinds a pick accepts for the target (columns take set-back columns, wall openings both).
  static std::vector<model::member::I2> acceptedKinds(int target);
  model::member::PickContext pickContext(bool quick);
  // Writes one edited member; linkLevel: the footing's column takes its level (areaLink: only
  // a level of its own, the storey's otherwise). False when nothing could be written.
  bool writeBack(int kind, model::member::SpEditInf& e, bool linkLevel, bool areaLink);
  // The end: highlights off, the screen gone; end: the layer state back, the fills repainted,
  // the frame hidden; otherwise ready again.
  void close(bool end);
  bool readTarget();

  CommandContext& c_;
  int frame_;
  std::string startGuide_;
  int target_ = 0;
  std::vector<std::string> refill_;
  std::optional<platform::cad::LayerInfo> markLayer_;
  std::unique_ptr<model::member::SpPropertyScreen> screen_;
};

// 70: "プロパティ編集".
class EditPropertyCommand : public PropertyCommandBase {
 public:
  explicit EditPropertyCommand(CommandContext& c);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override { return false; }
  void finish() override { close(true); }

 private:
  bool quick() const;
  // Opens the screen; false when it failed (the record is kept when it was confirmed).
  bool showScreen(int kind);

  std::string group_;
  bool quick_ = false;
  int editKind_ = 0;
  bool ok_ = false;
  int link_ = 0;
  model::member::SpEditInf edit_;
};

// 71: "プロパティ編集[領域]". The members are gathered on the gathering loop (gathering_loop.h):
// any button sets the first corner, a left click off every member starts a further box.
class EditAreaPropertyCommand : public PropertyCommandBase, protected GatheringLoop::Hooks {
 public:
  explicit EditAreaPropertyCommand(CommandContext& c);

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override { return loop_.back(); }
  void finish() override { close(true), reset(); }
  void beep() override { PropertyCommandBase::beep(); }

 private:
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kGathered = GatheringLoop::kGathered,
    kFurtherCorner = GatheringLoop::kFurtherCorner
  };
  bool showScreen();
  void collect();
  bool writeAll();
  void reset();

  // The loop's hooks.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override { c_.plan.resetRubber(); }
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override;
  bool confirmGathering() override;
  void restart() override {
    close(false);
    reset();
  }
  void gatheredGuide() override;
  bool firstClick(GatheringLoop& loop, short button, platform::cad::Point at) override;
  void pickMissed(GatheringLoop& loop, platform::cad::Point at) override;

  model::member::MemberSelection selection_;
  std::vector<model::member::SpEditInf> edits_;
  bool ok_ = false;
  int received_ = -1;  // members the screen posted; -1 before its OK
  int link_ = 0;
  GatheringLoop loop_{*this, step_};
};

void registerPropertyCommands(CommandContext& context);

}  // namespace planeditor::commands::property
