#pragma once
// The Enter order of the beam figure screen as data: where Enter and Shift+Enter send the focus
// from each control, many of them by which controls are shown (a span slot the page does not
// fill, a haunch size the end type has no use for, the footing-slab box). Controls are named as
// the screen names them, an indexed one "imHariK(2)".
#include <functional>
#include <string>
#include <string_view>

namespace estimator::takeoff::beam_figure {

struct FocusState {
  std::function<bool(const std::string&)> shown;  // the control is visible
  int option = 0;  // the chosen list option of 設定１ (optList(0) when none is)
  int page = 0;    // the settings tab shown, 0 for 設定１
};

// The control Enter (shift 0) or Shift+Enter (shift 1) moves to; empty for any other shift
// state (Ctrl or Alt held) and for a control that has no place in the order.
std::string focusTarget(std::string_view control, int shift, const FocusState& state);

}  // namespace estimator::takeoff::beam_figure
