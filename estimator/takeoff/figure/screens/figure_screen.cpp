#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <tuple>

#include "estimator/shell/field_text.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/figure/screens/text_pop_up.h"
#include "estimator/takeoff/figure/screens/title_bar.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/screens/takeoff_menus.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace {

bool blankText(const QString& s) { return s.trimmed().isEmpty(); }

const QColor kProtectedColour(255, 0, 0);
const QColor kReleasedColour(255, 255, 192);

// The copied lines of each figure sheet, kept while the program runs (the copy state's tag says
// whether they are the last copy).
std::map<std::string, std::vector<std::optional<FigureLine>>>& lineBuffers() {
  static std::map<std::string, std::vector<std::optional<FigureLine>>> b;
  return b;
}

QString rightTrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

}  // namespace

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

  // The line header: the sheet's text boxes, then its extras.
  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("TPic"));
  header->setAutoFillBackground(true);
  header->setPalette(QPalette(QColor(192, 255, 192)));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(4, 2, 4, 2);
  for (std::size_t i = 0; i < sheet_.header.size(); ++i) {
    const HeaderField& h = sheet_.header[i];
    auto* caption = new QLabel(qt(h.caption), header);
    headerCaptions.push_back(caption);
    headerRow->addWidget(caption);
    if (h.field == sheet_.tables.markColumn && !sheet_.markPrefix.empty()) {
      markPrefix_ = new QLabel(qt(sheet_.markPrefix), header);
      markPrefix_->setObjectName(QStringLiteral("T_Lbl4"));
      headerRow->addWidget(markPrefix_);
    }
    auto* box = new ui::TextBox(header);
    box->setObjectName(headerBoxName(i));
    box->setSelectAllOnFocus(true);
    box->setLimit(h.width);
    box->setFixedWidth(12 + 9 * std::max(h.width, 2));
    const KeyRule rule = h.keys;
    box->setFilter([rule](QChar c) { return acceptKey(rule, c.unicode()).has_value(); });
    connect(box, &QLineEdit::textEdited, box, [box, rule](const QString& t) {
      if (!rule.upper || t == t.toUpper()) return;
      const int at = box->cursorPosition();
      box->setText(t.toUpper());
      box->setCursorPosition(at);
    });
    connect(box, &ui::TextBox::left, this, [this, i] { headerToList(i); });
    box->installEventFilter(this);
    headerBoxes.push_back(box);
    headerRow->addWidget(box);
  }
  buildHeaderExtras(headerRow);
  // The line's SEQ, shown only (a sheet that shows it itself keeps its own), at the end of the
  // top row over the header, where the header's boxes leave it room.
  if (!findChild<QLabel*>(QStringLiteral("lblTSeq"))) {
    buttons->addWidget(new QLabel(QStringLiteral("SEQ"), this));
    lblTSeq_ = new QLabel(this);
    lblTSeq_->setObjectName(QStringLiteral("lblTSeq"));
    lblTSeq_->setFrameShape(QFrame::Box);
    lblTSeq_->setAutoFillBackground(true);
    lblTSeq_->setPalette(QPalette(QColor(224, 224, 224)));
    lblTSeq_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTSeq_->setFixedWidth(44);
    buttons->addWidget(lblTSeq_);
  }
  headerRow->addStretch();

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

void FigureScreen::buildLineList(QVBoxLayout* left) {
  auto* commands = new QGridLayout;
  const auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  cmdCut = button(QStringLiteral("切り取り"), "cmdCut");
  cmdCopy = button(QStringLiteral("コピー"), "cmdCopy");
  cmdPaste = button(QStringLiteral("行挿入(ｺﾋﾟｰ)"), "cmdPaste");
  cmdInsert = button(QStringLiteral("行挿入(空白)"), "cmdInsert");
  cmdDelete = button(QStringLiteral("行削除"), "cmdDelete");
  cmdG_In = button(QStringLiteral("行追加"), "cmdG_In");
  ProtectButton = button(QStringLiteral("保護"), "cmdProtect");
  ReleaseButton = button(QStringLiteral("解除"), "cmdRelease");
  commands->addWidget(cmdCut, 0, 0);
  commands->addWidget(cmdCopy, 0, 1);
  commands->addWidget(cmdPaste, 0, 2);
  commands->addWidget(ProtectButton, 0, 3);
  commands->addWidget(cmdInsert, 1, 0);
  commands->addWidget(cmdDelete, 1, 1);
  commands->addWidget(cmdG_In, 1, 2);
  commands->addWidget(ReleaseButton, 1, 3);
  left->addLayout(commands);
  // The buttons store the shown line first. A refusal has said why and stops the command: going
  // on would show another line and drop the refused line's rows, never stored.
  const auto afterSave = [this](void (FigureScreen::*command)()) {
    return [this, command] {
      if (!loading_ && leaveLine() == LineCheck::Refuse) return;
      (this->*command)();
    };
  };
  connect(cmdCut, &QPushButton::clicked, this, afterSave(&FigureScreen::cutLines));
  connect(cmdCopy, &QPushButton::clicked, this, afterSave(&FigureScreen::copyLines));
  connect(cmdPaste, &QPushButton::clicked, this, afterSave(&FigureScreen::insertCopiedLines));
  connect(cmdInsert, &QPushButton::clicked, this, afterSave(&FigureScreen::insertBlankLines));
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    if (!loading_ && leaveLine() == LineCheck::Refuse) return;
    deleteLines(true);
  });
  connect(cmdG_In, &QPushButton::clicked, this, &FigureScreen::addListRows);
  connect(ProtectButton, &QPushButton::clicked, this, [this] { protectLines(true); });
  connect(ReleaseButton, &QPushButton::clicked, this, [this] { protectLines(false); });

  left->addWidget(new QLabel(qt(sheet_.listTitle), this));
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(sheet_.list.size()));
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.locked = true;
  locked.maxLength = 0;
  locked.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  TSS->setDefaultStyle(locked);
  int width = 0;
  for (int c = 1; c <= int(sheet_.list.size()); ++c) {
    const ListColumn& l = sheet_.list[std::size_t(c - 1)];
    TSS->setHeaderText(c, qt(l.heading));
    TSS->setColumnWidthChars(c, std::max(l.width, 2) + 1);
    TSS->setColumnHidden(c, l.hidden);
    if (!l.hidden) width += TSS->columnWidthPixels(c);
  }
  TSS->setHeadersVisible(false, true);
  TSS->setFixedWidth(width + 24);
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  left->addWidget(TSS, 1);
  PBAR = new QProgressBar(this);
  PBAR->setObjectName(QStringLiteral("PBAR"));
  PBAR->setRange(0, 100);
  PBAR->hide();
  left->addWidget(PBAR);

  // Shift with a move only extends the selection: the shown line stays.
  const auto extending = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
  TSS->onLeaveCell = [this, extending](ui::Cell from, ui::Cell to) {
    if (loading_ || to.row < 1 || from.row == to.row || to.row == listRow_ || extending()) return true;
    return leaveLine() != LineCheck::Refuse;
  };
  connect(TSS, &ui::Grid::activeCellChanged, this, [this, extending](ui::Cell, ui::Cell to) {
    if (!loading_ && to.row >= 1 && to.row != listRow_ && !extending()) showLine(to.row);
  });
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    const bool ctrl = k.modifiers == Qt::ControlModifier;
    // As the buttons: the shown line is stored first, a refusal stops the command.
    if (ctrl && (k.key == Qt::Key_C || k.key == Qt::Key_H || k.key == Qt::Key_I || k.key == Qt::Key_D) && !loading_ &&
        leaveLine() == LineCheck::Refuse)
      return ui::KeyResult::Handled;
    if (ctrl && k.key == Qt::Key_C) copyLines();
    else if (ctrl && k.key == Qt::Key_H) insertBlankLines();
    else if (ctrl && k.key == Qt::Key_I) insertCopiedLines();
    else if (ctrl && k.key == Qt::Key_D) deleteLines(true);
    else if (k.key == Qt::Key_F7) A_SeqSearch(false);
    else if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
      enterMove(TSS, k.modifiers & Qt::ShiftModifier);
    else return ui::KeyResult::Pass;
    return ui::KeyResult::Handled;
  };
  connect(TSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (!loading_ && leaveLine() == LineCheck::Refuse) return;
    QMenu menu(this);
    // Each item shows the list's key of its command (the keys are the list's own).
    const auto item = [this, &menu](const QString& caption, QKeySequence keys, auto command) {
      QAction* a = menu.addAction(caption, this, command);
      a->setShortcut(keys);
      a->setShortcutContext(Qt::WidgetShortcut);
    };
    item(QStringLiteral("切り取り(&T)"), {}, [this] { cutLines(); });
    item(QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyLines(); });
    item(QStringLiteral("行挿入(空白)(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { insertBlankLines(); });
    item(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertCopiedLines(); });
    item(QStringLiteral("行削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { deleteLines(true); });
    menu.exec(at);
  });
}

