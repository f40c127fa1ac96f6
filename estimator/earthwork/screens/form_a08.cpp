/*
 * Shows one hand take-off sheet as an editable grid, calculates its formulas and writes it back to
 * the project database. The grid's text is the working copy: onLoad() reads the stored sheet into
 * it through setRows() and putRow(), and calculate() and save() gather it again through rows() and
 * rowAt(). Page marks and border lines are derived from row numbers and the hidden rule column, so
 * code that moves rows has to renew them. Copy, cut and paste share one record with other sheet
 * screens, which tells whole rows from loose cells and names the editor they came from. Closing
 * goes through queryClose(), which saves first, and then onUnload(), which gives the sheet's lock
 * back.
 */
#include "estimator/earthwork/screens/form_a08.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "estimator/earthwork/formula/evaluator.h"
#include "estimator/earthwork/screens/form_a08_view.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/error.h"
#include "ui/grid/grid.h"
#include "ui/grid/grid_edits.h"
#include "ui/input/refusal.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::screens {

using namespace sheets;

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

// kRule and kCode are hidden: the bottom rule and the account's code, which the name shown
// cannot tell where two accounts share a name. Both go with their row wherever it moves.
enum Col { kMemo = 1, kFormula, kFrom, kTo, kSymbol, kAttribute, kResult, kLineTotal, kUnit, kElement, kAccount, kPage, kRule, kCode };
// One width for each visible column, read as kWidths[c - 1] for c from kMemo to kPage. A column
// added before kPage needs an entry here, in kHeaders and in both tables of enterMove().
constexpr double kWidths[] = {24.875, 24.875, 5, 5, 5, 8.5, 9, 9, 5, 5, 8.875, 5};
// The position in this list is the number kept in SheetRow::element, so the order must not change.
// The texts are matched exactly, trailing blank included: "F " is 1, while "F" is not found and
// reads as 0.
const QStringList kElements{QStringLiteral("  "), QStringLiteral("F "), QStringLiteral("FG"), QStringLiteral("FB"),
                            QStringLiteral("FS"), QStringLiteral("S "), QStringLiteral("Z ")};
const char* const kHeaders[] = {"メモ", "計算式", "from", "to", "記号", "属性", "計算結果", "行計", "単位", "部位", "科目", "頁"};

// Results live in the grid as text, so they keep 15 significant digits: 0.1 + 0.2 is shown, and
// later read back by number(), as 0.3. No value gives an empty cell, which number() turns into no
// value again.
QString numberText(const std::optional<double>& v) { return v ? QString::number(*v, 'g', 15) : QString(); }
std::optional<double> number(const QString& s) {
  bool ok = false;
  const double v = s.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// What a key typed into a column becomes: upper case where letters are taken, null when refused.
QChar filtered(int col, QChar ch) {
  // Backspace, tab and line ends pass in each column, before the column's own rule is asked.
  if (ch == u'\b' || ch == u'\t' || ch == u'\n' || ch == u'\r') return ch;
  const QChar up = (ch >= u'a' && ch <= u'z') ? ch.toUpper() : ch;
  switch (col) {
    case kFormula:
      // isDigit() also accepts digits outside ASCII, such as full-width ones; the bound of 128
      // keeps those out of a formula.
      return (up.isDigit() && up.unicode() < 128) || QStringLiteral("()*+-./").contains(up) || (up >= u'A' && up <= u'Z')
                 ? up
                 : QChar();
    case kFrom:
    case kTo: return ch >= u'0' && ch <= u'9' ? ch : QChar();
    case kSymbol: return QStringLiteral("-=>").contains(up) || (up >= u'A' && up <= u'Z') ? up : QChar();
    default: return ch;
  }
}

}  // namespace

// The application object outlives this screen and may report a focus change while the child
// widgets are being destroyed. By then the members that watchCellEditor() uses would be gone, so
// the connection is cut before that starts.
Form_A08::~Form_A08() { disconnect(focusWatch_); }

