// The line members whose area refuses to open as a whole for one member in it: a parapet or a
// continuous footing of no section, a beam or wall whose undecided width cannot be measured.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "planeditor/properties/area_footing_form.h"
#include "planeditor/properties/beam_form.h"
#include "planeditor/properties/parapet_form.h"
#include "planeditor/properties/wall_form.h"
#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;
using platform::cad::ElementType;

// An undecided member whose outline no longer gives its width.
std::string unmeasurable(LineForms& p, int kind) {
  // The last argument is an undecided width of 180, which the form has to measure from the
  // outline. Cutting the polygon to its first four points takes that measure away; the outline
  // must have at least four to begin with.
  const std::string g = p.member(kind, p.xLine, 1, 2, 0, 180);
  for (const auto no : p.doc.groupElements(g)) {
    const auto* e = p.doc.element(no);
    if (e && e->type == ElementType::Polygon) p.doc.setPoints(no, {e->points.begin(), e->points.begin() + 4});
  }
  return g;
}

// Each row pairs a member kind with a factory for its form and a function that draws the refusing
// member, so one test body serves four unrelated forms.
struct RefusalCase {
  const char* name;
  int kind;
  std::function<std::unique_ptr<PropertyForm>(FormContext&)> form;
  std::function<std::string(LineForms&, int)> refusing;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Returns the base pointer, so that make<BeamForm> and its siblings all fit the one factory type.
template <class Form>
std::unique_ptr<PropertyForm> make(FormContext& c) {
  return std::make_unique<Form>(c);
}

// The nonzero width leaves the member undecided, without a section.
std::string noSection(LineForms& p, int kind) { return p.member(kind, p.xLine, 1, 2, 0, 150); }

class AreaRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AreaRefusal, OneMemberRefusesTheWholeAreaAnUnreadableOneIsLeftOut) {
  const RefusalCase& k = GetParam();
  LineForms p;
  // A last argument of 0 gives an ordinary member with a section, which alone would open.
  const std::string good = p.member(k.kind, p.aux3, 3, 4, 0, 0);
  const std::string bad = k.refusing(p, k.kind);
  EXPECT_FALSE(k.form(p.c)->SetInitialInf(bad)) << "nor does it open alone";
  // A new form for each attempt, so that nothing left from a refused opening can affect the next
  // one.
  auto area = k.form(p.c);
  EXPECT_FALSE(area->SetInitialAreaInf({good, bad}));
  EXPECT_FALSE(area->mergeArea());
  auto rest = k.form(p.c);
  EXPECT_TRUE(rest->SetInitialAreaInf({good, "9#999#X#X1"})) << "a name that reads nothing is only left out";
  EXPECT_TRUE(rest->mergeArea());
}

// The generator turns the names into parts of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, AreaRefusal,
                         ::testing::Values(RefusalCase{"Parapet", kParapet, make<ParapetForm>, noSection},
                                           RefusalCase{"Footing", kAreaFoundation, make<AreaFootingForm>, noSection},
                                           RefusalCase{"Beam", kBeam, make<BeamForm>, unmeasurable},
                                           RefusalCase{"Wall", kWall, make<WallForm>, unmeasurable}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planeditor::properties
