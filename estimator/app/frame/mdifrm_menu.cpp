/*
 * Builds the main frame's controls from the menu tables, opens a project into the frame and
 * releases it on close. Menu items, tool buttons and panel buttons carry a command name that
 * runCommand looks up in commands_ when clicked, so a handler may be registered after its control
 * exists. load() needs an open ctx_.projectConn; it readies the database, then restores colour and
 * input mode. BtnEnabledCTL recalculates what shows from ctx_.flags and the loaded screens. On
 * closing, queryUnload may refuse or release the project, then unload() saves the mode and signals
 * the next step, with closed_ and endFlag_ linking them.
 */
#include "estimator/app/frame/mdifrm_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "estimator/project/upgrade/runtime_upgrade.h"
#include "estimator/data/schema.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/codingsheet/undo_history.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/app/frame/tag_colour.h"
#include "estimator/shell/menus/enabling.h"
#include "estimator/shell/menus/menu_tables.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/error.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/widgets/button.h"

namespace estimator::app::frame {

namespace menus = shell::menus;
namespace window_helpers = shell::window_helpers;

using platform::db::Error;
using platform::db::ErrorKind;
using platform::db::Value;

namespace {

// The hourglass while a step of the frame runs; the normal pointer again on every way out.
class WaitPointer {
 public:
  // Qt keeps override cursors on a stack, so each push here needs exactly the one pop in the
  // destructor, also after an early return or an exception.
  WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
};

// Callers test with Table_Chk first, because the schema statement is run as it stands. A table
// without a definition throws logic_error: load() reports that for 部位別集計定尺, but lets it through to
// its own caller for ボイド基準.
void createFromSchema(platform::db::Connection& project, std::string_view table) {
  const auto def = data::tableDefinition(data::templateName(), table);
  if (!def) throw std::logic_error("the project schema has no " + std::string(table));
  project.execScript(def->statement);
}

}  // namespace

// Only a database Error supplies a number. Any other exception keeps the first text with 0, so a
// logic_error reads "ファイルが破損している可能性があります (0)". The kinds with a text of their own replace the
// engine's code with a fixed number.
QString frameErrorText(const std::exception& error) {
  int number = 0;
  QString text = QStringLiteral("ファイルが破損している可能性があります (");
  if (const auto* e = dynamic_cast<const Error*>(&error)) {
    number = e->engineCode();
    switch (e->kind()) {
      case ErrorKind::NoRow:
        number = 3021;
        text = QStringLiteral("レコードが見つかりません (");
        break;
      case ErrorKind::Closed:
        number = 3704;
        text = QStringLiteral("オブジェクトは閉じています (");
        break;
      case ErrorKind::DbUnavailable:
        number = 3709;
        text = QStringLiteral("データはデタッチ状態です (");
        break;
      // A write or an open this user may not make, in the user's words naming the file: no
      // damaged file.
      case ErrorKind::NoRight: return QString::fromStdString(e->what());
      default: break;
    }
  }
  return text + QString::number(number) + QStringLiteral(")");
}

// The context is held by reference, so it must outlive the frame. Nothing is read from the project
// here; that waits for load().
MDIFrm_MENU::MDIFrm_MENU(project::FrameContext& context, QWidget* parent) : ui::MdiFrame(parent), ctx_(context) {
  setObjectName(QStringLiteral("MDIFrm_MENU"));
  setWindowTitle(QString::fromUtf8(kProgramCaption));
  buildMenus();
  buildAreas();
  // The guard lets a close be refused. It also does the releasing, so a true answer from
  // queryUnload means the project has already been let go.
  setCloseGuard([this] { return queryUnload(); });
  commands_[QStringLiteral("mnu_CLOSE")] = [this] { mnu_CLOSE_Click(); };
  commands_[QStringLiteral("mnu_END")] = [this] { mnu_END_Click(); };
  commands_[QStringLiteral("mnu_Mode_Change")] = [this] { mnu_Mode_Change_Click(); };
  commands_[QStringLiteral("mnu_CUT")] = [this] { editCommand(0); };
  commands_[QStringLiteral("mnu_COPY")] = [this] { editCommand(1); };
  commands_[QStringLiteral("mnu_PASTE")] = [this] { editCommand(2); };
  resize(1100, 760);
}

MDIFrm_MENU::~MDIFrm_MENU() = default;

void MDIFrm_MENU::setCommand(const QString& command, std::function<void()> handler) {
  commands_[command] = std::move(handler);
}

// An entry holding an empty function counts as not filled in, so setCommand with an empty handler
// withdraws a command and the next enabling call hides its controls.
bool MDIFrm_MENU::hasCommand(const QString& command) const {
  auto it = commands_.find(command);
  return it != commands_.end() && it->second;
}

// An unknown command is ignored without a message. This is what allows the menus to be built from
// the tables before the handlers are known.
void MDIFrm_MENU::runCommand(const QString& command) {
  auto it = commands_.find(command);
  if (it != commands_.end() && it->second) it->second();
}

void MDIFrm_MENU::buildMenus() {
  const window_helpers::MenuCommands commands{[this](const QString& command) { runCommand(command); }};
  for (const menus::MenuDef& m : menus::frameMenus()) {
    const QString name = window_helpers::qt(m.name);
    QMenu* menu = nullptr;
    if (m.onMenuBar) {
      menu = addFrameMenu(window_helpers::qt(m.caption), name);
    } else {
      menu = new QMenu(window_helpers::qt(m.caption), this);
      menu->setObjectName(name);
      // A pop-up menu has no place on the menu bar, so its menuAction is registered under the
      // menu's name to let the enabling code reach it like the others.
      actions().add(name, menu->menuAction());
    }
    window_helpers::addMenuItems(menu, m.items, actions(), commands);
  }
}

void MDIFrm_MENU::buildAreas() {
  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);

