#include "estimator/project/archives/project_archive_restore.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

#include "estimator/data/file_mark.h"
#include "estimator/data/schema.h"
#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/work_files.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/project_name.h"
#include "estimator/project/operations/creation_leftovers.h"
#include "estimator/project/operations/lzh_helpers.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using platform::text::utf8Text;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

const char* const kNotOurs = "このﾌｧｲﾙはＶ６ﾃﾞｰﾀではありません。";

std::string dayOf(const fs::path& file) {
  const std::string t = fileWrittenAt(file);
  return t.size() >= 10 ? t.substr(0, 10) : t;
}

}  // namespace

std::vector<SaveEntry> listSaves(const fs::path& folder) {
  std::vector<SaveEntry> saves;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = utf8Text(e.path().filename());
    std::error_code ec;
    if (!e.is_regular_file(ec) || !name.starts_with("Q80_") || !name.ends_with("001")) continue;
    saves.push_back({name, dayOf(e.path())});
  }
  std::sort(saves.begin(), saves.end(), [](const SaveEntry& a, const SaveEntry& b) {
    return a.date != b.date ? a.date > b.date : a.name < b.name;
  });
  return saves;
}

std::optional<std::string> sideFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Written in CP932; read as UTF-8 when it is valid UTF-8, as the archive's names are.
  std::string text = raw;
  bool utf8 = true;
  for (std::size_t i = 0; i < raw.size() && utf8;)
    utf8 = !platform::text::isEscapedByte(platform::text::nextCodePoint(raw, i));
  if (!utf8) {
    try {
      text = platform::text::cp932ToUtf8(raw);
    } catch (const platform::text::TextEncodingError&) {
      throw std::runtime_error("付属ファイルの文字を読めません: " + utf8Text(file.filename()));
    }
  }
  // Lines joined with CR LF, none after the last.
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') joined += "\r\n";
    else joined += text[i];
  }
  if (joined.ends_with("\r\n")) joined.resize(joined.size() - 2);
  if (joined == "Null") return std::nullopt;
  return joined;
}

std::int32_t sideFileColour(const std::optional<std::string>& text) {
  if (!text) return kWhite;
  std::string t = *text;
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  if (t.empty()) return kWhite;
  std::size_t at = 0;
  try {
    const long long v = std::stoll(t, &at);
    if (at != t.size() || v < INT32_MIN || v > INT32_MAX) return kWhite;
    return static_cast<std::int32_t>(v);
  } catch (const std::exception&) {
    return kWhite;
  }
}

std::optional<fs::path> extractSave(const ConnectionState& state, shell::UserPrompt& prompt, const fs::path& firstPart,
                                    PartPicture picture, const std::string& title, RestoreWorkFolder& cleanUp) {
  const fs::path work = state.localPath(state.Temp2Dir);
  const fs::path lzh = state.localPath(state.Temp2LzhDir);
  operations::Del_LocalLzhTemp(state);
  std::error_code ec;
  // The project's data passes through both: nobody but the user reads them.
  fs::create_directories(lzh, ec);
  fs::permissions(lzh, fs::perms::owner_all, fs::perm_options::replace, ec);
  fs::create_directories(work, ec);
  try {
    cleanUp.joinFolder.emplace(work, "restore-", "restore.pid");
  } catch (const std::exception& e) {
    prompt.show({title, std::string(kRestoreFailed) + "\n" + e.what(), PromptIcon::None});
    return std::nullopt;
  }
  const JoinResult joined = joinParts(firstPart, cleanUp.joinFolder->path(), picture, prompt);
  cleanUp.archive = joined.archive;
  if (joined.outcome != JoinOutcome::Joined) {
    // A bad part or archive names itself in the one shape of a bad file.
    const std::string cause = joined.cause.empty()                      ? ""
                              : joined.outcome == JoinOutcome::Missing ? "\n" + joined.cause + "。"
                                                                       : "\n" + joined.cause;
    prompt.show({title, std::string(kRestoreFailed) + cause, PromptIcon::None});
    return std::nullopt;
  }
  try {
    platform::archive::lhaExtractFlat(joined.archive, lzh);
    fs::remove(joined.archive, ec);
    platform::faults::killPoint("archive_restore.extracted");
  } catch (const platform::archive::LhaError& e) {
    prompt.show({title, std::string(kRestoreFailed) + "\n" + e.what(), PromptIcon::None});
    return std::nullopt;
  }
  return lzh;
}

