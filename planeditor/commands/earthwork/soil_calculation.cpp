/*
 * Runs the full earthwork calculation on the open plan and writes the results into the data
 * folder. commandPrepare fills the model and notes a preparation fault, soilAspCalculation runs
 * the groups on that model, converts their bodies to CP932 and writes them as one set, and
 * commandEnd empties the model and resets the guide, so they are called in that order. Skipped
 * items, dropped lines and a damaged set record gather in one warning text that is shown once,
 * after the work.
 */
#include "planeditor/commands/earthwork/soil_calculation.h"

#include <exception>
#include <system_error>

#include "planeditor/calc/calc_output.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace planeditor::commands::earthwork {

namespace fs = std::filesystem;
namespace ce = ::planeditor::calc::earthwork;

bool hasUndefinedSoilMember(const platform::cad::Document& soil) {
  for (const platform::cad::ElementNo no : soil.elements()) {
    const platform::cad::Element* e = soil.element(no);
    // Only the group name of a text element is examined; a text outside any group cannot make the
    // drawing count as undefined.
    if (!e || e->type != platform::cad::ElementType::Text || e->group.empty()) continue;
    // Both widths are brought to one form first, so a group holding "＃未" is found as well as one
    // holding "#未".
    if (platform::text::toHalfWidth(e->group).find("#未") != std::string::npos) return true;
  }
  return false;
}

bool writeFileSetWhole(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       const RenameFile& rename) {
  platform::files::FileSetWrite how;
  how.rename = rename;
  return platform::files::writeFileSetWhole(folder, files, how);
}

std::string soilBodyToCp932(const std::string& file, const std::string& utf8, std::vector<std::string>& dropped) {
  std::string out;
  std::size_t start = 0;
  int lineNo = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find("\r\n", start);
    // Must be worked out before end is moved to the text's end. For "ab\r\ncd" the first line has
    // end 2 and next 4, the last has both at 6, so a last line without a line end does not gain
    // one.
    const std::size_t next = end == std::string::npos ? utf8.size() : end + 2;
    if (end == std::string::npos) end = utf8.size();
    ++lineNo;
    try {
      out += platform::text::utf8ToCp932(std::string_view(utf8).substr(start, end - start));
      if (next != end) out += "\r\n";
    } catch (const platform::text::TextEncodingError&) {
      dropped.push_back(file + " " + std::to_string(lineNo) + "行目 : 変換できない文字 出力しません。");
    }
    start = next;
  }
  return out;
}

bool SoilCalculationCommand::commandPrepare() {
  bool state = false;
  try {
    model::grid::PlanGrid& grid = model::grid::planGrid(c_.editor);
    const model::grid::GridOps ops(c_.editor.plan, grid.model, grid.settings, grid.members, &c_.editor.soil);
    const ce::SoilCalcSource source{c_.editor.soil, ops, grid.model, c_.editor.data,
                                    model::plan_files::planSettings(c_.editor).plan.soil, &c_.editor.plan,
                                    c_.editor.dataFolder() / (c_.editor.start.planName + ::planeditor::calc::kRunOrder[2].suffix)};
    const model::StatusShown status(c_.editor.status.get(), "･･･[計算]準備(情報確認)中です･･･しばらくお待ちください");
    state = ce::prepareSoilCalculation(source, model_, &prepareFault_,
                                       [&status](int percent) { status.update(percent, {}, {}); });
  } catch (const std::exception&) {
    // Whatever was filled in before the exception is thrown away, so no half-built model is left
    // behind.
    model_ = {};
  }
  c_.manager.setComName("全計算");
  if (state) c_.manager.setGuide("･･･計算処理中です･･･メッセージ表示までしばらくお待ちください");
  return state;
}

int SoilCalculationCommand::soilAspCalculation() {
  try {
    if (hasUndefinedSoilMember(c_.editor.soil)) return 1;
  } catch (const std::exception&) {
    // The check itself failing is no refusal: the run goes on.
  }
  // Turns 0 only once the set is written, so a failed write and an exception both end as -1.
  int result = -1;
  std::string warning;
  try {
    ce::SoilRunOutput out;
    {
      // Held in a block of its own so that the status object is destroyed before the files are
      // written and the warning box opens.
      const model::StatusShown status(c_.editor.status.get());
      status.update(0, {}, {});
      out = ce::runSoilGroups(model_, [&](int percent, const std::string& caption) { status.update(percent, {}, caption); });
    }
    // Items skipped in the preparation come ahead of those skipped in the run, and must be merged
    // before the warning text is made from the list.
    out.skipped.insert(out.skipped.begin(), model_.skipped.begin(), model_.skipped.end());
    warning = ce::soilWarningText(out);
    if (!prepareFault_.empty()) warning = "計算準備 : " + prepareFault_ + (warning.empty() ? "" : "\r\n" + warning);
    std::vector<std::string> dropped;
    std::vector<std::pair<std::string, std::string>> files;
    const auto& groups = ce::soilGroups();
    // Body i is written under the file name of group i, so the run's bodies have to follow the
    // order of soilGroups().
    for (std::size_t i = 0; i < groups.size(); ++i)
      files.emplace_back(groups[i].file, soilBodyToCp932(groups[i].file, out.bodies[i], dropped));
    for (const std::string& d : dropped) warning += (warning.empty() ? "" : "\r\n") + d;
    if (writeFileSetWhole(c_.editor.dataFolder(), files, rename))
      result = 0;
    else if (platform::files::fileSetRecordDamaged(c_.editor.dataFolder()))
      warning += (warning.empty() ? "" : "\r\n") + platform::files::damagedRecordText(c_.editor.dataFolder());
  } catch (const std::exception&) {
    result = -1;
  }
  if (!warning.empty()) c_.messages.warn(warning);
  c_.soil.redraw();
  return result;
}

void SoilCalculationCommand::commandEnd() {
  c_.editor.soil.clearSelect();
  c_.soil.redraw();
  model_ = {};
  c_.manager.setComName("");
  c_.manager.setGuide("コマンドを選択してください");
  c_.plan.redraw();
}

void offerSoilCalculation(CommandContext& c, bool onTheWayBack) {
  const EarthworkDialogs* d = c.earthwork.get();
  if (!d || !d->askYesNo || !d->askYesNo("CSV出力", "土工事全計算を行いますか？")) return;
  SoilCalculationCommand command(c);
  command.commandPrepare();
  const int result = command.soilAspCalculation();
  // Information boxes; an empty title is the program's own.
  if (result == 1)
    c.messages.informTitled("", "RC図面に未定義部材有ります。全計算を行う事は出来ません");
  else if (result != 0)
    c.messages.informTitled("", "全計算に失敗しました");
  constexpr const char* kEnded = "土工事図面保存&計算処理終了";
  // On the way back the command is ended first and the box opens over the reset guide; after a
  // plain save the command name stays up until the box is closed.
  if (onTheWayBack) {
    command.commandEnd();
    c.messages.informTitled("ファイル保存 確認", kEnded);
  } else {
    c.messages.informTitled("", kEnded);
    command.commandEnd();
  }
}

}  // namespace planeditor::commands::earthwork
