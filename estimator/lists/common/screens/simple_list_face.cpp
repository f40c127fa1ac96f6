#include "estimator/lists/common/screens/simple_list_face.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <exception>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string s8(const QString& s) { return s.toStdString(); }

// The faces' window size in twips; a smaller window scrolls.
const QSize kFaceTwips(15180, 9165);

}  // namespace

bool guideColour(const std::optional<shell::guide::GuideSettings>& guide, int n, QColor& out) {
  if (!guide) return false;
  unsigned c = 0;
  if (!shell::guide::screenColour(*guide, n, c)) return false;
  // The guide file holds the colours as 0x00BBGGRR.
  out = QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  return true;
}

void paintRole(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
  if (!w) return;
  QPalette p = w->palette();
  p.setColor(role, colour);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

bool simpleCheckOn(const std::optional<shell::guide::GuideSettings>& guide) {
  return guide && guide->Guide_Read(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey) != "0";
}

void activateFace(project::screens::ScreenContext& context, const QString& formName, const char* element,
                  std::vector<std::string>& storeys) {
  if (context.activated) context.activated(formName);
  std::optional<std::vector<std::u32string>> storeySheet;
  if (context.frame)
    if (auto* g7 = qobject_cast<shell::codingsheet::SheetScreen*>(context.frame->screens().find(QStringLiteral("Frm_G7"))))
      storeySheet = sheetRowImages(*g7);
  try {
    storeys = Kai_ListLoad(element, storeySheet, context.project);
  } catch (const std::exception& e) {
    ui::dbError(e);
  }
}

int seqListRow(QWidget* asker, ui::Grid& list, int seqColumn, int mode) {
  QString text;
  if (mode == 0) {
    text = shell::codingsheet::askSeqNumber(asker);
    if (text.isEmpty()) return 0;
  } else {
    text = shell::codingsheet::SeqSearchText();
  }
  for (int r = 1; r <= list.rowCount(); ++r)
    if (list.text(r, seqColumn) == text) return r;
  list.setFocus();
  return 0;
}

SimpleListFace::SimpleListFace(const QString& formName, project::screens::ScreenContext& context, ListSheet& sheet,
                               std::optional<shell::guide::GuideSettings> guide, const char* element, QWidget* parent)
    : ui::Screen(formName, parent), ctx_(context), sheet_(&sheet), guide_(std::move(guide)), element_(element) {}

SimpleListFace::~SimpleListFace() {
  if (!TSS) return;
  TSS->onKeyDown = nullptr;
  TSS->onKeyPress = nullptr;
  TSS->onLeaveCell = nullptr;
}

void SimpleListFace::makeMarkList(const std::array<const char*, 5>& heads, int minimumWidth) {
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(5);
  const int widths[] = {36, 80, 30, 30, 44};
  for (int c = 1; c <= 5; ++c) {
    TSS->setColumnWidthPixels(c, widths[c - 1]);
    TSS->setHeaderText(c, QString::fromUtf8(heads[std::size_t(c - 1)]));
  }
  rows_ = new ui::RowSelection(*TSS);
  TSS->setMinimumWidth(minimumWidth);
}

QPushButton* SimpleListFace::listButton(QHBoxLayout* row, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setFocusPolicy(Qt::NoFocus);
  row->addWidget(b);
  return b;
}

QHBoxLayout* SimpleListFace::closeButtons(bool stretchFirst) {
  auto* closeRow = new QHBoxLayout;
  if (stretchFirst) closeRow->addStretch();
  SSCmd_Syosai = new QPushButton(QStringLiteral("詳細"), this);
  SSCmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  for (QPushButton* b : {SSCmd_Syosai, SSCmd_Close}) {
    b->setAutoDefault(false);
    closeRow->addWidget(b);
  }
  SSCmd_Close->installEventFilter(this);
  return closeRow;
}

QLineEdit* SimpleListFace::addBox(std::string_view control, int width, int padding) {
  auto* e = new QLineEdit(this);
  e->setObjectName(q(control));
  e->setMaxLength(width);
  e->setFixedWidth(padding + 9 * width);
  e->installEventFilter(this);
  boxes_.emplace(std::string(control), e);
  return e;
}

void SimpleListFace::setCheckField(QCheckBox* check) {
  check_ = check;
  check_->installEventFilter(this);
}

void SimpleListFace::wireFace() {
  // The frame's element menus; the hidden pop-up of the list.
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); }});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) action->setVisible(ctx_.voidSlabOption);
  addListPopup(*this, *TSS, [this](int op) { List_Edit(op); });

  const std::pair<QPushButton*, int> commands[] = {{cmdCut, 1},    {cmdCopy, 2},   {cmdPaste, 3},
                                                   {cmdInsert, 4}, {cmdDelete, 5}, {cmdAddRow, 6}};
  for (const auto& [b, op] : commands) connect(b, &QPushButton::clicked, this, [this, op = op] { List_Edit(op); });
  connect(SSCmd_Syosai, &QPushButton::clicked, this, [this] {
    int a = 0, b = 0;
    if (openDetail && rows_->selectedRows(a, b)) openDetail(a);
  });
  connect(SSCmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(rows_, &ui::RowSelection::rowChosen, this, [this](int row) {
    if (!filling_ && loadAllowed_) chooseMark(row);
  });
  // Leaving a list row for another mark asks the simple check first; No keeps the mark.
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    loadAllowed_ = true;
    if (filling_ || !checkOn()) return true;
    if (to.row < 0) {
      loadAllowed_ = false;
      return true;
    }
    if (to.row == from.row) return true;
    if (!Kani_Check()) {
      loadAllowed_ = false;
      return false;
    }
    return true;
  };
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      SeqSerch(0);
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
      if (k.modifiers & Qt::ShiftModifier) SSCmd_Close->setFocus();
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  installEventFilter(this);
  connect(sheet_.data(), &ui::Screen::unloaded, this, [this] {
    if (!unloading_) {
      unloading_ = true;  // the sheet is gone: nothing is left to write into
      requestClose(CloseReason::Code);
    }
  });
  openFaceAt(*this, kFaceTwips);
}

