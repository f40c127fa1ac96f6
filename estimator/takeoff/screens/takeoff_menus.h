#pragma once
// The menu bar every take-off input screen (sheet or figure) shows: ﾌｧｲﾙ before `edit` (or at
// the start), the element menus of the frame, 計算 and 印刷 (both empty and disabled) and ｵﾌﾟｼｮﾝ;
// the frame keeps its window menu last. Every item runs the frame's command of its name.
#include <string>
#include <utility>
#include <vector>

class QMenu;

namespace ui {
class Screen;
}

namespace estimator::project::screens {
struct ScreenContext;
}

namespace estimator::takeoff::screens {

// What the misc take-off screens add: 拾い lists "Z9 雑A" after "Z9 雑"; in simple mode 概要
// shows one "物件概要" (not offered), ﾘｽﾄ does not offer S3, S4, W3 and Z1, 拾い offers only the
// two misc tables, and ｵﾌﾟｼｮﾝ ends with "ﾏﾆｭｱﾙ". voidList false: ﾘｽﾄ has no "V1 ボイド" (W9);
// sleeveList false: no "G5 ｽﾘｰﾌﾞ" (the detailed 雑拾い２ screen).
// captions: items (by object name) the screen writes its own way.
struct TakeoffMenuOptions {
  bool misc = false;
  bool simple = false;
  bool voidList = true;
  bool sleeveList = true;
  std::vector<std::pair<std::string, std::string>> captions = {};
};

void addTakeoffMenus(ui::Screen& screen, project::screens::ScreenContext& ctx, QMenu* edit,
                     TakeoffMenuOptions options = {});

}  // namespace estimator::takeoff::screens
