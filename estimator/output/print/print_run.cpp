#include "estimator/output/print/print_run.h"

#include "estimator/shell/run/result_reset.h"
#include "estimator/shell/db_objects.h"
#include "platform/memory/heap.h"
#include "platform/report/core/page_spool.h"

namespace estimator::output::print {

std::unique_ptr<ReportBuilder> BuilderRegistry::create(int code) const {
  const auto it = factories_.find(code);
  return it == factories_.end() ? nullptr : it->second(code);
}

std::string buildFailedText(int code, const std::string& cause) {
  std::string text = "「" + reportName(code) + "」を作成できませんでした。";
  if (!cause.empty()) text += "\n" + cause;
  return text;
}

namespace {

void failed(PrintEnv& env, int code, const std::exception& e) {
  env.prompt.show({kPrintTitle, buildFailedText(code, shell::errorText(e)), shell::PromptIcon::Critical});
}

// Title and settings; false (after a message for a database failure) when the run cannot start.
bool prepareRun(PrintEnv& env, PrintState& state) {
  try {
    state.title = Get_Title(env.project);
    return Prt_Read(env.project, env.names, env.guide, env.prompt, state) == ReadOutcome::Loaded;
  } catch (const std::exception& e) {
    env.prompt.show({kPrintTitle, std::string("印刷設定を読み込めませんでした。\n") + shell::errorText(e),
                     shell::PromptIcon::Critical});
    return false;
  }
}

// A ticked report no builder makes is refused by name before the first page (a setting saved
// before, or written by another program): the run prints the others instead of leaving it out
// unsaid.
void refuseUnbuilt(PrintEnv& env, PrintState& state) {
  std::string names;
  for (int code = 0; code < kReportCount; ++code)
    if (state.settings.flags[static_cast<std::size_t>(code)] && !env.builders.has(code)) {
      names += "\n「" + reportName(code) + "」";
      state.leftOut.push_back(code);
    }
  if (!names.empty())
    env.prompt.show({kPrintTitle, "次の帳票は作成できないため印刷しません。" + names, shell::PromptIcon::Information});
}

// The reports that read no result table: the overview, the standards list and the error list.
bool readsResults(int code) { return code > 2; }

// After a run that did not finish the ticked reports of results are refused, the state named,
// and the others printed: the error list of a cancelled run is still the one its checks wrote.
void refuseUnfinished(PrintEnv& env, PrintState& state) {
  const std::string refusal = shell::run::unfinishedResultsRefusal(env.project);
  if (refusal.empty()) return;
  std::string names;
  for (int code = 0; code < kReportCount; ++code) {
    auto flag = state.settings.flags[static_cast<std::size_t>(code)];
    if (!flag || !readsResults(code) || !env.builders.has(code)) continue;
    names += "\n「" + reportName(code) + "」";
    state.settings.flags[static_cast<std::size_t>(code)] = false;
    state.leftOut.push_back(code);
  }
  if (!names.empty()) env.prompt.show({kPrintTitle, refusal + "\n印刷しない帳票:" + names, shell::PromptIcon::Exclamation});
}

}  // namespace

bool Prt_Main(PrintEnv& env, PrintOutput& output, PrintState& state) {
  state.leftOut.clear();
  if (!prepareRun(env, state)) return false;
  refuseUnbuilt(env, state);
  try {
    refuseUnfinished(env, state);
  } catch (const std::exception& e) {
    env.prompt.show({kPrintTitle, std::string("計算処理の状態を読めませんでした。\n") + shell::errorText(e), shell::PromptIcon::Critical});
    return false;
  }
  // The reports are made one after another, each reading and letting go of its building's rows
  // (the helpers' read-ahead among them): what the run keeps between two is what the next holds.
  platform::memory::keepLargeBlocksApart();
  return state.batch == 1 ? Prt_Batch(env, output, state) : Prt_Each(env, output, state);
}

bool Prt_Each(PrintEnv& env, PrintOutput& output, PrintState& state) {
  state.cancel = false;
  PrintJob job{env.project, state, env.names, {}, env.openNameMaster};
  for (int code : eachOrder()) {
    if (state.settings.flags[static_cast<std::size_t>(code)] && env.builders.has(code)) {
      std::unique_ptr<ReportBuilder> builder;
      try {
        builder = env.builders.create(code);
        if (builder->prepare(job) && output.single(code, *builder, state) == PrintOutput::Outcome::Cancel)
          state.cancel = true;
      } catch (const std::exception& e) {
        // Said, and the run goes on with the next report; the run is known to be without it.
        failed(env, code, e);
        state.leftOut.push_back(code);
        if (builder && builder->failureEndsRun()) {
          output.eachEnd(state);
          return false;
        }
      }
      builder.reset();
      platform::memory::giveBackFreedHeap();  // what the report's making freed, before the next
    }
    if (state.cancel) break;
  }
  return output.eachEnd(state);
}

bool Prt_Batch(PrintEnv& env, PrintOutput& output, PrintState& state) {
  state.cancel = false;
  int chosen = 0;
  for (bool f : state.settings.flags) chosen += f ? 1 : 0;
  state.runningPageNo = state.firstPageNo;
  state.batchPageCount = 0;
  if (chosen == 0) return false;
  PrintJob job{env.project, state, env.names, {}, env.openNameMaster};
  env.progress.begin(" ", chosen, false);
  platform::report::core::AppendingSink batch(output.batchSink(state));
  // Each report is made whole before its pages join the batch: they wait in a work file of the
  // run, not in memory, so that a report of thousands of pages holds one. One that fails is said
  // and adds no pages, and the batch goes on with the next, numbering on from the pages joined.
  platform::report::core::PageSpool pages;
  // The batch cannot go on (the output refused a page, the work file failed): said, and ended.
  const auto stop = [&](int code, const std::string& cause) {
    env.progress.end();
    failed(env, code, std::runtime_error(cause));
    output.batchEnd(-1, state);
    return false;
  };
  for (int code : state.printOrder) {
    const ReportCode* r = reportCode(code);
    if (!r) continue;
    if (!state.settings.flags[static_cast<std::size_t>(code)] || !env.builders.has(code)) continue;
    env.progress.item(std::string(r->batchCaption));
    pages.clear();
    const long firstNumber = state.runningPageNo;
    bool made = false;
    try {
      std::unique_ptr<ReportBuilder> builder = env.builders.create(code);
      if (builder->prepare(job)) {
        platform::report::core::runReport(builder->layout(), builder->handler(), pages);
        if (pages.failed()) return stop(code, pages.errorText());
        made = true;
        if (builder->resetsRunningPageNo()) state.runningPageNo = state.firstPageNo + batch.count() + pages.count();
      }
    } catch (const std::exception& e) {
      state.runningPageNo = firstNumber;
      failed(env, code, e);
      state.leftOut.push_back(code);
    }
    if (made && !pages.sendTo(batch))
      return stop(code, pages.failed()                      ? pages.errorText()
                        : !output.batchRefusal().empty() ? output.batchRefusal()
                                                         : std::string("頁を出力できませんでした。"));
    // What the report's making freed goes back before the next report (and the printer's
    // writer at the end) is made.
    platform::memory::giveBackFreedHeap();
    env.progress.step();
  }
  env.progress.end();
  state.batchPageCount = batch.count();
  return output.batchEnd(batch.count(), state);
}

}  // namespace estimator::output::print
