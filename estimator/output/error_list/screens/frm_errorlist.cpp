/*
 * Shows the stored error rows in a grid, writes ticks back to the table and turns a double click
 * into a jump to the input screen. The opener takes the lock, checks that there are rows, creates
 * the window and loads it; unloading gives back the lock, the button state and the z-order
 * callback. The loaded view is the shared state: its row i is grid row i + 1, and ticks, counts,
 * scrolling and jumps all rely on that. The pile list reuses the window through the second
 * constructor, without categories or lock.
 */
#include "estimator/output/error_list/screens/frm_errorlist.h"

#include <QDialog>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/output/error_list/jump_targets.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"
#include "ui/widgets/window_fit.h"

namespace estimator::output::error_list::screens {

namespace {

using shell::window_helpers::qt;

constexpr int kRowPixels = 16;     // 11.9 points
// Added when the panel appears and taken off when it goes, so the grid keeps its height either
// way.
constexpr int kCountsPixels = 93;  // the category panel's height

}  // namespace

Frm_ErrorList::Frm_ErrorList(project::screens::ScreenContext& context, std::string screenCode, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_ErrorList"), parent), ctx_(context), screenCode_(std::move(screenCode)) {
  build(QStringLiteral("ｴﾗｰﾘｽﾄ"));
}

// With the button hidden the user cannot open the count panel. Its labels and options are still
// built, because List_Load writes every count whichever table is shown.
Frm_ErrorList::Frm_ErrorList(project::screens::ScreenContext& context, ErrorTable table, const QString& formName,
                             const QString& caption, QWidget* parent)
    : ui::Screen(formName, parent), ctx_(context), table_(table) {
  build(caption);
  cmdDspChg->hide();
}

// Only creates and connects the widgets; the rows are read later, in onLoad, where a database
// error can still stop the window from opening.
void Frm_ErrorList::build(const QString& caption) {
  setWindowTitle(caption);
  setWindowFlag(Qt::Window);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);

  Picture1 = new QWidget(this);
  auto* top = new QHBoxLayout(Picture1);
  top->setContentsMargins(0, 0, 0, 0);
  auto* levels = new QButtonGroup(this);
  optLebel[0] = new QRadioButton(QStringLiteral("ｴﾗｰ全件"), Picture1);
  optLebel[1] = new QRadioButton(QStringLiteral("ｴﾗｰのみ"), Picture1);
  for (int i = 0; i < 2; ++i) {
    optLebel[std::size_t(i)]->setObjectName(QStringLiteral("optLebel_%1").arg(i));
    levels->addButton(optLebel[std::size_t(i)], i);
    top->addWidget(optLebel[std::size_t(i)]);
  }
  optLebel[0]->setChecked(true);
  top->addStretch();
  cmdDspChg = new QPushButton(QStringLiteral("ｴﾗｰ件数表示"), this);
  cmdDspChg->setObjectName(QStringLiteral("cmdDspChg"));
  CmdClose = new QPushButton(QStringLiteral("閉じる"), this);
  CmdClose->setObjectName(QStringLiteral("CmdClose"));
  top->addWidget(cmdDspChg);
  top->addWidget(CmdClose);
  outer->addWidget(Picture1);

