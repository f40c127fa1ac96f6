#pragma once
// The list-addition dialogs (frmListFoundation, frmListPillar, frmListBeam, frmListWall,
// frmListFloor, frmListBsFloor, frmListWOpen): a section mark the estimating program's lists do
// not hold yet, with its main sizes, added to "断面リスト.csv" and "追加リスト.csv" for the current
// storey. The member tree's pop-up "リスト追加" opens them; the section-list reload (command 90)
// is registered beside them.
#include <QDialog>
#include <QString>
#include <functional>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/section_marks.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace planeditor::shell::dialogs {

class frmListAdd : public QDialog {
  Q_OBJECT
 public:
  frmListAdd(model::EditorContext& context, model::plan_files::AddDialog kind, QWidget* parent = nullptr);

  model::plan_files::AddDialog kind() const { return kind_; }
  // The boxes by their control names: "KIGOU", "X", "Y", "Z", "BUI" (nullptr where the kind has
  // none).
  QLineEdit* box(const QString& name) const;
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  // True once an entry was written.
  bool added() const { return added_; }

  // The form name of a dialog ("frmListPillar").
  static QString formName(model::plan_files::AddDialog kind);

 private:
  void okClicked();
  model::plan_files::AddInput input() const;

  model::EditorContext& context_;
  model::plan_files::AddDialog kind_;
  QLineEdit* mark_ = nullptr;
  QLineEdit* x_ = nullptr;
  QLineEdit* y_ = nullptr;
  QLineEdit* z_ = nullptr;
  QLineEdit* bui_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool added_ = false;
};

// The dialog a member-tree kind node opens ("独立基礎", "柱", "SB柱", "壁", "梁", "床", "礎版",
// "壁建具"), with the kind written for the column dialog's two nodes (5 or 6); nullopt for any
// other text.
struct ListAddTarget {
  model::plan_files::AddDialog dialog;
  int kind;
};
std::optional<ListAddTarget> listAddTarget(const QString& nodeText);

// Runs the dialog of the node modally (through the dialog service, under its form name); true
// when an entry was added. After an addition the member tree is rebuilt (rebuildTree) and the
// kind's node opened and selected again, so the new mark shows.
bool runListAddition(model::EditorContext& context, QTreeWidget* tree, const QString& nodeText,
                     const std::function<void()>& rebuildTree, QWidget* owner);

// The member tree's pop-up: a right click selects the node under the pointer and, on a kind node
// that has a dialog, offers "リスト追加(&A)..."; afterwards, while a command runs, afterAdding is
// told the member kind so the window can show that kind's placement frame again.
void attachListAddition(model::EditorContext& context, QTreeWidget* tree, std::function<void()> rebuildTree,
                        std::function<void(int)> afterDialog, QWidget* owner);

// Command 90 "断面ﾘｽﾄﾛｰﾄﾞ(&L)" with the window's boxes, progress window and member tree.
void registerListCommands(commands::CommandContext& commandContext, std::function<void()> rebuildTree);

}  // namespace planeditor::shell::dialogs
