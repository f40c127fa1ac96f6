#pragma once
// A progress sink for engine tests that logs what the window is asked to show, in order, and
// each place it may redraw ("~"): where the real window lets events through (begin, step,
// setPercent, letEventsThrough). The cancel flag is set at the n-th redraw, or at a redraw while
// the item line shows a text starting with `cancelWhile`, as a click on "中止" seen there would.
// The bar keeps its maximum and value as the window does; `bars` holds the value at each redraw.
#include <string>
#include <vector>

#include "platform/progress/progress_sink.h"

namespace tests {

class RedrawLog : public platform::progress::NullProgress {
 public:
  explicit RedrawLog(int cancelAt = 0) : cancelAt_(cancelAt) {}
  explicit RedrawLog(std::string cancelWhileShowing) : cancelAt_(0), cancelWhile_(std::move(cancelWhileShowing)) {}
  void begin(const std::string& title, int max, bool cancellable) override {
    NullProgress::begin(title, max, cancellable);
    log.push_back("begin " + title);
    max_ = max > 0 ? max : 1;
    value_ = 0;
    redrawn();
  }
  void item(const std::string& text) override {
    log.push_back(text);
    shown_ = text;
  }
  void step() override {
    if (value_ < max_) ++value_;
    redrawn();
  }
  void setValue(int count) override {
    if (count >= 0 && count <= max_) value_ = count;
  }
  void setPercent(int percent) override {
    if (percent < 0 || percent > 100) return;
    max_ = 100;
    value_ = percent;
    redrawn();
  }
  void letEventsThrough() override { redrawn(); }
  int max() const { return max_; }
  int value() const { return value_; }
  bool full() const { return value_ == max_; }
  std::vector<std::string> log;
  std::vector<int> bars;

 private:
  void redrawn() {
    log.push_back("~");
    bars.push_back(value_);
    if (++redraws_ == cancelAt_ || (!cancelWhile_.empty() && shown_.starts_with(cancelWhile_))) setCancelFlag(1);
  }
  int cancelAt_;
  std::string cancelWhile_, shown_;
  int redraws_ = 0, max_ = 1, value_ = 0;
};

}  // namespace tests
