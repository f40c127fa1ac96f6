#pragma once
// The state of one run of the floor one-by-one step (床１本拾い), shared by its parts and by the
// bar passes through the seam (rebar_seam.h): the settings read once, the list indexes and the
// beam and haunch caches held in ordered maps by the collation key of the mark, the writers of
// 計算, 止め型枠 and 高所, and the record being calculated (its pieces, spans and totals).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"

namespace estimator::calc::floor::one_by_one {

using platform::numeric::Currency;
using platform::db::Rows;

// A fault of the input or of a setting that stops the step; the text names it and where.
using OneByOneError = common::StepError;

// The codes under which the step lists in エラーリスト (level W) the lines it leaves out.
inline constexpr std::string_view kNoFloorData = "S79900";  // no 床資料計算 row for the mark and storey
inline constexpr std::string_view kNoVoidList = "S79910";   // no ボイドリスト索引 row

enum Edge { X1, X2, Y1, Y2 };
inline constexpr std::array<std::string_view, 4> kEdgeNames{"Ｘ１", "Ｘ２", "Ｙ１", "Ｙ２"};

// One edge of a piece as the take-off gives it.
struct PieceEdge {
  std::string instruction;  // 定着指示 (1): blank, "1" … "4", "X" a free edge
  std::string member;       // 部位 (2): element letters ("G", "FG") or blank
  std::string size;         // 寸法記号 (8): the member's mark, or a width in mm
  std::string adjacent;     // 隣接床有無 (1): "1" another slab shares the support
  std::string field;        // "Ｘ１寸法記号": the size's field, for a fault's message
};

// One take-off line of a record, every field at its width (a Null filled with blanks, a longer
// text cut), as the bar passes read it.
struct Piece {
  std::string seq, part, mark, place, sign, x, y, count;
  std::array<PieceEdge, 4> edges;
  std::string openingGrade, openingDiameter, openingX, openingY, openingDiagonal;
  std::string footX, footY, footCount;
  std::string formBottom, formTop, formSide, id;
  std::string highX, highY, highThickness, highLength, swap, structure;
  // Filled and read by the bar passes only.
  std::string direction = " ";
  std::array<Currency, 4> edgeValues{};
};

// The span entry of a dimensioned piece (lengths m, areas m²).
struct Span {
  std::string sign;
  bool opening = false;                  // 符号 "-": X negative
  Currency x, y;                         // net spans
  std::int64_t count = 1;                // 個所, blank or 0 counting 1
  Currency area;                         // R2(X × Y × count), rewritten by the small-opening rules
  std::array<std::string, 4> instruction;
  // Ordinary slabs only.
  Currency xw, yw, aw, uw;               // extended onto the supports
  Currency xb, yb, ab;                   // extended by the bearing lengths
  Currency hx, hy, ha, ht, hl, hs;       // work at height
  std::array<bool, 4> noNeighbour{};     // 隣接床有無 not "1"
  Currency shortRun, longRun;            // haunch run lengths
};

// A reduced-thickness strip entry of a piece (deck slabs over steel girders).
struct Strip {
  std::int64_t count = 1;
  std::array<Currency, 4> width{}, length{}, area{};
  std::array<bool, 4> flag{};
};

// A beam of 梁リスト索引 as the edges read it.
struct Beam {
  Currency width;     // 梁巾
  std::int64_t kind;  // 梁種別コード (Null 1): 5 steel
};

// The record being calculated and the values every row takes from its first line.
struct Record {
  std::int64_t source = 9;   // 9 slab, 2 mat slab (部位 not blank)
  std::string mark, seq, place, totalStorey, id, groundSlab;
  std::string formBottom, formTop, formSide;  // trimmed
  std::int64_t structure = 1;  // 躯体区分
  std::vector<Piece> pieces;
  std::vector<Span> spans;
  std::vector<Strip> strips;
  std::int64_t multiplier = 0;  // summed counts of the pieces not "-"
  Currency foundation;          // mat slabs: the footings inside (m²)
  bool isVoid = false;
  std::optional<Rows::Row> floor;  // 床資料計算 row, or the ボイドリスト索引 row of a void slab
  int pass = 0;                    // 0 cast in place / topping, 1 precast (plank or full)
  bool supportFlag = false, bearingFlag = false;
  Currency shortHaunch, longHaunch;  // SH, LH
  // What every row takes of the record and its floor record, found once per storey (setRowValues).
  platform::db::Value markPrint, groundSlabFlag, idValue;
};

// (PC区分コード, PC区分コードサブ) of a floor kind and pass.
std::pair<int, int> Set_PCKubun(int floorKind, int pass);

class OneByOneRun : public common::ElementRun {
 public:
  // Reads the settings, the indexes and caches and the next 連番 of 計算 and 高所. Read errors
  // reach the caller.
  OneByOneRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
              const shell::lookups::ProjectConditions* conditions = nullptr, const lists::index::readers::IndexCache* indexes = nullptr);

