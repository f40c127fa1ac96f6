/*
 * Shows and edits the project's name lists and productivity flags in grid dialogs that work
 * straight on the project database. A constructor builds its grid and reads the stored list, and a
 * read that throws is shown while the dialog still opens. The editors keep no separate edit state:
 * on saving they rebuild the list from the grid's cells, in ok() for the exclusions and in done()
 * for the divisions and exterior names. Modal dialogs live on the stack inside a dialog service
 * call, while the viewers are created with new and delete themselves on closing. Two file-level
 * flags, set at the end of a constructor and cleared in the destructor, let the openers keep one
 * instance at a time.
 */
#include "estimator/project/header/screens/overview/frm_g3_lists.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;
const QColor kLockedGrey(192, 192, 192);

// An absent value becomes empty text, so it stays distinct from a zero, which shows as "0.00";
// 12.5 shows as "12.50".
QString amount(const std::optional<double>& v) { return v ? QString::number(*v, 'f', 2) : QString(); }
// The way back from amount(): the text is trimmed, then parsed to an optional, so a cell can stand
// for "no value" as well as for a number.
std::optional<double> amountOf(const QString& text) { return shell::parseNumericText(text.trimmed().toStdString()); }

// Locked cells turn grey here; unlocked ones keep the background of a default CellStyle. The
// result is a plain value, so a caller can still change it, as the exclusions do with the colour
// of their name column.
ui::CellStyle listCellStyle(ui::CellKind kind, bool locked, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  ui::CellStyle s;
  s.kind = kind;
  s.locked = locked;
  s.alignment = align;
  if (locked) s.back = kLockedGrey;
  return s;
}

// Used by the division and exterior-name saves in place of dbError(): the user gets a fixed
// sentence and not the text of the exception.
void storeError(const QString& text) {
  ui::messages().show({ui::kErrorTitle, text, ui::Icon::Critical, ui::Buttons::Ok});
}

// The screen's right edge, 1560 twips from the top: the place of the lists kept beside the input.
void besideTheInput(QWidget* w) {
  // Changing a window flag hides a widget that is already visible, so this has to run before
  // show(); both callers are constructors.
  w->setWindowFlag(Qt::WindowStaysOnTopHint);
  // Needs the final width, so call it after resize(). 1560 twips at 15 to the pixel are the 104.
  // On a screen whose available area ends at x = 1919, a window 328 wide goes to x = 1591.
  if (const QScreen* s = QGuiApplication::primaryScreen()) w->move(s->availableGeometry().right() - w->width(), 104);
}

// True while a Frm_G3_S4 exists. It is a flag and not a count, so it is right only as long as
// openers ask isOpen() before creating another.
bool g_bOpen = false;
// Shared by both modes of Frm_G3_S6, so an open read-only list also keeps the editor from opening.
bool exteriorOpen = false;

}  // namespace

// --- the productivity exclusions ----------------------------------------------------------------

