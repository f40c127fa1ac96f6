#pragma once
// Frm_FDD_Write: the compressed save of a project (mode 0), of a plan data set (mode 1) or of
// both (mode 2). The folder box with "参照" is where the save dialog starts (the last folder
// used); "保存" asks for the save's path in that dialog, asks again after a refused title, saves
// and closes.
#include <QDialog>
#include <filesystem>

#include "estimator/project/archives/project_archive_save.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project::archives::screens {

// What the screen saves: the project's name (modes 0 and 2), the plan data set's name and its
// folder (modes 1 and 2).
struct SaveSubject {
  QString project;
  QString dataSet;
  std::filesystem::path dataSetFolder;
};

class Frm_FDD_Write : public QDialog {
  Q_OBJECT
 public:
  Frm_FDD_Write(ProjectArchiveSave& op, SaveMode mode, SaveSubject subject, const QString& folder,
                QWidget* parent = nullptr);

  // "保存": true when a save ran (the screen is closed then), false when the dialog was cancelled
  // or gave nothing to save.
  bool save();
  // "参照": the folder chooser fills the folder box (kept when cancelled).
  void browse();
  // The folder of the last save, or as typed: the next screen's start.
  QString folder() const;
  // How the last save ended; Stopped when nothing ran.
  SaveEnd end() const { return end_; }

  QLabel* Label1 = nullptr;   // 物件ファイル名 / 伏図データ名
  QLabel* lblName1 = nullptr;
  QLabel* Label2 = nullptr;   // 伏図データ名 (mode 2)
  QLabel* lblName2 = nullptr;
  QLabel* Label3 = nullptr;   // 保存先
  QLineEdit* txtFolder = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QLabel* Label4 = nullptr;   // the question
  QLabel* lblStatus = nullptr;  // 書込み中, while the parts are written
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  ProjectArchiveSave& op_;
  SaveMode mode_;
  SaveSubject subject_;
  SaveEnd end_ = SaveEnd::Stopped;
};

}  // namespace estimator::project::archives::screens