  const shell::lookups::StoreyCache& storeys;
  const shell::element_names::ElementNames& elementNames;

  // Settings.
  int cantileverCorner = 0;  // 計算情報 片持コーナー定着フラグ
  int stripConcrete = 0;     // 計算情報 減厚分コンクリフラグ
  Currency formworkOpening, rebarOpening, concreteOpening;  // 物件概要６ 減分型枠開口, 減分鉄筋, 減分コンクリート２
  Rows floorStandard;  // 床基準, its first row (the bar passes read it)
  Rows voidStandard;   // ボイド基準

  // The record and storey being calculated.
  Record record;
  int storey = 0;
  std::string barDirection = " ";  // the bar passes' direction letter, one blank at each record
  std::string where() const override;

  // Lookups, by the database's comparison of marks.
  std::optional<Rows::Row> floorData(std::int64_t element, const std::string& mark, int storey) const;
  std::optional<Rows::Row> voidList(std::int64_t element, const std::string& mark, int storey) const;
  std::optional<Rows::Row> slabList(std::int64_t element, const std::string& mark, int storey) const;
  bool markIsVoid(std::int64_t element, const std::string& mark, int storey) const;
  std::optional<Beam> Seek_Hari(std::int64_t element, int storey, const std::string& mark) const;
  // The haunch list row of a mat slab's mark and storey (the bar passes).
  std::optional<Rows::Row> haunch(std::int64_t element, int storey, const std::string& mark) const;
  // The width of the formwork at a void slab's opening edges: the list row's コンクリート面積比, 0
  // where the index has no such column (then the edges get no formwork).
  Currency voidEdgeWidth(const Rows::Row& voidRow) const;
  // 物件概要５: the grade of a strength and diameter ("" when none).
  std::string gradeOf(const std::string& strength, int diameter) const;

  // The width and beam kind of the member on an edge; kind stays as given when no beam is found.
  void Get_HariHaba(const PieceEdge& e, int storey, std::int64_t& kind, Currency& width) const;

  // The storey a row of an element is booked at (the totalling storey first), and without it.
  int bookedStorey(std::int64_t element) const;
  int ownStorey(std::int64_t element) const;
  // ＩＤコード: the record's ＩＤ as a whole number, Null when blank.
  platform::db::Value idCode() const;
  // Sets the record's 記号印刷, 構造土間フラグ and ＩＤコード once its floor record is found.
  void setRowValues();

  // Row writers.
  result::ResultRow resultRow(std::int64_t element, int kind, bool named = true) const;
  void writeStopFormwork(std::int64_t element, Currency x, Currency y, std::int64_t count, Currency edges,
                         Currency thickness);
  void writeHighPlace(std::int64_t element, Currency quantity, const std::string& formula);
  std::int64_t nextStopFormwork() const { return stopFormwork_.next(); }

 private:
  using RangeRows = std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>>;  // from, to, row
  static std::optional<Rows::Row> covering(const Rows& rows, const std::map<std::pair<std::int64_t, std::string>, RangeRows>& by,
                                           std::int64_t element, const std::string& mark, int storey);
  Rows floorData_;
  std::map<std::pair<std::int64_t, std::string>, RangeRows> floorBy_;
  // The range lists in their stored order (キー), so that the first covering row is the one a
  // query finds.
  lists::index::readers::VoidSlabIndex voidList_;
  lists::index::readers::SlabIndex slabList_;
  lists::index::readers::MarkListIndex marks_;  // of slabs and mat slabs; 区分 "V1": a void slab
  std::shared_ptr<const lists::index::readers::CompactIndex> beams_;  // 梁巾, 梁種別コード
  lists::index::readers::FootingHaunchIndex haunches_;
  shell::lookups::BarMaterials materials_;  // 物件概要５, the strength as the collation compares it
  result::ResultRow blankRow_;
  result::HighPlaceWriter highPlaces_;
  result::StopFormworkWriter stopFormwork_;
};

// A text at a width of characters: filled with blanks or cut.
std::string fixedWidth(std::string_view text, std::size_t width);

}  // namespace estimator::calc::floor::one_by_one
