#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/screens/title_bar.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/screens/takeoff_menus.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

FigureScreen::FigureScreen(ScreenContext& ctx, const FigureSheet& sheet, const TakeoffSheet* tableSheet, QWidget* parent)
    : ui::Screen(qt(sheet.form), parent), ctx_(ctx), sheet_(sheet), tableSheet_(tableSheet) {
  setWindowTitle(qt(sheet.caption));
}

FigureScreen::~FigureScreen() = default;

// --- building -----------------------------------------------------------------------------------

void FigureScreen::build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(2);
  // The pictures' boxes have fixed places: squeezed, the parts below a picture would be drawn
  // over them. The screen keeps the size its parts need; a smaller frame scrolls to it.
  root->setSizeConstraint(QLayout::SetMinimumSize);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  CloseButton = button(QStringLiteral("閉じる"), "Close");
  TableButton = button(QStringLiteral("表入力"), "Command1");
  SaveButton = button(QStringLiteral("上書"), "Command2");
  buttons->addStretch();
  topButtons_ = buttons;
  root->addLayout(buttons);
  TableButton->setEnabled(tableSheet_ != nullptr);

  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  body->addLayout(left, 0);
  body->addLayout(right, 1);
  root->addLayout(body, 1);
  buildLineList(left);

  QWidget* header = buildHeader();

  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("picMain"));
  area->setAutoFillBackground(true);
  area->setPalette(QPalette(QColor(192, 255, 192)));
  buildRowArea(area);
  placeHeader(right, header);
  right->addWidget(area, 1);
  buildRowGrid(right);

  for (const RowBox& b : rowBoxes_) b.box->installEventFilter(this);
  if (sheet_.textPopUp)
    for (ui::TextBox* box : findChildren<ui::TextBox*>())
      if (sheet_.textPopUp(box->objectName().toStdString())) addTextPopUp(box);

  connect(CloseButton, &QPushButton::clicked, this, [this] {
    const shell::codingsheet::BusyCursor busy;
    requestClose(CloseReason::Code);
  });
  connect(TableButton, &QPushButton::clicked, this, [this] { switchToTable(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { overwrite(); });

  // 編集 stands disabled in the bar: its items pop up on the line list. A sheet may offer them in
  // the bar too (W9), each storing the shown line first as the list's pop-up does; the keys shown
  // are the list's own.
  QMenu* edit = addMenu(QStringLiteral("編集(&E)"));
  if (sheet_.editMenuInBar) {
    const auto item = [this, edit](const char* caption, QKeySequence keys, auto command) {
      QAction* a = edit->addAction(QString::fromUtf8(caption), this, [this, command] {
        // A menu takes no focus: the box being typed in is left first, as a button's click does.
        TSS->setFocus();
        if (!loading_ && leaveLine() == LineCheck::Refuse) return;
        command();
      });
      a->setShortcut(keys);
      a->setShortcutContext(Qt::WidgetShortcut);
    };
    item("切り取り(&T)", {}, [this] { cutLines(); });
    item("ｺﾋﾟｰ(&C)", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyLines(); });
    item("行挿入(空白)(&H)", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { insertBlankLines(); });
    item("行挿入(ｺﾋﾟｰ)(&I)", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertCopiedLines(); });
    item("行削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { deleteLines(true); });
  } else {
    edit->menuAction()->setEnabled(false);
  }
  takeoff::screens::addTakeoffMenus(*this, ctx_, edit, {.voidList = sheet_.voidListInMenu});
  resize(1340, 700);
}

// --- life cycle --------------------------------------------------------------------------------

bool FigureScreen::onLoad() {
  loading_ = true;
  try {
    // Work tables left by a close that did not finish hold the latest edit: the split keeps
    // them, and the screen goes on from them.
    split(ctx_.project, sheet_.tables, false);
    loadCodeLists();
    loadDivisions();
    fillLineList();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    loading_ = false;
    return false;
  }
  TSS->setActiveCell({1, 2});
  TSS->select(ui::Block::rows(1, 1));
  const bool shown = showLine(1);
  loading_ = false;
  boxSync_ = true;
  return shown;
}

void FigureScreen::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

