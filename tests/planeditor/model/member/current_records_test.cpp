// The current records, their kept copies, and the edit and placement records' clearing.
#include "planeditor/model/member/current_records.h"

#include <gtest/gtest.h>

#include "filled_records.h"
#include "planeditor/model/member/edit_record.h"

namespace {

using namespace planeditor::model::member;
using tests::members::filledRecord;

// The first argument picks the direction: 0 puts the caller's record into the property, while both
// -1 and 1 copy the current record out to the caller.
TEST(MemberCurrentRecords, GetCopiesOutPutReplaces) {
  SpProperty p;
  SpFloorInf floor = filledRecord<SpFloorInf>();
  p.GetSetFloorInf(0, floor);
  SpFloorInf copy;
  p.GetSetFloorInf(-1, copy);
  EXPECT_EQ(copy, floor);
  // One element inside the vertex list and one text are changed, so a copy that shared either with
  // the current record would show up in the next read.
  copy.Vertex[0].VtxNo = 999;
  copy.SL = "changed";
  SpFloorInf again;
  p.GetSetFloorInf(1, again);
  EXPECT_EQ(again, floor) << "the copy is deep";
}

// KeepSpInf works on the current record of the given kind: with 0 it sets a copy aside, with -1 it
// brings that copy back over the current record. The current record is emptied between the two
// calls, so an equal result can only have come from the kept copy.
TEST(MemberCurrentRecords, KeepAndPutBackPerSharedRecord) {
  SpProperty p;
  const SpOpenFlrInf opening = filledRecord<SpOpenFlrInf>();
  p.current<SpOpenFlrInf>() = opening;
  p.KeepSpInf(0, 13);
  p.current<SpOpenFlrInf>() = SpOpenFlrInf{};
  p.KeepSpInf(-1, 14);  // kinds 13 and 14 share their record and its kept copy
  EXPECT_EQ(p.current<SpOpenFlrInf>(), opening);

  const SpSleeveInf sleeve = filledRecord<SpSleeveInf>();
  p.current<SpSleeveInf>() = sleeve;
  p.KeepSpInf(0, 15);
  // The record is emptied after the keep, so a filled sleeve after the put-back would mean that a
  // copy had been held. For this kind both calls leave the current record as it is.
  p.current<SpSleeveInf>() = SpSleeveInf{};
  p.KeepSpInf(-1, 15);
  EXPECT_EQ(p.current<SpSleeveInf>(), SpSleeveInf{}) << "sleeves have no kept copy";
  // Kinds 0 and 16 lie just outside the member kinds 1 to 15. Nothing is expected of the result;
  // the calls only have to return.
  p.KeepSpInf(0, 0);
  p.KeepSpInf(-1, 16);
}

TEST(MemberEditRecord, ClearSetsNothingChosenAndKeepsTakeOffTexts) {
  SpEditInf e;
  // Each record gets its own seed, so the two floor records, which share a type, start from
  // different values and a mix-up between them would show.
  e.FndEdit = filledRecord<SpFoundationInf>(1);
  e.BeamEdit = filledRecord<SpBeamInf>(2);
  e.WallEdit = filledRecord<SpWallInf>(3);
  e.FloorEdit = filledRecord<SpFloorInf>(4);
  e.BaseFlrEdit = filledRecord<SpFloorInf>(5);
  e.PillarEdit = filledRecord<SpPillarInf>(6);
  e.StairsEdit = filledRecord<SpStairsInf>(7);
  e.OpenWallEdit = filledRecord<SpOpenWallInf>(8);
  e.OpenFlrEdit = filledRecord<SpOpenFlrInf>(9);
  e.ListIdx = 3;
  e.GroupName = "7#1#G#G1";
  // This copy has to be taken before the clear, because the take-off checks at the end compare
  // against it.
  const SpEditInf before = e;
  ClearSpEditInf(e);

  EXPECT_EQ(e.ListIdx, 0);
  EXPECT_TRUE(e.GroupName.empty());
  // A cleared choice is -1 and not 0, so a screen can tell "nothing chosen" from the first choice
  // in a list.
  EXPECT_EQ(e.FndEdit.PModel, (std::array<I2, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(e.FndEdit.Point.PointNo, 0);
  EXPECT_TRUE(e.FndEdit.Sect.KindCode.empty());
  EXPECT_EQ(e.BeamEdit.EndSpType, (std::array<I2, 2>{-1, -1}));
  EXPECT_EQ(e.BeamEdit.Anc, -1);
  EXPECT_EQ(e.BeamEdit.PModel, (std::array<I2, 3>{-1, -1, -1}));
  // The beam's ConPModel clears to 0, while the wall's field of the same name clears to -1. The
  // two must not be brought into line with each other without changing these expectations.
  EXPECT_EQ(e.BeamEdit.ConPModel, (std::array<I2, 6>{}));
  EXPECT_EQ(e.WallEdit.ConSpUD, (std::array<I2, 2>{-1, -1}));
  EXPECT_EQ(e.WallEdit.ConSpLR, (std::array<I2, 2>{-1, -1}));
  EXPECT_EQ(e.WallEdit.ConPModel, (std::array<I2, 3>{-1, -1, -1}));
  EXPECT_EQ(e.FloorEdit.Fix.FixTyp, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(e.FloorEdit.Fix.FixSp, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_TRUE(e.FloorEdit.Vertex.empty());
  EXPECT_EQ(e.PillarEdit.PModel, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(e.StairsEdit.StepCon, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(e.StairsEdit.LandCon, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(e.OpenWallEdit.Mesh, (std::array<I2, 2>{-1, -1}));
  EXPECT_EQ(e.OpenFlrEdit.RfType, -1);

  // Take-off texts stay for the screens to show.
  EXPECT_EQ(e.FndEdit.Zatu, before.FndEdit.Zatu);
  EXPECT_EQ(e.FndEdit.SumKai, before.FndEdit.SumKai);
  EXPECT_EQ(e.BeamEdit.Kubun, before.BeamEdit.Kubun);
  EXPECT_EQ(e.BeamEdit.ConKubunL, before.BeamEdit.ConKubunL);
  EXPECT_EQ(e.BeamEdit.TkPtn, before.BeamEdit.TkPtn);
  EXPECT_EQ(e.WallEdit.Toriai, before.WallEdit.Toriai);
  EXPECT_EQ(e.PillarEdit.Conc, before.PillarEdit.Conc);
  EXPECT_EQ(e.PillarEdit.GLCheck, before.PillarEdit.GLCheck);
  // The base floor record is compared as a whole: the clear leaves it alone, although FloorEdit,
  // which has the same type, loses its vertices and fixings.
  EXPECT_EQ(e.BaseFlrEdit, before.BaseFlrEdit);
}

// Checks that reading before any put gives flag 0 and an empty record, that the slot holds its own
// copy, and that the earthwork result is stored separately.
TEST(MemberEditRecord, ResultSlots) {
  SpEditResults slots;
  I2 flag = 5;
  SpEditInf got;
  // Both outputs start with other values (flag 5, ListIdx 4), so the checks prove that a read from
  // an unfilled slot writes them and does not just leave them alone.
  got.ListIdx = 4;
  slots.GetSpEditResult(flag, got);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(got, SpEditInf{});

  SpEditInf e;
  e.BeamEdit = filledRecord<SpBeamInf>();
  e.NewGroupName = "7#2#G#G2";
  slots.PutSpEditResult(1, e);
  // The slot must not follow the caller's record after the put; the read below still expects the
  // text that filledRecord gave.
  e.BeamEdit.Kubun = "changed after the put";
  slots.GetSpEditResult(flag, got);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(got.BeamEdit, filledRecord<SpBeamInf>());
  EXPECT_EQ(got.NewGroupName, "7#2#G#G2");

  slots.PutSoilEditResult(1, SoilEditInf{std::string("part")});
  slots.GetSpEditResult(flag, got);
  EXPECT_EQ(got.NewGroupName, "7#2#G#G2") << "the earthwork slot is apart";
  SoilEditInf soil;
  slots.GetSoilEditResult(flag, soil);
  // The any_cast throws std::bad_any_cast if the slot gives back something other than the
  // std::string put in, which also fails the test.
  EXPECT_EQ(std::any_cast<std::string>(soil.fields), "part");
}

// The clear is selective even within one record: SBPoint[1] loses its SL but keeps its FlrHigh,
// and Line loses its point numbers but keeps its end modes. Settings that stay valid from one
// placement to the next survive, and the references to what was picked go.
TEST(MemberPutRecord, ClearKeepsStoreyHeightsEndModesOverlapAndPosition) {
  SpPutInf p;
  p.Point.PointNo = 4;
  p.Point.FlrHigh = "3500";
  p.SBPoint[1].FlrHigh = "3600";
  p.SBPoint[1].SL = "100";
  p.Line.EndMode = {2, 3};
  p.Line.FlrHigh = "2800";
  p.Line.PointNo = {1, 2};
  p.OverlapOk = 1;
  p.PosCode = 5;
  p.VtxElm = {1, 2, 3};
  p.GroupName = "7#1#G#G1";
  p.SizeX = 600;
  ClearMakeSpInf(p);
  EXPECT_EQ(p.Point.PointNo, 0);
  EXPECT_EQ(p.Point.FlrHigh, "3500");
  EXPECT_EQ(p.SBPoint[1].FlrHigh, "3600");
  EXPECT_TRUE(p.SBPoint[1].SL.empty());
  EXPECT_EQ(p.Line.EndMode, (std::array<I2, 2>{2, 3}));
  EXPECT_EQ(p.Line.FlrHigh, "2800");
  EXPECT_EQ(p.Line.PointNo, (std::array<I4, 2>{0, 0}));
  EXPECT_EQ(p.OverlapOk, 1);
  EXPECT_EQ(p.PosCode, 5);
  EXPECT_TRUE(p.VtxElm.empty());
  EXPECT_TRUE(p.GroupName.empty());
  EXPECT_EQ(p.SizeX, 0);
}

}  // namespace
