/*
 * Turns the tab-separated lines of a plan set's added-marks file into rows of the section lists.
 * TuikaList_Read drives the reading of the set, which may call readAddedMarks again when another
 * save came in between. Each call parses all lines first, then inserts the good ones in one
 * transaction that commits only after the set is confirmed unchanged. Messages wait in a held
 * prompt until a reading is accepted. The text functions cut and pad fields to the byte widths the
 * columns expect.
 */
#include "estimator/plan_link/export/added_marks.h"

#include <charconv>
#include <limits>
#include <map>
#include <optional>

#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/file_error.h"
#include "platform/files/set_reading.h"
#include "platform/text/cp932.h"

namespace estimator::plan_link::plan_export {

using platform::db::Null;
using platform::db::Value;
using shell::trimSpaces;

namespace {

// One code a line can start with and the list its row goes to. Four codes share 梁リスト and two share
// 床一般リスト, so keys have to be counted per table, not per kind.
struct Kind {
  const char* code;
  const char* table;
  std::size_t fields;                               // the least number of fields the kind uses
  std::vector<std::pair<const char*, const char*>> fixed;  // record-type columns and their codes
};

// The match is exact, including case. The pointer leads into a static table, so it stays valid in
// every Line that keeps it. Null means a code without a list, which the caller passes over without
// a message.
const Kind* kindOf(const std::string& code) {
  static const std::vector<Kind> kKinds = {
      {"F", "基礎リスト", 7, {{"区分B1", "B1"}, {"区分B2", "B2"}}},
      {"C", "柱リスト", 6, {{"区分Ｃ１", "C1"}, {"区分Ｃ２", "C2"}}},
      {"FG", "梁リスト", 5, {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}}},
      {"FB", "梁リスト", 5, {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}}},
      {"G", "梁リスト", 5, {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}}},
      {"B", "梁リスト", 5, {{"区分Ｇ１", "G1"}, {"区分Ｇ２", "G2"}}},
      {"W", "壁リスト", 4, {{"区分Ｗ１", "W1"}, {"区分Ｗ２", "W2"}}},
      {"FS", "床一般リスト", 4, {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}}},
      {"S", "床一般リスト", 4, {{"区分Ｓ１", "S1"}, {"区分Ｓ２", "S2"}}},
      {"X", "建具開口リスト", 5, {{"区分Ｗ５", "W5"}}},
  };
  for (const auto& k : kKinds)
    if (code == k.code) return &k;
  return nullptr;
}

// Empty fields are kept, so later ones do not shift: "W", tab, tab, "3" gives "W", "" and "3".
// Even an empty line yields one field.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    f.push_back(trimSpaces(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return f;
    start = tab + 1;
  }
}

// Width is measured with Len_B rather than size(), because the text is UTF-8 by now. A text at or
// over the width comes back uncut, so markText, floorText and sizeText cut with Left_B first.
std::string pad(std::string s, int width, bool right) {
  const int len = shell::Len_B(s);
  if (len >= width) return s;
  const std::string blanks(static_cast<std::size_t>(width - len), ' ');
  return right ? blanks + s : s + blanks;
}

// The stored width of a text column ("varchar(8)"), 0 for any other.
int widthOf(const std::string& declared) {
  const auto open = declared.find('(');
  if (open == std::string::npos || declared.compare(0, 7, "varchar") != 0) return 0;
  int n = 0;
  // Parsing stops at the closing bracket, so "varchar(8)" gives 8. Without digits n stays 0, and
  // the column is then filled with Null instead of blanks.
  std::from_chars(declared.data() + open + 1, declared.data() + declared.size(), n);
  return n;
}

struct Line {
  int number;
  const Kind* kind;
  std::vector<std::string> f;  // f[1] is field 1
};

// The raw lines of the file, line ends CR LF, LF or CR.
std::vector<std::string> rawLines(const std::filesystem::path& file) {
  // A file of the set: a link put at its name is never followed, nor what is no file waited on.
  const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(file, std::numeric_limits<std::size_t>::max());
  if (!bytes) throw std::runtime_error("cannot open");
  const std::string& all = *bytes;
  std::vector<std::string> lines;
  std::string cur;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(cur);
      cur.clear();
      // CR LF is one line end. Without this skip an empty line would follow each such line and the
      // numbers of bad lines would no longer fit the file.
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // A last line without a line end still counts, while a file that ends in one gets no extra empty
  // line.
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

}  // namespace