  // The toolbar area and the simple-mode panel each get their own copy of the login box and the
  // colour buttons, at index 0 and 1. Whatever changes one copy must change both, as load() and
  // setTagColour do.
  auto loginBox = [this](QWidget* parent, int i) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Picture1"));
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(new QLabel(QStringLiteral("LOGIN:"), box));
    Label3[i] = new QLabel(box);
    Label3[i]->setObjectName(QStringLiteral("Label3"));
    l->addWidget(Label3[i]);
    return box;
  };
  auto colourPair = [this](QWidget* parent, QHBoxLayout* layout, int i) {
    cmdColorSet[i] = new ui::Button(QStringLiteral("付箋色設定"), parent);
    cmdColorSet[i]->setObjectName(QStringLiteral("cmdColorSet"));
    cmdColorSet[i]->setBackColour(tagColour_);
    cmdColorChange[i] = new ui::Button(QStringLiteral("▼"), parent);
    cmdColorChange[i]->setObjectName(QStringLiteral("cmdColorChange"));
    cmdColorChange[i]->setToolTip(QStringLiteral("付箋色変更"));
    connect(cmdColorSet[i], &QPushButton::clicked, this, [this] { cmdColorSet_Click(); });
    connect(cmdColorChange[i], &QPushButton::clicked, this, [this] { cmdColorChange_Click(); });
    layout->addWidget(cmdColorSet[i]);
    layout->addWidget(cmdColorChange[i]);
  };

  // The toolbar area: the two toolbars, the tag colour and the login box.
  Picture2 = new QWidget(top);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  auto* p2 = new QHBoxLayout(Picture2);
  p2->setContentsMargins(0, 0, 0, 0);
  auto* bars = new QVBoxLayout;
  for (int t = 0; t < 2; ++t) {
    Toolbar[t] = new QToolBar(Picture2);
    Toolbar[t]->setObjectName(QStringLiteral("Toolbar"));
    Toolbar[t]->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bars->addWidget(Toolbar[t]);
  }
  for (const menus::ToolButtonDef& b : menus::frameToolButtons()) {
    // A definition with an empty key stands for a separator. It gets no name in actions(), so its
    // visibility is left to tidySeparators.
    if (b.key.empty()) {
      Toolbar[b.toolbar]->addSeparator();
      continue;
    }
    const QString command = window_helpers::qt(b.command);
    const QString text = window_helpers::qt(b.text);
    // The key names the button for enabling while the command names what it runs. The lambda
    // copies the command because the loop's string is gone by the time of the click.
    QAction* a = actions().define({window_helpers::qt(b.key), text, {}, text, [this, command] { runCommand(command); }});
    Toolbar[b.toolbar]->addAction(a);
  }
  p2->addLayout(bars, 1);
  colourPair(Picture2, p2, 0);
  p2->addWidget(loginBox(Picture2, 0));
  actions().add(QStringLiteral("Picture2"), Picture2);

  // The simple-mode panel: 22 buttons, the tag colour and the login box.
  EasyPic = new QWidget(top);
  EasyPic->setObjectName(QStringLiteral("EasyPic"));
  auto* ep = new QHBoxLayout(EasyPic);
  ep->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QGridLayout;
  panel->setVerticalSpacing(2);
  QFont panelFont = EasyPic->font();
  panelFont.setFamily(QStringLiteral("Noto Sans Mono CJK JP"));
  for (const menus::PanelButtonDef& b : menus::framePanelButtons()) {
    auto* button = new QToolButton(EasyPic);
    button->setObjectName(QStringLiteral("SSCommand1"));
    button->setText(window_helpers::qt(b.caption));
    button->setToolTip(window_helpers::qt(b.tip));
    button->setFont(panelFont);
    // Low enough that the two rows leave a simple-mode face its design height beside a panel.
    button->setMinimumSize(72, 30);
    const QString command = window_helpers::qt(b.command);
    connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
    // Eleven buttons go to a row: index 13 lands in row 1, column 2, counting both from 0.
    panel->addWidget(button, b.index / 11, b.index % 11);
    // All panel buttons share one objectName, so the registry needs the indexed name to tell them
    // apart. hideCommandsWithoutHandler builds the same name and must stay in step with this line.
    actions().add(ui::indexedName(QStringLiteral("SSCommand1"), b.index), button);
  }
  ep->addLayout(panel, 1);
  colourPair(EasyPic, ep, 1);
  ep->addWidget(loginBox(EasyPic, 1));
  actions().add(QStringLiteral("EasyPic"), EasyPic);
  EasyPic->hide();

  topLayout->addWidget(Picture2);
  topLayout->addWidget(EasyPic);

  // The areas stand above the child windows.
  QWidget* mdi = takeCentralWidget();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(mdi, 1);
  setCentralWidget(central);
}

