#include "planeditor/commands/calc/calculation_command.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "planeditor/calc/calc_output.h"
#include "planeditor/calc/prepare.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace planeditor::commands::calc {

namespace {

namespace pc = planeditor::calc;

// The drawing lock held for a scope, released on every path out of it.
class DrawLock {
 public:
  explicit DrawLock(DrawingControl& control) : control_(control) { control_.setDrawLock(true); }
  ~DrawLock() { control_.setDrawLock(false); }
  DrawLock(const DrawLock&) = delete;
  DrawLock& operator=(const DrawLock&) = delete;

 private:
  DrawingControl& control_;
};

// The calculation tables, emptied when the run ends however it ends.
struct Tables {
  pc::tbl::CalcTables tables;
  ~Tables() { pc::clearCalculation(tables); }
};

// The bad-placement message and the question, through the window's message boxes.
class Questions : public pc::CalcQuestions {
 public:
  explicit Questions(MessageBox& m) : m_(m) {}
  bool stopAfterBadPlacement(int kind, int floorPosition, const std::string& x, const std::string& y) override {
    m_.warnTitled("伏図計算", std::to_string(floorPosition) + pc::badPlacementText(kind) + "\r通り名 X : " + x +
                                 "\r通り名 Y : " + y);
    return m_.askYesNoWarning("", "伏図計算を中止してもいいですか？");
  }

 private:
  MessageBox& m_;
};

// The text in the exchange files' code page; nullopt for a text that code page cannot hold.
std::optional<std::string> exchangeBytes(const std::string& utf8) {
  try {
    return platform::text::utf8ToCp932(utf8);
  } catch (const platform::text::TextEncodingError&) {
    return std::nullopt;
  }
}

}  // namespace

std::size_t longestCalculatedSetName(const std::filesystem::path& folder) {
  std::size_t longest = std::string_view(kMiscFile).size();
  for (const pc::KindStep& step : pc::kRunOrder) longest = std::max(longest, std::string_view(step.suffix).size());
  return platform::files::nameRoom(folder, longest + platform::files::kNewFileEnd.size());
}

std::optional<std::string> undefinedMarkKind(const platform::cad::Document& plan) {
  for (const platform::cad::ElementNo no : plan.elements()) {
    const platform::cad::Element* e = plan.element(no);
    if (!e || e->type != platform::cad::ElementType::Group) continue;
    // Marks are compared without regard to case or width: "＃" is "#".
    const std::string name = platform::text::toHalfWidth(e->heads);
    if (name.find("#未") == std::string::npos && name.find("#無") == std::string::npos) continue;
    if (name.size() > 1 && name[1] == '#') return name.substr(0, 1);
    if (name.size() > 2 && name[2] == '#') return name.substr(0, 2);
    return std::string();
  }
  return std::nullopt;
}

std::string refusalKindName(const std::string& kindNumber) {
  static const char* names[] = {"独立基礎", "連続基礎", "礎版", "床", "柱", "SB柱", "梁",
                                "壁", "パラペット", "階段", "壁開口(寸法)", "壁開口(建具)", "耐圧開口", "床開口"};
  if (kindNumber.empty() || kindNumber.find_first_not_of("0123456789") != std::string::npos) return {};
  const int k = std::stoi(kindNumber);
  return k >= 1 && k <= 14 ? names[k - 1] : std::string();
}

