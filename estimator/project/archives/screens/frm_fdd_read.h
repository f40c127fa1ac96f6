#pragma once
// Frm_FDD_Read: the restore of a master save ("ﾏｽﾀｰ圧縮ﾌｧｲﾙ読込") or a plan data save
// ("伏図ﾃﾞｰﾀ圧縮ﾌｧｲﾙ読込"). The folder box with "参照" lists the folder's first parts of the
// kind, newest first (read as the box is left, on Enter and after 参照: folder_box.h); "読込"
// (or a double click) restores the active row's save, and "読込先ﾌｫﾙﾀﾞの選択" restores a first
// part picked anywhere. The screen closes after a read.
#include <QDialog>

#include "estimator/project/archives/archive_restore.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::project::archives::screens {

class FolderBox;

class Frm_FDD_Read : public QDialog {
  Q_OBJECT
 public:
  Frm_FDD_Read(ArchiveRestore& op, const QString& folder, QWidget* parent = nullptr);

  // The list refilled from the folder box.
  void FDD_Read_Proc();
  // "参照": the folder chooser fills the folder box.
  void browse();
  // "読込": the active row's save restored (a folder typed and not yet listed is listed instead).
  void read();
  // "読込先ﾌｫﾙﾀﾞの選択": a first part picked in the file dialog (asked again for a file that is
  // not there or of another extension), restored at once.
  void pickFile();
  QString folder() const;

  QLabel* Label1 = nullptr;  // 読込先ドライブ名
  QLineEdit* txtFolder = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QLabel* Label2 = nullptr;  // the question
  ui::Grid* vaSpread1 = nullptr;
  QPushButton* cmdRead = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdFolder = nullptr;

 private:
  void fill(const std::filesystem::path& folder);
  void readFile(const std::filesystem::path& firstPart);
  ArchiveRestore& op_;
  FolderBox* folderBox_ = nullptr;
  int filled_ = 0;
};

}  // namespace estimator::project::archives::screens