QString MDIFrm_MENU::projectName() const {
  // Drops the first four characters: "Q80_ABC" gives "ABC". A name of four characters or fewer, as
  // before load(), gives an empty string.
  return projectDbName_.size() > 4 ? QString::fromStdString(projectDbName_.substr(4)) : QString();
}

void MDIFrm_MENU::setTagColour(const QColor& colour) {
  tagColour_ = colour;
  for (ui::Button* b : cmdColorSet)
    if (b) b->setBackColour(colour);
}

// --- opening --------------------------------------------------------------------------------------

void MDIFrm_MENU::load() {
  if (!ctx_.projectConn) throw Error(ErrorKind::Closed, "物件データベースに接続していません");
  platform::db::Connection& project = *ctx_.projectConn;
  // Kept as the frame's own copy, because projectName() is still needed for closedToManager after
  // the project connection has been reset.
  projectDbName_ = ctx_.state.ProjectDbName;

  // Element names first: every screen and report of the project reads them.
  ctx_.elementNames.Bui_TableLoad(project, [this] { return ctx_.catalogue.open(project::kNameMaster); });
  // A fresh start for the project: full input mode, no plan data set chosen.
  ctx_.flags.SimpleMode = false;
  ctx_.flags.Cad_LastDataSet.clear();
  WaitPointer wait;
  setWindowTitle(QString::fromUtf8(kProgramCaption) + QStringLiteral("      ") + projectName());
  for (QLabel* l : Label3) l->setText(QString::fromStdString(ctx_.state.LoginUser));

  // Tables that older projects lack.
  try {
    // Zero from Table_Chk means the table is absent, so a project that already has it is left as
    // it is.
    if (shell::Table_Chk(project, "部位別集計定尺") == 0) createFromSchema(project, "部位別集計定尺");
    try {
      if (!project.columnExists("物件排他", "Quorbell取込"))
        project.exec("ALTER TABLE 物件排他 ADD COLUMN Quorbell取込 varchar(20) COLLATE jtext");
    } catch (const std::exception&) {
      // The section-list import adds it again when it needs it.
    }
  } catch (const std::exception& e) {
    reportLoadError(e);
    // Stops the load before the schema upgrade. The caller sees a normal return, as the error has
    // already been shown.
    return;
  }
  // The project's schema: an error here is the open command's to report.
  project::upgrade::Bukken_Upgrade(project);
  if (shell::Table_Chk(project, "ボイド基準") == 0) createFromSchema(project, "ボイド基準");

  // The rest of the load reports its own errors.
  try {
    loadHandledSteps();
  } catch (const std::exception& e) {
    reportLoadError(e);
  }
}

