#pragma once
// "科目ﾏｽﾀｰﾒﾝﾃ" (Form_M06): the earthwork subjects of the earthwork master (mode 0, ﾒﾝﾃﾅﾝｽ → 土工事
// → 科目ﾏｽﾀｰ) or of the open project (mode 1, the frame's "土工事科目設定"). "O K" checks (a
// refusal names its row and keeps the screen open; in a project also the subjects the hand
// take-off sheets still use) and writes the table in one transaction; "ｷｬﾝｾﾙ" and the close box
// write nothing.
#include <QPushButton>
#include <functional>
#include <optional>

#include "estimator/masters/earthwork_subjects.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class SubjectsScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  // Mode 0: the master the function opens, held for the screen's life.
  SubjectsScreen(std::function<platform::db::Connection()> openMaster, QWidget* parent = nullptr);
  // Mode 1: the open project.
  SubjectsScreen(platform::db::Connection& project, QWidget* parent = nullptr);
  ~SubjectsScreen() override;

  ui::Grid* SS = nullptr;
  QPushButton* ok = nullptr;      // Cmd(0) "O K"
  QPushButton* cancel = nullptr;  // Cmd(1) "ｷｬﾝｾﾙ"
  // "O K"'s checks and write: true when the subjects were written.
  bool save();

 protected:
  bool onLoad() override;
  // Only "O K" writes: "ｷｬﾝｾﾙ" and the close box leave the table as it was.
  bool holdsEdits() const override { return ok_; }
  bool checkEdits() override;
  void writeEdits() override;
  void onUnload() override;

 private:
  void build();
  std::vector<SubjectRow> rows() const;
  platform::db::Connection& db() { return project_ ? *project_ : *own_; }

  std::function<platform::db::Connection()> open_;
  platform::db::Connection* project_ = nullptr;
  std::optional<platform::db::Connection> own_;
  bool ok_ = false;
};

}  // namespace estimator::masters::screens