  picInfo = new QWidget(this);
  picInfo->setObjectName(QStringLiteral("picInfo"));
  auto* info = new QGridLayout(picInfo);
  info->setContentsMargins(0, 0, 0, 0);
  info->setHorizontalSpacing(6);
  info->setVerticalSpacing(0);
  auto* kinds = new QButtonGroup(this);
  int k = 0;
  for (const Category& c : categories()) {
    auto* option = new QRadioButton(qt(c.caption), picInfo);
    option->setObjectName(QStringLiteral("optKbn_%1").arg(c.index));
    auto* label = new QLabel(picInfo);
    label->setObjectName(QStringLiteral("lblErrCnt_%1").arg(c.index));
    // Room for the four characters countLabel pads to, so the columns of the panel do not shift as
    // counts change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button id is the category index, which is what idClicked later passes to showCategory.
    kinds->addButton(option, c.index);
    optKbn[std::size_t(c.index)] = option;
    lblErrCnt[std::size_t(c.index)] = label;
    info->addWidget(option, k / 8, (k % 8) * 2);
    info->addWidget(label, k / 8, (k % 8) * 2 + 1);
    ++k;
  }
  picInfo->hide();
  outer->addWidget(picInfo);

  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(9);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.locked = true;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setDefaultStyle(text);
  ui::CellStyle tick;
  tick.kind = ui::CellKind::Check;
  SS->setColumnStyle(1, tick);
  // The finding's message is not shown: the printed list has it.
  const char* headers[] = {"", "", "区分", "SEQ", "ﾚﾍﾞﾙ", "ｶﾗﾑ", "項  目  名", "対          処", "ｴﾗｰNo"};
  // SEQ a little wider than its four characters, so the grid does not cut them short.
  const double widths[] = {2.5, 2.5, 11, 5.5, 4.25, 6, 21.5, 44.5, 6};
  for (int c = 1; c <= 9; ++c) {
    SS->setHeaderText(c, QString::fromUtf8(headers[c - 1]));
    SS->setColumnWidthChars(c, widths[c - 1]);
  }
  // A copy of the default style, so the column stays locked and only its alignment differs.
  ui::CellStyle seq = text;
  seq.alignment = Qt::AlignRight | Qt::AlignVCenter;
  SS->setColumnStyle(4, seq);
  // Columns 6 (カラム) and 9 (エラーNO) are hidden but still filled, so the texts List_Load writes must
  // keep all nine columns in this order.
  SS->setColumnHidden(6, true);
  SS->setColumnHidden(9, true);
  // Must follow the width loop: it keeps the 44.5 characters, in pixels, as the least width
  // widenRemedy may set.
  remedyMinPixels_ = SS->columnWidthPixels(8);
  SS->setRowHeightPixels(kRowPixels);
  SS->setHeadersVisible(false, true);
  outer->addWidget(SS, 1);

  connect(levels, &QButtonGroup::idClicked, this, [this](int) { levelChanged(); });
  connect(kinds, &QButtonGroup::idClicked, this, [this](int n) { showCategory(n); });
  connect(cmdDspChg, &QPushButton::clicked, this, [this] { toggleCounts(); });
  connect(CmdClose, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(SS, &ui::Grid::cellEdited, this, [this](int r, int c) { tickEdited(r, c); });
  // Gamen_Jump is virtual, so this one connection also serves the pile list's own jump.
  connect(SS, &ui::Grid::doubleClicked, this, [this](int r, int) { Gamen_Jump(r); });
}

Frm_ErrorList::~Frm_ErrorList() = default;

void keepWithFrame(project::screens::ScreenContext& ctx, Frm_ErrorList* list) {
  // A window the frame does not own, so that it can go behind the frame's screens (an owned
  // window always stays above its owner); it goes with the frame, never outliving the frame's
  // context.
  if (!ctx.frame) return;
  ctx.frame->addFloating(list->formName(), list);
  // The list is the connection's context object, so when it is deleted first the connection goes
  // with it and the frame's end does not delete it a second time.
  QObject::connect(ctx.frame, &QObject::destroyed, list, [list] { delete list; });
}

// Returning false tells the opener to delete the window; the error has been shown by then. The
// rows must be loaded before the width is worked out, since List_Load measures the longest remedy.
bool Frm_ErrorList::onLoad() {
  resize(787, 242);
  try {
    ui::Grid::RedrawOff off(*SS);
    List_Load(false);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    // Wider where the longest remedy needs it, as far as the screen has room.
    const QRect area = s->availableGeometry();
    const QMargins m = layout()->contentsMargins();
    const int wanted = m.left() + m.right() + 2 * SS->view()->frameWidth() + besideRemedy() + remedyTextPixels_;
    // Grows but never shrinks: with a width of 787 a wanted 1000 gives 1000 if the screen has
    // room, and a wanted 600 leaves 787. The inner max keeps the upper bound from dropping below
    // the lower one on a narrow screen, which std::clamp does not allow.
    resize(std::clamp(wanted, width(), std::max(width(), area.width() - 3 - ui::kWindowFrameAllowanceX)), height());
    // Three pixels from the right edge of the free area, but not past its left edge when the
    // window is wider than the area.
    move(std::max(area.left(), area.right() - width() - 3), area.top() + 108);
  }
  if (table_ == ErrorTable::Piles) return true;
  const std::string_view code = screenCode_.empty() ? std::string_view("A5") : std::string_view(screenCode_);
  const int n = categoryOf(code);
  optKbn[std::size_t(n)]->setChecked(true);
  showCategory(n);
  return true;
}

// Undoes what openErrorList set up. The z-order callback holds a plain pointer to this window, so
// it has to be cleared before the window is gone. The pile list set none of this and must not
// clear the input list's state.
void Frm_ErrorList::onUnload() {
  if (table_ == ErrorTable::Piles) return;
  shell::codingsheet::setErrListZOrder({});
  ctx_.buttons("ERR", 0);
  ctx_.locks.Haita_Clear(project::kErrorListLock);
}

bool Frm_ErrorList::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && table_ == ErrorTable::Input && ctx_.activated) ctx_.activated(formName());
  const bool handled = ui::Screen::event(e);
  if (e->type() == QEvent::Resize || e->type() == QEvent::Show) widenRemedy();
  return handled;
}