void MDIFrm_MENU::loadHandledSteps() {
  platform::db::Connection& project = *ctx_.projectConn;
  // Only the first row by キー is used for the colour. An empty table is raised as NoRow, which
  // frameErrorText turns into the text with 3021, and the remaining steps are skipped.
  const auto rows = project.query("SELECT 既定色 FROM 物件概要１ ORDER BY キー");
  if (rows.empty()) throw Error(ErrorKind::NoRow, "レコードが見つかりません");
  // A null colour keeps the current tag colour, which is white on a new frame.
  if (!platform::db::isNull(rows[0][0]))
    setTagColour(shell::codingsheet::colourOfNumber(static_cast<std::int32_t>(platform::db::asInt(rows[0][0]))));
  ctx_.flags.IntlBarFlag = shell::lookups::readInternationalBars(project);

  endFlag_ = false;
  ctx_.flags.PlanEditorRunning = false;

  // Anything but "0" selects simple mode, so an empty or unexpected setting does too. unload()
  // writes this same key.
  if (ctx_.guide().Guide_Read(shell::guide::kScreenSection, shell::guide::kInputModeKey) != "0") {
    // load() has just set SimpleMode to false, so the toggle in mnu_Mode_Change_Click turns it on
    // and refreshes the controls. A new project only gets the flag, with no enabling call at this
    // point.
    if (ctx_.flags.NewProjectFlag == 1) ctx_.flags.SimpleMode = true;
    else mnu_Mode_Change_Click();
  }
  // A new project has its date entry handled first and then goes straight to the Com_G1_Click
  // command. An existing one just gets its controls set for the state with no screen open.
  if (ctx_.flags.NewProjectFlag == 1) {
    project::DataTbl_TouchOpen([this] { return ctx_.catalogue.open(project::kBasicInfo); }, shell::ui_bridge::messagePrompt(),
                               projectDbName_, ctx_.state.CurrentFolder, project::localToday());
    runCommand(QStringLiteral("Com_G1_Click"));
  } else {
    BtnEnabledCTL("", 1);
  }
  // Must follow the enabling calls above, which write enabled states by name and could overwrite
  // this one.
  actions().setEnabled(QStringLiteral("mnu_HENSYUU"), false);
}

void MDIFrm_MENU::reportLoadError(const std::exception& error) {
  const QString text = frameErrorText(error);
  // The same text is kept in the shared flags, so it can still be read after the message is
  // dismissed.
  ctx_.flags.lastErrorText = text.toStdString();
  ui::messages().show({ui::kErrorTitle, text, ui::Icon::Critical});
}

// --- enabling ---------------------------------------------------------------------------------------

