#include "estimator/project/archives/archive_parts.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/bad_file.h"
#include "platform/files/whole_file.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

constexpr std::size_t kPiece = 1U << 20;


std::string padded(long long value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}


const char* const kGoOn = "続ける時は､フロッピーをセットし<OK>(Enter)を選んで下さい";
const char* const kGoOnIo = "処理を続ける時は､フロッピーをセットし<OK>(Enter)を選んで下さい";
const char* const kStop = "処理を中止する時は、<ｷｬﾝｾﾙ>(Esc)を選んで下さい";

// A file step that fails with an error code.
struct StepFailed {
  std::error_code ec;
  std::string what;
};

// Runs a step; a file error of a known kind asks whether to try again (OK) or stop; any other
// shows the error. Returns false when the step did not succeed in the end.
template <class Step>
bool withRetries(shell::UserPrompt& prompt, const std::string& title, bool join, Step step) {
  // Unattended, a retry that fails as the one before did ends the step: the same answer would
  // otherwise ask the same question for ever. A person is asked again after every retry.
  std::optional<std::error_code> asked;
  for (;;) {
    try {
      step();
      return true;
    } catch (const StepFailed& f) {
      const std::string question =
          asked == f.ec && !prompt.attended() ? std::string() : fileErrorQuestion(f.ec, join);
      asked = f.ec;
      if (question.empty()) {
        prompt.show({"エラーメッセージ",
                     "エラー番号 " + std::to_string(f.ec.value()) + f.what + " でエラーが発生しました。 \n" +
                         f.ec.message(),
                     PromptIcon::Critical});
        return false;
      }
      const PromptAnswer a =
          prompt.show({title, question, PromptIcon::Information, PromptButtons::OkCancel, PromptAnswer::Ok});
      if (a != PromptAnswer::Ok) return false;
    }
  }
}

std::error_code lastError() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

// Copies `size` bytes from `in` (at its position) to the end of `out`; `failure` tells why a
// write failed.
template <class Failure>
void copyBytes(std::ifstream& in, std::ostream& out, std::uint64_t size, const std::string& what, Failure failure) {
  std::vector<char> piece(kPiece);
  while (size > 0) {
    const auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(size, piece.size()));
    errno = 0;
    in.read(piece.data(), n);
    if (in.gcount() != n) throw StepFailed{lastError(), what};
    out.write(piece.data(), n);
    if (!out) throw StepFailed{failure(), what};
    size -= static_cast<std::uint64_t>(n);
  }
}

}  // namespace

std::string partExtension(PartPicture picture, int number) {
  switch (picture) {
    case PartPicture::Project: return padded(number, 3);
    case PartPicture::PlanData: return "F" + padded(number, 2);
    case PartPicture::Masters: return "1" + padded(number, 2);
  }
  return padded(number, 3);
}

fs::path partPath(const fs::path& folder, const std::string& base, PartPicture picture, int number) {
  return folder / platform::text::utf8Path(base + "." + partExtension(picture, number));
}

std::uint64_t freeSpaceOf(const fs::path& folder) {
  std::error_code ec;
  const fs::space_info s = fs::space(folder, ec);
  return ec ? 0 : s.available;
}

std::string fileErrorQuestion(const std::error_code& ec, bool join) {
  if (ec.category() != std::generic_category() && ec.category() != std::system_category()) return "";
  switch (ec.value()) {
    case ENOENT:
      return std::string(join ? "対照ファイルがありません内容を確認して下さい" : "対象ファイルがありません内容を確認して下さい") +
             "\n" + kGoOn + "\n" + kStop;
    case EIO: return std::string("フロッピーのフォーマットが違います\nフロッピーディスクを確認して下さい\n") + kGoOnIo + "\n" + kStop;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return std::string("ドライブの準備ができていません フロッピーをセットして下さい\n") + kGoOn + "\n" + kStop;
    case EBUSY:
    case EAGAIN: return std::string("ディスクの準備ができていません フロッピーをセットして下さい\n") + kGoOn + "\n" + kStop;
    case EACCES:
    case EPERM:
    case EROFS:
      if (join) return "";
      return std::string("フロッピーがライトプロテクト状態です。\n") + kGoOn + "\n" + kStop;
    default: return "";
  }
}

