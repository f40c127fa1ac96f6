// Where the 3D view draws its texts: labels of one plane that would cover one another stacked so
// that each can be read, every other text at its own anchor, and how large a text shows once the
// view is turned (nothing edge-on, nor for a face's label turned away).
#include "view3d/scene/text_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace view3d::scene;

namespace {

struct Face {
  double x0, y0, x1, y1, z;  // host units: a rectangle at height z
  bool up = true;            // facing up (+z), else down
  std::string text;
};

// The faces handed to a scene as the host hands them, each with its label 6 high.
Scene sceneOf(const std::vector<Face>& faces) {
  Scene s;
  for (const Face& f : faces) {
    std::vector<double> x{f.x0, f.x1, f.x1, f.x0, f.x0}, y{f.y0, f.y0, f.y1, f.y1, f.y0};
    if (!f.up) std::swap(x[1], x[3]), std::swap(y[1], y[3]);
    const std::vector<double> z(5, f.z), n{0, 0, f.up ? 1.0 : -1.0};
    EXPECT_EQ(s.AddPlane(0xFFFFFF, 0, 1, 1, 5, x, y, z, n, 0xFFFFFF, 6, 6, f.text), 0);
  }
  return s;
}

std::vector<size_t> textsOf(const Scene& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.items().size(); ++i)
    if (s.items()[i].kind == ItemKind::Text) out.push_back(i);
  return out;
}

double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 rowOf(const Matrix4& m, int r) { return {m[size_t(r)][0], m[size_t(r)][1], m[size_t(r)][2]}; }

// Half the text's extent along the direction, turned as it is drawn.
double reach(const DrawItem& t, const Point3& d) {
  const Matrix4 turn = textTurn(t);
  return std::abs(dot(d, rowOf(turn, 0))) * double(characterCount(t.text)) * t.width * kTextAdvance / 2 +
         std::abs(dot(d, rowOf(turn, 1))) * t.height / 2;
}

// Two members' faces in one plane, their marks at one place (a footing's top and the cap of a
// column standing in it, both 10 above the plane): one above the other, the first added on top, a
// quarter of a character apart, centred where they were on average, still in their plane.
TEST(TextAnchors, TwoLabelsAtOnePlaceStandOneAboveTheOther) {
  struct Case {
    const char* what;
    Face second;
  };
  const Face footing{-1000, -1000, 1000, 1000, 500, true, "FF1"};
  for (const Case& c : {Case{"a column turned as the footing", {-400, -300, 400, 300, 500, true, "CC1"}},
                        Case{"a column whose longest edge runs the other way", {-300, -400, 300, 400, 500, true, "CC1"}},
                        Case{"a longer mark", {-300, -400, 300, 400, 500, true, "CCC12"}}}) {
    SCOPED_TRACE(c.what);
    const Scene s = sceneOf({footing, c.second});
    const std::vector<size_t> texts = textsOf(s);
    ASSERT_EQ(texts.size(), 2u);
    const DrawItem &a = s.items()[texts[0]], &b = s.items()[texts[1]];
    const std::vector<Point3> at = textAnchors(s.items(), texts);
    ASSERT_EQ(at.size(), 2u);
    const Point3 up = rowOf(textTurn(a), 1), facing = rowOf(textTurn(a), 2);
    // In their plane, about where they were.
    EXPECT_NEAR(dot(at[0], facing), dot(a.points[0], facing), 1e-9);
    EXPECT_NEAR(dot(at[1], facing), dot(b.points[0], facing), 1e-9);
    for (const double Point3::*axis : {&Point3::x, &Point3::y, &Point3::z})
      EXPECT_NEAR(at[0].*axis + at[1].*axis, a.points[0].*axis + b.points[0].*axis, 1e-9);
    // The first above the second, their boxes a quarter of a character apart.
    const Point3 apart = minus(at[0], at[1]);
    EXPECT_NEAR(dot(apart, up), reach(a, up) + reach(b, up) + 6 / 4.0, 1e-9);
    EXPECT_NEAR(dot(apart, rowOf(textTurn(a), 0)), 0, 1e-9);
  }
}

TEST(TextAnchors, ThreeLabelsAtOnePlaceStandInTheOrderTheyCame) {
  const Scene s = sceneOf({{-1000, -1000, 1000, 1000, 0, true, "A1"},
                           {-500, -500, 500, 500, 0, true, "B1"},
                           {-200, -200, 200, 200, 0, true, "C1"}});
  const std::vector<size_t> texts = textsOf(s);
  const std::vector<Point3> at = textAnchors(s.items(), texts);
  ASSERT_EQ(at.size(), 3u);
  const Point3 up = rowOf(textTurn(s.items()[texts[0]]), 1);
  EXPECT_NEAR(dot(minus(at[0], at[1]), up), 7.5, 1e-9);
  EXPECT_NEAR(dot(minus(at[1], at[2]), up), 7.5, 1e-9);
}

