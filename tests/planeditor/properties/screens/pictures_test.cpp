// The explanatory pictures: the floor-copy places drawn where their options say, the offset
// picture following the face option, and each screen carrying the pictures it explains with.
#include "planeditor/properties/screens/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>

#include "planeditor/properties/screens/area_footing_screen.h"
#include "planeditor/properties/screens/beam_screen.h"
#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/screens/parapet_screen.h"
#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

struct PlaceCase {
  int option;
  bool lineMember;
  CopyPlace place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << (c.lineMember ? "line " : "column ") << c.option; }

class CopyPlaces : public ::testing::TestWithParam<PlaceCase> {};

// Whether the copied section covers the point a fraction (fx, fy) across the picture.
bool filledAt(const QImage& img, double fx, double fy) {
  const QColor c = img.pixelColor(static_cast<int>(fx * img.width()), static_cast<int>(fy * img.height()));
  return c != QColor(Qt::white);
}

TEST_P(CopyPlaces, EachOptionDrawsTheCopyOnItsOwnSide) {
  const PlaceCase& k = GetParam();
  const CopyPlace got = k.lineMember ? lineCopyPlace(k.option) : columnCopyPlace(k.option);
  EXPECT_EQ(got, k.place);
  const QImage img = copyPlacePixmap(got, k.lineMember).toImage();
  // Inside the outer section, near the side the copy is pushed to and the side opposite.
  const double nearX = 0.5 + 0.3 * k.place.dx, nearY = 0.5 + 0.3 * k.place.dy;
  EXPECT_TRUE(filledAt(img, nearX, nearY));
  if (k.place.dx != 0 || k.place.dy != 0) {
    EXPECT_FALSE(filledAt(img, 1 - nearX, 1 - nearY));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, CopyPlaces,
                         ::testing::Values(PlaceCase{0, false, {0, 0}}, PlaceCase{1, false, {-1, 0}},
                                           PlaceCase{2, false, {1, 0}}, PlaceCase{3, false, {0, -1}},
                                           PlaceCase{4, false, {0, 1}}, PlaceCase{5, false, {-1, -1}},
                                           PlaceCase{6, false, {-1, 1}}, PlaceCase{7, false, {1, -1}},
                                           PlaceCase{8, false, {1, 1}}, PlaceCase{0, true, {0, 0}},
                                           PlaceCase{1, true, {0, 1}}, PlaceCase{2, true, {0, -1}}));

TEST(OffsetPicture, FollowsTheFaceOptionAndTheBeamHasNone) {
  LineForms p;
  frmEditSpPparapet parapet(p.c, 0);
  std::string name = p.parapet(p.xLine, 1, 2);
  ASSERT_TRUE(parapet.SetInitialInf(name) && parapet.activate());
  ASSERT_NE(parapet.shift->imgOffset, nullptr);
  EXPECT_EQ(parapet.shift->imgOffset->face(), 0);
  parapet.shift->optOffDirect[1]->click();
  EXPECT_EQ(parapet.shift->imgOffset->face(), 1);

  frmEditSpPbeam beam(p.c, 0);
  EXPECT_EQ(beam.shift->imgOffset, nullptr);
}

}  // namespace
}  // namespace planeditor::properties::screens
