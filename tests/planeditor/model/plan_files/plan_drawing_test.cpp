// Member records re-linked to the master lists after opening and their codes written back before
// saving; the colour table; the copy of a user area; the end of the editor's data.
#include "planeditor/model/plan_files/plan_drawing.h"

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/line_styles.h"

namespace planeditor::model::plan_files {
namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// Records what the code under test reports. begin and end still call the base class so that its
// own handling goes on, while setPercent just stores the number.
struct Recorder : platform::progress::NullProgress {
  void begin(const std::string& title, int max, bool c) override {
    NullProgress::begin(title, max, c);
    titles.push_back(title);
  }
  void setPercent(int p) override { percents.push_back(p); }
  void end() override {
    NullProgress::end();
    ++ends;
  }
  std::vector<std::string> titles;
  std::vector<int> percents;
  int ends = 0;
};

// Layer number of the floor's mark layer; the element layer takes the next number.
constexpr int kMark = 20;

// A storey with one column and one beam-free plan, the master lists of the estimating program.
struct Plan {
  Document doc;
  start::StartData data;
  SpProperty property;
  SpIdCounters counters;
  SpGroupIndex index;
  // Built from the members declared above it. Members are initialised in the order of declaration,
  // so moving it up would hand it objects that do not exist yet.
  BuildContext ctx{doc, data, property, counters, kMark, &index};
  std::string column;

  Plan() {
    doc.setLayerInfo(3, kCrossPointLayer, true, true, true);
    // The column stands on this point. Its layer and its user values are set before MakeSpart
    // receives it as put.CrossElm.
    const ElementNo p = doc.addPoint({0, 0});
    doc.setUserI2(p, 0, 1);
    doc.setUserI4(p, 2, 101);
    doc.setLayerInfo(kMark, "1_mark層", true, true, true);
    doc.setLayerInfo(kMark + 1, "1_element層", false, true, true);
    start::SectionEntry c;
    c.kindCode = "C", c.mark = "C1", c.floorIdx = 0, c.type = 1, c.sizes = {600, 0, 600, 0};
    data.sections[start::kPlrList] = {c};
    // The tests count on this order: a choice is stored as a position in the list, so K1 is 0, K2
    // is 1 and K3 is 2, and among the bars SD295 is 0 and SD345 is 1.
    data.masters.lists[start::kFormList] = {{"K1", "普通型枠"}, {"K2", "打放し型枠"}, {"K3", "化粧型枠"}};
    data.masters.lists[start::kBarList] = {{"SD295", ""}, {"SD345", ""}};
    SpPutInf put;
    // Clearing comes first, as the field set on the next line would otherwise be lost.
    ClearMakeSpInf(put);
    put.CrossElm = p;
    EXPECT_EQ(MakeSpart(ctx, kPillar, put), 0);
    // MakeSpart fills in the group name, through which store() and record() find the column's
    // figures.
    column = put.GroupName;
  }

  // Gives the column's figures the record with the choices as the plan stored them.
  void store(const std::array<I2, 4>& positions, const std::array<std::string, 4>& codes) {
    I4 id = 0;
    // Reading puts the record into property.current, where it is changed and then written from.
    // The id received here goes back unchanged with each write.
    ASSERT_EQ(ReadSpUserArea(doc, property, doc.groupElement(column), kPillar, id), 0);
    auto& r = property.current<SpPillarInf>();
    r.PModel = positions;
    r.PModelTxt = codes;
    // These positions already agree with their codes, SD345 at 1 and SD295 at 0, so relinking must
    // leave them as they are.
    r.Reinf.RfType = {1, 0, 0, 0, 0};
    r.Reinf.RfText = {"SD345", "SD295", "", "", ""};
    for (const ElementNo no : doc.groupElements(column)) {
      // The group head is passed over; the record is written to the figures of the group.
      if (doc.element(no)->type != ElementType::Group) {
        ASSERT_TRUE(WriteSpUserArea(doc, property, no, kPillar, id));
      }
    }
  }

