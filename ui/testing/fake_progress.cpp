/*
 * Keeps the job's calls in counters and lists, following the real window's rules for range and
 * flag without showing anything or processing events.
 */
#include "ui/testing/fake_progress.h"

namespace ui {

// scope_ is the last member, so it installs the sink after the others exist and withdraws it
// before they go.
FakeProgress::FakeProgress() : scope_(*this) {}
FakeProgress::~FakeProgress() = default;

void FakeProgress::begin(const std::string& title, int max, bool cancellable) {
  if (!running_) flag_ = 0;
  running_ = true;
  ++begins_;
  titles_.push_back(title);
  max_ = max > 0 ? max : 1;
  value_ = 0;
  cancellable_ = cancellable;
}

void FakeProgress::item(const std::string& text) { items_.push_back(text); }
void FakeProgress::detail(const std::string& text) { details_.push_back(text); }

void FakeProgress::step() {
  ++steps_;
  if (value_ < max_) ++value_;
  // Compares the total of steps, not the bar's value, which begin() resets.
  if (cancelAt_ > 0 && steps_ == cancelAt_) flag_ = cancelWith_;
}

void FakeProgress::setValue(int count) {
  if (count >= 0 && count <= max_) value_ = count;
}

void FakeProgress::setPercent(int percent) {
  if (percent < 0 || percent > 100) return;
  percents_.push_back(percent);
  max_ = 100;
  value_ = percent;
}

void FakeProgress::end() {
  running_ = false;
  ++ends_;
  value_ = max_;
}

}  // namespace ui
