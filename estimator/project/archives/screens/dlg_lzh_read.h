#pragma once
// dlgLzhRead ("圧縮読込"): the restore chooser. The folder box with "参照" lists the folder's
// first parts of project saves (read as the box is left, on Enter and after 参照: folder_box.h);
// "読込" restores the ticked ones into the current folder and closes.
#include <QDialog>

#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/project/manager_dialogs/tick_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::project::archives::screens {

class FolderBox;

class dlgLzhRead : public QDialog {
  Q_OBJECT
 public:
  dlgLzhRead(ProjectArchiveRestore& op, QWidget* parent = nullptr);

  // The list refilled from the folder box.
  void Lzh_Read_Proc();
  // "参照": the folder chooser fills the folder box (kept as it was when cancelled).
  void browse();
  // "読込": the ticked saves restored (a folder typed and not yet listed is listed instead); the
  // chooser closes after a read. With none ticked it says so ("読込むファイルが選択されていません。")
  // and stays.
  void read();
  const RestoreSummary& summary() const { return summary_; }

  QLabel* Label1 = nullptr;  // 読込先ドライブ名
  QLineEdit* txtFolder = nullptr;
  // Where 参照 starts while the folder box is empty (the folder used last).
  QString startFolder;
  QPushButton* cmdBrowse = nullptr;
  QLabel* Label2 = nullptr;  // the question
  ui::Grid* vaSpread1 = nullptr;
  QPushButton* cmdAllSelect = nullptr;
  QPushButton* cmdAllClear = nullptr;
  QPushButton* cmdRead = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void fill(const std::filesystem::path& folder);
  ProjectArchiveRestore& op_;
  FolderBox* folderBox_ = nullptr;
  manager_dialogs::TickList list_;
  RestoreSummary summary_;
};

}  // namespace estimator::project::archives::screens
