/*
 * Drives a storey screen that pairs a grid, one row to a storey with the roof row last, with a
 * side panel for the current row, check counts and three composition counts. The grid is the
 * working copy: loadTable fills it from the project, a panel control writes its value into a cell
 * when it is left or chosen, and gridEdited carries a typed cell back to the panel. chooseRow
 * moves from storey to storey and writes the row being left before it shows the next one. Saving,
 * pasting and changing the composition write to the database inside a transaction. filling_ is
 * raised while code itself changes cells, controls or the cursor, so that the handlers do not take
 * those changes for the user's.
 */
#include "estimator/project/header/screens/storey/frm_g7_sub.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <map>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/project/header/screens/storey/grid_selection.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/project/header/floor_composition.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "ui/input/focus_ring.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/twips.h"

namespace estimator::project::header::screens::storey {

namespace {

namespace h = header;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// Also decides what the number boxes accept, as numberBox sets it as their filter.
bool digitOrSpace(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' '); }
// Accepts ASCII and the half-width katakana block, U+FF61 to U+FF9F. Full-width letters, digits
// and kanji fall outside both ranges.
bool singleByte(QChar c) { return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F); }
// These reach gridKey as characters too, so the column rules have to let them through or Backspace
// and Enter would be refused as bad input.
bool controlKey(QChar c) { return c == QLatin1Char('\b') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// Grid columns.
constexpr int kName = 1, kHeight = 2, kArea = 3, kVStrength = 4, kHStrength = 5, kGirderKind = 6, kGirderMark = 7,
              kBeamKind = 8, kBeamMark = 9, kSlab = 10, kKey = 11, kFoundCnt = 12, kPostCnt = 13, kGirderExt = 14,
              kBeamExt = 15, kWallExt = 16, kVertical = 17, kSeq = 19;

// The girder and beam kinds' " : 寸法": the mark box holds a depth.
constexpr int kDepthKind = 2;

}  // namespace

