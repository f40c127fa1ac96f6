/*
 * Resets the two records that carry a member from a screen or a placement command to the builder.
 * Both functions work in place, field by field, because some fields have to outlive the reset; a
 * plain assignment of an empty record would lose them. ClearSpEditInf goes through the sub-records
 * kind by kind, while ClearMakeSpInf uses the point and line helpers, which spare the heights. The
 * reset value matters: in some choice fields 0 is a choice of its own and -1 stands for none.
 */
#include "planeditor/model/member/edit_record.h"

#include <algorithm>

namespace planeditor::model::member {

namespace {

// FlrHigh is left alone here, unlike in ClearSpEditInf, where a point is reset whole.
void clearPoint(SpPointInf& p) {
  p.PointNo = 0;
  p.PosX = p.PosY = p.Angle = 0;
  p.SL.clear();
  p.SCopy = 0;
  p.Reverse = 0;
}

// Everything of the line placement but EndMode and FlrHigh, which the end computation and the
// wall height keep.
void clearLine(SpLineInf& l) {
  l.LineKind = 0;
  l.LineNo = 0;
  l.Reverse = 0;
  l.OffDirect = 0;
  l.SCopy = 0;
  for (int i = 0; i < 2; ++i) {
    l.PointNo[i] = 0;
    l.EndSpKind[i] = 0;
    l.EndSpId[i] = 0;
    l.EndX[i] = l.EndY[i] = 0;
    l.SL[i].clear();
  }
}

void clearSect(SpSectionRef& s) {
  s.KindCode.clear();
  s.Symbol.clear();
  s.ListSize1 = s.ListSize2 = 0;
}

// The value's type is taken from the container and not deduced from the argument, so a plain -1 or
// 0 converts to the element type. The elements are overwritten; the container keeps its size.
template <class A>
void fill(A& a, typename A::value_type v) {
  std::fill(a.begin(), a.end(), v);
}

// Brings back the default values declared in the type.
void clearReinf(SpReinfInf& r) { r = SpReinfInf{}; }

}  // namespace

void ClearSpEditInf(SpEditInf& e) {
  e.ListIdx = 0;
  e.GroupName.clear();
  e.NewGroupName.clear();

  {
    auto& f = e.FndEdit;
    f.Point = {};
    clearSect(f.Sect);
    fill(f.PModel, -1);
  }
  {
    auto& a = e.AreaFndEdit;
    // End types rest at 0 here but at -1 for beams, so the blocks cannot share one reset value.
    fill(a.EndSpType, 0);
    for (auto* t : {&a.ConnectMark, &a.ConnectSize, &a.ConPModelTxt, &a.PModelTxt}) fill(*t, std::string());
    fill(a.ConPModel, 0);
    fill(a.PModel, 0);
    a.Line = {};
    clearSect(a.Sect);
  }
  // The list names FloorEdit alone; adding BaseFlrEdit would wipe what the screens rely on to
  // stay.
  for (SpFloorInf* s : {&e.FloorEdit}) {
    s->SlabType = s->FlrSub = s->FlrTyp = s->SlopeFrm = 0;
    s->SL.clear();
    fill(s->SlopeSL, std::string());
    s->PutType = s->ConWl = 0;
    fill(s->PModel, 0);
    fill(s->PModelTxt, std::string());
    // Count and list are emptied together, so the count never points past the vertices.
    s->VtxCount = 0;
    s->Vertex.clear();
    clearSect(s->Sect);
    s->Fix.Precedence = 0;
    // These use -1, while Precedence just above goes to 0.
    fill(s->Fix.FixTyp, -1);
    fill(s->Fix.FixSp, -1);
    fill(s->Fix.FixInf, std::string());
    s->GL = s->BGL = s->Height = 0;
    s->SoilMark.clear();
    s->Soil = {};
    s->LineRev = 0;
    fill(s->PCDekki, std::string());
  }
  // Serves both column types, which share these fields. Point stays outside because its shape
  // differs: one point for a pillar, two for the other type.
  auto clearColumn = [](auto& c) {
    c.FndHigh.clear();
    c.BmSize.clear();
    c.PType = 0;
    fill(c.PModel, -1);
    fill(c.PModelTxt, std::string());
    fill(c.TPlate, 0);
    clearSect(c.Sect);
    clearReinf(c.Reinf);
  };
  clearColumn(e.PillarEdit);
  e.PillarEdit.Point = {};
  e.PillarEdit.OffsetFlr = 0;
  clearColumn(e.SBPillarEdit);
  // Resets both points, the foot and the head.
  e.SBPillarEdit.Point = {};
  e.SBPillarEdit.PlegHigh.clear();
  {
    auto& b = e.BeamEdit;
    b.Line = {};
    b.Haunch = {};
    fill(b.EndSpType, -1);
    b.ConFlrPrec = b.ConFlr = b.ConFinf = 0;
    b.ConFinfVal.clear();
    b.ConBflrPrec = b.ConBflr = b.ConBinf = 0;
    b.ConBinfVal.clear();
    b.Anc = -1;
    b.ListPtn = 0;
    fill(b.FixPlr, std::string());
    fill(b.CutOff, std::string());
    fill(b.TPlate, 0);
    b.TPlateTop = 0;
    // For beams the connection model rests at 0 and the member's own model at -1; for walls both
    // rest at -1.
    fill(b.ConPModel, 0);
    fill(b.Pbm, std::string());
    fill(b.PModel, -1);
    fill(b.PModelTxt, std::string());
    clearSect(b.Sect);
    fill(b.MStrike, 0);
    fill(b.MStrikeSide, 0);
    for (auto* t : {&b.MStrikeThk, &b.MStrikeVal1, &b.MStrikeVal2}) fill(*t, std::string());
    b.NoRebar = 0;
    // Beams reset RfType to 0, floor openings to -1.
    fill(b.RfType, 0);
    for (auto* t : {&b.RfText, &b.RfRadi, &b.RfNum, &b.RfFix}) fill(*t, std::string());
    fill(b.RfSpare, std::string());
    b.RfSPitch.clear();
    b.TopCon.clear();
    fill(b.Jyoint, std::string());
    fill(b.HPC, std::string());
    fill(b.ConKubunSub, std::string());
    b.CalSpPls.clear();
  }
  {
    auto& w = e.WallEdit;
    w.Line = {};
    // The four -1 fills of a wall, these two and its model choices, differ from its slit, rebar
    // and support switches, which go to 0.
    fill(w.ConSpUD, -1);
    fill(w.ConSpLR, -1);
    fill(w.ConPoint, 0);
    w.CopyFixedLen = w.UpStair = w.DownStair = 0;
    for (auto* t : {&w.UpStairVal, &w.DownStairVal, &w.Option0, &w.Option1, &w.Option2, &w.Option3, &w.Option4,
                    &w.Option5, &w.Option6})
      t->clear();
    w.Vdirect = 0;
    fill(w.Slit, 0);
    fill(w.SlitLen, std::string());
    fill(w.SlHo, 0);
    fill(w.SlitATU, std::string());
    fill(w.NoRebar, 0);
    clearReinf(w.Reinf);
    fill(w.ConPModel, -1);
    fill(w.PModel, -1);
    fill(w.ConPModelTxt, std::string());
    fill(w.PModelTxt, std::string());
    clearSect(w.Sect);
    fill(w.ToriaiType, std::string());
    fill(w.FlrSupport, 0);
  }
  {
    auto& p = e.ParapetEdit;
    p.Corner.clear();
    p.AfrmNum.clear();
    fill(p.ConSp, std::string());
    p.Line = {};
    clearSect(p.Sect);
  }
  {
    auto& s = e.StairsEdit;
    // The connection choices of steps and landings become -1, but LandSide becomes 0.
    fill(s.StepCon, -1);
    fill(s.LandCon, -1);
    fill(s.LandSide, 0);
    for (auto* t : {&s.StepVal1, &s.StepVal2, &s.StepVal3, &s.StepVal4, &s.LandVal1, &s.LandVal2, &s.LandVal3,
                    &s.LandVal4})
      fill(*t, std::string());
    s.PosX = s.PosY = 0;
    clearSect(s.Sect);
    s.StairState = 0;
  }
  {
    auto& o = e.OpenWallEdit;
    o.SpSize = {};
    o.WopPosi = 0;
    o.OpenNum.clear();
    fill(o.Mesh, -1);
    for (auto* t : {&o.MeshName, &o.MeshNum, &o.WeldNum}) fill(*t, std::string());
    // 0 means no host, so an opening does not stay tied to the host of the member edited before.
    o.HostSpId = 0;
    o.PosX = o.PosY = 0;
    clearSect(o.Sect);
  }
  {
    auto& o = e.OpenFlrEdit;
    o.RfType = -1;
    for (auto* t : {&o.OpenText, &o.RfRadi, &o.RfXval, &o.RfYval, &o.RfFval}) t->clear();
    o.HostSpId = 0;
    o.PosX = o.PosY = 0;
    o.OpSize = {};
    o.Fop = 0;
  }
  // Reset whole, so nothing of the previous sleeve is carried over.
  e.SleeveEdit = {};
}

void ClearMakeSpInf(SpPutInf& p) {
  p.ListIdx = 0;
  p.OldGroup.clear();
  p.GroupName.clear();
  p.CrossElm = 0;
  clearPoint(p.Point);
  p.PlegHigh = 0;
  p.PointElm = {};
  // Both points keep their FlrHigh, as the single point above does.
  for (auto& s : p.SBPoint) clearPoint(s);
  p.LineElm = 0;
  clearLine(p.Line);
  // VtxCount and VtxElm must be reset as a pair; a count left from the last slab would describe an
  // empty list.
  p.VtxCount = 0;
  p.SlabType = 0;
  p.VtxElm.clear();
  p.OpenKind = 0;
  p.HostElm = 0;
  p.PosX = p.PosY = 0;
  p.SizeX = p.SizeY = 0;
}

}  // namespace planeditor::model::member
