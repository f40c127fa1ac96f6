#pragma once
// What the footing and column screens' forms share: one member on an intersection, placed by
// four offset boxes along its own axes (a member turned by a quarter swaps its section's sizes),
// in single mode and for an area of such members. The two forms differ in the member field they
// touch (the footing's `FndEdit`, the column's `PillarEdit`) and in the sizes an entry gives.
#include <array>
#include <string>

#include "planeditor/properties/offsets.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

// Area mode: a box left fills its partner for every member only when their sizes agree, which
// for a defined section with members turned both ways needs a square section: X and Y equal as
// the lists give them (decimals read from the section lists, so only rounding may part them).
inline constexpr double kSquareSection = 1e-9;

class PointMemberForm : public PropertyForm {
 public:
  // A box of a pair left after typing. Single: the partner follows and the centre moves. Area:
  // the partner follows where every member takes the same one, else it is emptied (each member
  // then keeps its own).
  void leaveOffset(bool xPair, int index);
  // A section chosen by the user; false with the refusal when the undefined item is chosen
  // again (the previous item stays).
  bool chooseSection(int item, std::string* refusal = nullptr);

  OffsetPair x, y;
  Sizes sizes;
  bool turned = false;
  bool undefined = false;
  bool notAllTurned = false;  // area mode: some member read is not turned

 protected:
  using PropertyForm::PropertyForm;

  // The member's point record in an edit record.
  virtual model::member::SpPointInf& pointOf(model::member::SpEditInf& e) const = 0;
  virtual const model::member::SpPointInf& pointOf(const model::member::SpEditInf& e) const = 0;
  // The sizes of an entry along the member's own axes before a turn (X, Y).
  virtual Sizes entrySizes(const model::start::SectionEntry& e) const = 0;

  // The start of SetInitialSpart: the working record, the sizes and turn read, the section
  // item chosen, the boxes shown and the centre taken from them; false without an item.
  bool setInitialPoint();
  // A new section's sizes. Single: the member is centred along an axis whose size changed by
  // more than 1. Area: a pair is emptied when its size changed so, or members are turned both
  // ways.
  void chosenMore(int item) override;
  // The area's sizes, turn and box texts from the first member, and each further member's
  // merged in; mergeDone shows them.
  void mergeFirstPoint(const MemberRead& first);
  void mergeMorePoint(const model::member::SpEditInf& other, const MemberRead& read);
  void mergeDone() override;

  FaceDistances distancesOf(const model::member::SpEditInf& e, Sizes s, bool t) const;

 private:
  void moveCentre();
  std::array<std::string, 4> merged_;  // the area's box texts: X0, X1, Y0, Y1
};

}  // namespace planeditor::properties
