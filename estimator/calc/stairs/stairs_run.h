#pragma once
// The state of one run of the stairs step: the list index 階段リスト索引 in memory, the one row of
// 階段基準, the bar classes of the materials, the group being handled with its take-off rows,
// and the storey's section. Every row the passes write starts from rowFor().
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"

namespace estimator::calc::stairs {

using common::Currency;

inline constexpr int kStairsElement = 11;
// The codes of the take-off rows the step writes to the error list: no list row for the mark at
// a storey (not calculated there), and a count left at 0 for a list divisor of 0.
inline constexpr const char* kNoListCode = "X79900";
inline constexpr const char* kZeroDivisorCode = "X79910";

// One bar size of the list (材種, 径).
struct BarSize {
  std::string material;
  int diameter = 0;
};

// A flight bar of the list: a size at a pitch (metres).
struct PitchBar {
  BarSize size;
  Currency pitch;
};

// A step bar: by count a step (size 1, 本数) or by pitch (size 2, metres).
struct StepBar {
  BarSize first, second;
  int count = 0;
  Currency pitch;
};

// Vertical (length in metres, count) or diagonal (count) reinforcement.
struct ExtraBar {
  BarSize size;
  Currency length;
  int count = 0;
};

// A landing bar position: two sizes at a pitch in millimetres.
struct LandingBar {
  BarSize first, second;
  int pitch = 0;
};

// The section of a mark at a storey, from its 階段リスト索引 row.
struct Section {
  std::string layers, landingLayers, shape, strength, formwork;  // ＳＷ指示, 踊り場ＳＷ指示, リスト指示, コンクリート強度, 型枠種別
  Currency thickness, tread, landingThickness, riser;            // 厚, 踏面, 踊り場厚, 蹴上 (m)
  PitchBar throughTop, throughBottom, zigzag1, zigzag2;
  StepBar stepTop, stepBottom;
  ExtraBar vertical1, vertical2, diagonal1, diagonal2;
  LandingBar shortTop, shortBottom, longTop, longBottom;
  std::string markPrint;      // 記号印刷
  std::int64_t aggregate = 0;  // 集計部位コード
};

// 階段リスト索引 read once: the first row of an element, storey and mark; the stairs compare a
// mark with its leading blanks dropped too (MarkMatch::Trimmed). Every row's section is read, so
// a fault in any row stops the step.
class StairsIndex {
 public:
  explicit StairsIndex(platform::db::Connection& project);
  const Section* find(int element, int storey, const std::string& mark) const;

 private:
  lists::index::readers::StairIndex index_;
  std::vector<Section> sections_;  // by row of index_
};

// A take-off row of the group, its fields as read (mm, counts and indicators).
struct TakeoffRow {
  std::string seq;
  double length = 0, height = 0, width = 0, left = 0, right = 0, places = 0;
  double shortSide = 0, longSide = 0, landingPlaces = 0, stop = 0;
  int connection = 0, shortConnection = 0, longConnection = 0;  // 接続指示, 短辺接続指示, 長辺接続指示
  platform::db::Value id;       // ＩＤ as a number, Null when blank
  std::int64_t structure = 1;   // 躯体区分 of the group's first row
  // Net width, slope length (m), set per storey by the passes.
  Currency netWidth() const;
  Currency slopeLength() const;
  // 個所 (or 踊場個所) as a multiple: 0 counts 1.
  int flightMultiple() const { return places == 0 ? 1 : static_cast<int>(places); }
  int landingMultiple() const { return landingPlaces == 0 ? 1 : static_cast<int>(landingPlaces); }
};

// A take-off number as a whole number (the mm of a length, a count).
inline std::int64_t whole(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }
// Millimetres as metres to centimetres.
Currency metresOf(double millimetres);
// The number of steps of a rise (mm) at the section's 蹴上: 0 for a 蹴上 of 0.
std::int64_t stepCount(double height, Currency riser);

// The mark group being handled.
struct Group {
  std::string mark, seq, place;  // 記号, ＳＥＱ and 場所名 of its first row
  std::int64_t count = 0;        // the places total, in 通り倍数
  std::vector<TakeoffRow> rows;
};

class StairsRun : public common::ElementRun {
 public:
  StairsRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
            const common::ProjectConditions* conditions = nullptr);

  const shell::lookups::TeichakuCache* anchorage = nullptr;  // none: every rule length 0
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  shell::KizamiBand band;

  const shell::lookups::StoreyCache& storeys;
  StairsIndex index;
  platform::db::Rows standards;  // 階段基準's row (none: every standard reads 0)

  Group group;
  int storey = 0;
  const Section* section = nullptr;
  const TakeoffRow* row = nullptr;

  std::string where() const override;

  // A list value of 0 that a count divides by (a pitch, 蹴上): the count is 0, the take-off row
  // goes to the error list and the step's note says which.
  void zeroDivisor(std::string_view setting);
  // The steps of a take-off row's flight at the section's 蹴上 (a 蹴上 of 0: none, noted).
  std::int64_t steps(const TakeoffRow& t);

  // A value of 階段基準; 0 or "" when there is no row, no column or a Null.
  std::int64_t standard(std::string_view column) const;
  Currency standardMoney(std::string_view column) const;
  std::string standardText(std::string_view column) const;
  // 鉄筋区分 of a material code ("1" to "35"); nothing for another code or a material without a row.
  std::optional<std::int64_t> barClass(std::string_view material) const;

  // The row every stairs row starts from: the header of the group, storey and take-off row, the
  // kind (部材コード), every other column of the stairs rows 0 or " ".
  result::ResultRow rowFor(int kind) const;
  // Writes the row with the section's aggregate code and 記号印刷.
  void write(result::ResultRow& r);

 private:
  const platform::db::Value& standardValue(std::string_view column) const;
};

// The passes, per storey of the group for every take-off row (concrete.cpp, formwork.cpp, bars.cpp).
void Kaidan_Con(StairsRun& run);
void Kaidan_Kata(StairsRun& run);
void Kaidan_Tekkin(StairsRun& run);

}  // namespace estimator::calc::stairs
