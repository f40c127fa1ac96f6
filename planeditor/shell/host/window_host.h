#pragma once
// What the command families' parts ask of the plan editor's main window. Each family builds its
// part of the command context in its own shell folder from this, and the window keeps its layout
// and one line per family; the window implements it, so the folders need not reach the window.
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/plan_print.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/document.h"
#include "platform/cad/view/drawing_view.h"

class QWidget;

namespace planeditor::shell::host {

// A drawing on the window: its view and the operations commands ask of it.
struct DrawingSlot {
  platform::cad::view::DrawingView* widget = nullptr;
  commands::DrawingControl* control = nullptr;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // The parent of the families' dialogs and screens.
  virtual QWidget* hostWidget() = 0;
  virtual model::EditorContext& context() = 0;
  virtual commands::CommandManager& manager() = 0;
  virtual commands::CommandContext& commandContext() = 0;
  virtual commands::MessageBox& messageBox() = 0;
  virtual DrawingSlot planDrawing() const = 0;
  virtual DrawingSlot soilDrawing() const = 0;
  virtual DrawingSlot referenceDrawing() const = 0;

  // Plan mode (true) or earthwork mode (false).
  virtual void setSystemMenu(bool plan) = 0;
  virtual void saveDispMode(bool restore) = 0;
  virtual bool chgCurFloor(bool redraw) = 0;
  virtual void setSpartTree() = 0;
  virtual void updateFloorText(const std::string& text) = 0;
  virtual void resizeForm() = 0;
  virtual void setFormEnabled(bool enabled) = 0;
  // The property screen of the plan member of the group; true when a change was written.
  virtual bool editMemberByName(const std::string& group) = 0;
  // 1 while a right click opens the property command.
  virtual int spEdit() const = 0;

  // The placement frames: their state, and whether the option of the name is checked.
  virtual model::PlacementFrame& placementFrame() = 0;
  virtual bool frameOptionChecked(const QString& name) const = 0;
  // The last point of an earthwork outline (the Shift key's base); nullopt when there is none.
  virtual void setSoilLastPoint(std::optional<platform::cad::Point> point) = 0;

  // The printer setting's dialog over the current printer, orientation and copies: the printer
  // chosen (the orientation and copies kept with it for every print); nullopt when cancelled.
  virtual std::optional<std::string> choosePrinter(const std::string& current) = 0;
  // The printable size in millimetres of the chosen printer's page.
  virtual std::pair<double, double> printablePaper() const = 0;
  // The page painter of a print of the drawing (to the printer, else to the PDF file, asked for
  // first when none is given); nullopt when the user gave the print up at that question.
  virtual std::optional<commands::PagePainter> pagePainter(const platform::cad::Document& drawing,
                                                           const QString& pdfFile, QWidget* parent) = 0;
};

}  // namespace planeditor::shell::host
