// A member of no section yet ("未", as the reference-drawing conversions make them) on its
// property screen: a section chosen there is saved and the member leaves "未"; OK with "未" kept
// is refused and the member stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/properties/screens/beam_screen.h"
#include "planeditor/properties/screens/column_screen.h"
#include "planeditor/properties/screens/footing_screen.h"
#include "planeditor/properties/screens/wall_screen.h"
#include "tests/planeditor/properties/line_plan.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;
namespace start = planeditor::model::start;

// Checks for footing, column, beam and wall how a member without a section comes out of its
// property screen. A case names the member's kind and the names expected; the fixture registers
// one screen factory per kind, make builds the member in the plan, and edit opens its screen by
// group name while a queued callback plays the user. Both tests then read the group names from the
// document, because a save also renames the group, as from 5#1#C#未 to 5#1#C#C2.
struct Case {
  int kind;
  const char* screenName;
  const char* undefinedName;  // the group name the member is made under
  int item;                   // the combo item chosen
  const char* definedName;    // the group name after the save
  const char* symbol;
};

class UndefinedMember : public testing::TestWithParam<Case> {
 protected:
  // The factories capture this and build a screen on p.c only when called, so they depend on the
  // fixture's plan being alive at that moment.
  UndefinedMember() {
    registry.add(kFoundation, [this] { return std::make_unique<frmEditSpPfoundation>(p.c, 0); });
    registry.add(kPillar, [this] { return std::make_unique<frmEditSpPpillar>(p.c, 0); });
    registry.add(kBeam, [this] { return std::make_unique<frmEditSpPbeam>(p.c, 0); });
    registry.add(kWall, [this] { return std::make_unique<frmEditSpPwall>(p.c, 0); });
  }
  // The member of the case's kind built the conversions' way: from an entry of its own named "未".
  std::string make(int kind) {
    // Footings and columns stand on a crossing, while beams and walls run along a line between two
    // points. The flag decides both the shape of the section entry and which elements of put are
    // filled.
    const bool point = kind == kFoundation || kind == kPillar;
    const start::SectionEntry none = point ? tests::members::section(kind == kFoundation ? "F" : "C", "未",
                                                              {1800, 0, 1200, 0, 0, 0}, 1, 0)
                                           : tests::members::section(kind == kBeam ? "G" : "W", "未", {350, 700}, 1, 0);
    BuildContext b{p.doc, p.data, p.property, p.counters, kMarks[0]};
    // Only the address of the local entry is handed over, so MakeSpart has to run before this
    // function returns.
    b.sectionOverride = &none;
    SpPutInf put;
    ClearMakeSpInf(put);
    if (point) {
      put.CrossElm = p.p[1];
      put.ListIdx = -999;
    } else {
      put.LineElm = p.xLine;
      put.PointElm = {p.p[1], p.p[2]};
    }
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // EditSpPropertyByName with the screen driven from inside its modal show.
  bool edit(const std::string& group, const std::function<void(PropertyScreen&)>& user) {
    // Queue the callback before the call below: that call blocks in the modal screen, whose event
    // loop is what runs the callback. The captures by reference rely on it running before edit
    // returns.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<PropertyScreen*>(w); s && s->isVisible()) {
          user(*s);
          // A refused OK leaves the screen open, and without this reject the modal loop would not
          // end and edit would hang.
          if (s->isVisible()) s->reject();
          return;
        }
      ADD_FAILURE() << "no screen shown";
    });
    model::member::EditByNameContext c{p.doc, p.data, p.property, p.counters, p.results, registry, floor};
    // The connection rebuild is replaced by a function that does nothing, so these tests cover the
    // save and not the rebuild.
    c.remakeConnect = [](int, const SpEditInf&) {};
    return model::member::EditSpPropertyByName(c, group);
  }
  // The section symbol the member's record holds.
  std::string symbol(const std::string& group, int kind) {
    // The section sits in a different record type for each kind, so the kind selects the template
    // argument; default serves the walls.
    switch (kind) {
      case kFoundation: return p.record<SpFoundationInf>(group, kind).Sect.Symbol;
      case kPillar: return p.record<SpPillarInf>(group, kind).Sect.Symbol;
      case kBeam: return p.record<SpBeamInf>(group, kind).Sect.Symbol;
      default: return p.record<SpWallInf>(group, kind).Sect.Symbol;
    }
  }
  // Lists all groups of the document, so a comparison with a single name also proves that no group
  // is left behind under the old one.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& g : p.doc.groupMatch("*")) out.push_back(g);
    return out;
  }
  LineForms p;
  model::member::SpScreenRegistry registry;
  int floor = 0;
};

TEST_P(UndefinedMember, ASectionChosenOnTheScreenIsSavedAndTheMemberLeavesUndefined) {
  const Case& k = GetParam();
  const std::string group = make(k.kind);
  ASSERT_EQ(group, k.undefinedName);
  QString shownFirst;
  const bool saved = edit(group, [&](PropertyScreen& s) {
    shownFirst = s.cmbSpList->currentText();
    tests::saveScreenshot(s, QString::fromUtf8(k.screenName) + "_undefined");
    s.cmbSpList->setCurrentIndex(k.item);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand.
    emit s.cmbSpList->activated(k.item);
    tests::saveScreenshot(s, QString::fromUtf8(k.screenName) + "_undefined_chosen");
    s.CmdOK->click();
  });
  EXPECT_EQ(shownFirst, kUndefinedItem);
  EXPECT_TRUE(saved);
  EXPECT_EQ(names(), std::vector<std::string>{k.definedName});
  EXPECT_EQ(symbol(k.definedName, k.kind), k.symbol);
}

TEST_P(UndefinedMember, OkWithUndefinedKeptIsRefusedAndNothingChanges) {
  const Case& k = GetParam();
  const std::string group = make(k.kind);
  ui::ScriptedMessages boxes;
  boxes.expect({kRefusedTitle, kUndefinedKept, ui::Icon::Exclamation});
  const bool saved = edit(group, [&](PropertyScreen& s) { s.CmdOK->click(); });
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(saved);
  EXPECT_EQ(names(), std::vector<std::string>{k.undefinedName});
}

// The item index is the position in that kind's combo: item 1 gives C2 and G2, item 0 gives F1 and
// W20. The screen name doubles as the test name, so it must be unique and free of characters that
// GoogleTest does not accept there.
INSTANTIATE_TEST_SUITE_P(Kinds, UndefinedMember,
                         testing::Values(Case{kFoundation, "frmEditSpPfoundation", "1#1#F#未", 0, "1#1#F#F1", "F1"},
                                         Case{kPillar, "frmEditSpPpillar", "5#1#C#未", 1, "5#1#C#C2", "C2"},
                                         Case{kBeam, "frmEditSpPbeam", "7#1#G#未", 1, "7#1#G#G2", "G2"},
                                         Case{kWall, "frmEditSpPwall", "8#1#W#未", 0, "8#1#W#W20", "W20"}),
                         [](const auto& info) { return std::string(info.param.screenName); });

}  // namespace
}  // namespace planeditor::properties::screens
