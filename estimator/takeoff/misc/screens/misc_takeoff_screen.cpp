/*
 * Runs the four take-off screens over two tables: a grid of 38 columns with its edit commands,
 * keys and undo steps. onLoad reads the table into the grid and Data_Output writes it back, from
 * the save button or from queryClose. Keys reach keyDown and keyPress from the grid's hooks, or
 * through eventFilter while a cell's editor is open. Commands change the texts, then setRowFormat
 * or formatAsShown aligns the rows, and storeUndoStep records the result. Several commands hold
 * guard_ false while they write, so that cellEdited doesn't record steps of its own.
 */
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/takeoff/misc/screens/comment_row.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "estimator/project/header/screens/overview/frm_g3_lists.h"
#include "estimator/project/screen_locks.h"
#include "estimator/takeoff/buildout/screens/buildout_commands.h"
#include "estimator/takeoff/buildout/screens/form_a04.h"
#include "estimator/takeoff/buildout/screens/form_a04_01.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/takeoff/screens/popups.h"
#include "estimator/takeoff/screens/takeoff_menus.h"
#include "ui/count_calculator/count_calculator.h"
#include "ui/grid/grid_edits.h"
#include "ui/grid/heading_strip.h"
#include "ui/keys/key_filter.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::misc::screens {

namespace {

using shell::codingsheet::sheetCopyState;

// The cells that can be edited; column 1 and the SEQ on either side of them are locked.
constexpr int kFirstData = 2;
constexpr int kLastData = 37;
constexpr int kSeq = 38;
// The two cells of 継手箇所. In a data row they act as one field: a point moves from the first to the
// second, and Enter steps past the second.
constexpr int kJointWhole = 31;
constexpr int kJointTenths = 32;
constexpr int kMinimumRows = 26;
const QColor kPaleYellow(255, 255, 192);

// Two forms for each table, a plain one and one with the guide panel (simple). Static because
// registerScreens keeps references to the entries, and the first entry serves miscScreenKind as
// the fallback.
const MiscScreenKind kKinds[] = {
    {"Frm_H10", "雑拾い", MiscTable::Z9, false, 35, "H11", 32},
    {"Frm_H10A", "雑拾い２", MiscTable::ZA, false, 55, "H11A", 33},
    {"Frm_H10_222", "雑拾い", MiscTable::Z9, true, 35, "H11", 32},
    {"Frm_H10A_222", "雑拾い２", MiscTable::ZA, true, 55, "H11A", 33},
};

// The positions of the fields on the printed coding sheet (column 36 has none).
const char* const kHeadings[kMiscColumns] = {"1",  "3",  "5",  "9",  "11", "13", "25", "27", "25", "27",
                                             "28", "29", "34", "39", "44", "46", "47", "48", "53", "58",
                                             "60", "61", "64", "65", "66", "68", "70", "71", "76", "81",
                                             "86", "88", "89", "92", "98", "",   "102", "104"};

const MiscGridColumn& column(int c) { return miscGridColumns()[std::size_t(c - 1)]; }

// Text columns stay left-aligned whatever they hold, so the row format skips them.
bool formatted(int c) { return column(c).group != MiscGroup::Text; }

// Whole rows move among the four misc screens only.
bool miscRowsCopied() {
  // The copy state is shared with the other coding sheets, so the code tells whether the copied
  // rows have this layout.
  const QString& code = sheetCopyState().sheetCode;
  return code == QLatin1String("H10") || code == QLatin1String("H10A");
}

QString rowCode(const MiscScreenKind& kind) { return QString::fromLatin1(miscTable(kind.table).code); }

}  // namespace

const MiscScreenKind& miscScreenKind(std::string_view form) {
  for (const MiscScreenKind& k : kKinds)
    if (form == k.form) return k;
  return kKinds[0];
}

