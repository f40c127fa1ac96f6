#pragma once
// The slab bar pass of the floor one-by-one step: per piece of an ordinary slab or mat slab the
// main bars of the single and double layouts (SWE "S", "W") and of the detailed layout (SWE "E"
// and blank: through, end-zone, middle-zone, bent, column-strip bars and the extra pair), each a
// row of 計算 through the step's writer. One pass object per step run, on the run's state
// (rebar_seam.h).
//
// The same object writes the void slabs' bars (void_bars.cpp): per piece the 36-slot table of
// the void list, its runs, their lengths and ends, and the main, width-stop, hold-down and
// opening bar rows.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "estimator/calc/floor/one_by_one/rebar_seam.h"
#include "estimator/calc/floor/rebar/slab_rules.h"
#include "estimator/calc/floor/rebar/void_rules.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/rounding.h"

namespace estimator::calc::floor::rebar {

using one_by_one::OneByOneRun;
using one_by_one::RebarRecord;

// The codes under which the pass lists in エラーリスト (level W) the lines whose bars it leaves out.
inline constexpr std::string_view kNoSlabList = "S79920";  // no 床一般リスト索引 row for the bars
inline constexpr std::string_view kZeroPitch = "S79930";   // a bar of the list without a pitch
inline constexpr std::string_view kNoStandardWidthStopDiameter = "S79940";  // 床基準's width-stop bars without a diameter
inline constexpr std::string_view kNoStandardWidthStopPitch = "S79950";     // 床基準's width-stop bars without a pitch

// One bar group of the list: two alternating bar sizes and their pitch.
struct BarGroup {
  std::string grade1 = " ", grade2 = " ";
  int dia1 = 0, dia2 = 0;
  Currency pitch;  // m
  std::string pitchField;  // the pitch's column, for the error list
};
// The six groups of one side (短辺 or 長辺) of the list.
struct DirBars {
  BarGroup topEnd, topMiddle, topColumn, bottomEnd, bottomMiddle, bottomColumn;
};

// The 床一般リスト索引 row of the slab as the bars read it (Null numbers 0, texts blank).
struct SlabListRecord {
  std::int64_t element = 9;       // 部位コード
  std::int64_t totalElement = 9;  // 集計部位コード, the element when Null
  std::string strength = " ";     // コンクリート強度
  std::string swe = " ";
  Currency thickness, thickness2, bearing;  // 厚, 厚２, かかり代
  std::int64_t cantilever = 0;              // 片持指示
  std::int64_t floorKind = 0;               // 床種別コード
  std::string cantileverTop = "    ";       // 片持上端定着長さ
  std::int64_t supportWanted = 0;           // 受筋有無
  std::string supportGrade = " ";           // 受筋材種
  int supportDiameter = 0;                  // 受筋径
  std::string endRange = "    ";            // 端部範囲
  bool groundSlab = false;                  // 構造土間 1
  std::array<DirBars, 2> sides;             // 短辺, 長辺
  std::string widthStopType = " ", widthStopGrade = " ";  // 巾止筋タイプ, 巾止筋材種
  int widthStopDiameter = 0;
  std::int64_t widthStopPitch = 0;  // 巾止筋ピッチ, mm
  std::string cantileverGrade = " ";  // 片持補強筋材種
  int cantileverDiameter = 0;
  // The haunch bars of the list, per side (短辺, 長辺).
  struct Haunch {
    std::string shape = " ";
    Currency depth, length, diagonalPitch;
    std::string diagonalGrade1 = " ", diagonalGrade2 = " ", tieGrade1 = " ", tieGrade2 = " ";
    int diagonalDia1 = 0, diagonalDia2 = 0, tieDia1 = 0, tieDia2 = 0;
    std::int64_t tieCount1 = 0, tieCount2 = 0;
  };
  std::array<Haunch, 2> haunches;
};

// A mat slab's entry of 礎版ハンチリスト索引 (lengths m).
struct MatHaunchEntry {
  Currency base, height;  // 底辺, 高さ
  struct Side {
    std::string grade = " ", subGrade = " ";
    int diameter = 0, subDiameter = 0;
    Currency pitch;
    std::int64_t subCount = 0;
    std::string pitchField;
  };
  std::array<Side, 2> sides;  // 短辺, 長辺
};

// The ボイドリスト索引 row of a void slab as its bars read it (Null numbers 0, texts blank).
struct VoidListRecord {
  std::int64_t element = 9;             // 集計部位コード, the element when Null
  std::string strength = " ";           // コンクリート強度
  Currency thickness, widthStopLength;  // ボイド厚, 巾止筋長さ
  std::array<VoidPosition, 36> positions;  // by slot, with the width-stop bars of the letter
  std::array<std::string, 8> zoneCodes;    // Ｌ１上端 … Ｌ４上端, Ｌ１下端 … Ｌ４下端
  struct HoldDown {
    std::string grade = " ";
    int diameter = 0;
    std::int64_t pitch = 0;  // mm
  };
  std::array<HoldDown, 4> holdDowns;  // おさえ短辺上端, 短辺下端, 長辺上端, 長辺下端
};

// The spans and edges of the piece being calculated.
struct PiecePass {
  Currency shortSpan, longSpan, shortGross, longGross;
  int shortEdgeMode = 1, longEdgeMode = 1;
  std::string shortBarAxis = " ";
  std::array<Currency, 4> support{};  // SupportWidthX1 … Y2
};

// One direction's bars and geometry.
struct Direction {
  DirBars bars;
  std::string name;
  int pass = 1;
  Currency length, span, cross, endWidth, middleWidth;
  int edgeMode = 1;
};

class SlabRebar : public one_by_one::OneByOneRebar {
 public:
  SlabRebar(OneByOneRun& run, const shell::lookups::TeichakuCache& anchorage, const shell::lookups::TekkinMeisyoList& names,
            const shell::KizamiBand& band);