Form_A08::Form_A08(project::screens::ScreenContext& ctx, std::string loginUser, SheetKey key, const QString& name,
                   bool calculate, QWidget* parent)
    : ui::Screen(QStringLiteral("Form_A08"), parent), ctx_(ctx), login_(std::move(loginUser)), key_(key), name_(name),
      calculateOnShow_(calculate) {
  setWindowTitle(QStringLiteral("汎用拾いデータ [") + name + QStringLiteral("]"));
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(kColumns);
  auto button = [this](const char* caption, const char* object) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(object));
    return b;
  };
  Command5 = button("計算", "Command5");
  Command2 = button("上書", "Command2");
  Command3 = button("行追加", "Command3");
  Command4 = button("印刷", "Command4");
  Command6 = button("科目集計ﾒﾝﾃ", "Command6");
  Command9 = button("部位別CSV", "Command9");
  Command8 = button("一覧移動", "Command8");
  Command7 = button("列幅戻す", "Command7");
  UKsenBtn = button("下罫線", "UKsenBtn");
  Command1 = button("閉じる", "Command1");
  auto* direction = new QGroupBox(QStringLiteral("カーソル移動方向"), this);
  auto* dl = new QHBoxLayout(direction);
  Option1[0] = new QRadioButton(QStringLiteral("→"), direction);
  Option1[1] = new QRadioButton(QStringLiteral("↓"), direction);
  Option1[0]->setChecked(true);
  dl->addWidget(Option1[0]);
  dl->addWidget(Option1[1]);
  auto* top = new QHBoxLayout;
  for (QPushButton* b : {Command5, Command2, Command3, Command4, Command6, Command9, Command8, Command7, UKsenBtn}) top->addWidget(b);
  top->addWidget(direction);
  top->addStretch(1);
  top->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(SS, 1);
  resize(1300, 700);

  // Buttons of other areas show only once registered.
  Command4->setVisible(static_cast<bool>(sheetAction("印刷")));
  Command6->setVisible(static_cast<bool>(sheetAction("科目集計ﾒﾝﾃ")));
  Command9->setVisible(static_cast<bool>(sheetAction("部位別CSV")));

  // The action is given only the context and the sheet's key, not the rows on screen, so the sheet
  // is saved first. If the save fails the action does not run; if no action is registered nothing
  // is saved either.
  auto run = [this](const char* caption) {
    if (auto action = sheetAction(caption); action && save()) action(ctx_, key_.value());
  };
  connect(Command5, &QPushButton::clicked, this, [this] { this->calculate(); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    setEnabled(false);
    save();
    setEnabled(true);
  });
  connect(Command3, &QPushButton::clicked, this, [this] {
    addRows();
    SS->setFocus();
  });
  connect(Command4, &QPushButton::clicked, this, [run] { run("印刷"); });
  connect(Command6, &QPushButton::clicked, this, [run] { run("科目集計ﾒﾝﾃ"); });
  connect(Command9, &QPushButton::clicked, this, [run] { run("部位別CSV"); });
  connect(Command8, &QPushButton::clicked, this, [this] { goToHeading(); });
  connect(Command7, &QPushButton::clicked, this, [this] { resetColumnWidths(); });
  connect(UKsenBtn, &QPushButton::clicked, this, [this] { toggleBottomRule(); });
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::User); });
  for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { SS->setFocus(); });

  mnu_Edit = new QMenu(QStringLiteral("編集"), this);
  // Adding the action to the screen as well as to the menu is what makes its shortcut work while
  // the focus is anywhere inside the screen; the popup menu alone is not a parent of the grid. An
  // empty run leaves the entry unconnected, for callers that connect it themselves.
  auto entry = [this](const char* caption, QKeySequence keys, std::function<void()> run) {
    QAction* a = mnu_Edit->addAction(QString::fromUtf8(caption));
    if (run) connect(a, &QAction::triggered, this, run);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
  };
  mnuCut = entry("切り取り(&T)", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { cutSelection(); });
  mnuCopy = entry("ｺﾋﾟｰ(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copySelection(); });
  mnuPaste = entry("貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteSelection(); });
  mnuInsBlank = entry("行挿入(空白)(&H)", QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);
  connect(mnuInsBlank, &QAction::triggered, this, [this] {
    const auto [first, count] = ui::selectedWholeRows(*SS);
    if (count > 0) insertBlankRows(first, count);
  });
  mnuInsCopy = entry("行挿入(ｺﾋﾟｰ)(&I)", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertCopiedRows(); });
  mnuClear = entry("ｸﾘｱ(&K)", QKeySequence(Qt::CTRL | Qt::Key_K), [this] { clearSelection(); });
  mnuDelete = entry("行削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), nullptr);
  connect(mnuDelete, &QAction::triggered, this, [this] {
    const auto [first, count] = ui::selectedWholeRows(*SS);
    if (count > 0) deleteWholeRows(first, count);
  });
  // The account cell holds only a name, so each edit there has to bring the hidden code in kCode
  // up to date.
  connect(SS, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c == kAccount) accountChosen(r);
  });
  // Watched for the whole application, because a cell's editor widget is recognised only when it
  // receives the focus. The connection is kept for the destructor.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { watchCellEditor(now); });
  connect(SS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    enableRowEntries();
    mnu_Edit->popup(at);
  });
  // The row entries and their keys work while whole rows are selected, however they were.
  connect(SS->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableRowEntries(); });
  enableRowEntries();
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    // Delete is taken here only while no cell is open; in edit mode it passes on, so the open cell
    // handles it as an ordinary key.
    if (k.key == Qt::Key_F1) goToHeading();
    else if (k.key == Qt::Key_F2) SS->setEditMode(!SS->editMode());
    else if (k.key == Qt::Key_Delete && !SS->editMode()) clearSelection();
    else return ui::KeyResult::Pass;
    return ui::KeyResult::Handled;
  };
  SS->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch == u'\r') {
      // The open cell is closed before the cursor moves on; Shift turns the move backwards.
      SS->setEditMode(false);
      enterMove(k.modifiers & Qt::ShiftModifier);
      return ui::KeyResult::Handled;
    }
    const int col = SS->activeCell().col;
    const QChar typed = k.ch;
    // The filter's answer replaces the typed character: "a" in the formula column goes on as "A",
    // while "a" in the from column becomes null and is refused below. Control characters under
    // 0x20 that the filter does not pass also become null, but without a message.
    k.ch = filtered(col, typed);
    if (k.ch.isNull() && typed.unicode() >= 0x20) {
      // Said, with what the column takes.
      ui::refuseTyped(typed, QString(), [col](QChar c) { return !filtered(col, c).isNull(); });
      k.refused = true;
    }
    return ui::KeyResult::Pass;
  };
}

