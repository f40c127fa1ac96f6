#pragma once
// The menus and tool buttons of the main window as data: each item's control name, caption and
// what it starts (a command number, or one of the few actions that run without a command).
#include <span>

namespace planeditor::shell {

enum class ItemAction {
  Command,    // starts the number
  Redraw,     // "再表示(&V)": redraws the drawing of the mode
  Exit,       // "終了(&X)": closes the window
  Toggle,     // toggles its check mark, then starts the number
  JikuToggle, // "軸組床対象外": its check mark is the frame-elevation setting
  AskInvalid, // "不正要素検索(&E)": asks first, then starts the number
  Separator
};

struct MenuItem {
  const char* name;  // the control name; nullptr for a separator
  const char* caption;
  ItemAction action;
  int number;
  const char* submenu = nullptr;  // caption of the sub-menu the item sits in
};

struct Menu {
  const char* name;
  const char* caption;
  std::span<const MenuItem> items;
};

std::span<const Menu> planMenus();
std::span<const Menu> soilMenus();

// The tool buttons: an array name, an index, the command it starts and its short caption (the
// buttons show their captions, no pictures).
struct ToolButton {
  const char* array;
  int index;
  int number;
  const char* caption;
  bool soil;  // on the earthwork tool panel
};
std::span<const ToolButton> toolButtons();

// The items the hidden setting shows ("参照図切替(&D)", its button, "梁部材結合") and the one
// it never shows ("壁部材結合").
inline constexpr const char* kRefSwitchItem = "mnuORefChange";
inline constexpr const char* kBeamJoinItem = "mnuEConSpBm";
inline constexpr const char* kWallJoinItem = "mnuEConSpWl";
inline constexpr const char* kHiddenSettingValue = "QVD";

}  // namespace planeditor::shell
