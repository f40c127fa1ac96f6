#include "estimator/lists/index/index_builders.h"
#include "estimator/lists/index/readers/index_reader.h"

namespace estimator::lists::index {

namespace {

using shell::run::StepContext;
using shell::run::StepId;

void add(shell::run::StepRegistry& steps, StepId id, BuildResult (*builder)(BuildServices&), const IndexOptions& options) {
  steps.add(id, [builder, options](StepContext& ctx) {
    // The readers the steps share read the tables as they were: a build lets them go.
    ctx.caches.shared.get<readers::IndexCache>().clear();
    BuildServices services{ctx.project, ctx.progress, ctx.caches.storey, options.clock, &ctx.caches.shared.get<BuildTables>()};
    // A cancelled build has rolled its index back; the run sees the flag before its next row.
    builder(services);
  });
}

}  // namespace

void registerIndexSteps(shell::run::StepRegistry& steps, IndexOptions options) {
  add(steps, StepId::Sakuin_Kiso, &Sakuin_Kiso, options);
  add(steps, StepId::Sakuin_Hashira, &Sakuin_Hashira, options);
  add(steps, StepId::Sakuin_Hari, &Sakuin_Hari, options);
  add(steps, StepId::Sakuin_YukaIppan, &Sakuin_YukaIppan, options);
  add(steps, StepId::Sakuin_Void, &Sakuin_Void, options);
  add(steps, StepId::Sakuin_SobanHanchi, &Sakuin_SobanHanchi, options);
  add(steps, StepId::Sakuin_Kabe, &Sakuin_Kabe, options);
  add(steps, StepId::Sakuin_ChikaKabe, &Sakuin_ChikaKabe, options);
  add(steps, StepId::Sakuin_Kaidan, &Sakuin_Kaidan, options);
  add(steps, StepId::Sakuin_Parapet, &Sakuin_Parapet, options);
}

}  // namespace estimator::lists::index