// Columns 6 and 9 are left out because they are hidden and take no room.
int Frm_ErrorList::besideRemedy() const {
  // The row headers and the vertical scroll bar take about 40 pixels of the grid.
  int others = 40;
  for (int c : {1, 2, 3, 4, 5, 7}) others += SS->columnWidthPixels(c);
  return others;
}

// The largest of three widths wins. With a minimum of 300, a longest remedy of 350 and 500 pixels
// beside it, a grid 900 wide gives 400; a grid 700 wide leaves only 200, so the column is 350 and
// the grid scrolls sideways. SS is null until build creates the grid, and an event may come before
// that.
void Frm_ErrorList::widenRemedy() {
  if (!SS) return;
  SS->setColumnWidthPixels(8, std::max({remedyMinPixels_, remedyTextPixels_, SS->width() - besideRemedy()}));
}

// While loading_ is set, tickEdited ignores cell changes, so filling the grid is not taken for the
// user's ticks. The guard's destructor clears the flag even when the database throws; otherwise
// later ticks would be ignored.
void Frm_ErrorList::List_Load(bool errorsOnly) {
  loading_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{loading_};
  // Read before the grid is cleared: if this throws, the old view and the old grid texts both
  // remain and still match.
  view_ = loadErrorList(ctx_.project, errorsOnly, table_);
  SS->clearText(ui::Block{-1, -1, -1, -1}, true);
  if (!view_.rows.empty()) {
    SS->setRowCount(int(view_.rows.size()));
    std::vector<QStringList> texts;
    texts.reserve(view_.rows.size());
    for (const ErrorRow& r : view_.rows)
      texts.push_back({r.ticked ? QStringLiteral("1") : QStringLiteral("0"), qt(r.code),
                       qt(shell::element_names::List_TableName(r.code)), qt(r.seq), qt(r.level), qt(r.column), qt(r.item),
                       qt(r.remedy), qt(r.errorNo)});
    SS->setBlock(1, 1, texts);
  }
  // The remedy is read whole: its column is as wide as the longest, and the grid scrolls
  // sideways where the window is narrower (the style cut it with "…").
  const QFontMetrics fm(SS->view()->font());
  // The style's text margins, the grid line and a pixel for rounding.
  const int margins = 2 * (SS->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, SS->view()) + 1) + 2;
  remedyTextPixels_ = 0;
  for (const ErrorRow& r : view_.rows) remedyTextPixels_ = std::max(remedyTextPixels_, fm.horizontalAdvance(qt(r.remedy).trimmed()) + margins);
  widenRemedy();
  // No row (warnings left out of a list of warnings): the grid keeps its rows, blank.
  for (int c = 0; c < kCategoryCount; ++c) showCount(c);
}

