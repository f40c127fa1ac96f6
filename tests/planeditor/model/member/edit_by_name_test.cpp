// Editing a member by its group name through its property screen.
#include "planeditor/model/member/edit_by_name.h"

#include <gtest/gtest.h>

#include "member_model.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

constexpr int kEditCrossLayer = 3;
// Base layer of each storey, indexed by storey. A member's figures lie on this layer or on the one
// after it, so storey 1 uses 22 and 23.
constexpr int kEditMarks[] = {20, 22};

start::SectionEntry editEntry(std::string code, std::string mark, int floor, std::vector<double> sizes) {
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), 1, floor);
}

// What a property screen does as far as the editor sees it: loads the member, lets the test
// change it, and posts it on "確定".
struct Screens {
  // Counts the calls to SetInitialInf, so it also rises for a screen that is then cancelled.
  int opened = 0;
  // Storey on show at the moment the screen ran, or -1 if it was never shown. It is noted then
  // because the editor puts the storey back afterwards.
  int shownOnStorey = -1;
  bool confirm = true;
  // Answer of chkSlPlr; 1 asks the editor to pass a footing's level on to the column at the same
  // intersection.
  int slPlr = 0;
  // Applied to the loaded edit record just before it is posted, and only on a confirmed screen. It
  // may be empty, in which case the record is posted as loaded.
  std::function<void(SpEditInf&)> change;
};

// Stands in for a real property screen. SetInitialInf fills edit_ from the member, and showModal
// then changes and posts it through the result slots, so the calls must come in that order. The
// class keeps only references to its surroundings, and the EditPlan that made it has to outlive
// it.
class FakeScreen : public SpPropertyScreen {
 public:
  // The storey is held by reference, so the screen sees the storey the editor has switched to and
  // not the one on show when the screen was made.
  FakeScreen(Screens& s, Document& d, SpProperty& p, SpEditResults& r, int& floor, const start::StartData& data)
      : s_(s), d_(d), p_(p), r_(r), floor_(floor), data_(data) {}
  bool SetInitialInf(std::string& group) override {
    ++s_.opened;
    SpartInf member;
    // The member is found through the first element of the group, so the group must not be empty.
    // The editor turns unknown names away before it opens a screen.
    if (!GetSpartInf(d_, p_, d_.groupElements(group).front(), 0, 0, member)) return false;
    ClearSpEditInf(edit_);
    I4 id = 0;
    // Reading the user area makes the stored record the current one in the property; 0 means
    // success. The two copies below depend on it and must stay after it, or they would fetch
    // whatever record was current before.
    if (ReadSpUserArea(d_, p_, member.ElmNo, member.SpKind, id) != 0) return false;
    if (member.SpKind == kFoundation) p_.GetSetFoundationInf(kTrue, edit_.FndEdit);
    if (member.SpKind == kPillar) p_.GetSetPillarInf(kTrue, edit_.PillarEdit);
    int idx = 0;
    // Finds the member's section in the list of the storey on show, so that a confirmed screen
    // without changes posts the section the member already has.
    SpListSearch(data_, member.SpKind, floor_, member.KindCode, member.Symbol, idx);
    edit_.ListIdx = static_cast<I2>(idx);
    edit_.GroupName = group;
    return true;
  }
  void showModal() override {
    s_.shownOnStorey = floor_;
    if (!s_.confirm) return;
    if (s_.change) s_.change(edit_);
    // Post and flag belong together: the record has to be in the slot before showModal returns,
    // and gbRet tells the caller that there is one. A cancelled screen leaves at the return above
    // with neither done.
    r_.PutSpEditResult(1, edit_);
    gbRet = true;
  }
  int chkSlPlr() const override { return s_.slPlr; }

 private:
  Screens& s_;
  Document& d_;
  SpProperty& p_;
  SpEditResults& r_;
  int& floor_;
  const start::StartData& data_;
  SpEditInf edit_;
};

// Two storeys with the same marks on each: columns C1 (600 square) and C2 (800 square) and footing
// F1. It records what the editor does to its surroundings: beeps, refreshed groups and the kinds
// whose followers were remade. The callbacks hold the address of this object, so it must not be
// copied or moved.
struct EditPlan : tests::members::MemberModel {
  SpEditResults results;
  SpScreenRegistry registry;
  Screens screens;
  int curFlr = 0;
  int beeps = 0;
  std::vector<std::string> refreshed;
  std::vector<int> followed;
  // Members are initialised in the order they are declared, so the context stands after the slots,
  // registry and storey it is built from.
  EditByNameContext c{doc, data, property, counters, results, registry, curFlr};

