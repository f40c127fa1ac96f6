#pragma once
// The state of one run of the wall-type step (壁式拾い, sheet WZ): the storey table, the opening
// list, the wall list index and the slabs held in memory, the settings read once, the line being
// calculated and the writers. Everything here lives for one run: nothing carries over from an
// earlier run or project.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::wall_type {

using platform::numeric::Currency;

// The kinds of a WZ row, tested in this order.
enum class RowKind {
  Header = 1,       // Ｔ "T"
  Wall = 2,         // 記号
  Fitting = 3,      // 建具記号: an opening of the opening list
  SizedOpening = 4, // 補正指示 "-": an opening by its own スパン and 階高
  Horizontal = 5,   // "C"
  Vertical = 6,     // "V"
  Corner = 7,       // "R"
  OpeningBars = 8,  // anything else: the last opening's bars and wires
};

// One row of the line, texts at their widths, sizes in metres.
struct Entry {
  RowKind kind = RowKind::OpeningBars;
  std::string seq, t, line, storey1, storey2, mark, fitting, multiple, places, correction;
  std::string leftType, rightType, aboveFlag, aboveKind, aboveMark, aboveJoin, belowKind, belowMark;
  std::string shape, grade, weldVertical, weldHorizontal, wire1, wire2;
  std::string leftEndKind, rightEndKind, id;
  int multipleN = 0, placesN = 0, wirePlaces1 = 0, wirePlaces2 = 0;
  Currency left, span, right, height;
  bool hasHeight = false;       // 階高 not blank
  Currency openingH, openingW;  // kinds 3, 4 and 8
  // The bars a row gives: 計算指示, 径, 長さ (cm → m), 定着長さ and 継手長さ (rule texts), 継手個所,
  // ピッチ (m) and 本数, each text as stored beside its number.
  std::string calc, diameterText, lengthText, anchorText, lapText, lapCountText, pitchText, countText;
  int diameter = 0, lapCount = 0, count = 0;
  Currency length, pitch;
  std::int64_t structure = 1, structureLeft = 1, structureRight = 1;
};

// One bar group of a wall face and direction: two grades and diameters at a pitch (m).
struct BarGroup {
  std::string grade1 = " ", grade2 = " ";
  int d1 = 0, d2 = 0;
  Currency pitch;
  bool empty() const { return grade1 == " " && grade2 == " " && d1 == 0 && d2 == 0 && pitch == Currency(); }
  bool operator==(const BarGroup&) const = default;
};

// A bar of the list given by grade, diameter and a count or a pitch (m).
struct ListBar {
  std::string grade = " ";
  int d = 0, count = 0;
  Currency pitch;
};

// The 壁リスト索引 row of the line's mark at a storey; blank when there is none.
struct WallRecord {
  bool found = false;
  int totalElement = 0;  // 集計部位コード (its 部位コード when Null)
  std::string concrete = " ", formwork = " ", markPrint = " ";
  std::string swt = " ", shearWall = " ";  // ＳＷＴ, 耐力壁指示
  Currency thickness;
  BarGroup verticalOut, verticalIn, horizontalOut, horizontalIn;
  ListBar widthStop;                          // 巾止: its pitch in the list's tens of millimetres
  ListBar openingV, openingC, openingN;       // 開口縦, 開口横, 開口斜
  ListBar cornerV, cornerTop;                 // コーナー縦, コーナー上
};

// What the last body or deduction bar row left for its welding row: no bars, no row.
struct LastBar {
  int d = 0, count = 0, places = 0, multiple = 0;
};

struct StoreyEntry {
  int code = 0;          // SEQ
  std::string vertical;  // 階垂直, two characters
  Currency height;
  Currency slab;         // the slab over the storey (its mark at the storey above), 0 when none
};

class WallTypeRun : public common::ElementRun {
 public:
  WallTypeRun(platform::db::Connection& project, const shell::lookups::ProjectConditions* conditions = nullptr,
              const lists::index::readers::IndexCache* indexes = nullptr);

  const shell::element_names::ElementNames& elementNames;

  // Settings; a table without a row gives 0.
  Currency concreteThreshold;  // 物件概要６ 減分コンクリート２
  Currency formworkThreshold;  // 物件概要６ 減分型枠開口
  Currency endThreshold;       // 物件概要６ 減分型枠接続
  int revealMode = 0;          // 壁基準 開口部型枠計測: 0 none, 1 the sides on the wall, 2 all four
  int endMode = 0;             // 壁基準 小口型枠計測: 0 by area, else by thickness