// Builds the widgets first and wires focus and menus last, because linkFocus and buildBoxMenu work
// on boxes that must already exist. No storey is read here; that happens in onLoad.
Frm_G7_Sub::Frm_G7_Sub(ScreenContext& context, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G7_Sub"), parent), ctx_(context) {
  setWindowTitle(QStringLiteral("階基準"));
  setOffersIconArrangement(true);  // its window menu lists "ｱｲｺﾝの整列(&A)"
  auto* outer = new QHBoxLayout(this);

  spdFloorBase = new ui::Grid(this);
  spdFloorBase->setObjectName(QStringLiteral("spdFloorBase"));
  spdFloorBase->setColumnCount(h::kStoreyGridColumns);
  spdFloorBase->setRowCount(h::kStoreyGridMinRows);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  text.maxLength = 0;
  spdFloorBase->setDefaultStyle(text);
  ui::CellStyle name = text;
  name.locked = true;
  name.back = QColor(224, 224, 224);
  spdFloorBase->setColumnStyle(kName, name);
  ui::CellStyle number = text;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (int c : {kHeight, kArea, kGirderMark, kBeamMark}) spdFloorBase->setColumnStyle(c, number);
  // What a cell takes when typed into: its stored width.
  const std::array<std::pair<int, int>, 11> storedWidths{{{kHeight, 5}, {kArea, 5}, {kVStrength, 0}, {kHStrength, 0}, {kGirderKind, 2},
                                                   {kGirderMark, 8}, {kBeamKind, 2}, {kBeamMark, 8}, {kSlab, 8}, {kFoundCnt, 3},
                                                   {kPostCnt, 3}}};
  // The style is read back before the width is set, so the alignment given to the number columns
  // above survives.
  for (const auto& [c, width] : storedWidths) {
    ui::CellStyle st = spdFloorBase->columnStyle(c);
    st.maxLength = width;
    spdFloorBase->setColumnStyle(c, st);
  }
  const std::array<const char*, 10> headers{"階", "階高", "面積", "垂  直", "水  平", "大梁成", "記号寸法", "小梁成", "記号寸法", " ｽﾗﾌﾞ 記号"};
  // Grid columns count from 1 and the array from 0, so column 7 takes headers[6].
  for (int c = 1; c <= 10; ++c) spdFloorBase->setHeaderText(c, QString::fromUtf8(headers[std::size_t(c - 1)]));
  spdFloorBase->setHeaderText(kSeq, QStringLiteral("SEQ"));
  // Columns 11 to 18 stay out of sight but still carry data: the row's key, the five check values
  // and the mark that storeyRow tests. storeRow sends them along with the visible cells.
  for (int c = kKey; c <= 18; ++c) spdFloorBase->setColumnHidden(c, true);
  const std::array<double, 10> widths{4, 6, 6, 9, 9, 4, 9, 4, 9, 9};
  for (int c = 1; c <= 10; ++c) spdFloorBase->setColumnWidthChars(c, widths[std::size_t(c - 1)]);
  spdFloorBase->setColumnWidthChars(kSeq, 5);
  spdFloorBase->setRowHeightPixels(22);
  spdFloorBase->setMinimumWidth(560);
  outer->addWidget(spdFloorBase, 1);
  // Row 0 and column 0 are headers. Note the order: the signal gives row then column, chooseRow
  // takes column then row.
  connect(spdFloorBase, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r > 0 && c > 0) chooseRow(c, r);
  });
  connect(spdFloorBase, &ui::Grid::cellEdited, this, &Frm_G7_Sub::gridEdited);
  // The column rules hold for every key, the ones typed into an open cell too (the grid hands
  // them over).
  spdFloorBase->onKeyPress = [this](ui::KeyPress& k) { return gridKey(k); };
  // Runs ahead of the grid's own key handling. Handled keeps F7 and the copy and paste keys from
  // going further; whatever is left is weighed by typingKey.
  spdFloorBase->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      A_SeqSearch(0);
      return ui::KeyResult::Handled;
    }
    // testFlag looks at Ctrl alone, so Ctrl+Shift+C copies as well.
    if (k.modifiers.testFlag(Qt::ControlModifier) && (k.key == Qt::Key_C || k.key == Qt::Key_V)) {
      if (k.key == Qt::Key_C) copySelection();
      else pasteSelection();
      return ui::KeyResult::Handled;
    }
    return typingKey(k);
  };
  // "編集メニュー": the copy or paste runs once the menu has closed.
  auto* editMenu = new QMenu(QStringLiteral("編集メニュー"), this);
  // The keys are shown beside the entries; the grid's key hook above is what runs them.
  const auto entry = [this, editMenu](const char* caption, QKeyCombination keys, void (Frm_G7_Sub::*run)()) {
    QAction* a = editMenu->addAction(QString::fromUtf8(caption), this, [this, run] { QTimer::singleShot(0, this, run); });
    a->setShortcut(QKeySequence(keys));
    // A widget shortcut answers only while the action's own widget has the focus, so Ctrl+C in the
    // grid is not run a second time by this entry.
    a->setShortcutContext(Qt::WidgetShortcut);
  };
  entry("ｺﾋﾟｰ(&C)", Qt::CTRL | Qt::Key_C, &Frm_G7_Sub::copySelection);
  entry("貼り付け(&P)", Qt::CTRL | Qt::Key_V, &Frm_G7_Sub::pasteSelection);
  connect(spdFloorBase, &ui::Grid::rightClicked, this, [editMenu](int, int, QPoint at) { editMenu->popup(at); });
  // The panel follows the cursor.
  connect(spdFloorBase, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    // Without the filling_ test, cursor moves made by goToRow, Display or chooseRow itself would
    // come back here and choose a row in the middle of that work.
    if (!filling_ && to.valid()) chooseRow(to.col, to.row);
  });

  auto* side = new QVBoxLayout;
  sspFloor = new QLabel(QStringLiteral("階基準情報"), this);
  sspFloor->setObjectName(QStringLiteral("sspFloor"));
  side->addWidget(sspFloor);
  auto* panels = new QWidget(this);
  auto* stack = new QVBoxLayout(panels);
  stack->setContentsMargins(0, 0, 0, 0);
  // All three panels sit in one layout and start hidden. chooseRow hides the old one before
  // showPanel shows the new one, so one is in sight at a time.
  for (int i = 0; i < 3; ++i) {
    buildPanel(i, panels);
    stack->addWidget(panels_[std::size_t(i)].picFloor);
  }
  side->addWidget(panels);

  auto* check = picCheck = new QGroupBox(QStringLiteral("チェック用資料"), this);
  check->setObjectName(QStringLiteral("picCheck"));
  auto* checks = new QGridLayout(check);
  // box is a reference to the member pointer, so the call both creates the box and fills the
  // member that showPanel and linkFocus use later.
  const auto checkRow = [&](int row, ui::TextBox*& box, const char* objectName, const char* caption, const char* unit, int limit) {
    box = numberBox(QString::fromUtf8(objectName), limit, check);
    checks->addWidget(new QLabel(QString::fromUtf8(caption), check), row, 0);
    checks->addWidget(box, row, 1);
    checks->addWidget(new QLabel(QString::fromUtf8(unit), check), row, 2);
  };
  checkRow(0, txtFoundCnt, "txtFoundCnt", "基礎台数", "台", 3);
  checkRow(1, txtPostCnt, "txtPostCnt", "柱　台数", "台", 3);
  checkRow(2, txtFndGdrExt, "txtFndGdrExt", "基礎大梁・大梁延長", "ｍ", 4);
  checkRow(3, txtFndBemExt, "txtFndBemExt", "基礎小梁・小梁延長", "ｍ", 4);
  checkRow(4, txtWallExt, "txtWallExt", "壁　延長", "ｍ", 4);
  // The last argument is the width the value is aligned to in the cell; it equals the box's limit
  // given above, 3 for the two counts and 4 for the three lengths.
  connect(txtFoundCnt, &ui::TextBox::left, this, [this] { countLeft(txtFoundCnt, kFoundCnt, 3); });
  connect(txtPostCnt, &ui::TextBox::left, this, [this] { countLeft(txtPostCnt, kPostCnt, 3); });
  connect(txtFndGdrExt, &ui::TextBox::left, this, [this] { countLeft(txtFndGdrExt, kGirderExt, 4); });
  connect(txtFndBemExt, &ui::TextBox::left, this, [this] { countLeft(txtFndBemExt, kBeamExt, 4); });
  connect(txtWallExt, &ui::TextBox::left, this, [this] { countLeft(txtWallExt, kWallExt, 4); });
  side->addWidget(check);

  auto* composition = new QGroupBox(QStringLiteral("階構成"), this);
  composition->setObjectName(QStringLiteral("picKousei"));
  auto* counts = new QHBoxLayout(composition);
  const std::array<const char*, 3> labels{"B", "", "P"};
  for (std::size_t i = 0; i < 3; ++i) {
    // The last argument leaves out the F7 search that numberBox gives the other boxes.
    txtKai[i] = numberBox(QStringLiteral("txtKai(%1)").arg(i), 2, composition, false);
    // The filter notes the count at the moment the box gains the focus; compositionLeft compares
    // with that and falls back to it.
    txtKai[i]->installEventFilter(this);
    // Weighs the count at each change, so a number that is too large is reported while it is being
    // typed. Text that is no whole number reads as 0 here and passes; compositionLeft judges it.
    connect(txtKai[i], &ui::TextBox::changed, this, [this, i] {
      if (filling_) return;
      kaiChanged_[i] = true;
      // A pasted count is weighed when the box is left, as a typed one that slipped past is.
      if (pasting_) return;
      // Upper limits in box order, the same as in compositionLeft; change both together. In the
      // middle box 80 passes and 81 is reported.
      static constexpr std::array<int, 3> limits{9, 80, 5};
      if (txtKai[i]->text().trimmed().toInt() > limits[i]) {
        // With the mark cleared, compositionLeft puts the confirmed count back when the box is
        // left, unless something more is typed first.
        kaiChanged_[i] = false;
        shell::window_helpers::Mouse_Set(0, 0);
        ui::messages().show({QStringLiteral("階基準"), qt(h::compositionRangeMessage(int(i))), ui::Icon::Exclamation, ui::Buttons::Ok});
        txtKai[i]->setFocus();
      }
    });
    connect(txtKai[i], &ui::TextBox::left, this, [this, i] { compositionLeft(int(i)); });
    if (labels[i][0]) counts->addWidget(new QLabel(QString::fromUtf8(labels[i]), composition));
    counts->addWidget(txtKai[i]);
  }
  counts->addStretch();
  side->addWidget(composition);
  side->addStretch();

  Command2 = new QPushButton(QStringLiteral("上書"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command1 = new QPushButton(QStringLiteral("表入力"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(cmdClose);
  side->addLayout(buttons);
  outer->addLayout(side);
  // Saves without closing. The screen is disabled for the duration so that no further input
  // reaches it, and storeAll reports a failure itself.
  connect(Command2, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    storeAll();
    setEnabled(true);
    QApplication::restoreOverrideCursor();
  });
  connect(cmdClose, &QPushButton::clicked, this, [this] {
    // The context is taken into a local first, so that nothing is read through the screen once
    // requestClose has run.
    ScreenContext& ctx = ctx_;
    if (requestClose(CloseReason::Code) && ctx.isSimpleMode()) ctx.command(QStringLiteral("Com_G7_Click"));
  });
  connect(Command1, &QPushButton::clicked, this, &Frm_G7_Sub::switchToTable);
  // Press and release work as a pair: the press ends typing mode, the release starts it again when
  // one cell is selected.
  connect(spdFloorBase, &ui::Grid::mousePressed, this, [this](int, int) { gridMousePressed(); });
  connect(spdFloorBase, &ui::Grid::mouseReleased, this, [this](int, int) { gridMouseReleased(); });
  // Needs the grid, the three panels, the check boxes and the composition boxes, so it must stay
  // below all of them.
  linkFocus();
  buildMenus();
  // Collects the line edits that exist at this moment. A box created after this call would not get
  // the cut, copy and paste menu.
  buildBoxMenu();
  resize(ui::twipsToPixels(15270), ui::twipsToPixels(9400));
}

// Puts the shared element menus between the screen's own entries and then adjusts them, looking
// the menus up by title and the actions by command name.
void Frm_G7_Sub::buildMenus() {
  // Items the storey form has nothing behind are shown, not offered.
  const auto inert = [](QMenu* menu, std::initializer_list<const char*> captions) {
    for (const char* c : captions) menu->addAction(QString::fromUtf8(c))->setEnabled(false);
  };
  QMenu* file = addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName(QStringLiteral("mnu_File"));
  QMenu* edit = addMenu(QStringLiteral("編集(&E)"));
  edit->setObjectName(QStringLiteral("mnu_Edit"));
  inert(edit, {"切り取り(&T)", "ｺﾋﾟｰ(&C)", "貼り付け(&P)", "行挿入（空白）(&H)", "行挿入(ｺﾋﾟｰ）(&I)", "ｸﾘｱ(&K)", "行削除(&D)"});
  std::map<QString, QMenu*> byTitle;
  // The first callback makes a menu for a title and remembers it, so that entries can be added to
  // it below. The second sends a chosen command to the context.
  const auto made = shell::window_helpers::addElementMenus(
      {[this, &byTitle](const QString& title, bool) {
         QMenu* m = addMenu(title);
         byTitle[title] = m;
         return m;
       },
       [this](const QString& command) { ctx_.command(command); }});
  for (const auto& [command, action] : made) {
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) mnu_VOID = action;
    // 雑, R1 ﾊﾟﾗﾍﾟｯﾄ and R9 ﾊﾟﾗﾍﾟｯﾄ stand in the element menus as everywhere, greyed: the storey
    // form has nothing behind them.
    if (command == QStringLiteral("Com_K7_Click") || command == QStringLiteral("Com_L14_Click") ||
        command == QStringLiteral("Com_H14_Click")) {
      // The handler is taken off as well as the entry being greyed, so enabling the action again
      // would not bring the command back.
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      action->setEnabled(false);
    }
  }
  if (mnu_VOID) mnu_VOID->setVisible(true);
  // operator[] gives a null pointer for a title that was not made, and the test then skips the
  // block.
  if (QMenu* m = byTitle[QStringLiteral("概要(&G)")]) {
    // Null when the menu is empty; insertAction then appends instead.
    QAction* first = m->actions().value(0);
    // Each entry goes in before the same first action, so the six end up in rising order ahead of
    // what the menu already held.
    for (int i = 1; i <= 6; ++i) {
      static const std::array<QString, 6> digits{QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                                 QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６")};
      auto* a = new QAction(QStringLiteral("物件概要") + digits[std::size_t(i - 1)], m);
      a->setEnabled(false);
      m->insertAction(first, a);
    }
  }
  if (QMenu* m = byTitle[QStringLiteral("ｵﾌﾟｼｮﾝ(&O)")]) inert(m, {"RCﾄﾞｯｷﾝｸﾞ(&D)...", "仕上建具取込(&P)..."});
  for (const char* title : {"計算(&K)", "印刷(&P)"}) addMenu(QString::fromUtf8(title))->setEnabled(false);
}

// One menu serves all the boxes. The request handler stores the box in menuBox_ before the menu
// opens, and the entries act on that box.
void Frm_G7_Sub::buildBoxMenu() {
  boxMenu_ = new QMenu(QStringLiteral("編集ﾒﾆｭｰ2"), this);
  boxMenu_->setObjectName(QStringLiteral("mnu_Edit2"));
  const auto item = [this](const char* caption, BoxEdit edit) {
    boxMenu_->addAction(QString::fromUtf8(caption), this, [this, edit] {
      if (menuBox_) editBox(menuBox_, edit);
    });
  };
  item("切り取り(&T)", BoxEdit::Cut);
  item("ｺﾋﾟｰ(&C)", BoxEdit::Copy);
  item("貼り付け(&P)", BoxEdit::Paste);
  // Every box of the screen: the panels', the check data's and the composition's.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    // A line edit inside a combo box keeps its own context menu.
    if (box->parentWidget() && qobject_cast<QComboBox*>(box->parentWidget())) continue;
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
      menuBox_ = box;
      boxMenu_->popup(box->mapToGlobal(at));
    });
  }
}

