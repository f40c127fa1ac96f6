#pragma once
// Frm_Mst_Write ("マスター圧縮保存"): the ticked masters saved as one compressed save. The save
// dialog starts in the folder given (the last folder used).
#include <QDialog>
#include <vector>

#include "estimator/project/archives/master_archive_save.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project::archives::screens {

class Frm_Mst_Write : public QDialog {
  Q_OBJECT
 public:
  Frm_Mst_Write(MasterArchiveSave& op, const QString& folder, QWidget* parent = nullptr);

  // "保存": true when a save ran; the screen is closed then, unless copying the masters failed.
  bool save();
  void tickAll(bool on);
  // Where the save dialog starts: the folder given, then the one the last save went to.
  QString folder() const { return folder_; }
  SaveEnd end() const { return end_; }

  std::vector<QCheckBox*> chkMaster;  // in savedMasters' order
  QLineEdit* txtName = nullptr;       // 保存ファイル名
  QLabel* lblStatus = nullptr;        // 書込み中, while the parts are written
  QPushButton* cmdAllOn = nullptr;
  QPushButton* cmdAllOff = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  MasterArchiveSave& op_;
  QString folder_;
  SaveEnd end_ = SaveEnd::Stopped;
};

}  // namespace estimator::project::archives::screens
