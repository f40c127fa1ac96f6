#include "estimator/lists/column/screens/frm_l2_h2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/drawing/section_painter.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::column::screens {

using drawing::kTwipsPerPixel;
using drawing::paintSection;

namespace {

constexpr int kLabelWidth = 92;
constexpr int kCardWidth = 120;   // 1800 twips
constexpr int kCardHeight = 232;  // 3480 twips
constexpr int kLine = 16;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// --- the cards -----------------------------------------------------------------------------------

CardPage::CardPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PicDsp"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
}

void CardPage::setCards(const std::vector<std::optional<ColumnCard>>* cards) {
  cards_ = cards;
  update();
}

QSize CardPage::sizeHint() const { return {kLabelWidth + 5 * kCardWidth + 4, 2 * kCardHeight + 4}; }

QRect CardPage::cardRect(int k) const {
  const int col = (k - 1) % 5, row = (k - 1) / 5;
  return {kLabelWidth + col * kCardWidth, row * kCardHeight, kCardWidth, kCardHeight};
}

void CardPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  // The captions of the card lines, on the left of each row of cards.
  for (int row = 0; row < 2; ++row) {
    const int y = row * kCardHeight;
    const QStringList top{QStringLiteral("No."), QStringLiteral("SEQ"), QStringLiteral("記号"), QStringLiteral("階")};
    for (int i = 0; i < top.size(); ++i) p.drawText(QRect(4, y + i * kLine, kLabelWidth - 8, kLine), Qt::AlignLeft, top[i]);
    const QStringList bottom{QStringLiteral("断面寸法"), QStringLiteral("主筋①"), QStringLiteral("フープ筋(一般)")};
    for (int i = 0; i < bottom.size(); ++i)
      p.drawText(QRect(4, y + 160 + i * kLine, kLabelWidth - 8, kLine), Qt::AlignLeft, bottom[i]);
    p.drawLine(0, y + kCardHeight - 1, width(), y + kCardHeight - 1);
  }
  if (!cards_) return;
  for (int k = 1; k <= 10; ++k) {
    const QRect r = cardRect(k);
    p.setPen(QColor(192, 192, 192));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const std::size_t i = std::size_t(k - 1);
    if (i >= cards_->size() || !(*cards_)[i]) {
      p.fillRect(r.adjusted(1, 1, -1, -1), QColor(224, 224, 224));  // no mark on this card
      continue;
    }
    const ColumnCard& c = *(*cards_)[i];
    p.setPen(Qt::black);
    const auto line = [&](int n, const QString& text, const QColor& colour = Qt::black) {
      p.setPen(colour);
      p.drawText(QRect(r.left() + 4, r.top() + n * kLine, r.width() - 8, kLine), Qt::AlignLeft, text);
    };
    line(0, QString::number(c.number));
    line(1, q(c.seq));
    line(2, q(c.markLabel), c.markMissing ? QColor(255, 0, 0) : QColor(Qt::black));
    line(3, q(c.floors));
    // The section: card k's twips put its outline box at the card's left + 15, top + 66.
    const double col = (k - 1) % 5, row = (k - 1) / 5;
    const QPointF origin(5985 + 1800 * col - 15 * kTwipsPerPixel, 1755 + 3480 * row - 66 * kTwipsPerPixel);
    p.save();
    p.translate(r.topLeft());
    paintSection(p, c.picture, origin, c.columnType);
    p.restore();
    static const char* const badges[] = {"", "", "Full", "Panel在来", "SRC", "S"};
    if (c.columnType >= 2 && c.columnType <= 5) {
      p.setPen(QColor(0, 0, 160));
      p.drawText(QRect(r.left() + 4, r.top() + 66 + 84, r.width() - 8, kLine), Qt::AlignRight, QString::fromUtf8(badges[c.columnType]));
    }
    line(160 / kLine, q(c.size));
    line(160 / kLine + 1, q(c.mainBars));
    line(160 / kLine + 2, q(c.hoop));
  }
}