// Works on the whole text of the box, whatever part of it is selected. Cut and Copy replace the
// clipboard's content even when the box is empty.
void Frm_G7_Sub::editBox(QLineEdit* box, BoxEdit edit) {
  // The clipboard may be held by another program; then nothing happens.
  QClipboard* clip = QGuiApplication::clipboard();
  if (!clip || !box) return;
  switch (edit) {
    case BoxEdit::Cut:
      clip->setText(box->text());
      box->clear();
      break;
    case BoxEdit::Copy: clip->setText(box->text()); break;
    case BoxEdit::Paste:
      // Through the box's filter and length, as its keys typed over the whole text; leaving the
      // box normalises and weighs it.
      pasting_ = true;
      // pasting_ is up during this call because the change signal of a composition box would
      // otherwise open its limit message in the middle of the paste. A plain line edit has no
      // replaceTyped and takes the text directly.
      if (auto* typed = qobject_cast<ui::TextBox*>(box)) typed->replaceTyped(clip->text());
      else box->setText(clip->text());
      pasting_ = false;
      break;
  }
}

// Decides whether a key turns on typing mode, extends a block or is left to the grid. Apart from a
// block extension it returns Pass, so the key still does its normal work after the mode has
// changed.
ui::KeyResult Frm_G7_Sub::typingKey(const ui::KeyDown& k) {
  // Keys from the number pad carry an extra modifier. Without removing it, Shift with a pad key
  // would not compare equal to Shift alone.
  const Qt::KeyboardModifiers mods = k.modifiers & ~Qt::KeypadModifier;
  // Shift alone outside the storey column leaves typing mode off, so that Shift with the arrow
  // keys extends a block; a storey's row (the selection in the storey column) has no block to
  // extend.
  // The Shift key's own press reports the modifiers as they were before it.
  const bool shiftAlone = mods == Qt::ShiftModifier || (k.key == Qt::Key_Shift && mods == Qt::NoModifier);
  // With the cursor in the area column, Shift+Down goes to extendBlock and typing mode stays off.
  // With a whole row selected, left is 1 and the key goes on to the rules below.
  if (shiftAlone && selection().left != kName) {
    if (extendBlock(*spdFloorBase, k.key)) return ui::KeyResult::Handled;
    return ui::KeyResult::Pass;
  }
  // Ctrl and Alt keys are commands, and the cursor keys move; a character key opens the cell
  // with itself (the grid's own typing). Any other key starts typing mode on the cell.
  if (mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier)) return ui::KeyResult::Pass;
  // These keys leave the mode as it is, so that moving about or confirming does not open a cell.
  switch (k.key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return ui::KeyResult::Pass;
    default: break;
  }
  // Shift arrives here with the selection in the storey column, or together with Meta. An ordinary
  // character falls through without touching the mode.
  if (k.key == Qt::Key_Shift || k.key == Qt::Key_F2 || k.key == Qt::Key_Backspace || k.key == Qt::Key_Delete)
    spdFloorBase->setEditMode(true);
  return ui::KeyResult::Pass;
}

// Keeps typing mode off while the mouse is dragged. If the drag ends on more than one cell,
// gridMouseReleased leaves it off.
void Frm_G7_Sub::gridMousePressed() { spdFloorBase->setEditMode(false); }

// Settles what a finished click means: a block is left alone, the storey column selects the row,
// and another single cell goes into typing mode.
void Frm_G7_Sub::gridMouseReleased() {
  const ui::Block b = selection();
  const bool oneCell = b.top == b.bottom && b.left == b.right;
  if (!oneCell) return;
  if (b.left == kName) {
    // Selects current_ and not the row under the mouse. If chooseRow refused the move, the
    // selection therefore returns to the storey the panel shows.
    if (current_ > 0) spdFloorBase->select(ui::Block{current_, 1, current_, h::kStoreyGridColumns});
    return;
  }
  spdFloorBase->setEditMode(true);
}

Frm_G7_Sub::~Frm_G7_Sub() = default;

// Makes the box used for heights, areas and counts: digits and spaces, right-aligned, no input
// method, everything selected on focus. The parent owns it. seqKey adds the F7 search.
ui::TextBox* Frm_G7_Sub::numberBox(const QString& name, int limit, QWidget* parent, bool seqKey) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  b->setLimit(limit);
  b->setFilter(digitOrSpace);
  b->setInputMethodAllowed(false);
  b->setSelectAllOnFocus(true);
  b->setAlignment(Qt::AlignRight);
  b->setFixedWidth(64);
  if (seqKey)
    connect(b, &ui::TextBox::functionKey, this, [this](int n) {
      if (n == 7) A_SeqSearch(0);
    });
  return b;
}

