#pragma once
// The member kinds of the plan editor and the record each kind keeps: where the member stands,
// the section entry it uses, its settings and its miscellaneous take-off rows. Field names are
// the ones the property screens, the take-off and the stored records share, so they stay as the
// screens call them.
//
// In memory an I2 flag holds -1 (on) or 0 (off); check boxes hold 0/1; choices a 0-based index.
// Formwork-type fields hold a list index, -1 for nothing chosen and 999 for "型枠無し".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/member/grid_kinds.h"

namespace planeditor::model::member {

using I2 = std::int16_t;
using I4 = std::int32_t;

// Member kinds: the first field of every stored record and of every member group name.
enum SpKind : int {
  kFoundation = 1,      // 独立基礎
  kAreaFoundation = 2,  // 連続基礎
  kBaseFloor = 3,       // 礎版
  kFloor = 4,           // 床
  kPillar = 5,          // 柱
  kSBPillar = 6,        // SB柱
  kBeam = 7,            // 梁
  kWall = 8,            // 壁
  kParapet = 9,         // パラペット
  kStairs = 10,         // 階段
  kOpenWallSize = 11,   // wall opening given by its size
  kOpenWallFits = 12,   // wall opening given by a fitting (建具)
  kOpenBaseFloor = 13,  // 礎版開口
  kOpenFloor = 14,      // 床開口
  kSleeve = 15,         // スリーブ
};
inline constexpr int kSpKindCount = 15;
inline bool isSpKind(int kind) { return kind >= kFoundation && kind <= kSpKindCount; }
// The point members, placed at a grid point: footings, columns and set-back columns (1, 5, 6).
inline bool isPointMember(int kind) { return kind == kFoundation || kind == kPillar || kind == kSBPillar; }
// The line members, placed along a grid or auxiliary line: continuous footings, beams, walls and
// parapets (2, 7, 8, 9).
inline bool isLineMember(int kind) {
  return kind == kAreaFoundation || kind == kBeam || kind == kWall || kind == kParapet;
}
// The slabs: footing slabs and floors (3, 4).
inline bool isSlabKind(int kind) { return kind == kBaseFloor || kind == kFloor; }
// The openings: of walls, by size or by a fitting (11, 12), and of the slabs (13, 14).
inline bool isWallOpening(int kind) { return kind == kOpenWallSize || kind == kOpenWallFits; }
inline bool isSlabOpening(int kind) { return kind == kOpenBaseFloor || kind == kOpenFloor; }
inline bool isOpening(int kind) { return isWallOpening(kind) || isSlabOpening(kind); }
// The order the commands over an area (copy, structure division) take the members of kinds 1 to
// 10 in: footings and columns, walls and beams, the slabs, continuous footings, parapets, stairs.
inline constexpr std::array<I2, 10> kAreaEditOrder{kFoundation, kPillar, kSBPillar, kWall, kBeam,
                                                   kFloor, kBaseFloor, kAreaFoundation, kParapet, kStairs};

inline constexpr I2 kTrue = -1;
inline constexpr I2 kFalse = 0;

// Placement of a point member (kinds 1, 5, and both points of kind 6).
struct SpPointInf {
  I4 PointNo = 0;  // grid intersection id; 0 is invalid
  double PosX = 0;
  double PosY = 0;
  double Angle = 0;
  std::string SL;
  std::string FlrHigh;
  I2 SCopy = 0;  // alignment face 0 to 8 used by the storey copy
  I2 Reverse = 0;
  friend bool operator==(const SpPointInf&, const SpPointInf&) = default;
};

// Section-list key of a member.
struct SpSectionRef {
  std::string KindCode;
  std::string Symbol;
  double ListSize1 = 0;
  double ListSize2 = 0;
  friend bool operator==(const SpSectionRef&, const SpSectionRef&) = default;
};

// Placement of a line member (kinds 2, 8, 9; it also opens the beam record).
struct SpLineInf {
  I2 LineKind = 0;  // -1/2 constant X, -2/3 constant Y, 4 through two points, 5 arc
  I4 LineNo = 0;
  I2 Reverse = 0;  // -1/0 in memory, stored 1/0
  std::array<I4, 2> PointNo{};
  std::array<I2, 2> EndSpKind{};
  std::array<I4, 2> EndSpId{};
  I2 OffDirect = 0;  // 0 上面（右面）から, 1 下面（左面）から
  std::array<double, 2> EndX{};
  std::array<double, 2> EndY{};
  std::array<std::string, 2> SL;
  std::string FlrHigh;
  I2 SCopy = 0;
  std::array<I2, 2> EndMode{};
  friend bool operator==(const SpLineInf&, const SpLineInf&) = default;
};

// An array of rows of texts held out of line, read and written like the array: records carry
// such blocks by the thousand while most of them are never filled. Nothing is held until a cell
// is written; copies share the rows until one is changed through a non-const access, which then
// takes a copy of its own.
template <class A>
class HeldRows {
 public:
  using Row = typename A::value_type;
  static constexpr std::size_t size() { return std::tuple_size_v<A>; }
  const Row& operator[](std::size_t r) const { return rows()[r]; }
  Row& operator[](std::size_t r) { return own()[r]; }
  typename A::const_iterator begin() const { return rows().begin(); }
  typename A::const_iterator end() const { return rows().end(); }
  typename A::iterator begin() { return own().begin(); }
  typename A::iterator end() { return own().end(); }
  // Whether rows are held (false: every cell is empty).
  bool held() const { return p_ != nullptr; }
  friend bool operator==(const HeldRows& a, const HeldRows& b) { return a.p_ == b.p_ || a.rows() == b.rows(); }

