#include "planeditor/commands/earthwork/soil_calculation.h"

#include <exception>
#include <system_error>

#include "planeditor/calc/calc_output.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/faults/kill_point.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace planeditor::commands::earthwork {

namespace fs = std::filesystem;
namespace ce = ::planeditor::calc::earthwork;

bool hasUndefinedSoilMember(const platform::cad::Document& soil) {
  for (const platform::cad::ElementNo no : soil.elements()) {
    const platform::cad::Element* e = soil.element(no);
    if (!e || e->type != platform::cad::ElementType::Text || e->group.empty()) continue;
    if (platform::text::toHalfWidth(e->group).find("#未") != std::string::npos) return true;
  }
  return false;
}

namespace {

// The record of a set being put in place: its first line the way a killed swap is to be finished
// ("forward": every new file in place; "back": every old file), then a line a file, its name, a
// tab and 1 when an old file of the name was there before. It is written only once every new
// file is whole, and removed last.
constexpr const char* kForward = "forward";
constexpr const char* kBack = "back";

struct SetEntry {
  std::string name;
  bool hadOld = false;
};

fs::path at(const fs::path& folder, const std::string& name, const char* suffix) { return folder / fs::u8path(name + suffix); }

std::string recordText(const char* way, const std::vector<SetEntry>& entries) {
  std::string text = std::string(way) + "\n";
  for (const SetEntry& e : entries) text += e.name + (e.hadOld ? "\t1\n" : "\t0\n");
  return text;
}

// A name of the record that stays a plain file of the folder; anything else voids the record.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Whether a file of the folder is there, a link counted as a file (never followed).
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Puts each file back as its old self (the record's "back"): the old file where one was, no file
// where none was. A new file in place goes back to its "<name>.new" until every old one is back,
// so that a run killed here leaves every new file whole for a record still saying "forward".
void putOldSetBack(const fs::path& folder, const std::vector<SetEntry>& entries) {
  for (const SetEntry& e : entries) {
    const fs::path target = at(folder, e.name, ""), kept = at(folder, e.name, ".old"), fresh = at(folder, e.name, ".new");
    const bool placed = present(kept) || !e.hadOld;
    if (placed && present(target) && !present(fresh)) fs::rename(target, fresh);
    if (present(kept)) fs::rename(kept, target);
    platform::faults::killPoint("file_set.back");
  }
  std::error_code ec;
  for (const SetEntry& e : entries) fs::remove(at(folder, e.name, ".new"), ec);
}

}  // namespace

bool settleFileSet(const fs::path& folder) {
  const fs::path record = folder / kFileSetRecord;
  if (!present(record)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(record, ec))) return false;  // not ours: left alone
  const auto text = model::plan_files::readBytes(record);
  if (!text) return false;
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text->size();) {
    const std::size_t end = text->find('\n', start);
    if (end == std::string::npos) return false;  // every line of a whole record ends
    lines.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  if (lines.empty() || (lines[0] != kForward && lines[0] != kBack)) return false;
  std::vector<SetEntry> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t tab = lines[i].rfind('\t');
    if (tab == std::string::npos) return false;
    SetEntry e{lines[i].substr(0, tab), lines[i].substr(tab + 1) == "1"};
    if (!plainName(e.name)) return false;
    entries.push_back(std::move(e));
  }
  if (lines[0] == kBack) {
    putOldSetBack(folder, entries);
  } else {
    // Every new file whole before the record was written: put the rest in place.
    for (const SetEntry& e : entries)
      if (present(at(folder, e.name, ".new"))) fs::rename(at(folder, e.name, ".new"), at(folder, e.name, ""));
    for (const SetEntry& e : entries) fs::remove(at(folder, e.name, ".old"), ec);
  }
  fs::remove(record);
  return true;
}

bool writeFileSetWhole(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       const RenameFile& renameFile) {
  const RenameFile rename = renameFile ? renameFile : [](const fs::path& a, const fs::path& b) { fs::rename(a, b); };
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  const fs::path record = folder / kFileSetRecord;
  // What a killed run left: its swap finished the way its record says, then its stray files.
  try {
    settleFileSet(folder);
  } catch (const fs::filesystem_error&) {
    return false;
  }
  if (present(record)) return false;  // a record that is not a whole one of ours: the set is left as it is
  const auto removeNew = [&] {
    for (const auto& f : files) {
      fs::remove(at(folder, f.first, ".new"), ec);
      fs::remove(at(folder, f.first, ".new.tmp"), ec);
    }
  };
  for (const auto& f : files) fs::remove(at(folder, f.first, ".old"), ec);
  fs::remove(record.string() + ".tmp", ec);
  std::vector<SetEntry> entries;
  for (const auto& [name, bytes] : files) {
    entries.push_back({name, present(at(folder, name, ""))});
    if (!model::plan_files::writeBytesWhole(at(folder, name, ".new"), bytes)) {
      removeNew();
      return false;
    }
    platform::faults::killPoint("file_set.new");
  }
  if (!model::plan_files::writeBytesWhole(record, recordText(kForward, entries))) {
    removeNew();
    return false;
  }
  platform::faults::killPoint("file_set.recorded");
  // Swap file by file; a failure puts every old file back, the record saying so first.
  try {
    for (const auto& f : files) {
      const fs::path target = at(folder, f.first, "");
      if (present(target)) rename(target, at(folder, f.first, ".old"));
      rename(at(folder, f.first, ".new"), target);
      platform::faults::killPoint("file_set.swap");
    }
  } catch (const std::exception&) {
    // Without the "back" record a kill while putting back ends with the new set: whole too.
    model::plan_files::writeBytesWhole(record, recordText(kBack, entries));
    try {
      putOldSetBack(folder, entries);
      fs::remove(record, ec);
    } catch (const fs::filesystem_error&) {
      // The record stays for the next run, which finishes the putting back.
      return false;
    }
    removeNew();
    return false;
  }
  platform::faults::killPoint("file_set.placed");
  for (const auto& f : files) fs::remove(at(folder, f.first, ".old"), ec);
  fs::remove(record, ec);
  return true;
}

std::string soilBodyToCp932(const std::string& file, const std::string& utf8, std::vector<std::string>& dropped) {
  std::string out;
  std::size_t start = 0;
  int lineNo = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find("\r\n", start);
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
  int result = -1;
  std::string warning;
  try {
    ce::SoilRunOutput out;
    {
      const model::StatusShown status(c_.editor.status.get());
      status.update(0, {}, {});
      out = ce::runSoilGroups(model_, [&](int percent, const std::string& caption) { status.update(percent, {}, caption); });
    }
    out.skipped.insert(out.skipped.begin(), model_.skipped.begin(), model_.skipped.end());
    warning = ce::soilWarningText(out);
    if (!prepareFault_.empty()) warning = "計算準備 : " + prepareFault_ + (warning.empty() ? "" : "\r\n" + warning);
    std::vector<std::string> dropped;
    std::vector<std::pair<std::string, std::string>> files;
    const auto& groups = ce::soilGroups();
    for (std::size_t i = 0; i < groups.size(); ++i)
      files.emplace_back(groups[i].file, soilBodyToCp932(groups[i].file, out.bodies[i], dropped));
    for (const std::string& d : dropped) warning += (warning.empty() ? "" : "\r\n") + d;
    if (writeFileSetWhole(c_.editor.dataFolder(), files, rename)) result = 0;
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
  if (onTheWayBack) {
    command.commandEnd();
    c.messages.informTitled("ファイル保存 確認", kEnded);
  } else {
    c.messages.informTitled("", kEnded);
    command.commandEnd();
  }
}

}  // namespace planeditor::commands::earthwork
