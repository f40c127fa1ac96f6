#pragma once
// Command 2, the print: the window's print dialog (modeless) sets what prints; kDlgScaleEnd asks
// for the origin of a print by scale (a frame of the paper follows the pointer until a click, or
// Enter for the drawing's origin), kDlgOkEnd and kDlgCancelEnd end the command.
#include <optional>
#include <utility>

#include "planeditor/commands/dialog_command.h"
#include "planeditor/commands/drawing_control.h"
#include "platform/cad/document.h"

namespace planeditor::commands {

// What the command asks of the print dialog.
class PrintDialog : public CommandDialog {
 public:
  // The paper's printable size in millimetres, and the scale chosen.
  virtual std::pair<double, double> paperSize() const = 0;
  virtual double scale() const = 0;
  // Prints at the origin (by scale) or the visible area (no origin).
  virtual void printOut(const std::optional<platform::cad::Point>& origin) = 0;
};

class PrintCommand : public DialogCommand<PrintDialog> {
 public:
  PrintCommand(CommandManager& manager, DrawingControl& plan, Opener open);

 protected:
  bool onText(const std::string& text, short button) override;
  bool onClick(short button, double x, double y, const std::string& text) override;
  void finish() override;

 private:
  bool printAt(platform::cad::Point origin);
  DrawingControl& plan_;
  bool waiting_ = false;
};

}  // namespace planeditor::commands
