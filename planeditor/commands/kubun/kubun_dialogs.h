#pragma once
// The category commands' part of the command context: the code dialog frmKubunID and the
// category window, which the main window answers. Both the structure division (85) and the
// category window's own ID selection ask the code through it.
#include <functional>
#include <string>

namespace planeditor::commands::kubun {

// What the code dialog leaves after it closed: 確定 pressed, and the code (empty when the code
// box names no division of the list, so the caller asks before clearing).
struct KubunIdAnswer {
  bool confirmed = false;
  std::string code;
};

// The context's category part. Unset, or without a dialog: every code dialog is cancelled.
struct KubunDialogs {
  // frmKubunID modally, its code box preset (whole text selected).
  std::function<KubunIdAnswer(const std::string& preset)> askKubunId;
  // The category window (command 49), modally.
  std::function<void()> showKubunSetting;
};

}  // namespace planeditor::commands::kubun
