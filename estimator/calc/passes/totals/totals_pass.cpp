/*
 * Runs one totals call: the settings are loaded, the eight material steps gather their rows in the
 * shared context, and the regrouping and the later totals follow. The building call must come
 * before the exterior one, because it empties the tables of both kinds and can leave its ratio
 * groups in the hand-over. A stop is polled between steps; it skips the remaining steps except the
 * anchor plates, and what was written is still committed.
 */
#include "estimator/calc/passes/totals/totals_pass.h"

#include <optional>

#include "estimator/calc/passes/totals/totals_steps.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::calc::passes::totals {

namespace {

constexpr const char* kNameMaster = "Q80_ＲＣ名称マスター";
constexpr const char* kNameMasterAlias = "totals_names";

}  // namespace

std::vector<ConcreteName> nameMasterConcreteNames(platform::db::Connection& project) {
  // A project file opened outside a root, or a root that holds no name master, has no names to
  // give. A name master the root holds is read, and one that cannot be is the run's failure.
  if (!project.catalogued(kNameMaster)) return {};
  project.attachDatabase(kNameMaster, kNameMasterAlias);
  // Declared after the attach, so the detach happens on a normal return and also when the query
  // throws. The destructor swallows its own failure, since an exception leaving it during
  // unwinding would end the program.
  struct Detach {
    platform::db::Connection& c;
    ~Detach() {
      try {
        c.detachDatabase(kNameMasterAlias);
      } catch (...) {
      }
    }
  } detach{project};
  std::vector<ConcreteName> out;
  for (const auto row : project.query(std::string("SELECT コンクリート強度, ＭＲ名称 FROM \"") + kNameMasterAlias +
                                      "\".コンクリート名称 ORDER BY コンクリート強度"))
    out.push_back({shell::trimSpaces(platform::db::asText(row[0])), platform::db::asText(row[1])});
  return out;
}

void BuikaiBetu_Syukei(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                       shell::UserPrompt& prompt, const TotalsPassInput& input) {
  TotalsContext ctx(project, progress, prompt);
  ctx.exterior = input.kind != 0;
  ctx.prefix = ctx.exterior ? "外構" : "";
  auto grey = [&](int label) {
    if (input.greyLabel) input.greyLabel(label);
  };

  std::optional<platform::db::TransactionScope> tx;
  auto beginTx = [&] { tx.emplace(project, platform::db::TxMode::Immediate); };
  // The building call first drops groups left by an earlier run. The exterior call takes them by
  // move and then resets the source, because a moved-from optional still counts as holding a
  // value.
  if (input.handOver) {
    if (!ctx.exterior) {
      input.handOver->building.reset();
      ctx.readRatio = true;
    } else if (input.handOver->building) {
      ctx.buildingRatio = std::move(input.handOver->building);
      input.handOver->building.reset();
    }
  }

  if (progress.stopped()) {
    // A cancelled run still makes the anchor-plate totals of this call's kind.
    beginTx();
    // The plate totals need the element indicators and the first storey from this load. They round
    // no weights, so the decimals setting is not checked on this path.
    ctx.load(input.firstStorey, input.conditions);
    grey(kLabelElementStorey);
    grey(kLabelElement);
    grey(kLabelStorey);
    TeichakuPlate_Syukei(ctx);
    grey(kLabelMember);
    tx->commit();
    return;
  }

  // The name master is attached outside the pass's transaction (an attach cannot run inside one).
  if (input.concreteNames) ctx.concreteNames = input.concreteNames(project);
  beginTx();
  ctx.load(input.firstStorey, input.conditions);
  ctx.requireSettings();
  if (!ctx.exterior) {
    progress.begin("集計処理", 1, true);
    progress.item("");
    progress.detail("");
    for (const char* t : {"部位階別集計", "部位別集計定尺", "単重アンマッチ", "定着プレート部位階別集計", "外構部位階別集計",
                          "外構定着プレート部位階別集計", "躯体材料別集計"})
      project.exec(std::string("DELETE FROM ") + t);
  }
  ctx.rowCounter = 1;
  // Both calls write to one mismatch table, so the exterior call numbers on: with 3 rows left by
  // the building call it starts at 4.
  ctx.mismatchCounter =
      ctx.exterior ? platform::db::asInt(project.query("SELECT COUNT(*) FROM 単重アンマッチ")[0][0]) + 1 : 1;
  Con_Syukei(ctx);
  Kata_Syukei(ctx);
  Tekkin_Syukei(ctx);
  Gas_Syukei(ctx);
  Yousetu_Syukei(ctx);
  Wire_Syukei(ctx);
  Kikai_Syukei(ctx);
  YousetuTugite_Syukei(ctx);
  // The material groups have served their purpose after the eight steps and are freed here.
  // readRatio is set only when a hand-over was given, so the pointer below is not null.
  if (ctx.groups) {
    ctx.groups->material.clear();
    if (ctx.readRatio) {
      input.handOver->building = std::move(ctx.groups);
      ctx.groups.reset();
    }
  }

  const auto running = [&] { return !progress.stopped(); };
  // Either branch writes the collected rows, so a stop at this point still leaves the element and
  // storey table filled, only unmerged.
  if (running())
    BuikaiBetu_Saisyukei(ctx);
  else
    BuikaiBetu_Write(ctx);
  grey(kLabelElementStorey);
  if (running()) BuiBetu_Syukei(ctx);
  grey(kLabelElement);
  if (running()) KaiBetu_Syukei(ctx);
  grey(kLabelStorey);
  TeichakuPlate_Syukei(ctx);
  if (running() && !ctx.exterior) {
    TekkinKadai_Syukei(ctx);
    Kanzashi_Syukei(ctx);
  }
  if (running()) BuzaiBetu_Syukei(ctx);
  if (running() && ctx.exterior) {
    KutaiZairyou_Syukei(ctx);
    KouzouHiritu_Syukei(ctx);
  }
  grey(kLabelMember);
  tx->commit();
}

}  // namespace estimator::calc::passes::totals
