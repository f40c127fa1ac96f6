#pragma once
// frmmain, the plan editor's one main window: the plan, earthwork and reference drawings, the
// menus and tool panels, the member tree, the placement frames, the guidance lines and the
// floor text. Menu items and tool buttons start command numbers through the command manager;
// the drawings' mouse and key events become its events, pans and zooms.
#include <QMainWindow>
#include <QPointer>
#include <optional>
#include <functional>
#include <memory>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/floor_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/placement_frame.h"
#include "planeditor/shell/host/window_host.h"
#include "planeditor/views/drawing/view_control.h"
#include "platform/cad/view/drawing_view.h"
#include "ui/frame/action_registry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace planeditor::shell {

class frmDispChgCurFlr;
class PlacementFrames;

// The commands' operations on a drawing of the window, the view calls included.
class WindowDrawing : public views::drawing::ViewControl {
 public:
  using ViewControl::ViewControl;
  void zoomFit() override { view().zoomFit(); }
  platform::cad::Rect viewArea() const override { return view().viewArea(); }
  void setViewArea(const platform::cad::Rect& area) override { view().setViewArea(area); }
  void setDragFrame(double width, double height) override { view().setDragFrame(width, height); }
};

// The lowest text the window's drawings draw, in pixels; lower ones are left out.
inline constexpr double kReadableTextPixels = 8;

using host::DrawingSlot;

// The per-user hidden setting (application "ZAV5", section "CL", key "PASS"); empty when absent.
QString getPassSetting();

