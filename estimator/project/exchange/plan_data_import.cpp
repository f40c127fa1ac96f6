#include "estimator/project/exchange/plan_data_import.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_error.h"
#include "platform/files/set_reading.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::exchange {

namespace fs = std::filesystem;
using shell::PromptIcon;

namespace {

struct Drawings {
  std::string plan, earthwork;
};
// The drawing extensions of a version: "7" the old ones, this version's otherwise.
Drawings drawingsOf(const std::string& version) { return version == "7" ? Drawings{".qox", ".qou"} : Drawings{".dav", ".qpu"}; }

std::string lowerTail(const std::string& name) {
  std::string t = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t;
}

std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

namespace {

bool planFileName(const fs::path& name, const Drawings& d) {
  const std::string tail = lowerTail(platform::text::utf8Text(name.filename()));
  return tail == d.plan || tail == d.earthwork || tail == ".ini" || tail == ".sys" || tail == ".csv";
}

}  // namespace

bool onlyPlanFiles(const fs::path& folder, const std::string& version) {
  const Drawings d = drawingsOf(version);
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    // A link is looked at as itself, never followed: the take-over refuses it, naming it.
    const fs::file_status st = e.symlink_status(ec);
    if (!fs::is_regular_file(st) && !fs::is_symlink(st)) return false;
    if (!planFileName(e.path(), d)) return false;
  }
  return !ec;
}

PlanTakeOver takeOverPlanData(const std::string& folderText, const std::string& version, const fs::path& planRoot,
                              shell::UserPrompt& prompt) {
  std::string source = trimmed(folderText);
  while (source.size() > 1 && (source.back() == '\\' || source.back() == '/')) source.pop_back();
  if (source.empty()) {
    prompt.show({"", "フォルダを選択して下さい。", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  const std::size_t cut = source.find_last_of("\\/");
  const std::string name = cut == std::string::npos ? source : source.substr(cut + 1);
  const fs::path from = platform::text::utf8Path(source);
  std::error_code ec;
  if (!shell::plan_sets::PlanDataSets::validSetName(name) || !fs::is_directory(from, ec) || !onlyPlanFiles(from, version)) {
    prompt.show({"", "Ver." + version + "の伏図データのみ存在するフォルダを指定してください。", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  if (platform::text::holdsControl(name)) {
    prompt.show({"", "伏図フォルダ名に制御文字（タブ、改行など）は使えません。", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  // A set under a name of the work beside the sets would be offered by no chooser.
  if (shell::plan_sets::isWorkEntryName(name)) {
    prompt.show({"", "「" + name + "」は作業中のデータに使う名前です．フォルダ名を変更して下さい．", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  const fs::path target = planRoot / platform::text::utf8Path(name);
  if (fs::exists(fs::symlink_status(target, ec))) {
    prompt.show({"", "同物件名の伏図データが存在します。", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  if (const std::string most = shell::plan_sets::setNameTooLong(planRoot, name); !most.empty()) {
    prompt.show({"", "伏図フォルダ名が長すぎます。" + most + "以内の名前のフォルダを指定してください。", PromptIcon::Exclamation});
    return PlanTakeOver::Refused;
  }
  const Drawings older = drawingsOf(version), current = drawingsOf("8");
  try {
    platform::files::makeFolders(planRoot);
    // Built in the set's work folder under its owner record, through the folder as made, and
    // renamed into place whole: what a killed take-over left is settled with the root, no chooser
    // offers it meanwhile, and a link another user puts in its place takes nothing.
    // What an earlier version's take-over of the set left (".<set>.takeover-<number>", no record)
    // is left as it stands: it may be that version's take-over at work on another computer.
    // The folder's files read as one whole (platform/files/set_reading.h), as they stand (no
    // writer of this version writes an older version's set): a link in it is no file of it and
    // refuses the take-over, naming it; each file is copied from the file the reading opened,
    // never through a link; a folder that changed as it was read is read again.
    // The folder the user named, wherever the links of the path typed lead (their own way to it),
    // is held where it then stands.
    std::error_code resolved;
    const fs::path folder = fs::canonical(from, resolved);
    std::optional<shell::plan_sets::SetWorkFolder> work;
    bool planFiles = true;
    platform::files::SetReading asItStands;
    asItStands.settle = false;
    const platform::files::SetReadEnd read = platform::files::readSetWhole(
        resolved ? from : folder,
        [&](platform::files::SetFiles& set) {
          work.reset();
          planFiles = std::all_of(set.entries().begin(), set.entries().end(),
                                  [&](const auto& e) { return e.file && planFileName(e.name, older); });
          if (!planFiles) return;
          work.emplace(planRoot, name, shell::plan_sets::SetWork::TakeOver);
          bool planRenamed = false, earthworkRenamed = false;
          for (const fs::path& entry : set.files()) {
            std::string file = platform::text::utf8Text(entry);
            const std::string tail = lowerTail(file);
            // The first drawing of each kind takes this version's extension.
            if (tail == older.plan && !planRenamed) {
              file = file.substr(0, file.size() - 4) + current.plan;
              planRenamed = true;
            } else if (tail == older.earthwork && !earthworkRenamed) {
              file = file.substr(0, file.size() - 4) + current.earthwork;
              earthworkRenamed = true;
            }
            work->folder().copyOpenFile(set.open(entry).fd(), from / entry, platform::text::utf8Path(file));
            platform::faults::killPoint("plan_takeover.file");
          }
        },
        asItStands);
    if (!read.whole()) {
      prompt.show({"", platform::files::setRefusalText(read, from, "伏図フォルダ「" + name + "」は", "読み込めません"),
                   PromptIcon::Exclamation});
      return PlanTakeOver::Refused;
    }
    if (!planFiles) {
      prompt.show({"", "Ver." + version + "の伏図データのみ存在するフォルダを指定してください。", PromptIcon::Exclamation});
      return PlanTakeOver::Refused;
    }
    work->place(target);
    platform::faults::killPoint("plan_takeover.placed");
    return PlanTakeOver::Done;
  } catch (const fs::filesystem_error& e) {
    prompt.show({"", platform::files::fileErrorText(e.code(), e.path1()), PromptIcon::None});
    return PlanTakeOver::Failed;
  } catch (const std::exception& e) {
    prompt.show({"", e.what(), PromptIcon::None});
    return PlanTakeOver::Failed;
  }
}

}  // namespace estimator::project::exchange
