#pragma once
// The editor's progress window as its long passes see it: opened over the main window, given a
// percentage and a line of text between steps (pending window events run there), and closed
// by the pass that opened it. Plain C++, so commands and models drive it without a window: the
// main window puts its own into the editor context, tests a recording one, and a bare context
// has none (nothing is shown).
#include <functional>
#include <string>

namespace planeditor::model {

class StatusWindow {
 public:
  virtual ~StatusWindow() = default;
  // Opens the window: the caption (empty: the window's own "処理中・・・・・"), the bar at 0, no
  // text; the Cancel button only when the pass can be cancelled. The cancel flag is cleared.
  virtual void open(const std::string& caption, bool cancellable) = 0;
  // The bar at the percentage (0 to 100); the text is storey + "階処理中" when a storey is given,
  // else the message. Pending window events run here, which is where a Cancel click is seen.
  virtual void update(int percent, const std::string& storey, const std::string& message) = 0;
  // The Cancel button usable from now on or not (a pass past the point where it can stop).
  virtual void setCancellable(bool on) { (void)on; }
  // Cancel was pressed since the window opened.
  virtual bool cancelled() const = 0;
  virtual void close() = 0;
};

// The window open for one scope, closed on every path out of it; with no window, nothing.
class StatusShown {
 public:
  explicit StatusShown(StatusWindow* window, const std::string& caption = {}, bool cancellable = false)
      : window_(window) {
    if (window_) window_->open(caption, cancellable);
  }
  ~StatusShown() {
    if (window_) window_->close();
  }
  StatusShown(const StatusShown&) = delete;
  StatusShown& operator=(const StatusShown&) = delete;

  void update(int percent, const std::string& storey, const std::string& message) const {
    if (window_) window_->update(percent, storey, message);
  }
  bool cancelled() const { return window_ && window_->cancelled(); }

  // The report of the member passes (a message and a percentage) shown in the window. Valid
  // while this scope lasts.
  std::function<void(const std::string&, int)> reporter() const {
    return [this](const std::string& message, int percent) { update(percent, std::string(), message); };
  }

 private:
  StatusWindow* window_;
};

}  // namespace planeditor::model
