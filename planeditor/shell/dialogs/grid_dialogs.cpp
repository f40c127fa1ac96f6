/*
 * Lets the user lay out grid lines and type their names and spans, with small dialogs for counts,
 * names, one span and auxiliary lines. frmBlSetSpan holds the working grid in x_ and y_: a change
 * of lines or names goes into these records first, then rebuild() makes a new schematic with new
 * boxes from them. Typing goes the other way: check() copies the boxes into the records, validates
 * them and sets the confirm button. The count and name dialogs only return values, which
 * frmBlSetSpan applies.
 */
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/model/member/grid_kinds.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "planeditor/properties/screens/qt_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::dialogs {

using properties::screens::qt;
using properties::screens::utf8;

namespace mg = model::grid;

namespace {

// Pixels between neighbouring lines, and the left margin that holds the Y lines' boxes: the name
// boxes, centred on 90 and 54 wide, end at 117, before the Y strokes begin at 120.
constexpr int kXStep = 59;
constexpr int kYStep = 32;
constexpr int kMargin = 140;

// The schematic's strokes: X lines vertical from left to right, Y lines horizontal from bottom
// to top.
class Schematic : public QWidget {
 public:
  Schematic(int nx, int ny, QWidget* parent) : QWidget(parent), nx_(nx), ny_(ny) {
    // n lines have n - 1 steps between them, and max keeps a count of 0 from eating into the
    // margins. Four X lines give a width of 140 + 3 * 59 + 60 = 377.
    setFixedSize(kMargin + std::max(nx - 1, 0) * kXStep + 60, std::max(ny - 1, 0) * kYStep + 120);
  }
  int xAt(int i) const { return kMargin + i * kXStep; }
  int yAt(int i) const { return height() - 90 - i * kYStep; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::darkRed, 1, Qt::DashDotLine));
    // The strokes stop 60 above the lower edge, just clear of the name boxes, whose top is at
    // height - 59.
    for (int i = 0; i < nx_; ++i) p.drawLine(xAt(i), 0, xAt(i), height() - 60);
    for (int i = 0; i < ny_; ++i) p.drawLine(kMargin - 20, yAt(i), width(), yAt(i));
  }

 private:
  int nx_, ny_;
};

QPushButton* buttonRow(QDialog* d, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("確定"), d);
  auto* cancel = new QPushButton(QStringLiteral("取消"), d);
  ok->setDefault(true);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  // Accepts without a test of its own: a disabled button cannot be clicked, so a dialog with
  // conditions has to keep the state of the returned button right.
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return ok;
}

// Enter in a sub-dialog's boxes (the key consumed): with every box filled it presses 確定 when
// 確定 is enabled; otherwise the focus moves on to the next open box in the order, the last to the
// first.
class EnterMovesOn : public QObject {
 public:
  // The dialog becomes the parent and deletes the filter with itself, so callers need not keep the
  // pointer.
  EnterMovesOn(QDialog* dialog, std::vector<QLineEdit*> order, QPushButton* ok)
      : QObject(dialog), order_(std::move(order)), ok_(ok) {
    for (QLineEdit* box : order_) box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return is the main key and Enter the keypad's; both are taken.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const auto it = std::find(order_.begin(), order_.end(), watched);
    if (it == order_.end()) return false;
    // Closed boxes are tested too: the "0" left in the box of a direction not ticked counts as
    // filled.
    const bool filled = std::none_of(order_.begin(), order_.end(), [](QLineEdit* b) { return b->text().isEmpty(); });
    if (filled) {
      if (ok_->isEnabled()) ok_->click();
    } else {
      // The next box that takes the focus (a direction not ticked keeps its boxes closed).
      auto next = it;
      // One round at most, so the search ends even when no other box is open; it then comes back
      // to the box it started from.
      for (std::size_t n = 0; n < order_.size(); ++n) {
        next = next + 1 == order_.end() ? order_.begin() : next + 1;
        if ((*next)->isEnabled()) break;
      }
      (*next)->setFocus();
    }
    // Consumed even when nothing was done, so QDialog does not press its default button for the
    // key. The box does not see the key either, so its editingFinished comes from losing the
    // focus.
    return true;
  }

 private:
  std::vector<QLineEdit*> order_;
  QPushButton* ok_;
};

