#pragma once
// Frm_SelectWrite ("一括圧縮保存"): the ticked projects of a data folder saved one after the
// other into one save location, each as its own compressed save, optionally with its register
// values as side files. The list is the bulk check list's, narrowed by management number and
// date.
#include <filesystem>

#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/manager_dialogs/check_lists.h"

class QCheckBox;

namespace estimator::project::archives::screens {

class Frm_SelectWrite : public manager_dialogs::CheckList {
  Q_OBJECT
 public:
  Frm_SelectWrite(ProjectArchiveSave& op, platform::db::Connection& basicInfo, std::string folder,
                  const QString& folderText, SessionLiveness live = {}, QWidget* parent = nullptr);

  // "絞り込み" (or Enter in a filter box): false when a date is not whole or the dates are the
  // wrong way round (the message shown then).
  bool filter();
  // "参照": the folder of the chosen path becomes the save location.
  void browse();
  // "ＯＫ": the bulk save; the screen closes once the run has started.
  void ok();

  QLineEdit* txtNumber = nullptr;
  QLineEdit* txtDateFrom = nullptr;
  QLineEdit* txtDateTo = nullptr;
  QPushButton* cmdFilter = nullptr;
  QLineEdit* txtFolder = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QCheckBox* chkSide = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // "物件がありません" when the list holds no project.
  void sayWhenEmpty();
  ProjectArchiveSave& op_;
  bool shown_ = false;
};

// A date box's text: "" for the empty mask, the date as "YYYY/MM/DD", or nothing when it is no
// date.
std::optional<std::string> dateOfBox(const QString& text);

}  // namespace estimator::project::archives::screens