// Builds one of the three panels and leaves it hidden. The boxes have the same object names in all
// three, so code reaches them through panels_ and not by name.
void Frm_G7_Sub::buildPanel(int index, QWidget* parent) {
  Panel& p = panels_[std::size_t(index)];
  p.picFloor = new QGroupBox(parent);
  p.picFloor->setObjectName(QStringLiteral("picFloor(%1)").arg(index));
  auto* g = new QGridLayout(p.picFloor);
  p.lblFloorBase = new QLabel(p.picFloor);
  p.lblCurFloor = new QLabel(p.picFloor);
  p.lblFloor = new QLabel(p.picFloor);
  g->addWidget(p.lblFloorBase, 0, 0, 1, 3);
  g->addWidget(p.lblCurFloor, 1, 0);
  p.txtFlrHeight = numberBox(QStringLiteral("txtFlrHeight"), 5, p.picFloor);
  p.txtFlrSpace = numberBox(QStringLiteral("txtFlrSpace"), 5, p.picFloor);
  g->addWidget(new QLabel(QStringLiteral("階高"), p.picFloor), 2, 0);
  g->addWidget(p.txtFlrHeight, 2, 1);
  g->addWidget(p.lblFloor, 3, 0);
  g->addWidget(p.txtFlrSpace, 3, 1);
  // Makes a combo whose choice goes to comboChosen. The combo is captured by pointer, since
  // comboChosen tells which cell to write by comparing it with the panel's members.
  const auto combo = [&](const char* objectName) {
    auto* c = new ui::ComboBox(p.picFloor);
    c->setObjectName(QString::fromUtf8(objectName));
    c->setMinimumWidth(140);
    connect(c, &ui::ComboBox::changed, this, [this, c](int) { comboChosen(c); });
    // F7 asks for a SEQ here too, as in the panel's boxes.
    c->installEventFilter(this);
    // In an editable combo the inner line edit receives the keys, so it has to be watched as well;
    // a combo that is not editable has none.
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    // eventFilter walks this list to recognise the combos that answer F7.
    seqKeyControls_.push_back(c);
    return c;
  };
  p.cmbVStrength = combo("cmbVStrength");
  p.cmbHStrength = combo("cmbHStrength");
  g->addWidget(new QLabel(QStringLiteral("垂直部ｺﾝｸﾘｰﾄ強度"), p.picFloor), 4, 0);
  g->addWidget(p.cmbVStrength, 4, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("水平部ｺﾝｸﾘｰﾄ強度"), p.picFloor), 5, 0);
  g->addWidget(p.cmbHStrength, 5, 1, 1, 2);
  p.cmbHGBui = combo("cmbHGBui");
  p.txtGirderMark = new ui::TextBox(p.picFloor);
  p.cmbHBBui = combo("cmbHBBui");
  p.txtBeamMark = new ui::TextBox(p.picFloor);
  p.txtSlav = new ui::TextBox(p.picFloor);
  const std::array<std::pair<ui::TextBox*, const char*>, 3> marks{
      {{p.txtGirderMark, "txtGirderMark"}, {p.txtBeamMark, "txtBeamMark"}, {p.txtSlav, "txtSlav"}}};
  for (const auto& [box, objectName] : marks) {
    box->setObjectName(QString::fromUtf8(objectName));
    box->setLimit(8);
    box->setInputMethodAllowed(false);
    box->setSelectAllOnFocus(true);
    box->setFixedWidth(90);
    connect(box, &ui::TextBox::functionKey, this, [this](int n) {
      if (n == 7) A_SeqSearch(0);
    });
  }
  p.txtSlav->setFilter(singleByte);
  // With the kind " : 寸法" the mark box holds a depth: digits only.
  const auto markFilter = [](ui::ComboBox* kind) {
    // The kind is read at each key, so choosing another kind changes the rule at once without
    // setting a new filter.
    return [kind](QChar c) {
      if (!singleByte(c)) return false;
      // Codes below 0x20 are editing keys and pass under either kind. Of the rest, with the depth
      // kind chosen "6" passes and "G" does not.
      if (digitOrSpace(c) || c.unicode() < 0x20) return true;
      return kind->currentIndex() != kDepthKind;
    };
  };
  p.txtGirderMark->setFilter(markFilter(p.cmbHGBui));
  p.txtBeamMark->setFilter(markFilter(p.cmbHBBui));
  // A refused key is said, never dropped without a word ("G1" must not become "1" unseen).
  const auto markRefusal = [](ui::ComboBox* kind) {
    // Follows the order of the filter above, so the reason given is the one that made the filter
    // refuse.
    return [kind](QChar c) {
      if (!singleByte(c)) ui::refuseTyped(c, QString::fromUtf8(h::kMarkSingleByteText));
      else if (kind->currentIndex() == kDepthKind) ui::refuseTyped(c, QString::fromUtf8(h::kDepthDigitsText));
    };
  };
  p.txtGirderMark->setRefusalNotice(markRefusal(p.cmbHGBui));
  p.txtBeamMark->setRefusalNotice(markRefusal(p.cmbHBBui));
  g->addWidget(new QLabel(QStringLiteral("代表的な大梁"), p.picFloor), 6, 0);
  g->addWidget(p.cmbHGBui, 6, 1);
  g->addWidget(p.txtGirderMark, 6, 2);
  g->addWidget(new QLabel(QStringLiteral("代表的な小梁"), p.picFloor), 7, 0);
  g->addWidget(p.cmbHBBui, 7, 1);
  g->addWidget(p.txtBeamMark, 7, 2);
  g->addWidget(new QLabel(QStringLiteral("代表的なｽﾗﾌﾞ"), p.picFloor), 8, 0);
  g->addWidget(p.txtSlav, 8, 1);
  // The top storey's panel also edits the horizontal strength of the roof row. In the other two
  // panels this pointer is null, which is why its users test it first.
  if (index == 2) {
    p.cmbHStrengthPR = combo("cmbHStrengthPR");
    g->addWidget(new QLabel(QStringLiteral("水平部ｺﾝｸﾘｰﾄ強度"), p.picFloor), 9, 0);
    g->addWidget(p.cmbHStrengthPR, 9, 1, 1, 2);
  }
  // Leaving a box is what moves its text into the grid. The pointer is captured by value, as the
  // local reference p ends with this method.
  connect(p.txtFlrHeight, &ui::TextBox::left, this, [this, b = p.txtFlrHeight] { heightLeft(b, kHeight); });
  connect(p.txtFlrSpace, &ui::TextBox::left, this, [this, b = p.txtFlrSpace] { heightLeft(b, kArea); });
  // eventFilter notes the text when the focus arrives, and heightLeft compares with it to see
  // whether anything was changed.
  for (ui::TextBox* b : {p.txtFlrHeight, p.txtFlrSpace}) {
    b->installEventFilter(this);
  }
  connect(p.txtGirderMark, &ui::TextBox::left, this, [this, b = p.txtGirderMark, k = p.cmbHGBui] { markLeft(b, k, kGirderMark); });
  connect(p.txtBeamMark, &ui::TextBox::left, this, [this, b = p.txtBeamMark, k = p.cmbHBBui] { markLeft(b, k, kBeamMark); });
  // No row is current before the first storey is chosen or when the table is empty; then there is
  // no cell to write.
  connect(p.txtSlav, &ui::TextBox::left, this, [this, b = p.txtSlav] {
    if (current_ > 0) setCell(current_, kSlab, h::alignLeft(s8(b->text()), 8));
  });
  p.picFloor->hide();
}

// Sets the order in which the focus moves: grid, panel, check boxes and back to the grid. The
// panels have separate chains that meet at the grid and at txtFoundCnt.
void Frm_G7_Sub::linkFocus() {
  // The screen has no ring of its own: each linked control handles its Enter itself.
  std::vector<QWidget*> served;
  for (int i = 0; i < 3; ++i) {
    const Panel& p = panels_[std::size_t(i)];
    std::vector<QWidget*> order{p.txtFlrHeight, p.txtFlrSpace, p.cmbVStrength, p.cmbHStrength, p.cmbHGBui,
                                p.txtGirderMark, p.cmbHBBui, p.txtBeamMark, p.txtSlav};
    if (p.cmbHStrengthPR) order.push_back(p.cmbHStrengthPR);
    // The first control goes back to the grid and the last one on to txtFoundCnt. In the third
    // panel the last is cmbHStrengthPR, in the others txtSlav.
    for (std::size_t k = 0; k < order.size(); ++k)
      ui::FocusRing::link(order[k], k == 0 ? static_cast<QWidget*>(spdFloorBase) : order[k - 1],
                          k + 1 < order.size() ? order[k + 1] : static_cast<QWidget*>(txtFoundCnt));
    served.insert(served.end(), order.begin(), order.end());
  }
  // Back from the check data is the last control of the panel in sight.
  ui::FocusRing::route(txtFoundCnt, [this](bool backwards) -> QWidget* {
    // The way forward is fixed. The way back is looked up when asked for, since panel_ changes
    // with the storey.
    if (!backwards) return txtPostCnt;
    const Panel& p = panels_[std::size_t(panel_)];
    return p.cmbHStrengthPR ? static_cast<QWidget*>(p.cmbHStrengthPR) : p.txtSlav;
  });
  const std::vector<QWidget*> check{txtFoundCnt, txtPostCnt, txtFndGdrExt, txtFndBemExt, txtWallExt};
  // Starts at 1 because txtFoundCnt has its route above. The last box, txtWallExt, leads on to the
  // grid, so the forward chain does not pass through the composition boxes.
  for (std::size_t k = 1; k < check.size(); ++k)
    ui::FocusRing::link(check[k], check[k - 1], k + 1 < check.size() ? check[k + 1] : static_cast<QWidget*>(spdFloorBase));
  // The composition boxes have their own chain, which goes back to txtWallExt and ends at the
  // grid.
  ui::FocusRing::link(txtKai[0], txtWallExt, txtKai[1]);
  ui::FocusRing::link(txtKai[1], txtKai[0], txtKai[2]);
  ui::FocusRing::link(txtKai[2], txtKai[1], spdFloorBase);
  served.insert(served.end(), check.begin(), check.end());
  served.insert(served.end(), txtKai.begin(), txtKai.end());
  for (QWidget* w : served) ui::FocusRing::serve(w);
}

std::string Frm_G7_Sub::cell(int row, int col) const { return s8(spdFloorBase->text(row, col)); }
void Frm_G7_Sub::setCell(int row, int col, const std::string& text) { spdFloorBase->setText(row, col, qt(text)); }
// Tells a real storey from the roof row and the empty rows below it: it must lie within the loaded
// rows and have something in the hidden kVertical column.
bool Frm_G7_Sub::storeyRow(int row) const { return row >= 1 && row <= rows_ && !shell::trimSpaces(cell(row, kVertical)).empty(); }

