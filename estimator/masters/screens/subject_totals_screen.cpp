/*
 * Edits one subject's lines of a sheet in a grid and offers earthwork master names to fill it.
 * choose() drives the data: it writes the shown subject, moves subject_ and shownIndex_ to the new
 * one and has showLines() refill the grid; lines() and writeEdits() take the text back. subject_
 * is the key both ways, and 0 means there is nothing to write. The names window hands a list
 * number and a name to its picked callback, and takeName() decides whether the name fits.
 * registerSubjectTotals() opens the editor from a sheet action and brings the sheet screen back
 * through closed.
 */
#include "estimator/masters/screens/subject_totals_screen.h"

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/masters/earthwork_masters.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/screens/print_settings_opener.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen_registry.h"
#include "ui/grid/grid_edits.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

namespace {

using estimator::shell::window_helpers::qt;
std::string s8(const QString& s) { return s.toStdString(); }

constexpr double kWidths[] = {35.5, 35.5, 10.5, 5.0, 30.2};

void showError(const std::exception& e) { ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical}); }

}  // namespace

SubjectTotalsScreen::SubjectTotalsScreen(project::screens::ScreenContext& ctx, earthwork::sheets::SheetKey sheet, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Frm_科目集計メンテ"), parent), ctx_(ctx), sheet_(sheet) {
  setWindowTitle(QStringLiteral("科目集計メンテ"));
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  cmbKam = new QComboBox(this);
  cmbKam->setObjectName(QStringLiteral("cmbKam"));
  cmbKam->setMinimumContentsLength(20);
  Command3 = button("上書き", "Command3");
  Command2 = button("行追加", "Command2");
  Command5 = button("列幅戻す", "Command5");
  Command6 = button("自動作成", "Command6");
  Command4 = button("印刷", "Command4");
  Command1 = button("閉じる", "Command1");
  Command4->setVisible(project::screens::hasPrintSettings());
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("科 目"), this));
  top->addWidget(cmbKam);
  top->addSpacing(16);
  for (QPushButton* b : {Command3, Command2, Command5, Command6, Command4}) top->addWidget(b);
  top->addStretch(1);
  top->addWidget(Command1);

  ss = new ui::Grid(this);
  ss->setObjectName(QStringLiteral("ss"));
  ss->setColumnCount(Remark);
  ss->setRowCount(kSubjectSpareRows);
  ss->setHeadersVisible(true, true);
  const char* titles[] = {"名       称", "規       格", "数  量 ", "単位", "備       考"};
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 40;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // Quantity gets the text style here too and its number style after the loop, so that order must
  // stay.
  for (int c = Material; c <= Remark; ++c) {
    ss->setHeaderText(c, QString::fromUtf8(titles[c - 1]));
    ss->setColumnStyle(c, text);
  }
  ui::CellStyle number;
  number.kind = ui::CellKind::Number;
  number.minimum = -9999999.99;
  number.maximum = 9999999.99;
  number.decimals = 2;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  ss->setColumnStyle(Quantity, number);
  resetWidths();
  lblNoSubject = new QLabel(QStringLiteral("科目が登録されていないため、入力できません。ｵﾌﾟｼｮﾝの「土工事科目設定」で科目を登録してから開き直してください。"), this);
  lblNoSubject->setObjectName(QStringLiteral("lblNoSubject"));
  lblNoSubject->setWordWrap(true);
  lblNoSubject->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lblNoSubject);
  layout->addWidget(ss, 1);
  resize(820, 640);

  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  // The screen takes no input while it writes. A disabled widget loses the focus, so the grid gets
  // it back afterwards.
  connect(Command3, &QPushButton::clicked, this, [this] {
    setEnabled(false);
    save();
    setEnabled(true);
    ss->setFocus();
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    ss->setRowCount(ss->rowCount() + kSubjectSpareRows);
    ss->setFocus();
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    resetWidths();
    ss->setFocus();
  });
  connect(Command6, &QPushButton::clicked, this, [this] { autoCreate(); });
  connect(Command4, &QPushButton::clicked, this, [this] { print(); });
  // activated comes from the user's choice and not from setCurrentIndex(), so onLoad() calls
  // choose() itself. After a failed write the box goes back to the subject whose lines the grid
  // still holds.
  connect(cmbKam, &QComboBox::activated, this, [this](int index) {
    if (!choose(index)) {
      const QSignalBlocker quiet(cmbKam);
      cmbKam->setCurrentIndex(shownIndex_);
    }
  });

  // F1 is taken in any column but opens a list for Material (0) and Grade (1) alone. Delete clears
  // cells outside edit mode; inside it the key is passed on to work on the text being typed.
  ss->onKeyDown = [this](const ui::KeyDown& k) {
    const int col = ss->activeCell().col;
    if (k.key == Qt::Key_F1) {
      if (col == Material || col == Grade) reference(col - Material);
    } else if (k.key == Qt::Key_F2) {
      ss->setEditMode(!ss->editMode());
    } else if (k.key == Qt::Key_Delete && !ss->editMode()) {
      clearCells();
    } else {
      return ui::KeyResult::Pass;
    }
    return ui::KeyResult::Handled;
  };
  ss->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch != QChar('\r')) return ui::KeyResult::Pass;
    ss->setEditMode(false);
    enterMove(k.modifiers.testFlag(Qt::ShiftModifier));
    return ui::KeyResult::Handled;
  };

  mnu_RClick = new QMenu(this);
  auto item = [this](const char* caption, void (SubjectTotalsScreen::*run)()) {
    QAction* a = mnu_RClick->addAction(QString::fromUtf8(caption));
    if (run) connect(a, &QAction::triggered, this, run);
    return a;
  };
  masterItem_ = mnu_RClick->addAction(QStringLiteral("ﾏｽﾀｰ参照（&M）"));
  connect(masterItem_, &QAction::triggered, this, [this] {
    const int col = ss->activeCell().col;
    if (col == Material || col == Grade) reference(col - Material);
  });
  mnu_RClick->addSeparator();
  item("編集（&E）", nullptr);
  item("切り取り（&T）", &SubjectTotalsScreen::cutCells);
  item("ｺﾋﾟｰ（&C）", &SubjectTotalsScreen::copyCells);
  item("貼り付け（&P）", &SubjectTotalsScreen::pasteCells);
  rowItems_.push_back(item("行挿入（空白）（&H）", &SubjectTotalsScreen::insertBlank));
  rowItems_.push_back(item("行挿入（ｺﾋﾟｰ）（&I）", &SubjectTotalsScreen::insertCopied));
  item("ｸﾘｱ（&K）", &SubjectTotalsScreen::clearCells);
  rowItems_.push_back(item("行削除（&D）", &SubjectTotalsScreen::deleteRows));
  // Set just before the menu opens, so the commands follow the present selection: the row items
  // are off without whole rows, the master item outside the two name columns.
  connect(ss, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    const bool rows = ui::selectedWholeRows(*ss).second > 0;
    for (QAction* a : rowItems_) a->setEnabled(rows);
    const int col = ss->activeCell().col;
    masterItem_->setEnabled(col == Material || col == Grade);
    mnu_RClick->popup(at);
  });
}