QLineEdit* SimpleListFace::box(std::string_view control) const {
  const auto it = boxes_.find(control);
  return it == boxes_.end() ? nullptr : it->second;
}

bool SimpleListFace::checkOn() const { return simpleCheckOn(guide_); }

QString SimpleListFace::guideText(std::string_view section, std::string_view key) const {
  if (!guide_ || key.empty()) return {};
  return q(guide_->Guide_Read(section, key));
}

std::vector<std::u32string> SimpleListFace::markLines() const {
  if (!sheet_) return {};
  return sheetRowImages(*sheet_, markRow(), 2);
}

void SimpleListFace::paintCommandColours() {
  QColor c;
  if (guideColour(guide_, 6, c))
    for (QPushButton* b : {SSCmd_Close, SSCmd_Syosai}) paintRole(b, QPalette::Button, c);
  if (guideColour(guide_, 7, c))
    for (QPushButton* b : {cmdCut, cmdCopy, cmdPaste, cmdInsert, cmdDelete, cmdAddRow}) paintRole(b, QPalette::Button, c);
  if (guideColour(guide_, 8, c)) paintRole(SSPnl_SEQ, QPalette::Window, c);
}

bool SimpleListFace::onLoad() {
  if (!sheet_) return false;
  if (guide_) seedGuideTexts();
  Srow = markRow();
  Sub2_Show();
  ListDisplay();
  return true;
}

void SimpleListFace::onActivate() { activateFace(ctx_, formName(), element_, storeys_); }

void SimpleListFace::RowPositionSet() {
  if (!sheet_) return;
  const int active = std::max(1, sheet_->SS->activeCell().row);
  const int n = (active + 1) / 2;
  filling_ = true;
  rows_->selectRows(n, n);
  filling_ = false;
}

void SimpleListFace::chooseMark(int n) {
  if (!sheet_ || n < 1 || 2 * n > sheet_->SS->rowCount()) return;
  Srow = 2 * n - 1;
  sheet_->SS->setActiveCell({Srow, 3});
  Get_Ssp();
  ListDisplay();
  RowPositionSet();
}

void SimpleListFace::List_Edit(int op) {
  if (!sheet_) return;
  int a = 0, b = 0;
  if (!rows_->selectedRows(a, b)) return;
  if (op >= 1 && op <= 4 && !Kani_Check()) return;
  if (op == 5 && !confirmDeleteMarks(a, b)) {
    TSS->setFocus();
    return;
  }
  filling_ = true;
  runListCommand(*sheet_, ListCommand(op), a, b, 2);
  filling_ = false;
  ListDisplay();
  filling_ = true;
  rows_->selectRows(a, a);
  filling_ = false;
  TSS->setFocus();
  Srow = 2 * a - 1;
  sheet_->SS->setActiveCell({Srow, 3});
  if (op != 6) Get_Ssp();
}

void SimpleListFace::SeqSerch(int mode) {
  const int r = seqListRow(this, *TSS, 5, mode);
  if (r > 0 && loadAllowed_) chooseMark(r);
}

bool SimpleListFace::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7 &&
      (watched == this || watched == SSCmd_Close)) {
    SeqSerch(0);
    return true;
  }
  if ((watched == TSS || watched == TSS->view()) && type == QEvent::FocusIn) listFocused();
  std::string name;
  if (auto* e = qobject_cast<QLineEdit*>(watched); e && boxes_.count(s8(e->objectName()))) name = s8(e->objectName());
  if (check_ && watched == check_) name = s8(check_->objectName());
  if (name.empty()) return ui::Screen::eventFilter(watched, event);
  if (type == QEvent::FocusIn) boxEntered(name);
  if (type == QEvent::FocusOut) boxLeft(name);
  if (type == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      enterPressed(name, k->modifiers() & Qt::ShiftModifier);
      return true;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    const QString t = k->text();
    if (e && !t.isEmpty() && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const std::u32string typed = t.toStdU32String();
      const std::optional<char32_t> taken = keyTaken(name, typed[0]);
      if (!taken) return true;  // refused: dropped without a word
      if (*taken != typed[0]) {
        e->insert(QString::fromStdU32String(std::u32string(1, *taken)));
        return true;
      }
    }
  }
  return ui::Screen::eventFilter(watched, event);
}

bool SimpleListFace::queryClose(CloseReason reason) {
  if (unloading_ || !sheet_) return true;
  if (reason != CloseReason::Frame && reason != CloseReason::Session && !Kani_Check()) return false;
  return true;
}

void SimpleListFace::onUnload() {
  // The shown mark goes into the sheet; closing the sheet saves it and gives the list's lock back.
  SSP_PRN();
  unloading_ = true;
  if (sheet_) sheet_->requestClose(CloseReason::Code);
}

}  // namespace estimator::lists::common::screens