// Reads lists and storeys from the project and rebuilds combos, grid and composition counts.
// Callers raise filling_ first, catch the database errors and then choose a row, as the panels are
// hidden here.
bool Frm_G7_Sub::loadTable() {
  lists_ = h::readStoreyLists(ctx_.project);
  const std::vector<h::StoreyRow> rows = h::readStoreyTable(ctx_.project);
  for (Panel& p : panels_) {
    for (ui::ComboBox* c : {p.cmbVStrength, p.cmbHStrength, p.cmbHStrengthPR}) {
      if (!c) continue;
      c->clear();
      // Entries go in list order, so a combo's index is the position in lists_. Con_Conv,
      // GBui_Conv and BBui_Conv rely on that when they turn positions into texts and back.
      for (std::size_t i = 0; i < lists_.strengths.size(); ++i) c->addEntry(qt(lists_.strengths[i].text), int(i));
    }
    p.cmbHGBui->clear();
    for (std::size_t i = 0; i < lists_.girders.size(); ++i) p.cmbHGBui->addEntry(qt(lists_.girders[i].text), int(i));
    p.cmbHBBui->clear();
    for (std::size_t i = 0; i < lists_.beams.size(); ++i) p.cmbHBBui->addEntry(qt(lists_.beams[i].text), int(i));
    p.picFloor->hide();
  }
  rows_ = int(rows.size());
  // Without storeys there is no current row to show or to check.
  sspFloor->setVisible(rows_ > 0);
  picCheck->setVisible(rows_ > 0);
  ui::Grid::RedrawOff off(*spdFloorBase);
  // Going down to no rows first drops the old contents. Otherwise a table that has become shorter
  // would leave old storeys standing below the new ones.
  spdFloorBase->setRowCount(0);
  // A short table still gets the minimum number of rows. The rows beyond rows_ are blank, and
  // chooseRow refuses them.
  spdFloorBase->setRowCount(std::max(rows_, h::kStoreyGridMinRows));
  std::vector<QStringList> cells;
  for (const h::StoreyRow& r : rows) {
    QStringList line;
    for (const std::string& c : h::storeyGridRow(r, lists_)) line << qt(c);
    cells.push_back(line);
  }
  if (!cells.empty()) spdFloorBase->setBlock(1, 1, cells);
  // The counts are derived from the rows just read and become the confirmed values, so a rebuilt
  // table starts with nothing marked as changed.
  const std::array<int, 3> counts = h::storeyComposition(rows);
  for (std::size_t i = 0; i < 3; ++i) {
    txtKai[i]->setText(QString::number(counts[i]));
    confirmed_[i] = txtKai[i]->text();
    kaiChanged_[i] = false;
  }
  return true;
}

// Fills the screen and shows the first storey. A database error is reported and returned as false;
// an empty table counts as success with no current row.
bool Frm_G7_Sub::onLoad() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  toTable_ = false;
  bool ok = true;
  try {
    filling_ = true;
    loadTable();
    filling_ = false;
  } catch (const std::exception& e) {
    // Lowered on the error path too, or the screen's handlers would stay deaf from then on.
    filling_ = false;
    shell::ui_bridge::dbError(e);
    ok = false;
  }
  // With 0 as the current row, chooseRow neither takes row 1 for the one already shown nor tries
  // to store a row that was never chosen.
  current_ = 0;
  panel_ = 0;
  if (ok && rows_ > 0) {
    // The selection may already choose row 1 through the cursor signal; the call below then finds
    // it current and returns at once.
    spdFloorBase->select(ui::Block{1, 1, 1, h::kStoreyGridColumns});
    chooseRow(kName, 1);
  }
  QApplication::restoreOverrideCursor();
  return ok;
}

// Puts the cursor on the first storey's height. filling_ keeps that from counting as a choice of
// row, which onLoad has already made.
void Frm_G7_Sub::Display() {
  display();
  filling_ = true;
  spdFloorBase->setActiveCell({1, kHeight});
  filling_ = false;
  spdFloorBase->setFocus();
}

// Makes a row current: checks that it may be chosen, stores the row being left, then switches the
// panel. On a refusal the cursor goes back to the current storey and the panel stays as it was.
void Frm_G7_Sub::chooseRow(int col, int row) {
  if (rows_ == 0 || row < 1) return;
  if (row == current_) return;
  const auto back = [this] {
    filling_ = true;
    if (current_ > 0) spdFloorBase->setActiveCell({current_, kName});
    filling_ = false;
  };
  if (!storeyRow(row)) {
    // Blank rows cannot be chosen, nor can the roof row except in its horizontal strength. With
    // rows_ = 5, the height in row 5 is refused.
    if (row > rows_ || (row == rows_ && col != kHStrength)) {
      back();
      return;
    }
    // The roof's strength belongs to the storey below. With rows_ = 5, choosing that cell in row 5
    // makes row 4 current; if row 4 already is, nothing happens and the cursor may stay in the
    // roof cell.
    if (row == rows_) {
      if (row == current_ + 1) return;
      row -= 1;
      if (row == current_) return;
    }
  }
  // The row being left is written before current_ changes, since Row_Update works on current_ and
  // panel_. If the write fails, the user stays on that row and keeps what was typed.
  if (current_ > 0 && !Row_Update()) {
    back();
    return;
  }
  current_ = row;
  // Must come before panel_ is set, or the old panel would stay in sight beside the new one.
  panels_[std::size_t(panel_)].picFloor->hide();
  const std::string name = shell::trimSpaces(cell(row, kName));
  // A name starting with F takes panel 0, the last storey below the roof panel 2, the others panel
  // 1. With rows_ = 5, row 3 gives 4 < 5 and panel 1, row 4 gives 5 < 5 and panel 2.
  panel_ = !name.empty() && name[0] == 'F' ? 0 : row + 1 < rows_ ? 1 : 2;
  showPanel();
}

// Copies the current grid row into the panel and the check boxes. With filling_ up, comboChosen
// does not write the same values back into the grid.
void Frm_G7_Sub::showPanel() {
  Panel& p = panels_[std::size_t(panel_)];
  const int r = current_;
  filling_ = true;
  const QString name = spdFloorBase->text(r, kName);
  p.lblFloorBase->setText(name + QStringLiteral("階  基準情報"));
  p.lblCurFloor->setText(name + QStringLiteral("階"));
  // The area label carries the name of the next grid row, not of the current one.
  p.lblFloor->setText(spdFloorBase->text(r + 1, kName) + QStringLiteral("階面積"));
  p.txtFlrHeight->setText(spdFloorBase->text(r, kHeight));
  p.txtFlrSpace->setText(spdFloorBase->text(r, kArea));
  p.txtGirderMark->setText(spdFloorBase->text(r, kGirderMark));
  p.txtBeamMark->setText(spdFloorBase->text(r, kBeamMark));
  p.txtSlav->setText(spdFloorBase->text(r, kSlab));
  // Mode 2 gives the list position as text, which stoi turns into the combo's index.
  p.cmbVStrength->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(r, kVStrength), 2)));
  p.cmbHStrength->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(r, kHStrength), 2)));
  p.cmbHGBui->setCurrentIndex(std::stoi(h::GBui_Conv(lists_, cell(r, kGirderKind), 2)));
  p.cmbHBBui->setCurrentIndex(std::stoi(h::BBui_Conv(lists_, cell(r, kBeamKind), 2)));
  // Taken from the row after the current one, which is the roof row when this panel is shown.
  if (p.cmbHStrengthPR) p.cmbHStrengthPR->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(r + 1, kHStrength), 2)));
  txtFoundCnt->setText(spdFloorBase->text(r, kFoundCnt));
  txtPostCnt->setText(spdFloorBase->text(r, kPostCnt));
  txtFndGdrExt->setText(spdFloorBase->text(r, kGirderExt));
  txtFndBemExt->setText(spdFloorBase->text(r, kBeamExt));
  txtWallExt->setText(spdFloorBase->text(r, kWallExt));
  // A box may already hold the focus when the row changes, and then no focus event comes. Without
  // this, heightLeft would compare with the previous storey's text.
  focusText_ = {p.txtFlrHeight->text(), p.txtFlrSpace->text()};
  filling_ = false;
  p.picFloor->show();
}

// Makes the same choice as chooseRow, for a row that is not current. The two must stay in step, as
// the panel number decides whether storeRow sends the roof row along.
int Frm_G7_Sub::panelOf(int row) const {
  const std::string name = shell::trimSpaces(cell(row, kName));
  return !name.empty() && name[0] == 'F' ? 0 : row + 1 < rows_ ? 1 : 2;
}