ProjectArchiveRestore::ProjectArchiveRestore(operations::OperationServices services) : s_(std::move(services)) {}

void ProjectArchiveRestore::close() {
  SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
}

RestoreSummary ProjectArchiveRestore::restore(const fs::path& folder, const std::vector<std::string>& ticked) {
  RestoreSummary summary;
  for (const std::string& file : ticked) {
    if (!file.ends_with(".001")) {
      s_.prompt.refuse("拡張子が<.001>または<.101>のファイルを選択してください");
      continue;
    }
    std::string project;
    const One one = restoreOne(folder / utf8Path(file), project);
    if (one == One::Restored) {
      summary.restored.push_back(project);
      continue;
    }
    summary.failed.push_back(project.empty() ? file : project);
    break;
  }
  // Each save that failed has said why with its own message; the end message says that a reading
  // finished, so a batch that read nothing (declined, failed or refused) ends without it.
  if (!summary.restored.empty()) s_.prompt.show({"", "圧縮ファイル読み込みが終了しました。", PromptIcon::Information});
  return summary;
}

ProjectArchiveRestore::One ProjectArchiveRestore::restoreOne(const fs::path& firstPart, std::string& project) {
  RestoreWorkFolder cleanUp{s_.state, {}};
  const std::optional<fs::path> extracted = extractSave(s_.state, s_.prompt, firstPart, PartPicture::Project, "確認", cleanUp);
  if (!extracted) return One::Failed;
  const fs::path& lzh = *extracted;
  std::error_code ec;

  // Exactly one "Q80_" database; log files are not used.
  std::vector<std::string> databases;
  for (const auto& e : fs::directory_iterator(lzh, ec)) {
    const std::string name = utf8Text(e.path().filename());
    if (name.size() > 4 && lowerAscii(name.substr(name.size() - 4)) == ".mdf") databases.push_back(name);
  }
  if (databases.size() != 1 || !databases.front().starts_with(kDbPrefix)) {
    s_.prompt.refuse(kNotOurs);
    return One::Failed;
  }
  const std::string member = databases.front();
  const std::string db = member.substr(0, member.size() - 4);
  project = db.substr(kDbPrefix.size());
  // A server of the server engine has no folder: the project becomes a schema there.
  const fs::path dir = s_.onServer() ? fs::path() : s_.state.serverPath(s_.state.CurrentFolder);
  if (const auto problem = nameProblem(project, s_.onServer() ? 255 : fileNameLimit(dir));
      problem != NameProblem::None) {
    s_.prompt.refuse(nameProblemText(problem));
    return One::Failed;
  }
  try {
    data::checkDatabaseFile(lzh / utf8Path(member), data::templateName());
  } catch (const std::exception& e) {
    s_.prompt.refuse(std::string(kNotOurs) + "\n" + e.what());
    return One::Failed;
  }

  // Free and held; a project of the name here asked about, one elsewhere refused.
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  if (!locks.HaitaCommon_Take(kArchiveRestoreNumber, db, {db})) return One::Failed;
  operations::ProjectCopy placing(s_, false);
  placing.failAt = failAt;
  placing.stopText = shell::kInvalidDatabase;
  placing.stopTitle = "確認";
  // A run on the name killed half-way is finished or taken back before anything is looked at, as
  // every command checks the names it touches; another user's run still at work on it is in the way.
  if (const std::string refusal = operations::settleTouchedNames(s_, {{project}}); !refusal.empty()) {
    s_.prompt.refuse(refusal);
    return One::Failed;
  }
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  std::string where;
  bool overwrite = false;
  // A register row of the name naming another folder is that folder's project's: the restore
  // never takes it over, and is read in that folder.
  auto registeredThere = [&] {
    std::optional<RegisterRow> row;
    try {
      row = operations::registeredElsewhere(s_.basicInfo, project, s_.state.CurrentFolder);
    } catch (const std::exception& e) {
      s_.prompt.show({"エラーメッセージ", "「" + project + "」を読み込めませんでした。\n" + std::string(e.what()), PromptIcon::Critical});
      return true;
    }
    if (row)
      s_.prompt.refuse(operations::registeredInText(row->name, row->folder) + "そのﾌｫﾙﾀﾞに移動してから読込してください。");
    return row.has_value();
  };
  if (admin.MDFDirChk(db + ".mdf", where) == 1) {
    if (!operations::sameFolder(where, s_.state.CurrentFolder)) {
      s_.prompt.refuse("別ﾌｫﾙﾀﾞ「" + where + "」に同一ﾌｧｲﾙが存在します。そのﾌｫﾙﾀﾞに移動してから読込してください。");
      return One::Failed;
    }
    if (registeredThere()) return One::Failed;
    const std::string text = s_.state.shownServerPath(s_.state.CurrentFolder) + member + "が既に存在しています。\n" +
                             "      コピー先ファイル  作成日時  " + (dir.empty() ? "" : fileWrittenAt(dir / utf8Path(db + ".mdf"))) + "\n" +
                             "      コピー元ファイル  作成日時  " + fileWrittenAt(lzh / utf8Path(member)) + "\n" +
                             " 上書きしてもよろしいですか？";
    if (s_.prompt.show({"", text, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No}) != PromptAnswer::Yes)
      return One::Declined;
    overwrite = true;
  } else {
    // No project has the name, but what one left of itself (a file of its set in the folder, or on
    // the server engine its schema) keeps it: refused before anything is copied in.
    std::string left;
    try {
      left = operations::leftOverRefusal(s_, project);
    } catch (const std::exception& e) {
      s_.prompt.show({"エラーメッセージ", "「" + project + "」を読み込めませんでした。\n" + std::string(e.what()), PromptIcon::Critical});
      return One::Failed;
    }
    if (!left.empty()) {
      s_.prompt.refuse(left);
      return One::Failed;
    }
    if (registeredThere()) return One::Failed;
  }

  // On the server engine the extracted file itself is imported; here it is copied into the folder.
  const fs::path temp = s_.onServer() ? lzh / utf8Path(member) : dir / creationFileName(db);
  const auto copied = [this] {
    if (onCopying) onCopying("");
  };
  if (onCopying) onCopying(project + " 複写中");
  std::string written;
  if (!s_.onServer()) try {
    operations::removeWorkLeftover(dir, db);
    platform::faults::killPoint("archive_restore.copy");
    if (failAt && failAt("copy"))
      throw fs::filesystem_error("copy", lzh / utf8Path(member), temp, std::make_error_code(std::errc::io_error));
    // Only where nothing stands at the work name: what another user put there stays as it is.
    written = copyFileFlushed(lzh / utf8Path(member), temp, "copy", {}, platform::files::disk::Placing::NewName);
    platform::faults::killPoint("archive_restore.copied");
  } catch (const std::exception& e) {
    copied();
    s_.prompt.show({"エラーメッセージ", "「" + project + "」を読み込めませんでした。\n" + fileErrorText(e), PromptIcon::Critical});
    return One::Failed;
  }

  // The save's register values, in the commit that writes the row.
  struct Side {
    bool present;
    std::optional<std::string> text;
  };
  auto side = [&](const char* extension) {
    const fs::path f = lzh / utf8Path(db + extension);
    std::error_code fileEc;
    return fs::is_regular_file(f, fileEc) ? Side{true, sideFileText(f)} : Side{false, std::nullopt};
  };
  const Side number = side(".001"), colour = side(".002"), remarks = side(".003");
  placing.onRegister = [&](platform::db::Connection& basic, const std::string& target) {
    auto write = [](bool ok) {
      if (!ok) throw std::runtime_error("register");
    };
    if (number.present)
      write(DataTbl_Update(basic, static_cast<int>(RegisterMode::Update), target, localToday(), number.text.value_or(""),
                           "", 0, "", s_.state.CurrentFolder));
    if (colour.present)
      write(DataTbl_Update(basic, static_cast<int>(RegisterMode::Colour), target, {}, "", "",
                           sideFileColour(colour.text), "", ""));
    if (remarks.present)
      write(DataTbl_Update(basic, static_cast<int>(RegisterMode::Remarks), target, {}, "", remarks.text.value_or(""),
                           0, "", ""));
  };
  const operations::CopyEnd placed = placing.placeCopy(temp, written, project, overwrite, shell::kInvalidDatabase);
  copied();
  return placed == operations::CopyEnd::Done ? One::Restored : One::Failed;
}

}  // namespace estimator::project::archives
