#pragma once
// Member delete (76): members of the current storey gathered by rectangles (a member crossing
// one counts) and single picks, or one member by a right click, deleted after a question in
// one drawing call together with the openings and sleeves their slabs, beams and walls carry.
// The command sets no undo mark of its own, so the undo that follows takes back every deletion
// it made. Its member type is its own, kept for its next start.
#include <string>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/pick.h"

namespace planeditor::commands::edit {

inline constexpr const char* kDeleteTitle = "部位削除 確認";
inline constexpr const char* kDeleteGuide = "削除する部位を指定してください(左ボタン:領域選択/右ボタン:要素指定)";
inline constexpr const char* kDeleteCornerGuide = "部位の削除領域2点目(対角点)を指定してください";
inline constexpr const char* kDeleteSelectGuide = "選択追加または除外する部位を指定してください(右ボタン:選択終了)";
inline constexpr const char* kDeleteNothing = "選択されている部位がありません。選択しなおしてください";
inline constexpr const char* kDeleteAsk = "選択されている部位を削除します。宜しいですか？";
inline constexpr const char* kDeleteFailed = "部位削除に失敗しました";

class DeleteCommand : public Command {
 public:
  DeleteCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override;
  void beep() override { s_.messages.beep(); }
  // The end: the mark layer's flags back, the frame hidden, the member type kept.
  void finish() override;

 private:
  enum Step { kFirstCorner, kOppositeCorner, kSelected, kFurtherCorner };
  void readKind();
  void startCorner(double x, double y);
  void selectionStep();
  bool selectRect(double x, double y);
  // False when the drawing deleted nothing it was asked to.
  bool deleteSelection();
  void deleteAndRestart();
  // Back to the first step, the selection dropped; the command stays.
  void restart();
  void clearDrawing();

  CommandManager& manager_;
  place::PlaceServices& s_;
  model::member::I2 kind_ = 0;
  platform::cad::Point first_{};
  model::member::MemberSelection selection_;
  MarkLayerState marks_;
};

}  // namespace planeditor::commands::edit