SubjectTotalsScreen::~SubjectTotalsScreen() = default;

void SubjectTotalsScreen::resetWidths() {
  for (int c = Material; c <= Remark; ++c) ss->setColumnWidthChars(c, kWidths[c - 1]);
}

// Without the subject list the load fails; without the units it goes on, the unit column keeping
// the text style set in the constructor.
bool SubjectTotalsScreen::onLoad() {
  try {
    subjects_ = readSubjectChoices(ctx_.project);
  } catch (const std::exception& e) {
    showError(e);
    setLoadFailed(true);
    return false;
  }
  {
    const QSignalBlocker quiet(cmbKam);
    for (const SubjectChoice& s : subjects_) cmbKam->addItem(qt(s.name));
  }
  // The unit list comes from the company's unit master; without it the unit is typed.
  if (ctx_.openMaster) {
    try {
      platform::db::Connection units = ctx_.openMaster(project::kUnitMaster);
      ui::CellStyle list;
      list.kind = ui::CellKind::Combo;
      list.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      for (const std::string& u : readUnitNames(units)) list.items << qt(u);
      ss->setColumnStyle(Unit, list);
    } catch (const std::exception& e) {
      showError(e);
    }
  }
  if (!subjects_.empty()) {
    cmbKam->setCurrentIndex(0);
    choose(0);
  } else {
    // Lines are kept under a subject: without one nothing typed could be stored, so the grid
    // takes nothing and says why (the list is read once, as the editor opens).
    ss->setEnabled(false);
    lblNoSubject->show();
  }
  return true;
}

