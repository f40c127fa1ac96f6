#pragma once
// The state of one run of the parapet step: the list index パラペットリスト索引 in memory, the
// first row of 雑基準, the line being handled with its take-off rows, the storey's section and the
// ends of the current row. Every row the passes write starts from rowFor().
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"

namespace estimator::calc::parapet {

using common::Currency;

inline constexpr int kParapetElement = 14;
// The code of the take-off rows of a storey without a list row (not calculated there).
inline constexpr const char* kNoListCode = "R79900";

// The section of a mark at a storey, from its パラペットリスト索引 row (lengths in metres).
struct Section {
  std::string strength, formwork, shape;  // コンクリート強度, 型枠種別, 形状コード
  Currency thickness, height, chinWidth1, chinHeight1, chinWidth2, chinHeight2;  // 厚, 高さ１, アゴ巾１, アゴ高１, アゴ巾２, アゴ高２
  std::int64_t element = kParapetElement;  // 部位コード
  std::int64_t aggregate = 0;              // 集計部位コード
  std::string markPrint;                   // 記号印刷
};

// パラペットリスト索引 read once: the first row of an element, storey and mark (trailing blanks
// cut, compared by the collation key as the database compares marks).
class ParapetIndex {
 public:
  explicit ParapetIndex(platform::db::Connection& project);
  const Section* find(int element, int storey, const std::string& mark) const;

 private:
  std::map<std::tuple<std::int64_t, std::int64_t, std::string>, Section> sections_;
};

// How far the parapet met at an end reaches into the run (metres); all 0 where none is met.
struct End {
  Currency halfWidth;          // (厚 + アゴ巾１) / 2
  Currency halfThickness;      // 厚 / 2
  Currency halfThicknessChin;  // 厚 / 2 + アゴ巾１
};

// A take-off row of the line.
struct TakeoffRow {
  std::string seq;
  Currency span;                       // スパン長 in metres
  std::string leftMark, rightMark;     // 接続記号左, 接続記号右 as stored
  int places = 1;                      // パラ個所 (0 and blank count 1)
  int corners = 0, stops = 0;          // コーナー個所, 止め型枠
};

// The parapet line being handled, from its first row.
struct Line {
  std::string mark, seq, name;  // 記号, ＳＥＱ, 通り名
  int aggregateStorey = 0;      // the storey 集計階 names (0: none or blank)
  platform::db::Value id;       // ＩＤ as a number, Null when blank
  std::int64_t structure = 1;   // 躯体区分 (blank: 1)
  std::int64_t count = 0;       // the parapets of the line, in 通り倍数 (kept whole)
  std::vector<TakeoffRow> rows;
};

class ParapetRun : public common::ElementRun {
 public:
  ParapetRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
             const common::ProjectConditions* conditions = nullptr);

  const shell::lookups::StoreyCache& storeys;
  ParapetIndex index;
  platform::db::Rows standards;  // 雑基準's first row (none: every standard reads 0)

  Line line;
  int storey = 0;
  const Section* section = nullptr;
  const TakeoffRow* row = nullptr;
  End left, right;

  std::string where() const override;
  std::int64_t standard(std::string_view column) const;

  // The ends of the current row at the current storey (Read_ParaList's offsets).
  void findEnds();
  // The row every parapet row starts from (Keisan_RowInit), of a kind (部材コード).
  result::ResultRow rowFor(int kind) const;
  void write(result::ResultRow& r) { results.write(r); }
};

// The passes, per storey for the current take-off row (concrete.cpp, formwork.cpp).
void Con_Keisan(ParapetRun& run);
void Para_Katawaku(ParapetRun& run);

}  // namespace estimator::calc::parapet
