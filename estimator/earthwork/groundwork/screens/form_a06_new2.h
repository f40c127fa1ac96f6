#pragma once
// Form_A06_New2 "ＲＣ地業データ作成": a ground-work sheet from the RC take-off. The name of the
// new sheet, the ground-work standards (mm), the slab marks whose slabs are ground slabs and four
// options. ＯＫ stores the settings (one transaction), then builds the sheet and takes, writes
// and locks it in one more, and opens it calculated in the sheet editor. A failure shows the
// error and keeps the dialog, with no sheet taken.
#include <QDialog>
#include <vector>

#include "estimator/earthwork/groundwork/settings.h"
#include "estimator/project/screens/screen_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::earthwork::groundwork::screens {

inline constexpr const char* kFloorModeTwoGroundworkText = "床資料外拾いの場合は、礎版および土間の地業データは作成できません。";

class Form_A06_New2 : public QDialog {
  Q_OBJECT
 public:
  Form_A06_New2(project::screens::ScreenContext& ctx, QWidget* parent = nullptr);

  // Display: the settings loaded into the dialog, then the dialog (modal).
  void Display();
  // Loads the standards, the options and the slab marks (Display does it first).
  void load();
  // ＯＫ. After it the dialog has closed, unless the name was empty or a step failed.
  void ok();
  // The sheet ＯＫ made (0: none).
  int createdKey() const { return created_; }
  // The standards as typed, in millimetres (a cell that is not a number gives 0).
  std::array<StandardMillimetres, kPartCount> typedStandards() const;

  QLabel *Label1[2], *Label2;
  QLineEdit* imText1;
  ui::Grid *SS, *SS2;
  QGroupBox *Frame1, *Frame2, *Frame3;
  QCheckBox *Check1, *Check2, *Check3, *Check4;
  QPushButton *Command1, *Command2, *Command3;

 private:
  project::screens::ScreenContext& ctx_;
  std::vector<SlabMark> marks_;
  EarthworkOptions options_;
  int created_ = 0;
};

}  // namespace estimator::earthwork::groundwork::screens
