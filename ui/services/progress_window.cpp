/*
 * Shows the progress of a running job and carries the user's wish to stop back to it. The job
 * calls begin(), then step(), item() and the like, then end(), all on the thread that draws the
 * window. Clicks are therefore handled only when a call such as step() lets events through. A
 * cancel merely sets a flag; the job has to read cancelFlag() and stop by itself.
 */
#include "ui/services/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace {

platform::progress::ProgressSink*& installedProgress() {
  static platform::progress::ProgressSink* sink = nullptr;
  return sink;
}

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// The process-wide sink is the control layer's: the engine only ever takes a ProgressSink&.
namespace platform::progress {

ProgressSink* ProgressSink::install(ProgressSink* sink) {
  ProgressSink* previous = installedProgress();
  installedProgress() = sink;
  return previous;
}

}  // namespace platform::progress

namespace ui {

using platform::progress::ProgressSink;

// The fallback window is never entered as the installed sink, so install() returns nullptr while
// it is in use. The post routine deletes it while the application object is being destroyed, since
// a widget must not outlive that object.
ProgressSink& progress() {
  if (ProgressSink* s = installedProgress()) return *s;
  // One window for the life of the program, deleted with the application.
  static QPointer<ProgressWindow> window;
  if (!window) {
    window = new ProgressWindow(ProgressWindow::Kind::Job);
    qAddPostRoutine([] { delete window.data(); });
  }
  return *window;
}

QString ProgressWindow::cancelQuestionTitle(Kind kind) {
  return kind == Kind::Job ? QStringLiteral("DID8") + QStringLiteral("RC") : kConfirmTitle;
}

QFrame* progressGaugeFrame(QWidget* parent, QProgressBar*& bar) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QStringLiteral("Picture1"));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(frame);
  bar = new QProgressBar(frame);
  bar->setObjectName(QStringLiteral("Gauge1"));
  bar->setTextVisible(false);
  // The maximum starts at 1 because Qt draws a bar with the range 0 to 0 as a moving busy
  // indicator. begin() avoids a maximum of 0 for the same reason.
  bar->setRange(0, 1);
  bar->setValue(0);
  // The bar spans eleven columns, one for each scale label below it.
  grid->addWidget(bar, 0, 0, 1, 11);
  const char* scale[] = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100 %"};
  for (int i = 0; i < 11; ++i) {
    auto* l = new QLabel(QString::fromUtf8(scale[i]), frame);
    l->setAlignment(i == 0 ? Qt::AlignLeft : i == 10 ? Qt::AlignRight : Qt::AlignHCenter);
    grid->addWidget(l, 1, i);
  }
  return frame;
}