void CardPage::mousePressEvent(QMouseEvent* e) {
  if (!cards_) return;
  for (int k = 1; k <= 10; ++k) {
    const std::size_t i = std::size_t(k - 1);
    if (cardRect(k).contains(e->pos()) && i < cards_->size() && (*cards_)[i]) emit cardClicked((*cards_)[i]->number);
  }
}

// --- the screen ----------------------------------------------------------------------------------

Frm_L2_H2::Frm_L2_H2(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_L2_H2"), parent), ctx_(context), sheet_(&sheet) {
  setWindowTitle(QStringLiteral("柱リスト一覧"));
  auto* body = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  const auto button = [&](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
    return b;
  };
  cmdCut = button(QStringLiteral("切り取り"));
  cmdCopy = button(QStringLiteral("コピー"));
  cmdPaste = button(QStringLiteral("行挿入(ｺﾋﾟｰ)"));
  cmdInsert = button(QStringLiteral("行挿入(空白)"));
  cmdDelete = button(QStringLiteral("行削除"));
  cmdAddRow = button(QStringLiteral("行追加"));
  buttons->addStretch();
  ComChg = button(QStringLiteral("表入力"));
  Command1 = button(QStringLiteral("閉じる"));
  body->addLayout(buttons);
  auto* panes = new QHBoxLayout;
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(5);
  const int widths[] = {36, 80, 30, 30, 44};
  const char* heads[] = {"No.", "記号", "階(1)", "階(2)", "SEQ"};
  for (int c = 1; c <= 5; ++c) {
    TSS->setColumnWidthPixels(c, widths[c - 1]);
    TSS->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  }
  rows_ = new ui::RowSelection(*TSS);
  TSS->setMinimumWidth(270);
  TSS->setMaximumWidth(290);
  panes->addWidget(TSS);
  PicDsp = new CardPage(this);
  PicDsp->setCards(&cards_);
  panes->addWidget(PicDsp, 1);
  body->addLayout(panes, 1);

  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); }});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) action->setVisible(ctx_.voidSlabOption);

  connect(cmdCut, &QPushButton::clicked, this, [this] { List_Edit(1); });
  connect(cmdCopy, &QPushButton::clicked, this, [this] { List_Edit(2); });
  connect(cmdPaste, &QPushButton::clicked, this, [this] { List_Edit(3); });
  connect(cmdInsert, &QPushButton::clicked, this, [this] { List_Edit(4); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { List_Edit(5); });
  connect(cmdAddRow, &QPushButton::clicked, this, [this] { List_Edit(6); });
  connect(ComChg, &QPushButton::clicked, this, &Frm_L2_H2::switchToSheet);
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(rows_, &ui::RowSelection::rowChosen, this, &Frm_L2_H2::chooseMark);
  connect(TSS, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0 && openDetail) openDetail(r);
  });
  connect(PicDsp, &CardPage::cardClicked, this, [this](int n) {
    chooseMark(n);
    if (openDetail) openDetail(n);
  });
  // The list's pop-up menu and shortcuts run the same commands as the buttons.
  auto* popup = new QMenu(QStringLiteral("編集"), this);
  const std::pair<const char*, int> entries[] = {{"切り取り(&T)", 1}, {"コピー(&C)", 2}, {"行挿入(空白)(&H)", 4},
                                                 {"行挿入(ｺﾋﾟｰ)(&I)", 3}, {"行削除(&D)", 5}};
  const QKeySequence keys[] = {{}, QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_H),
                               QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_D)};
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    QAction* a = popup->addAction(QString::fromUtf8(entries[i].first));
    a->setShortcut(keys[i]);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    const int op = entries[i].second;
    connect(a, &QAction::triggered, this, [this, op] { List_Edit(op); });
    if (!keys[i].isEmpty()) TSS->addAction(a);
  }
  connect(TSS, &ui::Grid::rightClicked, this, [this, popup](int, int, QPoint pos) {
    TSS->setFocus();
    popup->popup(pos);
  });
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      SeqSerch(0);
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  installEventFilter(this);
  // The sheet going (the frame closing it) takes the overview with it.
  connect(&sheet, &ui::Screen::unloaded, this, [this] {
    if (!unloading_) requestClose(CloseReason::Code);
  });
  resize(1018, 627);
}

