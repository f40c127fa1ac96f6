/*
 * Lists the master menu items, each with a factory for its screen, and attaches screens to the
 * commands of the manager and of the project frame. names(), list() and grid() build the items
 * that follow a common pattern; the others are written out in masterItems(). A factory creates its
 * screen only when it is called, so building the list opens no master. The manager's handlers keep
 * references into that one list. The commands in registerScreens() work on the open project's data
 * instead, and show their screens through showAsDialog().
 */
#include "estimator/masters/screens/register_masters.h"

#include "estimator/masters/screens/anchorage_master_screen.h"
#include "estimator/masters/screens/bar_material_master_screen.h"
#include "estimator/masters/screens/bar_names_screen.h"
#include "estimator/masters/screens/beam_buildout_master_screen.h"
#include "estimator/masters/screens/earthwork_master_screens.h"
#include "estimator/masters/screens/element_names_screen.h"
#include "estimator/masters/screens/grid_master_screen.h"
#include "estimator/masters/screens/name_tables_screen.h"
#include "estimator/masters/screens/subject_totals_screen.h"
#include "estimator/masters/screens/subjects_screen.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/screens/print_settings_opener.h"
#include "ui/frame/mdi_frame.h"

#include <QEventLoop>
#include "estimator/masters/screens/stock_length_screen.h"

namespace estimator::masters::screens {

using standards::menus::MasterItem;
using standards::screens::MasterConnections;

namespace {

// The factory keeps form, caption and the tables function as plain pointers, so the texts must
// outlive the item, as literals do. tables() is called anew for each screen. okCancel stays at its
// default, so these screens save on closing.
MasterItem names(const char* control, int number, const char* form, const char* caption, std::vector<const NameTableDef*> (*tables)(),
                 std::string_view master) {
  return {control, number,
          [=](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
            return new NameTablesScreen(QString::fromUtf8(form), QString::fromUtf8(caption), tables(), masters, parent);
          },
          master};
}

std::vector<const NameTableDef*> nameMaster() {
  std::vector<const NameTableDef*> all;
  // The pointers outlive this loop, so nameMasterTables() must give a list that lasts and does not
  // move its elements.
  for (const NameTableDef& d : nameMasterTables()) all.push_back(&d);
  return all;
}
std::vector<const NameTableDef*> structures() { return {&structureMasterTable()}; }
std::vector<const NameTableDef*> uses() { return {&useMasterTable()}; }

// The factory holds its own copy of the list of pointers, so a braced list at the call is enough;
// the definitions themselves are not copied and must last. Every item built here belongs to the
// earthwork master.
MasterItem list(const char* control, int number, const char* form, const char* caption, std::vector<const ListMasterDef*> lists,
                int spare, int least) {
  return {control, number,
          [=](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
            return new ListMastersScreen(QString::fromUtf8(form), QString::fromUtf8(caption), lists, spare, least, masters, parent);
          },
          project::kEarthworkMaster};
}

// A master screen shown over the program as a dialog; false (the screen gone) when it does not load.
bool showAsDialog(ui::Screen* screen) {
  // Window flag and modality come before display(), because Qt does not apply a changed modality
  // to a window that is already visible.
  screen->setWindowFlag(Qt::Dialog);
  screen->setWindowModality(Qt::ApplicationModal);
  if (!screen->load()) {
    // The caller's pointer is dead after a false return and must not be touched again. True means
    // that the screen is open, not that the user has finished with it.
    delete screen;
    return false;
  }
  screen->display();
  return true;
}

// The definition is captured by reference, and GridMasterScreen keeps a reference as well, so it
// must live as long as the program may open the item. The master's name comes from the definition
// itself.
MasterItem grid(const char* control, int number, const GridMasterDef& def) {
  return {control, number,
          [&def](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new GridMasterScreen(def, masters, parent); },
          def.master};
}

}  // namespace

const std::vector<MasterItem>& masterItems() {
  // Built on the first call and constant from then on. Its elements therefore keep their
  // addresses, which the handlers made in registerManagerCommands() rely on.
  static const std::vector<MasterItem> items = {
      // The manager takes no input while the anchorage master is open; the rest of the program does.
      {"mnu_MEdit(2)", 206,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new AnchorageMasterScreen(masters, parent); },
       project::kAnchorageMaster, standards::menus::MasterWindow::OverManager},
      grid("mnu_MEdit(3)", 207, unitWeightMaster()),
      grid("mnu_MEdit(4)", 208, hookMaster()),
      grid("mnu_MEdit(5)", 209, lossRateMaster()),
      names("mnu_MEdit(6)", 210, "Frm_Mei_MS", "ＲＣ名称マスターメンテナンス", nameMaster, project::kNameMaster),
      {"mnu_MEdit(7)", 211,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new StockLengthScreen(masters, parent); },
       project::kStockLengthMaster},
      names("mnu_MEdit(8)", 212, "Frm_Yoto_Mst", "用途ﾏｽﾀｰﾒﾝﾃﾅﾝｽ", uses, project::kUsageMaster),
      names("mnu_MEdit(9)", 213, "Frm_Kozo_Mst", "構造ﾏｽﾀｰﾒﾝﾃﾅﾝｽ", structures, project::kStructureMaster),
      {"mnu_MEdit(10)", 230,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new BarMaterialMasterScreen(false, masters, parent); },
       project::kStandardValuesMaster, standards::menus::MasterWindow::Modeless},
      {"mnu_MEdit(11)", 231,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
         // Handed the standards opener itself, where most factories here pass the whole set of
         // connections. The same class takes ctx.project in registerScreens() and then edits a
         // project's names.
         return new ElementNamesScreen(ElementNamesScreen::Mode::Master, masters.standards, parent);
       },
       project::kNameMaster},
      // 梁フカシ条件ﾏｽﾀｰ: no processing number of its own.
      {"mnu_MEdit(14)", 0,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new BeamBuildOutMasterScreen(masters, parent); },
       project::kStandardValuesMaster},
      // 土工事: RC地業ﾏｽﾀｰ, 名称ﾏｽﾀｰ, 単位ﾏｽﾀｰ, 追加明細ﾏｽﾀｰ.
      {"mnu_DEdit(0)", 217,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new GroundWorkScreen(masters, parent); },
       project::kEarthworkMaster},
      {"mnu_DEdit(1)", 232,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new SubjectsScreen(masters.standards, parent); },
       project::kEarthworkMaster},
      list("mnu_DEdit(2)", 218, "Form_土工事名称マスターメンテ", "土工事名称ﾏｽﾀｰﾒﾝﾃ", {&materialNamesMaster(), &gradeNamesMaster()}, 100,
           100),
      {"mnu_DEdit(3)", 219,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* {
         // Written out instead of built by names(), which has no way to pass the final true: that
         // argument gives the screen its "O K" and "ｷｬﾝｾﾙ" buttons.
         return new NameTablesScreen(QStringLiteral("Form_M04"), QStringLiteral("単位ﾏｽﾀｰﾒﾝﾃ"), {&unitMasterTable()}, masters, parent, true);
       },
       project::kUnitMaster},
      list("mnu_DEdit(4)", 220, "Form_M05", "土工事追加明細ﾏｽﾀｰﾒﾝﾃ", {&additionalDetailsMaster()}, 100, 0),
      grid("mnu_IEdit(0)", 240, internationalUnitWeightMaster()),
      grid("mnu_IEdit(1)", 241, internationalHookMaster()),
      grid("mnu_IEdit(2)", 242, internationalLossRateMaster()),
      {"mnu_IEdit(3)", 243,
       [](const MasterConnections& masters, QWidget* parent) -> ui::Screen* { return new BarMaterialMasterScreen(true, masters, parent); },
       project::kStandardValuesMaster, standards::menus::MasterWindow::Modeless},
  };
  return items;
}