void Frm_ErrorList::showCount(int category) {
  lblErrCnt[std::size_t(category)]->setText(qt(countLabel(view_.unticked[std::size_t(category)])));
}

// Gives -1 when no option is checked, as in the pile list, where onLoad returns before choosing
// one.
int Frm_ErrorList::selectedCategory() const {
  for (int n = 0; n < kCategoryCount; ++n)
    if (optKbn[std::size_t(n)]->isChecked()) return n;
  return -1;
}

// The grid's own row count is passed as the limit, since the grid can hold more rows than the
// view. A category that would begin at row 101 of a 100-row grid goes to row 100.
void Frm_ErrorList::showCategory(int n) {
  const int r = scrollRowOf(view_, n, SS->rowCount());
  SS->setTopRow(r);
  SS->setActiveCell({r, 1});
  SS->setFocus();
}

void Frm_ErrorList::levelChanged() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    ui::Grid::RedrawOff off(*SS);
    List_Load(!optLebel[0]->isChecked());
    // Leaving out warnings moves the first rows of the categories, so the chosen one is scrolled
    // to again.
    if (const int n = selectedCategory(); n >= 0) showCategory(n);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // Reached after an error too, because the exception is caught above; each override cursor needs
  // its own restore.
  QGuiApplication::restoreOverrideCursor();
}

void Frm_ErrorList::toggleCounts() {
  const bool show = !picInfo->isVisible();
  cmdDspChg->setText(show ? QStringLiteral("ｴﾗｰ件数非表示") : QStringLiteral("ｴﾗｰ件数表示"));
  picInfo->setVisible(show);
  resize(width(), height() + (show ? kCountsPixels : -kCountsPixels));
  SS->setFocus();
}

// The cell already shows the new state when this runs. The table is written first, and the row and
// its count follow only on success; every other way out puts the cell back.
void Frm_ErrorList::tickEdited(int r, int c) {
  if (c != 1 || loading_) return;
  const bool ticked = SS->text(r, 1) == QStringLiteral("1");
  auto revert = [this, r, ticked] {
    // Set around the write so that a change signal from it is not handled as another tick by the
    // user.
    loading_ = true;
    SS->setText(r, 1, ticked ? QStringLiteral("0") : QStringLiteral("1"));
    loading_ = false;
  };
  // A blank row left by "ｴﾗｰのみ" stands for no table row.
  if (r < 1 || r > int(view_.rows.size())) {
    revert();
    return;
  }
  ErrorRow& row = view_.rows[std::size_t(r - 1)];
  try {
    // The checks ran again meanwhile and the row is gone: the tick would count a row no longer there.
    if (!storeTick(ctx_.project, row, ticked, table_)) {
      revert();
      return;
    }
  } catch (const std::exception& e) {
    revert();
    shell::ui_bridge::dbError(e);
    return;
  }
  // The state is the one already counted, so changing the count again would make it wrong.
  if (row.ticked == ticked) return;
  row.ticked = ticked;
  // Ticking one of three open rows leaves 2, and taking the tick back makes it 3 again.
  view_.unticked[std::size_t(row.category)] += ticked ? -1 : 1;
  showCount(row.category);
}

