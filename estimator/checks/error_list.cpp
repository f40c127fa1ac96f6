/*
 * Loads error definitions into a map by code and writes each finding as one row through a prepared
 * insert. In add, a finding has its code mapped, its definition looked up, its SEQ shortened and
 * its sort group derived before the row goes out. The writer then counts the finding under a key
 * that written builds again, so both must form it alike.
 */
#include "estimator/checks/error_list.h"

#include <array>
#include <utility>

#include "estimator/checks/check_text.h"
#include "platform/db/error.h"

namespace estimator::checks {

using platform::db::Connection;
using platform::db::Value;

namespace {

// Cuts only the ASCII space; tabs and full-width blanks stay.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "床1" is four bytes but two
// characters.
std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string seenKey(std::string_view category, int seq, std::string_view code) {
  return std::string(category) + '\t' + std::to_string(seq) + '\t' + std::string(code);
}

constexpr std::string_view kAlias = "errf";

}  // namespace

ErrorDefinitions::ErrorDefinitions(const std::vector<ErrorDefinition>& rows) {
  for (const auto& d : rows) byCode_.emplace(d.code, d);
}

ErrorDefinitions ErrorDefinitions::loadTable(Connection& db, const std::string& table) {
  try {
    ErrorDefinitions out;
    // With two rows of one code the first one stays, in the order they were written. (Codes are
    // looked up by their bytes, so no other order of the rows makes a difference; the server would
    // spend more on sorting them under the collation than on reading them.)
    for (auto row : db.query("SELECT エラーNO, レベル, カラム, メッセージ, 対処, 項目名 FROM " + table + " ORDER BY rowid")) {
      ErrorDefinition d{platform::db::asText(row[0]), platform::db::asText(row[1]), platform::db::asText(row[2]),
                        platform::db::asText(row[3]), platform::db::asText(row[4]), platform::db::asText(row[5])};
      // The pair copies its key before it moves the record, so d.code is still intact when the key
      // is made.
      out.byCode_.emplace(d.code, std::move(d));
    }
    return out;
  } catch (const platform::db::Error& e) {
    throw DefinitionLoadError("エラー定義（" + std::string(kErrorDefinitionDb) + "）を読み込めません: " + e.what());
  }
}

ErrorDefinitions ErrorDefinitions::loadFromMaster(Connection& project) {
  try {
    project.attachDatabase(kErrorDefinitionDb, kAlias);
  } catch (const platform::db::Error& e) {
    throw DefinitionLoadError("エラー定義（" + std::string(kErrorDefinitionDb) + "）を開けません: " + e.what());
  }
  // Declared after the attach succeeded, so a failed attach is not detached, while a throw from
  // loadTable still is. The destructor swallows errors because an exception leaving it would end
  // the program.
  struct Detach {
    Connection& c;
    ~Detach() {
      try {
        c.detachDatabase(kAlias);
      } catch (...) {
      }
    }
  } detach{project};
  return loadTable(project, "\"" + std::string(kAlias) + "\".エラーＦ");
}

const ErrorDefinition* ErrorDefinitions::find(std::string_view code) const {
  const auto it = byCode_.find(code);
  return it == byCode_.end() ? nullptr : &it->second;
}

std::string sortGroup(std::string_view category) {
  // Neighbouring categories can share a group, as B1 and B2 do. Keep the array size equal to the
  // number of entries: a spare slot would have an empty name and group 0, and a blank category
  // would then give "0" instead of "".
  static const std::array<std::pair<std::string_view, int>, 36> groups{{
      {"A5", 1},  {"B1", 2},  {"B2", 2},  {"B9", 3},  {"C1", 4},  {"C2", 4},  {"C9", 5},  {"G1", 6},  {"G2", 6},
      {"G5", 7},  {"G9", 8},  {"S1", 9},  {"S2", 9},  {"S3", 10}, {"S4", 11}, {"S7", 12}, {"S8", 13}, {"S9", 14},
      {"W1", 15}, {"W2", 15}, {"W3", 16}, {"W4", 16}, {"W5", 17}, {"W9", 18}, {"WZ", 19}, {"X1", 20}, {"X2", 20},
      {"X9", 21}, {"Z1", 22}, {"Z8", 23}, {"Z9", 24}, {"R1", 25}, {"R2", 25}, {"R9", 26}, {"V1", 27}, {"ZA", 28},
  }};
  const std::string_view c = trimBlanks(category);
  for (const auto& [name, group] : groups)
    if (name == c) return std::to_string(group);
  return "";
}

// The length is tested before trimming: " 123 " has five characters and becomes "123", while " 12
// " has four and keeps its blanks. "00012" becomes "0001".
std::string errorSeq(std::string_view seq) {
  if (charCount(seq) < 5) return std::string(seq);
  return firstChars(trimBlanks(seq), 4);
}

std::string effectiveCode(std::string_view category, std::string_view code) {
  if (category == "V1" && code == "S10020") return "V10010";
  return std::string(code);
}

std::string internationalRemedy(std::string text) {
  // Only the last character of a match changes, so the length stays the same and the search can
  // resume right behind it.
  for (std::size_t at = text.find("6-51"); at != std::string::npos; at = text.find("6-51", at + 4)) text[at + 3] = '7';
  return text;
}

int seqNumber(std::string_view seq) {
  const std::string_view t = trimBlanks(seq);
  // Nine digits at most keep n within a 32-bit int; longer text reads as 0, as does text with a
  // non-digit such as "12a".
  if (t.empty() || t.size() > 9) return 0;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

ErrorListWriter::ErrorListWriter(Connection& project, const ErrorDefinitions& definitions, bool internationalRebar)
    : definitions_(definitions),
      international_(internationalRebar),
      insert_(project.prepare("INSERT INTO エラーリスト (区分, SEQ, エラーNO, チェック, レベル, カラム, メッセージ, 対処, 項目名, ソート) "
                              "VALUES (?1, ?2, ?3, ' ', ?4, ?5, ?6, ?7, ?8, ?9)")) {}

void ErrorListWriter::add(std::string_view category, std::string_view seq, std::string_view code) {
  add(category, seq, code, {});
}

void ErrorListWriter::add(std::string_view category, std::string_view seq, std::string_view code, std::string_view item) {
  const std::string effective = effectiveCode(category, code);
  const ErrorDefinition* d = definitions_.find(effective);
  // A code the shipped definitions lack is still listed, with no level and no texts; having no
  // level, it does not hold the calculation back.
  ErrorDefinition shown = d ? *d : ErrorDefinition{effective, "", "", "", "", ""};
  if (!item.empty()) shown.item = item;
  if (international_) shown.remedy = internationalRemedy(shown.remedy);
  const std::string storedSeq = errorSeq(seq);
  // The order must follow ?1 to ?9 of the insert; チェック takes its blank from the statement itself.
  insert_.bindAll({std::string(category), storedSeq, effective, shown.level, shown.columns, shown.message, shown.remedy,
                   shown.item, sortGroup(category)});
  insert_.execute();
  // Counted after the insert, so a throwing insert leaves no trace here. The key takes the number
  // of the shortened SEQ: "0012" and "12" both count as 12, but "00012" is stored as "0001" and
  // counts as 1.
  ++seen_[seenKey(category, seqNumber(storedSeq), effective)];
  ++count_;
}

// The code is not mapped here: a V1 finding added as S10020 is found only under V10010.
bool ErrorListWriter::written(std::string_view category, int seq, std::string_view code) const {
  return seen_.count(seenKey(category, seq, code)) != 0;
}

}  // namespace estimator::checks