bool FigureScreen::queryClose(CloseReason) {
  // A screen that did not load has nothing to store; its opener gives the lock back.
  if (closed_ || loadFailed()) return true;
  const shell::codingsheet::BusyCursor busy;
  setEnabled(false);
  const auto stay = [this] {
    setEnabled(true);
    return false;
  };
  if (!loading_) {
    const LineCheck c = leaveLine();
    if (c == LineCheck::Refuse) return stay();
    if (c == LineCheck::Store && !writeProtectedMarks()) return stay();
  }
  if (!writeLineOrder()) return stay();
  try {
    rebuild(ctx_.project, sheet_.tables);
  } catch (const RebuildFailure& e) {
    if (sheet_.rebuildFailed) ui::messages().show({QString(), qt(sheet_.rebuildFailed(sheet_, e)), ui::Icon::Critical, ui::Buttons::Ok});
    else shell::ui_bridge::dbError(e);
    return stay();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return stay();
  }
  closed_ = true;
  return true;
}

void FigureScreen::onUnload() {
  if (loadFailed()) return;
  if (!toTable_) ctx_.locks.Haita_Clear(sheet_.lock);
  ctx_.buttons(sheet_.enablingCode, 0);
}

bool FigureScreen::switchToTable() {
  if (!tableSheet_) return false;
  checkFailed_ = false;
  toTable_ = true;
  ScreenContext& ctx = ctx_;
  const TakeoffSheet& table = *tableSheet_;
  const FigureSheet& sheet = sheet_;
  if (!requestClose(CloseReason::Code)) {
    toTable_ = false;
    return false;
  }
  // The lock stays held: the table screen owns it from here.
  try {
    shell::menus::Gamen_FlagSet(ctx.project, sheet.choiceKey, "0");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  if (!takeoff::screens::showTakeoffSheet(ctx, table)) {
    ctx.locks.Haita_Clear(sheet.lock);
    return true;
  }
  ctx.buttons(sheet.enablingCode, 1);
  return true;
}

bool FigureScreen::overwrite() {
  const shell::codingsheet::BusyCursor busy;
  setEnabled(false);
  bool ok = true;
  if (!loading_) {
    const LineCheck c = leaveLine();
    if (c == LineCheck::Refuse) ok = false;
    else if (c == LineCheck::Store) ok = writeProtectedMarks();
  }
  if (ok) ok = writeLineOrder();
  setEnabled(true);
  return ok;
}

QPushButton* FigureScreen::addTopButton(const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromUtf8(name));
  b->setAutoDefault(false);
  // After 閉じる, 表入力, 上書 and the buttons added before it.
  int at = 0;
  while (at < topButtons_->count() && topButtons_->itemAt(at)->widget()) ++at;
  topButtons_->insertWidget(at, b);
  return b;
}

void FigureScreen::addTitleBars() {
  for (const auto& [panel, name, caption] :
       {std::tuple{QStringLiteral("TPic"), QStringLiteral("Imlbl0"), QStringLiteral("通り情報")},
        std::tuple{QStringLiteral("picMain"), QStringLiteral("Imlbl1"), qt(sheet_.rowArea)}}) {
    QWidget* w = findChild<QWidget*>(panel);
    for (QBoxLayout* l : findChildren<QBoxLayout*>())
      if (const int at = w ? l->indexOf(w) : -1; at >= 0) {
        l->insertWidget(at, titleBar(this, name, caption));
        break;
      }
  }
}

void FigureScreen::setMarkPrefix(const QString& text) {
  if (markPrefix_) markPrefix_->setText(text);
}

// --- SEQ jump and keys -----------------------------------------------------------------------------

void FigureScreen::A_SeqSearch(bool given) {
  if (!loading_ && leaveLine() == LineCheck::Refuse) return;
  QString seq = given ? shell::codingsheet::SeqSearchText() : shell::codingsheet::askSeqNumber(this);
  if (seq.trimmed().isEmpty()) return;
  const shell::codingsheet::BusyCursor busy;
  std::vector<std::string> seqs;
  for (int r = 1; r <= TSS->rowCount(); ++r) seqs.push_back(s8(listCell(r, "ＳＥＱ")));
  const int line = figure::seekSeq(seqs, s8(seq), true);
  listRow_ = 0;
  TSS->setActiveCell({line, 2});
  TSS->select(ui::Block::rows(line, line));
  if (listRow_ != line) showLine(line);
  if (const QString box = headerSeqFocus();
      !box.isEmpty() && figure::seqKey(s8(listCell(line, "ＳＥＱ"))) == figure::seqKey(s8(seq))) {
    if (QWidget* w = findChild<QWidget*>(box)) w->setFocus();
    return;
  }
  std::vector<std::string> rowSeqs;
  const int seqCol = sheet_.columnOf("ＳＥＱ");
  for (int r = 1; r <= PSS->rowCount(); ++r) rowSeqs.push_back(s8(PSS->text(r, seqCol)));
  const int row = figure::seekSeq(rowSeqs, s8(seq), false);
  // No row of the grid has it: a sheet's own grid may.
  const bool inGrid = row <= int(rowSeqs.size()) && !qt(rowSeqs[std::size_t(row - 1)]).trimmed().isEmpty() &&
                      figure::seqKey(rowSeqs[std::size_t(row - 1)]) == figure::seqKey(s8(seq));
  if (!inGrid && seekOwnSeq(s8(seq))) return;
  showSeqRow(row);
}

