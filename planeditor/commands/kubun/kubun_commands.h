#pragma once
// The category commands: the structure division of members (85), set with the code dialog
// frmKubunID the category window shares. The dialog is the window's; the commands reach it
// through the context's category part (kubun_dialogs.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/gathering_loop.h"
#include "planeditor/commands/kubun/kubun_dialogs.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::commands::place {
struct PlaceServices;
}

namespace planeditor::commands::kubun {

// The display text of the code in the structure-division list (codes compared without regard
// to letter case), empty when the list has none; the dialog's name label.
std::string kubunName(const std::vector<model::start::MasterEntry>& list, const std::string& code);

inline constexpr const char* kDivisionTitle = "躯体区分設定";
inline constexpr const char* kDivisionStartGuide =
    "躯体区分設定を行う部位を指定してください(左ボタン:領域選択/右ボタン:要素指定)";
inline constexpr const char* kDivisionFailed = "躯体区分設定に失敗しました";
inline constexpr const char* kAskClear = "IDが指定されていません。クリアしますか？";

// 85: members of the current storey picked by a rectangle (then toggled one by one, a right
// click ending) or by one right click take one structure division, written into every figure
// of each member's group. The target option of frame 20 narrows the kinds searched. The
// gathering runs on the gathering loop (gathering_loop.h), without a further box.
class StructDivisionCommand : public Command, protected GatheringLoop::Hooks {
 public:
  StructDivisionCommand(CommandManager& manager, CommandContext& context);
  bool execute() override;

  const model::member::MemberSelection& picked() const { return picked_; }
  int targetKind() const { return target_; }

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override { return loop_.back(); }
  void beep() override;
  void finish() override;

 private:
  enum Step {
    kFirstCorner = GatheringLoop::kFirstCorner,
    kSecondCorner = GatheringLoop::kOppositeCorner,
    kPicking = GatheringLoop::kGathered
  };
  std::vector<model::member::I2> searchedKinds() const;
  void readTarget();
  void setCode();
  void reset();

  // The loop's hooks.
  void showBox(platform::cad::Point corner) override;
  void hideBox() override;
  bool gatherBox(platform::cad::Point a, platform::cad::Point b) override;
  bool togglePick(platform::cad::Point at) override;
  bool confirmGathering() override;
  void restart() override { reset(); }
  void gatheredGuide() override;
  bool firstClick(GatheringLoop& loop, short button, platform::cad::Point at) override;
  void pickMissed(GatheringLoop& loop, platform::cad::Point at) override;

  CommandManager& manager_;
  CommandContext& c_;
  place::PlaceServices& place_;
  model::member::MemberSelection picked_;
  int target_ = 0;
  std::optional<platform::cad::LayerInfo> markLayer_;
  GatheringLoop loop_{*this, step_};
};

// Registers the category commands built (49, 85) on the context.
void registerKubunCommands(CommandContext& context);

}  // namespace planeditor::commands::kubun
