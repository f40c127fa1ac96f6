#pragma once
// The state of one run of the wall-type step (壁式拾い, sheet WZ): the storey table, the opening
// list, the wall list index and the slabs held in memory, the settings read once, the line being
// calculated and the writers. Everything here lives for one run: nothing carries over from an
// earlier run or project.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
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
  std::int64_t structure = 1, structureLeft = 1, structureRight = 1;
};

// The 壁リスト索引 row of the line's mark at a storey; blank when there is none.
struct WallRecord {
  bool found = false;
  int totalElement = 0;  // 集計部位コード (its 部位コード when Null)
  std::string concrete = " ", formwork = " ", markPrint = " ";
  Currency thickness;
};

struct StoreyEntry {
  int code = 0;          // SEQ
  std::string vertical;  // 階垂直, two characters
  Currency height;
  Currency slab;         // the slab over the storey (its mark at the storey above), 0 when none
};

class WallTypeRun : public common::ElementRun {
 public:
  WallTypeRun(platform::db::Connection& project, const shell::lookups::ProjectConditions* conditions = nullptr);

  const shell::element_names::ElementNames& elementNames;

  // Settings; a table without a row gives 0.
  Currency concreteThreshold;  // 物件概要６ 減分コンクリート２
  Currency formworkThreshold;  // 物件概要６ 減分型枠開口
  Currency endThreshold;       // 物件概要６ 減分型枠接続
  int revealMode = 0;          // 壁基準 開口部型枠計測: 0 none, 1 the sides on the wall, 2 all four
  int endMode = 0;             // 壁基準 小口型枠計測: 0 by area, else by thickness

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

  const Entry& header() const { return line.front(); }
  const Entry& row() const { return line[index]; }
  // The wall record and the line's sizes at the current storey.
  void readWallList();

  std::string where() const override;
  // A 計算 row of a kind (部材コード) with the columns every row of the step shares.
  result::ResultRow resultRow(int kind) const;
  // A 小口型枠 row of an end (1 left, 2 right) of the current wall.
  void writeEndFormwork(int end);

 private:
  platform::db::Rows wallRows_;
  std::map<std::pair<std::int64_t, std::string>, std::size_t> wallIndex_;  // (階コード, trimmed 記号)
  struct Slab {
    std::string mark;
    std::int64_t first, last;
    Currency thickness;
  };
  std::vector<Slab> slabs_;
  result::EndFormworkWriter endFormwork_;
};

// Rounded to two decimals, a half up on the magnitude.
Currency round2(Currency v);

}  // namespace estimator::calc::wall_type