// Columns get the plain text style first and the special ones are then set over it. The accounts
// have to be read before setRows(), since putRow() looks up each row's account name in accounts_.
// A database error is shown and loading goes on, so the method returns true in either case.
bool Form_A08::onLoad() {
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  for (int c = 1; c <= kColumns; ++c) SS->setColumnStyle(c, text);
  auto width = [&](int c, int n, bool bytes = false) {
    ui::CellStyle s = text;
    s.maxLength = n;
    s.lengthInBytes = bytes;
    SS->setColumnStyle(c, s);
  };
  width(kMemo, kMemoBytes, true);  // the memo is kept in Shift-JIS bytes
  width(kFormula, kFormulaChars);
  width(kFrom, 5);
  width(kTo, 5);
  width(kSymbol, kSymbolChars);
  width(kAttribute, kAttributeChars);
  width(kUnit, kUnitChars);
  width(kCode, 0);  // a code as the row keeps it
  if (const QStringList units = unitNames(); !units.isEmpty()) {
    ui::CellStyle list = text;
    list.kind = ui::CellKind::Combo;
    list.items = units;
    SS->setColumnStyle(kUnit, list);
  }
  // The lock is against typing; calculate() and pageMarks() still write these columns.
  ui::CellStyle out = text;
  out.locked = true;
  out.alignment = Qt::AlignRight | Qt::AlignVCenter;
  SS->setColumnStyle(kResult, out);
  SS->setColumnStyle(kLineTotal, out);
  out.alignment = Qt::AlignCenter;
  SS->setColumnStyle(kPage, out);
  ui::CellStyle combo = text;
  combo.kind = ui::CellKind::Combo;
  combo.items = kElements;
  SS->setColumnStyle(kElement, combo);
  // Entry 0 stands for no account, which is why the lookups over accounts_ start at 1.
  accounts_ = {{0, QStringLiteral("　　")}};
  try {
    if (ctx_.project.tableExists("土工事科目"))
      for (auto r : ctx_.project.query("SELECT 科目コード, 科目名称 FROM 土工事科目 ORDER BY CAST(科目コード AS INT)")) {
        const QString n = qt(r.text("科目名称"));
        // A nameless account gets a single space as its name. With an empty name it would match
        // each empty account cell in accountOf(), and rows without an account would be given its
        // code.
        accounts_.emplace_back(static_cast<int>(r.integer("科目コード")), n.isEmpty() ? QStringLiteral(" ") : n);
      }
  } catch (const platform::db::Error& e) {
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
  }
  // The list shows the accounts in the order of accounts_, so an entry's index in the combo is
  // also its index there. accountChosen() depends on this; sorting or filtering one without the
  // other would store wrong codes.
  combo.items.clear();
  for (const auto& a : accounts_) combo.items << a.second;
  SS->setColumnStyle(kAccount, combo);
  for (int c = 1; c <= kPage; ++c) SS->setHeaderText(c, QString::fromUtf8(kHeaders[c - 1]));
  SS->setColumnHidden(kRule, true);
  SS->setColumnHidden(kCode, true);
  resetColumnWidths();
  try {
    setRows(readSheet(ctx_.project, key_));
  } catch (const platform::db::Error& e) {
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
    setRows({});
  }
  return true;
}

