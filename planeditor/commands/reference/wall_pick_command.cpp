#include "planeditor/commands/reference/wall_pick_command.h"

#include <string>

#include "planeditor/commands/reference/pair_pick_commands.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/pair_pick.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;

namespace {

class SpPickWallCommand : public PairPickCommand {
 public:
  explicit SpPickWallCommand(CommandContext& c)
      : PairPickCommand(c, mr::kWallPick, mr::kWallPairs, mr::kWallPickTexts, "拾い変換（壁）") {}

 protected:
  int show(mr::PairPickForm& form) override {
    const auto& hooks = referenceHooks(c_);
    return hooks.pickWall ? hooks.pickWall(form) : kScreenCancel;
  }
  // A rule colour whose complement is palette entry 12's admits that colour too.
  bool applyMask() override {
    return mr::applyPairMask(c_.editor, record_, mr::rulePivotOf(model::member::kWall));
  }
  // No outline came to the placement (no pair, no base line): the run failed.
  void report(const mr::PairRun& run) override {
    if (!run.tooFew && run.reached == 0) {
      c_.messages.warn(kPairRunFailed);
      return;
    }
    PairPickCommand::report(run);
  }
};

std::shared_ptr<Command> makeWallPick(CommandContext& c) { return std::make_shared<SpPickWallCommand>(c); }

constexpr CommandRow kWallPickRows[] = {{105, makeWallPick}};

}  // namespace

void registerWallPickCommand(CommandContext& context) { registerRows(context, kWallPickRows); }

}  // namespace planeditor::commands::reference