std::vector<std::string> MDIFrm_MENU::loadedFormNames() const {
  // These two names are listed unconditionally, and the names of the screens registered with the
  // frame are added to them.
  std::vector<std::string> names = {"MDIFrm_MENU", "dlgAA"};
  for (const QString& n : const_cast<MDIFrm_MENU*>(this)->screens().names()) names.push_back(n.toStdString());
  return names;
}

// The order matters. The tables may show controls, so commands without a handler are hidden
// afterwards; the hook then has the last word on visibility, and the separators are settled once
// no button changes any more. Flags must be up to date before the call, since they are copied into
// the input.
void MDIFrm_MENU::BtnEnabledCTL(const std::string& code, int flag) {
  shell::menus::EnablingInput in;
  in.code = code;
  in.flag = flag;
  in.loadedForms = loadedFormNames();
  in.simpleMode = ctx_.flags.SimpleMode;
  in.planEditorRunning = ctx_.flags.PlanEditorRunning;
  in.switchMode = ctx_.flags.SwitchMode;
  in.previewOpen = ctx_.flags.PreviewOpen;
  const shell::menus::EnablingResult r = shell::menus::BtnEnabledCTL(in);
  for (const auto& [name, on] : r.visible) actions().setVisible(QString::fromStdString(name), on);
  for (const auto& [name, on] : r.enabled) actions().setEnabled(QString::fromStdString(name), on);
  // An empty caption means no change, so the item keeps the text it had.
  if (!r.mnuB1Caption.empty())
    if (QAction* a = actions().action(QStringLiteral("mnu_B1"))) a->setText(QString::fromStdString(r.mnuB1Caption));
  // The value is optional: without one, the print screen keeps its state, and with one it is
  // applied only if that screen is found.
  if (r.printScreenEnabled)
    if (QWidget* w = screens().find(QStringLiteral("Frm_Print"))) w->setEnabled(*r.printScreenEnabled);
  hideCommandsWithoutHandler();
  if (afterEnabling_) afterEnabling_();
  tidySeparators();
}

// Each separator is hidden first and shown again only when a visible button follows. For A,
// separator, hidden B, separator, C, the second separator replaces the first as pending and is the
// one shown. A leading or trailing separator stays hidden.
void MDIFrm_MENU::tidySeparators() {
  for (QToolBar* bar : Toolbar) {
    if (!bar) continue;
    // A separator shows only between two groups that each show a button.
    bool buttonBefore = false;
    QAction* pending = nullptr;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator()) {
        a->setVisible(false);
        if (buttonBefore) pending = a;
        continue;
      }
      if (!a->isVisible()) continue;
      if (pending) {
        pending->setVisible(true);
        pending = nullptr;
      }
      buttonBefore = true;
    }
  }
}

// This pass only hides and never shows, so it relies on the enabling result having set visibility
// just before. A control that gains a handler later appears only after another BtnEnabledCTL that
// shows it.
void MDIFrm_MENU::hideCommandsWithoutHandler() {
  using window_helpers::qt;
  auto offered = [this](std::string_view command) { return !command.empty() && hasCommand(qt(command)); };
  for (const menus::MenuDef& m : menus::frameMenus()) {
    // The pop-up menus are filled by the screens that show them.
    if (!m.onMenuBar) continue;
    bool anyOffered = false;
    for (const menus::MenuItemDef& i : m.items) {
      // Entries without a name or caption neither keep a menu visible nor get hidden themselves.
      if (i.name.empty() || i.caption.empty()) continue;
      if (offered(i.command)) anyOffered = true;
      else actions().setVisible(qt(i.name), false);
    }
    if (!anyOffered) actions().setVisible(qt(m.name), false);
  }
  for (const menus::ToolButtonDef& b : menus::frameToolButtons())
    if (!b.key.empty() && !offered(b.command)) actions().setVisible(qt(b.key), false);
  for (const menus::PanelButtonDef& b : menus::framePanelButtons())
    if (!offered(b.command)) actions().setVisible(ui::indexedName(QStringLiteral("SSCommand1"), b.index), false);
}

