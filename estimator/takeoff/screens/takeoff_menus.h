#pragma once
// The menu bar every take-off input screen (sheet or figure) shows: ﾌｧｲﾙ before `edit` (or at
// the start), the element menus of the frame, 計算 and 印刷 (both empty and disabled) and ｵﾌﾟｼｮﾝ;
// the frame keeps its window menu last. Every item runs the frame's command of its name.
class QMenu;

namespace ui {
class Screen;
}

namespace estimator::project::screens {
struct ScreenContext;
}

namespace estimator::takeoff::screens {

void addTakeoffMenus(ui::Screen& screen, project::screens::ScreenContext& ctx, QMenu* edit);

}  // namespace estimator::takeoff::screens