void FigureScreen::buildRowGrid(QVBoxLayout* right) {
  PSS = new ui::Grid(this);
  PSS->setObjectName(QStringLiteral("PSS"));
  PSS->setColumnCount(int(sheet_.grid.size()));
  for (int c = 1; c <= int(sheet_.grid.size()); ++c) {
    const GridColumn& g = sheet_.column(c);
    ui::CellStyle st;
    st.kind = ui::CellKind::Text;
    st.maxLength = std::max(g.width, 1);
    st.locked = c == 1 || sheet_.rowGridIndex || sheet_.rowGridReadOnly;
    st.alignment = (g.store == Store::Left || g.shownLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    PSS->setColumnStyle(c, st);
    PSS->setColumnWidthChars(c, std::max(g.width, 2) + 0.5);
    PSS->setColumnHidden(c, g.hidden);
  }
  PSS->setHeadersVisible(false, false);
  PSS->setRowsByNumber(sheet_.rowGridByNumber);
  PTabPic = new ui::HeadingStrip(*PSS, this);
  PTabPic->setObjectName(QStringLiteral("PTabPic"));
  PTabPic->setLines(gridHeadings());
  auto* rowGrid = new QWidget(this);
  rowGrid->setObjectName(QStringLiteral("rowGrid"));
  auto* rows = new QVBoxLayout(rowGrid);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(right->spacing());
  rows->addWidget(PTabPic);
  // Four rows and the scroll bar at the least: on a 1366x768 desktop with a panel the row area
  // above needs the rest, or its boxes would be pushed over each other.
  PSS->setMinimumHeight(104);
  rows->addWidget(PSS, 0);
  placeRowGrid(right, rowGrid);
  PSS->installEventFilter(this);

  // An index grid: its rows are picked, never typed in; Enter leaves it by the screen's order.
  connect(PSS, &ui::Grid::clicked, this, [this](int r, int) {
    if (sheet_.rowGridIndex && r >= 1 && !loading_) gridRowPicked(r);
  });
  PSS->onKeyPress = [this](ui::KeyPress& k) {
    const char16_t u = k.ch.unicode();
    if (u < 0x20) return ui::KeyResult::Pass;
    const ui::Cell at = PSS->activeCell();
    const auto& rule = ruleOf(at.row, at.col);
    const auto taken = acceptKey(rule, u);
    if (!taken) {
      // Said, with what the column takes.
      ui::refuseTyped(k.ch, QString(), [&rule](QChar c) { return acceptKey(rule, c.unicode()).has_value(); });
      k.refused = true;
      return ui::KeyResult::Swallow;
    }
    if (at.col >= 1 && at.col <= int(sheet_.grid.size()) && !sheet_.column(at.col).choices.empty()) {
      // The key is the code: the cell shows its text.
      const GridColumn& g = sheet_.column(at.col);
      const std::string code(1, char(*taken));
      for (const Choice& c : g.choices)
        if (storeText(c.code, 1, Store::Right) == code) {
          PSS->setText(at.row, at.col, qt(c.text));
          showRow(at.row);
        }
      return ui::KeyResult::Swallow;
    }
    k.ch = QChar(char16_t(*taken));
    return ui::KeyResult::Pass;
  };
  PSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (sheet_.rowGridReadOnly) {
      if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        enterMove(PSS, k.modifiers & Qt::ShiftModifier);
        return ui::KeyResult::Handled;
      }
      if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) return ui::KeyResult::Handled;
    }
    if (sheet_.rowGridIndex) {
      if (k.key == Qt::Key_F7) return ui::KeyResult::Handled;
      if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        enterMove(PSS, k.modifiers & Qt::ShiftModifier);
        return ui::KeyResult::Handled;
      }
      if ((k.key == Qt::Key_PageUp || k.key == Qt::Key_PageDown || k.key == Qt::Key_Up || k.key == Qt::Key_Down) &&
          !(k.modifiers & Qt::ShiftModifier)) {
        // Once the grid has moved: the row it stands on is picked.
        QTimer::singleShot(0, this, [this] {
          if (!loading_ && PSS->activeCell().row >= 1) gridRowPicked(PSS->activeCell().row);
        });
        return ui::KeyResult::Pass;
      }
      if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) return ui::KeyResult::Handled;
      return ui::KeyResult::Pass;
    }
    if (k.key == Qt::Key_F7) {
      A_SeqSearch(false);
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Home || k.key == Qt::Key_End) && k.modifiers == Qt::NoModifier) {
      const int column = k.key == Qt::Key_Home ? sheet_.homeColumn : sheet_.endColumn;
      const ui::Cell at = PSS->activeCell();
      if (column <= 0 || at.row < 1) return ui::KeyResult::Pass;
      PSS->moveTo({at.row, column});
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Left || k.key == Qt::Key_Right) && k.modifiers == Qt::NoModifier) {
      const ui::Cell at = PSS->activeCell();
      if (k.key == Qt::Key_Left && at.col <= sheet_.enterFirst && at.row > 1) {
        PSS->moveTo({at.row - 1, sheet_.arrowLast});
        return ui::KeyResult::Handled;
      }
      if (k.key == Qt::Key_Right && at.col >= sheet_.arrowLast && at.row < PSS->rowCount()) {
        PSS->moveTo({at.row + 1, sheet_.enterFirst});
        return ui::KeyResult::Handled;
      }
      return ui::KeyResult::Pass;
    }
    if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) {
      pasteRows();
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
      const ui::Cell at = PSS->activeCell();
      if (sheet_.enterKeepsFrom > 0 && at.col >= sheet_.enterKeepsFrom) return ui::KeyResult::Handled;
      // On the last row Enter ends at the last column the arrows wrap at (S7: 基礎個所, not ＩＤ).
      if (!(k.modifiers & Qt::ShiftModifier) && at.row >= PSS->rowCount() && at.col >= sheet_.arrowLast)
        return ui::KeyResult::Handled;
      const bool back = k.modifiers & Qt::ShiftModifier;
      std::optional<GridCell> to;
      if (back && sheet_.backFromAfterToRowAbove && at.col > sheet_.enterLast)
        to = at.row > 1 ? std::optional<GridCell>({at.row - 1, sheet_.enterLast}) : std::nullopt;
      else if (back && sheet_.backFromAfter > 0 && at.col > sheet_.enterLast)
        to = GridCell{at.row, sheet_.backFromAfter};
      else
        to = gridEnter({at.row, at.col}, back, sheet_.enterFirst, sheet_.enterLast, PSS->rowCount());
      // Enter passes over the columns the grid does not show.
      while (to && to->col >= 1 && to->col <= PSS->columnCount() && PSS->isColumnHidden(to->col))
        to = gridEnter(*to, back, sheet_.enterFirst, sheet_.enterLast, PSS->rowCount());
      if (to) PSS->moveTo({to->row, to->col});
      return ui::KeyResult::Handled;
    }
    return ui::KeyResult::Pass;
  };
  connect(PSS, &ui::Grid::cellEdited, this, [this](int r, int c) {
    filterCell(r, c);
    if (r == PSS->activeCell().row) showRow(r);
  });
  connect(PSS, &ui::Grid::activeCellChanged, this, [this](ui::Cell from, ui::Cell to) {
    if (to.row >= 1 && to.row != from.row) showRow(to.row);
  });
  connect(PSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (sheet_.rowGridIndex) return;
    const bool rows = rowsSelectedWhole();
    QMenu menu(this);
    if (sheet_.rowGridWholeRows) {
      // Whole rows only: no block to paste or clear.
      menu.addAction(QStringLiteral("切り取り(&T)"), this, &FigureScreen::cutRows);
      menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, &FigureScreen::copyRows);
      menu.addAction(QStringLiteral("行挿入(空白)(&H)"), this, &FigureScreen::insertBlankRows);
      menu.addAction(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), this, &FigureScreen::insertCopiedRows);
      menu.addAction(QStringLiteral("行削除(&D)"), this, [this] { deleteRows(true); });
      menu.addAction(QStringLiteral("行追加(&G)"), this, &FigureScreen::addGridRows);
      menu.exec(at);
      return;
    }
    menu.addAction(QStringLiteral("切り取り(&T)"), this, &FigureScreen::cutRows);
    menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, &FigureScreen::copyRows);
    menu.addAction(QStringLiteral("貼り付け(&P)"), this, &FigureScreen::pasteRows);
    menu.addAction(QStringLiteral("行挿入(空白)(&H)"), this, &FigureScreen::insertBlankRows)->setEnabled(rows);
    menu.addAction(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), this, &FigureScreen::insertCopiedRows)->setEnabled(rows);
    menu.addAction(QStringLiteral("ｸﾘｱ"), this, &FigureScreen::clearRows);
    menu.addAction(QStringLiteral("行削除(&D)"), this, [this] { deleteRows(true); })->setEnabled(rows);
    menu.addAction(QStringLiteral("行追加(&G)"), this, &FigureScreen::addGridRows)->setEnabled(rows);
    menu.exec(at);
  });
}