  // The record every figure of the column holds: all the same, or a failure.
  SpPillarInf record() {
    std::optional<SpPillarInf> first;
    for (const ElementNo no : doc.groupElements(column)) {
      if (doc.element(no)->type == ElementType::Group) continue;
      I4 id = 0;
      EXPECT_EQ(ReadSpUserArea(doc, property, no, kPillar, id), 0);
      // This refers to the buffer that the next read overwrites, which is why first keeps a copy
      // and not a reference.
      const SpPillarInf& r = property.current<SpPillarInf>();
      if (!first) first = r;
      EXPECT_EQ(r, *first) << "figure " << no;
    }
    // A column without figures yields a default record, which then fails the caller's own
    // comparisons.
    return first.value_or(SpPillarInf{});
  }
};

TEST(PlanDrawingRelink, PositionsFollowTheCodesAfterOpeningAndCodesThePositionsBeforeSaving) {
  Plan p;
  // Saved when K2 was the first entry and K3 the second; 999 is "no formwork".
  p.store({0, 1, 999, -1}, {"K2", "K3", "", ""});
  Recorder progress;
  // The result counts the changed members, here the one column. K2 moves from 0 to 1 and K3 from 1
  // to 2, while 999 and -1 have empty codes and stay.
  EXPECT_EQ(readAllSpart(p.doc, p.data.masters, progress), 1);
  SpPillarInf r = p.record();
  EXPECT_EQ(r.PModel, (std::array<I2, 4>{1, 2, 999, -1}));
  EXPECT_EQ(r.Reinf.RfType[0], 1);
  EXPECT_EQ(r.Reinf.RfType[1], 0);
  EXPECT_EQ(progress.titles, std::vector<std::string>{kReadingPlanMembers});
  EXPECT_EQ(progress.percents, std::vector<int>{100});
  EXPECT_EQ(progress.ends, 1);

  // The estimating program removed K3: the position goes to -1 and the next save empties the code.
  p.data.masters.lists[start::kFormList].pop_back();
  // The code K3 is still in the record but no longer in the list, so its position 2 becomes -1.
  readAllSpart(p.doc, p.data.masters, progress);
  EXPECT_EQ(p.record().PModel[1], -1);
  // Works the other way, from positions to codes: 1 gives K2, and both -1 and 999 give an empty
  // code. 999 itself is kept, so "no formwork" is not confused with a lost entry.
  EXPECT_EQ(refreshSpartNames(p.doc, p.data.masters), 1);
  r = p.record();
  EXPECT_EQ(r.PModelTxt, (std::array<std::string, 4>{"K2", "", "", ""}));
  EXPECT_EQ(r.PModel[2], 999);

  // Nothing to change: nothing is written.
  const auto serial = p.doc.editSerial();
  // Positions and codes now agree, so both directions return 0. The edit serial proves that no
  // record was rewritten with equal content.
  EXPECT_EQ(refreshSpartNames(p.doc, p.data.masters), 0);
  EXPECT_EQ(readAllSpart(p.doc, p.data.masters, progress), 0);
  EXPECT_EQ(p.doc.editSerial(), serial);
}

TEST(PlanDrawingRelink, APlanWithoutMembersShowsAndClosesTheProgressOnly) {
  Document doc;
  doc.addLine({0, 0}, {100, 0});
  // A group head without a member record must be passed over just like the loose line.
  doc.addGroupHead("not a member");
  const auto serial = doc.editSerial();
  Recorder progress;
  EXPECT_EQ(readAllSpart(doc, {}, progress), 0);
  // The progress is opened and closed even when there is nothing to relink, so begin and end stay
  // paired.
  EXPECT_EQ(progress.titles.size(), 1u);
  EXPECT_EQ(progress.ends, 1);
  EXPECT_EQ(doc.editSerial(), serial);
}

TEST(PlanDrawingRelink, TheKindsAndHowManyChoicesEachCarries) {
  start::MasterLists m;
  // Two entries per list are enough: a code found at 1 cannot be mistaken for a position left at
  // its default of 0.
  m.lists[start::kFormList] = {{"K1", ""}, {"K2", ""}};
  m.lists[start::kBarList] = {{"D10", ""}, {"D13", ""}};
  m.lists[start::kMeshList] = {{"M1", ""}, {"M2", ""}};
  SpProperty p;
  auto& wall = p.current<SpWallInf>();
  wall.ConPModelTxt = {"K2", "K2", "K2"};
  wall.PModelTxt = {"K2", "K1"};
  wall.Reinf.RfText = {"D13", "D13", "D13", "D13", "D13"};
  ASSERT_TRUE(relinkMasterChoices(kWall, m, Relink::Positions, p));
  EXPECT_EQ(wall.ConPModel, (std::array<I2, 3>{1, 1, 1}));
  EXPECT_EQ(wall.PModel, (std::array<I2, 2>{1, 0}));
  EXPECT_EQ(wall.Reinf.RfType, (std::array<I2, 5>{1, 1, 1, 1, 1}));
  // Columns carry three rebar materials, set-back columns five.
  auto& column = p.current<SpPillarInf>();
  column.Reinf.RfText = {"D13", "D13", "D13", "D13", "D13"};
  // 7 is no position in a list of two, so the places that still hold 7 after the call are those
  // that relinking does not touch for this kind.
  column.Reinf.RfType = {7, 7, 7, 7, 7};
  ASSERT_TRUE(relinkMasterChoices(kPillar, m, Relink::Positions, p));
  EXPECT_EQ(column.Reinf.RfType, (std::array<I2, 5>{1, 1, 1, 7, 7}));
  auto& opening = p.current<SpOpenWallInf>();
  // M9 is not in the mesh list and turns into -1, while M2 is found at 1.
  opening.MeshName = {"M2", "M9"};
  ASSERT_TRUE(relinkMasterChoices(kOpenWallFits, m, Relink::Positions, p));
  EXPECT_EQ(opening.Mesh, (std::array<I2, 2>{1, -1}));
  // The member writer keeps a beam's third formwork choice without its code: the position stays.
  auto& beam = p.current<SpBeamInf>();
  beam.PModel = {0, 0, 1};
  // K2 and K1 become 1 and 0; the empty third code leaves the 1 already stored there.
  beam.PModelTxt = {"K2", "K1", ""};
  ASSERT_TRUE(relinkMasterChoices(kBeam, m, Relink::Positions, p));
  EXPECT_EQ(beam.PModel, (std::array<I2, 3>{1, 0, 1}));
  auto& slabOpening = p.current<SpOpenFlrInf>();
  slabOpening.RfType = 0;
  // In the direction of the codes, position 0 fetches the first bar, D10.
  ASSERT_TRUE(relinkMasterChoices(kOpenFloor, m, Relink::Codes, p));
  EXPECT_EQ(slabOpening.OpenText, "D10");
  // These kinds return false, where the kinds above returned true.
  for (const int kind : {1, 2, 3, 4, 9, 10, 15}) EXPECT_FALSE(relinkMasterChoices(kind, m, Relink::Codes, p)) << kind;
}

TEST(PlanDrawingColours, EntriesFromTheSettingsAndTheTwoFixedOnes) {
  PlanSettings s;
  // A colour setting keeps red in its lowest byte while the table has it in the highest, so the
  // value 1 is expected as 0x010000.
  for (int i = 0; i < 17; ++i) s.draw.col[static_cast<std::size_t>(i)] = i + 1;  // red i + 1
  const auto table = cadColorTable(s);
  ASSERT_EQ(table.size(), 19u);
  EXPECT_EQ(table[0], (std::pair<int, std::uint32_t>{0, 0x010000u}));
  // The table is not sorted by palette number: entry 12 sets colour 16 from col[16], and entry 13
  // sets colour 12 from col[12]. Look entries up by the first half of the pair, not by index.
  EXPECT_EQ(table[12], (std::pair<int, std::uint32_t>{16, 0x110000u}));
  EXPECT_EQ(table[13], (std::pair<int, std::uint32_t>{12, 0x0D0000u}));
  // Seventeen entries come from the settings; the last two have fixed colours, which makes
  // nineteen.
  EXPECT_EQ(table[17], (std::pair<int, std::uint32_t>{28, 0xFF00FFu}));
  EXPECT_EQ(table[18], (std::pair<int, std::uint32_t>{27, 0xC0C0FFu}));
  Document doc;
  setCadColorTable(doc, s);
  EXPECT_EQ(doc.paletteColor(0), 0x010000u) << "the footings' colour, not the background";
  EXPECT_EQ(doc.paletteColor(16), 0x110000u);
  EXPECT_EQ(doc.paletteColor(27), 0xC0C0FFu);
}

TEST(PlanDrawingUserArea, CopiesWholeWordsAtTheSameOffsets) {
  Document from, to;
  const ElementNo a = from.addLine({0, 0}, {1, 0});
  const ElementNo b = to.addLine({0, 0}, {1, 0});
  from.setUserArea(a, platform::cad::ByteArea({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The target is longer than the source and filled with a value the source does not contain, so
  // bytes written too far would show.
  to.setUserArea(b, platform::cad::ByteArea(std::vector<std::uint8_t>(14, 0xEE)));
  ASSERT_TRUE(copyUserArea(from, a, to, b));
  // Nine bytes are five words: offsets 0 to 8, the tenth byte zero; the target's rest stays.
  EXPECT_EQ(to.userArea(b).bytes(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0xEE, 0xEE, 0xEE, 0xEE}));
  // Neither document has an element with this number; a missing source or a missing target gives
  // false.
  EXPECT_FALSE(copyUserArea(from, a + 5, to, b));
  EXPECT_FALSE(copyUserArea(from, a, to, b + 5));
}

TEST(PlanDrawingEnd, EverythingIsEmptiedAfterTheCommandWasCancelled) {
  EditorContext context;
  // Floors, sections, masters and grid each get an entry, so that a part left over by endSystem is
  // noticed.
  context.data.floors = {start::FloorInf{"1", "1", 20, 3000}};
  context.data.sections[start::kPlrList].push_back({});
  context.data.masters.lists[start::kFormList] = {{"K1", ""}};
  grid::planGrid(context).model.x.push_back({});
  bool cancelled = false;
  // The callback cancels the running command and must be called before the data is emptied,
  // because that command may still use it.
  endSystem(context, [&] {
    // The command still sees the data it ran on.
    EXPECT_FALSE(context.data.floors.empty());
    cancelled = true;
  });
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(context.data.floors.empty());
  EXPECT_TRUE(context.data.sections[start::kPlrList].empty());
  EXPECT_TRUE(context.data.masters.lists[start::kFormList].empty());
  EXPECT_TRUE(grid::planGrid(context).model.x.empty());
  // An empty callback is accepted, and so is a second call on a context that is already empty.
  endSystem(context, {});
  grid::forgetPlanGrid(context);
}

}  // namespace
}  // namespace planeditor::model::plan_files