Frm_G3_S3::Frm_G3_S3(platform::db::Connection& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName(QStringLiteral("Frm_G3_S3"));
  setWindowTitle(QStringLiteral("部材別歩掛計算設定"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel(QStringLiteral("部位別比較表、階別比較表に集計しない場合、対象外にチェックします。"), this));
  // The read comes before the grids because makeGrid copies its rows out of loaded_.
  try {
    loaded_ = header::readExclusions(project_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  auto* grids = new QHBoxLayout;
  // Builds one titled grid and puts it in the row of grids. Row n shows list[n - 1], and
  // exclusions() reads the ticks back by the same rule, so the rows must stay in this order.
  const auto makeGrid = [&](const QString& name, const QString& title, const header::ExclusionList& list) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(title, this));
    auto* g = new ui::Grid(this);
    g->setObjectName(name);
    g->setRowCount(header::kMaterialSlots);
    g->setColumnCount(3);
    g->setHeadersVisible(false, true);
    g->setHeaderText(1, QStringLiteral("ｺｰﾄﾞ"));
    g->setHeaderText(2, QStringLiteral("変更名称"));
    g->setHeaderText(3, QStringLiteral("対象外"));
    g->setColumnStyle(1, listCellStyle(ui::CellKind::Text, true, Qt::AlignCenter));
    ui::CellStyle nameStyle = listCellStyle(ui::CellKind::Text, true);
    nameStyle.back = QColor(255, 255, 192);
    g->setColumnStyle(2, nameStyle);
    g->setColumnStyle(3, listCellStyle(ui::CellKind::Check, false, Qt::AlignCenter));
    g->setColumnWidthChars(1, 4.62);
    g->setColumnWidthChars(2, 16.6);
    g->setColumnWidthChars(3, 7);
    g->setRowHeightPixels(20);
    std::vector<QStringList> rows;
    for (int n = 1; n <= header::kMaterialSlots; ++n) {
      const header::ExclusionRow& r = list[std::size_t(n - 1)];
      // The tick travels as the text "1" or "0", the form in which exclusions() compares it.
      rows.push_back({qt(header::Num_Chr(n)), qt(r.name), r.excluded ? QStringLiteral("1") : QStringLiteral("0")});
    }
    g->setBlock(1, 1, rows);
    // Column 3 is the one that can be edited; code and name are locked.
    g->setActiveCell({1, 3});
    box->addWidget(g, 1);
    grids->addLayout(box);
    return g;
  };
  vaSpread1 = makeGrid(QStringLiteral("vaSpread1"), QStringLiteral("鉄筋設定"), loaded_.rebar);
  vaSpread2 = makeGrid(QStringLiteral("vaSpread2"), QStringLiteral("コンクリート設定"), loaded_.concrete);
  vaSpread3 = makeGrid(QStringLiteral("vaSpread3"), QStringLiteral("型枠設定"), loaded_.formwork);
  outer->addLayout(grids, 1);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("閉じる"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // one of them while the user works in a grid.
  for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  outer->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &Frm_G3_S3::ok);
  // The cancel button goes straight to reject(), past ok(), so the ticks are dropped with the
  // dialog.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(900, 560);
}

// Starts from a copy of what was loaded, so the names pass through unchanged and only the flags
// come from the grids.
header::Exclusions Frm_G3_S3::exclusions() const {
  header::Exclusions e = loaded_;
  const auto read = [](const ui::Grid* g, header::ExclusionList& list) {
    // Any text other than exactly "1" counts as not excluded.
    for (int n = 1; n <= header::kMaterialSlots; ++n) list[std::size_t(n - 1)].excluded = g->text(n, 3) == QStringLiteral("1");
  };
  read(vaSpread1, e.rebar);
  read(vaSpread2, e.concrete);
  read(vaSpread3, e.formwork);
  return e;
}

void Frm_G3_S3::ok() {
  try {
    // All three lists go into one call, so a failure concerns them together and not one grid
    // alone.
    header::saveExclusions(project_, exclusions());
  } catch (const std::exception& e) {
    // Rolled back: the flags are as they were; the dialog keeps the ticks.
    shell::ui_bridge::dbError(e);
    return;
  }
  accept();
}

void openExclusions(platform::db::Connection& project, QWidget* parent) {
  // The dialog lives on the stack of this lambda and is gone when exec() returns; it must not be
  // given WA_DeleteOnClose. The Boolean result is not passed on to the caller of openExclusions().
  ui::dialogs().run<bool>(QStringLiteral("Frm_G3_S3"), [&] {
    Frm_G3_S3 d(project, parent);
    return d.exec() == QDialog::Accepted;
  });
}

// --- the division editor ----------------------------------------------------------------------

Frm_G3_S4_edit::Frm_G3_S4_edit(platform::db::Connection& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName(QStringLiteral("Frm_G3_S4_edit"));
  setWindowTitle(QStringLiteral("躯体区分名設定"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  // There is a row for each possible division, used or not. The columns are tick, number, name,
  // floor area and volume, and the loading code and divisions() both depend on that order.
  vaSpread1->setRowCount(header::kStructureDivisions);
  vaSpread1->setColumnCount(5);
  // The captions stand over their columns: the name, the floor area, the volume.
  vaSpread1->setHeadersVisible(false, true);
  const QString heads[] = {QStringLiteral(""), QStringLiteral(""), QStringLiteral("躯体区分名称"), QStringLiteral("延床面積(㎡)"),
                           QStringLiteral("延容積（m3)")};
  for (int c = 1; c <= 5; ++c) vaSpread1->setHeaderText(c, heads[c - 1]);  // "" shows no number
  vaSpread1->setColumnStyle(1, listCellStyle(ui::CellKind::Check, false, Qt::AlignCenter));
  vaSpread1->setColumnStyle(2, listCellStyle(ui::CellKind::Text, true, Qt::AlignRight | Qt::AlignVCenter));
  ui::CellStyle name = listCellStyle(ui::CellKind::Text, false);
  name.maxLength = header::kDivisionNameChars;
  vaSpread1->setColumnStyle(3, name);
  for (int c : {4, 5}) {
    ui::CellStyle n = listCellStyle(ui::CellKind::Number, false, Qt::AlignRight | Qt::AlignVCenter);
    n.minimum = 0;
    // The volume may have one digit more before the point than the floor area.
    n.maximum = c == 4 ? 999999.99 : 9999999.99;
    n.decimals = 2;
    vaSpread1->setColumnStyle(c, n);
  }
  // Division 1 is always used.
  vaSpread1->setLocked(ui::Block::cell(1, 1), true);
  const double widths[] = {3.0, 4.75, 30.5, 11.5, 11.5};
  for (int c = 1; c <= 5; ++c) vaSpread1->setColumnWidthChars(c, widths[c - 1]);
  vaSpread1->setRowHeightPixels(20);
  outer->addWidget(vaSpread1, 1);
  CmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  CmdClose->setObjectName(QStringLiteral("CmdClose"));
  CmdClose->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdClose);
  outer->addLayout(buttons);
  // accept() calls the virtual done() with Accepted, and that is where the save happens; no
  // separate slot is needed.
  connect(CmdClose, &QPushButton::clicked, this, &QDialog::accept);
  // Enter walks through the cells instead of reaching the dialog; other characters pass on to the
  // cell.
  vaSpread1->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch != QLatin1Char('\r')) return ui::KeyResult::Pass;
    const ui::Cell at = vaSpread1->activeCell();
    const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    ui::Cell to = at;
    // Enter goes right, and from the volume to the next row's name, skipping tick and number:
    // (4,5) leads to (5,3). On the last row min() holds the row, so the focus returns to that
    // row's name. Shift+Enter goes from a name to the volume above, (5,3) to (4,5), and stays put
    // on row 1; from the other columns it goes one to the left, stopping at column 1.
    if (!shift) to = at.col == 5 ? ui::Cell{std::min(at.row + 1, header::kStructureDivisions), 3} : ui::Cell{at.row, at.col + 1};
    else if (at.col == 3) to = at.row > 1 ? ui::Cell{at.row - 1, 5} : at;
    else to = ui::Cell{at.row, std::max(1, at.col - 1)};
    vaSpread1->moveTo(to);
    return ui::KeyResult::Handled;
  };

  try {
    const header::StructureDivisions d = header::readStructureDivisions(project_);
    std::vector<QStringList> rows;
    for (int r = 1; r <= header::kStructureDivisions; ++r) {
      // A division's number is its position: number r sits at index r - 1 and in grid row r. No
      // code is read from the record.
      const header::StructureDivision& s = d[std::size_t(r - 1)];
      rows.push_back({s.selected ? QStringLiteral("1") : QStringLiteral("0"), QString::number(r), qt(s.name), amount(s.area),
                      amount(s.volume)});
    }
    // The block is written once all rows are built, so a read that throws leaves the grid without
    // any of them.
    vaSpread1->setBlock(1, 1, rows);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  vaSpread1->setActiveCell({1, 3});
  // 8160 x 4095 twips.
  resize(620, 400);
}

// Reads the grid alone, with no loaded copy behind it. Rows without a tick are returned too, with
// their name and amounts, so clearing a tick does not by itself drop the texts from the result.
header::StructureDivisions Frm_G3_S4_edit::divisions() const {
  header::StructureDivisions d{};
  for (int r = 1; r <= header::kStructureDivisions; ++r) {
    header::StructureDivision& s = d[std::size_t(r - 1)];
    // Division 1 counts as selected even if its cell is empty, as it is after a failed read.
    s.selected = r == 1 || vaSpread1->text(r, 1) == QStringLiteral("1");
    s.name = vaSpread1->text(r, 3).toStdString();
    s.area = amountOf(vaSpread1->text(r, 4));
    s.volume = amountOf(vaSpread1->text(r, 5));
  }
  return d;
}

bool Frm_G3_S4_edit::save() {
  try {
    header::saveStructureDivisions(project_, divisions());
  } catch (const std::exception& e) {
    // Rolled back: the stored divisions are as they were; the editor keeps the edits.
    if (dynamic_cast<const header::DivisionDeleteError*>(&e)) storeError(QStringLiteral("物件概要３躯体区分削除エラー"));
    // Shown for any failure. A DivisionDeleteError has already shown its own message by then, so
    // the user sees two in a row.
    storeError(QStringLiteral("物件概要３躯体区分登録エラー"));
    return false;
  }
  return true;
}

// QDialog's accept() and reject() both end in done(), so leaving out the base call is what keeps
// the window open. Only Accepted runs the save; the test order matters, since save() must not run
// on a rejection.
void Frm_G3_S4_edit::done(int result) {
  if (result == QDialog::Accepted && !save()) return;
  QDialog::done(result);
}

// --- the division viewer ----------------------------------------------------------------------

Frm_G3_S4::Frm_G3_S4(platform::db::Connection& project, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_G3_S4"));
  setWindowTitle(QStringLiteral("躯体区分名称"));
  // Closing must destroy the viewer, because the destructor is what clears g_bOpen; a viewer
  // merely hidden would block each later one. It also means the object has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* outer = new QVBoxLayout(this);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setRowCount(header::kStructureDivisions);
  vaSpread1->setColumnCount(4);
  vaSpread1->setHeadersVisible(false, false);
  vaSpread1->setDefaultStyle(listCellStyle(ui::CellKind::Text, true));
  vaSpread1->setColumnWidthChars(1, 4.75);
  vaSpread1->setColumnWidthChars(2, 30.5);
  vaSpread1->setColumnHidden(3, true);
  vaSpread1->setColumnHidden(4, true);
  vaSpread1->setRowHeightPixels(20);
  // The caption stands over the names, past the codes' column.
  auto* caption = new QHBoxLayout;
  caption->setContentsMargins(0, 0, 0, 0);
  // Reads the real pixel width, so the column widths must have been set before this point.
  caption->addSpacing(vaSpread1->columnWidthPixels(1) + vaSpread1->view()->frameWidth());
  caption->addWidget(new QLabel(QStringLiteral("躯体区分名称"), this));
  caption->addStretch();
  outer->addLayout(caption);
  outer->addWidget(vaSpread1, 1);
  CmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  CmdClose->setObjectName(QStringLiteral("CmdClose"));
  outer->addWidget(CmdClose, 0, Qt::AlignRight);
  connect(CmdClose, &QPushButton::clicked, this, &QDialog::close);
  // Starts at 1 so that after a failed read the window is laid out as for a single row.
  int n = 1;
  try {
    const auto divisions = header::readSelectedDivisions(project);
    // Selected divisions are packed from the top, so the row is not the code: with 1, 4 and 7
    // selected, code 7 stands in row 3.
    for (std::size_t i = 0; i < divisions.size(); ++i) {
      vaSpread1->setText(int(i) + 1, 1, QString::number(divisions[i].code));
      vaSpread1->setText(int(i) + 1, 2, qt(divisions[i].name));
    }
    n = std::max<int>(1, int(divisions.size()));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // Up to ten divisions fill the window; more leave one empty row below the last.
  for (int r = (n <= 10 ? 11 : n + 2); r <= header::kStructureDivisions; ++r) ui::setRowHidden(*vaSpread1, r, true);
  if (n <= 10) {
    // No scroll bars: the list is as wide as its code and name columns.
    QTableView* view = vaSpread1->view();
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vaSpread1->setFixedWidth(vaSpread1->columnWidthPixels(1) + vaSpread1->columnWidthPixels(2) + 2 * view->frameWidth());
  }
  // 4920 x 4095 twips.
  resize(328, 273);
  // Comes after resize() because the position is worked out from the width.
  besideTheInput(this);
  // Set as the last step: if the constructor threw earlier, no destructor would run to clear the
  // flag.
  g_bOpen = true;
}

Frm_G3_S4::~Frm_G3_S4() { g_bOpen = false; }

bool Frm_G3_S4::isOpen() { return g_bOpen; }

// --- the exterior-works names --------------------------------------------------------------------

Frm_G3_S6::Frm_G3_S6(platform::db::Connection& project, bool viewMode, QWidget* parent)
    : QDialog(parent), project_(project), view_(viewMode) {
  setObjectName(QStringLiteral("Frm_G3_S6"));
  setWindowTitle(viewMode ? QStringLiteral("外構名称") : QStringLiteral("外構名称設定"));
  auto* outer = new QVBoxLayout(this);
  auto* heads = new QHBoxLayout;
  heads->setSpacing(0);
  // Over the codes an empty grey caption, as wide as their column.
  auto* codeCaption = new QLabel(QString(), this);
  codeCaption->setObjectName(QStringLiteral("codeCaption"));
  codeCaption->setAutoFillBackground(true);
  QPalette grey = codeCaption->palette();
  grey.setColor(QPalette::Window, kLockedGrey);
  codeCaption->setPalette(grey);
  heads->addWidget(codeCaption);
  heads->addWidget(new QLabel(QStringLiteral("外構名称"), this));
  heads->addStretch();
  outer->addLayout(heads);
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setRowCount(header::kExteriorCodes);
  SS->setColumnCount(2);
  SS->setHeadersVisible(false, false);
  SS->setColumnStyle(1, listCellStyle(ui::CellKind::Text, true, Qt::AlignCenter));
  // View mode locks the names, which also turns them grey through listCellStyle().
  ui::CellStyle name = listCellStyle(ui::CellKind::Text, viewMode);
  name.maxLength = header::kExteriorNameChars;
  SS->setColumnStyle(2, name);
  SS->setColumnWidthChars(1, 4.75);
  SS->setColumnWidthChars(2, 9.75);
  SS->setRowHeightPixels(20);
  // Set only here because the column gets its width a few lines above, after the caption was made.
  codeCaption->setFixedWidth(SS->columnWidthPixels(1));
  outer->addWidget(SS, 1);
  cmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
  cmd_Close->setAutoDefault(false);
  outer->addWidget(cmd_Close, 0, Qt::AlignRight);
  // The button saves (in edit mode) and closes; Escape and the close box reach done() as a
  // rejection.
  connect(cmd_Close, &QPushButton::clicked, this, &QDialog::accept);
  SS->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch != QLatin1Char('\r')) return ui::KeyResult::Pass;
    const ui::Cell at = SS->activeCell();
    const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    // Moves one row up or down in the same column. clamp() stops at both ends, so Shift+Enter on
    // row 1 and Enter on the last row stay where they are.
    SS->moveTo({std::clamp(at.row + (shift ? -1 : 1), 1, header::kExteriorCodes), at.col});
    return ui::KeyResult::Handled;
  };
  std::vector<QStringList> rows;
  try {
    const header::ExteriorNames names = header::readExteriorNames(project_);
    // Row i + 1 holds the code kFirstExteriorCode + i, so with codes from 80 the third row is 82.
    // names() uses the same offset.
    for (int i = 0; i < header::kExteriorCodes; ++i)
      rows.push_back({QString::number(header::kFirstExteriorCode + i), qt(names[std::size_t(i)])});
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    // The codes are still listed, with empty names. The read throws before the first push_back, so
    // these rows start from an empty list.
    for (int i = 0; i < header::kExteriorCodes; ++i) rows.push_back({QString::number(header::kFirstExteriorCode + i), QString()});
  }
  SS->clearText(ui::Block{1, 1, header::kExteriorCodes, 2}, true);
  SS->setBlock(1, 1, rows);
  resize(240, 520);
  // The two modes differ in ownership. The view is created with new and deletes itself on closing;
  // the editor is a local variable of openExteriorNames(), and deleting itself would destroy it
  // twice.
  if (viewMode) {
    setAttribute(Qt::WA_DeleteOnClose);
    besideTheInput(this);
  } else {
    setModal(true);
    // Half of the size just set, 120 by 260 pixels, is taken off the screen's centre, so resize()
    // has to come first.
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  exteriorOpen = true;
}

Frm_G3_S6::~Frm_G3_S6() { exteriorOpen = false; }

bool Frm_G3_S6::isOpen() { return exteriorOpen; }

// Returns a name for each code, taken from column 2; an empty cell gives an empty string and keeps
// its place.
header::ExteriorNames Frm_G3_S6::names() const {
  header::ExteriorNames n{};
  for (int i = 0; i < header::kExteriorCodes; ++i) n[std::size_t(i)] = SS->text(i + 1, 2).toStdString();
  return n;
}

// View mode goes straight to the base call. In edit mode the first Escape saves just as the button
// does; once a save has failed, a rejection skips the save while the button tries again.
// saveFailed_ is not reset, so that way out stays open until the dialog is gone.
void Frm_G3_S6::done(int result) {
  // After a failed save Escape and the close box leave without saving (the failure has been
  // said): a save failing for good never holds the user in the dialog.
  if (!view_ && !(saveFailed_ && result == QDialog::Rejected)) {
    try {
      header::saveExteriorNames(project_, names());
    } catch (const std::exception&) {
      // Rolled back: the stored names are as they were; the dialog keeps the edits.
      saveFailed_ = true;
      storeError(QStringLiteral("物件概要３外構名称登録エラー"));
      return;
    }
  }
  QDialog::done(result);
}

void openDivisionEditor(platform::db::Connection& project, QWidget* parent) {
  ui::dialogs().run<bool>(QStringLiteral("Frm_G3_S4_edit"), [&] {
    Frm_G3_S4_edit d(project, parent);
    return d.exec() == QDialog::Accepted;
  });
}

void showDivisionViewer(platform::db::Connection& project, QWidget* parent) {
  // An open viewer is left as it is. It reads the divisions in its constructor, so changes stored
  // since then appear once it has been closed and opened again.
  if (Frm_G3_S4::isOpen()) return;
  (new Frm_G3_S4(project, parent ? parent->window() : nullptr))->show();
}

void openExteriorNames(platform::db::Connection& project, bool fromOverview, QWidget* parent) {
  // Asked before the mode is looked at, since both modes share the one flag.
  if (Frm_G3_S6::isOpen()) return;
  if (!fromOverview) {
    (new Frm_G3_S6(project, true, parent ? parent->window() : nullptr))->show();
    return;
  }
  ui::dialogs().run<bool>(QStringLiteral("Frm_G3_S6"), [&] {
    Frm_G3_S6 d(project, false, parent);
    d.exec();
    // The result does not depend on how the dialog ended; a failed save has already been reported
    // inside done().
    return true;
  });
}

}  // namespace estimator::project::header::screens::overview
