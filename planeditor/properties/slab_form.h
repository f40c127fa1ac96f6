#pragma once
// The slab screens' form, floor slab (4) and footing slab (3): the level, the slope (floor slabs
// of an outline that allows one), the placement type, the wall connection, the four edges'
// connections, the formwork of the three faces, 集計階, 短長逆転, 躯体区分 and, for floor slabs,
// the high-place values and the PC or deck slabs beside each edge; alone and for an area.
#include <array>
#include <optional>
#include <string>

#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

// Stored positions of the edge rows' lists (X①, X②, Y①, Y②).
inline constexpr std::array<const char*, 6> kSlabFixTypes = {
    " :梁芯", "1:定着", "X:接続なし", "2:定着(上端梁巾+L2)", "3:定着(下端梁巾+L2)", "4:定着(下端梁巾+L3)"};
inline constexpr std::array<const char*, 5> kSlabFixMembers = {"  ", "FG", "FB", "G", "B"};
inline constexpr std::array<const char*, 2> kSlabPCDeck = {"0：なし", "1：あり"};

// Whether a slab may be sloped: outline modes 0 and 1 always; mode 2 only as a right triangle
// (three boundary lines, none of kinds 2 or 3, at most one of kind 4); any other mode never.
bool slopeAllowed(const model::member::SpFloorInf& f);

class SlabForm : public PropertyForm {
 public:
  SlabForm(FormContext& c, int kind);

  bool floorSlab() const { return kind() == model::member::kFloor; }
  // The slope is offered: a floor slab alone whose outline allows it.
  bool slopeOffered() const { return floorSlab() && !areaMode() && slopeAllowed_; }
  // The option choices; a value outside the options is taken as the first.
  void setFloorType(int i);
  void setPutType(int i);
  void setWallConnect(int i);
  int wallConnects() const { return floorSlab() ? 3 : 2; }
  // The slope window's result: its frame and the two levels.
  void takeSlope(int frame, const std::array<std::string, 2>& levels);
  std::optional<FormRefusal> confirmChecks();

  model::member::SpFloorInf& slab() { return working.FloorEdit; }
  FormworkItems formwork;

 protected:
  bool setUp() override;
  void mergeMore(const SpEditInf& other, const MemberRead& read) override;
  void mergeDone() override;
  bool lay(SpEditInf& member, int index) override;

 private:
  bool slopeAllowed_ = false;
};

}  // namespace planeditor::properties
