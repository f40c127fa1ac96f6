#pragma once
// A ProgressSink for tests: records what the job showed and can cancel at a chosen step, as a
// user confirming "中止" while the job lets events through would.
#include <string>
#include <vector>

#include "platform/progress/progress_sink.h"
#include "ui/services/service_scope.h"

namespace ui {

class FakeProgress : public platform::progress::ProgressSink {
 public:
  // Installs itself as the process-wide sink for its lifetime.
  FakeProgress();
  ~FakeProgress() override;

  // The flag becomes `flag` (1 = cancel) during the n-th step() of the job (1-based, counted
  // over all phases); 0 never.
  void cancelAtStep(int n, int flag = 1) {
    cancelAt_ = n;
    cancelWith_ = flag;
  }

  void begin(const std::string& title, int max, bool cancellable) override;
  void setCancellable(bool cancellable) override { cancellable_ = cancellable; }
  void item(const std::string& text) override;
  void detail(const std::string& text) override;
  void step() override;
  void setValue(int count) override;
  void setPercent(int percent) override;
  void end() override;
  int cancelFlag() const override { return flag_; }
  void setCancelFlag(int flag) override { flag_ = flag; }

  bool running() const { return running_; }
  bool cancellable() const { return cancellable_; }
  int steps() const { return steps_; }
  int value() const { return value_; }
  int maximum() const { return max_; }
  int begins() const { return begins_; }
  int ends() const { return ends_; }
  const std::vector<std::string>& titles() const { return titles_; }
  const std::vector<std::string>& items() const { return items_; }
  const std::vector<std::string>& details() const { return details_; }
  const std::vector<int>& percents() const { return percents_; }

 private:
  int cancelAt_ = 0;
  int cancelWith_ = 1;
  bool running_ = false;
  bool cancellable_ = false;
  int steps_ = 0;
  int value_ = 0;
  int max_ = 1;
  int begins_ = 0;
  int ends_ = 0;
  int flag_ = 0;
  std::vector<std::string> titles_, items_, details_;
  std::vector<int> percents_;
  ServiceScope<platform::progress::ProgressSink> scope_;
};

}  // namespace ui