 private:
  static const A& empty() {
    static const A none{};
    return none;
  }
  const A& rows() const { return p_ ? *p_ : empty(); }
  A& own() {
    if (!p_)
      p_ = std::make_shared<A>();
    else if (p_.use_count() > 1)
      p_ = std::make_shared<A>(*p_);
    return *p_;
  }
  std::shared_ptr<A> p_;
};

// A grid of texts of the miscellaneous take-off: most members have none filled, while every
// record of most kinds carries two grids (some eight kilobytes).
template <std::size_t Rows, std::size_t Cols>
using SpZatuCells = HeldRows<std::array<std::array<std::string, Cols>, Rows>>;

// Miscellaneous take-off block (雑).
struct SpZatuInf {
  static constexpr int kRows = 10;
  static constexpr int kConFrmCols = 11;
  static constexpr int kTekkinCols = 14;
  I2 CalSpIdx = 0;
  std::string CalSp;
  std::string Mark;
  std::string Basyo;
  SpZatuCells<kRows, kConFrmCols> ConFrm;
  SpZatuCells<kRows, kTekkinCols> Tekkin;
  std::string Kutai;
  std::string PC;
  friend bool operator==(const SpZatuInf&, const SpZatuInf&) = default;
};

// Thickening and reinforcement block (kinds 5, 6, 8).
struct SpReinfInf {
  std::array<I2, 4> MStrike{};
  std::array<std::string, 4> MStrikeThk;
  std::array<I2, 4> MStrikeSide{};  // -1/0 in memory, stored 1/0
  std::array<std::string, 4> MStrikeVal1;
  std::array<std::string, 4> MStrikeVal2;
  std::array<I2, 2> NoRebarFlag{};
  std::array<std::string, 5> RfText;
  std::array<I2, 5> RfType{};  // material list index minus 1; -1 none
  std::array<std::string, 5> RfRadi;
  std::array<std::string, 5> RfNum;
  std::array<std::string, 4> RfPitch;
  std::array<std::string, 5> RfFix;
  friend bool operator==(const SpReinfInf&, const SpReinfInf&) = default;
};

// Haunch data of one beam end.
struct SpHaunchInf {
  std::string HncV;
  std::string HncVLen;
  I2 HncVType = 0;  // 0 1/4計算, 1 1/6計算, 2 長さ
  std::string HncH;
  std::string HncHLen;
  I2 HncHType = 0;
  std::string Bsbm;
  friend bool operator==(const SpHaunchInf&, const SpHaunchInf&) = default;
};

// Slab connection block (kinds 3, 4).
struct SpFlrFixInf {
  I2 Precedence = 0;
  std::array<I2, 4> FixTyp{};
  std::array<I2, 4> FixSp{};
  std::array<std::string, 4> FixInf;
  friend bool operator==(const SpFlrFixInf&, const SpFlrFixInf&) = default;
};

// Earthwork values of a slab (kinds 3, 4).
struct SpFlrSoilInf {
  double ConThick = 0;
  double GrvThick = 0;
  double Over = 0;
  double FinThick = 0;
  double PalingDia = 0;
  I2 PalNum = 0;
  I2 SoilRsv = 0;       // kept, not stored
  std::string WlMark;   // kept, not stored
  friend bool operator==(const SpFlrSoilInf&, const SpFlrSoilInf&) = default;
};

// One boundary line of a slab outline.
struct SpFlrVertex {
  I2 VtxKind = 0;
  I4 VtxNo = 0;  // 0 is invalid
  friend bool operator==(const SpFlrVertex&, const SpFlrVertex&) = default;
};

// Kind 1, isolated footing.
struct SpFoundationInf {
  SpPointInf Point;
  SpSectionRef Sect;
  std::array<I2, 9> PModel{};
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Kubun;
  friend bool operator==(const SpFoundationInf&, const SpFoundationInf&) = default;
};

// Kind 2, continuous footing.
struct SpAreaFoundationInf {
  std::array<I2, 2> EndSpType{};
  std::array<std::string, 2> ConnectMark;
  std::array<std::string, 2> ConnectSize;
  std::array<I2, 2> ConPModel{};
  std::array<I2, 2> PModel{};
  std::array<std::string, 2> ConPModelTxt;
  std::array<std::string, 2> PModelTxt;
  SpLineInf Line;
  SpSectionRef Sect;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Kubun;
  std::array<std::string, 2> ConKubun;
  friend bool operator==(const SpAreaFoundationInf&, const SpAreaFoundationInf&) = default;
};

// Kinds 3 and 4, footing slab and floor slab.
struct SpFloorInf {
  I2 SlabType = 0;  // -1 to 3; 2 outline from the boundary-line list
  I2 FlrSub = 0;
  I2 FlrTyp = 0;  // 0 平面, 1 傾斜
  I2 SlopeFrm = 0;
  std::string SL;
  std::array<std::string, 3> SlopeSL;
  I2 PutType = 0;
  I2 ConWl = 0;
  std::array<I2, 3> PModel{};
  std::array<std::string, 3> PModelTxt;
  I2 VtxCount = 0;
  std::vector<SpFlrVertex> Vertex;
  SpSectionRef Sect;
  SpFlrFixInf Fix;
  double GL = 0;
  double BGL = 0;
  std::string SoilMark;
  double Height = 0;
  SpFlrSoilInf Soil;
  SpZatuInf Zatu;
  std::string SumKai;
  I2 LineRev = 0;
  std::string Kubun;
  std::array<std::string, 4> PCDekki;
  std::array<std::string, 4> Kousyo;
  friend bool operator==(const SpFloorInf&, const SpFloorInf&) = default;
};

// Kind 5, column.
struct SpPillarInf {
  std::string FndHigh;
  std::string BmSize;
  I2 PType = 0;  // 0 標準, 1 途中階, 2 間柱
  std::array<I2, 4> PModel{};
  std::array<std::string, 4> PModelTxt;
  std::array<I2, 2> TPlate{};
  I2 OffsetFlr = 0;
  SpPointInf Point;
  SpSectionRef Sect;
  SpReinfInf Reinf;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Conc;
  I2 GLCheck = 0;
  std::string Kubun;
  std::string Panel;
  std::string Kousyo;
  friend bool operator==(const SpPillarInf&, const SpPillarInf&) = default;
};

// Kind 6, set-back column: point 0 the foot (柱脚), point 1 the head (柱頭).
struct SpSBPillarInf {
  std::string FndHigh;
  std::string BmSize;
  I2 PType = 0;
  std::array<I2, 4> PModel{};
  std::array<std::string, 4> PModelTxt;
  std::array<I2, 2> TPlate{};
  std::string PlegHigh;
  std::array<SpPointInf, 2> Point;
  SpSectionRef Sect;
  SpReinfInf Reinf;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Conc;
  I2 GLCheck = 0;
  std::string Kubun;
  std::string Panel;
  std::string Kousyo;
  friend bool operator==(const SpSBPillarInf&, const SpSBPillarInf&) = default;
};

// Kind 7, beam.
struct SpBeamInf {
  SpLineInf Line;
  std::array<SpHaunchInf, 2> Haunch;
  std::array<I2, 2> EndSpType{};
  I2 ConFlrPrec = 0;
  I2 ConFlr = 0;
  I2 ConFinf = 0;
  std::string ConFinfVal;
  I2 ConBflrPrec = 0;
  I2 ConBflr = 0;
  I2 ConBinf = 0;
  std::string ConBinfVal;
  I2 Anc = 0;
  I2 ListPtn = 0;
  std::array<std::string, 2> FixPlr;
  std::array<std::string, 4> CutOff;
  std::array<I2, 4> TPlate{};
  I2 TPlateTop = 0;
  std::array<I2, 6> ConPModel{};
  std::array<std::string, 2> Pbm;
  std::array<I2, 3> PModel{};
  std::array<std::string, 3> PModelTxt;
  SpSectionRef Sect;
  std::array<I2, 4> MStrike{};
  std::array<std::string, 4> MStrikeThk;
  std::array<I2, 4> MStrikeSide{};
  std::array<std::string, 4> MStrikeVal1;
  std::array<std::string, 4> MStrikeVal2;
  I2 NoRebar = 0;
  std::array<std::string, 5> RfText;
  std::array<I2, 5> RfType{};
  std::array<std::string, 5> RfRadi;
  std::array<std::string, 5> RfNum;
  std::array<std::string, 3> RfSpare;  // kept, not stored
  std::string RfSPitch;
  std::array<std::string, 5> RfFix;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Conc;
  std::string TkPtn;
  std::string Kubun;
  std::array<std::string, 3> ConKubunL;
  std::array<std::string, 3> ConKubunR;
  std::array<std::string, 4> ConKubunSub;
  std::string TopCon;
  std::array<std::string, 2> Jyoint;
  std::array<std::string, 2> HPC;
  std::array<std::string, 4> Kousyo;
  std::string CalSpPls;
  friend bool operator==(const SpBeamInf&, const SpBeamInf&) = default;
};

// Kind 8, wall.
struct SpWallInf {
  SpLineInf Line;
  std::array<I2, 2> ConSpUD{};
  std::array<I2, 2> ConSpLR{};
  std::array<I2, 2> ConPoint{};
  I2 CopyFixedLen = 0;
  I2 UpStair = 0;
  I2 DownStair = 0;
  std::string UpStairVal;
  std::string DownStairVal;
  std::string Option0;
  std::string Option2;
  std::string Option3;
  std::string Option4;
  std::string Option5;
  I2 Vdirect = 0;
  std::string Option1;
  std::string Option6;
  std::array<I2, 3> Slit{};
  std::array<std::string, 3> SlitLen;
  std::array<I2, 3> SlHo{};
  std::array<std::string, 3> SlitATU;
  std::array<I2, 2> NoRebar{};
  SpReinfInf Reinf;
  std::array<I2, 3> ConPModel{};
  std::array<I2, 2> PModel{};
  std::array<std::string, 3> ConPModelTxt;
  std::array<std::string, 2> PModelTxt;
  SpSectionRef Sect;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Conc;
  std::string Kubun;
  std::array<std::string, 3> ToriaiType;
  std::array<std::string, 3> Toriai;
  std::array<std::string, 3> ConKubun;
  std::string Kousyo;
  std::array<I2, 2> FlrSupport{};
  friend bool operator==(const SpWallInf&, const SpWallInf&) = default;
};

// Kind 9, parapet.
struct SpParapetInf {
  std::string Corner;
  std::string AfrmNum;
  std::array<std::string, 2> ConSp;
  SpLineInf Line;
  SpSectionRef Sect;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Kubun;
  friend bool operator==(const SpParapetInf&, const SpParapetInf&) = default;
};

// Kind 10, stairs.
struct SpStairsInf {
  std::array<I2, 4> StepCon{};  // 4 or more: not set
  std::array<std::string, 4> StepVal1;
  std::array<std::string, 4> StepVal2;
  std::array<std::string, 4> StepVal3;
  std::array<std::string, 4> StepVal4;
  std::array<I2, 4> LandCon{};
  std::array<std::string, 4> LandVal1;
  std::array<I2, 4> LandSide{};
  std::array<std::string, 4> LandVal2;
  std::array<std::string, 4> LandVal3;
  std::array<std::string, 4> LandVal4;
  double PosX = 0;
  double PosY = 0;
  SpSectionRef Sect;
  I2 StairState = 0;
  SpZatuInf Zatu;
  std::string SumKai;
  std::string Kubun;
  friend bool operator==(const SpStairsInf&, const SpStairsInf&) = default;
};

// Kinds 11 and 12, wall opening by size and by fitting.
struct SpOpenWallInf {
  std::array<double, 2> SpSize{};  // Ｗ, Ｈ
  I2 WopPosi = 0;                  // 1 to 15
  std::string OpenNum;
  std::array<I2, 2> Mesh{};
  std::array<std::string, 2> MeshName;
  std::array<std::string, 2> MeshNum;
  std::array<std::string, 2> WeldNum;
  I4 HostSpId = 0;  // the wall; 0 is invalid
  double PosX = 0;
  double PosY = 0;
  SpSectionRef Sect;  // Symbol: 建具記号, needed for kind 12 only
  friend bool operator==(const SpOpenWallInf&, const SpOpenWallInf&) = default;
};

// Kinds 13 and 14, footing-slab and floor openings.
struct SpOpenFlrInf {
  I2 RfType = 0;
  std::string OpenText;
  std::string RfRadi;
  std::string RfXval;
  std::string RfYval;
  std::string RfFval;
  I4 HostSpId = 0;  // the slab; 0 is invalid
  double PosX = 0;
  double PosY = 0;
  std::array<double, 2> OpSize{};  // each at least 1
  I2 Fop = 0;                      // 配置位置 1 to 9
  friend bool operator==(const SpOpenFlrInf&, const SpOpenFlrInf&) = default;
};

// Kind 15, sleeve.
struct SpSleeveInf {
  SpSectionRef Sect;
  I4 HostSpId = 0;  // the beam
  std::array<double, 2> SlvSize{};
  double PosX = 0;
  double PosY = 0;
  friend bool operator==(const SpSleeveInf&, const SpSleeveInf&) = default;
};

// The record type of a kind: kinds 3/4, 11/12 and 13/14 share one.
template <int Kind> struct RecordOf;
template <> struct RecordOf<1> { using type = SpFoundationInf; };
template <> struct RecordOf<2> { using type = SpAreaFoundationInf; };
template <> struct RecordOf<3> { using type = SpFloorInf; };
template <> struct RecordOf<4> { using type = SpFloorInf; };
template <> struct RecordOf<5> { using type = SpPillarInf; };
template <> struct RecordOf<6> { using type = SpSBPillarInf; };
template <> struct RecordOf<7> { using type = SpBeamInf; };
template <> struct RecordOf<8> { using type = SpWallInf; };
template <> struct RecordOf<9> { using type = SpParapetInf; };
template <> struct RecordOf<10> { using type = SpStairsInf; };
template <> struct RecordOf<11> { using type = SpOpenWallInf; };
template <> struct RecordOf<12> { using type = SpOpenWallInf; };
template <> struct RecordOf<13> { using type = SpOpenFlrInf; };
template <> struct RecordOf<14> { using type = SpOpenFlrInf; };
template <> struct RecordOf<15> { using type = SpSleeveInf; };

}  // namespace planeditor::model::member