// A count or start number box: once it is left, a text that reads as a number shows the whole
// number it counts as (with zeroFloor, 0 for a number of 0 or less), as the span boxes do.
void showWholeWhenLeft(QLineEdit* box, bool zeroFloor = false) {
  QObject::connect(box, &QLineEdit::editingFinished, box, [box, zeroFloor] {
    const auto n = mg::wholeNumber(utf8(box->text()));
    // A text that is no number stays as typed for the user to correct.
    if (!n) return;
    const QString shown = QString::number(zeroFloor && *n <= 0 ? 0 : *n);
    // setText emits no textEdited, so the dialog's check() does not run again for the rewritten
    // text.
    if (box->text() != shown) box->setText(shown);
  });
}

// A scroll bar of the grid schematic: arrows and trough alike step 20 pixels, whatever the
// scroll area makes of its page.
class TwentyPixelBar : public QScrollBar {
 public:
  explicit TwentyPixelBar(Qt::Orientation o) : QScrollBar(o) { holdSteps(); }

 protected:
  void sliderChange(SliderChange change) override {
    // The scroll area sets the page step anew when it is resized; this hook puts 20 back each
    // time.
    if (change == SliderStepsChange) holdSteps();
    QScrollBar::sliderChange(change);
  }

 private:
  void holdSteps() {
    // Setting a step raises sliderChange again; the nested call finds the step already at 20 and
    // goes no deeper.
    if (singleStep() != kStep) setSingleStep(kStep);
    if (pageStep() != kStep) setPageStep(kStep);
  }
  static constexpr int kStep = 20;
};

}  // namespace

// --- frmBlSetNumber ------------------------------------------------------------------------------------------

