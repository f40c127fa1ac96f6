#pragma once
// The name lists behind page 3's buttons.
//
// Frm_G3_S4_edit ("躯体区分名設定"): the 99 structure divisions, selected / code / name / floor area
// / volume; division 1 is always selected. "閉じる" saves the list in one transaction and closes;
// a failed save shows "物件概要３躯体区分登録エラー" and keeps the editor with its edits.
// Frm_G3_S4 ("躯体区分名称"): the selected divisions' codes and names, read-only, kept on top
// beside the take-off screens; one at a time.
// Frm_G3_S6: the exterior-works names of codes 80-99. Edit mode ("外構名称設定", modal) saves on
// closing, in one transaction; a failed save shows "物件概要３外構名称登録エラー" and keeps the dialog
// with its edits. View mode ("外構名称") is a read-only list on top; one dialog at a time.
#include <QDialog>
#include <QPushButton>

#include "estimator/project/header/overview_divisions.h"
#include "estimator/project/header/overview_exclusions.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

class Frm_G3_S4_edit : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_G3_S4_edit(platform::db::Connection& project, QWidget* parent = nullptr);

  header::StructureDivisions divisions() const;
  // The save of "閉じる"; false (shown) when it failed.
  bool save();

  ui::Grid* vaSpread1 = nullptr;
  QPushButton* CmdClose = nullptr;

 protected:
  // "閉じる" (accept) saves first and stays open when that fails; the close box and Escape
  // (reject) close without saving.
  void done(int result) override;

 private:
  platform::db::Connection& project_;
};

class Frm_G3_S4 : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_G3_S4(platform::db::Connection& project, QWidget* parent = nullptr);
  ~Frm_G3_S4() override;
  // True while a viewer is open (g_bOpen).
  static bool isOpen();

  ui::Grid* vaSpread1 = nullptr;
  QPushButton* CmdClose = nullptr;
};

class Frm_G3_S6 : public QDialog {
  Q_OBJECT
 public:
  Frm_G3_S6(platform::db::Connection& project, bool viewMode, QWidget* parent = nullptr);
  ~Frm_G3_S6() override;
  static bool isOpen();

  header::ExteriorNames names() const;
  bool viewMode() const { return view_; }

  ui::Grid* SS = nullptr;
  QPushButton* cmd_Close = nullptr;

 protected:
  // In edit mode every way of closing saves first; a failed save keeps the dialog with its
  // edits, and then Escape and the close box leave without saving.
  void done(int result) override;

 private:
  platform::db::Connection& project_;
  bool view_;
  bool saveFailed_ = false;
};

// Frm_G3_S3 ("部材別歩掛計算設定"): the productivity exclusions of the 35 rebar grades, concrete
// strengths and formwork kinds. "閉じる" saves the three lists in one transaction and closes (a
// failed save shows the error and keeps the dialog with its ticks); "ｷｬﾝｾﾙ" and the close box
// close without saving.
class Frm_G3_S3 : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_G3_S3(platform::db::Connection& project, QWidget* parent = nullptr);

  header::Exclusions exclusions() const;
  // "閉じる".
  void ok();

  ui::Grid* vaSpread1 = nullptr;  // 鉄筋設定
  ui::Grid* vaSpread2 = nullptr;  // コンクリート設定
  ui::Grid* vaSpread3 = nullptr;  // 型枠設定
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  platform::db::Connection& project_;
  header::Exclusions loaded_;
};

// Frm_G3_S3, modal, through the dialog service.
void openExclusions(platform::db::Connection& project, QWidget* parent);

// The editor of page 3, modal, through the dialog service ("Frm_G3_S4_edit").
void openDivisionEditor(platform::db::Connection& project, QWidget* parent);
// The viewer beside a take-off screen: shown without blocking unless one is open already. It
// belongs to the opener's window (the main frame), so it outlives the take-off screen.
void showDivisionViewer(platform::db::Connection& project, QWidget* parent);
// Frm_G3_S6.Display: nothing while one is open; edit mode (modal, through the dialog service
// "Frm_G3_S6") for page 3 and the combined overview, else view mode without blocking, kept
// beside the input as the division viewer is.
void openExteriorNames(platform::db::Connection& project, bool fromOverview, QWidget* parent);

}  // namespace estimator::project::header::screens::overview