class frmmain : public QMainWindow,
                public commands::CommandHost,
                public commands::MessageBox,
                public host::WindowHost {
  Q_OBJECT
 public:
  explicit frmmain(model::EditorContext& context, QWidget* parent = nullptr);
  ~frmmain() override;

  // The load sequence after the data was read: layers shown for the first storey, the view
  // from the settings, plan-mode menus, the member tree.
  void loadPlan();
  // "終了(&X)": the window closes as its close box closes it, in earthwork mode too (the save
  // question asked); false when it stayed (Cancel, a failed save).
  bool exitProgram();
  // The end of the desktop session: as exitProgram, but refused without a word while a modal
  // dialog or box of the editor is open, so what was typed in it is neither dropped nor saved
  // past; the dialog stays as it was.
  bool closeAsTheSessionEnds();

  commands::CommandManager& manager() override { return manager_; }
  ui::ActionRegistry& actions() { return actions_; }
  model::EditorContext& context() override { return context_; }
  commands::place::PlaceServices& placeServices() { return *commands_->place; }
  DrawingSlot planDrawing() const override { return plan_; }
  DrawingSlot soilDrawing() const override { return soil_; }
  DrawingSlot referenceDrawing() const override { return reference_; }
  QTreeWidget* memberTree() const { return tvSpart_; }
  QString floorText() const;
  QString guide() const;
  QString comName() const;
  frmDispChgCurFlr* floorDialog() const;

  // Plan mode (true) or earthwork mode (false): menus, tool panels, drawings, member tree and the
  // items of the hidden setting.
  void setSystemMenu(bool plan) override;
  // Lays the drawings, the reference panel and the member tree out for the reference layout.
  void resizeForm() override;
  // The key handling of a drawing: pans, zooms, redraws, angle and automatic snapping.
  void cadKeyDown(commands::DrawingControl& control, int key, bool planOrSoil);
  // Shift and Ctrl released: the angle constraint (beam and wall chains, the outline commands)
  // and the snap of the measuring and outline commands off.
  void cadKeyUp(commands::DrawingControl& control, int key);
  bool planChainRunning() const;  // a beam (56) or wall (59) placement on the plan
  bool soilOutlineRunning() const;
  // Shows the current storey (layers, floor text) and, with redraw, draws the plan again.
  bool chgCurFloor(bool redraw) override;
  // Rebuilds the member tree for the current storey; hidden in earthwork mode.
  void setSpartTree() override;
  // The member display switches on the shown storey, and the fills of the members whose
  // figures were shown or hidden by them.
  void applyMemberDisplay();
  // The level labels and the thickening legend switched off before the drawing on show
  // changes (restore false) and back on afterwards (restore true).
  void saveDispMode(bool restore) override;
  const commands::PlusLegend& plusLegend() const { return plusLegend_; }
  // The placement frame of the running command (code -1: none), its section lists filled.
  void setPutFrame(int code);
  model::PlacementFrame& placementFrame() override { return placementFrame_; }
  PlacementFrames* placementFrames() const { return placementFrames_; }
  // The section chosen in the frame for the kind (its index in its list).
  std::optional<int> getSpListIdx(int kind) const;
  // Locks or unlocks the whole window while a command shows a dialog of its own.
  void setFormEnabled(bool enabled) override;
  // The thickening display's dialog: columns, beams, walls ticked; nullopt when cancelled.
  std::optional<std::array<bool, 3>> chooseThickenedKinds();
  // The grid names at the edges of the visible area, after every change of it.
  void dispBlNameView();
  // The names of the grid lines (the grid model gives them; none until it is in place).
  void setGridNames(std::function<std::string(platform::cad::ElementNo)> nameOf) { gridNameOf_ = std::move(nameOf); }
  int gridNameLabelCount() const { return static_cast<int>(gridLabels_.size()); }

  // The drawings' events as the window receives them (drawing coordinates).
  void planMousePress(int button, double x, double y);
  void soilMousePress(int button, double x, double y);
  void planMouseRelease(int button, double x, double y, Qt::KeyboardModifiers modifiers);
  void referenceMousePress(int button, double x, double y);
  void planWheel(int delta);
  // An arrow key while a placement chain takes key input: the distance dialog, then its point.
  void keyInputPoint(int key);

  // CommandHost
  void showTexts(bool reference, const std::string& comName, const std::string& guide) override;
  void setUndoItemEnabled(bool enabled) override;
  void setBusy(bool busy) override;
  void setPlanAutoSnap(bool on) override;
  // The start point of a placement chain (g_bKeyOn): every command start ends it.
  void setKeyOn(bool on) override;
  void idleAfterEvent() override;
  void idleAfterStart(int number) override;
  void afterStart() override;
  void focusDrawings() override;
  void redrawDrawing(bool reference) override;
  void pumpEvents() override;
  void paintPending() override;
  // MessageBox
  void inform(const std::string& text) override;
  void informNotice(const std::string& text) override;
  void warn(const std::string& text) override;
  void beep() override;
  void showDistanceDialog(const std::string& text) override;
  void setClipboardText(const std::string& text) override;
  void informTitled(const std::string& title, const std::string& text) override;
  void warnTitled(const std::string& title, const std::string& text) override;
  void promptTitled(const std::string& title, const std::string& text) override;
  bool askOkCancel(const std::string& text) override;
  bool askOkCancelNotice(const std::string& text) override;
  bool askOkCancelWarning(const std::string& text) override;
  bool askOkCancelTitled(const std::string& title, const std::string& text) override;
  bool askOkCancelInformTitled(const std::string& title, const std::string& text) override;
  bool askYesNoWarning(const std::string& title, const std::string& text) override;
  bool askYesNoTitled(const std::string& title, const std::string& text) override;

  // The remembered start point of the running command (g_dStX, g_dStY) and its flag.
  bool keyOn() const { return keyOn_; }
  // 1 while a right click opens the property command.
  int spEdit() const override { return spEdit_; }

  // WindowHost
  QWidget* hostWidget() override { return this; }
  commands::CommandContext& commandContext() override { return *commands_; }
  commands::MessageBox& messageBox() override { return *this; }
  void updateFloorText(const std::string& text) override;
  bool editMemberByName(const std::string& group) override;
  bool frameOptionChecked(const QString& name) const override;
  void setSoilLastPoint(std::optional<platform::cad::Point> point) override { soilLastPoint_ = point; }
  std::optional<std::string> choosePrinter(const std::string& current) override;
  std::pair<double, double> printablePaper() const override;
  std::optional<commands::PagePainter> pagePainter(const platform::cad::Document& drawing, const QString& pdfFile,
                                                   QWidget* parent) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DrawingSlot makeDrawing(platform::cad::Document& document, QWidget* parent);
  // The window's own keys (Ctrl+Alt+P, W, D); true when the key was one of them.
  bool windowKey(const QKeyEvent& event);
  // A typed key: printable characters build the entered text in the command-name box (the
  // first one after a command showed its name replaces the name), then the key router runs.
  void typeKey(int ascii, const QString& text);
  void buildMenus();
  void buildSoilMenus();
  void buildToolPanels();
  void buildFrames();
  void registerWindowCommands();
  void triggerItem(const struct MenuItem& item, QAction* action);
  // The ticks of the level-label and legend items as the switches stand (a command may have
  // turned the legend off or on behind the menu).
  void showDispChecks();
  void applyHiddenSetting();
  void treeClicked(QTreeWidgetItem* item);
  void selectTreeMark(const QString& kind, const QString& mark);
  void redrawMode();
  // The save question at closing: true when the window may close.
  bool askSave();

  model::EditorContext& context_;
  commands::CommandManager manager_;
  ui::ActionRegistry actions_;
  std::vector<std::unique_ptr<WindowDrawing>> controls_;
  DrawingSlot plan_;
  DrawingSlot soil_;
  DrawingSlot reference_;
  commands::PlusLegend plusLegend_;
  model::PlacementFrame placementFrame_;
  PlacementFrames* placementFrames_ = nullptr;
  QWidget* refTools_ = nullptr;
  // The member placement commands' view of the placement frames, and their shared state.
  commands::place::FunctionPlaceFrame placeFrame_;
  // What every command is built from (the parts above, the dialogs' hooks).
  std::unique_ptr<commands::CommandContext> commands_;
  commands::DispModeSaver dispModeSaver_;

  QPushButton* cmdRfcolorChg_ = nullptr;
  QWidget* picSpart_ = nullptr;
  QTreeWidget* tvSpart_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* picRcMenu_ = nullptr;
  QWidget* picSoilMenu_ = nullptr;
  QWidget* frmRef_ = nullptr;
  QWidget* drawings_ = nullptr;
  QLabel* lblGuid_ = nullptr;
  QLineEdit* txtComname_ = nullptr;
  QLabel* lblGuid2_ = nullptr;
  QLineEdit* txtComname2_ = nullptr;
  QLineEdit* txtFlrInf_ = nullptr;
  QGroupBox* frmSpPart_ = nullptr;
  std::vector<QMenu*> planMenus_;
  std::vector<QMenu*> soilMenus_;
  bool soilMenusBuilt_ = false;
  QPointer<frmDispChgCurFlr> floorDialog_;
  bool keyOn_ = false;
  int spEdit_ = 0;
  bool cbLock_ = true;
  bool pendingFrameVisible_ = false;
  bool savedFrameVisible_ = false;
  platform::cad::Point middlePress_;
  // The last point of an overall-excavation or retaining-line outline: the Shift key's base.
  std::optional<platform::cad::Point> soilLastPoint_;
  QString rememberedKind_;
  bool closing_ = false;
  const void* typingFor_ = nullptr;
  std::function<std::string(platform::cad::ElementNo)> gridNameOf_;
  std::vector<int> gridLabels_;
};

}  // namespace planeditor::shell
