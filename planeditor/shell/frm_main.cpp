/*
 * Builds the plan editor's main window and ties its three drawings (plan, earthwork, reference),
 * menus, tool buttons and member tree to one command manager. Menus and buttons start commands by
 * number; mouse and key input either moves a view or becomes an event for the running command. The
 * shared editor context carries the state, above all sysMode (0 plan, 1 earthwork), which decides
 * the drawing, menus and panels in use. The constructor has to make the drawings before the
 * command context, and register the commands before the menus and panels, which leave out commands
 * the manager does not know. The other methods answer the commands' requests for dialogs,
 * messages, texts and redraws, and ask about saving when the window closes.
 */
#include "planeditor/properties/screens/qt_text.h"
#include "planeditor/shell/frm_main.h"

#include "planeditor/model/member/edit_by_name.h"

#include "planeditor/model/earthwork/soil_fills.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "planeditor/commands/calc/calculation_command.h"
#include "planeditor/commands/editor_commands.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/commands/floor_switch_command.h"
#include "planeditor/commands/highlight_commands.h"
#include "planeditor/commands/model_services.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/commands/window/window_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/level_labels.h"
#include "planeditor/model/member_display.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/members.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/plan_drawing.h"
#include "planeditor/model/sections.h"
#include "planeditor/shell/dialogs/frm_status.h"
#include "planeditor/shell/earthwork/earthwork_part.h"
#include "planeditor/shell/elevation/elevation_part.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/dialogs/grid_registration.h"
#include "planeditor/shell/dialogs/list_add_dialogs.h"
#include "planeditor/shell/edit_dialogs/edit_part.h"
#include "planeditor/shell/frm_disp_chg_cur_flr.h"
#include "planeditor/shell/frm_disp_spart.h"
#include "planeditor/shell/host/dialog_adapter.h"
#include "planeditor/shell/frm_file_print.h"
#include "planeditor/shell/frm_opt_dialogs.h"
#include "planeditor/shell/kubun/kubun_part.h"
#include "planeditor/shell/menu_tables.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "planeditor/shell/place_dialogs/placement_part.h"
#include "planeditor/shell/placement_frames.h"
#include "planeditor/shell/property/property_part.h"
#include "planeditor/shell/reference/reference_part.h"
#include "planeditor/shell/view3d/view3d_part.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"
#include "ui/services/session_end.h"
#include "ui/widgets/flow_layout.h"