ProgressWindow::ProgressWindow(Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      kind_(kind) {
  setWindowTitle(QStringLiteral("メッセージ"));
  setWindowModality(Qt::ApplicationModal);
  setObjectName(kind == Kind::Job ? QStringLiteral("Frm_M") : QStringLiteral("Frm_ActProgress"));

  QFrame* frame = progressGaugeFrame(this, bar_);

  line4_ = new QLabel(this);
  line4_->setObjectName(QStringLiteral("Label4"));
  line5_ = new QLabel(this);
  line5_->setObjectName(QStringLiteral("Label5"));
  line6_ = new QLabel(this);
  line6_->setObjectName(QStringLiteral("Label6"));
  cancel_ = new QPushButton(QStringLiteral("中止"), this);
  cancel_->setObjectName(QStringLiteral("Command1"));
  // In a dialog a push button is auto-default, so without this Enter could press "中止".
  cancel_->setAutoDefault(false);
  connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::askCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(line4_);
  layout->addWidget(line5_);
  layout->addWidget(line6_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addStretch();
  layout->addLayout(buttons);
  setMinimumWidth(420);
}

// A window that was itself installed as the sink withdraws here, so progress() does not hand out a
// deleted object.
ProgressWindow::~ProgressWindow() {
  if (installedProgress() == this) installedProgress() = nullptr;
}

QLabel* ProgressWindow::titleLabel() const { return kind_ == Kind::Job ? line4_ : line6_; }

// A begin() while the job still runs opens a further phase: title, bar and button visibility are
// set anew, but the flag and the item line stay. A cancel given in the first phase thus still
// holds in the second.
void ProgressWindow::begin(const std::string& title, int max, bool cancellable) {
  if (!running_) {
    flag_ = 0;
    line4_->clear();
    line5_->clear();
    line6_->clear();
    cancel_->setEnabled(true);
  }
  titleLabel()->setText(fromUtf8(title));
  bar_->setRange(0, max > 0 ? max : 1);
  bar_->setValue(0);
  cancel_->setVisible(cancellable);
  if (!running_) {
    running_ = true;
    show();
    raise();
  }
  letEventsThrough();
}

void ProgressWindow::setCancellable(bool cancellable) { cancel_->setVisible(cancellable); }

void ProgressWindow::item(const std::string& text) { line5_->setText(fromUtf8(text)); }

void ProgressWindow::detail(const std::string& text) {
  // The report window has no detail line of its own: its third line carries the title.
  if (kind_ == Kind::Job) line6_->setText(fromUtf8(text));
}

// Steps beyond the maximum leave the bar full but still let events through, so "中止" goes on
// working.
void ProgressWindow::step() {
  if (bar_->value() < bar_->maximum()) bar_->setValue(bar_->value() + 1);
  letEventsThrough();
}

// A count out of range is dropped, not clamped: with a maximum of 10, 12 leaves the bar where it
// was. Unlike step(), this lets no events through.
void ProgressWindow::setValue(int count) {
  if (count >= 0 && count <= bar_->maximum()) bar_->setValue(count);
}

void ProgressWindow::setPercent(int percent) {
  if (percent < 0 || percent > 100) return;
  // The range must change before the value: under an earlier maximum of 10, Qt would ignore a
  // value of 50.
  bar_->setRange(0, 100);
  bar_->setValue(percent);
  letEventsThrough();
}

void ProgressWindow::end() {
  line5_->clear();
  bar_->setValue(bar_->maximum());
  running_ = false;
  // hide() and not close(), because closeEvent() refuses every close.
  hide();
}

QString ProgressWindow::titleLine() const { return titleLabel()->text(); }
QString ProgressWindow::itemLine() const { return line5_->text(); }
QString ProgressWindow::detailLine() const { return kind_ == Kind::Job ? line6_->text() : QString(); }
int ProgressWindow::barValue() const { return bar_->value(); }
int ProgressWindow::barMaximum() const { return bar_->maximum(); }

// Runs inside the job's own call that let events through, so the job stands still until the box is
// answered.
void ProgressWindow::askCancel() {
  const Answer a = messages().show({cancelQuestionTitle(kind_), QStringLiteral("処理を中止しますか"),
                                    Icon::None, Buttons::YesNo, std::nullopt});
  if (a == Answer::Yes) {
    flag_ = 1;
    cancel_->setEnabled(false);
  } else {
    flag_ = 0;
    cancel_->setEnabled(true);
  }
}

void ProgressWindow::letEventsThrough() { QCoreApplication::processEvents(); }

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // The job still writes to the window until its loop sees the flag, so the window stays.
  event->ignore();
  closeRequested();
}

// QDialog's own reject() would hide the window while the job runs, so it is not called.
void ProgressWindow::reject() { closeRequested(); }

void ProgressWindow::closeRequested() {
  // isVisibleTo() tells whether the button itself was hidden, whatever the state of the window
  // around it. No question is asked on this path.
  if (running_ && cancel_->isVisibleTo(this)) {
    flag_ = 1;
    cancel_->setEnabled(false);
  }
}

void ProgressWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Done at each show, when the size is known: on an area 1920 wide starting at 0, a window 420
    // wide goes to x = 750.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

}  // namespace ui
