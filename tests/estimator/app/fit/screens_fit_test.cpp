// Every screen of the main frame, opened through its opener in both input modes on the screen
// the test program was built for, in the frame as it is placed and in the frame maximised on a
// desktop whose panel takes a strip of the screen (the smallest work area the frame meets): the
// frame, each child window and each window it opens lie inside the screen's available area (a
// child window inside the frame's work area), every button and entry box shows whole as the
// window opens (none cut off by its window, under a scroll bar or to be scrolled to; a list or
// page scrolled inside a window may hold more), no entry box lies under another widget (at the child's own size and
// maximised), and no drop-down list leaves the screen. Closing each simple-mode screen leaves
// the frame's menu bar as it was. The earthwork main screen, a frame command of its own, and the
// pile screens its buttons open in the frame are checked the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStackedWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/openers/opener_table.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/form_a08_view.h"
#include "estimator/output/error_list/screens/frm_errorlist.h"
#include "estimator/output/error_list/screens/register_screens.h"
#include "estimator/output/print/screens/frm_gyo_select.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"
#include "estimator/earthwork/piles/screens/form_a06_new4.h"
#include "estimator/earthwork/piles/screens/register_screens.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new2.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new3.h"
#include "estimator/lists/opening/fittings/screens/frm_tat_in.h"
#include "estimator/earthwork/docking/screens/sheet_docking_screens.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/lists/pile/screens/form_a02_222.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/archives/screens/dlg_lzh_read.h"
#include "estimator/project/archives/screens/frm_fdd_read.h"
#include "estimator/project/archives/screens/frm_fdd_write.h"
#include "estimator/project/archives/screens/frm_mst_write.h"
#include "estimator/project/archives/screens/frm_select_write.h"
#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/convert/screens/frm_v3mstin.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/project/header/calculation_conditions.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/floor_general/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/sleeve/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/misc_data/screens/register_screens.h"
#include "estimator/lists/void_slab/screens/register_screens.h"
#include "estimator/standards/menus/register_screens.h"
#include "estimator/output/print/screens/register_screens.h"
#include "estimator/project/header/screens/overview/register_screens.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/shell/dialogs/dlg_seek.h"
#include "estimator/shell/dialogs/frm_easy_check.h"
#include "estimator/shell/dialogs/frm_repair_msg.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/project/screens/frm_login.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/stair_figure/screens/stair_figure_screen.h"
#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"
#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"
#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"
#include "estimator/masters/screens/bar_names_screen.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/masters/screens/subject_totals_screen.h"
#include "estimator/standards/menus/master_menus.h"
#include "tests/estimator/lists/common/box_typing.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "platform/report/qt/report_preview.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/window_fit.h"