namespace planeditor::shell {

using properties::screens::qt;

using commands::Event;
using commands::EventId;

namespace {

// Virtual key codes of the keys the drawings handle.
enum Vk : int {
  // These are the Windows virtual-key numbers. The drawing views report keys in that form and
  // cadKeyDown() switches on them, so a key that arrives as a Qt event is first brought to the
  // same numbers by virtualKey().
  kVkShift = 16, kVkControl = 17, kVkPageUp = 33, kVkPageDown = 34, kVkLeft = 37, kVkUp = 38, kVkRight = 39,
  kVkDown = 40, kVkAdd = 107, kVkSubtract = 109, kVkF1 = 112
};

// Gives the code cadKeyDown() and cadKeyUp() work with. With nullopt the key is no navigation key,
// and keyPressEvent() goes on to try it as a typed character.
std::optional<int> virtualKey(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    case Qt::Key_PageUp: return kVkPageUp;
    case Qt::Key_PageDown: return kVkPageDown;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    // Plus and minus zoom from the numeric keypad alone. On the main keys they give nullopt and
    // stay characters, so a minus sign can be typed for a command.
    case Qt::Key_Plus: return (e.modifiers() & Qt::KeypadModifier) ? std::optional<int>(kVkAdd) : std::nullopt;
    case Qt::Key_Minus: return (e.modifiers() & Qt::KeypadModifier) ? std::optional<int>(kVkSubtract) : std::nullopt;
    case Qt::Key_F1: return kVkF1;
    default: return std::nullopt;
  }
}

// The character code the command manager's key router takes; nullopt for keys without one.
std::optional<int> keyAscii(const QKeyEvent& e) {
  // Escape, Enter and Backspace are matched by key, because their codes 27, 13 and 8 lie below 32
  // and the text test further down would turn them away.
  switch (e.key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  // Other keys count by the first character of their text. Keys without text, and texts that begin
  // with a control code below 32, give nullopt and are not routed as characters.
  const QString text = e.text();
  if (text.isEmpty() || text.at(0).unicode() < 32) return std::nullopt;
  return static_cast<int>(text.at(0).unicode());
}

// The placement a mark node of the member tree starts.
int placementOfKind(const QString& kindText) {
  // Command numbers by the caption of a top node. treeClicked() looks up the parent's text here,
  // so a caption changed in the tree has to be changed here as well; one that is not listed gives
  // 0.
  static const std::map<QString, int> kPlacement{
      {"独立基礎", 50}, {"連続基礎", 51}, {"柱", 54},     {"SB柱", 55},     {"壁", 59},
      {"梁", 56},       {"床", 57},       {"礎版", 52},   {"パラペット", 62}, {"階段", 61},
      {"壁建具", 60},   {"耐圧開口", 53}, {"床開口", 58}, {"スリーブ", 63}};
  const auto it = kPlacement.find(kindText);
  return it == kPlacement.end() ? 0 : it->second;
}

// Picks the buttons that go to the tool strip above the reference drawing. CommandR(1) is left out
// on purpose: it is the switch kept on the plan's panel.
bool referencePanelButton(const ToolButton& b) {
  const std::string array = b.array;
  return array == "CommandG" || (array == "CommandR" && b.index != 1) || (array == "CommandA" && (b.index == 8 || b.index == 9)) ||
         (array == "CommandB" && b.index == 5);
}

}  // namespace

// Reads one text of the user's stored settings, an empty one when the entry does not exist.
// applyHiddenSetting() compares it with kHiddenSettingValue.
QString getPassSetting() {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZAV5"), QStringLiteral("ZAV5"));
  return settings.value(QStringLiteral("CL/PASS")).toString();
}

// Makes a view on a document and the WindowDrawing through which commands reach that view. Qt's
// parent owns the view and controls_ owns the wrapper; the slot returned holds bare pointers to
// both. The view is given the document's address, so the document has to outlive it.
DrawingSlot frmmain::makeDrawing(platform::cad::Document& document, QWidget* parent) {
  auto* view = new platform::cad::view::DrawingView(parent);
  view->setDocument(&document);
  view->setMinimumSize(200, 150);
  // Texts lower than a readable size are left out, as the smallest mark texts always were: grid
  // names and dimensions of 4 or 5 pixels at the whole-plan zoom are smudges. Zooming in brings
  // them back (and the edge labels, once the lines run off the view).
  auto options = view->renderOptions();
  options.minTextPixels = kReadableTextPixels;
  view->setRenderOptions(options);
  // Lets eventFilter() see characters typed on the view, and key releases, before the view handles
  // them.
  view->installEventFilter(this);
  controls_.push_back(std::make_unique<WindowDrawing>(*view));
  return {view, controls_.back().get()};
}

frmmain::frmmain(model::EditorContext& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      manager_(*this, context.plan),
      actions_(this),
      placementFrame_(context.frame, [this](const std::string& notice) {
        // What the user picks in a placement frame reaches the running command as a notice event,
        // by the same way as other input.
        manager_.commandEvent(Event::notice(notice));
      }) {
  setObjectName(QStringLiteral("frmmain"));
  // The display, check and copy routines read members and grid through the plan's own models.
  context_.members = commands::modelServices(context_);
  model::grid::useRecordMemberLink(context_);
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 4);

  auto* panels = new QHBoxLayout;
  picRcMenu_ = new QWidget(central);
  picRcMenu_->setObjectName(QStringLiteral("picRcMenu"));
  picSoilMenu_ = new QWidget(central);
  picSoilMenu_->setObjectName(QStringLiteral("picSoilMenu"));
  // The tool buttons wrap onto a second row where the screen is narrower than the row.
  new ui::FlowLayout(picRcMenu_);
  new ui::FlowLayout(picSoilMenu_);
  for (QWidget* p : {picRcMenu_, picSoilMenu_}) p->layout()->setContentsMargins(0, 0, 0, 0);
  panels->addWidget(picRcMenu_);
  panels->addWidget(picSoilMenu_);
  panels->addStretch();
  column->addLayout(panels);

  splitter_ = new QSplitter(Qt::Horizontal, central);
  picSpart_ = new QWidget(splitter_);
  picSpart_->setObjectName(QStringLiteral("picSpart"));
  auto* treeColumn = new QVBoxLayout(picSpart_);
  treeColumn->setContentsMargins(0, 0, 0, 0);
  tvSpart_ = new QTreeWidget(picSpart_);
  tvSpart_->setObjectName(QStringLiteral("tvSpart"));
  tvSpart_->setHeaderHidden(true);
  // Key releases on the tree are watched in eventFilter(), so that walking it with the arrow keys
  // works like clicking.
  tvSpart_->installEventFilter(this);
  treeColumn->addWidget(tvSpart_, 1);
  frmSpPart_ = new QGroupBox(picSpart_);
  treeColumn->addWidget(frmSpPart_);

  // The plan, the earthwork drawing and the reference panel share this row. They are only created
  // here as children; resizeForm() puts into the row those that the mode and the reference layout
  // call for.
  drawings_ = new QWidget(splitter_);
  auto* drawingRow = new QHBoxLayout(drawings_);
  drawingRow->setContentsMargins(0, 0, 0, 0);
  plan_ = makeDrawing(context_.plan, drawings_);
  // The plan's colour table holds the members' colours from entry 0; the background and the
  // selection have entries of their own there.
  plan_.widget->setBackgroundColor(model::kColBack);
  plan_.widget->setSelectColor(model::kColSelelm);
  soil_ = makeDrawing(context_.soil, drawings_);
  // The earthwork colour table keeps the background and the selection at entries of its own.
  soil_.widget->setBackgroundColor(model::earthwork::kSoilColBack);
  soil_.widget->setSelectColor(model::earthwork::kSoilColSelelm);
  // The earthwork outlines snap to the end points and crossings of what is drawn, nothing else.
  platform::cad::view::SnapOptions soilSnap;
  soilSnap.middles = soilSnap.centres = soilSnap.marks = false;
  soil_.widget->setSnapOptions(soilSnap);
  frmRef_ = new QWidget(drawings_);
  frmRef_->setObjectName(QStringLiteral("frmRef"));
  auto* refColumn = new QVBoxLayout(frmRef_);
  refColumn->setContentsMargins(0, 0, 0, 0);
  // The reference view sits in frmRef_ together with its tools, texts and background button, so
  // showing or hiding that one panel takes them all along.
  reference_ = makeDrawing(context_.reference, frmRef_);
  refColumn->addWidget(reference_.widget, 1);
  auto* refTexts = new QHBoxLayout;
  txtComname2_ = new QLineEdit(frmRef_);
  txtComname2_->setReadOnly(true);
  txtComname2_->setMaximumWidth(180);
  lblGuid2_ = new QLabel(frmRef_);
  cmdRfcolorChg_ = new QPushButton(QStringLiteral("背景"), frmRef_);
  cmdRfcolorChg_->setObjectName(QStringLiteral("cmdRfcolorChg"));
  refTexts->addWidget(txtComname2_);
  refTexts->addWidget(lblGuid2_, 1);
  refTexts->addWidget(cmdRfcolorChg_);
  refColumn->addLayout(refTexts);
  // The reference drawing's own tools ride with its panel; the switch that shows the panel stays
  // on the plan's tool panel, where it can be reached while the panel is hidden.
  refTools_ = new QWidget(frmRef_);
  refTools_->setObjectName(QStringLiteral("picRefMenu"));
  new ui::FlowLayout(refTools_);
  refTools_->layout()->setContentsMargins(0, 0, 0, 0);
  // Index 0 puts the tools above the view, although the view was added first.
  refColumn->insertWidget(0, refTools_);
  plan_.widget->setObjectName(QStringLiteral("CADBuilder"));
  soil_.widget->setObjectName(QStringLiteral("CADBuilderSc"));
  reference_.widget->setObjectName(QStringLiteral("CADBuilderRef"));
  splitter_->addWidget(picSpart_);
  splitter_->addWidget(drawings_);
  // Index 1 is the drawing area: it takes the added width when the window grows, while the tree
  // column keeps its own. The sizes below set the starting ratio, 220 to 1200.
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({220, 1200});
  column->addWidget(splitter_, 1);

  auto* texts = new QHBoxLayout;
  txtComname_ = new QLineEdit(central);
  txtComname_->setObjectName(QStringLiteral("txtComname"));
  txtComname_->setReadOnly(true);
  txtComname_->setMaximumWidth(200);
  lblGuid_ = new QLabel(central);
  lblGuid_->setObjectName(QStringLiteral("lblGuid"));
  txtFlrInf_ = new QLineEdit(central);
  txtFlrInf_->setObjectName(QStringLiteral("txtFlrInf"));
  txtFlrInf_->setReadOnly(true);
  txtFlrInf_->setMaximumWidth(160);
  texts->addWidget(txtComname_);
  texts->addWidget(lblGuid_, 1);
  texts->addWidget(txtFlrInf_);
  column->addLayout(texts);
  setCentralWidget(central);
  statusBar()->showMessage(QString());

  // The window pans the plan itself (a drag of more than one unit in x or in y); the reference
  // drawing pans on a right-button drag.
  plan_.widget->setPanButton(0);
  reference_.widget->setPanButton(2);
  using platform::cad::view::DrawingView;
  // Turns the view's shift bits into Qt modifiers for planMouseRelease(), which does not pan while
  // one of these keys is held.
  auto modifiers = [](int shift) {
    Qt::KeyboardModifiers m;
    if (shift & platform::cad::view::kShiftKey) m |= Qt::ShiftModifier;
    if (shift & platform::cad::view::kCtrlKey) m |= Qt::ControlModifier;
    if (shift & platform::cad::view::kAltKey) m |= Qt::AltModifier;
    return m;
  };
  // The plan and the earthwork drawing share these connections. The lambdas copy the flag and the
  // control pointer, since the loop variable is gone by the time a signal arrives.
  for (const DrawingSlot* slot : {&plan_, &soil_}) {
    const bool plan = slot == &plan_;
    connect(slot->widget, &DrawingView::mousePress, this, [this, plan](int b, int, double x, double y) {
      if (plan) planMousePress(b, x, y);
      else soilMousePress(b, x, y);
    });
    // Only the plan needs its releases here, as they finish the pan that planMousePress() began. A
    // release on the earthwork drawing does nothing.
    connect(slot->widget, &DrawingView::mouseRelease, this, [this, plan, modifiers](int b, int shift, double x, double y) {
      if (plan) planMouseRelease(b, x, y, modifiers(shift));
    });
    commands::DrawingControl* control = slot->control;
    // Each drawing's wheel zooms that drawing; only the plan's is held while the window is locked.
    if (plan)
      connect(slot->widget, &DrawingView::wheelTurned, this, [this](int delta16) { planWheel(delta16 & 0x8000 ? -1 : 1); });
    else
      connect(slot->widget, &DrawingView::wheelTurned, this,
              [this, control](int delta16) { cadKeyDown(*control, delta16 & 0x8000 ? kVkSubtract : kVkAdd, true); });
    // The control is captured with the connection, so a key moves the drawing it was pressed on.
    connect(slot->widget, &DrawingView::keyDown, this, [this, control](int vk, int) { cadKeyDown(*control, vk, true); });
  }
  // The earthwork drawing pans itself on a middle drag; the grid names go to its new edges and it
  // takes the focus.
  connect(soil_.widget, &DrawingView::viewDragged, this, [this] {
    // Outside earthwork mode dispBlNameView() would work on the plan's names and not on this
    // drawing's.
    if (context_.sysMode != 1) return;
    dispBlNameView();
    soil_.control->redraw();
    soil_.control->focus();
  });
  connect(reference_.widget, &DrawingView::mousePress, this,
          [this](int b, int, double x, double y) { referenceMousePress(b, x, y); });
  // The wheel step is judged by bit 0x8000, the sign of a 16-bit number, as for the other two
  // drawings: 120 leaves it clear and zooms in, while -120 is 0xFF88, has it set and zooms out.
  // 107 and 109 are the values of kVkAdd and kVkSubtract.
  connect(reference_.widget, &DrawingView::wheelTurned, this,
          [this](int delta16) { cadKeyDown(*reference_.control, delta16 & 0x8000 ? 109 : 107, false); });
  connect(reference_.widget, &DrawingView::keyDown, this,
          [this](int vk, int) { cadKeyDown(*reference_.control, vk, false); });
  // Holds references to the manager, the editor state, two drawing controls and this window as
  // host. The registrations and attachments below build on it, so it has to exist before them.
  commands_ = std::make_unique<commands::CommandContext>(manager_, context_, *plan_.control, *soil_.control, *this);
  commands_->frame = &placeFrame_;
  // Callbacks that let the editor commands renew the grid names, the level texts and the legend
  // without knowing the window. They read the context when called, so the legend follows the
  // current plusDisp.
  commands_->editorHooks = {[this] { dispBlNameView(); }, [this] { model::drawLevelText(context_); },
                            [this] { plusLegend_.show(*plan_.control, context_.plusDisp); }};
  commands::registerEditorCommands(*commands_);
  registerWindowCommands();
  view3d::attachView3D(*this);
  earthwork::attachEarthwork(*this);
  reference::attachReference(*this);
  reference::attachBackgroundButton(*this, cmdRfcolorChg_);
  elevation::attachElevation(*this);
  context_.status = dialogs::frmStatusWindow(this);
  dialogs::registerGridDialogs(*commands_, this, [this] { dispBlNameView(); });
  dialogs::registerListCommands(*commands_, [this] { setSpartTree(); });
  // A changed list rebuilds the tree. The last callback does nothing while no command runs, so it
  // brings up no placement frame without a command to use it.
  dialogs::attachListAddition(context_, tvSpart_, [this] { setSpartTree(); }, [this](int kind) {
    if (manager_.depth() > 0) setPutFrame(kind);
  }, this);
  connectPlaceFrame(*this, placeFrame_);
  place_dialogs::attachPlacement(*this);
  kubun::attachKubun(*this);
  edit_dialogs::attachEdit(*this);
  property::attachProperty(*this);
  setGridNames(dialogs::gridLineNames(context_));
  buildMenus();
  buildToolPanels();
  buildFrames();
  resizeForm();
  // Both text lines start empty with the idle guide: false writes the plan's line, true the
  // reference drawing's.
  showTexts(false, "", commands::kIdleGuide);
  showTexts(true, "", commands::kIdleGuide);
}

frmmain::~frmmain() {
  // The grid kept beside the editor state ends with the editor: a later state at the same
  // address must not find this plan's grid.
  model::grid::forgetPlanGrid(context_);
}

// --- Commands that open the window's dialogs -----------------------------------------------------

namespace {

// The storey dialog as the storey switch command sees it.
class FloorDialogAdapter : public host::DialogAdapter<commands::FloorDialog, frmDispChgCurFlr> {
 public:
  explicit FloorDialogAdapter(frmmain& window) : DialogAdapter(new frmDispChgCurFlr(window), true) {}
  int copySourceFloor() const override { return dialog_->copySourceFloor(); }
  std::vector<int> copyTargetFloors() const override { return dialog_->copyTargetFloors(); }
  bool columnsOnly() const override { return dialog_->columnsOnly(); }
  void buildList() override { dialog_->buildList(); }
  bool saveOnSwitch() const override { return dialog_->saveOnSwitch(); }
  bool floorChanged() const override { return dialog_->floorChanged(); }

};

}  // namespace

// Opens the printer setting with the current printer and the orientation and copies held in the
// context. On OK those two are stored here, while the printer's name is only returned and left to
// the caller to keep. A cancel returns nullopt and changes nothing.
std::optional<std::string> frmmain::choosePrinter(const std::string& current) {
  const auto chosen = choosePrintSetup(this, {current, context_.printPortrait, context_.printCopies});
  if (!chosen) return std::nullopt;
  context_.printPortrait = chosen->portrait;
  context_.printCopies = chosen->copies;
  return chosen->printer;
}

// The shell:: is needed: inside the class the bare name would find this member and not the free
// function. The same holds for pagePainter() below.
std::pair<double, double> frmmain::printablePaper() const {
  return shell::printablePaper(context_.printerName, context_.printPortrait);
}

std::optional<commands::PagePainter> frmmain::pagePainter(const platform::cad::Document& drawing, const QString& pdfFile,
                                                          QWidget* parent) {
  return shell::pagePainter(context_, drawing, pdfFile, parent);
}

// False for an option that is not ticked, for a name no frame has, and before buildFrames() has
// made the frames; callers cannot tell these apart.
bool frmmain::frameOptionChecked(const QString& name) const {
  const auto* b = placementFrames_ ? placementFrames_->option(name) : nullptr;
  return b && b->isChecked();
}

// Fills a table of callbacks by which the window commands open dialogs without knowing the Qt
// classes, then registers those commands and the calculation commands. The callbacks capture this
// window, so they may not be called after it is gone.
void frmmain::registerWindowCommands() {
  // Command 1 (save) is the file commands' own, registered with the grid dialogs.
  commands::window::WindowDialogs d;
  d.print = [this] { return openPrintDialog(*this); };
  d.floor = [this] { return std::make_unique<FloorDialogAdapter>(*this); };
  d.printer = [this](const std::string& current) { return choosePrinter(current); };
  d.confirmMaster = [] { return dialogs::confirmMasterSettings(); };
  d.settings = [this](bool master, const std::function<void()>& applied) {
    dialogs::runSettingsDialog(context_, master, applied, this);
  };
  // The dialog lives on the stack for one exec() call. It gets applied by reference, which
  // therefore has to stay valid only until the dialog closes; the ID search below does the same
  // with its search object.
  d.memberDisplay = [this](const std::function<void()>& applied) {
    ui::dialogs().run<int>(QStringLiteral("frmDispSpart"), [&] {
      frmDispSpart dialog(context_, applied, this);
      return dialog.exec();
    });
  };
  d.thickenedKinds = [this] { return chooseThickenedKinds(); };
  d.legend = &plusLegend_;
  d.enterKey = [this] {
    ui::dialogs().run<int>(QStringLiteral("frmOptEnterKey"), [this] {
      frmOptEnterKey dialog(context_, this);
      return dialog.exec();
    });
  };
  d.idSearch = [this](commands::IdSearch& search) {
    ui::dialogs().run<int>(QStringLiteral("frmOptIDSearch"), [&] {
      frmOptIDSearch dialog(context_, search, *plan_.control, this);
      return dialog.exec();
    });
  };
  d.busy = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  // The finished table becomes a shared constant object: the commands can hold on to it but not
  // alter it. It is set before the registration that follows, so the commands find it in place.
  commands_->window = std::make_shared<const commands::window::WindowDialogs>(std::move(d));
  commands::window::registerWindowCommands(*commands_);
  commands::calc::registerCalcCommands(*commands_);
}

// Edits the member named by its group. The edit routine works on the context's own stores by
// reference and calls back to repaint what it wrote; the plan is redrawn only when it reports a
// change, which is also the result returned.
bool frmmain::editMemberByName(const std::string& group) {
  auto& e = context_;
  model::member::EditByNameContext c{e.plan, e.data, e.spProperty, e.spCounters, e.spResults, e.spScreens, e.curFlr};
  c.index = &e.spIndex;
  c.beep = [] { QApplication::beep(); };
  // The member written back and the members following it show as the plan shows members.
  const model::member::FollowDisplay display = model::followDisplay(e);
  // Only the address is handed over, so the display object has to stay in this scope until the
  // edit call has returned.
  c.followDisplay = &display;
  // Called with the group written. Its fill is drawn first and the stacking order set afterwards,
  // so that the order takes in the new fill too.
  c.refresh = [&e](const std::string& written) {
    model::drawSpFill(e, written);
    model::setSpZOrder(e.plan);
    model::drawLevelText(e);
  };
  const bool changed = model::member::EditSpPropertyByName(c, group);
  if (changed) plan_.control->redraw();
  return changed;
}

// --- Menus and tool panels --------------------------------------------------------------------------

void frmmain::buildMenus() {
  // Builds the plan mode menus from the table. An item whose command is not registered is left
  // out, except for the three hidden setting items: they are built anyway, because
  // applyHiddenSetting() sets their visibility by name later.
  for (const Menu& menu : planMenus()) {
    QMenu* m = menuBar()->addMenu(QString::fromUtf8(menu.caption));
    m->setObjectName(QString::fromUtf8(menu.name));
    actions_.add(QString::fromUtf8(menu.name), m->menuAction());
    planMenus_.push_back(m);
    // A submenu is made when the first item naming it comes up, and later items of the same menu
    // with that name join it.
    std::map<std::string, QMenu*> submenus;
    // A separator is only remembered, then added before the next item that is really built. For A,
    // separator, B, separator, C with B left out, the menu shows A, one separator and C.
    // Separators at the top or the end never appear.
    bool any = false, pendingSeparator = false;
    for (const MenuItem& item : menu.items) {
      if (item.action == ItemAction::Separator) {
        pendingSeparator = any;
        continue;
      }
      const bool hiddenSetting = std::string(item.name) == kRefSwitchItem || std::string(item.name) == kBeamJoinItem ||
                                 std::string(item.name) == kWallJoinItem;
      const bool needsCommand = item.action == ItemAction::Command || item.action == ItemAction::Toggle ||
                                item.action == ItemAction::AskInvalid;
      if (needsCommand && !manager_.hasCommand(item.number) && !hiddenSetting) continue;
      QMenu* into = m;
      if (item.submenu) {
        auto& sub = submenus[item.submenu];
        if (!sub) sub = m->addMenu(QString::fromUtf8(item.submenu));
        into = sub;
      }
      if (pendingSeparator) into->addSeparator();
      pendingSeparator = false;
      QAction* a = into->addAction(QString::fromUtf8(item.caption));
      a->setObjectName(QString::fromUtf8(item.name));
      if (item.action == ItemAction::Toggle || item.action == ItemAction::JikuToggle) a->setCheckable(true);
      actions_.add(QString::fromUtf8(item.name), a);
      // The lambda keeps a copy of the table entry, so a later click does not depend on how long
      // the table lives.
      const MenuItem copy = item;
      connect(a, &QAction::triggered, this, [this, copy, a] { triggerItem(copy, a); });
      // Hidden setting items do not count. A menu with nothing else in it is marked empty below,
      // and setSystemMenu() then keeps it out of the menu bar.
      any = any || !hiddenSetting;
    }
    m->menuAction()->setProperty("empty", !any);
  }
  // With nothing done yet there is nothing to undo; setUndoItemEnabled() switches the item later.
  actions_.setEnabled(QStringLiteral("mnuEUndo"), false);
}

// Runs at each change to earthwork mode. The first run makes the menus and their items. Later runs
// find them by name, set the captions again and add items whose commands have been registered
// since; such late items land at the end of their menu.
void frmmain::buildSoilMenus() {
  const bool first = !soilMenusBuilt_;
  for (const Menu& menu : soilMenus()) {
    QMenu* m = nullptr;
    if (first) {
      m = menuBar()->addMenu(QString::fromUtf8(menu.caption));
      m->setObjectName(QString::fromUtf8(menu.name));
      actions_.add(QString::fromUtf8(menu.name), m->menuAction());
      soilMenus_.push_back(m);
    } else {
      m = findChild<QMenu*>(QString::fromUtf8(menu.name));
    }
    if (!m) continue;
    m->setTitle(QString::fromUtf8(menu.caption));
    bool any = false;
    for (const MenuItem& item : menu.items) {
      if (item.action == ItemAction::Separator) {
        // Separators are added in the first run alone, or each change to earthwork mode would put
        // in another set.
        if (first && any) m->addSeparator();
        continue;
      }
      if (item.action == ItemAction::Command && !manager_.hasCommand(item.number)) continue;
      // The first build registers the items: asking the registry for one it does not hold yet
      // would report it as a missing command.
      const QString name = QString::fromUtf8(item.name);
      QAction* a = actions_.contains(name) ? actions_.action(name) : nullptr;
      if (!a) {
        a = m->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(QString::fromUtf8(item.name));
        actions_.add(QString::fromUtf8(item.name), a);
        const MenuItem copy = item;
        connect(a, &QAction::triggered, this, [this, copy, a] { triggerItem(copy, a); });
      }
      a->setText(QString::fromUtf8(item.caption));
      any = true;
    }
    m->menuAction()->setProperty("empty", !any);
  }
  soilMenusBuilt_ = true;
}

void frmmain::triggerItem(const MenuItem& item, QAction* action) {
  switch (item.action) {
    case ItemAction::Command: manager_.commandStart(item.number); break;
    // Qt flips a checkable action before it sends the signal, so isChecked() is already the state
    // just chosen. It goes into the context first, because commandStart() is given nothing but the
    // number.
    case ItemAction::Toggle:
      if (item.number == 15) context_.levelDisp = action->isChecked();
      if (item.number == 27) context_.plusDisp = action->isChecked();
      manager_.commandStart(item.number);
      break;
    case ItemAction::Redraw: redrawMode(); break;
    case ItemAction::Exit: exitProgram(); break;
    case ItemAction::JikuToggle: context_.jikuDisp = action->isChecked() ? 1 : 0; break;
    case ItemAction::AskInvalid:
      // Any answer except No starts the search.
      if (ui::messages().show({"", "不正要素検索を開始しますか?", ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::No)
        manager_.commandStart(item.number);
      break;
    case ItemAction::Separator: break;
  }
}

// Makes one button per table entry whose command is registered. CommandR(1) is made in any case,
// since applyHiddenSetting() shows or hides it by name.
void frmmain::buildToolPanels() {
  for (const ToolButton& b : toolButtons()) {
    const QString name = ui::indexedName(QString::fromUtf8(b.array), b.index);
    const bool refSwitch = std::string(b.array) == "CommandR" && b.index == 1;
    if (!manager_.hasCommand(b.number) && !refSwitch) continue;
    QWidget* panel = b.soil ? picSoilMenu_ : referencePanelButton(b) ? refTools_ : picRcMenu_;
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(b.caption));
    button->setToolTip(QString::fromUtf8(b.caption));
    panel->layout()->addWidget(button);
    actions_.add(name, button);
    const int number = b.number;
    // The CommandA buttons disable the whole window until commandStart() returns, so its controls
    // take no input while the command is starting.
    const bool disableWindow = std::string(b.array) == "CommandA";
    connect(button, &QToolButton::clicked, this, [this, number, disableWindow] {
      if (disableWindow) setEnabled(false);
      manager_.commandStart(number);
      if (disableWindow) setEnabled(true);
    });
  }
}

std::optional<std::array<bool, 3>> frmmain::chooseThickenedKinds() {
  // frmDispPlusSp "増打表示": the member kinds whose thickening is shown, all ticked at first.
  return ui::dialogs().run<std::optional<std::array<bool, 3>>>(QStringLiteral("frmDispPlusSp"), [this] {
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmDispPlusSp"));
    dialog.setWindowTitle(QStringLiteral("増打表示"));
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(&dialog);
    // The layout sizes the dialog to its contents and keeps it there, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* frame = new QGroupBox(QStringLiteral("部位"), &dialog);
    auto* boxes = new QVBoxLayout(frame);
    QCheckBox* kinds[3];
    const char* captions[] = {"柱", "梁", "壁"};
    for (int i = 0; i < 3; ++i) {
      kinds[i] = new QCheckBox(QString::fromUtf8(captions[i]), frame);
      kinds[i]->setObjectName(ui::indexedName(QStringLiteral("ckLebelDisp"), i));
      kinds[i]->setChecked(true);
      boxes->addWidget(kinds[i]);
    }
    layout->addWidget(frame);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確定"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Stays empty on a cancel. That differs from OK with all boxes cleared, which returns three
    // false values; the order is column, beam, wall, as in the captions.
    std::optional<std::array<bool, 3>> chosen;
    if (dialog.exec() == QDialog::Accepted)
      chosen = std::array<bool, 3>{kinds[0]->isChecked(), kinds[1]->isChecked(), kinds[2]->isChecked()};
    return chosen;
  });
}

void frmmain::buildFrames() {
  // The placement frames; the member placement and editing commands ask for them by code.
  placementFrames_ = new PlacementFrames(context_, placementFrame_, picSpart_, frmSpPart_);
  // The modes of "総掘配置" restart the running outline command in the mode chosen.
  for (int i = 0; i < 3; ++i)
    if (auto* b = placementFrames_->option(ui::indexedName(QStringLiteral("optSoilAlRt"), i)))
      connect(b, &QAbstractButton::clicked, this, [this, i] { manager_.commandEvent(Event::number(i)); });
}

// Shows the placement frame of a code; a negative code stands for no frame. The frames are also
// told the number of the innermost running command, or 0 when none runs.
void frmmain::setPutFrame(int code) {
  const int running = manager_.depth() > 0 ? manager_.levelNumber(manager_.depth()) : 0;
  placementFrames_->setPutFrame(code, running);
  // Earthwork mode has no member tree; the column beside the drawing holds the frames alone and
  // shows while one is up, or their options could not be reached.
  if (context_.sysMode == 1) picSpart_->setVisible(code >= 0);
}

std::optional<int> frmmain::getSpListIdx(int kind) const { return placementFrames_->getSpListIdx(kind); }

void frmmain::setFormEnabled(bool enabled) {
  // Every control of the window; the running command's dialog is a window of its own.
  centralWidget()->setEnabled(enabled);
  // The menu bar lies outside the central widget and has to be switched separately. cbLock_ in
  // addition makes the mouse handlers of the plan and the earthwork drawing turn clicks away.
  menuBar()->setEnabled(enabled);
  cbLock_ = !enabled;
}

// Shows the reference switch, as menu item and as button, and the beam join item only if the
// stored setting equals the expected value. The wall join item is hidden whatever the setting
// says. The setting is read again at each call, so a change shows at the next change of mode.
void frmmain::applyHiddenSetting() {
  const bool on = getPassSetting() == QString::fromUtf8(kHiddenSettingValue);
  actions_.setVisible(QString::fromUtf8(kRefSwitchItem), on);
  actions_.setVisible(QStringLiteral("CommandR(1)"), on);
  actions_.setVisible(QString::fromUtf8(kBeamJoinItem), on);
  actions_.setVisible(QString::fromUtf8(kWallJoinItem), false);
}

// Switches menus, tool panel and drawing between plan mode (true) and earthwork mode (false).
// sysMode has to be set before the common part at the end, since setSpartTree() and resizeForm()
// read it to decide what to show.
void frmmain::setSystemMenu(bool plan) {
  if (plan) {
    for (QMenu* m : soilMenus_) m->menuAction()->setVisible(false);
    for (QMenu* m : planMenus_) m->menuAction()->setVisible(!m->menuAction()->property("empty").toBool());
    picRcMenu_->show();
    picSoilMenu_->hide();
    plan_.widget->show();
    soil_.widget->hide();
    plan_.control->zoomFit();
    soil_.control->zoomFit();
    // The storey goes back to 0 here without being shown. The caller has to run chgCurFloor()
    // afterwards, as loadPlan() does.
    context_.curFlr = 0;
    context_.sysMode = 0;
  } else {
    for (QMenu* m : planMenus_) m->menuAction()->setVisible(false);
    // Comes before the line that shows the menus, because it creates them on the first run and
    // renews the empty mark read there.
    buildSoilMenus();
    for (QMenu* m : soilMenus_) m->menuAction()->setVisible(!m->menuAction()->property("empty").toBool());
    picRcMenu_->hide();
    picSoilMenu_->show();
    plan_.widget->hide();
    soil_.widget->show();
    plan_.control->zoomFit();
    context_.sysMode = 1;
  }
  setSpartTree();
  applyHiddenSetting();
  resizeForm();
  // Fitted again after resizeForm(), which may have changed the drawing shown and the way the row
  // is shared.
  soil_.control->zoomFit();
  plan_.control->zoomFit();
}

// Fills the drawing row anew. Earthwork mode shows its drawing alone and returns before refLayout
// is read. In plan mode 1 puts the reference panel right of the plan, 2 left of it, 3 shows the
// panel alone, and any other value shows the plan alone.
void frmmain::resizeForm() {
  auto* row = static_cast<QHBoxLayout*>(drawings_->layout());
  while (QLayoutItem* item = row->takeAt(0)) delete item;  // the item only, never the drawing widget
  if (context_.sysMode == 1) {
    row->addWidget(soil_.widget, 1);
    plan_.widget->hide();
    frmRef_->hide();
    soil_.widget->show();
    return;
  }
  soil_.widget->hide();
  if (context_.refLayout != 3) {
    picSpart_->show();
    if (pendingFrameVisible_) {
      frmSpPart_->setVisible(savedFrameVisible_);
      pendingFrameVisible_ = false;
    }
  }
  switch (context_.refLayout) {
    case 1:
      row->addWidget(plan_.widget, 1);
      row->addWidget(frmRef_, 1);
      plan_.widget->show();
      frmRef_->show();
      break;
    case 2:
      row->addWidget(frmRef_, 1);
      row->addWidget(plan_.widget, 1);
      plan_.widget->show();
      frmRef_->show();
      break;
    case 3:
      row->addWidget(frmRef_, 1);
      plan_.widget->hide();
      frmRef_->show();
      picSpart_->hide();
      if (!pendingFrameVisible_) {
        savedFrameVisible_ = frmSpPart_->isVisible();
        pendingFrameVisible_ = true;
      }
      frmSpPart_->hide();
      break;
    default:
      row->addWidget(plan_.widget, 1);
      plan_.widget->show();
      frmRef_->hide();
      break;
  }
}

// --- Storeys and the member tree ------------------------------------------------------------------------

void frmmain::updateFloorText(const std::string& text) { txtFlrInf_->setText(qt(text)); }

// Brings the window to the context's current storey: layers, reference drawing, storey text and
// grid lines. With redraw false, the member fills and level texts are left to the caller, as in
// loadPlan(). The result tells whether the storey could be shown.
bool frmmain::chgCurFloor(bool redraw) {
  const auto shown = commands::chgCurFloor(context_);
  // The reference drawing follows the storey (or stays, when it has no layer): shown at once.
  reference_.control->redraw();
  if (shown.shown) {
    // The zoom comes first, because the grid names are placed along the edges of the view as it
    // then stands.
    plan_.control->zoomFit();
    dispBlNameView();
  }
  updateFloorText(shown.floorText);
  // The auxiliary lines and names hidden on this storey, as the grid keeps them per storey.
  model::grid::planGridOps(context_).setFloorHline(model::grid::currentFloor(context_));
  if (redraw) {
    // The lock is held over the separate paint steps, and the one redraw after it shows their
    // joint result.
    plan_.control->setDrawLock(true);
    model::dispSpartState(context_);
    model::redrawSpFill(context_);
    model::drawLevelText(context_);
    plusLegend_.show(*plan_.control, context_.plusDisp);
    plan_.control->setDrawLock(false);
    plan_.control->redraw();
  }
  return shown.shown;
}

// Repaints the fills of those groups whose display state changed, and sets the stacking order only
// if there were such groups. It does not redraw the plan; idleAfterEvent() does that after the
// call.
void frmmain::applyMemberDisplay() {
  const auto applied = model::dispSpartState(context_);
  for (const std::string& group : applied.changedGroups) model::drawSpFill(context_, group);
  if (!applied.changedGroups.empty()) model::setSpZOrder(context_.plan);
}

void frmmain::saveDispMode(bool restore) {
  if (restore) {
    dispModeSaver_.restore(context_, *plan_.control, plusLegend_);
  } else {
    dispModeSaver_.save(context_, *plan_.control, plusLegend_);
  }
  // A restore can change the display switches in the context, so the menu ticks are set from them
  // again.
  showDispChecks();
}

void frmmain::showDispChecks() {
  // setChecked() does not send the triggered signal, so setting a tick here starts no command
  // through triggerItem().
  for (const auto& [name, on] : {std::pair{"mnuDLvDisp", context_.levelDisp}, std::pair{"mnuDPlus", context_.plusDisp}})
    if (QAction* a = actions_.action(QString::fromUtf8(name))) a->setChecked(on);
}

// Rebuilds the tree for the current storey, kinds on top and their marks below, with each node's
// key in its user data. Earthwork mode has no member tree and hides the whole column.
void frmmain::setSpartTree() {
  if (context_.sysMode == 1) {
    tvSpart_->hide();
    picSpart_->hide();
    return;
  }
  tvSpart_->show();
  picSpart_->show();
  // This deletes the items, so a pointer to one must not be kept over a rebuild. rememberedKind_
  // holds the caption as text and is not affected.
  tvSpart_->clear();
  for (const auto& top : model::spartTree(context_.data, context_.curFlr)) {
    auto* node = new QTreeWidgetItem(tvSpart_, {qt(top.text)});
    node->setData(0, Qt::UserRole, qt(top.key));
    for (const auto& child : top.children) {
      auto* leaf = new QTreeWidgetItem(node, {qt(child.text)});
      leaf->setData(0, Qt::UserRole, qt(child.key));
    }
  }
  // The tree is rebuilt many times over the window's life. Without dropping the earlier
  // connection, one click would reach treeClicked() once for each rebuild.
  disconnect(tvSpart_, &QTreeWidget::itemClicked, this, nullptr);
  connect(tvSpart_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { treeClicked(item); });
}

void frmmain::treeClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // Level 1 is the outermost command. A click on a mark cancels a running command unless that is a
  // placement, 50 to 63, which may go on with another mark.
  const int running = manager_.depth() > 0 ? manager_.levelNumber(1) : 0;
  if (item->parent() && !(running >= 50 && running <= 63) && manager_.depth() > 0)
    manager_.commandEvent(Event::cancel());
  // With nothing running, also after the cancel above, the remembered kind is dropped. Otherwise a
  // mark of the same kind as last time would be chosen without its placement being started.
  if (manager_.depth() == 0) rememberedKind_.clear();
  if (!item->parent()) {
    // Of the top nodes only these two openings start a placement themselves; for other kinds the
    // user goes on to click a mark.
    if (item->text(0) == QStringLiteral("床開口")) manager_.commandStart(58);
    if (item->text(0) == QStringLiteral("礎版開口")) manager_.commandStart(53);
    rememberedKind_ = item->text(0);
    return;
  }
  const QString kind = item->parent()->text(0);
  // A mark of the remembered kind only changes the choice. While a column placement (54) runs,
  // another mark under "柱" leaves it running, but a mark under "梁" starts 56. The start comes
  // before the choice, so that the choice reaches the new placement.
  if (kind != rememberedKind_) manager_.commandStart(placementOfKind(kind));
  selectTreeMark(kind, item->text(0));
  rememberedKind_ = kind;
}

void frmmain::selectTreeMark(const QString& kind, const QString& mark) {
  // The choice is made as the user's, so the frame tells the running placement of it.
  const bool fitting = kind == QStringLiteral("壁建具");
  if (fitting)
    if (auto* b = placementFrames_->option(ui::indexedName(QStringLiteral("optFitsType"), 0))) b->click();
  QComboBox* combo = fitting ? placementFrames_->fittingCombo() : placementFrames_->sectionCombo();
  // An empty list offers nothing to choose, not even the first entry used as fallback below.
  if (combo->count() == 0) return;
  // The comparison ignores upper and lower case. A mark that is not in the list selects the first
  // entry, so the combo box is not left without a choice.
  const int found = combo->findText(mark, Qt::MatchFixedString);
  combo->setCurrentIndex(found < 0 ? 0 : found);
}

// Writes the grid names for the view area as it is now, so they go stale once the area changes.
// cadKeyDown() and planMouseRelease() call this after moving the view. The handles kept in
// gridLabels_ serve to take the names off at the next call.
void frmmain::dispBlNameView() {
  auto* view = (context_.sysMode == 1 ? soil_ : plan_).widget;
  for (const int handle : gridLabels_) view->markRemove(handle);
  gridLabels_.clear();
  const auto& document = context_.sysMode == 1 ? context_.soil : context_.plan;
  const auto area = view->viewArea();
  // Drawing units per pixel, which keeps the names 15 pixels high at any zoom: an area 8000 units
  // wide on 800 pixels gives 10, so the text is 150 units high. A view without width gets 1, as
  // the division would fail.
  const double perPixel = view->width() > 0 ? (area.x2 - area.x1) / view->width() : 1;
  const int colour = context_.sysMode == 1 ? 12 : 15;
  for (const auto& label : model::gridNameLabels(document, area, gridNameOf_))
    gridLabels_.push_back(view->addMarkString(-2, colour, label.at.x, label.at.y, 15 * perPixel, 15 * perPixel, 0,
                                              label.alignment, QStringLiteral("ＭＳ ゴシック"), qt(label.name)));
}

// Brings the window up for the plan held in the context: frames off, first storey view, list data
// read, plan mode set, and then fills and zoom. The order matters, since setSystemMenu() changes
// both the storey and the zoom.
void frmmain::loadPlan() {
  setPutFrame(-1);
  chgCurFloor(false);
  model::setInitialView(context_);
  model::plan_files::readAllSpart(context_.plan, context_.data.masters, ui::progress());
  setSystemMenu(true);
  // Needed a second time because setSystemMenu(true) has just set the storey to 0. With false it
  // paints no fills, so the next two calls do it.
  chgCurFloor(false);
  model::dispSpartState(context_);
  model::redrawSpFill(context_);
  plan_.control->setAutoSnap(false);
  soil_.control->setAutoSnap(false);
  reference::showBackground(*this, cmdRfcolorChg_);
  // Lifts a lock that setFormEnabled(false) may have left, or the plan would not take the mouse.
  cbLock_ = false;
  plan_.control->zoomFit();
  plan_.control->redraw();
  reference_.control->zoomFit();
}

QString frmmain::floorText() const { return txtFlrInf_->text(); }
QString frmmain::guide() const { return lblGuid_->text(); }
QString frmmain::comName() const { return txtComname_->text(); }
// Looks for the dialog by type among the window's children; null while there is none.
frmDispChgCurFlr* frmmain::floorDialog() const { return findChild<frmDispChgCurFlr*>(); }

void frmmain::redrawMode() { (context_.sysMode == 1 ? soil_ : plan_).control->redraw(); }

// --- Mouse and keys -------------------------------------------------------------------------------------

void frmmain::planMousePress(int button, double x, double y) {
  if (cbLock_) return;
  // A middle press only records where a pan begins and sends no event to the command.
  // planMouseRelease() moves the view.
  if (button == 3) {
    middlePress_ = {x, y};
    plan_.control->focus();
    return;
  }
  // A right click counts as Enter for a running command. When idle it is the quick edit: command
  // 70 starts and receives the clicked point at once.
  if (button == 2) {
    if (manager_.depth() > 0) {
      manager_.commandEvent(Event::notice(commands::kEnter, 2));
    } else {
      // spEdit_ marks the quick edit and is set just for these two calls, so whatever depends on
      // it has to happen before they return.
      spEdit_ = 1;
      manager_.commandStart(70);
      manager_.commandEvent(Event::click(0, x, y));
      spEdit_ = 0;
    }
  }
  // Right clicks arrive here as well, after their Enter or quick edit. On the earthwork drawing
  // the order is the other way round: the click goes first and Enter follows.
  manager_.commandEvent(Event::click(static_cast<short>(button), x, y, "0"));
}

// The earthwork drawing: clicks go to the running command; a right click with none running edits
// the part under it (the quick edit).
void frmmain::soilMousePress(int button, double x, double y) {
  // The middle button is left to the earthwork drawing, which pans by itself.
  if (cbLock_ || context_.sysMode != 1 || button == 3) return;
  if (button == 2 && manager_.depth() == 0) {
    spEdit_ = 1;
    manager_.commandStart(170);
    manager_.commandEvent(Event::click(2, x, y, "0"));
    // If command 170 is still running after its one click it is cancelled, so a quick edit never
    // leaves it waiting for more input.
    if (manager_.depth() > 0) manager_.commandEvent(Event::cancel());
    spEdit_ = 0;
    return;
  }
  manager_.commandEvent(Event::click(static_cast<short>(button), x, y, "0"));
  // A right click is also an Enter for the running command, after its click.
  if (button == 2 && manager_.depth() > 0) manager_.commandEvent(Event::notice(commands::kEnter, 2));
}

void frmmain::planMouseRelease(int button, double x, double y, Qt::KeyboardModifiers modifiers) {
  // Only a middle release without Shift, Ctrl or Alt ends a pan.
  if (cbLock_ || button != 3 || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return;
  // A drag that moved more than one unit in x or in y pans; a drag of one unit is a click.
  const double dx = middlePress_.x - x, dy = middlePress_.y - y;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return;
  // The area moves by press minus release, which keeps the grabbed point under the pointer.
  // Pressed at x 100 and released at 130, dx is -30, and an area from 0 to 500 becomes -30 to 470.
  const auto view = plan_.control->viewArea();
  plan_.control->setViewArea({view.x1 + dx, view.y1 + dy, view.x2 + dx, view.y2 + dy});
  dispBlNameView();
  plan_.control->redraw();
}

void frmmain::referenceMousePress(int button, double x, double y) {
  // Sent as an event type of its own, so that a command can tell a point on the reference drawing
  // from one on the plan.
  manager_.commandEvent(Event::referenceClick(static_cast<short>(button), x, y));
}

void frmmain::planWheel(int delta) {
  if (cbLock_) return;
  // The wheel takes the path of the keypad's plus and minus, so both zoom by the same factor and
  // renew the grid names.
  cadKeyDown(*plan_.control, delta >= 0 ? kVkAdd : kVkSubtract, true);
}

// Moves one drawing by virtual-key code: the arrows by a tenth of the view, the zoom keys about
// its centre. Ctrl and Shift switch snap and angle hold for some commands. planOrSoil is false for
// the reference drawing, which has neither point entry nor grid names.
void frmmain::cadKeyDown(commands::DrawingControl& control, int key, bool planOrSoil) {
  auto v = control.viewArea();
  const double w = v.x2 - v.x1, h = v.y2 - v.y1;
  const double cx = (v.x1 + v.x2) / 2, cy = (v.y1 + v.y2) / 2;
  bool changed = true;
  switch (key) {
    case kVkUp:
    case kVkDown:
    case kVkLeft:
    case kVkRight:
      // While a chain or an earthwork outline has a point to go on from, an arrow key asks for a
      // distance in that direction and the view stays where it is.
      if (planOrSoil && (placeServices().keyOn || (soilOutlineRunning() && soilLastPoint_))) {
        keyInputPoint(key);
        return;
      }
      if (keyOn_ && planOrSoil) return;  // numeric point entry belongs to the placement commands
      if (key == kVkUp) v.y1 += h / 10, v.y2 += h / 10;
      if (key == kVkDown) v.y1 -= h / 10, v.y2 -= h / 10;
      if (key == kVkRight) v.x1 += w / 10, v.x2 += w / 10;
      if (key == kVkLeft) v.x1 -= w / 10, v.x2 -= w / 10;
      break;
    // Zooming in keeps 0.8 of the width and height, zooming out takes 1.2 of them. The two do not
    // cancel out: a view 1000 wide goes to 800 and then back to 960.
    case kVkPageUp:
    case kVkAdd: v = {cx - 0.4 * w, cy - 0.4 * h, cx + 0.4 * w, cy + 0.4 * h}; break;
    case kVkPageDown:
    case kVkSubtract: v = {cx - 0.6 * w, cy - 0.6 * h, cx + 0.6 * w, cy + 0.6 * h}; break;
    // F1 repaints the plan, whichever drawing had the key, and leaves the view area alone.
    case kVkF1:
      plan_.control->redraw();
      changed = false;
      break;
    // Snap lasts as long as Ctrl is held. cadKeyUp() switches it off under the same test of the
    // running command, so a command added here has to be added there too, or its snap stays on.
    case kVkControl:
      // The reference drawing keeps its own snap: its key release would never switch it off.
      if (planOrSoil && (manager_.currentCommand() == 999 || manager_.currentCommand() == 95 || soilOutlineRunning()))
        control.setAutoSnap(true);
      return;
    case kVkShift:
      // A held key repeats; once the mode is on, the repeats must not set the angle's start point
      // again.
      if (control.angleMode()) return;
      // A beam or wall chain holds the pointer to 45-degree steps from its start point, the
      // outline commands from their last point.
      if (&control == plan_.control && planChainRunning() && placeServices().keyOn) {
        control.setAngleInfo(placeServices().keyStart, 0, 45);
        control.setAngleMode(true);
      } else if (soilOutlineRunning() && soilLastPoint_) {
        control.setAngleInfo(*soilLastPoint_, 0, 45);
        control.setAngleMode(true);
      }
      return;
    default: changed = false; break;
  }
  // The area is set first because dispBlNameView() reads it to place the names, and the redraw
  // comes last to show both.
  if (changed) {
    control.setViewArea(v);
    if (planOrSoil) dispBlNameView();
    control.redraw();
  }
  control.focus();
}

void frmmain::keyInputPoint(int key) {
  // The number dialog counts its directions clockwise from up: 0 up, 1 right, 2 down, 3 left.
  const int arrow = key == kVkUp ? 0 : key == kVkRight ? 1 : key == kVkDown ? 2 : 3;
  const auto in = ui::dialogs().run<commands::place::NumberInput>(QStringLiteral("frmSpMakeNum"), [&] {
    place_dialogs::frmSpMakeNum d(this);
    d.setArrow(arrow);
    d.exec();
    return d.result();
  });
  // The point at the distance from the chain's start (the outline's last point in earthwork
  // mode) goes to the running command as a click.
  const auto start = soilOutlineRunning() && soilLastPoint_ ? *soilLastPoint_ : placeServices().keyStart;
  // If the input yields no point, no event is sent and the running command stays as it was.
  if (const auto p = commands::place::numberInputPoint(start, in))
    manager_.commandEvent(commands::Event::keyPoint(p->x, p->y));
}

// Shortcuts that work with exactly Ctrl and Alt held; with Shift added none matches. True means
// the key was used, and both eventFilter() and keyPressEvent() then stop handling it.
bool frmmain::windowKey(const QKeyEvent& event) {
  const auto mods = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  if (mods != (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (event.key() == Qt::Key_P) {
    manager_.commandStart(999);
    return true;
  }
  if (event.key() == Qt::Key_W) {
    // Counts the texts on the current storey's mark layer whose group begins with 11# or 12#;
    // rfind() from position 0 tests just the beginning. Without a current storey the message
    // reports 0.
    int count = 0;
    if (const auto* floor = context_.currentFloor())
      for (const auto no : context_.plan.layerElements(floor->markLayerNo)) {
        const auto* e = context_.plan.element(no);
        if (e && e->type == platform::cad::ElementType::Text &&
            (e->group.rfind("11#", 0) == 0 || e->group.rfind("12#", 0) == 0))
          ++count;
      }
    inform("壁開口数：" + std::to_string(count));
    return true;
  }
  if (event.key() == Qt::Key_D) {
    commands::delStrayElm(context_.plan, context_.currentFloor());
    commands::delStrayFillText(context_.plan);
    plan_.control->redraw();
    return true;
  }
  return false;
}

bool frmmain::eventFilter(QObject* watched, QEvent* event) {
  // The arrow keys walk the member tree; the node they reach counts as clicked.
  if (watched == tvSpart_) {
    // The release is used because by then the tree has moved its current item. In an empty tree
    // that item is null, which treeClicked() ignores.
    if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<const QKeyEvent&>(*event).key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
        treeClicked(tvSpart_->currentItem());
    }
    return QMainWindow::eventFilter(watched, event);
  }
  // The drawings report keys as virtual-key codes (navigation, below); the characters typed on
  // them go to the command manager's key router first.
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (windowKey(key)) return true;
    // Only the window's shortcuts are used up here. A typed character is routed and the event
    // still goes on to the view, which reports navigation keys itself.
    if (const auto ascii = keyAscii(key)) typeKey(*ascii, key.text());
  }
  // The release goes to the drawing of the current mode, even when the reference drawing had the
  // key.
  if (event->type() == QEvent::KeyRelease)
    if (const auto vk = virtualKey(static_cast<const QKeyEvent&>(*event)))
      cadKeyUp(*(context_.sysMode == 1 ? soil_ : plan_).control, *vk);
  return QMainWindow::eventFilter(watched, event);
}

// 56 and 59 are the beam and wall placements, the two whose points form a chain on the plan.
bool frmmain::planChainRunning() const {
  return context_.sysMode == 0 && manager_.depth() > 0 &&
         (manager_.currentCommand() == 56 || manager_.currentCommand() == 59);
}

// True from the start of an outline command, before it has a point. Code that needs a point to go
// on from therefore tests soilLastPoint_ as well.
bool frmmain::soilOutlineRunning() const {
  return context_.sysMode == 1 && manager_.depth() > 0 &&
         (manager_.currentCommand() == 153 || manager_.currentCommand() == 154);
}

void frmmain::cadKeyUp(commands::DrawingControl& control, int key) {
  // Takes back on release what cadKeyDown() switched on: the 45-degree hold for Shift, and below
  // it the snap for Ctrl.
  if (key == kVkShift && (soilOutlineRunning() || (&control == plan_.control && planChainRunning())))
    control.setAngleMode(false);
  if (key == kVkControl && (manager_.currentCommand() == 999 || manager_.currentCommand() == 95 || soilOutlineRunning()))
    control.setAutoSnap(false);
}

void frmmain::keyReleaseEvent(QKeyEvent* event) {
  if (const auto vk = virtualKey(*event)) cadKeyUp(*(context_.sysMode == 1 ? soil_ : plan_).control, *vk);
  QMainWindow::keyReleaseEvent(event);
}

void frmmain::keyPressEvent(QKeyEvent* event) {
  // Shortcuts come first, then navigation, then characters. In this order a keypad plus that
  // reaches the window zooms and is not also typed.
  if (windowKey(*event)) return;
  if (const auto vk = virtualKey(*event)) return cadKeyDown(*(context_.sysMode == 1 ? soil_ : plan_).control, *vk, true);
  if (const auto ascii = keyAscii(*event)) return typeKey(*ascii, event->text());
  QMainWindow::keyPressEvent(event);
}

// Collects the characters typed for the top command into the text shown for it, then passes the
// key to the manager. Codes below 32, such as Backspace, are passed on without being added to the
// text here.
void frmmain::typeKey(int ascii, const QString& text) {
  const auto top = manager_.top();
  if (top && ascii >= 32) {
    const int level = manager_.depth();
    // The text grows only while the characters go to the same command. Typing 1 and then 2 gives
    // "1" and "12"; if another command has come on top in between, the 2 starts a text of its own.
    std::string entered = typingFor_ == top.get() ? manager_.levelComName(level) : std::string();
    entered += text.left(1).toStdString();
    typingFor_ = top.get();
    if (manager_.levelNumber(level) >= 92 && manager_.levelNumber(level) <= 116)
      manager_.setComName2(entered);
    else
      manager_.setComName(entered);
  }
  manager_.commandKeyPress(ascii);
  // Enter and Escape end the entry, so the next character starts a new text even when the same
  // command is still on top.
  if (ascii == 13 || ascii == 27) typingFor_ = nullptr;
}

// --- Closing ----------------------------------------------------------------------------------------------

bool frmmain::askSave() {
  // True lets the closing go on: the user chose No, or the save succeeded. After Cancel or a
  // failed save it is false, and closeEvent() keeps the window open.
  const auto answer = ui::messages().show(
      {"終了確認", "CAD終了前に作業中の図面を保存しますか？", ui::Icon::Question, ui::Buttons::YesNoCancel});
  if (answer == ui::Answer::Cancel) return false;
  if (answer == ui::Answer::No) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto failed = model::plan_files::savePlan(context_);
  // The wait cursor comes off before either message is shown, as it would otherwise lie over the
  // message box.
  QApplication::restoreOverrideCursor();
  if (failed) {
    // The window stays open, so the work is not lost with the process; the level labels the save
    // took down stay off, their item unticked.
    showDispChecks();
    ui::messages().show({"ファイル保存不正", "作業物件の図面の保存に失敗しました", ui::Icon::Exclamation});
    return false;
  }
  ui::messages().show({"保存終了", "作業物件図面を保存しました", ui::Icon::Information});
  return true;
}

bool frmmain::exitProgram() {
  // closeEvent() runs inside close(), so the flag has to be set just for that call. close()
  // returns false when the save question kept the window open, and so does this method.
  closing_ = true;
  const bool closed = close();
  closing_ = false;
  return closed;
}

// With a modal dialog open the test fails first and exitProgram() is not called, so no save
// question comes up on top of the dialog.
bool frmmain::closeAsTheSessionEnds() { return !ui::modalWindowOpen() && exitProgram(); }

void frmmain::closeEvent(QCloseEvent* event) {
  // In earthwork mode an ordinary close of the window is ignored; only one that comes through
  // exitProgram() goes on.
  if (context_.sysMode == 1 && !closing_) {
    event->ignore();
    return;
  }
  // Commands are ended before the question, so a save does not run in the middle of one. They stay
  // ended even if the user then cancels the closing.
  manager_.cancelAll();
  if (askSave())
    event->accept();
  else
    event->ignore();
}

// --- CommandHost and MessageBox ------------------------------------------------------------------------

void frmmain::showTexts(bool reference, const std::string& comName, const std::string& guide) {
  (reference ? txtComname2_ : txtComname_)->setText(qt(comName));
  (reference ? lblGuid2_ : lblGuid_)->setText(qt(guide));
}

void frmmain::idleAfterEvent() {
  // typeKey() knows a command by its address alone. Once the command has ended, a new one could be
  // given the same address and pass for it, so the pointer is dropped.
  typingFor_ = nullptr;
  showDispChecks();
  if (context_.sysMode == 0) {
    applyMemberDisplay();
    if (context_.levelDisp) model::drawLevelText(context_);
    plan_.control->redraw();
  }
}

void frmmain::afterStart() { showDispChecks(); }

void frmmain::idleAfterStart(int number) {
  // The plan settings, the member display and the section-list reload may have changed the
  // fills' colours, switches or sections: the shown storey's fills are painted again.
  const bool fills = number == 4 || number == 14 || number == 90;
  // A command that ended at once may have changed members: their labels follow (15 wrote
  // its own).
  const bool labels = context_.sysMode == 0 && context_.levelDisp && number != 15;
  if (fills) model::redrawSpFill(context_);
  if (labels) model::drawLevelText(context_);
  if (fills || labels) plan_.control->redraw();
}

void frmmain::setUndoItemEnabled(bool enabled) { actions_.setEnabled(QStringLiteral("mnuEUndo"), enabled); }

// Qt stacks override cursors, so each call with true needs exactly one with false, or the wait
// cursor stays up.
void frmmain::setBusy(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void frmmain::setPlanAutoSnap(bool on) { plan_.control->setAutoSnap(on); }

void frmmain::setKeyOn(bool on) {
  keyOn_ = on;
  // The chains keep their start point in the placement services: a zoom started over one must
  // find the arrow keys panning, not asking for a distance the zoom would take as its corner.
  if (commands_ && commands_->place) commands_->place->keyOn = on;
}

void frmmain::focusDrawings() {
  plan_.control->focus();
  // Focused last, so in earthwork mode the visible drawing ends up with the keyboard.
  if (context_.sysMode == 1) soil_.control->focus();
}

void frmmain::redrawDrawing(bool reference) {
  if (reference)
    reference_.control->redraw();
  else
    redrawMode();
}

// Handles waiting events for about 20 milliseconds, user input included. A click or key can
// therefore act on the window and the commands before this returns, and the caller has to allow
// for that.
void frmmain::pumpEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// Lets the window repaint but holds back mouse and keyboard input, which is delivered later, so
// nothing the user does can cut into the caller's work.
void frmmain::paintPending() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void frmmain::inform(const std::string& text) { ui::messages().show({"", qt(text), ui::Icon::None}); }

void frmmain::informNotice(const std::string& text) { ui::messages().show({"", qt(text), ui::Icon::Information}); }

void frmmain::warn(const std::string& text) { ui::messages().show({"", qt(text), ui::Icon::Exclamation}); }

void frmmain::beep() { QApplication::beep(); }

void frmmain::showDistanceDialog(const std::string& text) {
  ui::dialogs().run<int>(QStringLiteral("frmBs2pDst"), [this, &text] {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("2間距離計測"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("間隔"), &dialog));
    auto* box = new QLineEdit(qt(text), &dialog);
    box->setObjectName(QStringLiteral("txtMax"));
    // The distance is selected from the start, ready to be copied. What is typed into the box is
    // not read back.
    box->selectAll();
    row->addWidget(box);
    row->addWidget(new QLabel(QStringLiteral("㎜"), &dialog));
    layout->addLayout(row);
    auto* close = new QPushButton(QStringLiteral("確定"), &dialog);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close);
    return dialog.exec();
  });
}

void frmmain::setClipboardText(const std::string& text) { QApplication::clipboard()->setText(qt(text)); }

void frmmain::informTitled(const std::string& title, const std::string& text) {
  ui::messages().show({qt(title), qt(text), ui::Icon::Information});
}

void frmmain::warnTitled(const std::string& title, const std::string& text) {
  ui::messages().show({qt(title), qt(text), ui::Icon::Exclamation});
}

// Shows the question icon, yet it is a plain message: no answer goes back to the caller.
void frmmain::promptTitled(const std::string& title, const std::string& text) {
  ui::messages().show({qt(title), qt(text), ui::Icon::Question});
}

// This and the other asking methods below return true for Ok or Yes alone; whatever else the
// message box gives back counts as a refusal.
bool frmmain::askOkCancel(const std::string& text) {
  return ui::messages().show({"", qt(text), ui::Icon::Question, ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

bool frmmain::askOkCancelNotice(const std::string& text) {
  return ui::messages().show({"", qt(text), ui::Icon::Information, ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

bool frmmain::askOkCancelWarning(const std::string& text) {
  return ui::messages().show({"", qt(text), ui::Icon::Exclamation, ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

bool frmmain::askOkCancelTitled(const std::string& title, const std::string& text) {
  return ui::messages().show({qt(title), qt(text), ui::Icon::Question, ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

bool frmmain::askOkCancelInformTitled(const std::string& title, const std::string& text) {
  return ui::messages().show({qt(title), qt(text), ui::Icon::Information, ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

bool frmmain::askYesNoWarning(const std::string& title, const std::string& text) {
  return ui::messages().show({qt(title), qt(text), ui::Icon::Exclamation, ui::Buttons::YesNo}) == ui::Answer::Yes;
}

bool frmmain::askYesNoTitled(const std::string& title, const std::string& text) {
  return ui::messages().show({qt(title), qt(text), ui::Icon::Question, ui::Buttons::YesNo}) == ui::Answer::Yes;
}

}  // namespace planeditor::shell