// Returns an empty list when there is no master or it cannot be opened, and onLoad() then leaves
// the unit column as plain text. After an error in the middle of the read, the names gathered so
// far are used.
QStringList Form_A08::unitNames() const {
  QStringList units;
  if (!ctx_.openMaster) return units;  // no master: the unit is typed
  try {
    platform::db::Connection master = ctx_.openMaster(project::kUnitMaster);
    int read = 0;
    master.each("SELECT 単位名称 FROM 単位ﾏｽﾀｰ ORDER BY キー", {}, [&](const platform::db::RowView& r) {
      const QString name = qt(r.text("単位名称"));
      if (!name.trimmed().isEmpty()) units << name;
      // Rows with a blank name are counted too, so the limit is on rows read, not on names kept.
      return ++read < kUnitRows;
    });
  } catch (const std::exception& e) {
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
  }
  return units;
}

void Form_A08::goToHeading() {
  const int row = askHeadingRow(*SS, kMemo, this);
  // An answer outside the grid's rows means no move; the focus goes back to the grid either way.
  if (row >= 1 && row <= SS->rowCount()) {
    SS->setTopRow(row);
    SS->setActiveCell({row, kMemo});
  }
  SS->setFocus();
}

// The flag is not cleared here, so a later activation calculates again.
void Form_A08::onActivate() {
  if (calculateOnShow_) calculate();
}

void Form_A08::resetColumnWidths() {
  for (int c = 1; c <= kPage; ++c) SS->setColumnWidthChars(c, kWidths[c - 1]);
  holdMemoWidth(*SS, kMemo);
}

// Turns grid row r, counted from 1, into the form that is stored and calculated. An element text
// not in kElements becomes 0, and the account comes from accountOf() rather than straight from
// kCode, because the shown name may have changed since the code was written.
SheetRow Form_A08::rowAt(int r) const {
  SheetRow row;
  row.memo = s8(SS->text(r, kMemo));
  row.formula = s8(SS->text(r, kFormula));
  row.from = s8(SS->text(r, kFrom));
  row.to = s8(SS->text(r, kTo));
  row.symbol = s8(SS->text(r, kSymbol));
  row.attribute = s8(SS->text(r, kAttribute));
  row.result = number(SS->text(r, kResult));
  row.lineTotal = number(SS->text(r, kLineTotal));
  row.unit = s8(SS->text(r, kUnit));
  row.element = std::max(0, static_cast<int>(kElements.indexOf(SS->text(r, kElement))));
  row.account = accountOf(r);
  row.bottomRule = SS->text(r, kRule) == QStringLiteral("1");
  return row;
}

