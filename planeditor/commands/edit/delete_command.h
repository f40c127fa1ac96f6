#pragma once
// Member delete (76): members of the current storey gathered by rectangles (a member crossing
// one counts) and single picks, or one member by a right click, deleted after a question in
// one drawing call together with the openings and sleeves their slabs, beams and walls carry.
// The command sets no undo mark of its own, so the undo that follows takes back every deletion
// it made. Its member type is its own, kept for its next start.
#include <string>

#include "planeditor/commands/edit/gathering_command.h"

namespace planeditor::commands::edit {

inline constexpr const char* kDeleteTitle = "部位削除 確認";
inline constexpr const char* kDeleteGuide = "削除する部位を指定してください(左ボタン:領域選択/右ボタン:要素指定)";
inline constexpr const char* kDeleteCornerGuide = "部位の削除領域2点目(対角点)を指定してください";
inline constexpr const char* kDeleteNothing = "選択されている部位がありません。選択しなおしてください";
inline constexpr const char* kDeleteAsk = "選択されている部位を削除します。宜しいですか？";
inline constexpr const char* kDeleteFailed = "部位削除に失敗しました";

class DeleteCommand : public GatheringCommand {
 public:
  DeleteCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onText(const std::string& text, short button) override;
  // The end: the mark layer's flags back, the frame hidden, the member type kept.
  void finish() override;
  std::vector<model::member::I2> kinds() const override { return acceptedKinds(kind_); }
  void firstClick(short button, double x, double y) override;
  void confirm() override { deleteAndRestart(); }
  void restart() override;

 private:
  void readKind();
  // False when the drawing deleted nothing it was asked to.
  bool deleteSelection();
  void deleteAndRestart();
  void clearDrawing();

  model::member::I2 kind_ = 0;
};

}  // namespace planeditor::commands::edit