void FigureScreen::showSeqRow(int row) {
  // The row found is the grid's top row once it lies below the grid's least rows (10, or 8).
  PSS->setTopRow(row > sheet_.gridMinimum ? row : 1);
  PSS->setActiveCell({row, sheet_.enterFirst});
  showRow(row);
  if (QWidget* w = findChild<QWidget*>(seqFocus())) w->setFocus();
}

bool FigureScreen::Seq_Find(const QString& seq) {
  shell::codingsheet::SeqSearchText() = seq;
  A_SeqSearch(true);
  return true;
}

bool FigureScreen::seekSeq(const project::screens::SeqSeek& seek) {
  if (!Seq_Find(QString::fromStdString(seek.seq))) return false;
  goToField(shell::trimSpaces(seek.item));
  return true;
}

bool FigureScreen::goToField(std::string_view field) {
  if (field.empty()) return false;
  if (const int col = sheet_.columnOf(field); col > 0 && !sheet_.column(col).hidden) {
    if (QWidget* own = fieldBox(col)) {
      own->setFocus();
      return true;
    }
    const int row = std::max(1, PSS->activeCell().row);
    PSS->setActiveCell({row, col});
    for (const RowBox& b : rowBoxes_)
      if (b.column == col && b.box->isVisibleTo(this) && b.box->isEnabled()) {
        b.box->setFocus();
        return true;
      }
    PSS->setFocus();
    return true;
  }
  if (ui::TextBox* box = headerBox(field); box && box->isEnabled()) {
    box->setFocus();
    return true;
  }
  return false;
}

void FigureScreen::enterMove(QWidget* from, bool shift) {
  if (ownEnterMove(from, shift)) return;
  // The order as it stands now (a screen's order follows its state), linked on the focus ring
  // end to end: Enter at either end keeps the focus, and the ring passes over a hidden or
  // disabled control as it does on every other screen.
  std::vector<QWidget*> order;
  for (const QString& name : focusOrder()) {
    QWidget* w = findChild<QWidget*>(name);
    if (!w && name == objectName()) w = this;
    if (w) order.push_back(w);
  }
  for (std::size_t i = 0; i < order.size(); ++i)
    ui::FocusRing::link(order[i], i > 0 ? order[i - 1] : order[i], i + 1 < order.size() ? order[i + 1] : order[i]);
  // A control inside a group (an option pair) moves as its group.
  QWidget* at = from;
  while (at && at != this && std::find(order.begin(), order.end(), at) == order.end()) at = at->parentWidget();
  if (!at || (at == this && std::find(order.begin(), order.end(), at) == order.end())) return;
  QWidget* to = ui::FocusRing::target(at, shift);
  // An option pair takes the focus on its chosen button.
  if (to && to != at) ui::FocusRing::focusByKey(to, shift);
}

bool FigureScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    const bool isGrid = w && (w == TSS || w == TSS->view() || w == PSS || w == PSS->view());
    if (w && !isGrid) {
      if (k->key() == Qt::Key_F7) {
        if (seqSearchFrom(w)) A_SeqSearch(false);
        return true;
      }
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
          !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Leaving writes the box first, as a focus change does.
        enterMove(w, k->modifiers() & Qt::ShiftModifier);
        return true;
      }
    }
  }
  return ui::Screen::eventFilter(watched, event);
}

bool showFigureScreen(ScreenContext& ctx, FigureScreen* screen) {
  ctx.show(screen);
  if (screen->loadFailed()) {
    screen->requestClose(ui::Screen::CloseReason::Code);
    return false;
  }
  return true;
}

void registerLeftoverTakeUp(std::string_view figureForm, const FigureTables& tables) {
  takeoff::screens::registerTableTakeUp(figureForm, [&tables](ScreenContext& ctx) {
    if (hasLeftover(ctx.project, tables)) rebuild(ctx.project, tables);
  });
}

}  // namespace estimator::takeoff::figure::screens
