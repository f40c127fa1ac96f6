#pragma once
// The state of one run of the parapet step: the list index パラペットリスト索引 in memory, the
// first row of 雑基準, the line being handled with its take-off rows, the storey's section and the
// ends of the current row. Every row the passes write starts from rowFor().
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"

namespace estimator::calc::parapet {

using common::Currency;

inline constexpr int kParapetElement = 14;
// The code of the take-off rows of a storey without a list row (not calculated there).
inline constexpr const char* kNoListCode = "R79900";
// The code of a take-off row whose bars of a size at a pitch of 0 were left out.
inline constexpr const char* kZeroPitchCode = "R79910";

// A bar set of the list: material, diameter and count (a count a line; a pitch in mm for the
// vertical bars).
struct BarSet {
  std::string material = " ";
  int diameter = 0;
  int count = 0;
  bool operator==(const BarSet&) const = default;
};

// The section of a mark at a storey, from its パラペットリスト索引 row (lengths in metres).
struct Section {
  std::string layers;  // ＳＷＴ: "S", "W" or "T"
  int verticalShape = 0;  // 縦筋指示
  BarSet outer1, outer2, inner1, inner2;  // 縦筋外, 縦筋内 (count unused)
  int outerPitch = 0, innerPitch = 0;     // mm
  BarSet horizontal1, horizontal2, top1, top2, bottom1, bottom2, chinHorizontal1, chinHorizontal2, corner1, corner2;
  BarSet chinVertical1, chinVertical2;
  int chinVerticalPitch = 0, chinVerticalType = 0;
  Currency chinVerticalLength;
  std::string verticalAnchorage, chinVerticalAnchorage;  // 定着縦, 定着アゴ縦 (blank: the standard)
  std::string strength, formwork, shape;  // コンクリート強度, 型枠種別, 形状コード
  Currency thickness, height, chinWidth1, chinHeight1, chinWidth2, chinHeight2;  // 厚, 高さ１, アゴ巾１, アゴ高１, アゴ巾２, アゴ高２
  std::int64_t element = kParapetElement;  // 部位コード
  std::int64_t aggregate = 0;              // 集計部位コード
  std::string markPrint;                   // 記号印刷
};

// パラペットリスト索引 read once: the first row of an element, storey and mark, by the readers'
// rule. Every row's section is read, so a fault in any row stops the step.
class ParapetIndex {
 public:
  explicit ParapetIndex(platform::db::Connection& project);
  const Section* find(int element, int storey, const std::string& mark) const;

 private:
  lists::index::readers::ParapetIndex index_;
  std::vector<Section> sections_;  // by row of index_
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
  // The row's own bar (名称 … 個所), written when its diameter is not 0.
  struct Extra {
    std::string name, material, anchorage, lap;  // 名称, 材種, 定着長さ, 継手長さ (rule texts)
    int diameter = 0;
    bool deduct = false;      // 鉄筋符号 "-"
    Currency length, joints;  // 鉄筋長さ (m), 継手箇所
    int count = 0, places = 0;
  } extra;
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

  const shell::lookups::TeichakuCache* anchorage = nullptr;  // none: every rule length 0
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  const shell::lookups::TekkinMeisyo2List* shortNames = nullptr;
  shell::KizamiBand band;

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
  Currency standardMoney(std::string_view column) const;
  std::string standardText(std::string_view column) const;
  // The material 物件概要５ gives a strength and diameter (" " for none).
  std::string defaultMaterial(const std::string& strength, int diameter) const;

  // A bar of a size but a pitch of 0: no row; noted once and the take-off row listed.
  void zeroPitch(std::string_view setting);
  // The ends of the current row at the current storey (Read_ParaList's offsets).
  void findEnds();
  // The row every parapet row starts from (Keisan_RowInit), of a kind (部材コード).
  result::ResultRow rowFor(int kind) const;
  void write(result::ResultRow& r) { results.write(r); }

 private:
  shell::lookups::BarMaterials materials_;  // 物件概要５, the strength as the collation compares it
};

// The passes, per storey for the current take-off row (concrete.cpp, formwork.cpp).
void Con_Keisan(ParapetRun& run);
void Para_Katawaku(ParapetRun& run);
void Para_Tekkin(ParapetRun& run);  // bars.cpp

}  // namespace estimator::calc::parapet