// save() writes the grid under subject_, so subject_ may change only after it. Going from entry 0
// to entry 2 stores the lines under subjects_[0].code, then reads those of subjects_[2].code.
// Choosing the shown entry again neither writes nor rereads, which keeps the grid's edits.
bool SubjectTotalsScreen::choose(int index) {
  if (index < 0 || index >= int(subjects_.size())) return false;
  if (index == shownIndex_) return true;
  if (!save()) return false;
  subject_ = subjects_[std::size_t(index)].code;
  shownIndex_ = index;
  showLines();
  ss->setFocus();
  return true;
}

void SubjectTotalsScreen::showLines() {
  std::vector<SubjectLine> read;
  try {
    read = readSubjectLines(ctx_.project, sheet_, subject_);
  } catch (const std::exception& e) {
    ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical});
  }
  // Cleared over the old row count, since setBlock() below fills just the rows of the lines read:
  // after a subject of 12 lines, one of 3 would otherwise leave old text below row 3.
  ss->clearText({1, 1, ss->rowCount(), Remark}, true);
  ss->setRowCount(int(read.size()) + kSubjectSpareRows);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const SubjectLine& l = read[i];
    ss->setBlock(int(i) + 1, 1, {{qt(l.material), qt(l.grade), qt(l.quantity), qt(l.unit), qt(l.remark)}});
  }
  ss->setActiveCell({1, 1});
}

// Reads down to the last row with data, so the spare rows below are left out, while an empty row
// between filled ones goes along as a line of empty strings.
std::vector<SubjectLine> SubjectTotalsScreen::lines() const {
  std::vector<SubjectLine> out;
  for (int r = 1; r <= ss->lastRowWithData(); ++r)
    out.push_back({s8(ss->text(r, Material)), s8(ss->text(r, Grade)), s8(ss->text(r, Quantity)), s8(ss->text(r, Unit)),
                   s8(ss->text(r, Remark))});
  return out;
}

// Having no subject to write counts as success; otherwise the first choose() could not get past
// its save().
bool SubjectTotalsScreen::save() { return !holdsEdits() || checkAndWrite(); }

// Edit mode is ended first, so that lines() reads the grid with no cell open for editing. An
// exception from saveSubjectLines() is not caught here.
void SubjectTotalsScreen::writeEdits() {
  ss->setEditMode(false);
  saveSubjectLines(ctx_.project, sheet_, subject_, lines());
}