frmBlSetNumber::frmBlSetNumber(const std::string& xPrefix, int xStart, const std::string& yPrefix, int yStart,
                               QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("通り芯新規作成"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("通り芯数"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("通り芯名称"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("開始番号"), this), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("X方向"), this), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Y方向"), this), 2, 0);
  for (int i = 0; i < 6; ++i) {
    boxes_[i] = new QLineEdit(this);
    // Even boxes belong to X and odd ones to Y; i / 2 picks the column: 0 and 1 counts, 2 and 3
    // names, 4 and 5 start numbers. Box 5 lands in row 2, column 3. check() and the two direction
    // getters rely on this numbering.
    grid->addWidget(boxes_[i], 1 + i % 2, 1 + i / 2);
    connect(boxes_[i], &QLineEdit::textEdited, this, [this] { check(); });
    // Name boxes are left out, since a name made of digits must not be rewritten as a number.
    if (i < 2 || i >= 4) showWholeWhenLeft(boxes_[i]);
  }
  boxes_[2]->setText(qt(xPrefix));
  boxes_[3]->setText(qt(yPrefix));
  boxes_[4]->setText(QString::number(xStart));
  boxes_[5]->setText(QString::number(yStart));
  layout->addLayout(grid);
  ok_ = buttonRow(this, layout);
  // The focus runs through X and then Y of one column before it goes on to the next column.
  new EnterMovesOn(this, {boxes_[0], boxes_[1], boxes_[2], boxes_[3], boxes_[4], boxes_[5]}, ok_);
  // The setText calls above emit no textEdited, so the button gets its first state here.
  check();
}

bool frmBlSetNumber::okEnabled() const { return ok_->isEnabled(); }

void frmBlSetNumber::check() {
  bool ok = true;
  for (int i = 0; i < 6; ++i) {
    const std::string t = utf8(boxes_[i]->text());
    // Counts and start numbers follow the grid model's own rules; a name only has to leave
    // something once spaceAllTrim has run.
    if (i < 2) ok = ok && mg::validLineCount(t);
    else if (i < 4) ok = ok && !mg::spaceAllTrim(t).empty();
    else ok = ok && mg::validStartNumber(t);
  }
  ok_->setEnabled(ok);
}

mg::GridDirection frmBlSetNumber::xDirection() const {
  // Meant to be read after the dialog was confirmed, when check() has passed the boxes. The
  // fallbacks, start 1 and count 0, apply only to text that gives no number.
  return mg::newDirection(utf8(boxes_[2]->text()), static_cast<int>(mg::wholeNumber(utf8(boxes_[4]->text())).value_or(1)),
                          static_cast<int>(mg::wholeNumber(utf8(boxes_[0]->text())).value_or(0)));
}

mg::GridDirection frmBlSetNumber::yDirection() const {
  return mg::newDirection(utf8(boxes_[3]->text()), static_cast<int>(mg::wholeNumber(utf8(boxes_[5]->text())).value_or(1)),
                          static_cast<int>(mg::wholeNumber(utf8(boxes_[1]->text())).value_or(0)));
}

// --- frmBlEditNumber ------------------------------------------------------------------------------------------

frmBlEditNumber::frmBlEditNumber(int mode, int xMax, int yMax, QWidget* parent)
    : QDialog(parent), xMax_(xMax), yMax_(yMax) {
  // Only the sign of mode counts, and only for the wording; the caller has already worked out xMax
  // and yMax for adding or deleting.
  setWindowTitle(mode > 0 ? QStringLiteral("通り芯数 追加") : QStringLiteral("通り芯数 削除"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(mode > 0 ? QStringLiteral("追加本数") : QStringLiteral("削除本数"), this), 0, 1);
  xBox_ = new QCheckBox(QStringLiteral("X方向"), this);
  yBox_ = new QCheckBox(QStringLiteral("Y方向"), this);
  xCount_ = new QLineEdit(QStringLiteral("0"), this);
  yCount_ = new QLineEdit(QStringLiteral("0"), this);
  grid->addWidget(xBox_, 1, 0);
  grid->addWidget(xCount_, 1, 1);
  grid->addWidget(yBox_, 2, 0);
  grid->addWidget(yCount_, 2, 1);
  layout->addLayout(grid);
  ok_ = buttonRow(this, layout);
  for (QCheckBox* b : {xBox_, yBox_}) connect(b, &QCheckBox::toggled, this, [this] { check(); });
  for (QLineEdit* e : {xCount_, yCount_}) {
    connect(e, &QLineEdit::textEdited, this, [this] { check(); });
    showWholeWhenLeft(e, true);
  }
  new EnterMovesOn(this, {xCount_, yCount_}, ok_);
  check();
}

bool frmBlEditNumber::okEnabled() const { return ok_->isEnabled(); }

void frmBlEditNumber::check() {
  // The ticks decide first which boxes are open; the text in a closed box is not judged below.
  xCount_->setEnabled(xBox_->isChecked());
  yCount_->setEnabled(yBox_->isChecked());
  bool ok = xBox_->isChecked() || yBox_->isChecked();
  bool over = false;
  for (const bool x : {true, false}) {
    if (!(x ? xBox_ : yBox_)->isChecked()) continue;
    const auto n = mg::wholeNumber(utf8((x ? xCount_ : yCount_)->text()));
    const int max = x ? xMax_ : yMax_;
    // Every ticked direction has to pass: X 3 with Y 0 is refused while both are ticked, and X 3
    // alone passes when xMax is at least 3.
    ok = ok && n && *n > 0 && *n <= max;
    // Kept apart from ok, so that a 0 or an unreadable count only disables the button, while a
    // count over the limit also brings the message. With a limit of 10, typing 12 brings it at the
    // second digit.
    over = over || (n && *n > max);
  }
  ok_->setEnabled(ok);
  if (over)
    ui::messages().show({QStringLiteral("編集本数確認"),
                         QStringLiteral("編集できる芯の最大数は[X芯：%1][Y芯：%2]本です。").arg(xMax_).arg(yMax_),
                         ui::Icon::Information});
}

std::pair<int, int> frmBlEditNumber::counts() const {
  const auto n = [](QCheckBox* b, QLineEdit* e) {
    // A direction not ticked gives 0 whatever its closed box still holds, and addLines and
    // deleteLines leave a direction with 0 alone.
    return b->isChecked() ? static_cast<int>(mg::wholeNumber(utf8(e->text())).value_or(0)) : 0;
  };
  return {n(xBox_, xCount_), n(yBox_, yCount_)};
}

// --- frmBlEditName --------------------------------------------------------------------------------------------

frmBlEditName::frmBlEditName(const mg::GridDirection& x, const mg::GridDirection& y, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("通り芯名称変更"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("通り芯名称"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("開始番号"), this), 0, 2);
  xBox_ = new QCheckBox(QStringLiteral("X方向"), this);
  yBox_ = new QCheckBox(QStringLiteral("Y方向"), this);
  xPrefix_ = new QLineEdit(qt(x.prefix), this);
  yPrefix_ = new QLineEdit(qt(y.prefix), this);
  xStart_ = new QLineEdit(QString::number(x.start), this);
  yStart_ = new QLineEdit(QString::number(y.start), this);
  grid->addWidget(xBox_, 1, 0);
  grid->addWidget(xPrefix_, 1, 1);
  grid->addWidget(xStart_, 1, 2);
  grid->addWidget(yBox_, 2, 0);
  grid->addWidget(yPrefix_, 2, 1);
  grid->addWidget(yStart_, 2, 2);
  layout->addLayout(grid);
  ok_ = buttonRow(this, layout);
  for (QCheckBox* b : {xBox_, yBox_}) connect(b, &QCheckBox::toggled, this, [this] { check(); });
  for (QLineEdit* e : {xPrefix_, yPrefix_, xStart_, yStart_}) connect(e, &QLineEdit::textEdited, this, [this] { check(); });
  // Only the start numbers are rewritten as whole numbers; the names stay as typed.
  for (QLineEdit* e : {xStart_, yStart_}) showWholeWhenLeft(e);
  new EnterMovesOn(this, {xPrefix_, yPrefix_, xStart_, yStart_}, ok_);
  // With neither direction ticked yet, this first call closes the four boxes and disables the
  // button.
  check();
}

bool frmBlEditName::okEnabled() const { return ok_->isEnabled(); }

void frmBlEditName::check() {
  for (const bool x : {true, false}) {
    (x ? xPrefix_ : yPrefix_)->setEnabled((x ? xBox_ : yBox_)->isChecked());
    (x ? xStart_ : yStart_)->setEnabled((x ? xBox_ : yBox_)->isChecked());
  }
  bool ok = xBox_->isChecked() || yBox_->isChecked();
  // A bad number left in a direction that is no longer ticked does not hold up the other one.
  for (const bool x : {true, false})
    if ((x ? xBox_ : yBox_)->isChecked())
      ok = ok && !mg::spaceAllTrim(utf8((x ? xPrefix_ : yPrefix_)->text())).empty() &&
           mg::validStartNumber(utf8((x ? xStart_ : yStart_)->text()));
  ok_->setEnabled(ok);
}

// --- frmBlSetSpan ---------------------------------------------------------------------------------------------

frmBlSetSpan::frmBlSetSpan(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("通り芯新規作成"));
  auto* layout = new QHBoxLayout(this);
  scroll_ = new QScrollArea(this);
  // The schematic has a fixed size and its boxes stand at computed places, so the scroll area must
  // not resize it.
  scroll_->setWidgetResizable(false);
  scroll_->setHorizontalScrollBar(new TwentyPixelBar(Qt::Horizontal));
  scroll_->setVerticalScrollBar(new TwentyPixelBar(Qt::Vertical));
  layout->addWidget(scroll_, 1);
  auto* side = new QVBoxLayout;
  auto* basic = new QGroupBox(QStringLiteral("基本情報"), this);
  auto* bl = new QVBoxLayout(basic);
  xInfo_ = new QLabel(basic);
  yInfo_ = new QLabel(basic);
  reset_ = new QPushButton(QStringLiteral("再設定"), basic);
  bl->addWidget(xInfo_);
  bl->addWidget(yInfo_);
  bl->addWidget(reset_);
  side->addWidget(basic);
  auto* adjust = new QGroupBox(QStringLiteral("通り芯 調整"), this);
  auto* al = new QVBoxLayout(adjust);
  auto* names = new QPushButton(QStringLiteral("名称変更"), adjust);
  auto* add = new QPushButton(QStringLiteral("芯 追加"), adjust);
  auto* del = new QPushButton(QStringLiteral("芯 削除"), adjust);
  al->addWidget(names);
  al->addWidget(add);
  al->addWidget(del);
  side->addWidget(adjust);
  side->addStretch();
  ok_ = new QPushButton(QStringLiteral("確定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  side->addWidget(ok_);
  side->addWidget(cancel);
  layout->addLayout(side);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(reset_, &QPushButton::clicked, this, [this] { resetCounts(); });
  connect(names, &QPushButton::clicked, this, [this] { editNames(); });
  connect(add, &QPushButton::clicked, this, [this] { editNumber(1); });
  connect(del, &QPushButton::clicked, this, [this] { editNumber(-1); });
  // There is no grid to confirm yet; the button is first judged by the check() that ends
  // rebuild(), after setNew or setEditMode.
  ok_->setEnabled(false);
  // Nearly as large as the parent, but with a floor: a parent 500 wide still gives 640.
  if (parent) resize(std::max(parent->width() - 13, 640), std::max(parent->height() - 13, 420));
  else resize(760, 480);
  // Held in a member that can be replaced or emptied: showEvent treats an empty one as a cancelled
  // question, and resetCounts then does nothing.
  askCounts = [this]() -> std::optional<std::pair<mg::GridDirection, mg::GridDirection>> {
    return ui::dialogs().run<std::optional<std::pair<mg::GridDirection, mg::GridDirection>>>(
        QStringLiteral("frmBlSetNumber"), [this]() -> std::optional<std::pair<mg::GridDirection, mg::GridDirection>> {
          // Asked first or asked again, the counts dialog offers the plan's naming defaults.
          const model::plan_files::BlineSetting defaults;
          frmBlSetNumber d(defaults.xName, defaults.xStart, defaults.yName, defaults.yStart, this);
          if (d.exec() != QDialog::Accepted) return std::nullopt;
          // The dialog lives only inside this function, so both directions are read from its boxes
          // before it goes.
          return std::make_pair(d.xDirection(), d.yDirection());
        });
  };
}

void frmBlSetSpan::setNew(mg::GridDirection x, mg::GridDirection y) {
  x_ = std::move(x);
  y_ = std::move(y);
  edit_ = false;
  // Set before rebuild(), whose closing check() keeps the button disabled while ready_ is false.
  ready_ = true;
  rebuild();
}

bool frmBlSetSpan::setEditMode(const mg::GridModel& grid, const std::vector<bool>& xInUse,
                               const std::vector<bool>& yInUse) {
  setWindowTitle(QStringLiteral("通り芯情報変更"));
  edit_ = true;
  reset_->setEnabled(false);
  // A grid without lines in one direction cannot be edited. The caller has to heed the false:
  // ready_ is not set here, and a dialog shown without it asks for counts as for a new grid.
  if (grid.x.empty() || grid.y.empty()) return false;
  x_ = mg::existingDirection(grid.x, xInUse, "X");
  y_ = mg::existingDirection(grid.y, yInUse, "Y");
  ready_ = true;
  rebuild();
  return true;
}

void frmBlSetSpan::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later show events, such as after the window was hidden, do not ask again.
  if (shown_) return;
  shown_ = true;
  if (ready_) return;
  // The first showing of a new grid asks for the counts; cancelled, no grid is made.
  QTimer::singleShot(0, this, [this] {
    // Run from a zero timer, so that showEvent returns before the counts dialog opens on top; with
    // this dialog as its context, the call is dropped if the dialog is gone by then.
    const auto counts = askCounts ? askCounts() : std::nullopt;
    // An answer without lines in one of the directions ends the dialog just as a cancel does.
    if (!counts || counts->first.count() <= 0 || counts->second.count() <= 0) return reject();
    setNew(counts->first, counts->second);
  });
}

void frmBlSetSpan::resetCounts() {
  // Only a new grid can be started over. Here a cancelled question leaves the present lines in
  // place, whereas at the first showing it closes the dialog.
  if (edit_ || !askCounts) return;
  if (const auto counts = askCounts(); counts && counts->first.count() > 0 && counts->second.count() > 0)
    setNew(counts->first, counts->second);
}

void frmBlSetSpan::editNumber(int mode) {
  // Adding may fill up to kMaxLines; deleting may go down to the greater of kMinLines and the
  // direction's own minimum. With 6 lines and 4 as that greater bound, 2 may go.
  const int xMax = mode > 0 ? mg::kMaxLines - x_.count() : x_.count() - std::max(mg::kMinLines, x_.minimum);
  const int yMax = mode > 0 ? mg::kMaxLines - y_.count() : y_.count() - std::max(mg::kMinLines, y_.minimum);
  // One direction at its limit is no reason to refuse: its maximum of 0 or less makes
  // frmBlEditNumber reject any count there, while the other direction can still be changed.
  if (xMax <= 0 && yMax <= 0) {
    ui::messages().show({QStringLiteral("編集不可能"), QStringLiteral("X芯、Y芯共に指定の編集を行うことが出来ません"),
                         ui::Icon::Exclamation});
    return;
  }
  const auto counts = ui::dialogs().run<std::optional<std::pair<int, int>>>(
      QStringLiteral("frmBlEditNumber"), [&]() -> std::optional<std::pair<int, int>> {
        frmBlEditNumber d(mode, xMax, yMax, this);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.counts();
      });
  if (!counts) return;
  // Both calls rebuild the schematic themselves on success and leave the grid as it was on
  // failure, so only the message remains to be done.
  const bool ok = mode > 0 ? addLines(counts->first, counts->second) : deleteLines(counts->first, counts->second);
  if (!ok)
    ui::messages().show({QStringLiteral("設定内容不正"),
                         mode > 0 ? QStringLiteral("設定した<芯追加>内容での変更に失敗しました。再度設定しなおすことをお勧めします")
                                  : QStringLiteral("設定した<芯削除>内容での変更に失敗しました。再度設定しなおすことをお勧めします"),
                         ui::Icon::Exclamation});
}

void frmBlSetSpan::editNames() {
  using Choice = std::optional<std::pair<std::string, int>>;
  // Two levels of optional: the outer one is empty when the dialog was cancelled, an inner one
  // when its direction was not ticked.
  const auto chosen = ui::dialogs().run<std::optional<std::pair<Choice, Choice>>>(
      QStringLiteral("frmBlEditName"), [&]() -> std::optional<std::pair<Choice, Choice>> {
        frmBlEditName d(x_, y_, this);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        const auto of = [&](bool x) -> Choice {
          if (!d.ticked(x)->isChecked()) return std::nullopt;
          return std::make_pair(utf8(d.prefix(x)->text()), static_cast<int>(mg::wholeNumber(utf8(d.start(x)->text())).value_or(1)));
        };
        return std::make_pair(of(true), of(false));
      });
  if (chosen) rename(chosen->first, chosen->second);
}

bool frmBlSetSpan::addLines(int nx, int ny) {
  // Worked on copies, so the change is all or nothing: when X succeeds and Y fails, the longer X
  // is thrown away and x_ and y_ stay as they were.
  mg::GridDirection x = x_, y = y_;
  if ((nx > 0 && !mg::addLines(x, nx)) || (ny > 0 && !mg::addLines(y, ny))) return false;
  x_ = std::move(x);
  y_ = std::move(y);
  rebuild();
  return true;
}

bool frmBlSetSpan::deleteLines(int nx, int ny) {
  // Copies here as well, so that X lines already removed come back when Y refuses its count.
  mg::GridDirection x = x_, y = y_;
  if ((nx > 0 && !mg::deleteLines(x, nx)) || (ny > 0 && !mg::deleteLines(y, ny))) return false;
  x_ = std::move(x);
  y_ = std::move(y);
  rebuild();
  return true;
}

void frmBlSetSpan::rename(std::optional<std::pair<std::string, int>> x, std::optional<std::pair<std::string, int>> y) {
  // The records are changed first, because rebuild() takes the names shown in the boxes from them.
  if (x) mg::renameLines(x_, x->first, x->second);
  if (y) mg::renameLines(y_, y->first, y->second);
  rebuild();
}

QLineEdit* frmBlSetSpan::spanBox(bool x, int i) const {
  const auto& v = x ? xSpans_ : ySpans_;
  // There is one span fewer than lines: four X lines have the span boxes 0 to 2, and index 3 gives
  // null.
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : nullptr;
}

QLineEdit* frmBlSetSpan::nameBox(bool x, int i) const {
  const auto& v = x ? xNames_ : yNames_;
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : nullptr;
}

bool frmBlSetSpan::okEnabled() const { return ok_->isEnabled(); }

void frmBlSetSpan::rebuild() {
  // Made from the records alone. Text typed earlier survives because check() has copied each edit
  // into them; the old boxes are not read. It has no parent yet, as setWidget below takes it over.
  auto* schematic = new Schematic(x_.count(), y_.count(), nullptr);
  // The old boxes live on until setWidget deletes their schematic. The lists have to hold only new
  // boxes by then, or check() and eventFilter would reach deleted ones.
  xSpans_.clear();
  ySpans_.clear();
  xNames_.clear();
  yNames_.clear();
  const auto box = [&](const std::string& text, int cx, int cy, int w) {
    auto* e = new QLineEdit(qt(text), schematic);
    // cx and cy are the centre: a box 54 wide at 90 runs from 63 to 117.
    e->setGeometry(cx - w / 2, cy - 11, w, 22);
    e->installEventFilter(this);
    connect(e, &QLineEdit::textEdited, this, [this] { check(); });
    // Numbers are rewritten only once the box is finished; during typing, a half-typed number
    // would change under the cursor.
    connect(e, &QLineEdit::editingFinished, this, [this] { check(true); });
    return e;
  };
  const int nameRow = schematic->height() - 48, spanRow = schematic->height() - 20;
  for (int i = 0; i < x_.count(); ++i) xNames_.push_back(box(x_.names[static_cast<std::size_t>(i)], schematic->xAt(i), nameRow, 54));
  for (int i = 0; i + 1 < x_.count(); ++i) {
    // The span box sits midway between the two lines whose distance it holds.
    auto* e = box(x_.spans[static_cast<std::size_t>(i)], (schematic->xAt(i) + schematic->xAt(i + 1)) / 2, spanRow, 54);
    // A fixed span is shown but cannot be typed over, and Enter does not fill it either.
    e->setEnabled(!x_.fixedSpans[static_cast<std::size_t>(i)]);
    xSpans_.push_back(e);
  }
  for (int i = 0; i < y_.count(); ++i) yNames_.push_back(box(y_.names[static_cast<std::size_t>(i)], 90, schematic->yAt(i), 54));
  for (int i = 0; i + 1 < y_.count(); ++i) {
    auto* e = box(y_.spans[static_cast<std::size_t>(i)], 32, (schematic->yAt(i) + schematic->yAt(i + 1)) / 2, 54);
    e->setEnabled(!y_.fixedSpans[static_cast<std::size_t>(i)]);
    ySpans_.push_back(e);
  }
  // Tab order: X spans, Y spans, X names, Y names.
  std::vector<QLineEdit*> order = xSpans_;
  order.insert(order.end(), ySpans_.begin(), ySpans_.end());
  order.insert(order.end(), xNames_.begin(), xNames_.end());
  order.insert(order.end(), yNames_.begin(), yNames_.end());
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // The scroll area deletes the previous schematic here, together with its boxes.
  scroll_->setWidget(schematic);
  schematic_ = schematic;
  // The first Y line, at the bottom of the schematic, in view.
  QTimer::singleShot(0, scroll_, [this] { scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum()); });
  // Four lines with prefix X and start 1 read "X芯 ： 4 本   X1～".
  xInfo_->setText(QStringLiteral("X芯 ： %1 本   %2%3～").arg(x_.count()).arg(qt(x_.prefix)).arg(x_.start));
  yInfo_->setText(QStringLiteral("Y芯 ： %1 本   %2%3～").arg(y_.count()).arg(qt(y_.prefix)).arg(y_.start));
  // Making the boxes emits no textEdited, so the button is brought in step with the new records
  // here.
  check();
}

void frmBlSetSpan::check(bool rewrite) {
  // Boxes and records are matched by index, so both need the same length; rebuild() ensures this
  // by making the boxes from the records.
  for (std::size_t i = 0; i < xSpans_.size(); ++i) x_.spans[i] = utf8(xSpans_[i]->text());
  for (std::size_t i = 0; i < ySpans_.size(); ++i) y_.spans[i] = utf8(ySpans_[i]->text());
  for (std::size_t i = 0; i < xNames_.size(); ++i) x_.names[i] = utf8(xNames_[i]->text());
  for (std::size_t i = 0; i < yNames_.size(); ++i) y_.names[i] = utf8(yNames_[i]->text());
  // A single & on purpose: directionValid can change the spans it is given, which the comparison
  // of box and record below relies on. With && a bad X would leave Y unjudged and its numbers
  // unrewritten. & binds tighter than &&, so neither runs before ready_ is set.
  const bool ok = ready_ && mg::directionValid(x_) & mg::directionValid(y_);
  ok_->setEnabled(ok);
  // During typing the box keeps the user's text, even where the record already holds another form
  // of the number.
  if (!rewrite) return;
  // A finished number typed as a real shows as the whole number it counts as.
  for (std::size_t i = 0; i < xSpans_.size(); ++i)
    if (mg::wholeNumber(x_.spans[i]) && xSpans_[i]->text() != qt(x_.spans[i])) xSpans_[i]->setText(qt(x_.spans[i]));
  for (std::size_t i = 0; i < ySpans_.size(); ++i)
    if (mg::wholeNumber(y_.spans[i]) && ySpans_[i]->text() != qt(y_.spans[i])) ySpans_[i]->setText(qt(y_.spans[i]));
}

bool frmBlSetSpan::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on each box of the schematic and acts on Enter alone; other events go on as
  // usual.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Each list is a run of its own, so Enter on a span leads to spans and Enter on a name to names.
  for (auto* list : {&xSpans_, &ySpans_, &xNames_, &yNames_}) {
    const auto it = std::find(list->begin(), list->end(), box);
    if (it == list->end()) continue;
    // Short of the last box, Enter copies this text into the next one, but only if that is empty
    // and open: with 6000 in the first span and the second empty, the second gets 6000 and the
    // focus. A filled or fixed neighbour stops the run there.
    const bool last = it + 1 == list->end();
    if (last) {
      // From the last X box to the first Y box of its kind; the last Y box does nothing.
      if (list == &xSpans_ && !ySpans_.empty()) ySpans_.front()->setFocus();
      if (list == &xNames_ && !yNames_.empty()) yNames_.front()->setFocus();
    } else if ((*(it + 1))->text().isEmpty() && (*(it + 1))->isEnabled()) {
      (*(it + 1))->setText(box->text());
      (*(it + 1))->setFocus();
      // setText emits no textEdited, so the copied text is taken into the records here.
      check(true);
    }
    break;
  }
  // Consumed even where the focus did not move, so Enter in a box does not reach QDialog, which
  // would press its default button.
  return true;
}