int MDIFrm_MENU::Form_LoadCheck(const QString& formName) const {
  // The frame answers for itself, because the lookup below covers only the screens it holds.
  if (formName.compare(QStringLiteral("MDIFrm_MENU"), Qt::CaseInsensitive) == 0) return 1;
  return const_cast<MDIFrm_MENU*>(this)->screens().isLoaded(formName) ? 1 : 0;
}

void MDIFrm_MENU::mnu_Mode_Change_Click() {
  // The flag is flipped first because BtnEnabledCTL reads it to choose the controls.
  ctx_.flags.SimpleMode = !ctx_.flags.SimpleMode;
  BtnEnabledCTL("", 1);
}

// --- tag colour ---------------------------------------------------------------------------------------

void MDIFrm_MENU::cmdColorChange_Click() {
  // The dialog is offered at a fixed offset from the frame: a frame at (100, 50) gives (580, 130)
  // before clamping.
  const QPoint anchor = frameGeometry().topLeft() + QPoint(480, 80);
  QSize screen(1024, 768);
  if (QScreen* s = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) screen = s->geometry().size();
  const std::optional<QColor> chosen = ui::dialogs().chooseColour(tagColour_, ui::clampDialogAnchor(anchor, screen), this);
  // Cancelling gives no value and leaves the colour alone. A chosen colour is written to the
  // project only when queryUnload runs.
  if (chosen) setTagColour(*chosen);
}

void MDIFrm_MENU::cmdColorSet_Click() {
  // Remembered before painting, both to find the grid and to give the focus back at the end.
  QWidget* focused = screens().focusedControl();
  try {
    ui::Screen* screen = activeScreen();
    ui::Grid* grid = nullptr;
    // The focus may sit on a widget inside the grid, so the search climbs through the parents. A
    // grid with another name is passed over and the climb goes on.
    for (QWidget* w = focused; w && !grid; w = w->parentWidget()) {
      auto* g = qobject_cast<ui::Grid*>(w);
      if (g && g->objectName() == QLatin1String("SS")) grid = g;
    }
    // Without an active screen, a grid named SS or a matching title, the click paints nothing.
    if (screen && grid && takesTagColour(screen->windowTitle())) {
      // The record height goes along so that the colour can cover whole records and not single
      // grid rows.
      shell::codingsheet::Block_BackColor(*grid, rowsPerRecord(*grid), shell::codingsheet::colourNumber(tagColour_));
      // The painted rows are an edit of the sheet: "元に戻す" takes them back as one step.
      if (auto* sheet = dynamic_cast<shell::codingsheet::SheetScreen*>(screen); sheet && sheet->SS == grid)
        sheet->sheet()->storeUndoStep();
    }
  } catch (const std::exception&) {
    // Painting a tag colour is never worth a message.
  }
  // Runs after a failed paint as well, so the user can carry on in the same cell.
  if (focused) focused->setFocus();
}

// --- edit commands --------------------------------------------------------------------------------------

void MDIFrm_MENU::editCommand(int which) {
  QWidget* w = screens().focusedControl();
  if (!w) return;
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (which == 0) line->cut();
    else if (which == 1) line->copy();
    else line->paste();
  } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
    if (which == 0) text->cut();
    else if (which == 1) text->copy();
    else text->paste();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    if (which == 0) plain->cut();
    else if (which == 1) plain->copy();
    else plain->paste();
  }
}

// --- closing ------------------------------------------------------------------------------------------------

void MDIFrm_MENU::mnu_CLOSE_Click() { close(); }

void MDIFrm_MENU::mnu_END_Click() {
  // Set before close(), because queryUnload and unload() read it while the close runs: it decides
  // on the logout and on which signal is sent.
  endFlag_ = true;
  close();
}

bool MDIFrm_MENU::closeAsTheSessionEnds() {
  // The earlier value is kept so that a refused close can put it back. Otherwise a later ordinary
  // close would log the user out and end the program.
  const bool ending = endFlag_;
  endFlag_ = true;
  close();
  // closed_ is still false exactly when the frame did not let go of the project, so it tells a
  // refusal from a completed close.
  if (!closed_) endFlag_ = ending;
  return closed_;
}

