/*
 * Builds and runs the dialog that imports a plan data set into a new earthwork sheet. load() fills
 * the options, the slab marks and the list of data sets, and Display() then runs the dialog
 * modally. ok() takes the set from the active row of the list, stores the settings, checks the
 * set's folder and the free sheets, and starts the import. Sorting and the date display work on
 * the same list grid, so the set is read from the grid's text and not by its position in the
 * loaded entries.
 */
#include "estimator/earthwork/groundwork/screens/form_a06_new3.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/earthwork/groundwork/groundwork.h"
#include "estimator/earthwork/groundwork/plan_import_sheet.h"
#include "estimator/earthwork/groundwork/screens/slab_list.h"
#include "estimator/earthwork/screens/sheet_editor_open.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/plan_link/screens/set_grid.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::groundwork::screens {

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {
// The list shows at least this many rows.
constexpr int kListRows = 9;
}  // namespace

// The data set locations are fixed for the life of the dialog; load() reads the list of sets
// afresh from them.
Form_A06_New3::Form_A06_New3(project::screens::ScreenContext& ctx, PlanSets sets, QWidget* parent)
    : QDialog(parent), ctx_(ctx), sets_(std::move(sets)) {
  setObjectName(QStringLiteral("Form_A06_New3"));
  setWindowTitle(QStringLiteral("土工事伏図取込"));
  Label1 = new QLabel(QStringLiteral("土工事伏図データから根切り・地業データを自動作成します。"), this);
  Label2 = new QLabel(QStringLiteral("拾いデータ名"), this);
  const GeneratorButtons b = generatorButtons(this);
  Command1 = b.ok;
  Command2 = b.cancel;
  Command3 = b.note;
  cmdDispDate = new QPushButton(QStringLiteral("日付表示"), this);
  cmdDispDate->setObjectName(QStringLiteral("cmdDispDate"));
  // Push buttons in a QDialog are auto-default unless told otherwise; without this line Enter
  // could press the date button when it has the focus.
  cmdDispDate->setAutoDefault(false);
  imText1 = sheetNameBox(this, Command1);

  Frame4 = new QGroupBox(QStringLiteral("伏図データ選択"), this);
  vaSpread1 = new ui::Grid(Frame4);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  auto* list = new QVBoxLayout(Frame4);
  list->addWidget(vaSpread1, 1);
  list->addWidget(cmdDispDate, 0, Qt::AlignLeft);

  Frame1 = new QGroupBox(QStringLiteral("地業土間記号選択"), this);
  SS2 = new ui::Grid(Frame1);
  // As with the data set list, the columns and rows are set up in load(), once the project's marks
  // are known.
  SS2->setObjectName(QStringLiteral("SS2"));
  (new QVBoxLayout(Frame1))->addWidget(SS2);

  Frame3 = new QGroupBox(QStringLiteral("根切り・地業条件設定"), this);
  Frame2 = new QGroupBox(Frame3);
  Check1 = new QCheckBox(QStringLiteral("捨ｺﾝ止め型枠を算出する"), Frame2);
  Check2 = new QCheckBox(QStringLiteral("根切り部位別小計行を作成する"), Frame3);
  Check3 = new QCheckBox(QStringLiteral("根切り深さ別に小計行を作成する"), Frame3);
  Check4 = new QCheckBox(QStringLiteral("地業部位別小計行を作成する"), Frame3);
  Check5 = new QCheckBox(QStringLiteral("ＲＣ床拾いより礎版データを作成する"), Frame3);
  Check6 = new QCheckBox(QStringLiteral("根切り計算式を詳細式で作成する"), Frame3);
  Check7 = new QCheckBox(QStringLiteral("根切りWLHを小数部２桁に丸める（詳細式なしの時）"), Frame3);
  Check10 = new QCheckBox(QStringLiteral("建設発生土は全量場外処分とする"), Frame3);
  Check11 = new QCheckBox(QStringLiteral("ラップル根切りを別集計する"), Frame3);
  // The footing slabs always come from the plan data: the box has no function.
  Check5->setEnabled(false);
  (new QVBoxLayout(Frame2))->addWidget(Check1);
  auto* options = new QVBoxLayout(Frame3);
  // The layout follows this list and not the order of creation; Frame2, which holds Check1, comes
  // first.
  for (QWidget* w : std::initializer_list<QWidget*>{Frame2, Check2, Check3, Check4, Check5, Check6, Check7, Check10, Check11})
    options->addWidget(w);
  options->addStretch(1);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Label2);
  nameRow->addWidget(imText1, 1);
  auto* left = new QVBoxLayout;
  left->addLayout(nameRow);
  left->addWidget(Frame4, 1);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 3);
  middle->addWidget(Frame1, 1);
  middle->addWidget(Frame3, 3);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label1);
  all->addLayout(middle, 1);
  all->addLayout(buttonRow(b));
  resize(1080, 520);

  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    // Row 0 is the heading row. Clicks on data rows and on the corner at column 0 do not sort.
    if (r == 0 && c > 0) headingClick(c);
  });
  connect(cmdDispDate, &QPushButton::clicked, this, &Form_A06_New3::showDates);
  connect(Command1, &QPushButton::clicked, this, &Form_A06_New3::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Needed before ok(), which starts from options_ and marks_. Errors pass to the caller, and
// Display() shows them.
void Form_A06_New3::load() {
  options_ = readOptions(ctx_.project);
  marks_ = readSlabMarks(ctx_.project);
  setUpSlabGrid(SS2, marks_);
  // As a box has just two states, a stored value other than 1 shows as unticked and becomes 0 with
  // the next ok().
  Check1->setChecked(options_.formwork == 1);
  Check2->setChecked(options_.byPart == 1);
  Check3->setChecked(options_.byDepth == 1);
  Check4->setChecked(options_.beddingByPart == 1);
  Check6->setChecked(options_.detailed == 1);
  Check7->setChecked(options_.rounding == 1);
  Check10->setChecked(options_.surplus == 1);
  Check11->setChecked(options_.rubbleExcavation == 1);
  const std::vector<std::string> entries = shell::plan_sets::chooserEntries(sets_.root);
  plan_link::screens::setUpSetGrid(vaSpread1, kListRows, entries);
  // A newly filled list starts with false, so the first click on a heading turns it to true and
  // sorts descending.
  descending_ = false;
  if (const auto at = shell::plan_sets::chooserPreselect(entries, 0, sets_.lastDataSet, sets_.projectDbName)) {
    // The preselection is an index from 0 and the grid's rows count from 1: entry 0 is row 1.
    const int r = static_cast<int>(*at) + 1;
    // The active cell is what ok() reads; the selection on the next line marks the whole row for
    // the user. Both are needed for the marked row to be the imported one.
    vaSpread1->setActiveCell({r, 1});
    vaSpread1->select(ui::Block::rows(r, r));
  }
}

// A failed load shows its error and the dialog stays closed, with createdKey() still 0.
void Form_A06_New3::Display() {
  try {
    load();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  exec();
}

// Takes the dates from the same root that load() listed the sets from.
void Form_A06_New3::showDates() { plan_link::screens::showSetDates(vaSpread1, sets_.root); }

void Form_A06_New3::headingClick(int column) {
  // An empty list leaves before the direction turns, so a click on it does not use up the first
  // descending sort.
  if (vaSpread1->lastRowWithData() < 1) return;
  // One flag serves all columns: after a descending sort by column 1, a click on column 2 sorts
  // ascending.
  descending_ = !descending_;
  plan_link::screens::sortSetGrid(vaSpread1, column, descending_);
}

// Everything the user can correct is checked before the import starts: a missing name or set puts
// the focus on its field and keeps the dialog open.
void Form_A06_New3::ok() {
  const QString name = imText1->text();
  if (name.trimmed().isEmpty()) {
    exclaim(QString::fromUtf8(kNoNameText));
    imText1->setFocus();
    return;
  }
  const ui::Cell at = vaSpread1->activeCell();
  // Column 1 holds the set name. An invalid active cell and a blank row, which the list can have
  // when there are fewer than nine sets, both give an empty name and end in the message below.
  const std::string set = at.valid() ? s8(vaSpread1->text(at.row, 1).trimmed()) : std::string();
  if (set.empty()) {
    exclaim(QString::fromUtf8(kChooseDataSetText));
    vaSpread1->setFocus();
    return;
  }
  int floor = 0;
  try {
    // A copy of the loaded options, so those without a box here, such as miscFootings, keep their
    // values, and options_ changes after the save has succeeded.
    EarthworkOptions o = options_;
    o.formwork = Check1->isChecked();
    o.byPart = Check2->isChecked();
    o.byDepth = Check3->isChecked();
    o.beddingByPart = Check4->isChecked();
    o.detailed = Check6->isChecked();
    o.rounding = Check7->isChecked();
    o.surplus = Check10->isChecked();
    o.rubbleExcavation = Check11->isChecked();
    // Stored before the folder and the free sheets are checked, so the settings are kept even when
    // the chosen set is refused below.
    savePlanImportSettings(ctx_.project, slabGridMarks(SS2, marks_), o);
    options_ = o;
    // The order matters: the name is tested first, and an invalid one is not joined to the root or
    // looked up on disk. The dialog stays open after the message, so another set can be chosen.
    if (!shell::plan_sets::PlanDataSets::validSetName(set) || !hasEarthworkFiles(sets_.root / set)) {
      ui::messages().show({QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"), QString::fromUtf8(kNoEarthworkFilesText), ui::Icon::Critical});
      return;
    }
    // Here the dialog closes, because no other choice in it would free a sheet.
    if (sheets::freeSheetCount(ctx_.project) == 0) {
      exclaim(QString::fromUtf8(sheets::kTwentySheetsText));
      reject();
      return;
    }
    floor = floorMode(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // The import goes on after this notice; unlike in the ground-work dialog, the mode is not passed
  // to it.
  if (floor == 2) ui::messages().show({QString(), QString::fromUtf8(kFloorModeTwoImportText), ui::Icon::None});
  // A key of 0: the import said why, and nothing was taken.
  created_ = makeSheet(ctx_, this, name, [&](platform::db::Connection* master) {
               // The import gets the server root and the set name, not the folder that was checked
               // above, which lies under sets_.root.
               return createPlanImportSheet(ctx_.project, sets_.serverRoot, set, s8(name), ctx_.locks.loginUser(),
                                            shell::ui_bridge::messagePrompt(), master);
             }).value_or(0);
}

}  // namespace estimator::earthwork::groundwork::screens