// Read from the records, not the boxes; they are current because each edit passes through check().
mg::BlineRecord frmBlSetSpan::record() const { return mg::recordOf(x_, y_); }

// --- frmBlEditSpan, frmBlAddHlName ------------------------------------------------------------------------------

frmBlEditSpan::frmBlEditSpan(const QString& shown, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ｽﾊﾟﾝ長個別変更"));
  // The reference for "unchanged" is the number as shown; a text that is no number counts as 0.
  old_ = shown.toDouble();
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("ｽﾊﾟﾝ長 ："), this));
  box_ = new QLineEdit(shown, this);
  row->addWidget(box_);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("確定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  ok_->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  const auto check = [this] {
    bool number = false;
    const double v = box_->text().toDouble(&number);
    // Numbers are compared, not texts: with 6000 shown, typing 6000.0 leaves the button disabled.
    ok_->setEnabled(number && v > 0 && v != old_);
  };
  connect(box_, &QLineEdit::textChanged, this, check);
  connect(ok_, &QPushButton::clicked, this, &frmBlEditSpan::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The box still shows the old length, so the button starts disabled.
  check();
}

bool frmBlEditSpan::okEnabled() const { return ok_->isEnabled(); }

void frmBlEditSpan::confirm() {
  if (!okEnabled()) return;
  const double v = box_->text().toDouble();
  // A length such as 0.5 passes the button's test and is turned down only here; the dialog stays
  // open for another try.
  if (v < 1) {
    ui::messages().show({QString(), QStringLiteral("0以上の値を入力して下さい"), ui::Icon::Information});
    return;
  }
  value_ = v;
  accept();
}