// Writes one grid row to the project and lets database errors through to the caller. A row outside
// the table, such as 0 when none is current, counts as done.
bool Frm_G7_Sub::storeRow(int row, int panel) {
  if (row < 1 || row > rows_) return true;
  const auto rowCells = [this](int r) {
    h::StoreyGridRow c;
    // Columns count from 1 and the array from 0, so the height in column 2 lands at index 1.
    for (int col = 1; col <= h::kStoreyGridColumns; ++col) c[std::size_t(col - 1)] = cell(r, col);
    return c;
  };
  std::optional<h::StoreyGridRow> roof;
  // The top storey's panel also edits the roof's strength, so the two rows go together. With rows_
  // = 5 this holds for row 4 with panel 2.
  if (panel == 2 && row + 1 == rows_) roof = rowCells(row + 1);
  h::updateStoreyRow(ctx_.project, rowCells(row), lists_, roof);
  return true;
}

// Stores the current row when the user moves to another. The error is reported here, so chooseRow
// only has to look at the result.
bool Frm_G7_Sub::Row_Update() {
  try {
    return storeRow(current_, panel_);
  } catch (const std::exception& e) {
    // Rolled back: the table is as it was, the grid keeps what was typed.
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// Saves the current storey and the composition in one transaction. Rows left earlier were stored
// when they were left. False means the error has been shown; queryClose then keeps the screen
// open.
bool Frm_G7_Sub::storeAll() {
  // What is typed in an open cell goes into the grid first.
  spdFloorBase->commitEditor();
  try {
    platform::db::Transaction tx = ctx_.project.begin();
    storeRow(current_, panel_);
    std::array<int, 3> counts{};
    // Takes the confirmed counts and not the text in the boxes, so a number still being typed or
    // not yet agreed to is not saved.
    for (std::size_t i = 0; i < 3; ++i) counts[i] = confirmed_[i].trimmed().toInt();
    h::Kousei_Save(ctx_.project, counts);
    tx.commit();
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// Runs when a composition box is left. A changed count is checked, agreed to by the user and then
// used to rebuild the storey table; at each point where this stops, the confirmed count goes back
// into the box.
void Frm_G7_Sub::compositionLeft(int box) {
  const std::size_t i = std::size_t(box);
  ui::TextBox* b = txtKai[i];
  const auto restore = [&] {
    // Keeps the box's change handler from marking the restored count as typed.
    filling_ = true;
    b->setText(confirmed_[i]);
    filling_ = false;
    kaiChanged_[i] = false;
  };
  // Also the way out for a count the change handler has already refused, as that one cleared the
  // mark.
  if (!kaiChanged_[i] || b->text() == confirmed_[i]) {
    restore();
    return;
  }
  static constexpr std::array<int, 3> limits{9, 80, 5};
  bool whole = true;
  const QString t = b->text().trimmed();
  // An empty box means 0. Text such as "1 2" is no whole number and leaves whole false, so it gets
  // the same message as a count out of range.
  const int n = t.isEmpty() ? 0 : t.toInt(&whole);
  if (!whole || n < 0 || n > limits[i]) {
    shell::window_helpers::Mouse_Set(0, 0);
    ui::messages().show({QStringLiteral("階基準"), qt(h::compositionRangeMessage(box)), ui::Icon::Exclamation, ui::Buttons::Ok});
    restore();
    return;
  }
  std::array<int, 3> counts{};
  // The rebuild takes all three counts, so the other two boxes are read as they stand.
  for (std::size_t k = 0; k < 3; ++k) counts[k] = txtKai[k]->text().trimmed().toInt();
  shell::window_helpers::Mouse_Set(0, 0);
  if (ui::messages().show({QStringLiteral("階基準"), QStringLiteral("階構成を変更します。\nよろしいですか？"), ui::Icon::Information,
                           ui::Buttons::YesNo}) != ui::Answer::Yes) {
    restore();
    // Closing goes on after the answer, as it does after Yes.
    if (!leavingToClose()) b->setFocus();
    return;
  }
  try {
    // What was typed for the current storey goes into the table the rebuild works from.
    platform::db::Transaction tx = ctx_.project.begin();
    storeRow(current_, panel_);
    h::KaiKousei_Set(ctx_.project, counts[0], counts[1], counts[2], 1);
    tx.commit();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    restore();
    return;
  }
  // The row numbers may mean other storeys after the rebuild, so grid, panel and current row all
  // start afresh from the table.
  Screen_Reload();
  if (!leavingToClose()) txtKai[i]->setFocus();
}

// Fills the screen again after a composition change. current_ goes to 0 before a row is chosen,
// otherwise chooseRow would store the old row number over the rebuilt table.
void Frm_G7_Sub::Screen_Reload() {
  try {
    filling_ = true;
    loadTable();
    filling_ = false;
  } catch (const std::exception& e) {
    filling_ = false;
    shell::ui_bridge::dbError(e);
    return;
  }
  current_ = 0;
  panel_ = 0;
  if (rows_ > 0) {
    spdFloorBase->select(ui::Block{1, 1, 1, h::kStoreyGridColumns});
    chooseRow(kName, 1);
  }
}

// Gives one block in any case: the first selection, or the active cell when nothing is selected. A
// whole-row selection gets real column bounds, so callers can loop from left to right.
ui::Block Frm_G7_Sub::selection() const {
  const std::vector<ui::Block> all = spdFloorBase->selections();
  const ui::Cell at = spdFloorBase->activeCell();
  ui::Block b = all.empty() ? ui::Block::cell(at.row, at.col) : all.front();
  if (b.wholeRows()) {
    b.left = 1;
    b.right = h::kStoreyGridColumns;
  }
  return b;
}

// A block that starts in the storey column stands for the whole storey, however far right it
// reaches.
bool Frm_G7_Sub::rowSelection(const ui::Block& b) const {
  return b.left <= kName;
}

// Copies into the screen's own buffers, not the clipboard. A row copy takes the current storey's
// values, a block copy the selected cells; copyMode_ records which buffer is valid.
void Frm_G7_Sub::copySelection() {
  if (current_ < 1) return;
  const ui::Block b = selection();
  if (spdFloorBase->activeCell().col == kName && b.bottom > b.top) {
    ui::messages().show({QStringLiteral("階基準"), QStringLiteral("行を選択してのｺﾋﾟｰは複数行選択できません。"), ui::Icon::Exclamation,
                         ui::Buttons::Ok});
    return;
  }
  if (rowSelection(b)) {
    copyMode_ = CopyMode::Row;
    rowBuffer_.clear();
    // Takes columns 2 to 16 without 11, which makes 14 values. The key is left out because it
    // would give the target row another storey's key. pasteSelection must walk the columns in the
    // same order.
    for (int c = kHeight; c <= kWallExt; ++c)
      if (c != kKey) rowBuffer_.push_back(cell(current_, c));
    return;
  }
  copyMode_ = CopyMode::Block;
  blockBuffer_.clear();
  // The buffer holds texts by offset from the block's corner, so it can be set down at another
  // place in the grid.
  for (int r = b.top; r <= b.bottom; ++r) {
    std::vector<std::string> line;
    for (int c = b.left; c <= b.right; ++c) line.push_back(cell(r, c));
    blockBuffer_.push_back(std::move(line));
  }
}

// Writes the copied row or block into grid and database together. With nothing copied, or a
// selection of the other sort than the copy, it does nothing.
void Frm_G7_Sub::pasteSelection() {
  if (current_ < 1) return;
  const ui::Block b = selection();
  if (spdFloorBase->activeCell().col == kName && b.bottom > b.top) {
    ui::messages().show({QStringLiteral("階基準"), QStringLiteral("行を選択しての貼り付けは複数行選択できません。"),
                         ui::Icon::Exclamation, ui::Buttons::Ok});
    return;
  }
  const CopyMode wanted = rowSelection(b) ? CopyMode::Row : CopyMode::Block;
  if (copyMode_ != wanted) return;
  // The grid changes only with a write that succeeds.
  const ui::GridSnapshot before = spdFloorBase->snapshot();
  const int current = current_;
  const int panel = panel_;
  // Keeps gridEdited and the cursor handler quiet while cells are set; the panel is brought up to
  // date once at the end.
  filling_ = true;
  try {
    platform::db::Transaction tx = ctx_.project.begin();
    if (wanted == CopyMode::Row) {
      std::size_t k = 0;
      for (int c = kHeight; c <= kWallExt; ++c)
        if (c != kKey) setCell(current_, c, rowBuffer_[k++]);
      storeRow(current_, panel_);
    } else {
      // The block is laid from the selection's top left corner, whatever the selection's size. It
      // stops at the first row that is no storey, and the columns beyond kSlab are dropped: two
      // columns pasted at column 10 fill just the first.
      for (std::size_t k = 0; k < blockBuffer_.size(); ++k) {
        const int row = b.top + int(k);
        if (!storeyRow(row)) break;
        for (std::size_t j = 0; j < blockBuffer_[k].size() && b.left + int(j) <= kSlab; ++j)
          setCell(row, b.left + int(j), blockBuffer_[k][j]);
        // The rows of a block need not be current, so each is stored with the panel number worked
        // out for it.
        storeRow(row, panelOf(row));
      }
    }
    tx.commit();
  } catch (const std::exception& e) {
    // The cells were changed before the commit, so the snapshot puts them back in line with the
    // database.
    spdFloorBase->restore(before);
    filling_ = false;
    shell::ui_bridge::dbError(e);
    return;
  }
  filling_ = false;
  current_ = current;
  panel_ = panel;
  panels_[std::size_t(panel_)].picFloor->hide();
  // Fetches the pasted values into the panel, as no handler did so during the paste.
  showPanel();
}

// Carries a cell typed in the grid over to the matching panel control. Nothing is written to the
// database here; that waits until the row is left or saved.
void Frm_G7_Sub::gridEdited(int row, int col) {
  if (filling_ || row != current_) {
    // The one cell outside the current row that the panel shows is the roof's horizontal strength,
    // in the third panel.
    if (row == current_ + 1 && col == kHStrength && panel_ == 2 && panels_[2].cmbHStrengthPR) {
      filling_ = true;
      panels_[2].cmbHStrengthPR->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(row, col), 2)));
      filling_ = false;
    }
    return;
  }
  Panel& p = panels_[std::size_t(panel_)];
  filling_ = true;
  switch (col) {
    case kHeight:
    case kArea: {
      // Trailing spaces are dropped in the cell and the box alike, so both hold the same text.
      const std::string v = shell::trimRight(cell(row, col));
      setCell(row, col, v);
      (col == kHeight ? p.txtFlrHeight : p.txtFlrSpace)->setText(qt(v));
      break;
    }
    case kVStrength: p.cmbVStrength->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(row, col), 2))); break;
    case kHStrength: p.cmbHStrength->setCurrentIndex(std::stoi(h::Con_Conv(lists_, cell(row, col), 2))); break;
    case kGirderKind: p.cmbHGBui->setCurrentIndex(std::stoi(h::GBui_Conv(lists_, cell(row, col), 2))); break;
    case kBeamKind: p.cmbHBBui->setCurrentIndex(std::stoi(h::BBui_Conv(lists_, cell(row, col), 2))); break;
    case kGirderMark:
    case kBeamMark: {
      const std::string value = cell(row, col);
      // The column to the left holds the kind (6 for mark 7, 8 for mark 9), and markTyped shapes
      // the value by it. A beam mark is trimmed on both sides first, a girder mark is passed as
      // typed.
      const std::string shown = h::markTyped(cell(row, col - 1), col == kBeamMark ? shell::trimSpaces(value) : value);
      setCell(row, col, shown);
      (col == kGirderMark ? p.txtGirderMark : p.txtBeamMark)->setText(qt(shown));
      break;
    }
    case kSlab: p.txtSlav->setText(spdFloorBase->text(row, col)); break;
    default: break;
  }
  filling_ = false;
}

