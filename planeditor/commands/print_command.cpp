#include "planeditor/commands/print_command.h"

namespace planeditor::commands {

PrintCommand::PrintCommand(CommandManager& manager, DrawingControl& plan, Opener open)
    : DialogCommand(manager, std::move(open), "印刷", "ダイアログで物件情報を設定してください。"), plan_(plan) {}

bool PrintCommand::onText(const std::string& text, short) {
  if (text == kDlgOkEnd || text == kDlgCancelEnd) return closeDialog(), true;
  if (text == kDlgScaleEnd && dialog()) {
    manager_.setGuide("印刷の基準点を入力してください。 Enter : 原点");
    const auto [w, h] = dialog()->paperSize();
    const double s = dialog()->scale();
    plan_.setDragFrame(w * s, h * s);
    waiting_ = true;
    return false;
  }
  if (text == kEnter && waiting_) return printAt({0, 0});
  return false;
}

bool PrintCommand::onClick(short button, double x, double y, const std::string&) {
  if (waiting_ && button == 1) return printAt({x, y});
  return false;
}

void PrintCommand::finish() {
  plan_.resetDrag();
  closeDialog();
}

bool PrintCommand::printAt(platform::cad::Point origin) {
  plan_.resetDrag();
  if (dialog()) dialog()->printOut(origin);
  closeDialog();
  return true;
}

}  // namespace planeditor::commands