  void Read_YukaList(RebarRecord& r) override;
  void Yuka_Tekkin(RebarRecord& r) override;
  void Kaikou_Tekkin(RebarRecord& r) override;
  void Read_VoidList(RebarRecord& r) override;
  void Void_Tekkin(RebarRecord& r) override;

  // The support width of an edge (Get_TanbuHaba): half the member's width for a blank code, the
  // whole for "2" to "4", 0 for the others; 3 decimals.
  Currency supportWidth(const one_by_one::PieceEdge& e, int storey) const;
  // A setting group of 床基準 (prefix ス上定着 …) for a bar, in m.
  Currency group(std::string_view prefix, int diameter, const std::string& grade) const;

 private:
  struct Bar {
    std::string name, grade;
    int diameter = 0;
    LengthKind length = LengthKind::Through;
    Family family = Family::Top;
    JointKind joint = JointKind::Through;
    LapFace lap = LapFace::Top;
    LayerCount count;
    std::optional<Currency> given;  // the count of a detailed-layout row (not from `count`)
  };
  // One bar row as the writers give it; writeRow forms the total, the stepped length and the
  // quantity and writes the row through the step's writer.
  struct BarRow {
    std::string name, grade;
    int diameter = 0;
    Currency length, anchorage, left, right, joints, lap, count;
    std::int64_t multiple = 1;
    std::optional<std::int64_t> places;         // the piece's 個所 when none
    std::optional<std::pair<int, int>> pc;      // Set_PCKubun of the list and pass when none
    std::optional<platform::db::Value> ground;  // the list's or the take-off's 構造土間 when none
    bool negative = false;                      // an opening's deduction
    std::optional<std::int64_t> element;        // the list's 集計部位コード when none
    bool keepEmpty = true;                      // a row of quantity 0 is stored
  };
  void writeRow(const BarRow& b);
  void direction(int n);
  void layout(const std::string& swe);
  void writeGroup(const BarGroup& g, int groupNo, const Bar& base);
  void Haikin_E(const std::string& swe);
  void zeroPitch(const BarGroup& g);
  void Tekkin_Kakikomi(const Bar& b);
  Currency barLength(const Bar& b) const;
  Currency jointCount(const Bar& b, Currency length, Currency anchorage) const;
  Currency lapLength(const Bar& b, Currency joints) const;
  Currency Ryotan_Teichaku(const Bar& b, Currency& left, Currency& right) const;
  Currency endLength(const Bar& b, int edge, const EdgeTable& table) const;
  Currency Ukekin_Teichaku(const Bar& b, Currency& left, Currency& right) const;
  void Ukekin_Write(bool shortBars);
  bool supportBarsWanted() const;
  // The other bar items of a piece (other_bars.cpp).
  void matHaunchBars();
  void SobanHanchi_Write(int item, const MatHaunchEntry::Side& side);
  void SobanFukukin_Write(int item, const MatHaunchEntry::Side& side);
  void widthStopBars();
  void Habadome_Write();
  void Habadome_Kijun_Write(Currency pitch);
  void KataHokyou_Write();
  // voidSlab: a void slab's (its list's strength, no precast division).
  void openingBars(bool voidSlab = false);
  void Kaikou_Write(Currency length, std::int64_t count, bool voidSlab);
  void listHaunchBars();
  void HanchiNaname_Write(int item, Currency span, const SlabListRecord::Haunch& h, const std::string& grade, int diameter,
                          Currency otherLength, int split);
  void HanchiTsunagi_Write(int item, Currency span, const std::string& grade, int diameter, std::int64_t count);
  Currency stockJoints(int diameter, Currency length) const;
  // The void bars' joints: a stock length or 継手床長 of 0 stops the step (the settings screens
  // take neither, so only a damaged setting gets here, and a count left out would be silent).
  Currency voidStockJoints(int diameter, Currency length) const;
  Currency voidSpanJoints(Currency length) const;
  // A setting group of a standard's first row for a bar of a strength.
  Currency standardGroup(const platform::db::Rows& standard, std::string_view prefix, int diameter, const std::string& grade,
                         const std::string& strength) const;
  // The void-slab bars (void_bars.cpp). Per run of a strip: its length, and per bar size (main,
  // second) its two ends, joints and lap.
  struct VoidRunBars {
    Currency length;
    std::array<Currency, 2> end1{}, end2{}, joints{}, lap{};
  };
  using VoidRunTable = std::array<std::array<VoidRunBars, 6>, 12>;
  VoidRunTable Void_Nagasa_Set(const VoidBarGroups& groups, bool opening) const;
  Currency voidEdgeEnd(int strip, bool second, int diameter, const std::string& grade) const;
  void Void_Syukin_Write(int pass, const VoidBarGroups& groups, const VoidRunTable& runs);
  void Void_Habadome_Write(VoidBarTable& table);
  void Void_Osae_Write(int pass);
  BarRow voidRow(const std::string& name, const std::string& grade, int diameter) const;
  Currency pieceMetres(const std::string& text, const char* field) const;
  std::int64_t pieceCount(const std::string& text, const char* field, int width) const;
  std::int64_t piecePlaces() const;
  platform::db::Value groundFlag() const;
  Currency extraLength(bool top, int diameter, const std::string& grade) const;
  int barClass(const std::string& grade) const;
  Currency setting(std::string_view column) const;
  std::string barName(int item) const { return names_.Tekkin_Meisyo(9, item); }
  std::string where() const;

  OneByOneRun& run_;
  const shell::lookups::TeichakuCache& anchorage_;
  const shell::lookups::TekkinMeisyoList& names_;
  const shell::KizamiBand& band_;

  // Per record, piece and direction.
  std::optional<SlabListRecord> list_;
  std::optional<MatHaunchEntry> haunch_;
  const platform::db::Value* listRow_ = nullptr;  // the list row list_ and haunch_ were read from
  RebarRecord* record_ = nullptr;
  PiecePass piece_;
  Direction dir_;
  std::optional<VoidListRecord> void_;
  std::array<VoidZones, 2> voidZones_{};
  // The names the main-bar rows of ordinary void pieces took, per bar size (main, second), strip and
  // run: an opening's rows take them. One step run long.
  std::array<std::array<std::array<std::string, 6>, 12>, 2> voidNames_{};
};

// The factory the step is given.
one_by_one::RebarFactory slabRebarFactory(const shell::lookups::TeichakuCache& anchorage,
                                          const shell::lookups::TekkinMeisyoList& names, const shell::KizamiBand& band);

}  // namespace estimator::calc::floor::rebar