  EditPlan() : MemberModel(kEditMarks[0]) {
    doc.setLayerInfo(kEditCrossLayer, kCrossPointLayer, false, true, true);
    for (int f = 0; f < 2; ++f) storeyLayers(kEditMarks[f], std::to_string(f + 1));
    // The last number is the storey height; the footing test below gets its -3000 and 3000 from
    // the first one.
    data.floors = {start::FloorInf{"F", "1", kEditMarks[0], 3000}, start::FloorInf{"1", "2", kEditMarks[1], 3500}};
    for (int f = 0; f < 2; ++f) {
      data.sections[start::kPlrList].push_back(editEntry("C", "C1", f, {600, 0, 600, 0}));
      data.sections[start::kPlrList].push_back(editEntry("C", "C2", f, {800, 0, 800, 0}));
      data.sections[start::kFootingList].push_back(editEntry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
    }
    // Only three kinds get a screen. Beams are left out on purpose for the lookup test at the end,
    // and kOpenWallSize is the only opening kind registered.
    for (const int kind : {kFoundation, kPillar, kOpenWallSize})
      registry.add(kind, [this] { return std::make_unique<FakeScreen>(screens, doc, property, results, curFlr, data); });
    c.beep = [this] { ++beeps; };
    c.refresh = [this](const std::string& g) { refreshed.push_back(g); };
    c.remakeConnect = [this](int kind, const SpEditInf&) { followed.push_back(kind); };
  }
  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kEditCrossLayer, 1, id); }
  // Places a member at an intersection and returns the name of its group. The storey argument sets
  // the layer and the section only; curFlr stays as it is, which lets a test place a member on a
  // storey that is not on show.
  std::string place(int kind, ElementNo at, int floor = 0) {
    BuildContext b{doc, data, property, counters, kEditMarks[floor]};
    b.floor = floor;
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    // The index counts through the whole list, over all storeys. The footing list is F1, F1, so
    // storey 1 is entry 1; the column list is C1, C2, C1, C2, so C1 of storey 1 is entry 2.
    put.ListIdx = static_cast<I2>(kind == kFoundation ? floor : floor * 2);  // F1, C1 of the storey
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  template <class R>
  R record(const std::string& group, int kind) {
    // Takes the first element whose user area reads as this kind and skips the others. The read
    // replaces the property's current record. If nothing can be read, the test is marked as failed
    // but runs on with an empty record.
    for (const ElementNo no : doc.groupElements(group)) {
      I4 id = 0;
      if (ReadSpUserArea(doc, property, no, kind, id) == 0) return property.current<R>();
    }
    ADD_FAILURE() << group;
    return {};
  }
};

TEST(EditByName, NoFigureToReadBeepsAndOpensNothing) {
  EditPlan p;
  // The group exists and has figures, but none was given a member record, so it fails at a later
  // step than the two names that match no group.
  p.doc.addGroupHead("5#9#C#C1");
  p.doc.setCurrentGroup("5#9#C#C1");
  p.doc.addPoint({0, 0});
  p.doc.addCircle({0, 0}, 300);
  p.doc.setCurrentGroup("");
  for (const std::string name : {"", "5#8#C#C1", "5#9#C#C1"}) EXPECT_FALSE(EditSpPropertyByName(p.c, name)) << name;
  EXPECT_EQ(p.beeps, 3);
  EXPECT_EQ(p.screens.opened, 0);
}

TEST(EditByName, AConfirmedScreenRewritesTheMemberAndItsFollowers) {
  EditPlan p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  // The new section changes the name as well as the size: 5#1#C#C1 becomes 5#1#C#C2, and the id 1
  // in the second part stays. The refresh must therefore be given the new name, since the old
  // group is empty by then.
  p.screens.change = [](SpEditInf& e) {
    e.ListIdx = 1;  // C2
    e.PillarEdit.Point.PosX = 100;
  };
  ASSERT_TRUE(EditSpPropertyByName(p.c, column));
  EXPECT_TRUE(p.doc.groupElements(column).empty()) << "renamed after its new section";
  const auto r = p.record<SpPillarInf>("5#1#C#C2", kPillar);
  EXPECT_DOUBLE_EQ(r.Point.PosX, 100);
  EXPECT_EQ(r.Sect.ListSize1, 800);
  EXPECT_EQ(p.followed, std::vector<int>{kPillar});
  EXPECT_EQ(p.refreshed, std::vector<std::string>{"5#1#C#C2"});
  EXPECT_EQ(p.curFlr, 0);
}

TEST(EditByName, CancellingLeavesEverythingAsItWas) {
  EditPlan p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  // A full copy of the document's elements, so the comparison below would catch a member that was
  // removed and rebuilt alike under other element numbers.
  const auto before = p.doc.elementMap();
  p.screens.confirm = false;
  EXPECT_FALSE(EditSpPropertyByName(p.c, column));
  EXPECT_EQ(p.screens.opened, 1);
  EXPECT_EQ(p.doc.elementMap(), before);
  EXPECT_TRUE(p.refreshed.empty());
  EXPECT_TRUE(p.followed.empty());
}

