#pragma once
// The context that every step of the totals pass shares for one call (building or exterior
// works): the table prefix, the first-storey code, the rebar settings, the running counters and
// the caches of loss rates, concrete names and element indicators. One object, handed to each
// step; nothing of it outlives the call.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/passes/totals/material_names.h"
#include "estimator/calc/passes/totals/result_groups.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes::totals {

using platform::numeric::Currency;

// A failure of a totals step: the run fails with it (the message names what was wrong).
struct TotalsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LossRate {
  std::string material;  // trimmed
  std::int64_t diameter = 0;
  Currency percent;
};

struct ConcreteName {
  std::string strength;  // trimmed
  std::string name;      // ＭＲ名称
};

// Reads the concrete names of the name master in strength order; the program's source attaches
// the name master to the project connection.
using ConcreteNameSource = std::function<std::vector<ConcreteName>(platform::db::Connection&)>;

struct TotalsContext {
  TotalsContext(platform::db::Connection& c, platform::progress::ProgressSink& p, shell::UserPrompt& u)
      : db(c), progress(p), prompt(u) {}

  platform::db::Connection& db;
  platform::progress::ProgressSink& progress;
  shell::UserPrompt& prompt;

  bool exterior = false;
  std::string prefix;          // "" or "外構"
  int firstStorey = 0;         // storey code of the storey named "1"; 0 when none
  int rebarDecimals = 2;       // 3 when 鉄筋小数区分 is not 0
  int rebarUnit = 0;           // 0 t, 1 kg, else m
  bool rebarDecimalsEmpty = false;  // the 計算情報 row holds no 鉄筋小数区分
  std::string barLetter = "D"; // "T" with the international-rebar flag
  std::int64_t rowCounter = 1;
  std::int64_t mismatchCounter = 1;
  std::vector<LossRate> lossRates;
  std::vector<ConcreteName> concreteNames;
  std::map<std::int64_t, std::int64_t> indicators;  // 部位コード → 垂直水平指示
  // The groups of this call's result table, read by the first material total for all of them
  // (and for the structure-ratio totals); the building's ratio groups on the exterior call, when
  // the building call of the run handed them on.
  std::optional<ResultGroups> groups;
  std::optional<ResultGroups> buildingRatio;
  // The building call: its ratio groups are read too, for the exterior call.
  bool readRatio = false;
  // The rows of the prefixed 部位階別集計 (its columns in table order, element_storey.cpp): as
  // the material totals made them, then as the regrouping wrote them. The regrouping and the
  // element and storey totals group these instead of reading the table back; a few thousand rows
  // whatever the building's size.
  std::vector<std::vector<platform::db::Value>> elementStorey;
  std::map<std::int64_t, std::string> letters;      // 部位コード → 部位文字

  std::string table(const std::string& name) const { return prefix + name; }

  // A totals step on the progress form: its caption on the detail line, the title and item
  // lines empty, the bar at 0 of `max`.
  void stepCaption(const std::string& caption, int max) {
    progress.begin("", max, true);
    progress.item("");
    progress.detail(caption);
  }

  // The storey adjustment of horizontal members: indicator 0 (or an element that is not in
  // 部位名称) keeps the storey, 1 puts it one storey lower (storey 1 stays 1), any other gives 0.
  std::int64_t Kai_Hosei(std::int64_t element, std::int64_t storey) const;
  // 1 above ground (the adjusted storey is not below the first storey), else 0.
  std::int64_t aboveGround(std::int64_t adjustedStorey) const { return adjustedStorey >= firstStorey ? 1 : 0; }
  // The loss rate of the first cached row with this trimmed material and diameter; 0 when none.
  Currency LossRitu_Get(const std::string& material, std::int64_t diameter) const;
  // The cost-system name of the first entry whose strength equals the trimmed strength.
  const std::string* concreteName(const std::string& strength) const;

  // Fills the caches and settings that do not depend on the call's kind; the international flag
  // is the run's (conditions loaded) or else the project's.
  void load(int firstStoreyCode, const shell::lookups::ProjectConditions* conditions = nullptr);
  // Fails (TotalsError) where the settings loaded cannot be totalled with.
  void requireSettings() const;

  // The project's material names, read at the first ask.
  const MaterialNames& materialNames() {
    if (!materials) materials.emplace(db);
    return *materials;
  }
  std::optional<MaterialNames> materials;
};

// The next 連番 of a table that holds it as a smallint in the stored files: no limit is kept
// here; the key stays unique because every step numbers its rows from 1.
inline std::int64_t next(std::int64_t& counter) { return counter++; }

// The unit weight (物件単重.重量) of a bar material and diameter, each pair looked up once: a
// pass asks for it once a total row, a few pairs over and over, and on the server each look-up
// is a round trip and a scan of the table (1,356 of them at 1/16 of the bench building). The
// table does not change while the totals run. Null when the table has no row for the pair.
class UnitWeights {
 public:
  explicit UnitWeights(platform::db::Connection& db)
      : lookup_(db.prepare("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2 ORDER BY rowid LIMIT 1")) {}
  platform::db::Value of(const platform::db::Value& material, const platform::db::Value& diameter) {
    for (const Seen& s : seen_)
      if (s.material == material && s.diameter == diameter) return s.weight;
    lookup_.bindAll({material, diameter});
    platform::db::Value weight;
    if (lookup_.step()) weight = lookup_.column(0);
    lookup_.reset();
    seen_.push_back({material, diameter, weight});
    return weight;
  }

 private:
  struct Seen {
    platform::db::Value material, diameter, weight;
  };
  platform::db::Statement lookup_;
  std::vector<Seen> seen_;
};

}  // namespace estimator::calc::passes::totals