// The counterpart of rowAt(). The code goes into kCode even when no name is found for it, but
// accountOf() accepts it only together with its matching name. Columns added to SheetRow have to
// be handled in both methods.
void Form_A08::putRow(int r, const SheetRow& row) {
  SS->setText(r, kMemo, qt(row.memo));
  SS->setText(r, kFormula, qt(row.formula));
  SS->setText(r, kFrom, qt(row.from));
  SS->setText(r, kTo, qt(row.to));
  SS->setText(r, kSymbol, qt(row.symbol));
  SS->setText(r, kAttribute, qt(row.attribute));
  SS->setText(r, kResult, numberText(row.result));
  SS->setText(r, kLineTotal, numberText(row.lineTotal));
  SS->setText(r, kUnit, qt(row.unit));
  SS->setText(r, kElement, row.element > 0 && row.element <= 6 ? kElements[row.element] : QString());
  QString account;  // an unknown code shows no account (and is saved as none)
  for (std::size_t i = 1; i < accounts_.size(); ++i)
    if (accounts_[i].first == row.account) account = accounts_[i].second;
  SS->setText(r, kAccount, account);
  SS->setText(r, kRule, row.bottomRule ? QStringLiteral("1") : QStringLiteral("0"));
  SS->setText(r, kCode, QString::number(row.account));
}

// The hidden code counts only while its account still has the name shown; otherwise the first
// account with that name is taken, and 0 if there is none. Say codes 3 and 8 share one name: a row
// with 8 in kCode gives 8, but if kCode holds 5, whose name differs, the result is 3.
int Form_A08::accountOf(int r) const {
  const QString shown = SS->text(r, kAccount);
  bool ok = false;
  const int kept = SS->text(r, kCode).toInt(&ok);
  if (ok)
    for (std::size_t i = 1; i < accounts_.size(); ++i)
      if (accounts_[i].first == kept && accounts_[i].second == shown) return kept;
  for (std::size_t i = 1; i < accounts_.size(); ++i)
    if (accounts_[i].second == shown) return accounts_[i].first;
  return 0;
}

void Form_A08::accountChosen(int r) {
  // The pick is taken and reset in one step, so it serves a single edit. It counts only if it was
  // made in this row and its name is what the cell now shows; an edit made any other way falls
  // back to the lookup by name in accountOf().
  const auto [row, entry] = std::exchange(chosenEntry_, {0, -1});
  if (row == r && entry >= 0 && static_cast<std::size_t>(entry) < accounts_.size() &&
      accounts_[std::size_t(entry)].second == SS->text(r, kAccount))
    SS->setText(r, kCode, QString::number(accounts_[std::size_t(entry)].first));
  else
    SS->setText(r, kCode, QString::number(accountOf(r)));
}

void Form_A08::watchCellEditor(QWidget* editor) {
  // The same editor can receive the focus many times. The property marks it after the first, so
  // its signal is not connected twice.
  if (!editor || !SS->isAncestorOf(editor) || editor->property("vudadiWatched").toBool()) return;
  editor->setProperty("vudadiWatched", true);
  // The entry the user picks in the account list: the cell gets only its name, which two
  // accounts may share.
  if (auto* list = qobject_cast<QComboBox*>(editor))
    connect(list, &QComboBox::activated, this, [this](int entry) {
      // Only noted here; the code is written when the grid reports the edit and accountChosen()
      // runs. A pick arriving after that report would be too late to tell two equal names apart.
      const ui::Cell at = SS->activeCell();
      if (at.col == kAccount) chosenEntry_ = {at.row, entry};
    });
  // A copy or cut in an open cell takes the text selected in it (the editor's own keys): what
  // is recorded is a copy of no whole rows.
  if (qobject_cast<QLineEdit*>(editor)) editor->installEventFilter(this);
}