frmBlAddParaHl::frmBlAddParaHl(int kind, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("平行補助線 作成"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(kind == model::member::kAuxAlongY   ? QStringLiteral("X平行補助線 ：(X距離=)")
                            : kind == model::member::kAuxAlongX ? QStringLiteral("Y平行補助線 ：(Y距離=)")
                                        : QStringLiteral("任意平行補助線 ：(距離=)"),
                            this));
  box_ = new QLineEdit(QStringLiteral("0"), this);
  // The text is remembered rather than the number, so a put-back restores exactly what stood in
  // the box.
  last_ = box_->text();
  row->addWidget(box_);
  row->addWidget(new QLabel(QStringLiteral("mm"), this));
  layout->addLayout(row);
  ok_ = buttonRow(this, layout);
  ok_->setEnabled(false);
  connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) {
    bool number = false;
    const double v = t.toDouble(&number);
    // A lone minus counts as 0 and stays in the box; taken back like other non-numbers, it would
    // make a negative distance impossible to type from the left.
    if (t.isEmpty() || t == QStringLiteral("-")) {
      distance_ = 0;
    } else if (number) {
      distance_ = v;
    } else {
      // The keystroke that made no number is taken back.
      QSignalBlocker block(box_);
      // "12.50" followed by "x" returns to "12.50", and distance_ keeps 12.5.
      box_->setText(last_);
    }
    last_ = box_->text();
    // Either sign will do, but the size must exceed 1: -500 passes, while 1 and -1 do not.
    ok_->setEnabled(std::abs(distance_) > 1);
  });
}

bool frmBlAddParaHl::okEnabled() const { return ok_->isEnabled(); }

void frmBlAddParaHl::setMoveMode(double distance) {
  setWindowTitle(QStringLiteral("平行補助線 移動"));
  // setText runs the textChanged handler, which takes the distance and judges the button. For a
  // distance of 0 the text does not change, and the state set by the constructor, disabled,
  // stands.
  box_->setText(QString::number(distance, 'g', 15));
}

frmBlAddHlName::frmBlAddHlName(const QString& name, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("補助線名称"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("補助線名称 ："), this));
  box_ = new QLineEdit(name, this);
  row->addWidget(box_);
  layout->addLayout(row);
  // The returned button is not kept, since there is nothing to judge: any name can be confirmed,
  // an empty one included.
  buttonRow(this, layout);
}

}  // namespace planeditor::shell::dialogs
