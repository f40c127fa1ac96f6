#pragma once
// A progress window for tests: records what a pass showed, one line a call, and can report a
// Cancel click from a chosen update on.
#include <string>
#include <vector>

#include "planeditor/model/status_window.h"

namespace tests::planeditor {

class RecordingStatus : public ::planeditor::model::StatusWindow {
 public:
  void open(const std::string& caption, bool cancellable) override {
    log.push_back("open " + caption + (cancellable ? " cancellable" : ""));
    shown = true;
    updates = 0;
  }
  void update(int percent, const std::string& storey, const std::string& message) override {
    log.push_back(std::to_string(percent) + " " + (storey.empty() ? message : storey + "階処理中"));
    ++updates;
  }
  void setCancellable(bool on) override { log.push_back(on ? "cancel on" : "cancel off"); }
  bool cancelled() const override { return cancelFrom > 0 && updates >= cancelFrom; }
  void close() override {
    log.push_back("close");
    shown = false;
  }

  std::vector<std::string> log;
  bool shown = false;
  int updates = 0;
  int cancelFrom = 0;  // cancelled() from this update on (0: never)
};

}  // namespace tests::planeditor