namespace estimator::app {
namespace {

// Takes the length from the view, so the text need not end in a zero byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The input mode and the screen choice: the table screens, the simple-mode screens, the figure
// screens (every screen-choice key set).
enum class Faces { Tables, Simple, Figures };
// The text becomes part of the generated test names, so it has to stay within letters, digits and
// underscores; googletest refuses other characters there.
const char* nameOf(Faces f) { return f == Faces::Tables ? "Tables" : f == Faces::Simple ? "Simple" : "Figures"; }
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Faces.
// Without it a failing parameter prints as a bare value or bytes.
void PrintTo(Faces f, std::ostream* os) { *os << nameOf(f); }

// The frame as the program places it, or maximised beside a desktop panel of this height along
// the screen's bottom edge, with the window manager's decoration around it.
enum class FrameState { Placed, BesidePanel };
// In pixels, taken off the screen's full height when the frame is laid out for BesidePanel. No
// real panel is needed on the test's screen.
constexpr int kDesktopPanel = 40;
const char* nameOf(FrameState f) { return f == FrameState::Placed ? "Placed" : "BesidePanel"; }

// Seeds a server with one project and registers the screens in its constructor, but builds no
// window until open(). A test can therefore still change the project, the flags or the openers in
// between. After open(), the usual round for a screen is run its command, expectFits(), then
// closeAll().
class ScreensFitBase : public ::testing::Test {
 public:
  // The connections made here are local and close when the constructor returns, before open()
  // makes the frame's own. projectConn is still empty at this point, so nothing registered here
  // may need the project connection straight away.
  ScreensFitBase() {
    server.addProject("甲");
    // The project added as 甲 is addressed by its database name Q80_甲 from here on; the state's
    // current project and each later catalogue open must use that same name.
    server.state().ProjectDbName = "Q80_甲";
    server.holds(server.user(), 1, "Q80_甲");
    // What a new project starts with: the calculation conditions and the material lists.
    platform::db::Connection project = server.catalogue().open("Q80_甲");
    platform::db::Connection basic = server.basicInfo();
    platform::db::Connection stock = server.catalogue().open(project::kStockLengthMaster);
    platform::db::Connection materials = server.catalogue().open(project::kNameMaster);
    // Without these two writes the project would lack the conditions and the material lists that a
    // new project has, and the screens would open on a state a user does not meet.
    project::header::writeNewProjectConditions(project, basic, stock);
    project::header::writeNewMaterialLists(project, materials);
    project::header::screens::registerScreens(openers);
    takeoff::screens::registerScreens(openers);
    // The figure screens are registered without being given the openers. The Figures run brings
    // them up by setting the screen-choice keys, after which the ordinary commands are run as in
    // the other modes.
    takeoff::floor_figure::screens::registerScreens();
    takeoff::stair_figure::screens::registerScreens();
    takeoff::wall_figure::screens::registerScreens();
    takeoff::column_figure::screens::registerScreens();
    takeoff::foundation_figure::screens::registerScreens();
    takeoff::parapet_figure::screens::registerScreens();
    takeoff::beam_figure::screens::registerScreens();
    lists::column::screens::registerScreens(openers);
    lists::foundation::screens::registerScreens(openers);
    lists::floor::screens::registerScreens(openers);
    lists::floor_general::screens::registerScreens(openers);
    lists::void_slab::screens::registerScreens(openers);
    takeoff::misc::screens::registerScreens(openers);
    lists::beam::screens::registerScreens(openers);
    lists::sleeve::screens::registerScreens(openers);
    lists::wall::screens::registerScreens(openers);
    lists::opening::screens::registerScreens(openers);
    lists::stairs::screens::registerScreens(openers);
    lists::parapet::screens::registerScreens(openers);
    lists::misc_data::screens::registerScreens(openers);
    standards::menus::registerScreens(openers);
    masters::screens::registerScreens(openers);
    // Handed over as a function, so the host is built from ctx when it is asked for, not now while
    // projectConn is still empty.
    project::header::screens::overview::registerScreens(openers, [this] { return project::header::screens::overview::OverviewHost::of(ctx); });
    // The screens get the address of the fixture's ctx and the fixture's printing object. Both are
    // declared before frame, so they outlive the windows that use them.
    output::print::screens::registerScreens(openers, [this]() -> project::FrameContext* { return &ctx; }, printing);
    // The earthwork main screen and the pile screens it opens in the frame, 印刷 shown as the
    // program shows it.
    earthwork::screens::registerScreens(openers);
    earthwork::piles::screens::registerScreens([this]() -> std::optional<shell::guide::GuideSettings> { return ctx.guide(); });
    // The hook is reached through the class and not through an object, so it is shared by the
    // whole test process. An empty function is enough here: the hook is set, and pressing print
    // does nothing.
    lists::pile::screens::Form_A02_222::printHook() = [](project::screens::ScreenContext&, int) {};
    earthwork::piles::screens::Form_A02_01_Sub::printHook() = [](project::screens::ScreenContext&, int) {};
  }
  ~ScreensFitBase() override {
    // Puts the shared hooks back to empty, so that a later test in the same process does not
    // inherit them. The members, frame among them, are destroyed only after this body has run.
    lists::pile::screens::Form_A02_222::printHook() = nullptr;
    earthwork::piles::screens::Form_A02_01_Sub::printHook() = nullptr;
  }
  // The screens the earthwork main screen opens in the frame by its buttons.
  static constexpr const char* kEarthworkScreens[][2] = {{"Command3", "Form_A02_222"}, {"Command5", "Form_A02_01_Sub"}};
  // Call it once the database, the flags and the openers are as the test wants them. The order
  // inside matters too: the connection comes first because ctx refers to projectConn, the openers
  // are installed before load(), and the frame is placed before it is shown.
  void open() {
    // ctx was built with projectConn itself, so filling the pointer here is what gives the context
    // its open project.
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<frame::MDIFrm_MENU>(ctx);
    openers.install(*frame, ctx);
    frame->load();
    ui::placeInsideAvailableArea(*frame, frame->size());
    frame->show();
    // Lets the show and layout events run, so that the sizes measured afterwards are the ones on
    // the screen.
    QApplication::processEvents();
  }
  // Hidden menus are left out, so a menu that a screen shows, hides or renames makes the list
  // differ when it is compared before and after.
  QStringList menuBar() const {
    QStringList titles;
    for (QAction* a : frame->menuBar()->actions())
      if (a->isVisible()) titles << a->text();
    return titles;
  }
  // Closes in two stages: the active screen as the user would, then whatever is left without the
  // user's reason. Screens may remain afterwards if they refuse to close, so a caller that needs
  // an empty frame has to check the count or delete the child windows.
  void closeAll() {
    // As a user does: the screen in front by its close box first; it closes what it opened.
    if (ui::Screen* front = frame->activeScreen()) front->requestClose(ui::Screen::CloseReason::User);
    // Widgets marked with deleteLater are not removed by processEvents() here, as no event loop is
    // running to return to. Sending the deferred deletes by hand makes closed screens really go
    // before the next step counts or opens any.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Closing one screen can leave or bring up another, so the sweep is repeated. It stops after
    // three rounds so that a screen which refuses to close cannot hold the test for ever.
    for (int round = 0; round < 3 && frame->screens().count() > 0; ++round) {
      for (const QString& n : frame->screens().names())
        for (QWidget* w : frame->screens().findAll(n)) {
          // A registered widget that is not a ui::Screen has no requestClose() and gets the plain
          // close(); a null entry is passed over.
          if (auto* s = qobject_cast<ui::Screen*>(w)) s->requestClose();
          else if (w) w->close();
        }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // The one-mark dialog a list's overview or simple-mode face opens over itself, of mark 1;
  // false for any other screen.
  bool openOneMark() {
    // With no active screen both casts give null and the result is false. The same happens when
    // openDetail is not set, since an empty function must not be called.
    ui::Screen* front = frame->activeScreen();
    if (auto* o = qobject_cast<lists::common::screens::ListOverview*>(front); o && o->openDetail) o->openDetail(1);
    else if (auto* f = qobject_cast<lists::common::screens::SimpleListFace*>(front); f && f->openDetail) f->openDetail(1);
    else return false;
    // The dialog must be laid out before the caller measures it. The caller then finds it among
    // the top-level windows that expectFits() goes through.
    QApplication::processEvents();
    return true;
  }
  void closeOneMark() {
    // Picks the visible dialogs and leaves the frame and other top-level windows open, so the list
    // screen underneath stays for closeAll() to close.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != frame.get() && qobject_cast<QDialog*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  // Checks the frame, then each shown child window at its own size and maximised, then the other
  // open windows. The checks here are EXPECTs, so one call reports several faults; opener is put
  // into the messages because many screens go through here within one test.
  void expectFits(const std::string& opener) {
    tests::expectWindowFits(*frame, opener);
    // A child window's geometry is measured from the viewport's corner, so it is compared with the
    // viewport's rect(), which starts at 0,0, and not with its geometry().
    QWidget* viewport = frame->area()->viewport();
    for (QMdiSubWindow* sub : frame->area()->subWindowList()) {
      // A hidden child window has no layout a user can see, so its sizes would only give false
      // faults.
      if (sub->isHidden()) continue;
      // The name is for the messages only; a child window without a widget still has its checks
      // run, under "?".
      const std::string name = sub->widget() ? sub->widget()->objectName().toStdString() : "?";
      EXPECT_TRUE(viewport->rect().contains(sub->geometry()))
          << opener << ": " << name << " at " << tests::rectText(sub->geometry()) << " in " << tests::rectText(viewport->rect());
      // As it opens, every button and box shows whole, none to scroll to.
      const std::vector<std::string> cut = tests::cutButtons(*sub, tests::Scrolled::Never);
      EXPECT_TRUE(cut.empty()) << opener << ": " << name << " cuts " << tests::joined(cut);
      const std::vector<std::string> unseen = tests::unseenBoxes(*sub);
      EXPECT_TRUE(unseen.empty()) << opener << ": " << name << " hides " << tests::joined(unseen);
      const std::vector<std::string> covered = tests::coveredBoxes(*sub);
      EXPECT_TRUE(covered.empty()) << opener << ": " << name << " covers " << tests::joined(covered);
      const std::vector<std::string> tall = tests::tallDropDowns(*sub);
      EXPECT_TRUE(tall.empty()) << opener << ": " << name << " drops down " << tests::joined(tall);
      const std::vector<std::string> texts = tests::cutLabels(*sub);
      EXPECT_TRUE(texts.empty()) << opener << ": " << name << " cuts " << tests::joined(texts);
      const std::vector<std::string> clipped = tests::clippedWidgets(*sub);
      EXPECT_TRUE(clipped.empty()) << opener << ": " << name << " clips " << tests::joined(clipped);
      EXPECT_EQ(tests::titleFault(*sub), "") << opener << ": " << name;
      // Moves through the boxes, so it comes after the checks that must see the window as it
      // opened.
      const std::vector<std::string> entered = tests::faultsAsBoxesTakeFocus(*sub);
      EXPECT_TRUE(entered.empty()) << opener << ": " << name << ", a box entered: " << tests::joined(entered);
      // Maximised in the work area, the boxes spread out or squeeze again.
      if (!sub->isMaximized()) {
        // Only a window not yet maximised is enlarged; one that opened maximised has already been
        // measured at that size above. The window goes back to normal afterwards, so that the
        // caller's screenshot and the following steps see it as it opened.
        sub->showMaximized();
        // The new size reaches the boxes through layout events; without this pass the check would
        // measure the old positions.
        QApplication::processEvents();
        const std::vector<std::string> coveredMaximised = tests::coveredBoxes(*sub);
        EXPECT_TRUE(coveredMaximised.empty()) << opener << ": maximised " << name << " covers " << tests::joined(coveredMaximised);
        const std::vector<std::string> clipped = tests::clippedWidgets(*sub);
        EXPECT_TRUE(clipped.empty()) << opener << ": maximised " << name << " clips " << tests::joined(clipped);
        sub->showNormal();
        QApplication::processEvents();
      }
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      // Keeps real windows and dialogs and drops popups, tool tips and the like, which are
      // top-level widgets to Qt as well. The frame is left out because it was checked at the
      // start.
      if (!w->isVisible() || w == frame.get() || !(w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) continue;
      // Scrolled::Never is the strict form: a button that can only be reached by scrolling counts
      // as a fault in these windows.
      tests::expectWindowFits(*w, opener, tests::Scrolled::Never);
      tests::saveScreenshot(*w, "fit_" + tests::screenSizeName() + "_" + w->objectName());
    }
  }

  // The order of the members is the order of their making, and the reverse of their end. The
  // window fitting is first, so it is in place before any window exists and lasts until the last
  // one is gone.
  ui::WindowFitting fitting;
  tests::ManagerServer server;
  project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  // Empty until open(). It must be declared before ctx, which is given the pointer itself.
  std::unique_ptr<platform::db::Connection> projectConn;
  // Takes the server's objects, flags, names and projectConn, so these have to stay above it.
  // Moving one of them below would hand over an object that is not yet constructed.
  project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  output::print::screens::PrintProgram printing;
  openers::FrameOpeners openers;
  // Last, so that it is destroyed first, while the openers, the printing object, the context and
  // the connection its screens may use are still there.
  std::unique_ptr<frame::MDIFrm_MENU> frame;
};

// One test body for three kinds of faces and two frame states, six runs in all, each with a server
// and a project of its own.
class ScreensFitTest : public ScreensFitBase, public ::testing::WithParamInterface<std::tuple<Faces, FrameState>> {};

// Runs the openers one after another in a single frame, so each must leave the frame as it found
// it: the round for an opener ends by closing, comparing the menu bar and deleting any child
// window that stayed.
TEST_P(ScreensFitTest, EveryScreenOpensInsideTheScreenWithItsButtonsWhole) {
  const auto [faces, state] = GetParam();
  if (faces == Faces::Figures) {
    // Written before open(), through a connection of its own that closes with this block, so the
    // choice is already stored when the frame starts. Keys without a figure form are not touched.
    platform::db::Connection project = server.catalogue().open("Q80_甲");
    for (const shell::menus::ScreenChoiceKey& k : shell::menus::kScreenChoiceKeys)
      if (!k.figureForm.empty()) shell::menus::Gamen_FlagSet(project, k.key, "1");
  }
  open();
  if (state == FrameState::BesidePanel) {
    // The full screen is taken, not the available area, because the panel is only reckoned with
    // and need not exist on the test's desktop.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // setGeometry() places the inside of the window, so room for the decoration is left around it.
    // Were the allowances 8 and 36 on a 1024 x 768 screen, the inside would start at 4,32 and
    // measure 1016 x 692. Its lower edge is then at 724, and with 4 for the bottom border the
    // window ends at 728, which is 768 less the panel's 40.
    frame->setGeometry(ui::kWindowFrameAllowanceX / 2, ui::kWindowFrameAllowanceY - ui::kWindowFrameAllowanceX / 2,
                       screen.width() - ui::kWindowFrameAllowanceX,
                       screen.height() - kDesktopPanel - ui::kWindowFrameAllowanceY);
    QApplication::processEvents();
  }
  const bool simple = faces == Faces::Simple;
  // The mode is switched once, before the loop, and holds for all openers of the run.
  if (simple) frame->mnu_Mode_Change_Click();
  // Keeps the pictures of the six runs apart: Tables in the placed frame gives "_", Simple beside
  // the panel gives "_panel_simple_", Figures in the placed frame gives "_figure_".
  const QString face = QStringLiteral("_") + (state == FrameState::Placed ? "" : "panel_") +
                       (faces == Faces::Tables ? "" : simple ? "simple_" : "figure_");
  // Taken after the mode switch, so the comparison below is with the bar of this mode and not with
  // the one the frame started with.
  const QStringList menusBefore = menuBar();
  for (const openers::OpenerDef& def : openers::openerTable()) {
    // An opener that this fixture has not registered, or for which the frame has no command, is
    // passed over without a failure. A screen missing from the registrations in the constructor is
    // therefore not tested.
    if (!openers.isRegistered(def.opener) || !frame->hasCommand(q(def.opener))) continue;
    frame->runCommand(q(def.opener));
    QApplication::processEvents();
    expectFits(std::string(def.opener));
    tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + face + q(def.opener));
    // The other pages of a screen's tab widgets, to look at as well.
    for (QStackedWidget* stack : tests::tabStacks(*frame)) {
      // The page shown at first is remembered and put back after the pictures, so that the
      // one-mark dialog and the closing work on the screen as it opened.
      const int shown = stack->currentIndex();
      for (int i = 0; i < stack->count(); ++i) {
        if (i == shown) continue;
        stack->setCurrentIndex(i);
        QApplication::processEvents();
        // Pages are numbered from 1 in the file names: index 0 is saved as _page1. The page first
        // shown has no picture of this kind, as it is on the one taken before the loop.
        tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + face + q(def.opener) + "_page" + QString::number(i + 1));
      }
      stack->setCurrentIndex(shown);
      QApplication::processEvents();
    }
    // True only for a list overview or a simple-mode face. The second expectFits() then measures
    // the list again together with the dialog over it.
    if (openOneMark()) {
      expectFits(std::string(def.opener) + " one mark");
      closeOneMark();
    }

    closeAll();
    // The overview pages of an empty project refuse to close until filled in; they go here.
    const bool closed = frame->screens().count() == 0;
    // A screen that refused to close may still have its own menus in the bar, so the comparison is
    // made only when none is left.
    if (closed) {
      EXPECT_EQ(menuBar(), menusBefore) << def.opener << " left the menu bar changed: " << menuBar().join(" ").toStdString();
    }
    // Deleting does not ask the screen, so it also removes those that refuse to close. Without it
    // they would stay in the area and be measured again under the next opener's name.
    for (QMdiSubWindow* sub : frame->area()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The earthwork main screen (a frame command outside the opener table) and the pile screens
  // its buttons open in the frame.
  ASSERT_TRUE(frame->hasCommand(QStringLiteral("btnDK")));
  // The command is not in the opener table, so the loop above does not reach it and it gets its
  // own steps here.
  frame->runCommand(QStringLiteral("btnDK"));
  QApplication::processEvents();
  expectFits("btnDK");
  tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + face + "btnDK");
  // The buttons are looked up inside this screen by their object names, so it must be found first
  // and has to stay open during the loop.
  auto* main = qobject_cast<earthwork::screens::Form_A06*>(frame->screens().find(QStringLiteral("Form_A06")));
  ASSERT_TRUE(main);
  // Each pair is a button's object name and the name of the screen it opens: clicking Command3
  // must bring up Form_A02_222. expectFits() sees the main screen and the opened one together.
  for (const auto& [button, form] : kEarthworkScreens) {
    auto* b = main->findChild<QPushButton*>(QString::fromUtf8(button));
    ASSERT_TRUE(b && b->isVisible()) << button;
    b->click();
    QApplication::processEvents();
    QWidget* opened = frame->screens().find(QString::fromUtf8(form));
    ASSERT_TRUE(opened) << form;
    expectFits(std::string("btnDK ") + form);
    tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + face + "btnDK_" + form);
    // Closes the opened screen before the next button is pressed, so that each one is measured
    // over the main screen alone.
    if (auto* s = qobject_cast<ui::Screen*>(opened)) s->requestClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  closeAll();
}

// A new project's frame opens on 物件概要１ as it loads, before it is shown: the page's boxes
// and grid show whole in the child window it opens in.
class NewProjectFitTest : public ScreensFitBase, public ::testing::WithParamInterface<FrameState> {};

TEST_P(NewProjectFitTest, TheFirstPageOpensWhole) {
  // Must be set before open(), because the frame's load() is what opens the first page. Set later,
  // Frm_G1 would not be there to find.
  flags.NewProjectFlag = 1;
  open();
  QApplication::processEvents();
  ASSERT_TRUE(frame->screens().find(QStringLiteral("Frm_G1")));
  expectFits("new project");
  tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + "_new_project_Frm_G1");
  // Made narrower than the page, the window scrolls it sideways: nothing of it is cut.
  QMdiSubWindow* sub = frame->area()->activeSubWindow();
  ASSERT_TRUE(sub);
  // Only the width is changed; with the height kept, anything found clipped comes from the
  // narrowing.
  sub->resize(520, sub->height());
  QApplication::processEvents();
  EXPECT_EQ(tests::joined(tests::clippedWidgets(*sub)), "");
  tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + "_new_project_Frm_G1_narrow");
  closeAll();
}

INSTANTIATE_TEST_SUITE_P(States, NewProjectFitTest, ::testing::Values(FrameState::Placed),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The error list over the frame, and the screen a double click on a row opens (the storey form,
// the storey screen of the screen choice): both fit, with their titles whole.
TEST_F(ScreensFitBase, TheErrorListAndTheStoreyFormItOpens) {
  // Added to the fixture's openers before open() installs them into the frame. The other tests of
  // this fixture do not register the error list.
  output::error_list::screens::registerScreens(openers);
  {
    platform::db::Connection project = server.catalogue().open("Q80_甲");
    // Selects the storey form for the jump further down. Like the rows below, it is written before
    // open() through a connection that closes with the block.
    shell::menus::Gamen_FlagSet(project, 12, "1");
    project.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平) VALUES (1, '   1', 'A5', '1 ', '1 ')");
    // The row carries the same class A5 and the same padded SEQ as the storey row above, so the
    // error names a storey that exists. The remedy text is long on purpose, for the check on cut
    // cells.
    project.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル, 項目名, 対処, メッセージ, ソート) VALUES "
                 "('A5', '   1', 'A50010', 'F', '階高', '横筋内径１を入力したらピッチを入力、スリット軸補強横材種は物件概要３で設定した鉄筋材種を入力', "
                 "'階高がありません', '1')");
  }
  open();
  frame->runCommand(QStringLiteral("mnu_Errorlist"));
  QApplication::processEvents();
  auto* list = qobject_cast<output::error_list::screens::Frm_ErrorList*>(frame->screens().find(QStringLiteral("Frm_ErrorList")));
  ASSERT_TRUE(list);
  expectFits("mnu_Errorlist");
  // The longest remedy of the error definitions shows whole (the grid scrolls sideways for it).
  EXPECT_EQ(tests::joined(tests::cutCells(*list->SS)), "");
  tests::saveScreenshot(*list, "fit_" + tests::screenSizeName() + "_Frm_ErrorList");
  // Stands in for the double click on the first row, and calls the jump directly so that no mouse
  // position in the grid is needed.
  list->Gamen_Jump(1);
  QApplication::processEvents();
  ASSERT_TRUE(frame->screens().find(QStringLiteral("Frm_G7_Sub")));
  expectFits("mnu_Errorlist Frm_G7_Sub");
  frame->area()->activeSubWindow()->showMaximized();
  QApplication::processEvents();
  tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + "_error_list_Frm_G7_Sub_max");
  tests::saveScreenshot(*frame, "fit_" + tests::screenSizeName() + "_error_list_Frm_G7_Sub");
  closeAll();
}

// The program's own windows outside the frame's openers: the login and the frame's dialogs.
class WindowsFitTest;
// Names one window and how to build it. make gets the fixture because many windows need objects
// that live there; it returns a new widget which the test then owns. The fixture class is only
// declared above, as each of the two types mentions the other.
struct Window {
  const char* name;
  std::function<QWidget*(WindowsFitTest&)> make;
};
// Prints the window's name in a failure; the function object beside it has no useful text.
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// Opens one window per run, built by hand and not through an opener. The helpers keep what a
// window refers to in members of the fixture, and those outlive the window because the test holds
// it in a local pointer.
class WindowsFitTest : public ScreensFitBase, public ::testing::WithParamInterface<Window> {
 public:
  QPoint seekPosition{-1, -1};
  // A screen context on the project, for the screens that are opened by hand here.
  project::screens::ScreenContext& sheetContext() {
    // Each call replaces the connection, the locks and the context, so what an earlier call
    // returned must no longer be used. A window's factory therefore calls this once and keeps the
    // reference if it needs it twice.
    sheetDb = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    sheetLocks = std::make_unique<project::ScreenLocks>(*sheetDb, "tester", shell::ui_bridge::messagePrompt());
    sheetCtx = std::make_unique<project::screens::ScreenContext>(project::screens::ScreenContext{*sheetDb, *sheetLocks, nullptr});
    return *sheetCtx;
  }
  // Declared in the order they depend on each other: the locks use the connection and the context
  // uses both, so on destruction the context goes first and the connection last.
  std::unique_ptr<platform::db::Connection> sheetDb;
  std::unique_ptr<project::ScreenLocks> sheetLocks;
  std::unique_ptr<project::screens::ScreenContext> sheetCtx;
  std::unique_ptr<output::print::screens::ScreenOutput> printOutput;
  // Below the sheet members, so the editor is destroyed while its connection and locks still
  // exist.
  std::unique_ptr<earthwork::screens::Form_A08> editor;
  // The compressed save and restore on the server's current folder.
  project::operations::OperationServices archiveServices() {
    // The connection is kept in the fixture because the services returned are built on it. Calling
    // this again replaces it, so it is called once for each window.
    archiveBasic = std::make_unique<platform::db::Connection>(server.basicInfo());
    return {server.state(), server.catalogue(), *archiveBasic, shell::ui_bridge::messagePrompt()};
  }
  QWidget* archiveSaveScreen(project::archives::SaveMode mode) {
    // The save object must outlive the screen, which is handed *archiveSave, so it is stored in
    // the fixture. The folder and the two names are only text to fill the screen; the test presses
    // no button.
    archiveSave = std::make_unique<project::archives::ProjectArchiveSave>(archiveServices());
    return new project::archives::screens::Frm_FDD_Write(
        *archiveSave, mode, {QStringLiteral("甲"), QStringLiteral("伏図データ"), {}}, QStringLiteral("/home/user/圧縮保存"),
        frame.get());
  }
  // Stays above the save and restore objects below, which work on it, so that it is destroyed
  // after them.
  std::unique_ptr<platform::db::Connection> archiveBasic;
  std::unique_ptr<project::archives::ProjectArchiveSave> archiveSave;
  std::unique_ptr<project::archives::ProjectArchiveRestore> archiveRestore;
  std::unique_ptr<project::archives::MasterArchiveSave> masterSave;
  std::unique_ptr<project::archives::ArchiveRestore> kindRestore;
  // The new-project dialog in one of its modes, over the manager's place.
  QWidget* newProjectDialog(project::new_project::Mode mode) {
    // The dialog is given *newProject, so the context is kept in the fixture and not in a local of
    // this function.
    newProject = std::make_unique<project::new_project::screens::NewProjectDialogContext>(
        project::new_project::screens::NewProjectDialogContext{server.state(), server.catalogue(), nullptr, &server.settings()});
    auto* d = new project::new_project::screens::frmNew(*newProject);
    // The caller's unique_ptr owns the dialog. If closing it deleted it as well, it would be
    // destroyed twice.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    // Sets the dialog up for the mode before the test measures it, which is why one class is
    // covered by three entries.
    d->Display(mode);
    return d;
  }
  std::unique_ptr<project::new_project::screens::NewProjectDialogContext> newProject;
};

TEST_P(WindowsFitTest, OpensInsideTheScreenWithItsButtonsWhole) {
  // The frame must exist before make runs, since many of the windows take it as their parent.
  open();
  // Destroyed at the end of the body, before the fixture's members. A child deleted first takes
  // itself off its parent's list, so the frame does not delete it again.
  std::unique_ptr<QWidget> w(GetParam().make(*this));
  w->show();
  QApplication::processEvents();
  // The size is judged as the window opens, and a button that needs scrolling to is a fault.
  tests::expectWindowFits(*w, GetParam().name, tests::Scrolled::Never);
  tests::saveScreenshot(*w, "fit_" + tests::screenSizeName() + "_" + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsFitTest,
    ::testing::Values(Window{"frm_Login",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* login = new project::screens::frm_Login(t.ctx.state, t.ctx.settings);
                               // Called by hand, as no opener does it for this window; it has to
                               // come before show() so that the filled window is what gets
                               // measured.
                               login->load();
                               return login;
                             }},
                      Window{"frmNew", [](WindowsFitTest& t) { return t.newProjectDialog(project::new_project::Mode::New); }},
                      Window{"frmNew_OCR", [](WindowsFitTest& t) { return t.newProjectDialog(project::new_project::Mode::Ocr); }},
                      Window{"frmNew_IFC", [](WindowsFitTest& t) { return t.newProjectDialog(project::new_project::Mode::IfcImport); }},
                      Window{"Frm_EasyCheck",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new shell::dialogs::Frm_EasyCheck(t.ctx.guide(), t.frame.get());
                             }},
                      Window{"dlg_Seek",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new shell::dialogs::dlg_Seek(QStringLiteral("C1"),
                                                                   t.seekPosition, t.frame.get());
                             }},
                      Window{"Frm_Repair_Msg",
                             [](WindowsFitTest& t) -> QWidget* { return new shell::dialogs::Frm_Repair_Msg(t.frame.get()); }},
                      Window{"Form_A06",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new earthwork::screens::Form_A06(t.sheetContext(), "tester");
                               s->load();
                               return s;
                             }},
                      Window{"Form_A08",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new earthwork::screens::Form_A08(t.sheetContext(), "tester", earthwork::sheets::SheetKey(1),
                                                                          QStringLiteral("土工事"), false);
                               s->load();
                               return s;
                             }},
                      Window{"Frm_SubjectTotals",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new masters::screens::SubjectTotalsScreen(t.sheetContext(), earthwork::sheets::SheetKey(1));
                               s->load();
                               return s;
                             }},
                      Window{"Frm_EarthworkNamesList",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new masters::screens::EarthworkNamesReference(t.sheetContext(), 1);
                               s->load();
                               return s;
                             }},
                      Window{"Form_BarNamesB",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new masters::screens::BarNamesScreen(t.sheetContext().project);
                               // The print action is an empty function, set before load(); the
                               // window is checked with printing provided for but nothing printed.
                               s->setPrint([](QWidget*) {});
                               s->load();
                               return s;
                             }},
                      Window{"Form_A08_View",
                             [](WindowsFitTest& t) -> QWidget* {
                               // The view is built on the editor's grid, so the editor is kept in
                               // the fixture and loaded first. Only the view is returned, shown
                               // and measured.
                               t.editor = std::make_unique<earthwork::screens::Form_A08>(
                                   t.sheetContext(), "tester", earthwork::sheets::SheetKey(1), QStringLiteral("土工事"), false);
                               t.editor->load();
                               return new earthwork::screens::Form_A08_View(*t.editor->grid(), 1, t.frame.get());
                             }},
                      Window{"Frm_GyoSelect",
                             [](WindowsFitTest& t) -> QWidget* {
                               project::screens::ScreenContext& sheet = t.sheetContext();
                               // Kept in the fixture because the dialog below is given
                               // *printOutput and must not outlive it.
                               t.printOutput = std::make_unique<output::print::screens::ScreenOutput>(
                                   t.printing.printer, output::print::screens::PrinterSetup{}, t.ctx.guide(),
                                   shell::ui_bridge::messagePrompt());
                               return new output::print::screens::Frm_GyoSelect(
                                   {sheet.project, t.printing.state, t.names, *t.printOutput}, 1,
                                   project::screens::PrintSettingsKind::HandTakeoffSheet, QDate::currentDate(), t.frame.get());
                             }},
                      Window{"Form_A06_New",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new earthwork::screens::Form_A06_New(t.sheetContext().project, t.frame.get());
                             }},
                      Window{"Form_A06_ReName",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new earthwork::screens::Form_A06_ReName(t.sheetContext().project, 1,
                                                                              QStringLiteral("土工事"), t.frame.get());
                             }},
                      Window{"Form_A02_01_Sub",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new earthwork::piles::screens::Form_A02_01_Sub(t.sheetContext(), t.ctx.guide());
                               s->load();
                               return s;
                             }},
                      Window{"Form_A02_222",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* s = new lists::pile::screens::Form_A02_222(t.sheetContext(), t.ctx.guide());
                               s->load();
                               return s;
                             }},
                      Window{"Form_A06_New4",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new earthwork::piles::screens::Form_A06_New4(t.sheetContext(), t.ctx.guide(), t.frame.get());
                             }},
                      Window{"Form_A06_New2",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* d = new earthwork::groundwork::screens::Form_A06_New2(t.sheetContext(), t.frame.get());
                               d->load();
                               return d;
                             }},
                      Window{"Form_A06_New3",
                             [](WindowsFitTest& t) -> QWidget* {
                               // A folder under the temporary directory that nothing here creates,
                               // so the dialog opens without plan data and does not depend on what
                               // the machine holds.
                               const auto none = std::filesystem::temp_directory_path() / "vudadi-no-plan-data";
                               auto* d = new earthwork::groundwork::screens::Form_A06_New3(
                                   t.sheetContext(), {none, none, "", "Q80_甲"}, t.frame.get());
                               d->load();
                               return d;
                             }},
                      Window{"frmTatIn",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* d = new lists::opening::fittings::screens::frmTatIn(
                                   t.sheetContext(), t.ctx.settings, t.ctx.state.servers(), t.frame.get());
                               d->load();
                               return d;
                             }},
                      Window{"frmDoc",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* d = new project::imports::docking::screens::frmDoc(t.sheetContext(), t.ctx, t.frame.get());
                               d->load();
                               return d;
                             }},
                      Window{"Frm_Dokkingu",
                             [](WindowsFitTest& t) -> QWidget* {
                               // The reference is used for two arguments, so sheetContext() is
                               // called just once; a second call would replace the connection
                               // behind the first.
                               auto& ctx = t.sheetContext();
                               return new project::imports::docking::screens::Frm_Dokkingu(ctx, ctx.project, "Q80_甲", t.frame.get());
                             }},
                      Window{"frmDoc2",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto* d = new earthwork::docking::screens::frmDoc2(t.sheetContext(), t.ctx, t.frame.get());
                               d->load();
                               return d;
                             }},
                      Window{"Frm_Dokkingu2",
                             [](WindowsFitTest& t) -> QWidget* {
                               auto& ctx = t.sheetContext();
                               auto* d = new earthwork::docking::screens::Frm_Dokkingu2(ctx, ctx.project, "Q80_甲", t.frame.get());
                               // Fills the window before it is measured; this one is read in by
                               // DataRead() where its neighbours use load().
                               d->DataRead();
                               return d;
                             }},
                      Window{"Frm_BKCNV_11",
                             [](WindowsFitTest& t) -> QWidget* {
                               // The same dialog is opened for 11, 20, 31, 35 and 40. The number
                               // is part of each entry's name because googletest needs the names
                               // within a suite to differ.
                               return new project::convert::screens::Frm_BKCNV(QStringLiteral("旧物件"), 11, t.frame.get());
                             }},
                      Window{"Frm_BKCNV_20",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_BKCNV(QStringLiteral("旧物件"), 20, t.frame.get());
                             }},
                      Window{"Frm_BKCNV_31",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_BKCNV(QStringLiteral("旧物件"), 31, t.frame.get());
                             }},
                      Window{"Frm_BKCNV_35",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_BKCNV(QStringLiteral("旧物件"), 35, t.frame.get());
                             }},
                      Window{"Frm_BKCNV_40",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_BKCNV(QStringLiteral("旧物件"), 40, t.frame.get());
                             }},
                      Window{"Frm_V3MstIn_30",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_V3MstIn(30, QStringLiteral("(local)"), t.ctx.settings, t.frame.get());
                             }},
                      Window{"Frm_V3MstIn_40",
                             [](WindowsFitTest& t) -> QWidget* {
                               return new project::convert::screens::Frm_V3MstIn(40, QStringLiteral("(local)"), t.ctx.settings, t.frame.get());
                             }},
                      Window{"Frm_FDD_Write_0",
                             [](WindowsFitTest& t) { return t.archiveSaveScreen(project::archives::SaveMode::Project); }},
                      Window{"Frm_FDD_Write_1",
                             [](WindowsFitTest& t) { return t.archiveSaveScreen(project::archives::SaveMode::PlanData); }},
                      Window{"Frm_FDD_Write_2",
                             [](WindowsFitTest& t) { return t.archiveSaveScreen(project::archives::SaveMode::Both); }},
                      Window{"Frm_SelectWrite",
                             [](WindowsFitTest& t) -> QWidget* {
                               // Has to run before the next statement: archiveServices() is what
                               // creates archiveBasic, and the screen is given *archiveBasic.
                               t.archiveSave = std::make_unique<project::archives::ProjectArchiveSave>(t.archiveServices());
                               return new project::archives::screens::Frm_SelectWrite(
                                   *t.archiveSave, *t.archiveBasic, t.server.state().DataDir, QStringLiteral("/srv/DID8SVRC/VIZ0/DATA/"), {},
                                   t.frame.get());
                             }},
                      Window{"Frm_Mst_Write",
                             [](WindowsFitTest& t) -> QWidget* {
                               t.masterSave = std::make_unique<project::archives::MasterArchiveSave>(t.archiveServices());
                               return new project::archives::screens::Frm_Mst_Write(*t.masterSave, QStringLiteral("/home/user/圧縮保存"),
                                                                                    t.frame.get());
                             }},
                      Window{"dlgLzhRead",
                             [](WindowsFitTest& t) -> QWidget* {
                               t.archiveRestore = std::make_unique<project::archives::ProjectArchiveRestore>(t.archiveServices());
                               return new project::archives::screens::dlgLzhRead(*t.archiveRestore, t.frame.get());
                             }},
                      Window{"Frm_FDD_Read_1",
                             [](WindowsFitTest& t) -> QWidget* {
                               // This entry and the next share kindRestore without disturbing each
                               // other, because every run has a fixture of its own.
                               t.kindRestore = std::make_unique<project::archives::ArchiveRestore>(
                                   t.archiveServices(), project::archives::RestoreKind::Masters);
                               return new project::archives::screens::Frm_FDD_Read(*t.kindRestore, {}, t.frame.get());
                             }},
                      Window{"Frm_FDD_Read_2",
                             [](WindowsFitTest& t) -> QWidget* {
                               t.kindRestore = std::make_unique<project::archives::ArchiveRestore>(
                                   t.archiveServices(), project::archives::RestoreKind::PlanData);
                               return new project::archives::screens::Frm_FDD_Read(*t.kindRestore, {}, t.frame.get());
                             }},
                      Window{"ReportPreview",
                             [](WindowsFitTest& t) -> QWidget* {
                               // Given an empty report, so the window and its controls are
                               // measured without pages in it.
                               return new platform::report::qt::ReportPreview({}, QStringLiteral("一覧"), true, 100,
                                                                               t.frame.get());
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// The project manager's master windows: each item of ﾏｽﾀｰ管理 → ﾒﾝﾃﾅﾝｽ opens its screen over
// the manager's window, inside the screen with its buttons whole.
class ManagerWindowsFitTest : public ::testing::TestWithParam<std::string> {
 public:
  // basic and host are made from server, which works because server is declared above them;
  // members are initialised in the order of declaration, whatever the order written here.
  ManagerWindowsFitTest() : basic(server.basicInfo()), host(server) {
    // Both registrations go into one set of commands, matching controls(), which joins the same
    // two item lists. An item added to a list without its command makes that item's run fail.
    standards::menus::registerMasterCommands(commands);
    masters::screens::registerManagerCommands(commands);
  }
  ~ManagerWindowsFitTest() override {
    // The screens are asked to close while the host, the connection and the commands are still
    // there. Only direct children are taken, as a screen nested in another goes with its owner.
    for (ui::Screen* s : manager.findChildren<ui::Screen*>(QString(), Qt::FindDirectChildrenOnly)) {
      // This fixture has no message object as a member, so one is put in place around each close
      // for whatever the screen may ask.
      ui::ScriptedMessages quiet;
      s->requestClose();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Static, because googletest asks for the parameters when it registers the suite, before any
  // fixture object exists.
  static std::vector<std::string> controls() {
    std::vector<std::string> all;
    for (const auto& item : standards::menus::masterItems()) all.push_back(item.control);
    for (const auto& item : masters::screens::masterItems()) all.push_back(item.control);
    return all;
  }
  tests::ManagerServer server;
  platform::db::Connection basic;
  tests::ManagerTestHost host;
  project::manager::screens::ManagerCommands commands;
  // The parent of the opened screens. As the last member it is destroyed first, before the things
  // its screens were given.
  QWidget manager;
};

TEST_P(ManagerWindowsFitTest, OpensInsideTheScreenWithItsButtonsWhole) {
  // Takes the decoration's room off the right and the bottom, so that the manager's window with
  // its borders still fits the available area.
  manager.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, -ui::kWindowFrameAllowanceX, -ui::kWindowFrameAllowanceY));
  manager.show();
  QApplication::processEvents();
  project::manager::screens::ManagerCommandContext ctx{host, basic, &manager};
  // at() throws when no command is registered for the control, so a missing one fails the run and
  // is not passed over.
  commands.all().at(GetParam())(ctx);
  QApplication::processEvents();
  // Expects the command to open its screen as a direct child of the manager's window. A screen
  // with another parent, or none, is not found and fails the assertion.
  ui::Screen* screen = manager.findChild<ui::Screen*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(screen) << GetParam();
  ASSERT_TRUE(screen->isVisible()) << GetParam();
  tests::expectWindowFits(*screen, GetParam());
  tests::saveScreenshot(*screen, "fit_" + tests::screenSizeName() + "_" + screen->objectName());
}

INSTANTIATE_TEST_SUITE_P(Masters, ManagerWindowsFitTest, ::testing::ValuesIn(ManagerWindowsFitTest::controls()), [](const auto& info) {
  // Test names may not hold other characters, so only letters and digits are kept: a control
  // called ab_1(c) would give ab1c. Two controls that differ in nothing but the dropped characters
  // would clash.
  std::string name;
  for (char c : info.param)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

// A frame's child window wider and taller than the work area, with nothing else fitting it: it
// opens inside the area, shrunk to it, its buttons within it.
TEST(FrameChildPlacement, AChildLargerThanTheWorkAreaOpensInsideIt) {
  // A bare frame without the fixture and so without its window fitting; the placing seen here is
  // the frame's own work.
  ui::MdiFrame frame;
  frame.resize(800, 500);
  frame.show();
  QApplication::processEvents();
  auto* screen = new ui::Screen(QStringLiteral("Frm_Wide"));
  auto* layout = new QVBoxLayout(screen);
  auto* body = new QWidget(screen);
  // Larger than the 800 x 500 frame both ways, so the child cannot open at its wanted size and
  // must be shrunk.
  body->setMinimumSize(1300, 700);
  // The stretch gives the spare height to the body. The row of buttons keeps its own height, so it
  // is the body that should yield.
  layout->addWidget(body, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(new QPushButton(QStringLiteral("閉じる"), screen));
  layout->addLayout(buttons);
  QMdiSubWindow* sub = frame.addScreen(screen);
  screen->display();
  QApplication::processEvents();
  const QRect inside = frame.area()->viewport()->rect();
  // The rectangle test below covers these two edges as well; on their own they show whether the
  // child slipped off at the left or the top.
  EXPECT_GE(sub->x(), 0);
  EXPECT_GE(sub->y(), 0);
  EXPECT_TRUE(inside.contains(sub->geometry())) << tests::rectText(sub->geometry()) << " in " << tests::rectText(inside);
  const std::vector<std::string> cut = tests::cutButtons(*sub);
  EXPECT_TRUE(cut.empty()) << (cut.empty() ? "" : cut.front());
  tests::saveScreenshot(frame, "fit_" + tests::screenSizeName() + "_wide_child");
}

// A picture of fixed size with a combo at its lower edge and a panel laid out under it: given
// too little height, the layout draws the panel over the combo, and the check names it; given
// the room, nothing.
TEST(FitChecks, AComboUnderAPanelSqueezedOverItIsFound) {
  QWidget top;
  auto* layout = new QVBoxLayout(&top);
  auto* picture = new QWidget(&top);
  picture->setFixedSize(300, 120);
  auto* combo = new QComboBox(picture);
  combo->setObjectName(QStringLiteral("edgeCombo"));
  // The combo spans 92 to 116 in a picture 120 high, so a panel that climbs only a little over the
  // picture's lower edge already covers it.
  combo->setGeometry(10, 92, 120, 24);
  auto* panel = new QWidget(&top);
  panel->setObjectName(QStringLiteral("panel"));
  panel->setMinimumHeight(80);
  layout->addWidget(picture);
  layout->addWidget(panel);
  top.setMinimumSize(0, 0);
  // Otherwise the layout would give the window a minimum height, and the resize below would stop
  // before anything overlaps.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  // The picture's fixed 120 and the panel's minimum of 80 need 200 without margins, so at 150 the
  // two must overlap.
  top.resize(320, 150);
  top.show();
  QApplication::processEvents();
  const std::vector<std::string> covered = tests::coveredBoxes(top);
  // An ASSERT, because the next line reads the first entry and must not do so on an empty list.
  // Exactly one is expected: the panel itself is not a box.
  ASSERT_EQ(covered.size(), 1u) << tests::joined(covered);
  EXPECT_NE(covered.front().find("edgeCombo under QWidget panel"), std::string::npos) << covered.front();
  // At 260 there are 60 to spare for margins and spacing over the 200 needed. The same check must
  // now be silent, which shows that it does not report boxes that are merely close together.
  top.resize(320, 260);
  QApplication::processEvents();
  EXPECT_TRUE(tests::coveredBoxes(top).empty());
}

INSTANTIATE_TEST_SUITE_P(Faces, ScreensFitTest,
                         ::testing::Combine(::testing::Values(Faces::Tables, Faces::Simple, Faces::Figures),
                                            ::testing::Values(FrameState::Placed, FrameState::BesidePanel)),
                         [](const auto& info) {
                           // Joins the two parts into names such as Simple_BesidePanel, which
                           // differ for all six combinations.
                           return std::string(nameOf(std::get<0>(info.param))) + "_" + nameOf(std::get<1>(info.param));
                         });

// Every list face the openers show, in either input mode: each of its boxes, holding a stored
// value padded with blanks to its length, takes a key typed at its end.
class FaceTypingTest : public ScreensFitBase, public ::testing::WithParamInterface<Faces> {};

// Opens the faces in the same way as the fit test, but tries typing where that one measures.
// Screens that are not a ListFace are opened and closed without a check.
TEST_P(FaceTypingTest, EveryBoxTakesTypingOverItsBlanks) {
  open();
  if (GetParam() == Faces::Simple) frame->mnu_Mode_Change_Click();
  // Counts the faces really tried, so that the loop cannot pass by finding none.
  int faces = 0;
  for (const openers::OpenerDef& def : openers::openerTable()) {
    if (!openers.isRegistered(def.opener) || !frame->hasCommand(q(def.opener))) continue;
    frame->runCommand(q(def.opener));
    QApplication::processEvents();
    // Goes through all the open screens and not only the active one, since a command may leave
    // more than one face open.
    for (const QString& n : frame->screens().names())
      for (QWidget* w : frame->screens().findAll(n))
        if (auto* face = qobject_cast<lists::common::screens::ListFace*>(w)) {
          tests::expectEveryBoxTakesTypingOverPadding(*face, std::string(def.opener) + " " + n.toStdString());
          ++faces;
        }
    closeAll();
    // Removes what refused to close, so that its faces are not tried and counted again under the
    // next opener.
    for (QMdiSubWindow* sub : frame->area()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Ten is a lower limit for the simple mode only. The tables run may find fewer faces and is not
  // held to a number.
  if (GetParam() == Faces::Simple) {
    EXPECT_GE(faces, 10);
  }
}

// Figures is left out: the test body sets no screen-choice keys, so that value would only repeat
// the tables run.
INSTANTIATE_TEST_SUITE_P(Faces, FaceTypingTest, ::testing::Values(Faces::Tables, Faces::Simple),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace estimator::app
