#pragma once
// The floor data build: one 床資料計算 row per row of 床一般リスト索引 (spans, areas, concrete and
// formwork per m², up to 35 bar groups) and one 床資料鉄筋明細 row per bar kind of it. The slab,
// mat-slab and one-by-one steps and the derived-quantity pass read the rows afterwards.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::floor::data {

using platform::numeric::Currency;

// A fault of the input or of a setting that stops the floor data build; the text names it.
using FloorDataError = common::StepError;

inline constexpr int kBarGroups = 35;
inline constexpr std::size_t kDataHead = 20, kDataTail = 16;  // 床資料計算's columns around the groups

// The character of bar group k (1 to 35): "１" … "９", "Ａ" … "Ｚ".
std::string groupCharacter(int k);

// One bar set of a list row: a pair of bars and one pitch (m).
struct BarSet {
  std::string grade1 = " ", grade2 = " ";
  int d1 = 0, d2 = 0;
  Currency pitch;
};

// The list-index row in hand, its Nulls read as the build reads them.
struct ListRow {
  int element = 0, storey1 = 0, storey2 = 0;
  std::string mark, strength = " ", formwork = " ", swe = " ";
  Currency thickness, thickness2;
  int cantilever = 0;
  // [side 0 短辺 / 1 長辺][face 0 上 / 1 下][zone 0 端部 / 1 中央 / 2 柱列]
  std::array<std::array<std::array<BarSet, 3>, 2>, 2> bars{};
  Currency centre[2], clear[2];  // 芯寸法, 内法寸法 (a stored 0 reads as 1 m)
  int panels[2] = {0, 0};        // 短辺数, 長辺数
  std::string endRange;          // 端部範囲, trimmed
  std::optional<platform::db::Rows::Row> source;  // the index row, for the columns copied as they are
};

// The floor data row in hand.
struct FloorDataRow {
  Currency centreShort, centreLong, clearShort, clearLong, centreArea, clearArea;
  int panelsShort = 0, panelsLong = 0;
  Currency concreteRatio, beamFormworkDeduction, formworkRatio;
  int soffit = 0;
  std::string formwork = " ";
  Currency supportShort, supportLong;  // support widths of the anchorage rules
};

struct BarGroup {
  std::string grade = " ";
  int diameter = 0;
  Currency total;
};

// The direction in hand (1 short, 2 long side) and what its bars read.
struct Direction {
  int direction = 1;
  std::array<std::array<BarSet, 3>, 2> bars{};  // [face][zone]
  Currency centre, clear, otherCentre, otherClear;
  int panels = 0, otherPanels = 0;
  Currency endZone, middle;
};

// One detail row as written.
struct DetailRow {
  std::string name, grade;
  int diameter = 0;
  Currency length, anchorage, left, right, joints, jointLength, total, count, stepped, quantity;
};

class FloorDataRun : public common::ElementRun {
 public:
  FloorDataRun(platform::db::Connection& project, const shell::lookups::ProjectConditions* conditions = nullptr);

  const shell::lookups::TeichakuCache* anchorage = nullptr;
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  const shell::lookups::StoreyCache* storeys = nullptr;         // for the general-purpose list
  const shell::lookups::TekkinMeisyo2List* fullNames = nullptr;  // its bar names
  shell::KizamiBand band;

  platform::db::Rows standards;  // 床基準, its first row
  Currency slope1, slope2;       // 基礎基準 勾配１, 勾配２ (3 and 10 without)

  ListRow list;
  FloorDataRow row;
  std::optional<platform::db::Rows::Row> haunch;  // 礎版ハンチリスト索引 of a mat slab
  std::vector<BarGroup> groups;
  int branch = 0;  // 枝番 of the last detail row
  Direction dir;

  std::string where() const override;

  // A field of 床基準's first row; 0 or "" without.
  std::int64_t standard(std::string_view column) const;
  Currency standardMoney(std::string_view column) const;
  std::string standardText(std::string_view column) const;
  // A length group of 床基準 (stem + タイプ, 記号, 径倍, 長さ) for a bar.
  Currency groupLength(std::string_view stem, int diameter, const std::string& grade) const;
  // 1 deformed, 0 plain (a grade not in 物件概要３鉄筋 too), another class as stored.
  int barClass(const std::string& grade) const { return storedClass(grade).value_or(0); }
  // 鉄筋区分 of the grade's first row of 物件概要３鉄筋; nothing when the grade is not there.
  std::optional<int> storedClass(const std::string& grade) const;

  // The row's total length, stepped length and quantity from its parts (a 定尺計算有無 other
  // than 1 counts as 0).
  void completeDetail(DetailRow& d) const;
  // The stock-length laps of a bar of this length: none without a stock length.
  Currency stockLaps(int diameter, Currency length) const;
  // Appends a detail row and adds it to the groups; keep false discards it after the groups.
  void writeDetail(DetailRow& d, bool keep = true);
  // Appends the 床資料計算 row of the list row in hand with its groups.
  void writeFloorData();
  // Appends rows as given, a value per column in the tables' order (床資料計算: its columns
  // before the groups, the 35 groups, the columns after them).
  void insertFloorData(const std::vector<platform::db::Value>& v);
  void insertDetail(const std::vector<platform::db::Value>& v);
  // The haunch rows of mat slabs by mark and storey (first in 部位コード, 階コード order).
  void loadHaunches();
  std::optional<platform::db::Rows::Row> findHaunch(const std::string& mark, int from, int to) const;

 private:
  // 床基準's fields by column name, found once (the name folding is dear per bar row).
  const platform::db::Value* standardField(std::string_view column) const;
  mutable std::map<std::string, const platform::db::Value*, std::less<>> standardFields_;
  std::optional<lists::index::readers::FootingHaunchIndex> haunches_;  // the footing slabs' (部位コード 2)
  platform::db::Statement detail_, data_;
};

// Reads a list-index row (pitches in m; a stored span of 0 as 1 m).
ListRow readListRow(const platform::db::Rows::Row& r);
// The row's spans, areas and ratios (the thickness of a slab of two becomes their mean).
void Siryou_Keisan(FloorDataRun& run);
// The direction's bars, spans and zone widths.
void Houkou_Set(FloorDataRun& run, int direction);
// Every bar kind of the row in hand.
void Tekkin_Keisan(FloorDataRun& run);
// A diameter stepped up for a bar laid across others: 6 to 10 (deformed) or 9 (plain; a grade
// not in 物件概要３鉄筋 keeps 6), 9 and 10 to 13.
int steppedUpDiameter(const FloorDataRun& run, const std::string& grade, int diameter);
// The bars after the main bars: haunch, width-stop, cantilever, receiver, diagonal and tie bars.
void specialBars(FloorDataRun& run);

// The whole build; a cancel leaves the rows of the list rows done.
void YukaSiryou_Sakusei(FloorDataRun& run, platform::progress::ProgressSink& progress);
// The general-purpose list's marks added to the floor data (a key the build above wrote is left
// alone), through 床汎用リストワーク.
void YukaHanyou_Sakusei(FloorDataRun& run, platform::progress::ProgressSink& progress);

// The build as the run calls it: one transaction; the bars it could not count in one message
// after it.
void runFloorDataStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                      const shell::run::RunCaches& caches, const shell::KizamiBand& band,
                      const common::SkipWriter& writeSkipped = {});
// The general-purpose build as the run calls it, right after the floor data build.
void runGeneralFloorDataStep(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                             shell::UserPrompt& prompt, const shell::run::RunCaches& caches, const shell::KizamiBand& band,
                             const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::floor::data
