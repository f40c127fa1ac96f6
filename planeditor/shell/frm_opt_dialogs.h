#pragma once
// The option dialogs of the plan: the key that confirms the member property screens
// (frmOptEnterKey "プロパティ画面設定") and the search of a member by kind and ID
// (frmOptIDSearch "ＩＤ検索").
#include <QDialog>

#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/floor_commands.h"

class QButtonGroup;
class QLineEdit;

namespace planeditor::shell {

class frmOptEnterKey : public QDialog {
  Q_OBJECT
 public:
  frmOptEnterKey(model::EditorContext& context, QWidget* parent = nullptr);
  void choose(int option);
  // "確定": the chosen option becomes the setting and the settings file is written.
  void confirm();

 private:
  model::EditorContext& context_;
  QButtonGroup* options_;
};

class frmOptIDSearch : public QDialog {
  Q_OBJECT
 public:
  frmOptIDSearch(model::EditorContext& context, commands::IdSearch& search, commands::DrawingControl& plan,
                 QWidget* parent = nullptr);
  void setKind(int kind);
  void setIdText(const QString& text);
  // "検索".
  void search();

 private:
  model::EditorContext& context_;
  commands::IdSearch& search_;
  commands::DrawingControl& plan_;
  QButtonGroup* kinds_;
  QLineEdit* id_;
};

}  // namespace planeditor::shell
