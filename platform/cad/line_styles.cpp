/*
 * Holds the tables that turn a line type or colour number into its style or colour.
 */
#include "platform/cad/line_styles.h"

namespace platform::cad {

const LineStyle& lineStyle(int type) {
  // Built on the first call and kept, so returned references stay valid. The row position is the
  // line type, so rows must not be reordered.
  static const LineStyle styles[kLineTypeCount] = {
      {"実線", {}},
      {"実線", {}},
      {"点線", {0.5, 1}},
      {"破線", {3, 1.5}},
      {"長破線", {8, 2}},
      {"一点鎖線", {6, 1.5, 0.5, 1.5}},
      {"二点鎖線", {6, 1.5, 0.5, 1.5, 0.5, 1.5}},
      {"中心線", {12, 2, 1, 2}},
      {"細破線", {1.5, 1}},
      {"粗点線", {1, 2}},
      {"長一点鎖線", {16, 2, 1, 2}},
      {"長二点鎖線", {16, 2, 1, 2, 1, 2}},
  };
  if (type < 0 || type >= kLineTypeCount) return styles[0];
  return styles[type];
}

std::array<std::uint32_t, 32> initialPlanPalette() {
  // The position is the colour number, counted from 0.
  return {0x000000, 0xFF5050, 0x50FF50, 0xFFFF50, 0x5090FF, 0xFF50FF, 0x50FFFF, 0xFFFFFF,
          0xB0B0B0, 0xFFFFFF, 0x904040, 0x808030, 0x304890, 0x7030A0, 0x207878, 0x000000,
          0x008080, 0xFF8080, 0x80FF80, 0x8080FF, 0xFFFF80, 0xFF80FF, 0x80FFFF, 0x404040,
          0xA0522D, 0x2E8B57, 0x4682B4, 0xC0C0FF, 0xFF00FF, 0x20B2AA, 0xF0E68C, 0x646400};
}

}  // namespace platform::cad