CalculationCommand::Outcome CalculationCommand::runCalculation() {
  model::EditorContext& editor = c_.editor;
  if (const auto kind = undefinedMarkKind(editor.plan)) {
    c_.messages.warn("記号無または未定義の部材が存在するため処理を中止します。( " + refusalKindName(*kind) + " )");
    return Outcome::Failed;
  }
  if (!c_.messages.askOkCancelTitled("計算開始確認", "全部材の計算と出力を行います。宜しいですか？"))
    return Outcome::Cancelled;
  // Saved as the save command saves it (grid header, member codes, reference drawing), so the
  // plan on disk matches the result files.
  if (model::plan_files::savePlan(editor)) c_.messages.warnTitled("ファイル保存不正", "作業物件の図面の保存に失敗しました");

  const DrawLock lock(c_.plan);
  Tables t;
  const pc::PlanSource source{editor.plan, editor.data, model::grid::planGrid(editor).model, editor.spProperty};
  {
    const model::StatusShown status(editor.status.get());
    if (!pc::prepareCalculation(source, t.tables,
                                [&](int percent, const std::string& text) { status.update(percent, {}, text); }))
      return Outcome::Failed;
  }
  c_.manager.setComName("全計算");
  c_.manager.setGuide("･･･計算処理中です･･･メッセージ表示までしばらくお待ちください");

  Questions questions(c_.messages);
  pc::CalcRun run{t.tables, editor.data, source.grid, editor.plan, questions, {}};
  run.groundLine = model::plan_files::planSettings(editor).plan.soil.soilGlLine;
  pc::RunOutput out;
  {
    const model::StatusShown status(editor.status.get());
    status.update(0, {}, {});
    out = pc::outputAllKinds(run, [&](int percent, const std::string& text) { status.update(percent, {}, text); });
  }
  // The result files and the miscellaneous file go into the data folder as one set, all new or
  // all as they were, so that a run killed part-way never leaves files of two runs for the
  // estimator's import. A file that cannot be put into the code page keeps what it held and
  // fails its kind.
  const std::string& plan = editor.start.planName;
  std::vector<std::pair<std::string, std::string>> files;
  bool written = true;
  for (const pc::KindFile& f : out.files) {
    if (auto bytes = exchangeBytes(f.body)) {
      files.emplace_back(plan + f.suffix, std::move(*bytes));
      continue;
    }
    out.failed[static_cast<std::size_t>(f.kind)] = true;
    written = false;
  }
  if (auto bytes = exchangeBytes(out.misc))
    files.emplace_back(kMiscFile, std::move(*bytes));
  else
    written = false;
  std::string why;
  std::error_code code;
  platform::files::FileSetWrite how;
  how.error = &why;
  how.code = &code;
  if (!platform::files::writeFileSetWhole(editor.dataFolder(), files, how)) {
    // Nothing was written: every kind of the set keeps its file and fails.
    for (const pc::KindFile& f : out.files) out.failed[static_cast<std::size_t>(f.kind)] = true;
    written = false;
    // A set an earlier version let take a longer name than its files may be named after.
    if (const std::size_t most = longestCalculatedSetName(editor.dataFolder());
        code == std::errc::filename_too_long && plan.size() > most)
      why = "伏図データ名「" + plan + "」が長すぎるため、全計算の結果を書き込めません。伏図データ名を" +
            platform::files::mostNameText(most) + "以内に変更してください。";
  }
  if (!written) {
    // A file that could not be written names its kind in the list as well.
    out.failureText = pc::failureList(out.failed);
    for (const pc::LineFailure& f : run.lineFailures) {
      if (!out.failureText.empty()) out.failureText += "\r\n";
      out.failureText += pc::memberFailureLine(f);
    }
    if (!why.empty()) out.failureText += (out.failureText.empty() ? "" : "\r\n") + why;
  }
  if (!out.failureText.empty()) c_.messages.warn(out.failureText);
  return written ? Outcome::Done : Outcome::Failed;
}

bool CalculationCommand::execute() {
  Outcome outcome = Outcome::Failed;
  try {
    outcome = runCalculation();
  } catch (const std::exception&) {
    outcome = Outcome::Failed;
  }
  if (outcome == Outcome::Done) c_.messages.informNotice("全計算が終了しました。");
  if (outcome == Outcome::Failed) c_.messages.informTitled("全計算 不正", "全計算に失敗しました");
  c_.editor.plan.clearSelect();
  c_.plan.redraw();
  return true;
}

namespace {

std::shared_ptr<Command> makeCalculation(CommandContext& c) { return std::make_shared<CalculationCommand>(c); }

constexpr CommandRow kCalcCommandRows[] = {{91, makeCalculation}};

}  // namespace

void registerCalcCommands(CommandContext& context) { registerRows(context, kCalcCommandRows); }

}  // namespace planeditor::commands::calc
