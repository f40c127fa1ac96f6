#pragma once
// The state of one run of the wall step, shared by its passes: the list indexes and the members
// a wall meets, held in memory; the storey table and the opening list; the take-off group being
// calculated, the current element, the pass values and the writer of 計算.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::wall {

using platform::numeric::Currency;

// Element kinds of a take-off row.
enum class Kind { Wall = 0, Opening = 1, Basement = 2, Shaped = 3 };

// One row of 壁拾い as the step reads it: texts cut or padded to their widths, lengths in metres.
struct TakeoffRow {
  std::string seq, mark, storey1, storey2, line, opening;
  std::string top, bottom, left, right, sign, places, faces;
  std::string height, aboveKind, aboveMark, belowKind, belowMark;
  std::string basement, face1, face2, totalStorey, id, structure;
  std::string lowerKind, lowerMark;  // 下取合部位, 下取合記号 as stored
  std::string leftKind, leftMark, rightKind, rightMark;  // 左取合部位 … as stored
  std::string endTop, endLeft, endRight;                 // 型枠上, 型枠左, 型枠右
  std::string meetsTop, meetsLeft, meetsRight;           // 接続躯体区分上 … as stored
  std::string barInstruction, weldVertical, weldHorizontal;  // 縦筋指示, 溶接縦タイプ, 溶接横タイプ
  std::string corners;                                   // コーナー個所
  std::string wire1Kind, wire1Places, wire2Kind, wire2Places;  // ワイヤ１種別, ワイヤ１個所 …
  std::string floorTop, floorBottom;                     // 上床接続補強筋指示, 下床接続補強筋指示
  std::string slitCount, slitAxialCount;                 // スリット個所, スリット軸補強横個所
  // By side (left, right, bottom): スリット個所左…, スリット左自計…, スリット左長さ…, スリット厚左….
  std::array<std::string, 3> slitPlace, slitAuto, slitLength, slitThickness;
  Currency highPlace;                                    // 高所分高さ (m)
  bool hasHighPlace = false;
  int placesN = 0, facesN = 0;
  Currency span, column, heightM, above, haunchDepth, haunchLength, below;
};

// A 地下壁指示 other than blank and B: the element is of kind 0 with every size 0 and is never the
// wall an opening reads.
inline bool unknownBasementLetter(const TakeoffRow& t) { return t.basement != " " && t.basement != "B"; }

// A list index row (壁リスト索引 or 地下壁リスト索引) as the current record: blank when the
// group's mark has none at the storey.
struct WallRecord {
  bool found = false;
  int element = 0;           // 部位コード
  int totalElement = 0;      // 集計部位コード (its 部位コード when Null)
  std::string concrete = " ", formwork = " ", markPrint = " ";
  std::string shearWall = " ";  // 耐力壁指示: blank ordinary, "T" shear wall
  int wallType = 1;          // 壁種別コード
  Currency thickness, pcThickness;
  // The index row itself, for the bar fields; none for a blank record.
  std::shared_ptr<const platform::db::Rows> rows;
  std::size_t at = 0;
};

// The derived sizes of the element being calculated.
struct Element {
  Kind kind = Kind::Wall;
  Currency length, storeyHeight, above, clearHeight, below, foundationDepth;
  Currency width, height, a, b;  // an opening's
  std::string shape;
  Currency endAlongLength, endAlongHeight;  // 厚 × length, 厚 × clear height (m²)
  int host = -1;                 // an opening's wall element (index in the group), -1: none
};

// What the current pass calculates of the element.
struct PassValues {
  Currency thickness;   // concrete and formwork
  int faces = 2;        // the formwork face count
  int pc = 0, pcSub = 0;
};

// The group values, from its first row.
struct Group {
  std::string mark, seq, line, totalStorey, id;
  int number = 0;  // counts the groups the step calculates, from 1, whether they write rows or not
  int elementCode = 10;  // 5 basement wall, 10 wall
  int first = 0, last = 0;
  int wallCount = 0;
  std::vector<TakeoffRow> rows;
};