std::string markText(std::string_view s) { return pad(shell::Left_B(s, 8), 8, false); }

std::string floorText(std::string_view s) {
  const std::string f = shell::Left_B(s, 2);
  // The fields arrive trimmed, so the letters are compared without their blank, which is put back
  // behind them. Other names get it in front: "3" becomes " 3", and "B1" stays as it is.
  if (f == "F" || f == "R") return f + " ";
  return pad(f, 2, true);
}

std::string sizeText(std::string_view s, int width) { return pad(shell::Left_B(s, width), width, true); }

namespace {

// The file read from the set as one reading of it lists it, its rows added just before the
// reading is confirmed whole.
AddedMarks readAddedMarks(platform::db::Connection& conn, platform::files::SetFiles& set, shell::UserPrompt& prompt) {
  const std::filesystem::path setFolder = set.folder();
  AddedMarks result;
  const auto file = findNoCase(setFolder, kAddedMarksFile);
  if (file.empty()) return result;

  std::vector<Line> good;
  std::vector<std::string> raw;
  try {
    raw = rawLines(file);
  } catch (const std::exception&) {
    result.badLines.push_back(0);
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string text;
    try {
      // Decoded line by line, so that a broken character costs only its own line. Splitting the
      // raw bytes beforehand cannot cut a character in two, as the second byte of a CP932
      // character is never as low as CR or LF.
      text = platform::text::cp932ToUtf8(raw[i]);
    } catch (const platform::text::TextEncodingError&) {
      result.badLines.push_back(number);
      continue;
    }
    if (shell::isBlankText(text)) continue;
    std::vector<std::string> f = splitTabs(text);
    // An empty element in front makes the indexes below equal to the field numbers.
    f.insert(f.begin(), std::string());
    const Kind* kind = kindOf(f[1]);
    if (!kind) continue;
    // The subtraction takes off the element put in front. An "F" line needs seven fields because
    // f[7] is read for it; the inserts index f without a further test, so Kind::fields must cover
    // the highest index its code uses.
    if (f.size() - 1 < kind->fields) {
      result.badLines.push_back(number);
      continue;
    }
    good.push_back({number, kind, std::move(f)});
  }

  if (!good.empty()) {
    try {
      platform::db::TransactionScope tx(conn);
      std::map<std::string, std::int64_t> nextKey;
      for (const auto& l : good) {
        const std::string table = l.kind->table;
        // The highest key is queried once per table and counted on from there. If it is 41, a "G"
        // line and a "B" line after it get 42 and 43; an empty table starts at 1.
        if (!nextKey.count(table)) {
          const auto k = conn.query("SELECT max(キー) FROM " + table);
          nextKey[table] = (k.empty() || platform::db::isNull(k[0][0]) ? 0 : platform::db::asInt(k[0][0])) + 1;
        }
        const std::string code = l.f[1];
        std::map<std::string, std::string> from;  // the columns the line fills
        from["記号"] = markText(l.f[2]);
        if (code != "X") from["階１"] = floorText(l.f[3]);
        if (code == "F") {
          from["断面短辺１"] = sizeText(l.f[5], 5);
          from["断面長辺１"] = sizeText(l.f[6], 5);
          from["断面高さ１"] = sizeText(l.f[7], 4);
        } else if (code == "C") {
          from["断面短辺"] = sizeText(l.f[5], 4);
          from["断面長辺"] = sizeText(l.f[6], 4);
        } else if (code == "X") {
          from["寸法Ｗ"] = sizeText(l.f[4], 6);
          from["寸法Ｈ"] = sizeText(l.f[5], 6);
        } else if (code == "W" || code == "S" || code == "FS") {
          from["厚"] = sizeText(l.f[4], 4);
          if (code != "W") from["部位"] = code == "FS" ? "T" : " ";
          // Only an "S" line on "F " sets 階２: the vertical storey of the row with key 2, or two
          // blanks when there is no such row. Other lines leave the column to the filling rule
          // below.
          if (code == "S" && floorText(l.f[3]) == "F ") {
            std::string second = "  ";
            for (const auto& s : shell::lookups::readStoreys(conn))
              if (s.key == 2) {
                second = pad(trimSpaces(s.vertical()), 2, true);
                break;
              }
            from["階２"] = second;
          }
        } else {
          // The codes left here are FG, FB, G and B. The code itself is stored, "G" as "G ".
          from["部位"] = pad(code, 2, false);
          from["梁巾"] = sizeText(l.f[4], 4);
          from["梁成"] = sizeText(l.f[5], 4);
        }
        for (const auto& [col, value] : l.kind->fixed) from[col] = value;
        std::map<std::string, std::string> byFolded;
        // Both sides are folded before they are compared, so a column is found even where the
        // database spells its name in another form that folds to the same text.
        for (const auto& [col, value] : from) byFolded[platform::db::foldIdentifiers(col)] = value;

        std::string names, marks;
        std::vector<Value> values;
        // Every column the table reports is named in the insert. Those the line does not fill get
        // blanks at their declared width, or Null if they have no such width.
        for (const auto& col : conn.columnNames(table)) {
          Value v;
          const std::string folded = platform::db::foldIdentifiers(col);
          if (folded == platform::db::foldIdentifiers("キー")) v = nextKey[table]++;
          else if (folded == platform::db::foldIdentifiers("行色属性")) v = Null{};
          else if (auto it = byFolded.find(folded); it != byFolded.end()) v = it->second;
          else if (const int w = widthOf(conn.declaredType(table, col)); w > 0) v = std::string(static_cast<std::size_t>(w), ' ');
          else v = Null{};
          names += (names.empty() ? "" : ", ") + col;
          marks += (marks.empty() ? "?" : ", ?");
          values.push_back(std::move(v));
        }
        // Table and column names come from the kind table and the database; whatever was read from
        // the file goes in as bound values only.
        conn.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
        ++result.inserted;
      }
      // This has to come before commit(): an exception here leaves the scope uncommitted, and the
      // rows of a reading that did not hold are rolled back.
      set.confirmUnchanged();
      tx.commit();
    } catch (const std::exception& e) {
      // The rows counted so far went with the rollback, so the count must not keep them.
      result.inserted = 0;
      result.dbFailed = true;
      prompt.show({"", std::string("追加リスト.CSV の取り込みに失敗しました。行は追加されていません。\r") + e.what(), shell::PromptIcon::Exclamation});
    }
  }

  // Comes after the inserts and does not depend on them, so bad lines are named whether the good
  // ones went in or not.
  if (!result.badLines.empty()) {
    std::string text;
    for (int n : result.badLines) text += (text.empty() ? "" : "\r") + std::string("追加リスト.CSV ") + std::to_string(n) + " 行目のデータが不正です。";
    prompt.show({"", text, shell::PromptIcon::Exclamation});
  }
  return result;
}

}  // namespace