// The column is on storey 1 while storey 0 is on show. The editor has to switch for the screen,
// rebuild on layers 22 and 23, and switch back; the plan on show has not changed, so no refresh is
// due.
TEST(EditByName, AMemberOfAnotherStoreyIsEditedThereWithoutRefreshingThePlan) {
  EditPlan p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1), 1);
  p.screens.change = [](SpEditInf& e) { e.PillarEdit.Point.PosY = 50; };
  ASSERT_TRUE(EditSpPropertyByName(p.c, column));
  EXPECT_EQ(p.screens.shownOnStorey, 1);
  EXPECT_EQ(p.curFlr, 0) << "the storey on show is put back";
  EXPECT_TRUE(p.refreshed.empty());
  for (const ElementNo no : p.doc.groupElements(column)) {
    const Element* e = p.doc.element(no);
    // The group head is passed over, as only the figures have to lie on the storey's layers.
    if (e->type != ElementType::Group) {
      EXPECT_TRUE(e->layer == kEditMarks[1] || e->layer == kEditMarks[1] + 1) << "rebuilt on its own storey";
    }
  }
  EXPECT_DOUBLE_EQ(p.record<SpPillarInf>(column, kPillar).Point.PosY, 50);
}

TEST(EditByName, AFootingLinkedToItsColumnGivesItsLevelToTheColumn) {
  EditPlan p;
  // The footing and the column share this intersection, and that is what links them. The third
  // member, a footing 6000 away, has no column and serves as the counter-case.
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g);
  const std::string column = p.place(kPillar, g);
  const std::string alone = p.place(kFoundation, p.cross(6000, 0, 2));
  p.screens.slPlr = 1;
  // With the level left blank, the footing falls back on the storey: a height of 3000 gives the
  // level -3000, and the column gets 3000 as its height.
  p.screens.change = [](SpEditInf& e) { e.FndEdit.Point.SL.clear(); };
  ASSERT_TRUE(EditSpPropertyByName(p.c, footing));
  EXPECT_EQ(p.record<SpFoundationInf>(footing, kFoundation).Point.SL, "-3000") << "the storey's height, negated";
  // Each figure of a group carries its own copy of the record. The record helper stops at the
  // first readable one, so this loop goes through them all to catch a figure left with the old
  // height.
  for (const ElementNo no : p.doc.groupElements(column))
    if (const Element* e = p.doc.element(no); e->type != ElementType::Group) {
      I4 id = 0;
      ASSERT_EQ(ReadSpUserArea(p.doc, p.property, no, kPillar, id), 0);
      EXPECT_EQ(p.property.current<SpPillarInf>().Point.FlrHigh, "3000") << "in every figure";
    }

  // The minus sign here is the full-width one, as typed with Japanese input. It has to count as a
  // sign, so that the column's height becomes 1500.
  p.screens.change = [](SpEditInf& e) { e.FndEdit.Point.SL = "－1500"; };
  ASSERT_TRUE(EditSpPropertyByName(p.c, footing));
  EXPECT_EQ(p.record<SpPillarInf>(column, kPillar).Point.FlrHigh, "1500");
  // The link is still switched on here, so it is the missing column and not the setting that
  // leaves the other column at 1500.
  p.screens.change = [](SpEditInf& e) { e.FndEdit.Point.SL = "-900"; };
  ASSERT_TRUE(EditSpPropertyByName(p.c, alone)) << "no column there: only the footing";
  EXPECT_EQ(p.record<SpFoundationInf>(alone, kFoundation).Point.SL, "-900");
  EXPECT_EQ(p.record<SpPillarInf>(column, kPillar).Point.FlrHigh, "1500");
}

// The registry falls back from one opening kind to the other, since only kOpenWallSize was added.
// A kind without a screen gives a null pointer, which callers have to check.
TEST(EditByName, ScreensByKind) {
  EditPlan p;
  EXPECT_NE(p.registry.create(kOpenWallFits), nullptr) << "openings of both kinds share one screen";
  EXPECT_EQ(p.registry.create(kBeam), nullptr);
  struct Case {
    int kind;
    std::string name;
  };
  for (const Case& c : {Case{1, "frmEditSpPfoundation"}, Case{6, "frmEditSpPsbpillar"}, Case{11, "frmEditSpPopenwl"},
                        Case{12, "frmEditSpPopenwl"}, Case{15, "frmEditSpPSleeve"}, Case{0, ""}, Case{16, ""}})
    EXPECT_EQ(SpScreenRegistry::screenName(c.kind), c.name) << c.kind;
}

}  // namespace
