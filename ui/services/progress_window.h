#pragma once
// The progress windows "メッセージ" of long jobs (Frm_M) and of report batches (Frm_ActProgress).
//
// States: closed -> begin() -> open (job running; "中止" shown or hidden) -> end() -> closed.
//  - open: the window is application-modal, so no second command can start while a job lets
//    events through in step(); it stays on top and is centred on the screen.
//  - "中止" clicked: asks "処理を中止しますか" (Yes/No, no icon); Yes sets the flag to 1 and greys
//    the button, No writes 0 whatever the flag held, and enables it again.
//  - the window's close box while "中止" shows counts as a confirmed cancel (flag 1); the
//    window itself stays until the job ends, since the job still writes to it. Without "中止"
//    the close box does nothing.
//  - end() closes the window without touching the flag; the next begin() shows "中止" enabled
//    again and sets the flag to 0.
#include <QDialog>
#include <QString>

#include "platform/progress/progress_sink.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {

// The progress windows' frame Picture1: the bar Gauge1 over its scale "0", "10" … "100 %".
QFrame* progressGaugeFrame(QWidget* parent, QProgressBar*& bar);

class ProgressWindow : public QDialog, public platform::progress::ProgressSink {
  Q_OBJECT
 public:
  // Job: the title on the first line under the bar, the cancel question titled "DID8RC".
  // Reports: the title on the third line ("… 印刷中"), the question titled "確認".
  enum class Kind { Job, Reports };

  explicit ProgressWindow(Kind kind = Kind::Job, QWidget* parent = nullptr);
  ~ProgressWindow() override;

  // ProgressSink
  void begin(const std::string& title, int max, bool cancellable) override;
  void setCancellable(bool cancellable) override;
  void item(const std::string& text) override;
  void detail(const std::string& text) override;
  void step() override;
  void setValue(int count) override;
  void setPercent(int percent) override;
  void end() override;
  void letEventsThrough() override;
  int cancelFlag() const override { return flag_; }
  void setCancelFlag(int flag) override { flag_ = flag; }

  bool isRunning() const { return running_; }
  Kind kind() const { return kind_; }

  // What the window shows, for tests and for the jobs' own checks.
  QString titleLine() const;
  QString itemLine() const;
  QString detailLine() const;
  int barValue() const;
  int barMaximum() const;
  QPushButton* cancelButton() const { return cancel_; }

  static QString cancelQuestionTitle(Kind kind);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape: as the close box
  void showEvent(QShowEvent* event) override;

 private:
  void askCancel();
  void closeRequested();
  QLabel* titleLabel() const;

  Kind kind_;
  QProgressBar* bar_ = nullptr;
  QLabel* line4_ = nullptr;  // first line: the job's title
  QLabel* line5_ = nullptr;  // the item
  QLabel* line6_ = nullptr;  // the detail; the report's title
  QPushButton* cancel_ = nullptr;
  bool running_ = false;
  int flag_ = 0;
};

// The process-wide sink: the job window, created on first use. Equals `*install(nullptr)`'s
// replacement when a test or batch installed one.
platform::progress::ProgressSink& progress();

}  // namespace ui
