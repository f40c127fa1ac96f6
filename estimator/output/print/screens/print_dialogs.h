#pragma once
// The small dialogs of the print run: Frm_PageSelect (the page range of " 印  刷 "), Frm_PrintNo
// (the order and first page number of a batch, "印刷順設定") and Frm_ActProgress (the printing
// progress with "中止").
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <array>
#include <functional>

#include "estimator/output/print/print_state.h"

namespace estimator::output::print::screens {

// The printer setup the page dialog and the print dialog show; true when the user confirmed.
using PrinterSetup = std::function<bool(QWidget* owner)>;

// Whose pages the page dialog offers: a report's own viewer ends at its last page (state.toPage),
// the batch viewer at the pages the batch collected. The viewer says which: the print state
// keeps the batch flag and page count of the last batch after it, when other viewers open.
enum class PagesOf { Report, Batch };

class Frm_PageSelect : public QDialog {
  Q_OBJECT
 public:
  Frm_PageSelect(PrintState& state, PrinterSetup setup, PagesOf pages, QWidget* parent = nullptr);
  // Shows it modally; true when a range was confirmed (state.fromPage, state.toPage).
  static bool Display(PrintState& state, PrinterSetup setup, PagesOf pages, QWidget* parent = nullptr);

  void choose(bool range);  // "範囲指定" or "すべて"
  void confirm();           // OKButton

  std::array<QRadioButton*, 2> Option1{};  // すべて, 範囲指定
  QSpinBox* Pstart = nullptr;
  QSpinBox* Pend = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  PrintState& state_;
  PrinterSetup setup_;
};

class Frm_PrintNo : public QDialog {
  Q_OBJECT
 public:
  // ticked: the report boxes of the print dialog.
  Frm_PrintNo(PrintState& state, const std::array<bool, kReportCount>& ticked, QWidget* parent = nullptr);
  // 0 when confirmed (the order and first page number set), 1 when cancelled.
  static int Display(PrintState& state, const std::array<bool, kReportCount>& ticked, QWidget* parent = nullptr);

  void moveUp();    // cmdDspChg(0)
  void moveDown();  // cmdDspChg(1)
  void confirm();   // PRT_OK
  std::vector<int> codes() const;

  QTableWidget* SS = nullptr;
  QPushButton* up = nullptr;
  QPushButton* down = nullptr;
  QSpinBox* imNumber1 = nullptr;
  QPushButton* PRT_OK = nullptr;
  QPushButton* CANCEL = nullptr;

 private:
  void move(int by);
  PrintState& state_;
};

class Frm_ActProgress : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_ActProgress(PrintState& state, QWidget* parent = nullptr);
  // M_Start: the first line, the bar's maximum and whether "中止" is offered.
  void M_Start(const QString& caption, int maximum, bool stop);
  // One printed page: the bar (when within its maximum), pending events let through.
  void page(int number);
  // "中止": asks (no icon); Yes sets the run's cancel flag and disables the button, No clears the
  // flag and leaves the button enabled.
  void stop();

  QLabel* line1 = nullptr;
  QLabel* line2 = nullptr;
  QProgressBar* bar = nullptr;
  QPushButton* stopButton = nullptr;

 private:
  PrintState& state_;
};

}  // namespace estimator::output::print::screens