// Labels that do not cover one another, and every free text, stay at their own anchors.
TEST(TextAnchors, EveryOtherTextStaysAtItsAnchor) {
  struct Case {
    const char* what;
    std::vector<Face> faces;
    bool freeText;
  };
  const Face top{-1000, -1000, 1000, 1000, 500, true, "FF1"};
  const Case cases[] = {
      {"one label", {top}, false},
      {"two footings apart", {top, {5000, -1000, 7000, 1000, 500, true, "FF1"}}, false},
      {"near, clear of each other", {top, {-1000, -675, 1000, 1325, 500, true, "FF1"}}, false},
      {"at one place, facing opposite ways", {top, {-300, -400, 300, 400, 500, false, "CC1"}}, false},
      {"at one place, in planes 50 apart", {top, {-300, -400, 300, 400, 550, true, "CC1"}}, false},
      {"a free text at a label's place", {top}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s = sceneOf(c.faces);
    if (c.freeText) {
      const std::vector<double> up{0, 0, 1};
      ASSERT_EQ(s.AddTextString(0xFFFFFF, 0, 16, 0, 6, 6, 0, 0, 510, up, "X1"), 0);
    }
    const std::vector<size_t> texts = textsOf(s);
    const std::vector<Point3> at = textAnchors(s.items(), texts);
    ASSERT_EQ(at.size(), texts.size());
    for (size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(at[k], s.items()[texts[k]].points[0]) << k;
  }
}

// A label whose place is not a number covers nothing and is left as it is; the others stack.
TEST(TextAnchors, ALabelThatIsNowhereCoversNothing) {
  Scene s = sceneOf({{-1000, -1000, 1000, 1000, 500, true, "FF1"}, {-400, -300, 400, 300, 500, true, "CC1"}});
  std::vector<DrawItem> items = s.items();
  DrawItem nowhere = items[1];
  nowhere.points[0].x = std::nan("");
  items.insert(items.begin() + 2, nowhere);
  std::vector<size_t> texts;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == ItemKind::Text) texts.push_back(i);
  ASSERT_EQ(texts.size(), 3u);
  const std::vector<Point3> at = textAnchors(items, texts);
  EXPECT_TRUE(std::isnan(at[1].x));
  EXPECT_NE(at[0], items[texts[0]].points[0]);
  EXPECT_NE(at[2], items[texts[2]].points[0]);
}

// The size a text's characters show at, 2 pixels a unit: whole facing the eye, squashed as the
// view turns it away, nothing once it stands edge-on; from behind a face's label shows nothing
// (its face is culled) and a free text its size.
TEST(ShownTextPixels, FollowTheTurnOfTheView) {
  Scene s;
  const std::vector<double> up{0, 0, 1};
  ASSERT_EQ(s.AddTextString(0, 0, 16, 0, 8, 8, 0, 0, 0, up, "X1"), 0);
  const std::vector<double> x{-100, 100, 100, -100}, y{-100, -100, 100, 100}, z(4, 0);
  ASSERT_EQ(s.AddPlane(0, 0, 1, 1, 4, x, y, z, up, 0, 8, 8, "X1"), 0);
  const DrawItem& free = s.items()[0];
  const DrawItem& label = s.items().back();
  ASSERT_TRUE(label.label);
  struct Case {
    const char* what;
    double ax, ay;
    double pixels, labelPixels;
  };
  const Case cases[] = {
      {"facing the eye", 0, 0, 16, 16},
      {"tipped back 60 degrees", 60, 0, 8, 8},
      {"turned 60 degrees sideways", 0, 60, 8, 8},
      {"edge-on", 90, 0, 0, 0},
      {"from behind", 0, 180, 16, 0},
      {"from behind and tipped", 150, 0, 16 * std::sqrt(3.0) / 2, 0},
  };
  for (const Case& c : cases) {
    const Matrix4 view = MakeViewRotation(c.ax * kDegree, c.ay * kDegree, 0);
    EXPECT_NEAR(shownTextPixels(free, textTurn(free), view, 2), c.pixels, 1e-6) << c.what;
    EXPECT_NEAR(shownTextPixels(label, textTurn(label), view, 2), c.labelPixels, 1e-6) << c.what << ", a label";
  }
}

}  // namespace
