/*
 * Builds the button lists of the seven element menus and registers the project-side menus with the
 * opener registry. Each button pairs a control name and caption with a factory that makes its page
 * when given a PageHost, so building a list creates no page. The same lists serve two sides:
 * registerScreens puts them in a StandardsMenu for a project, and the public functions at the end
 * hand them to the master menus, so a change to a list reaches both. Pages described by a
 * definition object refer to it by reference and rely on it staying alive.
 */
#include "estimator/standards/menus/register_screens.h"

#include "estimator/standards/beam/screens/beam_bar_settings_page.h"
#include "estimator/standards/beam/screens/beam_joint_rule_page.h"
#include "estimator/standards/beam/screens/cantilever_page.h"
#include "estimator/standards/beam/screens/haunch_page.h"
#include "estimator/standards/beam/screens/junction_page.h"
#include "estimator/standards/beam/screens/main_joint_page.h"
#include "estimator/standards/beam/screens/plate_page.h"
#include "estimator/standards/beam/screens/stirrup_page.h"
#include "estimator/standards/beam/screens/web_bar_page.h"
#include "estimator/standards/beam/screens/beam_pages.h"
#include "estimator/standards/beam/screens/bar_pitch_pages.h"
#include "estimator/standards/column/screens/bar_settings_page.h"
#include "estimator/standards/column/screens/choice_pages.h"
#include "estimator/standards/column/screens/hoop_pages.h"
#include "estimator/standards/column/screens/joint_rule_page.h"
#include "estimator/standards/column/screens/main_joint_page.h"
#include "estimator/standards/column/screens/plate_page.h"
#include "estimator/standards/column/screens/stop_bar_page.h"
#include "estimator/standards/floor/screens/floor_pages.h"
#include "estimator/standards/foundation/screens/foundation_pages.h"
#include "estimator/standards/misc/screens/misc_pages.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_menu.h"
#include "estimator/standards/stair/screens/stair_pages.h"
#include "estimator/standards/wall/screens/wall_pages.h"