Frm_L2_H2::~Frm_L2_H2() {
  TSS->onKeyDown = nullptr;
  TSS->onKeyPress = nullptr;
}

bool Frm_L2_H2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
    SeqSerch(0);
    return true;
  }
  return ui::Screen::eventFilter(watched, event);
}

bool Frm_L2_H2::onLoad() {
  if (!sheet_) return false;
  const int active = std::max(1, sheet_->SS->activeCell().row);
  Srow = Frm_L2::markRow(active);
  ListDisplay();
  Itiran();
  return true;
}

void Frm_L2_H2::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void Frm_L2_H2::onUnload() {
  // "閉じる" ends the work on the list: the sheet closes too (and saves); "表入力" shows it.
  unloading_ = true;
  if (!sheet_) return;
  if (toSheet_) {
    sheet_->display();
    return;
  }
  sheet_->requestClose(CloseReason::Code);
}

void Frm_L2_H2::switchToSheet() {
  try {
    shell::menus::Gamen_FlagSet(ctx_.project, kColumnChoiceKey, "0");
  } catch (const std::exception& e) {
    ui::dbError(e);
  }
  toSheet_ = true;
  if (!requestClose(CloseReason::Code)) toSheet_ = false;
}

void Frm_L2_H2::ListDisplay() {
  if (!sheet_) return;
  const std::vector<MarkListRow> list = markList(common::screens::sheetRowImages(*sheet_));
  // Refilling moves the list's cursor; that is no mark chosen.
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    TSS->setRowCount(0);
    TSS->setRowCount(int(list.size()));
    std::vector<QStringList> cells;
    for (const MarkListRow& m : list)
      cells.push_back({QString::number(m.number), q(m.mark), q(m.from), q(m.to), q(m.seq)});
    TSS->setBlock(1, 1, cells);
  }
  filling_ = false;
}

void Frm_L2_H2::Itiran() {
  cards_.assign(10, std::nullopt);
  if (!sheet_) return;
  ui::Grid& ss = *sheet_->SS;
  const auto image = [&](int r) { return sheet_->sheet()->layout().rowImage(ss, r).toStdU32String(); };
  int r = pageFirstRow(Srow);
  for (int k = 1; k <= 10 && r + 1 <= ss.rowCount(); ++k, r += 2) cards_[std::size_t(k - 1)] = columnCard(image(r), image(r + 1), (r + 1) / 2, k);
  PicDsp->setCards(&cards_);
}

void Frm_L2_H2::RowPositionSet() {
  if (!sheet_) return;
  const int active = std::max(1, sheet_->SS->activeCell().row);
  const int n = active % 2 == 1 ? (active + 1) / 2 : active / 2;
  rows_->selectRows(n, n);
}

void Frm_L2_H2::chooseMark(int n) {
  if (!sheet_ || n < 1 || filling_) return;
  Srow = 2 * n - 1;
  Itiran();
  if (2 * n - 1 <= sheet_->SS->rowCount()) sheet_->SS->setActiveCell({2 * n - 1, 3});
}

void Frm_L2_H2::List_Edit(int op) {
  if (!sheet_) return;
  int a = 0, b = 0;
  if (!rows_->selectedRows(a, b)) return;
  if (op == 5 && !common::screens::confirmDeleteMarks(a, b)) {
    TSS->setFocus();
    return;
  }
  common::screens::runListCommand(*sheet_, common::screens::ListCommand(op), a, b, 2);
  ListDisplay();
  rows_->selectRows(a, a);
  TSS->setFocus();
}

void Frm_L2_H2::SeqSerch(int mode) {
  QString text;
  if (mode == 0) {
    text = shell::codingsheet::askSeqNumber(this);
    if (text.isEmpty()) return;
  } else {
    text = shell::codingsheet::SeqSearchText();
  }
  for (int r = 1; r <= TSS->rowCount(); ++r)
    if (TSS->text(r, 5) == text) {
      rows_->selectRows(r, r);
      if (openDetail) openDetail(r);
      return;
    }
  TSS->setFocus();
}

}  // namespace estimator::lists::column::screens