// Only the shared record changes; the key goes on to the editor, which does the actual copy or
// cut. With wholeLines false, a later pasteSelection() refuses a selection of whole rows, so an
// older copy of rows is not mistaken for the present one.
bool Form_A08::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
      auto& record = shell::codingsheet::sheetCopyState();
      record.wholeLines = false;
      record.records = 0;
      record.sheetCode.clear();
    }
  }
  return ui::Screen::eventFilter(watched, event);
}

// Only empty rows at the end are dropped. Those in between stay, so element i always belongs to
// grid row i + 1, and calculate() and the row numbers in from and to rely on that.
std::vector<SheetRow> Form_A08::rows() const {
  std::vector<SheetRow> out;
  for (int r = 1; r <= SS->rowCount(); ++r) out.push_back(rowAt(r));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

void Form_A08::setRows(const std::vector<SheetRow>& rows) {
  // Leaves 100 spare rows below the data: a sheet of 30 rows gets a grid of 130.
  SS->setRowCount(static_cast<int>(rows.size()) + 100);
  SS->clearText(ui::Block::rows(1, SS->rowCount()), true);
  for (std::size_t i = 0; i < rows.size(); ++i) putRow(static_cast<int>(i) + 1, rows[i]);
  // The page marks are cell text and were wiped by clearText(), and the rules are drawn from the
  // kRule texts that putRow() has just written, so both come last.
  pageMarks(true);
  drawRules();
}

// Marks the first and last row of each page. With N for kPageRows, rows 1 and N get P1, and rows N
// + 1 and 2N get P2. Other rows are emptied, which removes marks that moved along with inserted or
// deleted rows.
void Form_A08::pageMarks(bool show) {
  for (int r = 1; r <= SS->rowCount(); ++r) {
    QString mark;
    if (show && r % kPageRows == 1) mark = QStringLiteral("P%1").arg(r / kPageRows + 1);
    if (show && r % kPageRows == 0) mark = QStringLiteral("P%1").arg(r / kPageRows);
    SS->setText(r, kPage, mark);
  }
}

void Form_A08::drawRules() {
  for (int r = 1; r <= SS->rowCount(); ++r) {
    ui::CellBorder b;
    b.edges = ui::RightEdge;
    // The red page rule takes precedence over the row's own rule. A row whose flag is "1" keeps it
    // while it ends a page, and its own line appears once the row has moved elsewhere.
    if (r % kPageRows == 0) {
      b.edges |= ui::BottomEdge;
      b.colour = Qt::red;
    } else if (SS->text(r, kRule) == QStringLiteral("1")) {
      b.edges |= ui::BottomEdge;
    }
    SS->setBorder(ui::Block{r, 1, r, kPage}, b);
  }
}

// Works on a copy of the rows and writes only the two result columns back. Rows past the last
// filled one are blanked, so no result of an earlier run stays there. The results are written even
// when the run failed.
bool Form_A08::calculate() {
  const shell::codingsheet::BusyCursor pointer;
  formula::RunOutcome o;
  {
    // Redrawing is held only within this block, so the grid is up to date again before a message
    // opens over it.
    const ui::Grid::RedrawOff held(*SS);
    std::vector<SheetRow> all = rows();
    o = formula::calculateSheet(all);
    for (int r = 1; r <= SS->rowCount(); ++r) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      SS->setText(r, kResult, i < all.size() ? numberText(all[i].result) : QString());
      SS->setText(r, kLineTotal, i < all.size() ? numberText(all[i].lineTotal) : QString());
    }
  }
  if (!o.ok) {
    ui::messages().show({QString(), qt(o.message), ui::Icon::Exclamation});
    SS->setActiveCell({o.row, o.column});
  }
  SS->setFocus();
  return o.ok;
}