void registerManagerCommands(project::manager::screens::ManagerCommands& commands) {
  // The loop variable must stay a reference. The handler captures it and runs long after the loop,
  // so a copy made for each turn would be gone by then.
  for (const MasterItem& item : masterItems())
    commands.add(item.control,
                 [&item](project::manager::screens::ManagerCommandContext& ctx) { standards::menus::openMasterItem(item, ctx); });
  // 計算条件設定初期値's 名称設定: the names master's bar names, inside that screen's number 400.
  commands.setMasterBarNames([](project::manager::screens::ManagerCommandContext& ctx) {
    // The opener captures the catalogue's address and not ctx, so it depends only on the catalogue
    // still being there when it is called.
    platform::db::Catalogue* catalogue = &ctx.host.catalogue();
    auto* screen = new BarNamesScreen([catalogue] { return catalogue->open(project::kNameMaster); }, ctx.parent);
    QEventLoop loop;
    // Connected before the screen is shown, so that its closing cannot be missed.
    QObject::connect(screen, &ui::Screen::unloaded, &loop, &QEventLoop::quit);
    // The loop keeps the command from returning until the screen has unloaded. It must not start
    // after a failed load: the screen is deleted by then and nothing would end the loop.
    if (showAsDialog(screen)) loop.exec();
  });
}

void registerScreens(project::screens::OpenerRegistry& openers) {
  registerSubjectTotals();
  openers.registerCommand("Frm_BuiMeisho_Mst.Display", [](project::screens::ScreenContext& ctx) {
    // A second call while the screen is open does nothing, so there is never a second editor on
    // the same names.
    if (ctx.isLoaded("Frm_BuiMeisho_Mst")) return;
    auto* screen = new ElementNamesScreen(ElementNamesScreen::Mode::Project, ctx.project, ctx.frame);
    // The names the program holds follow the rewritten table at once.
    QObject::connect(screen, &ui::Screen::unloaded, screen, [reload = ctx.reloadElementNames] {
      // Runs on every unload, whether or not a name was changed. The callback is a copy taken from
      // the context and may be empty.
      if (reload) reload();
    });
    showAsDialog(screen);
  });
  openers.registerCommand("Form_鉄筋名称B.Display", [](project::screens::ScreenContext& ctx) {
    if (ctx.isLoaded("Form_鉄筋名称B")) return;
    auto* screen = new BarNamesScreen(ctx.project, ctx.frame);
    // The screen gets a print action only where print settings are available; without them
    // setPrint() is not called.
    if (project::screens::hasPrintSettings())
      screen->setPrint([&ctx](QWidget* owner) { project::screens::openPrintSettings(ctx, project::screens::PrintSettingsKind::RebarNames, 0, owner); });
    showAsDialog(screen);
  });
  openers.registerCommand("mnu_DokouKam", [](project::screens::ScreenContext& ctx) {
    // The check goes by the form's name, which differs from the command's.
    if (ctx.isLoaded("Form_M06")) return;
    auto* screen = new SubjectsScreen(ctx.project, ctx.frame);
    showAsDialog(screen);
  });
}

}  // namespace estimator::masters::screens
