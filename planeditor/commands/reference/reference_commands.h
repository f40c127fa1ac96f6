#pragma once
// The reference drawing's commands: the layout switch (92), the whole drawing and a zoomed
// rectangle in view (111, 112, both over a running command), loading an outside drawing (113),
// scaling by a measured length (114), moving onto the plan (115) and printing the visible area
// (116). Their dialogs, the reference drawing's control and the printer are the window's; the
// commands reach them through the context's reference part.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/plan_print.h"
#include "planeditor/model/reference/member_pick.h"
#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/model/reference/ref_pick.h"

namespace planeditor::commands::reference {

struct ReferenceHooks {
  DrawingControl* control = nullptr;  // the reference drawing's; none: the commands do nothing
  // The file dialog ("参照図面読込み"); nothing when cancelled.
  std::function<std::optional<std::filesystem::path>()> askFile;
  // "参照図調整[長さ変更]" with the measured length; the new length, nothing when cancelled.
  std::function<std::optional<double>(double measured)> askLength;
  // The window lays plan and reference drawing out for context.refLayout.
  std::function<void()> layout;
  // The printable page in millimetres (width, height); nothing without a printer.
  std::function<std::optional<std::pair<double, double>>()> pageSize;
  // Prints the reference drawing from its corner (x1, y1) at scale millimetres per unit: printed,
  // given up by the user (no PDF file chosen) or refused by the printer.
  std::function<PrintEnd(platform::cad::Rect view, double scale)> print;
  std::function<void(bool)> busy;
  // The line conversions' screens "CAD変換（通り芯）" (frmSpPickBaseLine) and "ＣＡＤ変換（任意芯）"
  // (frmSpPickFreeLine), shown modally over the form and read back into it; their gnModeSet
  // (PickScreenResult). Unset: cancelled.
  std::function<int(model::reference::LinePickForm&)> pickBaseLine;
  std::function<int(model::reference::LinePickForm&)> pickFreeLine;
  // The member conversions' screens "ＣＡＤ変換（独立基礎）" (frmSpPickFPolygon) and "ＣＡＤ変換（柱）"
  // (frmSpPickPillar), the same way.
  std::function<int(model::reference::MemberPickForm&)> pickFooting;
  std::function<int(model::reference::MemberPickForm&)> pickPillar;
  // The beam conversion's screen "ＣＡＤ変換（梁）" (frmSpPickBeam), the same way.
  std::function<int(model::reference::PairPickForm&)> pickBeam;
  // The wall conversion's screen "ＣＡＤ変換（壁）" (frmSpPickWall), the same way.
  std::function<int(model::reference::PairPickForm&)> pickWall;
};

// The context's reference part (an empty one when the window gave none).
const ReferenceHooks& referenceHooks(const CommandContext& context);

// The new length typed in the length dialog: the number at the start of the text (0 when
// there is none); below 1 it is refused with kBadLength.
inline constexpr const char* kBadLength = "変更後長さの値が不正です";
std::optional<double> adjustLength(const std::string& text);

// The scale (millimetres per drawing unit) at which the view fills the page; nothing for a view
// without width or height.
std::optional<double> printScale(const platform::cad::Rect& view, double pageWidth, double pageHeight);

// The shortest decimal text of the value ("1000", "0.5").
std::string shortestText(double v);

void registerReferenceCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