// Stores the rows as they stand in the grid, with the results last shown; this method does not
// calculate first. The return value decides whether a registered action runs and whether the
// screen may close.
bool Form_A08::save() {
  try {
    const shell::codingsheet::BusyCursor pointer;
    writeSheet(ctx_.project, key_, rows());
    return true;
  } catch (const SheetTextTooLong& e) {
    // Said with the cursor on the text, which stays as it is for the user to shorten.
    static constexpr int kColumnOf[] = {kMemo, kFormula, kSymbol, kAttribute, kUnit};
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Exclamation});
    // The table above is indexed by the number of the field in the exception, so its order has to
    // follow that enum.
    SS->setActiveCell({e.row, kColumnOf[static_cast<int>(e.field)]});
    return false;
  } catch (const std::exception& e) {
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
    return false;
  }
}

void Form_A08::addRows() {
  SS->setRowCount(SS->rowCount() + 100);
  pageMarks(true);
  drawRules();
}

void Form_A08::toggleBottomRule() {
  const int r = SS->activeCell().row;
  if (r < 1 || r % kPageRows == 0) return;  // that row carries the page rule
  SS->setText(r, kRule, SS->text(r, kRule) == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"));
  drawRules();
}

// Moves the cursor after Enter. In the downward direction it stays in its column and stops at the
// first or last row. Otherwise it goes through the columns that take input, jumping over the
// result and the line total, and continues on the next or previous row.
void Form_A08::enterMove(bool back) {
  ui::Cell at = SS->activeCell();
  if (!at.valid()) return;
  const int last = SS->rowCount();
  if (Option1[1]->isChecked()) {
    at.row = back ? std::max(1, at.row - 1) : std::min(last, at.row + 1);
  } else if (!back) {
    // Indexed by the current column: from kAttribute (6) the cursor goes to kUnit (9), as it does
    // from 7 and 8. Columns from kAccount on are handled before the table is read.
    static const int next[] = {0, 2, 3, 4, 5, 6, 9, 9, 9, 10, 11, 0, 0};
    if (at.col >= kAccount) {
      if (at.row < last) at = {at.row + 1, kMemo};
    } else {
      at.col = next[at.col];
    }
  } else {
    static const int prev[] = {0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 9, 10, 11};
    if (at.col == kMemo) {
      if (at.row > 1) at = {at.row - 1, kAccount};
    } else {
      // The hidden columns 13 and 14 lie beyond the table, so the index is held at kPage.
      at.col = prev[std::min(at.col, static_cast<int>(kPage))];
    }
  }
  SS->setActiveCell(at);
}

// The from and to cells hold row numbers, which must follow when rows move. Values below start
// stay, as do cells without a whole number. Inserting 2 rows at row 5 turns a range 3 to 8 into 3
// to 10; a negative count moves the numbers down after a deletion.
void Form_A08::renumberRanges(int start, int count) {
  for (int r = 1; r <= SS->rowCount(); ++r)
    for (int c : {kFrom, kTo}) {
      bool ok = false;
      const int v = SS->text(r, c).trimmed().toInt(&ok);
      if (ok && v >= start) SS->setText(r, c, QString::number(v + count));
    }
}

void Form_A08::insertBlankRows(int first, int count) {
  renumberRanges(first, count);
  SS->insertRows(first, count);
  // Marks and borders belong to row positions, not to the rows that have just moved, so both are
  // set anew.
  pageMarks(true);
  drawRules();
}

void Form_A08::deleteWholeRows(int first, int count) {
  renumberRanges(first, -count);
  const int rowsBefore = SS->rowCount();
  SS->deleteRows(first, count);
  // The row count is set outright instead of relying on what the deletion leaves: 130 rows less 3
  // gives 127, while 30 less 10 gives 26, the least the grid keeps.
  SS->setRowCount(std::max(26, rowsBefore - count));
  pageMarks(true);
  drawRules();
}

// The record is written along with the copy because pasteSelection() and insertCopiedRows() decide
// from it, not from the copied text. The sheet code lets them turn away whole rows taken from
// another kind of sheet.
void Form_A08::copySelection() {
  auto& record = shell::codingsheet::sheetCopyState();
  const auto [first, count] = ui::selectedWholeRows(*SS);
  record.wholeLines = count > 0;
  record.records = count;
  record.sheetCode = count > 0 ? QStringLiteral("A08") : QString();
  ui::copySelectedCells(*SS);
}

void Form_A08::cutSelection() {
  copySelection();
  const auto [first, count] = ui::selectedWholeRows(*SS);
  // Whole rows disappear and the row numbers in from and to move up with them; loose cells are
  // only emptied and nothing shifts.
  if (count > 0) deleteWholeRows(first, count);
  else clearSelection();
}

int Form_A08::currentWholeRow() const {
  // The cursor's row also when a Ctrl+click took it out of the rows picked: the row clicked last.
  const int at = SS->activeCell().row;
  return at >= 1 && at <= SS->rowCount() ? at : ui::selectedWholeRows(*SS).first;
}

void Form_A08::pasteSelection() {
  const auto& record = shell::codingsheet::sheetCopyState();
  const auto [first, count] = ui::selectedWholeRows(*SS);
  // Only into a selection of the recorded kind, whole rows only from this editor.
  if ((count > 0) != record.wholeLines) return;
  if (record.wholeLines && record.sheetCode != QStringLiteral("A08")) return;
  if (record.wholeLines) {
    const int from = currentWholeRow();
    // The target is as many rows as were copied, not as many as are selected: 3 copied rows with
    // the cursor on row 10 go to rows 10 to 12.
    SS->paste(ui::Block::rows(from, from + record.records - 1));
  } else {
    const auto blocks = SS->selections();
    const ui::Cell at = SS->activeCell();
    if (!blocks.empty()) SS->paste(blocks.front());
    else if (at.valid()) SS->paste(ui::Block::cell(at.row, at.col));
  }
  // The pasted block may cover the page column, so the marks are written again.
  pageMarks(true);
}

void Form_A08::insertCopiedRows() {
  const auto& record = shell::codingsheet::sheetCopyState();
  const auto [first, count] = ui::selectedWholeRows(*SS);
  if (count == 0 || !record.wholeLines || record.sheetCode != QStringLiteral("A08") || record.records < 1) return;
  // At the cursor's row, and the total ranges move from there: the rows above it stay.
  const int at = currentWholeRow();
  // Row and column are noted before the insertion, so that the cursor can be put back on the first
  // new row whatever the insertion does to it.
  const int col = std::max(1, SS->activeCell().col);
  insertBlankRows(at, record.records);
  SS->setActiveCell({at, col});
  // pasteSelection() works from the selection and the cursor, so both must be on the new rows
  // before it is called. With 2 copied rows and the cursor on row 5, rows 5 and 6 are selected and
  // filled.
  SS->select(ui::Block::rows(at, at + record.records - 1));
  pasteSelection();
  // The pasted rows bring their own rule flags, which the borders drawn during the insertion did
  // not yet know.
  drawRules();
}

// Looks only at the selection. The entry for inserting copied rows can be enabled with nothing
// copied, and insertCopiedRows() checks the record itself.
void Form_A08::enableRowEntries() {
  const bool rows = ui::selectedWholeRows(*SS).second > 0;
  for (QAction* a : {mnuInsBlank, mnuInsCopy, mnuDelete}) a->setEnabled(rows);
}

void Form_A08::clearSelection() {
  // In an open cell only the text selected in it goes; the cell keeps the rest.
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && SS->isAncestorOf(editor)) {
    if (editor->hasSelectedText()) editor->del();
    return;
  }
  ui::clearSelectedCells(*SS);
  // Clearing may also have emptied cells of the page column.
  pageMarks(true);
}

bool Form_A08::queryClose(CloseReason) {
  if (!canSave()) return true;
  return save();  // a failed save keeps the editor, its rows and its lock
}

// The lock is given back before the closed callback runs, so whoever is told finds the sheet
// already released. The callback may be unset.
void Form_A08::onUnload() {
  project::TeHiroi_HaitaClear(ctx_.project, key_.value(), login_, shell::ui_bridge::messagePrompt());
  if (closed) closed();
}

}  // namespace estimator::earthwork::screens
