#pragma once
// What a long job sees of its progress window: a title line, an item line, a detail line, a
// bar, and the cancel flag (Chusi_Flag). Plain C++ (UTF-8 text, no Qt), so the calculation,
// the checks and the project jobs take a ProgressSink& and run the same under a window, a
// batch or a test.
//
// The cancel flag: 0 none; 1 cancel (the user confirmed "中止", closed the window while
// cancelling was offered, or a job gave up); 2 the storey-table check's stop. The first begin()
// of a job sets it to 0; it keeps its value after end(), so a job can tell afterwards why its
// loops ended.
//
// A job:  begin(title, n, true);  for each item { item(name); step(); if (cancelled()) break; }
//         end();
// begin() while the window is already up starts a new phase of the same job (new title and
// maximum, bar back to 0) and leaves the flag as it is.
#include <string>

namespace platform::progress {

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;

  // Title line; bar maximum `max` (0 counts as 1), value 0; "中止" offered when `cancellable`.
  virtual void begin(const std::string& title, int max, bool cancellable) = 0;
  // Shows or hides "中止" within a job (the run hides it while it renumbers).
  virtual void setCancellable(bool cancellable) = 0;
  // Item line (a mark, a table name); empty clears it.
  virtual void item(const std::string& text) = 0;
  // The extra status line ("データ再設定中", a check's name ...).
  virtual void detail(const std::string& text) = 0;
  // Bar value + 1 (never beyond the maximum), then lets pending window events through, which is
  // where a click on "中止" is seen.
  virtual void step() = 0;
  // Bar value = count when 0 <= count <= maximum; any other count leaves the bar unchanged.
  virtual void setValue(int count) = 0;
  // The bar as a percentage 0..100 (maximum becomes 100); any other value leaves it unchanged.
  // Lets pending events through.
  virtual void setPercent(int percent) = 0;
  // The job is over: item line cleared, window closed. The flag is left as it is.
  virtual void end() = 0;
  // Lets pending window events through and no more: for a job that shows an item line or puts
  // the bar at a value of its own and must be redrawn there, a click on "中止" seen. A sink
  // without a window has nothing to let through.
  virtual void letEventsThrough() {}

  virtual int cancelFlag() const = 0;
  virtual void setCancelFlag(int flag) = 0;
  // The test of every item loop: leave the loop when the flag is 1.
  bool cancelled() const { return cancelFlag() == 1; }
  // The test between steps of the run: any value but 0 stops it.
  bool stopped() const { return cancelFlag() != 0; }

  // The process-wide sink (the window "メッセージ" in the programs); see ui/services/service_scope.h and
  // ui/services/progress_window.h. Engine code takes a ProgressSink& instead.
  static ProgressSink* install(ProgressSink* sink);
};

// A sink that shows nothing; its flag still works, so a job run without a window behaves the same.
class NullProgress : public ProgressSink {
 public:
  void begin(const std::string&, int, bool) override {
    if (!open_) flag_ = 0;
    open_ = true;
  }
  void setCancellable(bool) override {}
  void item(const std::string&) override {}
  void detail(const std::string&) override {}
  void step() override {}
  void setValue(int) override {}
  void setPercent(int) override {}
  void end() override { open_ = false; }
  int cancelFlag() const override { return flag_; }
  void setCancelFlag(int flag) override { flag_ = flag; }

 private:
  bool open_ = false;
  int flag_ = 0;
};

}  // namespace platform::progress