namespace estimator::standards::menus {

using screens::ChoicePage;
using screens::ChoicePageDef;
using screens::MenuButton;
using screens::PageHost;
using screens::SpiralJointDef;
using screens::SpiralJointPage;
using screens::StandardsMenu;
using screens::StandardsPage;

namespace {

// Factory for a page with a class of its own. Page must derive from StandardsPage and be
// constructible from a PageHost alone, as FoundationSlopePage is through its defaulted parent.
template <class Page>
std::function<StandardsPage*(PageHost)> page() {
  // The page comes back as a bare pointer that nothing here keeps, so the caller has to take
  // charge of it.
  return [](PageHost host) -> StandardsPage* { return new Page(std::move(host)); };
}

// Factory for pages that share ChoicePage and differ by their definition. def must outlive every
// menu holding the factory, so pass an object with static lifetime, not a temporary.
std::function<StandardsPage*(PageHost)> choice(const ChoicePageDef& def) {
  // Capturing a reference parameter by reference binds to the object it refers to, so the closure
  // stays valid after choice returns.
  return [&def](PageHost host) -> StandardsPage* { return new ChoicePage(def, std::move(host)); };
}

// The column menu's buttons (a button given no page stays disabled).
std::vector<MenuButton> columnButtons() {
  // The spiral joint page has a class of its own here, while the beam list makes its counterpart
  // from a definition through spiral.
  return {
      {"Command1", "鉄筋継手規則", page<column::screens::ColumnJointRulePage>()},
      {"Command2", "主筋継手タイプ", page<column::screens::ColumnMainJointPage>()},
      {"Command3", "鉄筋設定", page<column::screens::ColumnBarSettingsPage>()},
      {"Command4", "フープ筋基準値", page<column::screens::ColumnHoopPage>()},
      {"Command5", "ﾀﾞｲﾔﾌｰﾌﾟ筋基準値", page<column::screens::ColumnDiamondHoopPage>()},
      {"Command6", "スパイラルフープ筋継手長さ", page<column::screens::ColumnSpiralJointPage>()},
      {"Command7", "最上階フック設定", choice(column::screens::topHookPage())},
      {"Command8", "最下階継手計測", choice(column::screens::bottomJointPage())},
      {"Command9", "止め筋長さ設定", page<column::screens::ColumnStopBarPage>()},
      {"Command10", "プレート部定着設定", page<column::screens::ColumnPlatePage>()},
  };
}

// The foundation menu's buttons.
std::vector<MenuButton> foundationButtons() {
  // Commands 2 and 3 are the same page class with different definitions; 1 and 4 each have their
  // own class.
  return {
      {"Command1", "鉄筋設定", page<foundation::screens::FoundationBarSettingsPage>()},
      {"Command2", "ベース筋フック設定", choice(foundation::screens::baseHookPage())},
      {"Command3", "ハカマ補強筋設定", choice(foundation::screens::hakamaPage())},
      {"Command4", "勾配型枠設定", page<foundation::screens::FoundationSlopePage>()},
  };
}

// Does for SpiralJointPage what choice does for ChoicePage, with the same lifetime rule for def.
std::function<StandardsPage*(PageHost)> spiral(const SpiralJointDef& def) {
  return [&def](PageHost host) -> StandardsPage* { return new SpiralJointPage(def, std::move(host)); };
}

// The beam menu's buttons.
std::vector<MenuButton> beamButtons() {
  // Command1 to Command15 are all taken by pages, so a close button named Command13, as in other
  // menus, would share its name with the column width page's button.
  return {
      {"Command1", "鉄筋継手規則", page<beam::screens::BeamJointRulePage>()},
      {"Command2", "主筋継手タイプ", page<beam::screens::BeamMainJointPage>()},
      {"Command3", "鉄筋設定", page<beam::screens::BeamBarSettingsPage>()},
      {"Command4", "最上階大梁上端定着", choice(beam::screens::topAnchoragePage())},
      {"Command5", "小梁下端エンド筋長さ", page<beam::screens::EndBarPage>()},
      {"Command6", "片持梁定着長さ", page<beam::screens::CantileverPage>()},
      {"Command7", "ハンチ設定", page<beam::screens::HaunchPage>()},
      {"Command8", "腹筋基準値", page<beam::screens::WebBarPage>()},
      {"Command9", "巾止筋基準値", page<beam::screens::WidthStopPage>()},
      {"Command10", "二段受筋基準値", page<beam::screens::SupportBarPage>()},
      {"Command11", "スターラップ基準値", page<beam::screens::StirrupPage>()},
      {"Command12", "スパイラル筋継手長さ", spiral(beam::screens::spiralJointPage())},
      {"Command13", "柱巾加算定着設定", choice(beam::screens::columnWidthPage())},
      {"Command14", "基礎取合設定", page<beam::screens::JunctionPage>()},
      {"Command15", "プレート部定着設定", page<beam::screens::BeamPlatePage>()},
  };
}

// The wall menu's buttons.
std::vector<MenuButton> wallButtons() {
  namespace ws = wall::screens;
  // rows itself ends with this function, but each factory it returns refers just to the
  // definition, not to rows.
  const auto rows = [](const ws::BarRowsDef& def) -> std::function<StandardsPage*(PageHost)> {
    return [&def](PageHost host) -> StandardsPage* { return new ws::WallBarRowsPage(def, std::move(host)); };
  };
  // The opening and corner bars share WallBarRowsPage through rows, and five further entries share
  // ChoicePage.
  return {
      {"Command1", "鉄筋継手規則", page<ws::WallJointRulePage>()},
      {"Command2", "鉄筋設定", page<ws::WallBarSettingsPage>()},
      {"Command3", "縦主筋計算設定", choice(ws::mainBarPage())},
      {"Command4", "開口補強筋定着計算設定", choice(ws::openingAnchoragePage())},
      {"Command5", "開口補強筋基準値", rows(ws::openingBarsPage())},
      {"Command6", "コーナー補強筋基準値", rows(ws::cornerBarsPage())},
      {"Command7", "巾止筋基準値", page<ws::WallWidthStopPage>()},
      {"Command8", "鉄筋本数割付範囲", choice(ws::barCountPage())},
      {"Command9", "壁式鉄筋設定", page<ws::WallTypeBarsPage>()},
      {"Command10", "開口部見込型枠計測", choice(ws::openingRevealPage())},
      {"Command11", "横補強筋設定", page<ws::WallCrbPage>()},
      {"Command12", "小口型枠計測", choice(ws::endFormworkPage())},
  };
}

// The floor menu's buttons.
std::vector<MenuButton> floorButtons() {
  return {
      {"Command1", "鉄筋継手規則", page<floor::screens::FloorJointRulePage>()},
      {"Command2", "鉄筋設定", page<floor::screens::FloorBarSettingsPage>()},
      {"Command3", "片持スラブ設定", page<floor::screens::FloorCantileverPage>()},
      {"Command4", "開口補強筋", page<floor::screens::FloorOpeningBarsPage>()},
      {"Command5", "礎版巾止筋", page<floor::screens::FloorWidthStopPage>()},
      {"Command6", "受筋計算設定", page<floor::screens::FloorSupportBarsPage>()},
  };
}

// The misc menu's buttons.
std::vector<MenuButton> miscButtons() {
  // A page added here appears both in the project's 雑基準メニュー and in 雑基準マスターメンテナンス.
  return {
      {"Command1", "パラペット鉄筋設定", page<misc::screens::ParapetBarsPage>()},
      {"Command2", "パラペット計算設定", page<misc::screens::ParapetCalculationPage>()},
  };
}

// The stair menu's buttons.
std::vector<MenuButton> stairButtons() {
  namespace st = stair::screens;
  // One StairGroupsPage class serves the step slab, landing slab and reinforcing pages; the
  // definition decides which it is and must live as long as the factory.
  const auto groups = [](const st::StairGroupsDef& def) -> std::function<StandardsPage*(PageHost)> {
    return [&def](PageHost host) -> StandardsPage* { return new st::StairGroupsPage(def, std::move(host)); };
  };
  return {
      {"Command1", "段スラブ鉄筋設定", groups(st::stepSlabPage())},
      {"Command2", "踊り場スラブ鉄筋設定", groups(st::landingSlabPage())},
      {"Command3", "補強筋設定", groups(st::reinforcingPage())},
      {"Command4", "上蓋型枠計算", choice(st::topCoverPage())},
      {"Command5", "イナズマ筋定着数設定", choice(st::lightningAnchoragePage())},
  };
}

}  // namespace

// These forward to the file-local builders. masterItems passes them as plain function pointers
// without parameters, so adding a parameter, even a defaulted one, would stop them fitting its
// menu helper.
std::vector<MenuButton> columnMenuButtons() { return columnButtons(); }
std::vector<MenuButton> foundationMenuButtons() { return foundationButtons(); }
std::vector<MenuButton> beamMenuButtons() { return beamButtons(); }
std::vector<MenuButton> wallMenuButtons() { return wallButtons(); }
std::vector<MenuButton> floorMenuButtons() { return floorButtons(); }
std::vector<MenuButton> miscMenuButtons() { return miscButtons(); }
std::vector<MenuButton> stairMenuButtons() { return stairButtons(); }

// The handlers capture nothing and work from the request alone, so the registry can keep them
// after this call. They share one course: build the menu with a fresh button list, hook up its
// release, then show it.
void registerScreens(project::screens::OpenerRegistry& registry) {
  registry.registerScreen("Com_K2_Click", [](const project::screens::OpenRequest& request) {
    auto* menu = new StandardsMenu(QStringLiteral("Frm_HK_Menu"), QStringLiteral("柱基準メニュー"), columnButtons(), request.ctx,
                                   QStringLiteral("btnC0"));
    // Hooked up before show, so the release is in place by the time the user can close the menu.
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K3_Click", [](const project::screens::OpenRequest& request) {
    // The close button's name is left as StandardsMenu sets it, whereas the beam master menu
    // renames its own to cmdClose.
    auto* menu = new StandardsMenu(QStringLiteral("Frm_HRK_Menu"), QStringLiteral("梁基準メニュー"), beamButtons(), request.ctx,
                                   QStringLiteral("btnG0"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K5_Click", [](const project::screens::OpenRequest& request) {
    auto* menu = new StandardsMenu(QStringLiteral("Frm_KBK_Menu"), QStringLiteral("壁基準メニュー"), wallButtons(), request.ctx,
                                   QStringLiteral("btnW0"));
    // The wall list ends at Command12, so Command13 is free for the close button.
    menu->closeButton()->setObjectName(QStringLiteral("Command13"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K4_Click", [](const project::screens::OpenRequest& request) {
    auto* menu = new StandardsMenu(QStringLiteral("Frm_YK_Menu"), QStringLiteral("床基準メニュー"), floorButtons(), request.ctx,
                                   QStringLiteral("btnS0"));
    menu->closeButton()->setObjectName(QStringLiteral("Command13"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K6_Click", [](const project::screens::OpenRequest& request) {
    auto* menu = new StandardsMenu(QStringLiteral("Frm_KDK_Menu"), QStringLiteral("階段基準メニュー"), stairButtons(), request.ctx,
                                   QStringLiteral("btnX0"));
    // The stair pages use Command1 to Command5, so this name meets none of them; the stair master
    // menu uses the same one.
    menu->closeButton()->setObjectName(QStringLiteral("Command13"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K7_Click", [](const project::screens::OpenRequest& request) {
    // btnZ0 stays enabled while a page is open; using it finds the menu open and does nothing.
    auto* menu = new StandardsMenu(QStringLiteral("Frm_ZAT_Menu"), QStringLiteral("雑基準メニュー"), miscButtons(), request.ctx, QString());
    menu->closeButton()->setObjectName(QStringLiteral("Command13"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
  registry.registerScreen("Com_K1_Click", [](const project::screens::OpenRequest& request) {
    auto* menu = new StandardsMenu(QStringLiteral("Frm_KK_Menu"), QStringLiteral("基礎基準メニュー"), foundationButtons(),
                                   request.ctx, QStringLiteral("btnB0"));
    // Matches the close button name of the foundation master menu; the page buttons end at
    // Command4.
    menu->closeButton()->setObjectName(QStringLiteral("Command8"));
    project::screens::releaseOnClose(menu, request);
    request.ctx.show(menu);
    return true;
  });
}

}  // namespace estimator::standards::menus