AddedMarks TuikaList_Read(platform::db::Connection& conn, const std::filesystem::path& setFolder, shell::UserPrompt& prompt) {
  // The set read as one save whole (platform/files/set_reading.h): a set being written, or with a
  // link in it, adds nothing and is said; the file is read through the folder as held, and read
  // again where another save came as it was read, what that reading would have said never said.
  AddedMarks result;
  shell::HeldMessages held(prompt);
  platform::files::SetReadEnd read;
  // A set that is not there holds no marks: nothing added, nothing said.
  platform::files::SetReading reading;
  reading.absent = platform::files::SetReading::Absent::NoFiles;
  try {
    read = platform::files::readSetWhole(setFolder, [&](platform::files::SetFiles& set) {
      held.hold();
      // Assigned as a whole, so a repeated reading replaces the counts and bad lines of the one
      // before instead of adding to them.
      result = readAddedMarks(conn, set, held);
    }, reading);
  } catch (const std::filesystem::filesystem_error& e) {
    held.drop();
    prompt.show({"", std::string("追加リスト.CSV の取り込みに失敗しました。行は追加されていません。\r") +
                         platform::files::fileErrorText(e.code(), e.path1()),
                 shell::PromptIcon::Exclamation});
    return {};
  }
  if (!read.whole()) {
    // What the reading had to say is dropped, and the refusal goes straight to the real prompt as
    // the only message.
    held.drop();
    prompt.show({"", platform::files::setRefusalText(read, setFolder, "伏図データ「" + setFolder.filename().string() + "」は",
                                                     "追加リスト.CSV を取り込めません"),
                 shell::PromptIcon::Exclamation});
    return {};
  }
  held.say();
  return result;
}

}  // namespace estimator::plan_link::plan_export