void FigureScreen::placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) { right->addWidget(rowGrid, 0); }

void FigureScreen::placeHeader(QVBoxLayout* right, QWidget* header) { right->addWidget(header); }

void FigureScreen::addRowBox(int column, QWidget* box, std::vector<Choice> choices) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) {
    combo->clear();
    for (const Choice& c : choices) combo->addItem(qt(c.text));
    connect(combo, &QComboBox::activated, this, [this, column](int) {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(box)) {
    connect(check, &QCheckBox::clicked, this, [this, column] {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  } else if (auto* text = qobject_cast<ui::TextBox*>(box)) {
    text->setLimit(sheet_.column(column).width);
    text->setFilter([this, column](QChar c) {
      return acceptKey(ruleOf(PSS->activeCell().row, column), c.unicode()).has_value();
    });
    connect(text, &QLineEdit::textEdited, text, [this, text, column](const QString& t) {
      if (!ruleOf(PSS->activeCell().row, column).upper || t == t.toUpper()) return;
      const int at = text->cursorPosition();
      text->setText(t.toUpper());
      text->setCursorPosition(at);
    });
    connect(text, &ui::TextBox::left, this, [this, column] {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  }
  rowBoxes_.push_back({column, box, std::move(choices)});
}

void FigureScreen::addTextPopUp(ui::TextBox* box) {
  screens::addTextPopUp(
      this, box, [this](ui::TextBox* b, QMenu& menu) { textPopUpItems(b, menu); },
      [this](ui::TextBox* b, QMenu& menu) { textPopUpItemsAfter(b, menu); });
}

ui::TextBox* FigureScreen::addRowText(QWidget* parent, const QString& name, int column, int chars) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  b->setSelectAllOnFocus(true);
  b->setFixedWidth(14 + 9 * chars);
  addRowBox(column, b);
  return b;
}

QComboBox* FigureScreen::addRowCombo(QWidget* parent, const QString& name, int column, std::vector<Choice> choices,
                                     int width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setFixedWidth(width);
  addRowBox(column, c, std::move(choices));
  return c;
}

void FigureScreen::setChoices(int column, std::vector<Choice> choices) {
  for (RowBox& b : rowBoxes_) {
    if (b.column != column) continue;
    if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
      combo->clear();
      for (const Choice& c : choices) combo->addItem(qt(c.text));
    }
    b.choices = choices;
  }
}

QString FigureScreen::headerBoxName(std::size_t i) const {
  const char* names[] = {"imTMei", "imTKai0", "imTKai1", "imTKigou", "imShukei"};
  return i < std::size(names) ? QString::fromUtf8(names[i]) : qt(sheet_.header[i].field);
}

ui::TextBox* FigureScreen::headerBox(std::string_view field) const {
  for (std::size_t i = 0; i < sheet_.header.size() && i < headerBoxes.size(); ++i)
    if (sheet_.header[i].field == field) return headerBoxes[i];
  return nullptr;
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
    ui::dbError(e);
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
    else ui::dbError(e);
    return stay();
  } catch (const std::exception& e) {
    ui::dbError(e);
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
    ui::dbError(e);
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

// --- the header's 躯体区分 ----------------------------------------------------------------------------

QComboBox* FigureScreen::addDivisionCombo(QHBoxLayout* row, NoDivision noChoice) {
  row->addWidget(new QLabel(QStringLiteral("躯体区分"), this));
  division_ = new QComboBox(this);
  division_->setObjectName(QStringLiteral("cmbSkeleton"));
  division_->setMinimumWidth(90);
  division_->setMaximumWidth(160);
  division_->installEventFilter(this);
  noDivision_ = noChoice;
  row->addWidget(division_);
  connect(division_, &QComboBox::activated, this, [this] { storeDivision(currentListRow()); });
  return division_;
}

void FigureScreen::loadDivisions() {
  if (!division_) return;
  divisions_.clear();
  division_->clear();
  divisions_.push_back({" ", QStringLiteral(" ")});
  for (const Choice& d : divisionChoices(ctx_.project)) divisions_.push_back({d.code, qt(d.text)});
  for (const auto& d : divisions_) division_->addItem(d.second);
}

void FigureScreen::showDivision(int listRow) {
  if (!division_) return;
  // A division is its number: "03" is the division 3.
  bool number = false;
  const int code = listCell(listRow, "躯体区分").trimmed().toInt(&number);
  int at = -1;
  for (std::size_t i = 0; i < divisions_.size() && at < 0; ++i) {
    bool listed = false;
    if (number && qt(divisions_[i].first).trimmed().toInt(&listed) == code && listed) at = int(i);
  }
  division_->setCurrentIndex(at);
}

void FigureScreen::storeDivision(int listRow) {
  if (!division_ || listRow < 1 || listRow != currentListRow()) return;
  const int i = division_->currentIndex();
  if (i < 0 && noDivision_ == NoDivision::Keep) return;
  const std::string code = i >= 0 && std::size_t(i) < divisions_.size() ? divisions_[std::size_t(i)].first : "";
  setListCell("躯体区分", qt(storeText(code, 2, Store::Right)));
}

// --- lines ----------------------------------------------------------------------------------------

QString FigureScreen::listCell(int row, std::string_view field) const {
  const int c = sheet_.listColumnOf(field);
  return c > 0 ? TSS->text(row, c) : QString();
}

void FigureScreen::setListCell(std::string_view field, const QString& text) {
  const int c = sheet_.listColumnOf(field);
  if (c > 0 && listRow_ > 0) TSS->setText(listRow_, c, text);
}

std::vector<std::string> FigureScreen::listRowCells(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= TSS->columnCount(); ++c) out.push_back(s8(TSS->text(row, c)));
  return out;
}

std::vector<int> FigureScreen::listKeys() const {
  std::vector<int> keys;
  const int col = sheet_.listColumnOf("Key1");
  for (int r = 1; r <= TSS->rowCount(); ++r) keys.push_back(TSS->text(r, col).trimmed().toInt());
  return keys;
}

void FigureScreen::numberList() {
  for (int r = 1; r <= TSS->rowCount(); ++r) TSS->setText(r, 1, QString::number(r));
}

void FigureScreen::colourListRow(int row) {
  const bool on = listCell(row, "行色属性") == QLatin1String("255");
  TSS->setBackColour(ui::Block::rows(row, row), on ? kProtectedColour : QColor(Qt::white));
}

void FigureScreen::fillLineList() {
  const std::vector<FigureRecord> headers = readHeaders(ctx_.project, sheet_.tables);
  ui::Grid::RedrawOff off(*TSS);
  TSS->setRowCount(0);
  TSS->setRowCount(listRows(int(headers.size()), sheet_.listMinimum));
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::vector<std::string> cells = listCells(sheet_, headers[i]);
    for (std::size_t c = 1; c < cells.size(); ++c) TSS->setText(int(i) + 1, int(c) + 1, qt(cells[c]));
    colourListRow(int(i) + 1);
  }
  numberList();
}

bool FigureScreen::showLine(int listRow) {
  const int keyCol = sheet_.listColumnOf("Key1");
  int key = TSS->text(listRow, keyCol).trimmed().toInt();
  std::optional<FigureLine> line;
  try {
    if (key <= 0) {
      std::vector<int> used = lineKeys(ctx_.project, sheet_.tables);
      const std::vector<int> listed = listKeys();
      used.insert(used.end(), listed.begin(), listed.end());
      key = freeKey(used);
      if (key == 0) {
        ui::refuse(QStringLiteral("これ以上の通りは追加できません。"));
        return false;
      }
      TSS->setText(listRow, keyCol, QString::number(key));
    }
    line = readLine(ctx_.project, sheet_.tables, key);
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  key_ = key;
  listRow_ = listRow;
  lineLoaded(key, line);
  const bool sync = boxSync_;
  boxSync_ = false;
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    headerBoxes[i]->setText(listCell(listRow, sheet_.header[i].field).trimmed().isEmpty()
                                ? QString()
                                : rightTrimmed(listCell(listRow, sheet_.header[i].field)));
  if (lblTSeq_) lblTSeq_->setText(listCell(listRow, "ＳＥＱ").trimmed());
  showDivision(listRow);
  showHeaderExtras(listRow);
  int first = 1;  // the grid row of the line's first row, which the boxes show
  {
    ui::Grid::RedrawOff off(*PSS);
    PSS->setRowCount(0);
    std::vector<std::vector<std::string>> rows;
    if (line)
      for (const FigureRecord& r : line->rows) rows.push_back(rowCells(sheet_, r));
    takeRows(rows);
    const std::size_t n = rows.size();
    PSS->setRowCount(gridRows(int(n), sheet_.gridMinimum));
    for (std::size_t i = 0; i < n; ++i) setGridRow(sheet_.rowsUpward ? int(n - i) : int(i) + 1, rows[i]);
    if (sheet_.rowsUpward && n > 0) first = int(n);
    const int mark = sheet_.columnOf("行色属性");
    if (n == 0 && line && line->header.colour && mark > 0 && PSS->rowCount() >= 1)
      PSS->setText(1, mark, QString::number(*line->header.colour));
    numberGrid();
    for (int r = 1; r <= PSS->rowCount(); ++r) alignMarks(r);
    lineShown();
  }
  PSS->setActiveCell({first, sheet_.enterFirst});
  boxSync_ = sync;
  showRow(first);
  return true;
}

void FigureScreen::commitFocusedBox() {
  QWidget* at = focusWidget();
  if (!at) return;
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    if (headerBoxes[i] == at) return headerToList(i);
  for (const RowBox& b : rowBoxes_)
    if (b.box == at && qobject_cast<ui::TextBox*>(b.box)) return boxToGrid(b);
}

LineCheck FigureScreen::leaveLine() {
  // The box still being typed in is written first, as leaving it would: F7 in it, the window's
  // close box and the error list's jump from its own window leave no box.
  commitFocusedBox();
  if (const std::optional<LineCheck> own = ownLineCheck()) {
    if (*own == LineCheck::Store) return storeShownLine() ? *own : LineCheck::Refuse;
    if (*own == LineCheck::Refuse) {
      TSS->setActiveCell({listRow_, 2});
      TSS->select(ui::Block::rows(listRow_, listRow_));
      checkFailed_ = true;
    }
    return *own;
  }
  std::vector<std::string> values;
  for (const std::string& f : sheet_.lineCheckFields) values.push_back(s8(listCell(listRow_, f)));
  bool data = false;
  for (int r = 1; r <= PSS->lastRowWithData() && !data; ++r) data = gridRowHoldsData(r);
  if (!data)
    for (const std::vector<std::string>& cells : ownRows()) data = data || cellsHoldData(sheet_, cells);
  std::string mark = s8(listCell(listRow_, sheet_.tables.markColumn));
  if (sheet_.anyHeaderKeeps)
    for (const std::string& v : values) mark += v;
  const LineCheck c = checkLine(mark, values, data);
  if (c == LineCheck::Store && !ownRowsAccepted()) {
    checkFailed_ = true;
    return LineCheck::Refuse;
  }
  if (c == LineCheck::Store) return storeShownLine() ? c : LineCheck::Refuse;
  if (c == LineCheck::Refuse) {
    ui::messages().show({qt(sheet_.lineTitle()), qt(sheet_.markMissing), ui::Icon::Exclamation, ui::Buttons::Ok});
    TSS->setActiveCell({listRow_, 2});
    TSS->select(ui::Block::rows(listRow_, listRow_));
    checkFailed_ = true;
    return c;
  }
  try {
    figure::deleteLines(ctx_.project, sheet_.tables, {key_});
  } catch (const std::exception& e) {
    ui::dbError(e);
    return LineCheck::Refuse;
  }
  TSS->setText(listRow_, sheet_.listColumnOf("Key1"), QString());
  return c;
}

bool FigureScreen::storeShownLine() {
  storeDivision(listRow_);
  storeHeaderExtras(listRow_);
  if (std::optional<FigureLine> own = ownLine()) {
    own->header.key1 = key_;
    own->header.key2 = listRow_;
    try {
      figure::storeLine(ctx_.project, sheet_.tables, *own);
    } catch (const std::exception& e) {
      ui::dbError(e);
      return false;
    }
    return true;
  }
  FigureLine line;
  line.header = headerRecord(sheet_, listRowCells(listRow_));
  line.header.key1 = key_;
  line.header.key2 = listRow_;
  const int last = PSS->lastRowWithData();
  for (int i = 1; i <= last; ++i) {
    const int r = sheet_.rowsUpward ? last - i + 1 : i;
    const std::vector<std::string> cells = gridRowCells(r);
    if (!(sheet_.storeDataRowsOnly ? cellsHoldData(sheet_, cells) : cellsHoldRow(sheet_, cells))) continue;
    FigureRecord rec = rowRecord(sheet_, cells);
    rec.key2 = i;
    line.rows.push_back(std::move(rec));
  }
  int next = PSS->lastRowWithData();
  for (const std::vector<std::string>& cells : ownRows()) {
    FigureRecord rec = rowRecord(sheet_, cells);
    rec.key2 = ++next;
    line.rows.push_back(std::move(rec));
  }
  if (sheet_.onStoreLine) sheet_.onStoreLine(sheet_, line);
  try {
    figure::storeLine(ctx_.project, sheet_.tables, line);
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  return true;
}

bool FigureScreen::writeLineOrder() {
  PBAR->setValue(0);
  PBAR->show();
  bool ok = true;
  try {
    figure::writeLineOrder(ctx_.project, sheet_.tables, listKeys(), [this](int p) { PBAR->setValue(p); });
  } catch (const std::exception& e) {
    ui::dbError(e);
    ok = false;
  }
  PBAR->hide();
  return ok;
}

bool FigureScreen::writeProtectedMarks() {
  std::vector<std::pair<int, bool>> marks;
  const std::vector<int> keys = listKeys();
  for (int r = 1; r <= TSS->rowCount(); ++r)
    if (keys[std::size_t(r - 1)] > 0 && listCell(r, "行色属性") == QLatin1String("255"))
      marks.emplace_back(keys[std::size_t(r - 1)], true);
  try {
    writeMarks(ctx_.project, sheet_.tables, marks);
  } catch (const std::exception& e) {
    ui::dbError(e, ui::ErrorTitle::Half);
    return false;
  }
  return true;
}

bool FigureScreen::linesSelected() const {
  // A whole column picked in the list (its heading clicked) is no block of lines.
  for (const ui::Block& b : TSS->selections())
    if (b.wholeCols()) return false;
  return selectedRows(*TSS).first >= 1;
}

std::pair<int, int> FigureScreen::selectedRows(const ui::Grid& grid) const {
  int first = 0, last = 0;
  for (const ui::Block& b : grid.selections()) {
    const int top = b.top == -1 ? 1 : std::min(b.top, b.bottom);
    const int bottom = b.bottom == -1 ? grid.rowCount() : std::max(b.top, b.bottom);
    if (first == 0 || top < first) first = top;
    last = std::max(last, bottom);
  }
  if (first == 0 && grid.activeCell().valid()) first = last = grid.activeCell().row;
  return {first, last};
}

void FigureScreen::protectLines(bool protect) {
  // A refused line has said why and stands selected alone: the marks go on it (and its rows),
  // and reach the tables once the line is stored; nothing of it is lost, no other line shows.
  if (!loading_) leaveLine();
  // The selected rows are marked; without a selected block none (the active row is no block),
  // unless the sheet takes the active row for its block (W9). A whole column picked (its heading
  // clicked) is no block of lines.
  bool column = false;
  for (const ui::Block& b : TSS->selections()) column = column || b.wholeCols();
  const bool block = !column && (sheet_.marksShownRows || !TSS->selections().empty());
  const auto [first, last] = block ? selectedRows(*TSS) : std::pair{0, 0};
  const int markCol = sheet_.listColumnOf("行色属性");
  std::vector<std::pair<int, bool>> marks;
  std::vector<std::pair<int, QString>> before;
  if (first > 0)
    for (int r = first; r <= last; ++r) {
      before.emplace_back(r, TSS->text(r, markCol));
      TSS->setText(r, markCol, protect ? QStringLiteral("255") : QString());
      TSS->setBackColour(ui::Block::rows(r, r), protect ? kProtectedColour : kReleasedColour);
      const int key = listCell(r, "Key1").trimmed().toInt();
      if (key > 0) marks.emplace_back(key, protect);
    }
  const int gridMark = sheet_.columnOf("行色属性");
  if (first > 0 || sheet_.marksShownRows)
    for (int r = 1; r <= PSS->rowCount(); ++r) PSS->setText(r, gridMark, protect ? QStringLiteral("255") : QString());
  if (sheet_.marksShownRows || (first > 0 && listRow_ >= first && listRow_ <= last)) shownLineMarked(protect);
  try {
    writeMarks(ctx_.project, sheet_.tables, marks);
  } catch (const std::exception& e) {
    // Nothing was written: the list shows the marks as they are stored.
    for (const auto& [r, text] : before) {
      TSS->setText(r, markCol, text);
      colourListRow(r);
    }
    ui::dbError(e, ui::ErrorTitle::Half);
  }
}

void FigureScreen::endLineCommand(int row, bool focusList) {
  numberList();
  if (row < 1) row = 1;
  TSS->setActiveCell({row, 2});
  TSS->select(ui::Block::rows(row, row));
  showLine(row);
  if (focusList) TSS->setFocus();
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

void FigureScreen::copyLines() {
  if (!copyLineBuffer()) return;
  // As the other line commands: the first row copied is the line shown, the list has the focus.
  TSS->setFocus();
  endLineCommand(selectedRows(*TSS).first, true);
}

bool FigureScreen::copyLineBuffer() {
  if (!linesSelected()) return false;
  const auto [first, last] = selectedRows(*TSS);
  std::vector<std::optional<FigureLine>> buffer;
  try {
    for (int r = first; r <= last; ++r) {
      const int key = listCell(r, "Key1").trimmed().toInt();
      buffer.push_back(key > 0 ? readLine(ctx_.project, sheet_.tables, key) : std::nullopt);
    }
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  lineBuffers()[sheet_.form] = std::move(buffer);
  auto& state = shell::codingsheet::sheetCopyState();
  // The copy of lines has its own buffer: what the grids last copied (whole rows or a block) stays
  // as it was for their paste.
  state.sheetCode = qt(sheet_.lineCopyTag());
  state.records = last - first + 1;
  return true;
}

void FigureScreen::cutLines() {
  if (copyLineBuffer()) deleteLines(false);
}

void FigureScreen::insertCopiedLines() {
  const auto& state = shell::codingsheet::sheetCopyState();
  if (state.sheetCode != qt(sheet_.lineCopyTag()) || !linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  const std::vector<std::optional<FigureLine>>& buffer = lineBuffers()[sheet_.form];
  const int n = int(buffer.size());
  TSS->insertRows(first, n);
  std::vector<FigureLine> lines;
  std::vector<int> used;
  try {
    used = lineKeys(ctx_.project, sheet_.tables);
  } catch (const std::exception& e) {
    TSS->deleteRows(first, n);
    ui::dbError(e);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (!buffer[std::size_t(i)]) continue;
    std::vector<int> taken = used;
    const std::vector<int> listed = listKeys();
    taken.insert(taken.end(), listed.begin(), listed.end());
    const int key = freeKey(taken);
    if (key == 0) {
      // No key is free: what still lacks a key is not inserted.
      ui::refuse(QStringLiteral("これ以上の通りは追加できません。"));
      break;
    }
    FigureLine l = *buffer[std::size_t(i)];
    l.header.key1 = key;
    l.header.key2 = first + i;
    l.header.key = 0;
    const int seq = sheet_.tables.indexOf("ＳＥＱ");
    if (seq >= 0) l.header.values[std::size_t(seq)] = "    ";
    for (FigureRecord& r : l.rows) {
      r.key = 0;
      if (seq >= 0) r.values[std::size_t(seq)] = "    ";
    }
    const std::vector<std::string> cells = listCells(sheet_, l.header);
    for (std::size_t c = 1; c < cells.size(); ++c) TSS->setText(first + i, int(c) + 1, qt(cells[c]));
    colourListRow(first + i);
    lines.push_back(std::move(l));
  }
  try {
    insertLines(ctx_.project, sheet_.tables, lines);
  } catch (const std::exception& e) {
    TSS->deleteRows(first, n);
    ui::dbError(e);
  }
  endLineCommand(first, false);
}

void FigureScreen::insertBlankLines() {
  if (!linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  TSS->insertRows(first, last - first + 1);
  endLineCommand(first, false);
}

void FigureScreen::deleteLines(bool ask) {
  if (!linesSelected()) return;
  const auto [first, last] = selectedRows(*TSS);
  if (ask) {
    const QString text = first == last ? TSS->text(first, 1) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : TSS->text(first, 1) + QStringLiteral("行目から") + TSS->text(last, 1) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    if (ui::messages().show({qt(sheet_.lineListTitle()), text, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) {
      endLineCommand(first, true);
      return;
    }
  }
  std::vector<int> keys;
  for (int r = first; r <= last; ++r)
    if (const int k = listCell(r, "Key1").trimmed().toInt(); k > 0) keys.push_back(k);
  try {
    figure::deleteLines(ctx_.project, sheet_.tables, keys);
  } catch (const std::exception& e) {
    ui::dbError(e);
    return;
  }
  const int rows = TSS->rowCount();
  TSS->deleteRows(first, last - first + 1);
  const int n = last - first + 1;
  TSS->setRowCount(std::max(rows - n, sheet_.listMinimum));
  listRow_ = 0;  // the shown line may be gone: nothing to store when the next one shows
  endLineCommand(std::min(first, TSS->rowCount()), ask);
}

void FigureScreen::addListRows() {
  // Twenty rows on every sheet, also where the list keeps more at the least (G9: 21).
  constexpr int kRowsAdded = 20;
  TSS->setRowCount(TSS->rowCount() + kRowsAdded);
  numberList();
}

// --- rows -------------------------------------------------------------------------------------------

std::vector<std::string> FigureScreen::gridRowCells(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= PSS->columnCount(); ++c) out.push_back(s8(PSS->text(row, c)));
  return out;
}

void FigureScreen::setGridRow(int row, const std::vector<std::string>& cells) {
  for (std::size_t c = 1; c < cells.size(); ++c) PSS->setText(row, int(c) + 1, qt(cells[c]));
}

bool FigureScreen::gridRowHoldsData(int row) const { return cellsHoldData(sheet_, gridRowCells(row)); }

void FigureScreen::numberGrid() {
  for (int r = 1; r <= PSS->rowCount(); ++r) PSS->setText(r, 1, QString::number(r));
}

const KeyRule& FigureScreen::ruleOf(int row, int col) const {
  static const KeyRule none = [] {
    KeyRule k;
    k.none = true;
    return k;
  }();
  if (col < 1 || col > int(sheet_.grid.size())) return none;
  const GridColumn& g = sheet_.column(col);
  if (!g.memberKind.empty() && row >= 1 && !dimensionIn(row, g))
    return g.memberKeys;
  return g.keys;
}

bool FigureScreen::dimensionIn(int row, const GridColumn& mark) const {
  return memberKindBlank(sheet_, mark, s8(PSS->text(row, sheet_.columnOf(mark.memberKind))));
}

void FigureScreen::filterCell(int row, int col) {
  const QString text = PSS->text(row, col);
  if (!sheet_.column(col).choices.empty()) {
    const std::string code = choiceCode(sheet_.column(col), s8(text));
    const QString shown = blankText(text) ? QString() : qt(choiceText(sheet_.column(col), code));
    if (shown != text) PSS->setText(row, col, shown);
    return;
  }
  const std::u32string cps = shell::records::codePoints(s8(text));
  const std::u32string kept = filterPaste(ruleOf(row, col), cps, std::max(sheet_.column(col).width, 1));
  const QString out = qt(shell::records::utf8Text(kept));
  if (out != text) PSS->setText(row, col, out);
  if (!sheet_.column(col).memberKind.empty() || col + 1 <= PSS->columnCount()) alignMarks(row);
}

void FigureScreen::alignMarks(int row) {
  for (int c = 1; c <= int(sheet_.grid.size()); ++c) {
    const GridColumn& g = sheet_.column(c);
    if (g.memberKind.empty()) continue;
    const bool dimension = dimensionIn(row, g);
    ui::CellStyle st = PSS->style(row, c);
    st.alignment = (dimension ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    PSS->setStyle(ui::Block::cell(row, c), st);
    if (row == PSS->activeCell().row)
      for (const RowBox& b : rowBoxes_)
        if (b.column == c)
          if (auto* t = qobject_cast<QLineEdit*>(b.box)) t->setAlignment(st.alignment);
  }
}

void FigureScreen::showRow(int row) {
  const bool data = row >= 1 && cellsHoldRow(sheet_, gridRowCells(row));
  boxSync_ = false;
  for (const RowBox& b : rowBoxes_) {
    QString cell = data ? PSS->text(row, b.column) : QString();
    if (!sheet_.column(b.column).choices.empty() && !cell.isEmpty())
      cell = qt(choiceCode(sheet_.column(b.column), s8(cell)));
    if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
      // Codes compared as numbers where both are ("03" is the division 3), else as texts.
      const auto same = [](const QString& a, const QString& b) {
        bool na = false, nb = false;
        const int x = a.trimmed().toInt(&na), y = b.trimmed().toInt(&nb);
        return na && nb ? x == y : a.trimmed() == b.trimmed();
      };
      int at = -1;
      for (std::size_t i = 0; i < b.choices.size(); ++i)
        if (same(qt(b.choices[i].code), cell)) {
          at = int(i);
          break;
        }
      combo->setCurrentIndex(at);
    } else if (auto* check = qobject_cast<QCheckBox*>(b.box)) {
      check->setChecked(cell == QLatin1String("1"));
    } else if (auto* text = qobject_cast<QLineEdit*>(b.box)) {
      const GridColumn& g = sheet_.column(b.column);
      const bool trim = g.store == Store::Right ||
                        (g.store == Store::MarkOrDimension && dimensionIn(row, g));
      text->setText(trim ? rightTrimmed(cell) : cell);
    }
  }
  if (row >= 1) alignMarks(row);
  boxSync_ = !loading_;
  rowShown(row);
}

void FigureScreen::boxToGrid(const RowBox& b) {
  if (!boxSync_) return;
  const int row = PSS->activeCell().row;
  if (row < 1) return;
  QString value;
  if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
    const int i = combo->currentIndex();
    value = i >= 0 && std::size_t(i) < b.choices.size() ? qt(b.choices[std::size_t(i)].code) : QString();
    if (!sheet_.column(b.column).choices.empty() && i >= 0) value = qt(b.choices[std::size_t(i)].text);
  } else if (auto* check = qobject_cast<QCheckBox*>(b.box)) {
    value = check->isChecked() ? QStringLiteral("1") : QString();
  } else if (auto* text = qobject_cast<QLineEdit*>(b.box)) {
    const GridColumn& g = sheet_.column(b.column);
    value = text->text();
    if (g.store == Store::Right ||
        (g.store == Store::MarkOrDimension && dimensionIn(row, g))) {
      value = rightTrimmed(value);
      if (value != text->text()) text->setText(value);
    }
  }
  PSS->setText(row, b.column, value);
  alignMarks(row);
  rowShown(row);
}

void FigureScreen::headerToList(std::size_t i) {
  if (listRow_ < 1) return;
  const HeaderField& h = sheet_.header[i];
  ui::TextBox* box = headerBoxes[i];
  QString v = box->text();
  if (h.asTyped) {
    setListCell(h.field, rightTrimmed(v));
    return;
  }
  if (!blankText(v)) {
    v = qt(storeText(s8(v), h.width, h.store));
    if (!h.sameBlankAs.empty()) {
      const ui::TextBox* other = headerBox(h.sameBlankAs);
      if (other && qt(storeText(s8(other->text()), h.width, h.store)) == v) v = QString(h.width, u' ');
    }
    box->setText(rightTrimmed(v).isEmpty() ? QString() : v);
  }
  setListCell(h.field, v);
}

ui::Block FigureScreen::pickedBlock() const {
  // No block picked (a move by the keys leaves none): the active cell is the block.
  const auto sel = PSS->selections();
  if (!sel.empty()) return sel.front();
  const ui::Cell at = PSS->activeCell();
  return ui::Block::cell(at.row, at.col);
}

bool FigureScreen::rowsSelectedWhole() const {
  if (sheet_.rowGridWholeRows) return true;
  const auto sel = PSS->selections();
  if (sel.empty()) return PSS->activeCell().col == 1;
  return sel.front().wholeRows() || std::min(sel.front().left, sel.front().right) <= 1;
}

void FigureScreen::copyRows() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  auto& state = shell::codingsheet::sheetCopyState();
  const bool rows = rowsSelectedWhole();
  state.wholeLines = rows;
  state.records = last - first + 1;
  state.sheetCode = rows ? qt(sheet_.rowCopyTag()) : QString();
  const ui::Block block = rows ? ui::Block{first, 1, last, PSS->columnCount()} : pickedBlock();
  PSS->copyToClipboard(block);
  // What was copied shows picked: rows copied from their numbers show whole.
  PSS->select(rows ? ui::Block::rows(first, last) : block);
}

void FigureScreen::cutRows() {
  copyRows();
  if (rowsSelectedWhole()) deleteRows(false);
  else clearRows();
}

void FigureScreen::pasteFiltered(int top, int left, const QString& text) {
  const std::vector<QStringList> rows = ui::fromClipboardText(text);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = top + int(i);
    if (r > PSS->rowCount()) break;
    for (qsizetype j = 0; j < rows[i].size(); ++j) {
      const int c = left + int(j);
      if (c > PSS->columnCount()) break;
      if (c == 1) continue;
      PSS->setText(r, c, rows[i][j]);
    }
    // The kind columns first, so that a mark beside them is judged by the pasted kind. A column
    // of no field (a storey default's marker) is the copied row's state, taken as it stands.
    for (int pass = 0; pass < 2; ++pass)
      for (qsizetype j = 0; j < rows[i].size(); ++j) {
        const int c = left + int(j);
        if (c <= 1 || c > PSS->columnCount() || sheet_.column(c).field.empty()) continue;
        if ((pass == 0) == sheet_.column(c).memberKind.empty()) filterCell(r, c);
      }
  }
}

void FigureScreen::pasteRows() {
  const auto& state = shell::codingsheet::sheetCopyState();
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const bool rows = rowsSelectedWhole();
  if (rows != state.wholeLines) return;
  if (rows && state.sheetCode != qt(sheet_.rowCopyTag())) return;
  // Cells go onto the block picked, from its left column, however it was dragged.
  const ui::Block picked = pickedBlock();
  const int left = rows ? 1 : std::max(2, std::min(picked.left, picked.right));
  pasteFiltered(first, left, QGuiApplication::clipboard()->text());
  numberGrid();
  showRow(PSS->activeCell().row);
}

void FigureScreen::insertBlankRows() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  PSS->insertRows(first, last - first + 1);
  numberGrid();
  showRow(PSS->activeCell().row);
}

void FigureScreen::insertCopiedRows() {
  const auto& state = shell::codingsheet::sheetCopyState();
  if (state.sheetCode != qt(sheet_.rowCopyTag())) return;
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  PSS->insertRows(first, state.records);
  pasteFiltered(first, 1, QGuiApplication::clipboard()->text());
  numberGrid();
  PSS->select(ui::Block::rows(first, first + state.records - 1));
  showRow(PSS->activeCell().row);
}

void FigureScreen::clearRows() {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  const int lastColumn = sheet_.clearLast > 0 ? sheet_.clearLast : sheet_.dataLast;
  int left = 2, right = lastColumn;
  if (!rowsSelectedWhole()) {
    const ui::Block b = pickedBlock();
    left = std::max(2, std::min(b.left, b.right));
    right = std::max(b.left, b.right);
    if (right == sheet_.columnOf("ＳＥＱ")) right = lastColumn;
  }
  for (int r = first; r <= last; ++r)
    for (int c = left; c <= right; ++c) PSS->setText(r, c, QString());
  showRow(PSS->activeCell().row);
}

void FigureScreen::deleteRows(bool ask) {
  const auto [first, last] = selectedRows(*PSS);
  if (first < 1) return;
  if (ask) {
    const QString text = first == last ? QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : QString::number(first) + QStringLiteral("行目から") + QString::number(last) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    if (ui::messages().show({qt(sheet_.rowTitle()), text, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) return;
  }
  if (!rowsSelectedWhole()) return;
  const int rows = PSS->rowCount();
  const int n = last - first + 1;
  PSS->deleteRows(first, n);
  PSS->setRowCount(std::max(rows - n, sheet_.gridMinimum));
  numberGrid();
  showRow(PSS->activeCell().row);
}

void FigureScreen::addGridRows() {
  PSS->setRowCount(PSS->rowCount() + sheet_.gridMinimum);
  numberGrid();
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