// Both refusals come before any release, so a refused close leaves the project untouched. After
// them nothing stops the close: database errors are shown and the next step still runs. A repeated
// call returns at once, since the connection is already gone.
bool MDIFrm_MENU::queryUnload() {
  if (closed_) return true;
  if (screens().count() > 0) {
    ui::refuse(QStringLiteral("修正中の画面をすべて閉じてください"));
    return false;
  }
  if (ctx_.flags.PlanEditorRunning) {
    ui::refuse(QStringLiteral("伏図編集画面を先に閉じてください"));
    return false;
  }
  // The tag colour goes with the project; losing it is not worth keeping the project open.
  if (ctx_.projectConn) {
    // Has to run while the project connection still exists. The update has no condition, so every
    // row of the table receives the colour.
    try {
      ctx_.projectConn->exec("UPDATE 物件概要１ SET 既定色 = ?1",
                             {Value(std::int64_t{shell::codingsheet::colourNumber(tagColour_)})});
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  }
  try {
    // The locks live in a different database from the project, so a connection is opened just for
    // this and ends with the block.
    platform::db::Connection basic = ctx_.catalogue.open(project::kBasicInfo);
    project::SharedLockTable locks(basic, ctx_.state.LoginUser, shell::ui_bridge::messagePrompt());
    locks.HaitaCommon_Reset();
    // Going back to the project manager keeps the user logged in; only ending the program logs
    // out.
    if (endFlag_) locks.Logout_User(ctx_.state.CurrentFolder);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // Closing the project's connection releases its file (the server's auto-close).
  ctx_.projectConn.reset();
  // Set last, once the connection is released; closeEvent and closeAsTheSessionEnds take it as
  // proof that the close went through.
  closed_ = true;
  return true;
}

void MDIFrm_MENU::closeEvent(QCloseEvent* event) {
  // Comparing closed_ before and after the base handler makes unload() run once, on the close that
  // released the project. A second close event finds it already true and sends no second signal.
  const bool wasClosed = closed_;
  ui::MdiFrame::closeEvent(event);
  if (event->isAccepted() && closed_ && !wasClosed) unload();
}

void MDIFrm_MENU::unload() {
  // A return of 0 counts as a failed write. The mode is saved as "1" for simple and "0" for full,
  // the form loadHandledSteps reads back.
  if (ctx_.guide().Guide_Write(shell::guide::kScreenSection, shell::guide::kInputModeKey, ctx_.flags.SimpleMode ? "1" : "0") == 0)
    ui::messages().show({ui::kConfirmTitle, QStringLiteral("ＩＮＩファイルへの書込みに失敗しました．"), ui::Icon::Critical});
  // Either way the program goes on where the user asked: a failed write loses only the mode.
  if (endFlag_) emit programEnded();
  else emit closedToManager(projectName());
}

// --- layout -----------------------------------------------------------------------------------------------

void MDIFrm_MENU::changeEvent(QEvent* event) {
  ui::MdiFrame::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // The free-floating dialogs go with the frame when it is minimised and come back with it.
  static const char* kHiddenByFrame = "hiddenByFrame";
  for (const QString& name : screens().names()) {
    for (QWidget* w : screens().findAll(name)) {
      // Screens embedded as child windows vanish with the frame by themselves; only top-level
      // windows need hiding here.
      if (!w->isWindow()) continue;
      if (isMinimized()) {
        if (w->isVisible()) {
          // The mark goes only on windows that were visible, so restoring the frame does not bring
          // up a dialog that was already hidden for another reason.
          w->setProperty(kHiddenByFrame, true);
          w->hide();
        }
      } else if (w->property(kHiddenByFrame).toBool()) {
        w->setProperty(kHiddenByFrame, false);
        w->show();
      }
    }
  }
}

}  // namespace estimator::app::frame