  Currency rebarThreshold;     // 物件概要６ 減分鉄筋
  int distribution = 0;        // 壁基準 本数割付タイプ: 1 spreads over the span less 0.05
  int countType = 0;           // 壁基準 本数算出タイプ
  int pitchAddend = 0;         // bars added to a count at a pitch (Honsu_Kasan): 1 for type 0

  // The run's bar names, anchorage settings and length steps; none gives blank names, 0 settings
  // and no steps.
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  const shell::lookups::TeichakuCache* anchorage = nullptr;
  const shell::KizamiBand* band = nullptr;

  std::vector<StoreyEntry> storeyTable;  // by position: storey code n is entry n − 1
  struct Opening {
    std::string mark;  // eight characters
    Currency w, h;
  };
  std::vector<Opening> openings;

  // The storey code of a 階垂直 name (two characters, untrimmed); nothing when no storey has it.
  std::optional<int> storeyCode(const std::string& name) const;
  const StoreyEntry* storeyAt(int code) const;
  // The size (h, w) of the last opening-list row of a mark; nothing when none has it.
  std::optional<std::pair<Currency, Currency>> openingSize(const std::string& mark) const;
  // The thickness of the first slab (floor data, then voids) of a trimmed mark whose storey range
  // holds the storey.
  std::optional<Currency> slabThickness(const std::string& mark, int storey) const;

  // The line being calculated: its rows (entry 0 the header), the storey and the row.
  std::vector<Entry> line;
  std::string mark;  // 記号 of the line's second row
  int storey = 0;
  std::size_t index = 0;
  WallRecord wall;
  Currency wallH, wallL, wallSpan;  // Kabe_H, Kabe_L, Kabe_Span
  int lineMultiple = 1;             // 通り倍数 of the header, 1 when blank

  int endCount = 0;        // ends not of type "F"
  bool rightFreeOnly = false;  // only the right end "F"
  int verticalAddend = 0;  // added to the body's vertical bar count (Honsu_Hosei)
  bool widthStopWritten = false;  // the last wall row had width-stop bars (Habadome_Ari)
  LastBar last;

  const Entry& header() const { return line.front(); }
  const Entry& row() const { return line[index]; }
  // The wall record and the line's sizes at the current storey.
  void readWallList();

  std::string where() const override;
  // A 計算 row of a kind (部材コード) with the columns every row of the step shares.
  result::ResultRow resultRow(int kind) const;
  // A 小口型枠 row of an end (1 left, 2 right) of the current wall.
  void writeEndFormwork(int end);

  // The length (m) one 壁基準 group gives a bar of the current wall, read from the group's columns
  // (type 1 a setting, 2 径倍 × d, 3 長さ, 4 径倍 but at least 長さ of its かつ columns); another type 0.
  Currency groupLength(const std::string& group, int d, const std::string& grade) const;
  // The same for the ordinary-wall or shear-wall group by 耐力壁指示 ("主定着", "開定着縦" …);
  // another letter 0.
  Currency wallGroupLength(const char* group, int d, const std::string& grade) const;
  // A rule text of the take-off ("40D", "2S1", "045") for a bar of the current wall.
  Currency ruleLength(const std::string& rule, int d, const std::string& grade) const;
  // The stock length of a diameter; 0 stops the step naming the setting, diameter and where.
  Currency stockLength(int d) const;
  std::string barName(int item) const;
  // The grade of a diameter for the wall's strength (物件概要５); read once each.
  std::string gradeOf(int d) const;
  // The depth of a footing (基礎リスト索引 部位コード 1) or a foundation beam (梁リスト索引) by its
  // stored mark; 0 when none.
  Currency footingDepth(int storey, const std::string& mark) const;
  Currency beamDepth(int element, int storey, const std::string& mark) const;
  // A bar's total stepped up by the length bands.
  Currency stepped(Currency total) const;

 private:
  // The wall type compares its marks exactly (trailing blanks ignored): the walls of 部位コード
  // 10, the foundations' 断面高さ１ and the beams' 梁成.
  lists::index::readers::FetchingIndex<lists::index::readers::WallTable> walls_;  // a line's row read at its storey
  lists::index::readers::FootingIndex footings_;
  std::shared_ptr<const lists::index::readers::CompactIndex> beams_;  // 梁成
  struct Slab {
    std::string mark;
    std::int64_t first, last;
    Currency thickness;
  };
  std::vector<Slab> slabs_;
  std::map<std::string, platform::db::Value, std::less<>> standards_;  // 壁基準 by folded column name
  shell::lookups::BarMaterials materials_;  // 物件概要５, the strength as the collation compares it
  const platform::db::Value& standard(const std::string& column) const;
  result::EndFormworkWriter endFormwork_;
};

// Rounded to two decimals, a half up on the magnitude.
Currency round2(Currency v);

}  // namespace estimator::calc::wall_type