// The grid is not written first: after the user's OK its text gives way to what showLines()
// rereads for the shown subject. Refusing, or a failed creation, leaves the grid as it was.
void SubjectTotalsScreen::autoCreate() {
  if (ui::messages().show({QString(), QStringLiteral("拾いデータより科目データを自動作成します。よろしいですか？"), ui::Icon::Question,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok) {
    ss->setFocus();
    return;
  }
  try {
    createSubjectLines(ctx_.project, sheet_);
  } catch (const std::exception& e) {
    showError(e);
    return;
  }
  showLines();
  ss->setFocus();
}

// The report is given the sheet's number and nothing from the grid, so the lines are written
// first, and a failed write stops the printing.
void SubjectTotalsScreen::print() {
  if (!save()) return;
  project::screens::openPrintSettings(ctx_, project::screens::PrintSettingsKind::ItemTotals, sheet_.value(), window());
}

void SubjectTotalsScreen::reference(int list) {
  if (reference_) reference_->requestClose();
  reference_ = new EarthworkNamesReference(ctx_, list, this);
  // The pointer is compared because a window closed earlier could report after its successor was
  // stored in reference_; clearing it then would lose the new one.
  connect(reference_, &ui::Screen::unloaded, this, [this](ui::Screen* s) {
    if (reference_ == s) reference_ = nullptr;
  });
  reference_->picked = [this](int l, const QString& name) { takeName(l, name); };
  if (!reference_->load()) {
    delete reference_;
    reference_ = nullptr;
    return;
  }
  reference_->display();
}

// List 0 belongs to column 1 (Material), list 1 to column 2 (Grade). A grade picked while the
// active cell is in Quantity is dropped, as is an empty row of the list.
void SubjectTotalsScreen::takeName(int list, const QString& name) {
  const ui::Cell at = ss->activeCell();
  if (name.isEmpty() || !at.valid() || at.col != Material + list) return;
  ss->setText(at.row, at.col, name);
}

// Wraps at the row ends: from Remark in row 3 to Material in row 4, and with back the other way.
// Before the first cell and after the last there is nowhere to go, so the cell stays.
void SubjectTotalsScreen::enterMove(bool back) {
  ui::Cell at = ss->activeCell();
  if (!at.valid()) return;
  if (!back) {
    if (at.col < Remark) ++at.col;
    else if (at.row < ss->rowCount()) at = {at.row + 1, Material};
  } else {
    if (at.col > Material) --at.col;
    else if (at.row > 1) at = {at.row - 1, Remark};
  }
  ss->moveTo(at);
}

// Notes the kind and height of the copy for pasteCells() and insertCopied(). Whole rows give their
// count; otherwise the first selected block does, rows 3 to 5 giving 5 - 3 + 1 = 3, and with no
// selection the height is 1.
void SubjectTotalsScreen::copyCells() {
  const auto [first, count] = ui::selectedWholeRows(*ss);
  const std::vector<ui::Block> blocks = ss->selections();
  copiedRows_ = count > 0;
  const ui::Cell at = ss->activeCell();
  const ui::Block block = !blocks.empty() ? blocks.front() : ui::Block::cell(at.row, at.col);
  copiedCount_ = copiedRows_ ? count : block.bottom - block.top + 1;
  ui::copySelectedCells(*ss);
}

void SubjectTotalsScreen::cutCells() {
  copyCells();
  if (ui::selectedWholeRows(*ss).second > 0) deleteRows();
  else clearCells();
}

void SubjectTotalsScreen::pasteCells() {
  const ui::Cell at = ss->activeCell();
  if (!at.valid()) return;
  // Only onto the kind that was copied: whole rows where the active cell lies in a selection, over
  // every column from the active row down; cells where it lies in none (a clicked cell is none),
  // from the active cell.
  const bool inSelection = ui::activeCellPicked(*ss);
  if (copiedRows_ && inSelection) ss->paste(ui::Block::rows(at.row, at.row + copiedCount_ - 1));
  else if (!copiedRows_ && !inSelection) ss->paste(ui::Block::cell(at.row, at.col));
}

void SubjectTotalsScreen::insertBlank() {
  const auto [first, count] = ui::selectedWholeRows(*ss);
  if (count > 0) ss->insertRows(first, count);
}

// copiedCount_ is 0 until the first copy, so nothing is inserted before that. With 2 whole rows
// copied and row 5 active, rows 5 and 6 are inserted, selected and then filled, the old row 5
// having moved to 7.
void SubjectTotalsScreen::insertCopied() {
  const ui::Cell at = ss->activeCell();
  if (copiedCount_ < 1 || !at.valid()) return;
  ss->insertRows(at.row, copiedCount_);
  ss->select(ui::Block::rows(at.row, at.row + copiedCount_ - 1));
  if (copiedRows_) ss->paste(ui::Block::rows(at.row, at.row + copiedCount_ - 1));
}

void SubjectTotalsScreen::clearCells() { ui::clearSelectedCells(*ss); }

// The row count from before is set again, so the grid keeps its length and blank rows at the end
// replace the deleted ones; lines() leaves those out.
void SubjectTotalsScreen::deleteRows() {
  const auto [first, count] = ui::selectedWholeRows(*ss);
  if (count == 0) return;
  const int rows = ss->rowCount();
  ss->deleteRows(first, count);
  ss->setRowCount(rows);
}

bool SubjectTotalsScreen::queryClose(CloseReason reason) {
  setEnabled(false);
  const bool saved = ui::EditScreen::queryClose(reason);  // a failed write is shown and the editor closes
  setEnabled(true);
  return saved;
}

// subject_ at 0 makes holdsEdits() false, so a save() after this point writes nothing.
void SubjectTotalsScreen::onUnload() {
  if (reference_) reference_->requestClose();
  subject_ = 0;
  if (closed) closed();
}

// The window stays on top but does not take the activation when shown, so typing goes on in the
// editor, whose active cell receives the name. Index i ties option button, grid and stack page
// together.
EarthworkNamesReference::EarthworkNamesReference(project::screens::ScreenContext& ctx, int list, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_土工事マスター参照"), parent), ctx_(ctx), list_(list) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle(QStringLiteral("土工事マスター参照"));
  auto* layout = new QVBoxLayout(this);
  auto* options = new QHBoxLayout;
  stack_ = new QStackedLayout;
  const char* captions[] = {"材料名称", "規格名称"};
  for (int i = 0; i < 2; ++i) {
    Option1[std::size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), this);
    Option1[std::size_t(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    options->addWidget(Option1[std::size_t(i)]);
    ui::Grid* g = new ui::Grid(this);
    g->setObjectName(QStringLiteral("ss(%1)").arg(i));
    g->setColumnCount(1);
    g->setHeadersVisible(false, true);
    g->setHeaderText(1, QString::fromUtf8(captions[i]));
    ui::CellStyle name;
    name.kind = ui::CellKind::Text;
    name.maxLength = 40;
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    g->setColumnStyle(1, name);
    g->setColumnWidthChars(1, 30.5);
    stack_->addWidget(g);
    ss[std::size_t(i)] = g;
    // clicked is not sent by setChecked(), so choose() can check the button without being called
    // again.
    connect(Option1[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { choose(i); });
    Option1[std::size_t(i)]->installEventFilter(this);
    connect(g, &ui::Grid::doubleClicked, this, [this, i, g](int r, int) {
      if (r >= 1 && picked && Option1[std::size_t(i)]->isChecked()) picked(i, g->text(r, 1));
    });
  }
  options->addStretch(1);
  layout->addLayout(options);
  layout->addLayout(stack_, 1);
  resize(280, 420);
}

void EarthworkNamesReference::choose(int list) {
  list_ = list;
  Option1[std::size_t(list)]->setChecked(true);
  stack_->setCurrentIndex(list);
  ss[std::size_t(list)]->setActiveCell({1, 1});
}

// Anything but Enter on the two option buttons goes on to the base class. From row 5 Enter leads
// to 6 and Shift+Enter to 4, held between 1 and the row count; with no active cell the start is
// row 1.
bool EarthworkNamesReference::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return ui::Screen::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return ui::Screen::eventFilter(watched, event);
  for (std::size_t i = 0; i < Option1.size(); ++i) {
    if (watched != Option1[i]) continue;
    ui::Grid* g = ss[i];
    const int row = g->activeCell().valid() ? g->activeCell().row : 1;
    const int to = key->modifiers().testFlag(Qt::ShiftModifier) ? std::max(1, row - 1) : std::min(g->rowCount(), row + 1);
    g->setActiveCell({to, 1});
    return true;
  }
  return ui::Screen::eventFilter(watched, event);
}

// A list has at least 20 rows: 7 names leave 13 empty, 35 names get 35 rows. With no master to
// open both lists stay empty, and the load still succeeds.
bool EarthworkNamesReference::onLoad() {
  try {
    if (ctx_.openMaster) {
      platform::db::Connection master = ctx_.openMaster(project::kEarthworkMaster);
      const ListMasterDef* defs[] = {&materialNamesMaster(), &gradeNamesMaster()};
      for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> names = readListMaster(master, *defs[i]);
        ss[std::size_t(i)]->setRowCount(std::max<int>(20, int(names.size())));
        for (std::size_t r = 0; r < names.size(); ++r) ss[std::size_t(i)]->setText(int(r) + 1, 1, qt(names[r]));
      }
    } else {
      for (ui::Grid* g : ss) g->setRowCount(20);
    }
  } catch (const std::exception& e) {
    showError(e);
    setLoadFailed(true);
    return false;
  }
  choose(list_);
  return true;
}

void registerSubjectTotals() {
  earthwork::screens::registerSheetAction("科目集計ﾒﾝﾃ", [](project::screens::ScreenContext& ctx, int key) {
    // The request is also ignored while an editor is loaded, so that two editors cannot write over
    // each other's lines.
    if (!earthwork::sheets::SheetKey::valid(key) || ctx.isLoaded("Frm_科目集計メンテ")) return;
    // The sheet screen that asked steps aside until the editor closes.
    ui::Screen* sheetScreen = nullptr;
    if (ctx.frame) sheetScreen = qobject_cast<ui::Screen*>(ctx.frame->screens().find(QStringLiteral("Form_A08")));
    else
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<ui::Screen*>(w); s && s->objectName() == QStringLiteral("Form_A08") && s->isVisible()) sheetScreen = s;
    auto* editor = new SubjectTotalsScreen(ctx, earthwork::sheets::SheetKey(key));
    // QPointer turns null when the sheet screen is destroyed, so closed cannot call into a screen
    // that went away while the editor was open.
    QPointer<ui::Screen> caller(sheetScreen);
    editor->closed = [caller] {
      if (caller) caller->display();
    };
    // Loaded before the sheet screen is hidden: when the load fails, the editor is deleted and the
    // sheet screen is still on view.
    if (!editor->load()) {
      delete editor;
      return;
    }
    if (caller) caller->hideKeepLoaded();
    ctx.show(editor);
  });
}

}  // namespace estimator::masters::screens