void Frm_ErrorList::Gamen_Jump(int r) {
  if (r < 1 || r > int(view_.rows.size())) return;
  const ErrorRow& row = view_.rows[std::size_t(r - 1)];
  const QString seq = qt(row.seq).trimmed();
  // Set before the empty check, so a row without SEQ also replaces the text of the previous jump.
  shell::codingsheet::SeqSearchText() = seq;
  if (seq.isEmpty()) {
    ui::messages().show({QString(), qt(emptySeqMessage(row.level)), ui::Icon::Information});
    return;
  }
  const JumpTarget* target = jumpTargetOf(row.code);
  if (target && !target->detailForm.empty() && ctx_.isLoaded(target->detailForm)) {
    ui::messages().show({QString(), qt(kCloseDetail), ui::Icon::Information});
    return;
  }
  for (std::string_view form : overviewForms())
    if (ctx_.isLoaded(form)) {
      ui::messages().show({QString(), qt(kCloseOverview), ui::Icon::Information});
      return;
    }
  // Comes after the overview check, so a code without a target still gets that message while an
  // overview is open, and otherwise the double click does nothing.
  if (!target) return;
  project::screens::SeqSeek seek{seq.toStdString(), row.item, row.column};
  seek.refusalName = std::string(target->name);
  const SimpleModeJump simple = simpleModeJump(*target, ctx_.isSimpleMode());
  seek.detailedScreens = simple.detailedScreens;
  seek.seekOpenScreen = simple.seekOpenScreen;
  // The callback runs later, so it captures the target pointer, which stays valid because the
  // table is static. Any answer but Yes returns false; on Yes the switch to detailed mode is made
  // before true is returned.
  if (simple.ask)
    seek.confirm = [this, target] {
      const ui::Answer a = ui::messages().show(
          {qt(kSwitchTitle), qt(switchQuestion(*target)), ui::Icon::Question, ui::Buttons::YesNo});
      if (a != ui::Answer::Yes) return false;
      if (ctx_.toDetailedMode) ctx_.toDetailedMode();
      return true;
    };
  // A context without jumpTo counts as NotBuilt, so the user still gets a message.
  const auto result = ctx_.jumpTo ? ctx_.jumpTo(target->opener, seek) : project::screens::JumpResult::NotBuilt;
  if (result == project::screens::JumpResult::NotBuilt)
    ui::messages().show({QString(), qt(notBuiltMessage(*target)), ui::Icon::Information});
}

void Frm_ErrorList::setTopmost(bool on) { shell::window_helpers::Form_TopMost(this, 0, 0, on ? 1 : 0); }

void Frm_ErrorList::bringToFront() {
  setTopmost(true);
  raise();
  activateWindow();
}

Frm_ErrorList* openErrorList(project::screens::ScreenContext& ctx) {
  // Open already: it stays over the screens, nothing to do.
  if (ctx.isLoaded("Frm_ErrorList")) return nullptr;
  // Every user may have the list open (the row tells the calculation it is), but not while
  // another user's calculation, print or import is rewriting what it lists.
  project::HaitaRefusal refusal;
  // Taken before the table is read, so each failure below has to release it again. Once the list
  // is open, onUnload does that.
  if (!ctx.locks.Haita_Take(project::kErrorListLock, &refusal)) {
    if (!refusal.holder.empty())
      ui::refuseUntitled(QString::fromStdString(project::Haita_RefusalText(refusal.holder, refusal.column, true)));
    return nullptr;
  }
  try {
    if (!hasErrorRows(ctx.project)) {
      ctx.locks.Haita_Clear(project::kErrorListLock);
      ui::messages().show({QString(), QStringLiteral("ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。"), ui::Icon::Information});
      return nullptr;
    }
  } catch (const std::exception& e) {
    ctx.locks.Haita_Clear(project::kErrorListLock);
    shell::ui_bridge::dbError(e);
    return nullptr;
  }
  std::string code;
  if (ctx.frame) {
    const ui::Screen* active = ctx.frame->activeScreen();
    if (active) code = std::string(screenCodeOf(active->formName().toStdString()));
    // No screen active (the frame itself had the focus): the first input screen loaded; another
    // screen active (an overview page, a menu) leaves the storeys' rows.
    if (!active)
      for (const QString& name : ctx.frame->screens().names())
        if (code = std::string(screenCodeOf(name.toStdString())); !code.empty()) break;
  }
  auto* list = new Frm_ErrorList(ctx, code);
  keepWithFrame(ctx, list);
  if (!list->load()) {
    // It has said why.
    ctx.locks.Haita_Clear(project::kErrorListLock);
    delete list;
    return nullptr;
  }
  // Set only after a successful load; onUnload sets it back to 0.
  ctx.buttons("ERR", 1);
  list->setTopmost(true);
  list->display();
  // The value 1 lets the list go behind, and any other value puts it on top again.
  shell::codingsheet::setErrListZOrder([list](int n) { list->setTopmost(n != 1); });
  list->SS->setFocus();
  return list;
}

}  // namespace estimator::output::error_list::screens