namespace {

// The parts a killed split of base left under their temporary names ("<base>.<ext>.writing"):
// plain files only, never what a link of the name points at.
void removeWritingLeftovers(const fs::path& folder, const std::string& base) {
  const std::string head = base + ".";
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = platform::text::utf8Text(it->path().filename());
    if (name.size() <= head.size() + 8 || !name.starts_with(head) || !name.ends_with(".writing")) continue;
    std::error_code statusEc;
    if (fs::symlink_status(it->path(), statusEc).type() == fs::file_type::regular) found.push_back(it->path());
  }
  for (const fs::path& p : found) fs::remove(p, ec);
}

// The parts a split killed before its first part got its name left under their real names (and
// an older save's later parts, whose first part it had removed): while the first part is still
// being written and none stands, no save of the name is there, so they are nobody's but the
// killed split's. Plain files only; anything else of the pattern stays.
void removeHeadlessParts(const fs::path& folder, const std::string& base, PartPicture picture) {
  const fs::path first = partPath(folder, base, picture, 1);
  std::error_code ec;
  if (fs::symlink_status(first, ec).type() != fs::file_type::not_found) return;
  if (fs::symlink_status(fs::path(first.string() + ".writing"), ec).type() != fs::file_type::regular) return;
  // The killed split's parts are each under its real name or still being written.
  for (int n = 2;; ++n) {
    const fs::path part = partPath(folder, base, picture, n);
    const fs::file_type type = fs::symlink_status(part, ec).type();
    if (type == fs::file_type::not_found &&
        fs::symlink_status(fs::path(part.string() + ".writing"), ec).type() == fs::file_type::not_found)
      return;
    if (type == fs::file_type::regular) fs::remove(part, ec);
  }
}

}  // namespace