// Serves two purposes: F7 in the combos, and noting a box's text as the focus arrives so that
// leaving it can tell a change. The event then goes on to the base class, except for an F7 dealt
// with here.
bool Frm_G7_Sub::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
    for (QComboBox* c : seqKeyControls_)
      if (watched == c || watched == c->lineEdit()) {
        A_SeqSearch(0);
        // Ends the key here, so the combo does not act on it as well.
        return true;
      }
  }
  // The focus coming back with the window (after a message box, or from another program) or
  // from a pop-up is no new start of the box: what was typed before still counts as changed.
  const auto* focus = event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event) : nullptr;
  if (focus && focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason) {
    // The members of the panel in sight are compared, since the hidden panels' boxes cannot be the
    // ones being entered.
    const Panel& p = panels_[std::size_t(panel_)];
    if (watched == p.txtFlrHeight) focusText_[0] = p.txtFlrHeight->text();
    if (watched == p.txtFlrSpace) focusText_[1] = p.txtFlrSpace->text();
    for (std::size_t i = 0; i < 3; ++i)
      if (watched == txtKai[i]) {
        // Entering the box starts a new edit: its present text becomes what compositionLeft
        // restores.
        kaiChanged_[i] = false;
        confirmed_[i] = txtKai[i]->text();
      }
  }
  return ui::Screen::eventFilter(watched, event);
}

// Moves a height or area from its box to the grid. A text that has not changed since the box was
// entered leaves the cell alone.
void Frm_G7_Sub::heightLeft(ui::TextBox* box, int col) {
  if (current_ < 1) return;
  const QString& before = focusText_[col == kHeight ? 0 : 1];
  if (box->text() == before) return;
  const std::string v = shell::trimRight(s8(box->text()));
  // Box and cell differ on purpose: " 35 " leaves " 35" in the box and "35" in the cell; a blank
  // leaves five spaces in the box and an empty cell.
  box->setText(v.empty() ? QString(5, QLatin1Char(' ')) : qt(v));
  setCell(current_, col, shell::trimSpaces(v));
  // The tidied text is the new starting point, so leaving the box again without typing writes
  // nothing.
  focusText_[col == kHeight ? 0 : 1] = box->text();
}

// Shapes a mark to its eight places by the kind chosen beside it, then gives cell and box the same
// text.
void Frm_G7_Sub::markLeft(ui::TextBox* box, ui::ComboBox* kind, int col) {
  if (current_ < 1) return;
  std::string v;
  if (kind->currentIndex() == kDepthKind) {
    const std::string t = shell::trimRight(s8(box->text()));
    // A depth such as "600" goes to the right of the eight places; a blank one becomes eight
    // spaces.
    v = shell::trimSpaces(t).empty() ? std::string(8, ' ') : h::alignRight(shell::trimSpaces(t), 8);
  } else {
    // A mark such as "G1" is set to the left instead.
    v = h::alignLeft(s8(box->text()), 8);
  }
  setCell(current_, col, v);
  box->setText(qt(v));
}

// Moves a check value to its hidden cell. The cell gets it aligned right in the given width; the
// box keeps the text without trailing spaces, or a run of spaces when it is empty.
void Frm_G7_Sub::countLeft(ui::TextBox* box, int col, int width) {
  if (current_ < 1) return;
  const std::string t = shell::trimRight(s8(box->text()));
  const std::string shown = t.empty() ? std::string(std::size_t(width), ' ') : t;
  box->setText(qt(shown));
  setCell(current_, col, h::alignRight(shown, width));
}

// Writes a chosen entry into the grid cell it belongs to. Changes made by loadTable or showPanel
// are ignored through filling_.
void Frm_G7_Sub::comboChosen(ui::ComboBox* combo) {
  if (filling_ || current_ < 1) return;
  const Panel& p = panels_[std::size_t(panel_)];
  const std::string position = std::to_string(combo->currentIndex());
  filling_ = true;
  // Mode 3 turns the list position into the text the cell shows. The roof's combo writes one row
  // further on; where a panel has none, its null pointer matches no combo.
  if (combo == p.cmbVStrength) setCell(current_, kVStrength, h::Con_Conv(lists_, position, 3));
  else if (combo == p.cmbHStrength) setCell(current_, kHStrength, h::Con_Conv(lists_, position, 3));
  else if (combo == p.cmbHStrengthPR) setCell(current_ + 1, kHStrength, h::Con_Conv(lists_, position, 3));
  else if (combo == p.cmbHGBui) setCell(current_, kGirderKind, h::GBui_Conv(lists_, position, 3));
  else if (combo == p.cmbHBBui) setCell(current_, kBeamKind, h::BBui_Conv(lists_, position, 3));
  filling_ = false;
}