// The storey row of 階基準 by storey code, with the codes the wall rows name.
struct StoreyEntry {
  int code = 0;  // SEQ as a whole number
  std::string vertical;  // 階垂直, two characters
  Currency height, girderSize, beamSize;
  std::string girderKind, girderMark, beamKind, beamMark, slabMark;
};

// What the body-bar routines leave for the later rows of the element (the end tests, the last
// horizontal lap count, whether width-stop bars were written, the slit lengths).
struct BodyBarResult {
  int lastLapCount = 0;
  bool widthStop = false;
  Currency slitLeft, slitRight, slitBottom;
};

class WallRun;
// The body rows of an element beyond concrete and formwork (the wall and basement-wall bars and
// the slit rows), called for every element of a pass but the precast part; none installed
// writes none.
using WallBodyBars = std::function<BodyBarResult(WallRun&)>;

class WallRun : public common::ElementRun {
 public:
  // With a progress sink the step's window is begun once the list indexes are read, and names
  // each settings table and list while it is read.
  WallRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
          const shell::lookups::ProjectConditions* conditions = nullptr, const lists::index::readers::IndexCache* indexes = nullptr,
          platform::progress::ProgressSink* progress = nullptr);

  const shell::lookups::StoreyCache& storeys;
  const shell::element_names::ElementNames& elementNames;
  WallBodyBars bodyBars;
  // The run's anchorage settings; none gives every setting length 0.
  const shell::lookups::TeichakuCache* anchorage = nullptr;

  // Settings, Null as nothing; every setting of 物件概要６ is 0 when the table has no row.
  std::optional<Currency> concreteThreshold;  // 物件概要６ 減分コンクリート２
  std::optional<Currency> formworkThreshold;  // 物件概要６ 減分型枠開口
  int revealMode = 0;                         // 壁基準 開口部型枠計測
  int stopFormwork = 0;                       // 計算情報 壁止め型枠算出
  std::optional<Currency> endThreshold;       // 物件概要６ 減分型枠接続
  int endMode = 0;                            // 壁基準 小口型枠計測: 0 by area, else by thickness

  std::vector<StoreyEntry> storeyTable;  // by position; storey code n is entry n − 1
  struct Opening {
    std::string mark;
    Currency w, h, a, b;
    std::string shape;
  };
  std::vector<Opening> openings;

  // A setting of 物件概要６: 0 when the table has no row, nothing when Null.
  std::optional<Currency> stockSetting(std::string_view column) const;

  // The list rows of a mark at a storey; nothing when missing.
  std::optional<WallRecord> wallRecord(int element, int storey, const std::string& mark) const;
  // 壁種別コード of a wall's list row at a storey (1 when Null); nothing when missing.
  std::optional<int> wallType(int storey, const std::string& mark) const;
  // 厚 of the first index row of a mark at any storey (the basement list's for a basement wall).
  std::optional<Currency> markThickness(const std::string& mark, bool basement) const;
  // 梁成 of a beam; nothing when missing.
  std::optional<Currency> beamDepth(int element, int storey, const std::string& mark) const;
  // The thickness of the first slab row (floor data, then voids) whose trimmed mark equals and
  // whose storey range holds the storey.
  std::optional<Currency> slabThickness(const std::string& mark, int storey) const;
  const StoreyEntry* storeyAt(int code) const;
  // A column of 壁基準 (names compared as the collation folds them); Null when missing.
  const platform::db::Value& standard(std::string_view column) const;
  // The anchorage or lap length (m, two decimals) one 壁基準 group gives a bar of the current
  // wall: the group of the ordinary-wall or the shear-wall prefix by 耐力壁指示 (another letter:
  // 0), read as its type says (1 setting 記号 of 物件概要４ for the wall's strength and the bar's
  // grade, 2 径倍 × d, 3 長さ; a Null 長さ 0; another type 0).
  Currency standardsLength(std::string_view ordinary, std::string_view shear, int diameter, const std::string& grade) const;
  // The same of one named group (a basement wall reads the shear-wall groups) and a strength.
  Currency groupLength(std::string_view prefix, int diameter, const std::string& grade, const std::string& strength) const;
  // 鉄筋区分 of a grade of 物件概要３鉄筋 (the first in 材種コード order); nothing when unknown.
  std::optional<int> gradeCategory(const std::string& grade) const;
  // The type codes of the members an end meets (梁種別コード, 柱種別コード, 床種別コード); nothing
  // when the member is not listed.
  std::optional<int> beamType(int element, int storey, const std::string& mark) const;
  std::optional<int> columnType(int storey, const std::string& mark) const;
  std::optional<int> slabType(const std::string& mark, int storey) const;

  Group group;
  int groupsCalculated = 0;
  int storey = 0;   // current storey code
  int pass = 0;
  std::size_t index = 0;  // current element in group.rows
  WallRecord wall, basement;
  std::vector<Element> elements;  // of the group, per element
  PassValues passValues;
  Currency wallFoundationDepth;
  int wallElement = -1;

  const TakeoffRow& row() const { return group.rows[index]; }
  Element& element() { return elements[index]; }
  const Element& element() const { return elements[index]; }
  const WallRecord& record() const { return group.elementCode == 5 ? basement : wall; }

  std::string where() const override;
  // The header of every wall row of 計算 (kind 部材コード).
  result::ResultRow resultRow(int kind);
  // 階コード of the rows: the group's 集計階 when it names one, else the current storey.
  int totalStoreyCode() const;
  // The end that meets a member (小口型枠): the element codes, kind, area and the structure class.
  struct EndRow {
    int target = 0, storey = 0, pcSub = 0;
    std::string kind;
    Currency area;
    std::int64_t structure = 1;
  };
  void writeEndFormwork(const EndRow& end);
  void writeHighPlace(Currency quantity, const std::string& formula);
  // The missing list rows, once each per mark and storey.
  void noteMissing(int element, const std::string& mark, int storey);

 private:
  // 壁リスト索引 and 地下壁リスト索引 by their keys, each row's 壁種別コード and 厚 kept; a record's
  // whole row read when asked for.
  lists::index::readers::FetchingIndex<lists::index::readers::WallTable> wallIndex_;
  lists::index::readers::FetchingIndex<lists::index::readers::BasementWallTable> basementIndex_;
  std::map<std::string, platform::db::Value, std::less<>> standards_;  // 壁基準 by folded column name
  // The settings asked for by the names the step asks them by (a setting is asked row by row, and
  // folding its name was the most of it), and a length group's four settings by its prefix.
  mutable std::map<std::string, platform::db::Value, std::less<>> standardsAsked_;
  mutable std::map<std::string, std::array<platform::db::Value, 4>, std::less<>> groupsAsked_;
  std::shared_ptr<const lists::index::readers::CompactIndex> beams_;    // 梁成 and 梁種別コード
  std::shared_ptr<const lists::index::readers::CompactIndex> columns_;  // 柱種別コード of the columns (部位コード 6)
  struct Slab {
    std::string mark;
    std::int64_t first, last;
    Currency thickness;
    int type = 1;
  };
  const Slab* slab(const std::string& mark, int storey) const;
  result::EndFormworkWriter endFormwork_;
  result::HighPlaceWriter highPlaces_;
  std::vector<Slab> slabs_;
  std::set<std::tuple<int, std::string, int>> missing_;
  WallRecord readRecord(lists::index::readers::RowsByRowid::Found found) const;
};

// The rounding of the wall calculation: 2 decimals, a half up on the magnitude.
Currency round2(Currency v);
Currency round2(double v);

}  // namespace estimator::calc::wall