SplitResult splitArchive(const fs::path& archive, const fs::path& folder, const std::string& base,
                         std::uint64_t partSize, PartPicture picture, shell::UserPrompt& prompt,
                         const SplitStyle& style, const FreeSpace& freeSpace) {
  SplitResult result;
  if (partSize == 0) {
    prompt.show({"エラーメッセージ", "分割ファイルの大きさが 0 です。", PromptIcon::Critical});
    return result;
  }
  std::uint64_t length = 0;
  if (!withRetries(prompt, style.title, false, [&] {
        std::error_code ec;
        length = fs::file_size(archive, ec);
        if (ec) throw StepFailed{ec, " " + platform::text::utf8Text(archive.filename())};
      }))
    return result;
  const int count = static_cast<int>(std::max<std::uint64_t>(1, (length + partSize - 1) / partSize));

  // The names already taken: one question for all of them. A name is looked at, not followed: a
  // link of it is replaced like a file, and what it points at frees no room.
  removeHeadlessParts(folder, base, picture);
  std::vector<fs::path> parts, taken;
  for (int k = 1; k <= count; ++k) {
    parts.push_back(partPath(folder, base, picture, k));
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(parts.back(), ec).type();
    if (type == fs::file_type::regular || type == fs::file_type::symlink) taken.push_back(parts.back());
  }
  // The room the parts to be replaced take, as they are now (one removed meanwhile frees none).
  auto takenRoom = [&] {
    std::uint64_t bytes = 0;
    for (const fs::path& p : taken) {
      std::error_code ec;
      if (fs::symlink_status(p, ec).type() != fs::file_type::regular) continue;
      const std::uintmax_t size = fs::file_size(p, ec);
      if (!ec) bytes += size;
    }
    return bytes;
  };
  if (!taken.empty()) {
    std::string text = platform::text::utf8Text(taken.front()) + "が既に存在しています。\n      作成日時 " + fileWrittenAt(taken.front());
    if (taken.size() > 1) text += "\n（ほか " + std::to_string(taken.size() - 1) + " 個の分割ファイルも上書きします）";
    text += "\n 上書きしてもよろしいですか？";
    if (prompt.show({style.title, text, PromptIcon::None, PromptButtons::YesNo, PromptAnswer::No}) !=
        PromptAnswer::Yes) {
      result.outcome = SplitOutcome::Stopped;
      return result;
    }
  }

  // The space: the new parts are written beside the old ones, which go first only when the
  // space they free is needed (the user has agreed to replace them). What the save lacks is
  // counted after that room too.
  bool oldFirst = false;
  for (bool asked = false;; asked = true) {
    const std::uint64_t free = freeSpace(folder);
    if (free >= length) break;
    const std::uint64_t room = free + takenRoom();
    if (room >= length) {
      oldFirst = true;
      break;
    }
    // An unattended OK made no room: the same answer would ask for ever.
    if (asked && !prompt.attended()) {
      result.outcome = SplitOutcome::Stopped;
      return result;
    }
    const std::string missing = padded(static_cast<long long>(length - room), 7);
    const std::string text =
        style.mastersShortage
            ? missing + " バイト容量が不足しています。交換してください。\n別のﾌﾛｯﾋﾟｰﾃﾞｨｽｸに交換して下さい。"
            : missing + " バイト容量が不足しています。\nこのﾌﾛｯﾋﾟｰﾃﾞｨｽｸには保存できません。\n別のﾌﾛｯﾋﾟｰﾃﾞｨｽｸに交換して下さい。";
    if (prompt.show({style.title, text, PromptIcon::None, PromptButtons::OkCancel, PromptAnswer::Ok}) !=
        PromptAnswer::Ok) {
      result.outcome = SplitOutcome::Stopped;
      return result;
    }
  }
  if (oldFirst) {
    for (const fs::path& p : taken) {
      if (!withRetries(prompt, style.title, false, [&] {
            std::error_code ec;
            fs::remove(p, ec);
            if (ec) throw StepFailed{ec, " " + platform::text::utf8Text(p.filename())};
          }))
        return result;
    }
  }

  // Every part under a temporary name first; those a killed split of the name left go now.
  removeWritingLeftovers(folder, base);
  // Each made new, never over a name that is there nor through a link planted there, and on the
  // disk before any takes its name.
  std::vector<fs::path> temps;
  std::vector<bool> made;
  auto dropTemps = [&] {
    std::error_code ec;
    for (std::size_t k = 0; k < temps.size(); ++k)
      if (made[k]) fs::remove(temps[k], ec);
  };
  std::ifstream in;
  for (int k = 0; k < count; ++k) {
    const fs::path temp = parts[static_cast<std::size_t>(k)].string() + ".writing";
    temps.push_back(temp);
    made.push_back(false);
    const std::uint64_t from = static_cast<std::uint64_t>(k) * partSize;
    const std::uint64_t bytes = std::min<std::uint64_t>(partSize, length - from);
    const std::string name = " " + platform::text::utf8Text(parts[static_cast<std::size_t>(k)].filename());
    const bool ok = withRetries(prompt, style.title, false, [&] {
      if (!in.is_open()) {
        in.open(archive, std::ios::binary);
        if (!in) throw StepFailed{lastError(), " " + platform::text::utf8Text(archive.filename())};
      }
      in.clear();
      in.seekg(static_cast<std::streamoff>(from));
      std::error_code gone;
      if (made.back()) fs::remove(temp, gone);  // this split's own try before
      platform::files::NewFile out(temp);
      made.back() = out.ok();
      if (!out.ok()) throw StepFailed{out.error(), " " + platform::text::utf8Text(temp.filename())};
      copyBytes(in, out.stream(), bytes, name, [&] { return out.error(); });
      if (!out.close()) throw StepFailed{out.error(), name};
      platform::faults::killPoint("archive_parts.part");
    });
    if (!ok) {
      dropTemps();
      return result;
    }
  }
  in.close();
  platform::faults::killPoint("archive_parts.whole");
  // The first part takes its name last, and an older save's first part goes before any of its
  // parts is replaced: a stop half-way leaves no first part, so the restore lists no mixed or
  // part set under the real names.
  {
    std::error_code statusEc, ec;
    if (fs::is_regular_file(fs::symlink_status(parts.front(), statusEc))) fs::remove(parts.front(), ec);
    if (ec) {
      prompt.show({"エラーメッセージ",
                   "エラー番号 " + std::to_string(ec.value()) + " " + platform::text::utf8Text(parts.front().filename()) +
                       " でエラーが発生しました。 \n" + ec.message(),
                   PromptIcon::Critical});
      dropTemps();
      return result;
    }
  }
  for (int k = count - 1; k >= 0; --k) {
    std::error_code ec;
    fs::rename(temps[static_cast<std::size_t>(k)], parts[static_cast<std::size_t>(k)], ec);
    if (!ec) platform::faults::killPoint("archive_parts.placed");
    if (ec) {
      prompt.show({"エラーメッセージ",
                   "エラー番号 " + std::to_string(ec.value()) + " " + platform::text::utf8Text(parts[static_cast<std::size_t>(k)].filename()) +
                       " でエラーが発生しました。 \n" + ec.message(),
                   PromptIcon::Critical});
      dropTemps();
      return result;
    }
  }
  result.outcome = SplitOutcome::Written;
  result.parts = count;
  if (style.completionMessage) prompt.show({style.title, "圧縮保存が終了しました。", PromptIcon::None});
  return result;
}

