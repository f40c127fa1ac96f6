#pragma once
// The bulk check lists of the project manager: Frm_MoveSelect ("一括移動選択", marks projects of a
// folder for a move) and Frm_DELETE2 ("一括削除", deletes or trashes the ticked projects). Both
// show the folder's projects as the project list does (same query, sort and colours, the sort
// state shared through "ZOVEZIZAZ.ini") with a tick column in front. A list of its own sort (the
// bulk save's) keeps the query and colours but sorts by itself and stores nothing.
#include <QDialog>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/operations/project_delete.h"
#include "estimator/project/project_list.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ui {
class Grid;
}

namespace estimator::project::manager_dialogs {

class CheckList : public QDialog {
  Q_OBJECT
 public:
  // layoutFile: "ZOVEZIZAZ.ini" of the system folder; folderText: ServerRoot + folder as shown.
  CheckList(const QString& formName, const QString& caption, platform::db::Connection& basicInfo, std::string folder,
            const QString& folderText, std::filesystem::path layoutFile, SessionLiveness live, QWidget* parent);

  // The ticked projects, in list order.
  std::vector<std::string> ticked() const;
  void tickAll(bool on);
  // The data rows, in list order.
  const std::vector<ProjectListRow>& rows() const { return rows_; }
  // A header click on grid column c (2 to 5: the list's columns 1 to 4).
  void headerClick(int c);

  ui::Grid* vaSpread1 = nullptr;
  QLineEdit* imText2 = nullptr;
  QPushButton* cmdAllCheck = nullptr;
  QPushButton* cmdAllClear = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  // A list sorted by itself, not by the project list's stored sort: newest first, then by name,
  // as it opens; a header click sorts by its column (ascending at its first click, then
  // alternating), the name the second key ascending. At least minimumRows rows.
  struct OwnSort {
    int minimumRows;
  };
  CheckList(const QString& formName, const QString& caption, platform::db::Connection& basicInfo, std::string folder,
            const QString& folderText, OwnSort own, SessionLiveness live, QWidget* parent);
  QVBoxLayout* body() const { return body_; }
  const std::string& folder() const { return folder_; }
  // The list read again with only the rows the filter keeps.
  void setFilter(ProjectListFilter filter);

 private:
  void build(const QString& formName, const QString& caption, const QString& folderText);
  void CheckListRead();
  // The own sort: by name, then by the chosen column (none yet: date, newest first).
  void sortOwn();
  void render();
  void CheckListColorRead();

  platform::db::Connection& conn_;
  std::string folder_;
  std::filesystem::path layoutFile_;
  SessionLiveness live_;
  std::vector<ProjectListRow> rows_;
  SortState sort_;
  std::optional<OwnSort> own_;
  int ownColumn_ = 0;                       // the own sort's last clicked column (0: none yet)
  std::array<int, 5> ownOrders_{0, 0, 0, 0, 0};  // per column: 0 never clicked, 1 ascending, 2 descending
  ProjectListFilter filter_;
  QVBoxLayout* body_ = nullptr;
};

class Frm_MoveSelect : public CheckList {
  Q_OBJECT
 public:
  Frm_MoveSelect(platform::db::Connection& basicInfo, std::string folder, const QString& folderText,
                 std::filesystem::path layoutFile, SessionLiveness live = {}, QWidget* parent = nullptr);
  // After OK: the marks (every ticked project, with the folder); nothing after cancel.
  const std::vector<std::string>& marks() const { return marks_; }

 private:
  std::vector<std::string> marks_;
};

class Frm_DELETE2 : public CheckList {
  Q_OBJECT
 public:
  Frm_DELETE2(operations::ProjectDelete& op, platform::db::Connection& basicInfo, std::string folder,
              const QString& folderText, std::filesystem::path layoutFile, SessionLiveness live = {},
              QWidget* parent = nullptr);

  QRadioButton* Option1 = nullptr;  // to the trash
  QRadioButton* Option2 = nullptr;  // for good
  const operations::BulkDeleteResult& result() const { return result_; }

 private:
  void ok();

  operations::ProjectDelete& op_;
  operations::BulkDeleteResult result_;
};

}  // namespace estimator::project::manager_dialogs