// Builds the widgets, menu and connections; the data comes later, in onLoad. grid_ is a member as
// well as a child widget: it is destroyed before the base class and leaves the child list by
// itself, so Qt doesn't delete it a second time.
MiscTakeoffScreen::MiscTakeoffScreen(ScreenContext& context, const MiscScreenKind& kind, GuideSource guide, QWidget* parent)
    : ui::Screen(QString::fromLatin1(kind.form), parent),
      ctx_(context),
      kind_(kind),
      guide_(std::move(guide)),
      grid_(this),
      undo_(kind.undoNumber) {
  SS = &grid_;
  setWindowTitle(QString::fromUtf8(kind.caption));
  grid_.setObjectName(QStringLiteral("SS"));
  setUpGrid();
  auto* body = new QVBoxLayout(this);
  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  vaSpread1 = new ui::HeadingStrip(grid_, this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  std::vector<ui::HeadingBand> fields{{1, 1, QStringLiteral("区分")}};
  for (int c = 2; c <= kMiscColumns; ++c) {
    // Under its group's band a field is named without the group ("コンクリートＨ": "Ｈ").
    QString name = QString::fromUtf8(column(c).field);
    for (const QString& group : {QStringLiteral("コンクリート"), QStringLiteral("型枠"), QStringLiteral("鉄筋")})
      if (name.startsWith(group) && name.size() > group.size()) name = name.mid(group.size());
    fields.push_back({c, c, name});
  }
  // The bands spaced out over their fields, as the printed sheet reads them.
  vaSpread1->setLines({{{10, 15, QStringLiteral("コ ン ク リ ー ト")}, {16, 20, QStringLiteral("型      枠")},
                        {21, 33, QStringLiteral("鉄                筋")}, {34, 35, QStringLiteral("ピッチ計算")}},
                       fields});
  left->addWidget(vaSpread1);
  left->addWidget(&grid_, 1);
  middle->addLayout(left, 1);
  // The other kinds have no guide panel, so showGuide and guideText test the pointer before they
  // use it.
  if (kind.simple) {
    SSPnl_Guid_String = new QLabel(this);
    SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
    SSPnl_Guid_String->setWordWrap(true);
    SSPnl_Guid_String->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SSPnl_Guid_String->setFrameShape(QFrame::Panel);
    SSPnl_Guid_String->setFixedWidth(220);
    middle->addWidget(SSPnl_Guid_String);
  }
  body->addLayout(middle, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    // A click on a button leaves the keyboard focus where it is, in the grid or an open editor.
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
    return b;
  };
  CloseButton = button("閉じる");
  InsertButton = button("行追加");
  SaveButton = button("上書");
  ListButton = button("一覧移動");
  OverallButton = button("総ﾌｶｼ作成");
  OverallButton->setObjectName(QStringLiteral("Command2"));
  SingleButton = button("単独ﾌｶｼ作成");
  SingleButton->setObjectName(QStringLiteral("Command3"));
  SettingsButton = button("ﾌｶｼ条件設定");
  DivisionButton = button("躯体区分名");
  DivisionButton->setObjectName(QStringLiteral("cmdDivName"));
  ExteriorButton = button("外構名称");
  ExteriorButton->setObjectName(QStringLiteral("cmdExtName"));
  buttons->addStretch();
  body->addLayout(buttons);

  Mnu_Edit = addMenu(QStringLiteral("編集(&E)"));
  const auto entry = [this](const char* caption, const char* shortcut, auto command) {
    QAction* a = Mnu_Edit->addAction(QString::fromUtf8(caption));
    if (shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    connect(a, &QAction::triggered, this, command);
    addScreenAction(a);
    return a;
  };
  entry("切り取り(&T)", nullptr, [this] { cut(); });
  entry("ｺﾋﾟｰ(&C)", "Ctrl+C", [this] { copy(); });
  entry("貼り付け(&P)", "Ctrl+V", [this] { paste(); });
  QAction* insertBlank = entry("行挿入(空白)(&H)", "Ctrl+H", [this] { insertBlankLines(); });
  QAction* insertCopied = entry("行挿入(ｺﾋﾟｰ)(&I)", "Ctrl+I", [this] { insertCopiedLines(); });
  entry("ｸﾘｱ(&K)", "Ctrl+K", [this] { clear(); });
  QAction* remove = entry("行削除(&D)", "Ctrl+D", [this] { deleteLines(); });
  Mnu_Edit->addSeparator();
  QAction* undoAction = entry("元に戻す", nullptr, [this] { undo(); });
  QAction* redoAction = entry("やり直し", nullptr, [this] { redo(); });
  // The row commands need whole rows, so their state is worked out as the menu opens.
  // insertBlankLines and deleteLines test the selection again themselves, as a shortcut reaches
  // them without the menu.
  connect(Mnu_Edit, &QMenu::aboutToShow, this, [=, this] {
    int first = 0, last = 0;
    const bool rows = wholeRowsSelected(first, last);
    for (QAction* a : {insertBlank, insertCopied, remove}) a->setEnabled(rows);
    undo_.setMenus(undoAction, redoAction);
  });
  connect(&grid_, &ui::Grid::rightClicked, this, [this](int, int, QPoint pos) { Mnu_Edit->popup(pos); });
  // The detailed 雑拾い２ screen offers no sleeve list.
  const bool sleeves = kind.simple || kind.table != MiscTable::ZA;
  takeoff::screens::addTakeoffMenus(*this, ctx_, Mnu_Edit, {.misc = true, .simple = kind.simple, .sleeveList = sleeves});

  // Both hooks capture this, and the destructor takes them off again. The reference to the key
  // press lets keyPress replace the character typed.
  grid_.onKeyDown = [this](const ui::KeyDown& key) { return keyDown(key); };
  grid_.onKeyPress = [this](ui::KeyPress& key) { return keyPress(key); };
  connect(&grid_, &ui::Grid::cellEdited, this, &MiscTakeoffScreen::cellEdited);
  connect(&grid_, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (kind_.simple) showGuide(to.col);
  });
  // A cell's editor takes the keys after the first: they go through the same filters.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // A null or unrelated widget fails the cast. Installing the same filter again on an editor
    // doesn't make it run twice, as Qt keeps one entry per filter object.
    if (qobject_cast<QLineEdit*>(now) && grid_.isAncestorOf(now)) now->installEventFilter(this);
  });
  // A step holds the texts as they were shown, each row in its format.
  undo_.setReformat([this](ui::Grid&) { prepareRows(1, grid_.rowCount(), true); });

  connect(CloseButton, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(InsertButton, &QPushButton::clicked, this, [this] {
    addRows();
    grid_.setFocus();
  });
  connect(SaveButton, &QPushButton::clicked, this, [this] {
    shell::codingsheet::BusyCursor busy;
    // Nothing can be typed or clicked here while the rows are collected and written. The result
    // isn't needed: Data_Output passes a failure to dbError itself, and the screen stays open
    // either way.
    setEnabled(false);
    Data_Output();
    setEnabled(true);
  });
  connect(ListButton, &QPushButton::clicked, this, &MiscTakeoffScreen::showRowList);
  // The rows carry this screen's row code and take their format and undo step from it.
  const auto buildoutTarget = [this] {
    return buildout::screens::BuildoutGrid{grid_, kind_.table == misc::MiscTable::ZA ? "ZA" : "Z9",
                                           [this](int r) { setRowFormat(r); }, [this] { storeUndoStep(); }};
  };
  connect(OverallButton, &QPushButton::clicked, this,
          [this, buildoutTarget] { buildout::screens::showOverallBuildout(ctx_.project, buildoutTarget(), this); });
  connect(SingleButton, &QPushButton::clicked, this, [this, buildoutTarget] {
    auto target = buildoutTarget();
    buildout::screens::Hukashi_Row(ctx_.project, target);
    grid_.setFocus();
  });
  connect(SettingsButton, &QPushButton::clicked, this, [this] { buildout::screens::showHukashiSettings(ctx_.project, this); });
  // Both stay beside the grid without blocking it, one at a time.
  connect(DivisionButton, &QPushButton::clicked, this, [this] { project::header::screens::overview::showDivisionViewer(ctx_.project, this); });
  connect(ExteriorButton, &QPushButton::clicked, this,
          [this] { project::header::screens::overview::openExteriorNames(ctx_.project, false, this); });
  resize(kind.simple ? 1012 : 1018, kind.simple ? 611 : 627);
}