JoinResult joinParts(const fs::path& firstPart, const fs::path& workFolder, PartPicture picture,
                     shell::UserPrompt& prompt) {
  JoinResult result;
  const std::string name = platform::text::utf8Text(firstPart.filename());
  if (name.size() <= 4) {
    result.cause = "分割ファイルの名前がありません";
    return result;
  }
  const std::string base = name.substr(0, name.size() - 4);
  const fs::path folder = firstPart.parent_path();
  result.archive = workFolder / platform::text::utf8Path(base + ".lzh");
  std::error_code ec;
  fs::remove(result.archive, ec);
  std::ofstream out(result.archive, std::ios::binary | std::ios::trunc);
  if (!out) {
    result.cause = platform::text::utf8Text(result.archive) + " を作れません";
    return result;
  }
  std::uint64_t joined = 0;
  auto append = [&](const fs::path& part) {
    return withRetries(prompt, "確認", true, [&] {
      // A retry starts the part again from where it began.
      out.clear();
      out.seekp(static_cast<std::streamoff>(joined));
      std::error_code sizeEc;
      const std::uint64_t size = fs::file_size(part, sizeEc);
      if (sizeEc) throw StepFailed{sizeEc, " " + platform::text::utf8Text(part.filename())};
      std::ifstream in(part, std::ios::binary);
      if (!in) throw StepFailed{lastError(), " " + platform::text::utf8Text(part.filename())};
      copyBytes(in, out, size, " " + platform::text::utf8Text(part.filename()), lastError);
      out.flush();
      if (!out) throw StepFailed{lastError(), " " + platform::text::utf8Text(result.archive.filename())};
      joined += size;
    });
  };
  for (int n = 1;; ++n) {
    const fs::path part = partPath(folder, base, picture, n);
    // Asked for while missing; after it was said missing, the same question again.
    for (bool there = fs::is_regular_file(part, ec); !there;) {
      const bool yes = prompt.show({"確認",
                                    "継続する場合は、" + platform::text::utf8Text(part) +
                                        "の存在するフロッピーに入替えて’はい’を、\nそうでなければ､ 'いいえ’を選択してください。",
                                    PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No}) ==
                       PromptAnswer::Yes;
      result.parts = n - 1;
      if (!yes) {
        result.outcome = JoinOutcome::Abandoned;
        return result;
      }
      there = fs::is_regular_file(part, ec);
      if (there) break;
      prompt.show({"確認", platform::text::utf8Text(part) + "が存在しませんＦＤＤを確認してください", PromptIcon::None});
      // A person is asked again for the same part, to put it in place first. An unattended yes
      // ends the join naming the part: the same answer would ask for ever.
      if (!prompt.attended()) {
        result.outcome = JoinOutcome::Missing;
        result.cause = "分割ファイル「" + platform::text::utf8Text(part.filename()) + "」がありません";
        return result;
      }
    }
    if (!append(part)) {
      result.cause = platform::files::BadFileError(part, {}, "分割ファイルを読めません").what();
      return result;
    }
    result.parts = n;
    try {
      const platform::archive::LhaListing listing = platform::archive::lhaEntries(result.archive);
      if (listing.complete) {
        out.close();
        // Whatever the last part holds past the archive's end is no part of it.
        if (listing.end < joined) fs::resize_file(result.archive, listing.end, ec);
        result.outcome = JoinOutcome::Joined;
        return result;
      }
    } catch (const platform::archive::LhaError& e) {
      result.cause = e.what();
      return result;
    }
  }
}

}  // namespace estimator::project::archives
