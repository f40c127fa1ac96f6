#pragma once
// The slab and mat-slab steps: the take-off (スラブ拾い, 礎版拾い) grouped into slabs, each a main
// area with its sub-areas, multiplied out per storey against the floor data of each area's mark:
// concrete with its breakdown, formwork and a bar row per bar group (for slabs also the opening
// bars of the lines), into 計算.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::floor::slab {

using platform::numeric::Currency;

// The rows of 床資料計算 of one element code, by the collation key of 記号, in storey order:
// a storey's row is the first whose range covers it.
class FloorDataRows {
 public:
  FloorDataRows(platform::db::Connection& project, int element);
  std::optional<platform::db::Rows::Row> find(const std::string& mark, int storey) const;

 private:
  platform::db::Rows rows_;
  std::map<std::string, std::vector<std::size_t>> byMark_;
};

// What an area of a slab is priced by.
struct Area {
  std::string mark, seq, place, id, totalStorey;
  std::size_t firstLine = 0, endLine = 0;  // its lines [first, end)
  struct Piece {
    Currency x, y, a;  // X signed, Y, the rounded area
    int n = 1;
  };
  std::vector<Piece> pieces;
  Currency total, positive;  // T and P of a sub-area; S of the main area
  Currency foundation;       // the footings a mat slab's area leaves out
};

// What the two sheets differ in.
struct SlabKind {
  bool mat = false;
  int element = 9;           // of the floor data and 集計元部位コード
  const char* table = "スラブ拾い";
  const char* sheet = "S9";  // 区分 of the error list
  const char* caption = "スラブ計算";
  int paper = 6;             // 拾い用紙番号
  const char* skipCode = "S90900";
  const char* placeLabel = " 場所名:";  // the place's label on each area's progress line
};
inline constexpr SlabKind kSlab{};
inline constexpr SlabKind kMatSlab{true, 2, "礎版拾い", "S8", "礎版資料計算", 5, "S80900", " 通り名:"};

class SlabRun : public common::ElementRun {
 public:
  SlabRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
          const shell::lookups::ProjectConditions* conditions = nullptr, const SlabKind& kind = kSlab);

  SlabKind kind;

  const shell::lookups::TeichakuCache* anchorage = nullptr;
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  shell::KizamiBand band;
  const shell::lookups::StoreyCache& storeys;
  platform::db::Rows standards;  // 床基準, its first row
  FloorDataRows floorData;
  shell::lookups::BarMaterials materials;  // 物件概要５, the strength as the collation compares it

  platform::db::Rows lines;  // スラブ拾い less its comment lines, in キー order
  std::vector<Area> areas;   // 0 the main area, then the sub-areas
  Currency beams, columns;   // B and C of the main area (a mat slab: the area below beams)
  int structure = 1;         // 躯体区分 of the header line
  int storey = 0;
  const Area* area = nullptr;
  std::optional<platform::db::Rows::Row> data;  // the area's floor data row at the storey

  std::string where() const override;

  // A number of a take-off field: blank 0; text that is no number stops the step naming it.
  double number(std::size_t line, const char* field, int width) const;
  // A count field: 0 and blank count as 1.
  int places(std::size_t line, const char* field) const;

  void concrete(int breakdown, Currency height, Currency width, Currency length, int places, std::optional<Currency> given);
  void formwork(Currency ratio, Currency area);
  struct Bar {
    std::string name, grade;
    int diameter = 0;
    Currency length, anchorage, joints, jointLength, count;
    int places = 1, multiple = 1;
    bool stepped = false;
  };
  void bar(const Bar& b);

 private:
  result::ResultRow rowFor(int part) const;
};

// The whole step, of the run's kind (slabs or mat slabs).
void Surabu_Keisan(SlabRun& run, platform::progress::ProgressSink& progress);

// The step as the run calls it: one transaction, the areas without floor data in one message
// after it and on the error list.
void runSlabStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped,
                 const SlabKind& kind = kSlab);

}  // namespace estimator::calc::floor::slab
