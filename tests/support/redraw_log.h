#pragma once
// A progress sink for engine tests that logs what the window is asked to show, in order, and
// each place it may redraw ("~"): where the real window lets events through (begin, step,
// setPercent, letEventsThrough). The cancel flag is set at the n-th redraw, as a click on "中止"
// seen there would.
#include <string>
#include <vector>

#include "platform/progress/progress_sink.h"

namespace tests {

class RedrawLog : public platform::progress::NullProgress {
 public:
  explicit RedrawLog(int cancelAt = 0) : cancelAt_(cancelAt) {}
  void begin(const std::string& title, int max, bool cancellable) override {
    NullProgress::begin(title, max, cancellable);
    log.push_back("begin " + title);
    redrawn();
  }
  void item(const std::string& text) override { log.push_back(text); }
  void step() override { redrawn(); }
  void setPercent(int) override { redrawn(); }
  void letEventsThrough() override { redrawn(); }
  std::vector<std::string> log;

 private:
  void redrawn() {
    log.push_back("~");
    if (++redraws_ == cancelAt_) setCancelFlag(1);
  }
  int cancelAt_;
  int redraws_ = 0;
};

}  // namespace tests
