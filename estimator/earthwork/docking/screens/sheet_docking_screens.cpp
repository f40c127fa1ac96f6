/*
 * Runs two modal dialogs in turn to copy take-off sheets from another project into the open one.
 * runSheetDocking shows frmDoc2, whose ok() marks the user as docking and leaves the chosen
 * database name in handedOver. With that name it opens the other database and shows Frm_Dokkingu2,
 * which passes the picked rows to dockSheets. The marks are released after both dialogs have gone,
 * and then the open main screens read their data again. registerScreens ties this run to the main
 * screen's action.
 */
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/earthwork/docking/screens/sheet_docking_screens.h"
#include "estimator/project/imports/docking/docking_picker.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::docking::screens {

using project::FrameContext;
using project::kBasicInfo;
using project::kDbPrefix;
using project::imports::docking::DockingMarks;
using project::imports::docking::openOtherProject;
using project::imports::docking::readRegister;
using project::imports::docking::screens::dockTitle;
using project::imports::docking::screens::listText;
using project::imports::docking::screens::sortListRows;

namespace db = platform::db;
namespace fs = std::filesystem;
using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

// Pads with zeros so that keys and orders sort correctly as text: 7 becomes "07" and comes before
// "12", where a bare "7" would come after it. Frm_Dokkingu2::sortBy compares these texts directly.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// frmDoc2