// Applies the rule of the active column to one typed character. Pass lets it be typed, perhaps in
// upper case; Swallow means that it was refused or that the cell has already been set.
ui::KeyResult Frm_G7_Sub::gridKey(ui::KeyPress& k) {
  const ui::Cell at = spdFloorBase->activeCell();
  if (!at.valid()) return ui::KeyResult::Pass;
  QChar c = k.ch;
  // Marks and slab names keep their case; elsewhere "f" is treated as "F".
  if (at.col != kGirderMark && at.col != kBeamMark && at.col != kSlab) c = c.toUpper();
  const bool plain = controlKey(c) || c == QLatin1Char(' ');
  const auto drop = [&k] {
    // The character is emptied as well as the key swallowed, so nothing is left to type.
    k.ch = QChar();
    return ui::KeyResult::Swallow;
  };
  // A refused character is said, as the panel's box of the same field says it.
  const auto refuse = [&](const std::function<bool(QChar)>& accepts) {
    // k.ch is still the character as typed, before the change to upper case, so the notice speaks
    // of the key the user pressed.
    ui::refuseTyped(k.ch, QString(), accepts);
    k.refused = true;
    return drop();
  };
  const auto refuseBecause = [&](const QString& reason) {
    ui::refuseTyped(k.ch, reason);
    k.refused = true;
    return drop();
  };
  switch (at.col) {
    // The storey name is fixed text; keys there are dropped without a notice.
    case kName: return drop();
    case kHeight:
    case kArea:
      if (!digitOrSpace(c) && !controlKey(c)) return refuse(digitOrSpace);
      break;
    case kVStrength:
    case kHStrength: {
      // A space or an editing key takes the ordinary way through the cell's editor instead of
      // picking a strength.
      if (plain) break;
      if (!singleByte(c)) return refuse(singleByte);
      // The key replaces the whole cell: an open editor would write its old text back.
      spdFloorBase->setEditMode(false);
      // One character stands for a whole strength text: mode 0 finds the text, and mode 2 below
      // finds that text's position for the combo.
      const std::string text = h::Con_Conv(lists_, s8(QString(c)), 0);
      setCell(at.row, at.col, text);
      const int pos = std::stoi(h::Con_Conv(lists_, text, 2));
      filling_ = true;
      Panel& p = panels_[std::size_t(panel_)];
      // The cell may be in the current row or in the roof row just after it; each has its own
      // combo. For another row just the cell changes.
      if (at.row == current_) (at.col == kVStrength ? p.cmbVStrength : p.cmbHStrength)->setCurrentIndex(pos);
      else if (at.col == kHStrength && panel_ == 2 && at.row == current_ + 1 && p.cmbHStrengthPR) p.cmbHStrengthPR->setCurrentIndex(pos);
      filling_ = false;
      // The cell is already complete, so the character must not be typed into it on top.
      return drop();
    }
    case kGirderKind:
    case kBeamKind: {
      // F is accepted in both kind columns; G belongs to the girders and B to the beams. In column
      // 6 "g" passes as "G" while "B" is refused.
      const QChar other = at.col == kGirderKind ? QLatin1Char('G') : QLatin1Char('B');
      const auto kind = [other](QChar x) { return x == QLatin1Char('F') || x == other || x == QLatin1Char(' '); };
      if (!plain && !kind(c.toUpper())) return refuse(kind);
      break;
    }
    case kGirderMark:
    case kBeamMark:
      if (!singleByte(c)) return refuseBecause(QString::fromUtf8(h::kMarkSingleByteText));
      // A blank kind beside the mark means the cell holds a depth. Then "6" passes and "G" is
      // refused with the reason; once a kind is set, both pass.
      if (shell::trimSpaces(cell(at.row, at.col - 1)).empty() && !digitOrSpace(c) && !controlKey(c))
        return refuseBecause(QString::fromUtf8(h::kDepthDigitsText));
      break;
    case kSlab:
      if (!singleByte(c)) return refuse(singleByte);
      break;
    default: break;
  }
  // Hands back the character in upper case where the column asks for it; the caller types what
  // stands in k.
  k.ch = c;
  return ui::KeyResult::Pass;
}

// Finds a storey by its SEQ. With 0 the user is asked and a blank answer ends it; with another
// value the last number searched for is used again. A number that is not found leaves the cursor
// where it is.
void Frm_G7_Sub::A_SeqSearch(int sw) {
  QString wanted;
  if (sw == 0) {
    wanted = shell::codingsheet::askSeqNumber(this);
    if (wanted.trimmed().isEmpty()) return;
  } else {
    wanted = shell::codingsheet::SeqSearchText();
  }
  if (const int r = seqRow(wanted)) goToRow(r);
}

// Returns the first row whose SEQ matches as trimmed text, or 0, which is no data row. " 12" finds
// "12", but "012" does not.
int Frm_G7_Sub::seqRow(const QString& seq) const {
  for (int r = 1; r <= spdFloorBase->rowCount(); ++r)
    if (spdFloorBase->text(r, kSeq).trimmed() == seq.trimmed()) return r;
  return 0;
}

// Moves cursor and selection quietly and then chooses the row once. If chooseRow refuses, it puts
// the cursor back on the current storey.
void Frm_G7_Sub::goToRow(int r) {
  filling_ = true;
  spdFloorBase->setActiveCell({r, kName});
  spdFloorBase->select(ui::Block{r, 1, r, h::kStoreyGridColumns});
  filling_ = false;
  chooseRow(kName, r);
}

// Brings the user to the field a SEQ and item name point to. False means the number is not in the
// grid; once the row is found the answer is true, even if the item has no field to enter.
bool Frm_G7_Sub::seekSeq(const project::screens::SeqSeek& seek) {
  // Leaves the number where A_SeqSearch looks when it repeats a search.
  shell::codingsheet::SeqSearchText() = qt(seek.seq);
  const int r = seqRow(qt(seek.seq));
  if (r == 0) return false;
  const int col = h::storeyGridColumnOf(seek.item);
  // The roof row's horizontal strength is the top storey's panel; its other fields are none.
  if (!storeyRow(r) && !(r == rows_ && col == kHStrength)) {
    goToRow(r);
    return true;
  }
  if (col <= kName) {
    goToRow(r);
    return true;
  }
  // Comes before the cursor is set, so the old row is stored and the right panel is up. For the
  // roof's strength this makes the top storey current while the cursor below still goes to the
  // roof cell.
  chooseRow(col, r);
  if (col <= kSlab) {
    filling_ = true;
    spdFloorBase->setActiveCell({r, col});
    filling_ = false;
    spdFloorBase->setFocus();
    return true;
  }
  // The check data stand in boxes beside the grid.
  const std::array<ui::TextBox*, 5> checks{txtFoundCnt, txtPostCnt, txtFndGdrExt, txtFndBemExt, txtWallExt};
  // Columns 12 to 16 stand in the same order as the array: column 14 gives index 2, txtFndGdrExt.
  // The two orders must be kept together.
  if (col >= kFoundCnt && col <= kWallExt) checks[std::size_t(col - kFoundCnt)]->setFocus();
  return true;
}

// Closes this screen and opens the table screen in its place. The context is held in a local
// because the screen is closed before the work is finished.
void Frm_G7_Sub::switchToTable() {
  ScreenContext& ctx = ctx_;
  // Must be set before the close, as onUnload reads it and then leaves lock and button alone. If
  // the close is refused it is taken back, so that a later ordinary close does release them.
  toTable_ = true;
  if (!requestClose(CloseReason::Code)) {
    toTable_ = false;
    return;
  }
  // The lock stays with the user across the switch.
  ctx.locks.Haita_Set(kStoreyLock);
  try {
    // Records the choice of screen. If that fails the error is shown and the table still opens.
    shell::menus::Gamen_FlagSet(ctx.project, shell::menus::kChoiceStoreyTable, "0");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // The table screen itself: the storey command would bring back the simple-mode screen in simple mode.
  if (ctx.openStoreyTable) ctx.openStoreyTable();
  else ctx.command(QStringLiteral("Com_G7_Click"));
}

// Saves before closing, whatever the reason for the close. When saving is not permitted it closes
// without writing; when the save fails the screen stays open.
bool Frm_G7_Sub::queryClose(CloseReason) {
  if (!canSave()) return true;
  // The box that held the focus has been left already (the screen base), its value in the grid.
  if (!storeAll()) return false;
  hostWindow()->hide();
  return true;
}

// Gives up the storey lock and resets the button on an ordinary close. On a switch to the table
// both are left for the screen that follows.
void Frm_G7_Sub::onUnload() {
  if (toTable_) return;
  ctx_.locks.Haita_Clear(kStoreyLock);
  ctx_.buttons(kStoreyCode, 0);
}

void Frm_G7_Sub::onActivate() {
  // The callback is optional; calling an empty std::function would throw.
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::storey
