/*
 * Builds, for each member record type, the table that says which fields are stored, in what order,
 * how wide and under which checks. The make functions put the tables together from FLD entries and
 * shared groups, and each accessor below them builds its table once and keeps it. The order of the
 * blocks is the byte order of the stored record, so moving, adding or removing an entry changes
 * the format in both directions. walk goes through a table with one record's texts and adds up the
 * slots, from which fieldOffset and recordSize get their answers; it has to follow the same
 * repeat, row and slot rules as the codec.
 */
#include "planeditor/model/member/record_layout.h"

#include <cstring>

#include "platform/text/utf8.h"

namespace planeditor::model::member {

namespace {

// Lets the const accessor return the same FieldRef type as the writing one. The constness is cast
// away, so whoever gets a FieldRef from peek may only read through it.
template <class T>
FieldRef readOnly(const T* field) {
  return const_cast<T*>(field);
}

// Makes one table entry with two captureless accessors, at for writing and peek for reading. EXPR
// is compiled twice, once on R& and once on const R&, so peek picks const overloads where the
// record has them. It may use r and i, and R must name the record type where the macro is used.
// Width::W has to match the type of EXPR, since the codec picks the pointer out of the FieldRef by
// the width.
#define FLD(W, NAME, EXPR)                                                       \
  FieldDesc<R> {                                                                 \
    NAME, Width::W, [](R & r, int i) -> FieldRef { (void)i; return &(EXPR); },   \
        [](const R& r, int i) -> FieldRef { (void)i; return readOnly(&(EXPR)); } \
  }

// A block that is stored once; its accessor gets index 0.
template <class R>
Block<R> one(FieldDesc<R> f) {
  return Block<R>{1, {std::move(f)}};
}

// Fields in one rep are interleaved by index, while separate blocks follow each other. rep(2, A,
// B) stores A0 B0 A1 B1; rep(2, A) followed by rep(2, B) stores A0 A1 B0 B1. Merging or splitting
// blocks therefore changes the format.
template <class R, class... More>
Block<R> rep(int n, FieldDesc<R> first, More... more) {
  return Block<R>{n, {std::move(first), std::move(more)...}};
}

// Moves the blocks of a shared group to the end, keeping their order.
template <class R>
void append(std::vector<Block<R>>& to, std::vector<Block<R>> more) {
  for (auto& b : more) to.push_back(std::move(b));
}

// The section key's two texts.
template <class R>
std::vector<Block<R>> sectKey(Check symbolCheck = Check::NotEmpty) {
  // KindCode may never be empty; the check on Symbol is the caller's choice, which makeOpenWall
  // uses to demand a symbol for one kind only.
  return {one(FLD(Str, "Sect.KindCode", r.Sect.KindCode).withCheck(Check::NotEmpty)),
          one(FLD(Str, "Sect.Symbol", r.Sect.Symbol).withCheck(symbolCheck))};
}

// The two sizes copied from the section entry, closing most records.
template <class R>
std::vector<Block<R>> listSizes() {
  // Marked as tested one by one, because most callers append them after testedThrough has already
  // run.
  return {one(FLD(R8, "Sect.ListSize1", r.Sect.ListSize1).isTested()),
          one(FLD(R8, "Sect.ListSize2", r.Sect.ListSize2).isTested())};
}

// 集計先部位 and the two take-off grids of the miscellaneous block.
template <class R>
std::vector<Block<R>> zatuHead() {
  // A grid is stored row by row under one flat index, split by division and remainder. With 5
  // columns, index 7 would be row 1, column 2. fieldOffset takes the same flat index for these two
  // names.
  return {one(FLD(I2, "Zatu.CalSpIdx", r.Zatu.CalSpIdx)),
          one(FLD(Str, "Zatu.CalSp", r.Zatu.CalSp)),
          one(FLD(Str, "Zatu.Mark", r.Zatu.Mark)),
          one(FLD(Str, "Zatu.Basyo", r.Zatu.Basyo)),
          rep(SpZatuInf::kRows * SpZatuInf::kConFrmCols, FLD(Str, "Zatu.ConFrm",
                   r.Zatu.ConFrm[i / SpZatuInf::kConFrmCols][i % SpZatuInf::kConFrmCols])),
          rep(SpZatuInf::kRows * SpZatuInf::kTekkinCols, FLD(Str, "Zatu.Tekkin",
                   r.Zatu.Tekkin[i / SpZatuInf::kTekkinCols][i % SpZatuInf::kTekkinCols]))};
}

template <class R>
std::vector<Block<R>> kutaiPc() {
  // Kept apart from zatuHead because the records that use both store fields of their own, SumKai
  // among them, between the two groups.
  return {one(FLD(Str, "Zatu.Kutai", r.Zatu.Kutai)), one(FLD(Str, "Zatu.PC", r.Zatu.PC))};
}

// Marks every field up to and including the named one as tested.
template <class R>
void testedThrough(std::vector<Block<R>>& blocks, std::string_view last) {
  // Covers only the blocks present at the time of the call, so its place in a make function
  // matters: what is pushed later stays unmarked. Names are compared whole, so "PModelTxt" does
  // not stop at "ConPModelTxt". A name that is not in the table would mark everything. The mark
  // sits on the entry and so holds for all its rows; neither walk nor the codec looks at it, and
  // the stored bytes do not depend on it.
  for (auto& b : blocks)
    for (auto& f : b.fields) {
      f.tested = true;
      if (last == f.name) return;
    }
}

template <class R>
void testedFrom(std::vector<Block<R>>& blocks, std::string_view first, std::string_view last) {
  bool on = false;
  for (auto& b : blocks)
    for (auto& f : b.fields) {
      if (first == f.name) on = true;
      if (on) f.tested = true;
      if (last == f.name) return;
    }
}

template <class R>
void testedAll(std::vector<Block<R>>& blocks) {
  // Like testedThrough, this reaches only what is in the table when it is called.
  for (auto& b : blocks)
    for (auto& f : b.fields) f.tested = true;
}

// The point placement of footings and columns, bytes 6 to 36.
template <class R>
std::vector<Block<R>> pointHead() {
  // PointNo is at 6, PosX at 10, PosY at 18, Angle at 26, Reverse at 34 and SL at 36. SL is a text
  // with a slot that depends on its length, so nothing after it has a fixed offset.
  return {one(FLD(I4, "Point.PointNo", r.Point.PointNo).withCheck(Check::NotZero)),
          one(FLD(R8, "Point.PosX", r.Point.PosX)),
          one(FLD(R8, "Point.PosY", r.Point.PosY)),
          one(FLD(R8, "Point.Angle", r.Point.Angle)),
          one(FLD(I2, "Point.Reverse", r.Point.Reverse)),
          one(FLD(Str, "Point.SL", r.Point.SL))};
}

// The marks end with the nine PModel values; after them only the two closing sizes are marked
// again, by listSizes.
Layout<SpFoundationInf> makeFoundation() {
  using R = SpFoundationInf;
  std::vector<Block<R>> b = pointHead<R>();
  append(b, sectKey<R>());
  b.push_back(rep(9, FLD(I2, "PModel", r.PModel[i])));
  testedThrough(b, "PModel");
  append(b, zatuHead<R>());
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  append(b, listSizes<R>());
  return {b};
}

Layout<SpAreaFoundationInf> makeAreaFoundation() {
  using R = SpAreaFoundationInf;
  std::vector<Block<R>> b;
  // All five values of end 0 are stored before those of end 1. SL has a variable slot, so even the
  // second PointNo has no fixed offset: it is at 19 when the first SL is empty, 6 + 4 + 1 + 2 + 4
  // + 2.
  b.push_back(rep(2, FLD(I4, "Line.PointNo", r.Line.PointNo[i]).withCheck(Check::NotZero),
                      FLD(Str, "Line.SL", r.Line.SL[i]),
                      FLD(I2, "Line.EndSpKind", r.Line.EndSpKind[i]),
                      FLD(I4, "Line.EndSpId", r.Line.EndSpId[i]),
                      FLD(I2, "Line.EndMode", r.Line.EndMode[i])));
  b.push_back(one(FLD(I4, "Line.LineNo", r.Line.LineNo)));
  b.push_back(one(FLD(I2, "Line.LineKind", r.Line.LineKind)));
  b.push_back(rep(2, FLD(I2, "EndSpType", r.EndSpType[i]),
                      FLD(Str, "ConnectMark", r.ConnectMark[i]),
                      FLD(Str, "ConnectSize", r.ConnectSize[i])));
  append(b, sectKey<R>());
  b.push_back(rep(2, FLD(I2, "ConPModel", r.ConPModel[i]), FLD(Str, "ConPModelTxt", r.ConPModelTxt[i])));
  b.push_back(rep(2, FLD(I2, "PModel", r.PModel[i]), FLD(Str, "PModelTxt", r.PModelTxt[i])));
  // Stops after the PModel block and not at the ConPModel block above it, because the whole name
  // has to match.
  testedThrough(b, "PModelTxt");
  append(b, zatuHead<R>());
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(rep(2, FLD(Str, "ConKubun", r.ConKubun[i])));
  // The coordinates of the ends stand near the end of this record, not with the other Line fields
  // as in beams and walls. They come after testedThrough and so carry their own marks.
  b.push_back(rep(2, FLD(R8, "Line.EndX", r.Line.EndX[i]).isTested(),
                      FLD(R8, "Line.EndY", r.Line.EndY[i]).isTested()));
  append(b, listSizes<R>());
  return {b};
}

Layout<SpFloorInf> makeFloor() {
  using R = SpFloorInf;
  std::vector<Block<R>> b;
  // The first byte after the head. With SlabType at 6, FlrSub at 8, FlrTyp at 10 and SlopeFrm at
  // 12, the text SL starts at 14 and ends the fixed offsets.
  b.push_back(one(FLD(I2, "SlabType", r.SlabType).withCheck(Check::SlabType)));
  b.push_back(one(FLD(I2, "FlrSub", r.FlrSub)));
  b.push_back(one(FLD(I2, "FlrTyp", r.FlrTyp)));
  b.push_back(one(FLD(I2, "SlopeFrm", r.SlopeFrm)));
  b.push_back(one(FLD(Str, "SL", r.SL)));
  b.push_back(rep(3, FLD(Str, "SlopeSL", r.SlopeSL[i])));
  b.push_back(one(FLD(I2, "PutType", r.PutType)));
  b.push_back(one(FLD(I2, "ConWl", r.ConWl)));
  b.push_back(one(FLD(I2, "Fix.Precedence", r.Fix.Precedence)));
  b.push_back(rep(4, FLD(I2, "Fix.FixTyp", r.Fix.FixTyp[i]),
                      FLD(I2, "Fix.FixSp", r.Fix.FixSp[i]),
                      FLD(Str, "Fix.FixInf", r.Fix.FixInf[i])));
  // Must stay ahead of the vertex block: the decoder sizes Vertex and counts its rows from the
  // value read here.
  b.push_back(one(FLD(I2, "VtxCount", r.VtxCount)));
  // Each vertex takes 6 bytes, so an outline of four takes 24. A VtxNo of 0 in any of the counted
  // rows fails the whole record.
  b.push_back(rep(kVertexCount, FLD(I2, "Vertex.VtxKind", r.Vertex[i].VtxKind),
                                 FLD(I4, "Vertex.VtxNo", r.Vertex[i].VtxNo).withCheck(Check::NotZero)));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  b.push_back(one(FLD(R8, "GL", r.GL)));
  b.push_back(one(FLD(Str, "SoilMark", r.SoilMark)));
  b.push_back(one(FLD(R8, "BGL", r.BGL)));
  b.push_back(one(FLD(R8, "Height", r.Height)));
  b.push_back(one(FLD(R8, "Soil.ConThick", r.Soil.ConThick)));
  b.push_back(one(FLD(R8, "Soil.FinThick", r.Soil.FinThick)));
  b.push_back(one(FLD(R8, "Soil.GrvThick", r.Soil.GrvThick)));
  b.push_back(one(FLD(R8, "Soil.Over", r.Soil.Over)));
  b.push_back(one(FLD(R8, "Soil.PalingDia", r.Soil.PalingDia)));
  b.push_back(one(FLD(I2, "Soil.PalNum", r.Soil.PalNum)));
  append(b, zatuHead<R>());
  // Stored behind the zatuHead group and after the marks were set, so PModel is unmarked here,
  // unlike in footings and columns.
  b.push_back(rep(3, FLD(I2, "PModel", r.PModel[i]), FLD(Str, "PModelTxt", r.PModelTxt[i])));
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  b.push_back(one(FLD(I2, "LineRev", r.LineRev)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(rep(4, FLD(Str, "PCDekki", r.PCDekki[i])));
  b.push_back(rep(4, FLD(Str, "Kousyo", r.Kousyo[i])));
  return {b};
}

// The column records share everything after their placement.
template <class R>
void columnBody(std::vector<Block<R>>& b, int rfRows) {
  // The caller has already put the placement into b, so the testedThrough below marks that part as
  // well. The group ends with zatuHead; the texts and sizes that close the record are left to the
  // caller, as the two column layouts differ there.
  b.push_back(one(FLD(Str, "FndHigh", r.FndHigh)));
  b.push_back(one(FLD(Str, "BmSize", r.BmSize)));
  b.push_back(one(FLD(I2, "PType", r.PType)));
  b.push_back(rep(4, FLD(I2, "PModel", r.PModel[i]), FLD(Str, "PModelTxt", r.PModelTxt[i])));
  // Two blocks, so the four MStrike values come first and the four thickness texts after them.
  // Beams and walls interleave the same pair with the text first.
  b.push_back(rep(4, FLD(I2, "Reinf.MStrike", r.Reinf.MStrike[i])));
  b.push_back(rep(4, FLD(Str, "Reinf.MStrikeThk", r.Reinf.MStrikeThk[i])));
  // Only element 0 is stored; a read leaves any others as the record holds them.
  b.push_back(one(FLD(I2, "Reinf.NoRebarFlag", r.Reinf.NoRebarFlag[0])));
  // RfNum exists only for rows 0 and 1. With rfRows at 3, row 2 goes straight from RfRadi to
  // RfPitch, and fieldOffset finds no "Reinf.RfNum" with index 2.
  b.push_back(rep(rfRows, FLD(I2, "Reinf.RfType", r.Reinf.RfType[i]),
                           FLD(Str, "Reinf.RfText", r.Reinf.RfText[i]),
                           FLD(Str, "Reinf.RfRadi", r.Reinf.RfRadi[i]),
                           FLD(Str, "Reinf.RfNum", r.Reinf.RfNum[i]).only(0b011),
                           FLD(Str, "Reinf.RfPitch", r.Reinf.RfPitch[i]),
                           FLD(Str, "Reinf.RfFix", r.Reinf.RfFix[i])));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  b.push_back(rep(2, FLD(I2, "TPlate", r.TPlate[i])));
  append(b, zatuHead<R>());
}

Layout<SpPillarInf> makePillar() {
  using R = SpPillarInf;
  std::vector<Block<R>> b = pointHead<R>();
  // These two complete the placement and have to come before columnBody, which appends at the end
  // of b.
  b.push_back(one(FLD(Str, "Point.FlrHigh", r.Point.FlrHigh)));
  b.push_back(one(FLD(I2, "Point.SCopy", r.Point.SCopy).withCheck(Check::Below9)));
  columnBody(b, 3);
  // Stored for this record only; makeSBPillar goes from columnBody directly to SumKai.
  b.push_back(one(FLD(I2, "OffsetFlr", r.OffsetFlr)));
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  b.push_back(one(FLD(Str, "Conc", r.Conc)));
  b.push_back(one(FLD(I2, "GLCheck", r.GLCheck)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(one(FLD(Str, "Panel", r.Panel)));
  b.push_back(one(FLD(Str, "Kousyo", r.Kousyo)));
  append(b, listSizes<R>());
  return {b};
}

Layout<SpSBPillarInf> makeSBPillar() {
  using R = SpSBPillarInf;
  std::vector<Block<R>> b;
  // Each point takes 20 bytes, the first at 6 and the second at 26. Both use the same names, so
  // the index tells them apart: fieldOffset for "Point.PointNo" with index 1 gives 26.
  b.push_back(rep(2, FLD(I4, "Point.PointNo", r.Point[i].PointNo).withCheck(Check::NotZero),
                      FLD(R8, "Point.PosX", r.Point[i].PosX),
                      FLD(R8, "Point.PosY", r.Point[i].PosY)));
  // Starts at 46, after the two points. Angle, Reverse, SL, FlrHigh and SCopy are stored for
  // Point[0] alone; a read does not touch those of Point[1].
  b.push_back(one(FLD(R8, "Point.Angle", r.Point[0].Angle)));
  b.push_back(one(FLD(I2, "Point.Reverse", r.Point[0].Reverse)));
  b.push_back(one(FLD(Str, "PlegHigh", r.PlegHigh)));
  b.push_back(one(FLD(Str, "Point.SL", r.Point[0].SL)));
  b.push_back(one(FLD(Str, "Point.FlrHigh", r.Point[0].FlrHigh)));
  b.push_back(one(FLD(I2, "Point.SCopy", r.Point[0].SCopy).withCheck(Check::Below9)));
  columnBody(b, 3);
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  b.push_back(one(FLD(Str, "Conc", r.Conc)));
  b.push_back(one(FLD(I2, "GLCheck", r.GLCheck)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(one(FLD(Str, "Panel", r.Panel)));
  b.push_back(one(FLD(Str, "Kousyo", r.Kousyo)));
  append(b, listSizes<R>());
  return {b};
}

Layout<SpBeamInf> makeBeam() {
  using R = SpBeamInf;
  std::vector<Block<R>> b;
  // The coordinates are stored with each end here. The text SL stands in the middle of the row, so
  // only the first end up to its SL, at 26, has fixed offsets.
  b.push_back(rep(2, FLD(I4, "Line.PointNo", r.Line.PointNo[i]).withCheck(Check::NotZero),
                      FLD(R8, "Line.EndX", r.Line.EndX[i]),
                      FLD(R8, "Line.EndY", r.Line.EndY[i]),
                      FLD(Str, "Line.SL", r.Line.SL[i]),
                      FLD(I2, "Line.EndSpKind", r.Line.EndSpKind[i]),
                      FLD(I4, "Line.EndSpId", r.Line.EndSpId[i]),
                      FLD(I2, "Line.EndMode", r.Line.EndMode[i])));
  b.push_back(one(FLD(I4, "Line.LineNo", r.Line.LineNo)));
  b.push_back(one(FLD(I2, "Line.LineKind", r.Line.LineKind)));
  // Above0 takes any positive stored number as true, and the encoder writes 1 for any nonzero
  // value. A stored 2 thus comes back as 1 after a read and a write if it reads as a nonzero true.
  b.push_back(one(FLD(I2, "Line.Reverse", r.Line.Reverse).withFlag(Flag::Above0)));
  b.push_back(one(FLD(I2, "Line.OffDirect", r.Line.OffDirect)));
  b.push_back(one(FLD(I2, "Line.SCopy", r.Line.SCopy)));
  b.push_back(rep(2, FLD(I2, "EndSpType", r.EndSpType[i]),
                      FLD(Str, "Haunch.HncV", r.Haunch[i].HncV),
                      FLD(Str, "Haunch.HncVLen", r.Haunch[i].HncVLen),
                      FLD(I2, "Haunch.HncVType", r.Haunch[i].HncVType),
                      FLD(Str, "Haunch.HncH", r.Haunch[i].HncH),
                      FLD(Str, "Haunch.HncHLen", r.Haunch[i].HncHLen),
                      FLD(I2, "Haunch.HncHType", r.Haunch[i].HncHType),
                      FLD(Str, "Haunch.Bsbm", r.Haunch[i].Bsbm)));
  b.push_back(one(FLD(I2, "ConFlrPrec", r.ConFlrPrec)));
  b.push_back(one(FLD(I2, "ConFlr", r.ConFlr)));
  b.push_back(one(FLD(I2, "ConFinf", r.ConFinf)));
  b.push_back(one(FLD(Str, "ConFinfVal", r.ConFinfVal)));
  b.push_back(one(FLD(I2, "ConBflrPrec", r.ConBflrPrec)));
  b.push_back(one(FLD(I2, "ConBflr", r.ConBflr)));
  b.push_back(one(FLD(I2, "ConBinf", r.ConBinf)));
  b.push_back(one(FLD(Str, "ConBinfVal", r.ConBinfVal)));
  b.push_back(one(FLD(I2, "Anc", r.Anc)));
  b.push_back(one(FLD(I2, "ListPtn", r.ListPtn)));
  b.push_back(rep(2, FLD(Str, "FixPlr", r.FixPlr[i])));
  b.push_back(rep(3, FLD(I2, "PModel", r.PModel[i]), FLD(Str, "PModelTxt", r.PModelTxt[i])));
  // One rep of four fields, so each row holds its thickness, its strike and both values before the
  // next row starts.
  b.push_back(rep(4, FLD(Str, "MStrikeThk", r.MStrikeThk[i]),
                      FLD(I2, "MStrike", r.MStrike[i]),
                      FLD(Str, "MStrikeVal1", r.MStrikeVal1[i]),
                      FLD(Str, "MStrikeVal2", r.MStrikeVal2[i])));
  b.push_back(one(FLD(I2, "NoRebar", r.NoRebar)));
  b.push_back(rep(5, FLD(I2, "RfType", r.RfType[i]),
                      FLD(Str, "RfText", r.RfText[i]),
                      FLD(Str, "RfRadi", r.RfRadi[i]),
                      FLD(Str, "RfNum", r.RfNum[i]),
                      FLD(Str, "RfSPitch", r.RfSPitch).only(1 << 3),
                      FLD(Str, "RfFix", r.RfFix[i])));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  // Stored1 takes only a stored 1 as true, so any other number reads as false.
  b.push_back(rep(4, FLD(I2, "MStrikeSide", r.MStrikeSide[i]).withFlag(Flag::Stored1)));
  b.push_back(rep(4, FLD(Str, "CutOff", r.CutOff[i])));
  b.push_back(rep(4, FLD(I2, "TPlate", r.TPlate[i])));
  b.push_back(one(FLD(I2, "TPlateTop", r.TPlateTop)));
  b.push_back(rep(6, FLD(I2, "ConPModel", r.ConPModel[i])));
  append(b, zatuHead<R>());
  b.push_back(rep(2, FLD(Str, "Pbm", r.Pbm[i])));
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  b.push_back(one(FLD(Str, "Conc", r.Conc)));
  b.push_back(one(FLD(Str, "TkPtn", r.TkPtn)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(rep(3, FLD(Str, "ConKubunL", r.ConKubunL[i])));
  b.push_back(rep(3, FLD(Str, "ConKubunR", r.ConKubunR[i])));
  b.push_back(rep(4, FLD(Str, "ConKubunSub", r.ConKubunSub[i])));
  b.push_back(rep(4, FLD(Str, "Kousyo", r.Kousyo[i])));
  b.push_back(one(FLD(Str, "TopCon", r.TopCon)));
  b.push_back(rep(2, FLD(Str, "Jyoint", r.Jyoint[i])));
  b.push_back(rep(2, FLD(Str, "HPC", r.HPC[i])));
  append(b, listSizes<R>());
  // Follows the two sizes, so this record does not end with listSizes.
  b.push_back(one(FLD(Str, "CalSpPls", r.CalSpPls)));
  return {b};
}

Layout<SpWallInf> makeWall() {
  using R = SpWallInf;
  std::vector<Block<R>> b;
  // No text stands in this block, so an end takes 28 bytes: end 0 is at 6, end 1 at 34, and
  // FlrHigh starts at 62. Offsets after that depend on the texts.
  b.push_back(rep(2, FLD(I4, "Line.PointNo", r.Line.PointNo[i]).withCheck(Check::NotZero),
                      FLD(R8, "Line.EndX", r.Line.EndX[i]),
                      FLD(R8, "Line.EndY", r.Line.EndY[i]),
                      FLD(I2, "Line.EndSpKind", r.Line.EndSpKind[i]),
                      FLD(I4, "Line.EndSpId", r.Line.EndSpId[i]),
                      FLD(I2, "Line.EndMode", r.Line.EndMode[i])));
  b.push_back(one(FLD(Str, "Line.FlrHigh", r.Line.FlrHigh)));
  b.push_back(one(FLD(I4, "Line.LineNo", r.Line.LineNo)));
  b.push_back(one(FLD(I2, "Line.LineKind", r.Line.LineKind)));
  b.push_back(one(FLD(I2, "Line.Reverse", r.Line.Reverse).withFlag(Flag::Above0)));
  b.push_back(one(FLD(I2, "Line.OffDirect", r.Line.OffDirect)));
  b.push_back(one(FLD(I2, "Line.SCopy", r.Line.SCopy)));
  b.push_back(one(FLD(I2, "CopyFixedLen", r.CopyFixedLen)));
  b.push_back(rep(2, FLD(I2, "ConSpUD", r.ConSpUD[i])));
  b.push_back(rep(2, FLD(I2, "ConSpLR", r.ConSpLR[i])));
  b.push_back(rep(2, FLD(I2, "ConPoint", r.ConPoint[i])));
  b.push_back(one(FLD(I2, "UpStair", r.UpStair)));
  b.push_back(one(FLD(Str, "UpStairVal", r.UpStairVal)));
  b.push_back(one(FLD(I2, "DownStair", r.DownStair)));
  b.push_back(one(FLD(Str, "DownStairVal", r.DownStairVal)));
  b.push_back(one(FLD(Str, "Option0", r.Option0)));
  b.push_back(one(FLD(Str, "Option1", r.Option1)));
  b.push_back(one(FLD(Str, "Option2", r.Option2)));
  b.push_back(one(FLD(Str, "Option3", r.Option3)));
  b.push_back(one(FLD(Str, "Option4", r.Option4)));
  b.push_back(one(FLD(Str, "Option5", r.Option5)));
  b.push_back(one(FLD(I2, "Vdirect", r.Vdirect)));
  b.push_back(rep(3, FLD(I2, "Slit", r.Slit[i]), FLD(Str, "SlitLen", r.SlitLen[i])));
  b.push_back(rep(3, FLD(I2, "ConPModel", r.ConPModel[i]), FLD(Str, "ConPModelTxt", r.ConPModelTxt[i])));
  b.push_back(rep(2, FLD(I2, "PModel", r.PModel[i]), FLD(Str, "PModelTxt", r.PModelTxt[i])));
  b.push_back(rep(2, FLD(Str, "Reinf.MStrikeThk", r.Reinf.MStrikeThk[i]),
                      FLD(I2, "Reinf.MStrike", r.Reinf.MStrike[i]),
                      FLD(Str, "Reinf.MStrikeVal1", r.Reinf.MStrikeVal1[i]),
                      FLD(Str, "Reinf.MStrikeVal2", r.Reinf.MStrikeVal2[i])));
  // Five of these six fields repeat names known from the columns, but the flag is stored per row
  // here and the pitch and fix texts follow without an RfNum.
  b.push_back(rep(2, FLD(I2, "Reinf.NoRebarFlag", r.Reinf.NoRebarFlag[i]),
                      FLD(I2, "Reinf.RfType", r.Reinf.RfType[i]),
                      FLD(Str, "Reinf.RfText", r.Reinf.RfText[i]),
                      FLD(Str, "Reinf.RfRadi", r.Reinf.RfRadi[i]),
                      FLD(Str, "Reinf.RfPitch", r.Reinf.RfPitch[i]),
                      FLD(Str, "Reinf.RfFix", r.Reinf.RfFix[i])));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  b.push_back(rep(2, FLD(I2, "Reinf.MStrikeSide", r.Reinf.MStrikeSide[i]).withFlag(Flag::Stored1)));
  b.push_back(rep(3, FLD(I2, "SlHo", r.SlHo[i])));
  append(b, zatuHead<R>());
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  b.push_back(one(FLD(Str, "Conc", r.Conc)));
  b.push_back(rep(3, FLD(Str, "SlitATU", r.SlitATU[i])));
  // Stored apart from Option0 to Option5, which stand before the section key, and for that reason
  // outside the marked part.
  b.push_back(one(FLD(Str, "Option6", r.Option6)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  b.push_back(rep(3, FLD(Str, "ToriaiType", r.ToriaiType[i])));
  b.push_back(rep(3, FLD(Str, "Toriai", r.Toriai[i])));
  b.push_back(rep(3, FLD(Str, "ConKubun", r.ConKubun[i])));
  b.push_back(one(FLD(Str, "Kousyo", r.Kousyo)));
  // A field of its own, next to Reinf.NoRebarFlag in the marked part; both are stored with two
  // rows.
  b.push_back(rep(2, FLD(I2, "NoRebar", r.NoRebar[i])));
  append(b, listSizes<R>());
  // Comes after the two sizes and stays unmarked.
  b.push_back(rep(2, FLD(I2, "FlrSupport", r.FlrSupport[i])));
  return {b};
}

Layout<SpParapetInf> makeParapet() {
  using R = SpParapetInf;
  std::vector<Block<R>> b;
  // An end takes 12 bytes without a text: end 0 is at 6, end 1 at 18, LineNo at 30, LineKind at 34
  // and Corner at 36.
  b.push_back(rep(2, FLD(I4, "Line.PointNo", r.Line.PointNo[i]).withCheck(Check::NotZero),
                      FLD(I2, "Line.EndSpKind", r.Line.EndSpKind[i]),
                      FLD(I4, "Line.EndSpId", r.Line.EndSpId[i]),
                      FLD(I2, "Line.EndMode", r.Line.EndMode[i])));
  b.push_back(one(FLD(I4, "Line.LineNo", r.Line.LineNo)));
  b.push_back(one(FLD(I2, "Line.LineKind", r.Line.LineKind)));
  b.push_back(one(FLD(Str, "Corner", r.Corner)));
  b.push_back(one(FLD(Str, "AfrmNum", r.AfrmNum)));
  b.push_back(rep(2, FLD(Str, "ConSp", r.ConSp[i])));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  append(b, zatuHead<R>());
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  // As in makeAreaFoundation, the end coordinates come late and are marked by hand.
  b.push_back(rep(2, FLD(R8, "Line.EndX", r.Line.EndX[i]).isTested(),
                      FLD(R8, "Line.EndY", r.Line.EndY[i]).isTested()));
  append(b, listSizes<R>());
  return {b};
}

Layout<SpStairsInf> makeStairs() {
  using R = SpStairsInf;
  std::vector<Block<R>> b;
  // There is no point, line or host ahead of this block; the steps follow the head directly. An I2
  // and four texts make at least 6 bytes a row.
  b.push_back(rep(4, FLD(I2, "StepCon", r.StepCon[i]),
                      FLD(Str, "StepVal1", r.StepVal1[i]),
                      FLD(Str, "StepVal2", r.StepVal2[i]),
                      FLD(Str, "StepVal3", r.StepVal3[i]),
                      FLD(Str, "StepVal4", r.StepVal4[i])));
  b.push_back(rep(4, FLD(I2, "LandCon", r.LandCon[i]),
                      FLD(Str, "LandVal1", r.LandVal1[i]),
                      FLD(I2, "LandSide", r.LandSide[i]),
                      FLD(Str, "LandVal2", r.LandVal2[i]),
                      FLD(Str, "LandVal3", r.LandVal3[i]),
                      FLD(Str, "LandVal4", r.LandVal4[i])));
  // The position stands behind 36 texts and has no fixed offset. With all of them empty it is at
  // 62: 6 for the head, 4 * 6 for the steps and 4 * 8 for the landings.
  b.push_back(one(FLD(R8, "PosX", r.PosX)));
  b.push_back(one(FLD(R8, "PosY", r.PosY)));
  b.push_back(one(FLD(I2, "StairState", r.StairState)));
  append(b, sectKey<R>());
  testedThrough(b, "Sect.Symbol");
  append(b, zatuHead<R>());
  b.push_back(one(FLD(Str, "SumKai", r.SumKai)));
  append(b, kutaiPc<R>());
  b.push_back(one(FLD(Str, "Kubun", r.Kubun)));
  return {b};
}

Layout<SpOpenWallInf> makeOpenWall() {
  using R = SpOpenWallInf;
  std::vector<Block<R>> b;
  // The host id is at 6, the position at 10 and 18, the sizes at 26 and 34, WopPosi at 42, and the
  // text OpenNum starts at 44.
  b.push_back(one(FLD(I4, "HostSpId", r.HostSpId).withCheck(Check::NotZero)));
  b.push_back(one(FLD(R8, "PosX", r.PosX)));
  b.push_back(one(FLD(R8, "PosY", r.PosY)));
  b.push_back(rep(2, FLD(R8, "SpSize", r.SpSize[i])));
  b.push_back(one(FLD(I2, "WopPosi", r.WopPosi)));
  b.push_back(one(FLD(Str, "OpenNum", r.OpenNum)));
  b.push_back(rep(2, FLD(I2, "Mesh", r.Mesh[i]),
                      FLD(Str, "MeshName", r.MeshName[i]),
                      FLD(Str, "MeshNum", r.MeshNum[i])));
  b.push_back(rep(2, FLD(Str, "WeldNum", r.WeldNum[i])));
  // With this check an empty Symbol fails only when the kind is kOpenWallFits; KindCode is
  // required for each kind.
  append(b, sectKey<R>(Check::SymbolKind12));
  append(b, listSizes<R>());
  testedAll(b);
  return {b};
}

Layout<SpOpenFlrInf> makeOpenFlr() {
  using R = SpOpenFlrInf;
  std::vector<Block<R>> b;
  b.push_back(one(FLD(I4, "HostSpId", r.HostSpId).withCheck(Check::NotZero)));
  b.push_back(one(FLD(R8, "PosX", r.PosX)));
  b.push_back(one(FLD(R8, "PosY", r.PosY)));
  // Both sizes must be at least 1, in reading as in writing, so 0.5 fails the record and 1 passes.
  b.push_back(rep(2, FLD(R8, "OpSize", r.OpSize[i]).withCheck(Check::AtLeast1)));
  b.push_back(one(FLD(I2, "RfType", r.RfType)));
  b.push_back(one(FLD(Str, "OpenText", r.OpenText)));
  b.push_back(one(FLD(Str, "RfRadi", r.RfRadi)));
  b.push_back(one(FLD(Str, "RfXval", r.RfXval)));
  b.push_back(one(FLD(Str, "RfYval", r.RfYval)));
  b.push_back(one(FLD(Str, "RfFval", r.RfFval)));
  testedAll(b);
  // Pushed after testedAll on purpose of order: it is the last stored field and the only one
  // without the mark.
  b.push_back(one(FLD(I2, "Fop", r.Fop)));
  return {b};
}

Layout<SpSleeveInf> makeSleeve() {
  using R = SpSleeveInf;
  std::vector<Block<R>> b;
  // No field of this layout has a check, so a host id of 0 and empty section texts are written and
  // read as they are. That is also why the two Sect entries are spelled out instead of taken from
  // sectKey, which would require them. Only the two closing sizes are marked.
  b.push_back(one(FLD(I4, "HostSpId", r.HostSpId)));
  b.push_back(one(FLD(R8, "PosX", r.PosX)));
  b.push_back(one(FLD(R8, "PosY", r.PosY)));
  b.push_back(rep(2, FLD(R8, "SlvSize", r.SlvSize[i])));
  b.push_back(one(FLD(Str, "Sect.KindCode", r.Sect.KindCode)));
  b.push_back(one(FLD(Str, "Sect.Symbol", r.Sect.Symbol)));
  append(b, listSizes<R>());
  return {b};
}

#undef FLD

template <class R>
int blockRepeat(const Block<R>& block, const R& record) {
  // Has to give the same count as repeatOf in the codec, or offsets from walk would not match the
  // encoded bytes. A negative count gives no rows.
  if (block.repeat != kVertexCount) return block.repeat;
  if constexpr (requires { record.VtxCount; }) {
    return record.VtxCount > 0 ? record.VtxCount : 0;
  } else {
    return 0;
  }
}

int fixedWidth(Width w) {
  switch (w) {
    case Width::I2: return 2;
    case Width::I4: return 4;
    case Width::R8: return 8;
    // A text has no fixed width; walk adds its slot from textSlotSize instead.
    case Width::Str: return 0;
  }
  return 0;
}

// Walks the table with the record's texts; the callback gets each stored field, its index and
// its offset, and stops the walk by returning false.
template <class R, class F>
int walk(const R& record, F&& visit) {
  const Layout<R>& layout = layoutOf<R>();
  // The offset starts behind the kind and the id, which are not in the table, so offsets count
  // from the start of the area.
  int offset = kRecordHeadSize;
  for (const Block<R>& block : layout.blocks) {
    const int n = blockRepeat(block, record);
    for (int i = 0; i < n; ++i)
      for (const FieldDesc<R>& f : block.fields) {
        // The same rule as storedFor in the codec: a row that is not stored takes no bytes and is
        // not shown to the callback.
        if (f.onlyFor != -1 && (i >= 31 || !(f.onlyFor & (1 << i)))) continue;
        if constexpr (requires { record.Vertex; }) {
          // An outline shorter than its count ends the walk here, before peek would index past the
          // vector. The offset returned then covers only what came before; encodeSpRecord refuses
          // such a record.
          if (block.repeat == kVertexCount && i >= static_cast<int>(record.Vertex.size())) return offset;
        }
        // The callback sees the offset where the field begins, before its own width is added.
        if (!visit(f, i, offset)) return offset;
        if (f.width == Width::Str) {
          offset += textSlotSize(*std::get<std::string*>(f.peek(record, i)));
        } else {
          offset += fixedWidth(f.width);
        }
      }
  }
  return offset;
}

}  // namespace

int textSlotSize(std::string_view utf8) {
  // Counts UTF-16 units, so a code point above 0xFFFF counts as 2. An empty text takes 1 byte,
  // "AB" takes 5, and one kanji takes 3 although it is 3 bytes in UTF-8 without a NUL. Encoder and
  // decoder both step by this number, and their shortcut for plain ASCII relies on it being 2 *
  // length + 1.
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < utf8.size();) units += platform::text::nextCodePoint(utf8, pos) > 0xFFFF ? 2 : 1;
  return static_cast<int>(2 * units + 1);
}

template <class R>
std::optional<int> fieldOffset(const R& record, std::string_view name, int index) {
  std::optional<int> found;
  // The first field with this name and row stops the walk. The result stays empty for an unknown
  // name, a row past the repeat, a row masked out by only or a vertex beyond the count. Offsets
  // hold only for the texts now in the record: changing one to a different slot size moves every
  // field after it.
  walk(record, [&](const FieldDesc<R>& f, int i, int offset) {
    if (name == f.name && i == index) {
      found = offset;
      return false;
    }
    return true;
  });
  return found;
}

template <class R>
int recordSize(const R& record) {
  // Runs to the end of the table without stopping, which gives the number of bytes encodeSpRecord
  // makes from a record it accepts. No value check is made here.
  return walk(record, [](const FieldDesc<R>&, int, int) { return true; });
}

const Layout<SpFoundationInf>& foundationLayout() {
  // Built on the first call and kept until the program ends, so references to it stay good. C++
  // makes the initialization of a local static safe against simultaneous first calls, and the
  // table is const afterwards. The other accessors work the same way.
  static const auto l = makeFoundation();
  return l;
}
const Layout<SpAreaFoundationInf>& areaFoundationLayout() {
  static const auto l = makeAreaFoundation();
  return l;
}
const Layout<SpFloorInf>& floorLayout() {
  static const auto l = makeFloor();
  return l;
}
const Layout<SpPillarInf>& pillarLayout() {
  static const auto l = makePillar();
  return l;
}
const Layout<SpSBPillarInf>& sbPillarLayout() {
  static const auto l = makeSBPillar();
  return l;
}
const Layout<SpBeamInf>& beamLayout() {
  static const auto l = makeBeam();
  return l;
}
const Layout<SpWallInf>& wallLayout() {
  static const auto l = makeWall();
  return l;
}
const Layout<SpParapetInf>& parapetLayout() {
  static const auto l = makeParapet();
  return l;
}
const Layout<SpStairsInf>& stairsLayout() {
  static const auto l = makeStairs();
  return l;
}
const Layout<SpOpenWallInf>& openWallLayout() {
  static const auto l = makeOpenWall();
  return l;
}
const Layout<SpOpenFlrInf>& openFlrLayout() {
  static const auto l = makeOpenFlr();
  return l;
}
const Layout<SpSleeveInf>& sleeveLayout() {
  static const auto l = makeSleeve();
  return l;
}

// Both templates are defined in this .cpp, so a new record type needs a line here as well as in
// the codec's list, besides its make function and accessor.
#define INSTANTIATE(R)                                                            \
  template std::optional<int> fieldOffset<R>(const R&, std::string_view, int); \
  template int recordSize<R>(const R&);
INSTANTIATE(SpFoundationInf)
INSTANTIATE(SpAreaFoundationInf)
INSTANTIATE(SpFloorInf)
INSTANTIATE(SpPillarInf)
INSTANTIATE(SpSBPillarInf)
INSTANTIATE(SpBeamInf)
INSTANTIATE(SpWallInf)
INSTANTIATE(SpParapetInf)
INSTANTIATE(SpStairsInf)
INSTANTIATE(SpOpenWallInf)
INSTANTIATE(SpOpenFlrInf)
INSTANTIATE(SpSleeveInf)
#undef INSTANTIATE

}  // namespace planeditor::model::member