MiscTakeoffScreen::~MiscTakeoffScreen() {
  // The hooks refer to this object, so they go before the members they use are destroyed.
  grid_.onKeyDown = nullptr;
  grid_.onKeyPress = nullptr;
}

void MiscTakeoffScreen::setUpGrid() {
  grid_.setColumnCount(kMiscColumns);
  for (int c = 1; c <= kMiscColumns; ++c) {
    ui::CellStyle s;
    s.kind = ui::CellKind::Text;
    // The edit limit is the stored width, so a typed text isn't cut by the save.
    s.maxLength = column(c).width;
    s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (c == 1 || c == kSeq) s.locked = true;
    if (c == kSeq) s.back = kPaleYellow;
    grid_.setColumnStyle(c, s);
    grid_.setColumnWidthChars(c, std::max(2, column(c).width) + 0.6);
    grid_.setHeaderText(c, QString::fromLatin1(kHeadings[c - 1]));
  }
  grid_.setRowCount(2);
}

bool MiscTakeoffScreen::isComment(int row) const { return grid_.text(row, 2) == QLatin1String("**"); }

std::vector<MiscRow> MiscTakeoffScreen::gridRows() const {
  std::vector<MiscRow> rows;
  // Takes blank rows too; miscRecords drops them on the save.
  const int last = grid_.rowCount();
  rows.reserve(std::size_t(last));
  for (int r = 1; r <= last; ++r) {
    MiscRow row;
    row.cells.reserve(kMiscColumns);
    for (int c = 1; c <= kMiscColumns; ++c) row.cells.push_back(grid_.text(r, c).toStdString());
    const QColor back = grid_.backColour(r, 1);
    // White means no colour, so row.colour stays unset. Column 1 stands for the whole row.
    if (back != QColor(Qt::white)) row.colour = shell::codingsheet::colourNumber(back);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Aligns a row's cells by what they hold, adding blanks to the text where the alignment changes so
// that it stays in place on the screen. Run twice it changes nothing more, because the second run
// finds the alignment already set. It needs the style the text was shown with; for texts taken
// from elsewhere formatAsShown sets that first.
void MiscTakeoffScreen::setRowFormat(int row) {
  if (row < 1 || row > grid_.rowCount()) return;
  // No redraw guard of its own: releasing one repaints the whole grid, and a typed value formats
  // its row. The changed cells repaint themselves; callers that format many rows hold the guard.
  const bool comment = isComment(row);
  // Taken before the loop changes cells, so all columns are judged by the same texts.
  MiscRow texts;
  for (int c = 1; c <= kMiscColumns; ++c) texts.cells.push_back(grid_.text(row, c).toStdString());
  for (int c = kFirstData; c <= kLastData; ++c) {
    if (!formatted(c)) continue;
    ui::CellStyle s = grid_.style(row, c);
    const bool wasRight = (s.alignment & Qt::AlignRight) != 0;
    const QString text = grid_.text(row, c);
    const bool right = !comment && alignedRight(texts, c);
    if (comment) {
      // Turned left, the text keeps its place on the screen: blanks go before it, and the ones
      // after it stay (a text at the left of a data row's number cell is padded there). A
      // storey, right-aligned only as a number, is trimmed first, as the storey format has it.
      const QString kept = column(c).group == MiscGroup::Storey ? text.trimmed() : text;
      // "12" in a 5-wide number cell becomes "   12" as the row turns into a comment. Blank cells
      // are left alone.
      if (wasRight && !text.trimmed().isEmpty())
        grid_.setText(row, c, kept.rightJustified(column(c).width, QLatin1Char(' ')));
    } else if (miscNumber(texts, c)) {
      grid_.setText(row, c, text.trimmed());
    } else if (right && !wasRight) {
      // A text in a number cell turned right keeps its place too (and is stored there).
      grid_.setText(row, c, text.leftJustified(column(c).width, QLatin1Char(' ')));
    }
    s.alignment = (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    grid_.setStyle(ui::Block::cell(row, c), s);
  }
}

void MiscTakeoffScreen::formatAsShown(int first, int last) {
  ui::Grid::RedrawOff off(grid_);
  for (int r = std::max(1, first); r <= std::min(last, grid_.rowCount()); ++r) {
    MiscRow texts;
    for (int c = 1; c <= kMiscColumns; ++c) texts.cells.push_back(grid_.text(r, c).toStdString());
    // Each cell aligned as the row's kind showed it where the texts were taken, so that the
    // row format keeps them there rather than where this place's cells stood.
    for (int c = kFirstData; c <= kLastData; ++c) {
      if (!formatted(c)) continue;
      ui::CellStyle s = grid_.style(r, c);
      // With the style already equal to what the texts call for, setRowFormat sees no change of
      // side and adds no blanks; numbers are still trimmed.
      s.alignment = (alignedRight(texts, c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
      grid_.setStyle(ui::Block::cell(r, c), s);
    }
    setRowFormat(r);
  }
}

void MiscTakeoffScreen::reformatAll() {
  ui::Grid::RedrawOff off(grid_);
  for (int r = 1; r <= grid_.rowCount(); ++r) setRowFormat(r);
}

// Writes the row code and formats the rows; the range is clamped, so a caller may pass more than
// the grid has. asShown is for texts that carry their layout already, as when an undo step is
// restored.
void MiscTakeoffScreen::prepareRows(int first, int last, bool asShown) {
  ui::Grid::RedrawOff off(grid_);
  const QString code = rowCode(kind_);
  for (int r = std::max(1, first); r <= std::min(last, grid_.rowCount()); ++r) {
    grid_.setText(r, 1, code);
    if (asShown) formatAsShown(r, r);
    else setRowFormat(r);
  }
}

bool MiscTakeoffScreen::onLoad() {
  shell::codingsheet::BusyCursor busy;
  std::vector<MiscRecord> records;
  // Read before the grid is touched. A failure is shown and returned as false, and the opener in
  // registerScreens closes a screen whose load failed.
  try {
    records = readMisc(ctx_.project, kind_.table);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  // Off while the cells are filled, so that cellEdited neither formats nor records them one by
  // one.
  guard_ = false;
  {
    ui::Grid::RedrawOff off(grid_);
    const std::vector<MiscRow> rows = miscRows(records);
    // Leaves as many spare rows as there are records, and 99 more follow below: 10 records give
    // 119 rows, an empty table 2 + 99 = 101.
    if (!rows.empty()) grid_.setRowCount(int(rows.size()) * 2);
    std::vector<QStringList> block;
    block.reserve(rows.size());
    for (const MiscRow& row : rows) {
      QStringList cells;
      for (const std::string& c : row.cells) cells << QString::fromStdString(c);
      block.push_back(cells);
    }
    grid_.setBlock(1, 1, block);
    grid_.setRowCount(grid_.rowCount() + 99);
    for (std::size_t k = 0; k < rows.size(); ++k)
      if (rows[k].colour) shell::codingsheet::Row_BackColor(grid_, int(k) + 1, *rows[k].colour);
    prepareRows(1, grid_.rowCount());
  }
  grid_.setActiveCell({1, kFirstData});
  guard_ = true;
  // Starts the history from the loaded and formatted grid, so undo can't go back to the empty one.
  undo_.clear(0);
  undo_.save(grid_, false);
  if (kind_.simple) showGuide(kFirstData);
  return true;
}

bool MiscTakeoffScreen::Data_Output() {
  try {
    // Nothing in the grid changes on a save: dropped blank rows and formatted storeys show up at
    // the next load.
    writeMisc(ctx_.project, kind_.table, miscRecords(kind_.table, gridRows()));
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// When canSave says no, the screen may close and nothing is written.
bool MiscTakeoffScreen::queryClose(CloseReason) {
  if (!canSave()) return true;
  shell::codingsheet::BusyCursor busy;
  return Data_Output();  // a failed save keeps the screen, what was typed and the lock
}

void MiscTakeoffScreen::onUnload() {
  ctx_.locks.Haita_Clear(kind_.lock);
  undo_.clear(0);
  ctx_.buttons(kind_.enablingCode, 0);
}

void MiscTakeoffScreen::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void MiscTakeoffScreen::storeUndoStep() { undo_.save(grid_, true); }

void MiscTakeoffScreen::addRows() {
  // Taken before the grid grows: with 101 rows the new ones are 102-201.
  const int first = grid_.rowCount() + 1;
  grid_.setRowCount(grid_.rowCount() + 100);
  prepareRows(first, grid_.rowCount());
  storeUndoStep();
}

void MiscTakeoffScreen::showRowList() {
  const int row = takeoff::screens::askRowListRow(formName(), grid_, this);
  if (row > 0) takeoff::screens::goToRow(grid_, row);  // on the row's 記号, as every take-off screen
  grid_.setFocus();
}

bool MiscTakeoffScreen::Seq_Find(const QString& seq) { return shell::codingsheet::Seq_Find(grid_, seq, kSeq, 1); }

QString MiscTakeoffScreen::guideText() const { return SSPnl_Guid_String ? SSPnl_Guid_String->text() : QString(); }

void MiscTakeoffScreen::showGuide(int col) {
  if (!SSPnl_Guid_String) return;
  // Cleared first, so a column without a guide or missing settings leave the panel empty rather
  // than on the last text.
  SSPnl_Guid_String->clear();
  if (col < kFirstData || col > kLastData || !guide_) return;
  const std::optional<shell::guide::GuideSettings> settings = guide_();
  if (!settings) return;
  SSPnl_Guid_String->setText(QString::fromStdString(settings->Guide_Read("G雑拾い", column(col).guide)));
}

// --- keys ------------------------------------------------------------------------------------

QWidget* MiscTakeoffScreen::openEditor() const {
  // An open editor is a line edit inside the grid that has the focus. A cell that is merely
  // selected gives null.
  QWidget* w = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(w) && grid_.isAncestorOf(w) ? w : nullptr;
}

void MiscTakeoffScreen::commitEdit() {
  // Commands call this before they read or move, since text still in the editor isn't in the cell
  // yet.
  if (!openEditor()) return;
  grid_.setEditMode(false);  // closes the open editor, its text taken in
}

bool MiscTakeoffScreen::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(watched);
  if (!editor || event->type() != QEvent::KeyPress) return ui::Screen::eventFilter(watched, event);
  auto* e = static_cast<QKeyEvent*>(event);
  const ui::KeyDown down{e->key(), e->modifiers()};
  // keyDown gets the key first; what it handles must not reach the editor as well.
  if (keyDown(down) != ui::KeyResult::Pass) return true;
  const QString text = e->text();
  // Keys without a single printable character, such as Backspace, go to the editor unfiltered.
  if (text.size() != 1 || !text[0].isPrint()) return false;
  ui::KeyPress press{text[0], e->modifiers()};
  if (keyPress(press) != ui::KeyResult::Pass) return true;
  // The event can't be changed, so a replaced character is inserted by hand and the event dropped.
  // insert() also replaces selected text, as typing would.
  if (press.ch != text[0]) {
    editor->insert(QString(press.ch));
    return true;
  }
  return false;
}

ui::KeyResult MiscTakeoffScreen::keyPress(ui::KeyPress& key) {
  const ui::Cell at = grid_.activeCell();
  if (!at.valid()) return ui::KeyResult::Pass;
  const char32_t typed = key.ch.unicode();
  if (typed == U'\r') return ui::KeyResult::Swallow;  // Enter moves on key-down
  const bool comment = isComment(at.row);
  // Typing "12.5" puts 12 into column 31 and 5 into column 32; the point itself isn't stored.
  if (!comment && at.col == kJointWhole && typed == U'.') {
    grid_.moveTo({at.row, kJointTenths});
    return ui::KeyResult::Swallow;
  }
  if (!comment && (at.col == 1 || at.col == kSeq)) return ui::KeyResult::Pass;
  // A comment row takes the class of the comment dialog in all its columns, as its cells hold one
  // running text.
  const int keyClass = comment ? 100 : column(at.col).keyClass;
  if (keyClass < 0) return ui::KeyResult::Pass;
  const ui::keys::KeyOutcome out = ui::keys::Key_Chk(keyClass, typed);
  if (out.refused()) return ui::KeyResult::Swallow;
  if (out.key != typed) key.ch = QChar(static_cast<char16_t>(out.key));
  return ui::KeyResult::Pass;
}

ui::KeyResult MiscTakeoffScreen::keyDown(const ui::KeyDown& key) {
  const ui::Cell at = grid_.activeCell();
  if (!at.valid()) return ui::KeyResult::Pass;
  const bool plain = key.modifiers == Qt::NoModifier;
  const bool editing = openEditor() != nullptr;
  switch (key.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      commitEdit();
      enter(key.modifiers.testFlag(Qt::ShiftModifier));
      return ui::KeyResult::Swallow;
    case Qt::Key_F5:
      commitEdit();
      if (at.row > 1) copyRowAbove();
      return ui::KeyResult::Swallow;
    case Qt::Key_F7: {
      const QString seq = shell::codingsheet::askSeqNumber(this);
      Seq_Find(seq);
      return ui::KeyResult::Swallow;
    }
    case Qt::Key_F8:
      commitEdit();
      if (at.col == ui::count_calculator::kCountColumn && !isComment(at.row) &&
          ui::count_calculator::Display(grid_, at.row, [this] { storeUndoStep(); }, this)) {
        setRowFormat(at.row);
        storeUndoStep();
      }
      return ui::KeyResult::Swallow;
    case Qt::Key_F9:
      commitEdit();
      // Two steps: one through the callback before the row is overwritten, one after it is
      // formatted, so undo returns to the row as it was.
      if (showCommentDialog(grid_, at.row, [this] { storeUndoStep(); }, this)) {
        setRowFormat(at.row);
        storeUndoStep();
      }
      return ui::KeyResult::Swallow;
    case Qt::Key_F1:
      showRowList();
      return ui::KeyResult::Swallow;
    case Qt::Key_F2:
    case Qt::Key_F3: {
      // F2 paints in the frame's tag colour as it stands now.
      const std::int32_t tag = ctx_.tagColour ? ctx_.tagColour() : shell::codingsheet::colourNumber(QColor(255, 192, 192));
      shell::codingsheet::Block_BackColor(grid_, 1,
                                          key.key == Qt::Key_F2 ? tag : shell::codingsheet::colourNumber(QColor(Qt::white)));
      storeUndoStep();
      return ui::KeyResult::Swallow;
    }
    case Qt::Key_F4:
      grid_.setEditMode(true);
      return ui::KeyResult::Swallow;
    case Qt::Key_Left:
      // Left goes past the first data column to column 37 of the row above, also from an open
      // editor; with a modifier key, or further right, the grid or editor handles it.
      if (!plain || at.col > kFirstData) return ui::KeyResult::Pass;
      commitEdit();
      if (at.row > 1) grid_.moveTo({at.row - 1, kLastData});
      return ui::KeyResult::Swallow;
    case Qt::Key_Right:
      if (!plain || at.col < kLastData) return ui::KeyResult::Pass;
      commitEdit();
      if (at.row < grid_.rowCount()) grid_.moveTo({at.row + 1, kFirstData});
      return ui::KeyResult::Swallow;
    case Qt::Key_Home:
      commitEdit();
      grid_.moveTo({at.row, kFirstData});
      return ui::KeyResult::Swallow;
    case Qt::Key_End:
      commitEdit();
      grid_.moveTo({at.row, kLastData});
      return ui::KeyResult::Swallow;
    case Qt::Key_Delete:
      // In an open editor Delete removes a character, so the key goes on to it. Outside the editor
      // it empties the cell.
      if (editing || at.col < kFirstData || at.col > kLastData) return ui::KeyResult::Pass;
      grid_.setText(at.row, at.col, QString());
      setRowFormat(at.row);
      storeUndoStep();
      return ui::KeyResult::Swallow;
    default: return ui::KeyResult::Pass;
  }
}

// Forward goes from 31 to 33 and back from 33 to 31, so Enter passes over the tenths, which a
// point reaches. Comment rows stop at column 32 too, as their text runs through it. At either end
// of the grid the cursor stays.
void MiscTakeoffScreen::enter(bool shift) {
  const ui::Cell at = grid_.activeCell();
  const bool comment = isComment(at.row);
  if (!shift) {
    if (at.col >= kLastData) {
      if (at.row < grid_.rowCount()) grid_.moveTo({at.row + 1, kFirstData});
    } else {
      grid_.moveTo({at.row, !comment && at.col == kJointWhole ? kJointWhole + 2 : at.col + 1});
    }
  } else if (at.col <= kFirstData) {
    if (at.row > 1) grid_.moveTo({at.row - 1, kLastData});
  } else {
    grid_.moveTo({at.row, !comment && at.col == kJointWhole + 2 ? kJointWhole : at.col - 1});
  }
}

// Relies on keyDown to rule out row 1. Takes the texts of columns 2-37; the colour stays that of
// the target row, and the SEQ becomes four blanks, its stored width.
void MiscTakeoffScreen::copyRowAbove() {
  const int row = grid_.activeCell().row;
  guard_ = false;
  {
    ui::Grid::RedrawOff off(grid_);
    const std::vector<QStringList> above = grid_.blockTexts({row - 1, kFirstData, row - 1, kLastData});
    grid_.setBlock(row, kFirstData, above);
    grid_.setText(row, kSeq, QStringLiteral("    "));
    formatAsShown(row, row);
  }
  guard_ = true;
  storeUndoStep();
}

// Column 2 makes or ends a comment row, and the storeys in 4 and 5 change side with their text.
// Edits elsewhere can't change an alignment, so they just take an undo step. The guard stops the
// texts written by setRowFormat from coming back in here.
void MiscTakeoffScreen::cellEdited(int row, int col) {
  if (!guard_) return;
  guard_ = false;
  if (col == 2 || col == 4 || col == 5) setRowFormat(row);
  storeUndoStep();
  guard_ = true;
}

// --- edit commands ---------------------------------------------------------------------------

bool MiscTakeoffScreen::wholeRowsSelected(int& first, int& last) const {
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty()) return false;
  const ui::Block b = blocks.back();
  // Whole columns are a field of every row, not rows; only the whole grid is every row.
  if (!b.wholeRows()) return false;
  if (b.wholeCols()) {
    first = 1, last = grid_.rowCount();
    return true;
  }
  first = std::min(b.top, b.bottom), last = std::max(b.top, b.bottom);
  return true;
}

void MiscTakeoffScreen::copy() {
  const ui::Cell at = grid_.activeCell();
  const std::vector<ui::Block> blocks = grid_.selections();
  ui::Block b = blocks.empty() ? ui::Block::cell(at.row, at.col) : blocks.back();
  if (b.wholeCols() && !b.wholeRows()) b.top = 1, b.bottom = grid_.rowCount();  // those columns of every row
  auto& state = sheetCopyState();
  // paste compares this flag with its own selection, so it is set on every copy, also for a block.
  state.wholeLines = at.valid() && grid_.rowFullySelected(at.row);
  int first = 0, last = 0;
  if (state.wholeLines && wholeRowsSelected(first, last)) {
    // Rows 4-6 make 3 records; paste and insertCopiedLines take their row range from this count.
    state.records = last - first + 1;
    state.sheetCode = kind_.simple && kind_.table == MiscTable::ZA ? QStringLiteral("H10A") : QStringLiteral("H10");
  } else {
    state.records = 0;
    // An empty code makes miscRowsCopied false, so a copied block can't be inserted as rows.
    state.sheetCode.clear();
  }
  grid_.copyToClipboard(b);
}

void MiscTakeoffScreen::cut() {
  copy();
  int first = 0, last = 0;
  if (wholeRowsSelected(first, last)) {
    deleteLines();
  } else {
    sheetCopyState().sheetCode.clear();
    clear();
  }
}

void MiscTakeoffScreen::paste() {
  const ui::Cell at = grid_.activeCell();
  if (!at.valid()) return;
  const auto& state = sheetCopyState();
  // One word onto the cell goes in as typed there: a point in 継手箇所 moves on to the tenths.
  // Each cell it changes takes its undo step as the keys' do.
  if (!state.wholeLines && !grid_.rowFullySelected(at.row) && ui::pasteWordAsTyped(grid_)) return;
  // Whole rows go onto a selected row and a block onto cells; a mixed pair pastes nothing.
  if (state.wholeLines == grid_.rowFullySelected(at.row)) {
    ui::Block target;
    if (state.wholeLines) {
      if (!miscRowsCopied()) return;
      target = ui::Block::rows(at.row, at.row + state.records - 1);
    } else {
      const std::vector<ui::Block> blocks = grid_.selections();
      target = blocks.empty() ? ui::Block::cell(at.row, at.col) : blocks.back();
      // From the cursor's row to the block's last: a block picked downwards leaves the cursor on
      // the row clicked last.
      if (target.top > 0 && at.row > target.top && at.row <= target.bottom) target.top = at.row;
    }
    guard_ = false;
    grid_.paste(target);
    // Whole rows come as their screen showed them; a block takes this place's rows.
    if (state.wholeLines) formatAsShown(target.top, target.bottom);
    else reformatAll();
    guard_ = true;
  }
  storeUndoStep();
}

void MiscTakeoffScreen::insertBlankLines() {
  int first = 0, last = 0;
  if (!wholeRowsSelected(first, last)) return;
  if (first == 1 && last == grid_.rowCount()) return;  // the whole sheet: it would double
  const int n = last - first + 1;
  const ui::Cell at = grid_.activeCell();
  const std::vector<ui::Block> picked = grid_.selections();
  grid_.insertRows(first, n);
  prepareRows(first, first + n - 1);
  // The cursor and the picked rows stay where they stood: on the blank rows there now.
  grid_.clearSelection();
  for (const ui::Block& b : picked) grid_.addSelection(b);
  grid_.keepActivePlace(at);
  storeUndoStep();
}

void MiscTakeoffScreen::insertCopiedLines() {
  if (!miscRowsCopied()) return;
  const int at = grid_.activeCell().row;
  const int n = sheetCopyState().records;
  if (at < 1 || n < 1) return;
  guard_ = false;
  grid_.insertRows(at, n);
  // Gives the new rows their code and format before the paste; formatAsShown then aligns them by
  // the texts that came in.
  prepareRows(at, at + n - 1);
  grid_.select(ui::Block::rows(at, at + n - 1));
  if (sheetCopyState().wholeLines) grid_.paste(ui::Block::rows(at, at + n - 1));
  formatAsShown(at, at + n - 1);
  guard_ = true;
  storeUndoStep();
}

void MiscTakeoffScreen::clear() {
  const ui::Cell at = grid_.activeCell();
  const std::vector<ui::Block> blocks = grid_.selections();
  ui::Block b = blocks.empty() ? ui::Block::cell(at.row, at.col) : blocks.back();
  if (b.wholeCols()) b.top = 1, b.bottom = grid_.rowCount();
  if (b.left <= 2) b.left = kFirstData;
  // A right edge of -1 stands for an open end. Both it and the SEQ are cut back to column 37, and
  // the left edge was moved to column 2, so clearing whole rows empties columns 2-37.
  if (b.right == -1 || b.right >= kSeq) b.right = kLastData;
  if (b.left > b.right) return;  // wholly within the row code or the SEQ: nothing to clear
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
  guard_ = false;
  grid_.clearText(b);
  // Emptying 部位 turns a comment row back into a data row, so the rows need a new format.
  for (int r = b.top; r <= b.bottom; ++r) setRowFormat(r);
  guard_ = true;
  storeUndoStep();
}

void MiscTakeoffScreen::deleteLines() {
  int first = 0, last = 0;
  if (wholeRowsSelected(first, last)) {
    const ui::Cell at = grid_.activeCell();
    grid_.deleteRows(first, last - first + 1);
    // Keeps the sheet at 26 rows or more: 30 rows less 10 leave 20, and rows 21-26 are added and
    // prepared.
    if (grid_.rowCount() < kMinimumRows) {
      const int from = grid_.rowCount() + 1;
      grid_.setRowCount(kMinimumRows);
      prepareRows(from, kMinimumRows);
    }
    grid_.clearSelection();
    // The cursor stays on its place, on the row that came up into it.
    grid_.keepActivePlace(at);
  }
  storeUndoStep();
}

void MiscTakeoffScreen::undo() {
  // A pending edit is taken in first, so that it is undone with the rest.
  commitEdit();
  guard_ = false;
  // 0 goes back and 1, in redo, goes forward. The guard keeps the restored texts from being
  // recorded as new edits.
  undo_.undoRedo(grid_, 0);
  guard_ = true;
}

void MiscTakeoffScreen::redo() {
  guard_ = false;
  undo_.undoRedo(grid_, 1);
  guard_ = true;
}

// --- registration ----------------------------------------------------------------------------

void registerScreens(project::screens::OpenerRegistry& openers, GuideSource guide) {
  // The lambda keeps a reference to the entry, which lives as long as the program, and its own
  // copy of guide. Both forms of a table share one opener name and differ by form.
  for (const MiscScreenKind& kind : kKinds) {
    const char* opener = kind.table == MiscTable::Z9 ? "Com_H10_Click" : "Com_H10A_Click";
    openers.registerForm(opener, kind.form, [&kind, guide](const project::screens::OpenRequest& request) {
      auto* screen = new MiscTakeoffScreen(request.ctx, kind, guide);
      request.ctx.show(screen);
      // False tells the caller that the form didn't open, and the focus and search below are
      // skipped.
      if (screen->loadFailed()) {
        screen->requestClose(ui::Screen::CloseReason::Code);
        return false;
      }
      screen->SS->setFocus();
      project::screens::seekShown(request, screen);
      return true;
    });
  }
}

}  // namespace estimator::takeoff::misc::screens
