#pragma once
// What the ground-work dialog and the earthwork plan import dialog show and store: the
// ground-work standards (地業基準, millimetres), the earthwork options (the first row of
// 土工事オプション) and the slab marks with their ground-slab tick (地業部位スラブ). Each save is
// one transaction: a failure leaves every table as it was.
#include <array>
#include <string>
#include <vector>

#include "estimator/earthwork/groundwork/groundwork.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::groundwork {

// The names of the five standards rows, キー 1 to 5.
inline constexpr std::array<const char*, kPartCount> kStandardNames = {"基礎", "基礎大梁", "基礎小梁", "礎版", "土間"};

// One standards row in millimetres: 捨てコンクリート厚, 砂利地業厚, 出幅.
using StandardMillimetres = std::array<int, 3>;

// The options of 土工事オプション, each 0 or 1 (all 0 without a row; Null reads as 0).
struct EarthworkOptions {
  int detailed = 0;          // 根切り詳細式
  int rounding = 0;          // 根切りまるめ
  int byDepth = 0;           // 根切り深さ別
  int byPart = 0;            // 根切り部位別
  int beddingByPart = 0;     // 地業部位別
  int formwork = 0;          // 止め型枠有無
  int slabImport = 0;        // ＲＣ礎版取込 (always stored 0)
  int miscFootings = 0;      // 雑拾い基礎検索
  int storeyOneBeams = 0;    // ＧＢ選択指示
  int surplus = 0;           // 建設発生土
  int rubbleExcavation = 0;  // 根切りラップル
};

// A slab mark of the floor data with its ground-slab tick.
struct SlabMark {
  std::string mark;     // 記号 as the floor data holds it
  int part = 0;         // 地業部位 (1: its slabs are ground slabs)
  bool asIs = false;    // 記号印刷 "1": shown without the "S " prefix
  // The mark as the list shows it.
  std::string shown() const { return asIs ? mark : "S " + mark; }
};

std::array<StandardMillimetres, kPartCount> readStandards(platform::db::Connection& project);
EarthworkOptions readOptions(platform::db::Connection& project);
// The slab marks of 床資料計算 (部位コード 9, each mark once, in mark order) with the ticks of
// 地業部位スラブ.
std::vector<SlabMark> readSlabMarks(platform::db::Connection& project);

// A standards cell as typed: its number in millimetres (half away from zero), 0 for a text
// that is not a number.
int standardCell(const std::string& text);

// The ground-work dialog's save: 地業基準 rewritten, the slab marks, and of the options
// 地業部位別, 雑拾い基礎検索, ＧＢ選択指示 and 止め型枠有無.
void saveGroundworkSettings(platform::db::Connection& project, const std::array<StandardMillimetres, kPartCount>& standards,
                            const std::vector<SlabMark>& slabs, const EarthworkOptions& options);
// The earthwork plan import dialog's save: the slab marks and the nine options it shows
// (ＲＣ礎版取込 stored 0; ＧＢ選択指示, 雑拾い基礎検索 and 地業基準 untouched).
void savePlanImportSettings(platform::db::Connection& project, const std::vector<SlabMark>& slabs,
                            const EarthworkOptions& options);

}  // namespace estimator::earthwork::groundwork