frmDoc2::frmDoc2(project::screens::ScreenContext& ctx, FrameContext& fc, QWidget* parent)
    : QDialog(parent), ctx_(ctx), fc_(fc) {
  setObjectName(QStringLiteral("frmDoc2"));
  setWindowTitle(QStringLiteral("ﾄﾞｯｷﾝｸﾞ物件一覧"));
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(1);
  vaSpread1->setHeaderText(1, QStringLiteral("物件名"));
  vaSpread1->setColumnWidthChars(1, 44);
  vaSpread1->setColumnStyle(1, listText());
  txtName = new QLineEdit(this);
  txtName->setObjectName(QStringLiteral("txtName"));
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Qt makes push buttons in a dialog auto-default, so Enter typed in txtName would press one of
  // them. With this off, a name is taken only by a button or a double click.
  for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(txtName, 1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addWidget(new QLabel(QStringLiteral("ドッキング物件の選択"), this));
  all->addWidget(vaSpread1, 1);
  all->addLayout(buttons);
  resize(520, 480);

  // Row 0 is the header, so only a click on the heading of column 1 sorts.
  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c == 1) sortProjects();
  });
  // ok() reads txtName and not the grid, so each move to another data row must write its name
  // there. The user may also type a name directly.
  connect(vaSpread1, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (to.valid() && to.row > 0) txtName->setText(vaSpread1->text(to.row, 1));
  });
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0) ok();
  });
  connect(cmdOk, &QPushButton::clicked, this, &frmDoc2::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDoc2::load() {
  vaSpread1->setRowCount(0);
  txtName->clear();
  std::vector<std::string> names;
  try {
    fs::path data;
    std::vector<project::RegisterRow> reg;
    // With a server engine the register is read and data stays empty, and the empty path is what
    // makes sheetDockingProjects list from reg. Otherwise reg stays empty and the folder is
    // searched.
    if (fc_.state.onServerEngine()) {
      db::Connection basic = fc_.catalogue.open(kBasicInfo);
      reg = readRegister(basic);
    } else {
      data = fc_.state.serverPath(fc_.state.DataDir);
    }
    names = sheetDockingProjects(data, fc_.state.DataDir, reg, fc_.state.ProjectDbName);
  } catch (const std::exception& e) {
    // names is still empty after a failure, so the dialog opens with no rows and an empty name
    // field.
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
  }
  vaSpread1->setRowCount(static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) vaSpread1->setText(static_cast<int>(i) + 1, 1, qt(names[i]));
  // Grid rows count from 1 and names from 0. The field is filled here as well, so that OK has a
  // name even if making row 1 active raises no change.
  if (!names.empty()) {
    vaSpread1->setActiveCell({1, 1});
    txtName->setText(qt(names.front()));
  }
}

void frmDoc2::Display() {
  load();
  exec();
}

void frmDoc2::sortProjects() {
  // The names arrive in ascending order, so the first click passes down as true. sortState_ then
  // goes 1, 2, 1, and the direction alternates with each click.
  const bool down = sortState_ == 1;
  sortListRows(*vaSpread1, 1, 1, down);
  sortState_ = down ? 2 : 1;
  // Sorting moves names between rows, so the active row may now hold another name. The field is
  // read again to match the grid, from row 1 when no data row is active.
  const ui::Cell at = vaSpread1->activeCell();
  txtName->setText(vaSpread1->text(at.valid() && at.row > 0 ? at.row : 1, 1));
}

void frmDoc2::ok() {
  // A blank name does nothing and keeps the dialog open.
  const std::string name = shell::trimSpaces(s8(txtName->text()));
  if (name.empty()) return;
  const std::string otherDb = std::string(kDbPrefix) + name;
  try {
    db::Connection basic = fc_.catalogue.open(kBasicInfo);
    DockingMarks marks(basic, nullptr, fc_.state.LoginUser, shell::ui_bridge::messagePrompt());
    // When the marks are not taken the dialog stays open and handedOver stays "", so the user can
    // choose another project or cancel.
    if (!marks.take(fc_.state.ProjectDbName, otherDb)) return;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // Set only after take() has succeeded: runSheetDocking reads a non-empty handedOver as "marks
  // are held and must be released".
  handedOver = otherDb;
  accept();
}

// ---------------------------------------------------------------------------------------------
// Frm_Dokkingu2

Frm_Dokkingu2::Frm_Dokkingu2(project::screens::ScreenContext& ctx, db::Connection& other, const std::string& otherDb,
                             QWidget* parent)
    : QDialog(parent), ctx_(ctx), other_(other) {
  setObjectName(QStringLiteral("Frm_Dokkingu2"));
  setWindowTitle(dockTitle("汎用拾いﾄﾞｯｷﾝｸﾞ", otherDb));
  ss = new ui::Grid(this);
  ss->setObjectName(QStringLiteral("ss"));
  ss->setColumnCount(5);
  const char* heads[] = {"名称", "更新日", "使用者", "ｷｰ", "順"};
  const double widths[] = {40, 11, 12, 4, 4};
  // Grid columns count from 1 and the two arrays from 0, hence c - 1.
  for (int c = 1; c <= 5; ++c) {
    ss->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
    ss->setColumnWidthChars(c, widths[c - 1]);
    ss->setColumnStyle(c, listText());
  }
  // The sheets docked are the rows picked, whole: a click, a Ctrl+click or a Shift+click picks or
  // takes back rows, the keys pick the row they reach, and nothing picked docks nothing.
  ss->setPicksWholeRows(true);
  // ok() works from the selection and not from the active cell, so the keys have to move the
  // selection too.
  ss->setKeysSelectTheCellReached(true);
  auto* order = new QGroupBox(QStringLiteral("ﾃﾞｰﾀ表示順"), this);
  auto* ol = new QHBoxLayout(order);
  const char* options[] = {"作成順", "更新日付順", "名称順"};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(QString::fromUtf8(options[i]), order);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    ol->addWidget(Option1[i]);
    // i is also the option number sortBy expects. clicked comes only from the user and not from
    // setChecked(), so checking the first button below starts no sort.
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { sortBy(i); });
  }
  // The list comes in output order.
  Option1[0]->setChecked(true);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(order);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* all = new QVBoxLayout(this);
  all->addWidget(ss, 1);
  all->addLayout(buttons);
  resize(760, 520);

  connect(ss, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0) ok();
  });
  connect(Command1, &QPushButton::clicked, this, &Frm_Dokkingu2::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_Dokkingu2::DataRead() {
  ss->setRowCount(0);
  // A message does not stop the fill: whatever rows came back are still listed.
  const OtherSheets sheets = readOtherSheets(other_);
  if (!sheets.message.empty()) ui::messages().show({QString(), qt(sheets.message), ui::Icon::Critical});
  ss->setRowCount(static_cast<int>(sheets.sheets.size()));
  for (std::size_t i = 0; i < sheets.sheets.size(); ++i) {
    const OtherSheet& s = sheets.sheets[i];
    const int r = static_cast<int>(i) + 1;
    ss->setText(r, 1, qt(s.name));
    ss->setText(r, 2, qt(s.updated));
    ss->setText(r, 3, qt(s.holder));
    // The grid is the only place the key is kept. ok() reads it back with toInt(), which is
    // decimal, so "08" gives 8.
    ss->setText(r, 4, twoDigits(s.key));
    ss->setText(r, 5, twoDigits(s.order));
  }
}

void Frm_Dokkingu2::Display() {
  DataRead();
  // The first row is picked as well as made active, because ok() looks only at picked rows. An
  // empty list has no row to pick.
  if (ss->rowCount() > 0) {
    ss->setActiveCell({1, 1});
    ss->select(ui::Block::rows(1, 1));
  }
  exec();
}

void Frm_Dokkingu2::sortBy(int option) {
  const int last = ss->lastRowWithData();
  if (last < 1 || option < 0 || option > 2) return;
  // All five columns move together, so each name keeps its own key in column 4 whatever the order
  // shown.
  std::vector<QStringList> rows = ss->blockTexts(ui::Block{1, 1, last, 5});
  std::stable_sort(rows.begin(), rows.end(), [option](const QStringList& a, const QStringList& b) {
    // Columns 1 to 5 are indexes 0 to 4. Option 0 sorts by order, then name. Option 1 puts the
    // newest date first, then goes by order: "2024/03/01" comes before "2023/12/31", and blank
    // dates come last. Option 2 sorts by name, then order.
    switch (option) {
      case 0:
        return a[4] != b[4] ? a[4] < b[4] : a[0] < b[0];
      case 1:
        return a[1] != b[1] ? a[1] > b[1] : a[4] < b[4];
      default:
        return a[0] != b[0] ? a[0] < b[0] : a[4] < b[4];
    }
  });
  ss->setBlock(1, 1, rows);
}

void Frm_Dokkingu2::ok() {
  const int last = ss->lastRowWithData();
  // A set drops rows covered by two blocks and puts the rest in list order. Picking row 5 and then
  // rows 2 to 3 gives 2, 3, 5, and dockSheets numbers the copies in that sequence.
  std::set<int> rows;
  for (const ui::Block& b : ss->selections()) {
    // A selection of every row is reported as whole columns.
    const int top = b.wholeCols() ? 1 : b.top, bottom = b.wholeCols() ? last : b.bottom;
    // Clipped to the rows that hold data, so neither the header nor blank rows below the list
    // become a sheet.
    for (int r = std::max(1, top); r <= std::min(last, bottom); ++r) rows.insert(r);
  }
  if (rows.empty()) return;  // nothing picked, or every pick taken back
  std::vector<SheetCopy> copies;
  for (int r : rows) copies.push_back({ss->text(r, 4).toInt(), s8(ss->text(r, 1))});
  // Every chosen sheet comes in under its own name: sheets are told apart by their slots, so a
  // name the project has already, or that two chosen sheets share, is no reason to ask.
  SheetDockOutcome out;
  {
    // The inner block ends the busy cursor before a message box can open.
    shell::codingsheet::BusyCursor busy;
    out = dockSheets(ctx_.project, other_, copies, earthwork::sheets::nowStamp());
  }
  if (!out.ok) {
    // Too many sheets is something the user can put right by picking fewer, so the dialog stays
    // open for that. After another failure it closes once the message has been shown.
    const bool tooMany = out.message == kTooManySheetsText;
    ui::messages().show({QString(), qt(out.message), tooMany ? ui::Icon::Exclamation : ui::Icon::Critical});
    if (tooMany) return;
  }
  accept();
}

// ---------------------------------------------------------------------------------------------
// The hand take-off main screen's button

namespace {

void runSheetDocking(project::screens::ScreenContext& ctx, FrameContext& fc) {
  // Taken before a dialog opens, so both dialogs get the same parent window.
  QWidget* parent = QApplication::activeWindow();
  std::string otherDb;
  {
    // The block destroys the first dialog before the second opens, so its result is copied out
    // first.
    frmDoc2 list(ctx, fc, parent);
    list.Display();
    otherDb = list.handedOver;
  }
  // Cancelled, or no marks taken: there is nothing to release.
  if (otherDb.empty()) return;
  try {
    // Declared before the dialog that refers to it, so the connection is destroyed after the
    // dialog and before the marks are released.
    db::Connection other = openOtherProject(fc.catalogue, otherDb);
    Frm_Dokkingu2 sheets(ctx, other, otherDb, parent);
    sheets.Display();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // A try block of its own, so the marks are released even when opening the other project or
  // showing its sheets threw. The object that took them lived only inside frmDoc2::ok, so a new
  // one does the release.
  try {
    db::Connection basic = fc.catalogue.open(kBasicInfo);
    DockingMarks(basic, nullptr, fc.state.LoginUser, shell::ui_bridge::messagePrompt()).release();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx.buttons("ZZ", 0);
  // The main screen shows the sheets that came in.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* a06 = qobject_cast<earthwork::screens::Form_A06*>(w)) a06->dataRead();
}

}  // namespace

// context is called at each press and not at registration, so the action works with the frame of
// that moment. An empty function or a null frame makes the press do nothing.
void registerScreens(std::function<FrameContext*()> context) {
  earthwork::screens::registerSheetAction("ﾄﾞｯｷﾝｸﾞ", [context](project::screens::ScreenContext& ctx, int) {
    if (FrameContext* fc = context ? context() : nullptr) runSheetDocking(ctx, *fc);
  });
}

}  // namespace estimator::earthwork::docking::screens
