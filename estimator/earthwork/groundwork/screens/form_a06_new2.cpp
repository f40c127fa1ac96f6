/*
 * Builds and runs the dialog that turns the RC take-off into a ground-work sheet. Display() loads
 * standards, options and slab marks from the project into the widgets and then runs the dialog
 * modally. ok() reads the widgets back, stores the settings and only then has the sheet made, so
 * the generator starts from settings already saved. The loaded options and marks stay in members
 * between the two steps, so load() has to come before ok(). The caller reads the result from
 * createdKey() once Display() has returned.
 */
#include "estimator/earthwork/groundwork/screens/form_a06_new2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/earthwork/groundwork/screens/slab_list.h"
#include "estimator/earthwork/groundwork/sheet_create.h"
#include "estimator/earthwork/screens/sheet_editor_open.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::groundwork::screens {

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

// The standards grid: the row's name in column 1, the three values in columns 2 to 4.
constexpr int kFirstValue = 2;
constexpr int kValueColumns = 3;

}  // namespace

Form_A06_New2::Form_A06_New2(project::screens::ScreenContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("Form_A06_New2"));
  setWindowTitle(QStringLiteral("ＲＣ地業データ作成"));
  Label1[0] = new QLabel(QStringLiteral("ＲＣ拾いデータから地業データを自動作成します。"), this);
  Label1[1] = new QLabel(QStringLiteral("単位 ： ㎜"), this);
  Label2 = new QLabel(QStringLiteral("拾いデータ名"), this);
  const GeneratorButtons b = generatorButtons(this);
  Command1 = b.ok;
  Command2 = b.cancel;
  Command3 = b.note;
  imText1 = sheetNameBox(this, Command1);

  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(4);
  SS->setRowCount(kPartCount);
  ui::CellStyle name;
  name.kind = ui::CellKind::Text;
  name.maxLength = 0;
  name.locked = true;
  name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setColumnStyle(1, name);
  ui::CellStyle value;
  value.kind = ui::CellKind::Text;
  value.maxLength = 6;
  value.alignment = Qt::AlignRight | Qt::AlignVCenter;
  // The order of the headings is the index order of StandardMillimetres: load() and
  // typedStandards() both map value c to column kFirstValue + c. Reordering the headings alone
  // would put the numbers under the wrong titles.
  const char* heads[] = {"捨てコンクリート厚", "砂利地業厚", "出幅"};
  for (int c = 0; c < 3; ++c) {
    SS->setColumnStyle(kFirstValue + c, value);
    SS->setHeaderText(kFirstValue + c, QString::fromUtf8(heads[c]));
    SS->setColumnWidthChars(kFirstValue + c, 14);
  }
  SS->setColumnWidthChars(1, 10);
  SS->setHeaderText(1, QStringLiteral("部位"));
  // Row r shows part r - 1, the same shift that load() and typedStandards() use, so names and
  // values stay on one row.
  for (int r = 1; r <= kPartCount; ++r) SS->setText(r, 1, QString::fromUtf8(kStandardNames[static_cast<std::size_t>(r - 1)]));
  // Enter runs along the values row by row, round from the last row to the first; from a row's
  // name it goes on as from the row's last value (Shift+Enter: its first).
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key != Qt::Key_Return && k.key != Qt::Key_Enter) return ui::KeyResult::Pass;
    const ui::Cell at = SS->activeCell();
    // Without an active cell there is no place to step from, so the key goes on to the grid's own
    // handling.
    if (!at.valid()) return ui::KeyResult::Pass;
    const bool back = k.modifiers & Qt::ShiftModifier;
    int value = at.col - kFirstValue;
    if (value < 0 || value >= kValueColumns) value = back ? 0 : kValueColumns - 1;
    // The value cells are numbered row by row from 0. Row 2, column 4 has value 2 and place (2 -
    // 1) * 3 + 2 = 5. A row outside the parts gives -1, meaning no place in the ring.
    const int place = at.row >= 1 && at.row <= kPartCount ? (at.row - 1) * kValueColumns + value : -1;
    const int to = ui::FocusRing::ringStep(place, kPartCount * kValueColumns, back);
    // The reverse of the numbering above: place 6 gives row 6 / 3 + 1 = 3 and column 2 + 6 % 3 =
    // 2, the first value of the third row.
    SS->setActiveCell({to / kValueColumns + 1, kFirstValue + to % kValueColumns});
    return ui::KeyResult::Handled;
  };

  Frame1 = new QGroupBox(QStringLiteral("土間記号選択"), this);
  SS2 = new ui::Grid(Frame1);
  // The grid gets its columns and rows in load(), since they depend on the project's slab marks.
  SS2->setObjectName(QStringLiteral("SS2"));
  (new QVBoxLayout(Frame1))->addWidget(SS2);

  Frame3 = new QGroupBox(QStringLiteral("地業条件設定"), this);
  Frame2 = new QGroupBox(Frame3);
  Check1 = new QCheckBox(QStringLiteral("捨ｺﾝ止め型枠を算出する"), Frame2);
  Check2 = new QCheckBox(QStringLiteral("地業部位別小計行を作成する"), Frame2);
  Check3 = new QCheckBox(QStringLiteral("Ｆ階のＧ・Ｂも対象とする"), Frame2);
  Check4 = new QCheckBox(QStringLiteral("雑拾いの基礎も対象とする"), Frame2);
  auto* checks = new QVBoxLayout(Frame2);
  for (QCheckBox* c : {Check1, Check2, Check3, Check4}) checks->addWidget(c);
  auto* settings = new QVBoxLayout(Frame3);
  settings->addWidget(Label1[1]);
  settings->addWidget(SS);
  settings->addWidget(Frame2);
  settings->addStretch(1);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Label2);
  nameRow->addWidget(imText1, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame3, 3);
  middle->addWidget(Frame1, 1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label1[0]);
  all->addLayout(nameRow);
  all->addLayout(middle, 1);
  all->addLayout(buttonRow(b));
  // The five rows and the heading, without empty space below.
  SS->setFixedHeight(SS->view()->horizontalHeader()->sizeHint().height() +
                     SS->view()->verticalHeader()->defaultSectionSize() * kPartCount + 2 * SS->view()->frameWidth() + 2);
  resize(760, 460);

  connect(Command1, &QPushButton::clicked, this, &Form_A06_New2::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Database errors are left to the caller: Display() catches them, and any other caller has to do
// the same.
void Form_A06_New2::load() {
  const auto standards = readStandards(ctx_.project);
  for (int r = 0; r < kPartCount; ++r)
    for (int c = 0; c < 3; ++c)
      SS->setText(r + 1, kFirstValue + c, QString::number(standards[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  options_ = readOptions(ctx_.project);
  // Just a stored 1 ticks a box. Any other value shows as unticked, and the next ok() puts 0 in
  // its place.
  Check1->setChecked(options_.formwork == 1);
  Check2->setChecked(options_.beddingByPart == 1);
  Check3->setChecked(options_.storeyOneBeams == 1);
  Check4->setChecked(options_.miscFootings == 1);
  // The list is kept as a member because ok() passes it to slabGridMarks together with the grid
  // that was filled from it.
  marks_ = readSlabMarks(ctx_.project);
  setUpSlabGrid(SS2, marks_);
}

// When loading fails the error is shown and the dialog does not open; createdKey() then still
// gives 0.
void Form_A06_New2::Display() {
  try {
    load();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  exec();
}

// Reads the cells at the offsets load() wrote them to: row 1, column 2 becomes out[0][0], the
// first value of the first part.
std::array<StandardMillimetres, kPartCount> Form_A06_New2::typedStandards() const {
  std::array<StandardMillimetres, kPartCount> out{};
  for (int r = 0; r < kPartCount; ++r)
    for (int c = 0; c < 3; ++c)
      out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = standardCell(s8(SS->text(r + 1, kFirstValue + c)));
  return out;
}

// The checks run from the cheapest to the final step, and each one that fails leaves before the
// sheet is made. The name is tested without its surrounding blanks but passed on as typed.
void Form_A06_New2::ok() {
  const QString name = imText1->text();
  if (name.trimmed().isEmpty()) {
    exclaim(QString::fromUtf8(kNoNameText));
    imText1->setFocus();
    return;
  }
  auto& prompt = shell::ui_bridge::messagePrompt();
  int floor = 0;
  try {
    // Tested before anything is stored, so when no sheet is free the dialog closes with the
    // project's settings unchanged.
    if (sheets::freeSheetCount(ctx_.project) == 0) {
      exclaim(QString::fromUtf8(sheets::kTwentySheetsText));
      reject();
      return;
    }
    // Works on a copy, so options without a box here, such as byDepth, keep their loaded values,
    // and options_ stays as it was if saving throws.
    EarthworkOptions o = options_;
    o.formwork = Check1->isChecked();
    o.beddingByPart = Check2->isChecked();
    o.storeyOneBeams = Check3->isChecked();
    o.miscFootings = Check4->isChecked();
    saveGroundworkSettings(ctx_.project, typedStandards(), slabGridMarks(SS2, marks_), o);
    options_ = o;
    // Read inside the try because it uses the database, but declared outside it because the
    // message and the generator below need it.
    floor = floorMode(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // This is a notice and does not stop the work: the sheet is still made, and the mode goes to the
  // generator as an argument.
  if (floor == 2) ui::messages().show({QString(), QString::fromUtf8(kFloorModeTwoGroundworkText), ui::Icon::None});
  // The result has three cases: a key above 0 is the new sheet, 0 means that no sheet was free,
  // and an empty result means that a step failed. Just the 0 case is closed here; after an empty
  // result the dialog stays open for another try.
  const auto key = makeSheet(ctx_, this, name, [&](platform::db::Connection* master) {
    return createGroundworkSheet(ctx_.project, s8(name), floor, ctx_.locks.loginUser(), prompt, master);
  });
  if (key && *key == 0) reject();  // no free sheet: the message has been shown
  // Setting the key after reject() is still in time: reject() ends the modal loop, but exec()
  // returns to Display() after this method has finished.
  created_ = key.value_or(0);
}

}  // namespace estimator::earthwork::groundwork::screens
