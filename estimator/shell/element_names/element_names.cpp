/*
 * Keeps an in-memory copy of the project's element table and answers lookups between code,
 * letters, name, order and indicator from it. Bui_TableLoad fills the copy, first creating the
 * table from the name master if the project has none, and the lookups then scan entries_ without
 * touching the database. Bui_ComboEntries queries the project itself, so it needs the table to
 * exist but not the cache to be loaded. List_TableName and Bui_UserCode depend on neither.
 */
#include "estimator/shell/element_names/element_names.h"

#include <map>
#include <stdexcept>

#include "estimator/data/schema.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/field_text.h"
#include "platform/db/error.h"

namespace estimator::shell::element_names {

using platform::db::Error;
using platform::db::ErrorKind;
using platform::db::Value;

namespace {

constexpr std::string_view kTable = "部位名称";
constexpr const char* kColumns = "部位コード, 部位文字, 標準名称, 変更名称, SEQ, 垂直水平指示";

// Stops a load on a Null instead of letting it pass as 0, which the lookups return for "absent".
// The column name goes into the error text.
std::int64_t required(const Value& v, const char* column) {
  if (platform::db::isNull(v)) throw Error(ErrorKind::Sql, std::string("部位名称.") + column + " が Null です");
  return platform::db::asInt(v);
}

void createFromMaster(platform::db::Connection& project, const OpenNameMaster& openNameMaster) {
  const auto def = data::tableDefinition(data::templateName(), kTable);
  if (!def) throw std::logic_error("the project schema has no 部位名称");
  // The master is read completely before the project's transaction begins, and its connection ends
  // with this lambda, so the two databases are not held together during the copy.
  platform::db::Rows master = [&] {
    platform::db::Connection m = openNameMaster();
    return m.query(std::string("SELECT ") + kColumns + " FROM 部位名称 ORDER BY 部位コード");
  }();
  // Checked before anything is created: an empty table left in the project would count as present
  // at the next load and would not be filled again.
  if (master.empty()) throw Error(ErrorKind::NoRow, "名称マスターの部位名称にレコードがありません");
  auto tx = project.begin(platform::db::TxMode::Immediate);
  project.execScript(def->statement);
  auto insert = project.prepare(std::string("INSERT INTO 部位名称 (") + kColumns + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (auto row : master) {
    // The values are bound by position, so this order, the column list in kColumns and the six
    // placeholders must change together.
    insert.bindAll({row[0], row[1], row[2], row[3], row[4], row[5]});
    insert.execute();
    insert.reset();
  }
  tx.commit();
}

}  // namespace

void ElementNames::Bui_TableLoad(platform::db::Connection& project, const OpenNameMaster& openNameMaster) {
  // Only a missing table is filled from the master; one that exists is taken as it stands, even
  // with no rows.
  if (Table_Chk(project, kTable) == 0) createFromMaster(project, openNameMaster);
  // Rows are gathered in a local vector and moved into entries_ only after the last one converts,
  // so an exception on the way leaves the old cache untouched.
  std::vector<ElementName> loaded;
  for (auto row : project.query("SELECT 部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示 FROM 部位名称 ORDER BY 部位コード")) {
    loaded.push_back({static_cast<std::int16_t>(required(row[0], "部位コード")), platform::db::asText(row[1]),
                      platform::db::asText(row[2]), static_cast<std::int16_t>(required(row[3], "SEQ")),
                      static_cast<std::uint8_t>(required(row[4], "垂直水平指示"))});
  }
  entries_ = std::move(loaded);
}

// The first match wins, as in the other lookups; after Bui_TableLoad that is the entry with the
// lowest code. The result 0 means no entry has this order.
std::int16_t ElementNames::Bui_CodeBySeq(std::int16_t order) const {
  for (const auto& e : entries_)
    if (e.order == order) return e.code;
  return 0;
}

std::int16_t ElementNames::Bui_SeqByCode(std::int16_t code) const {
  for (const auto& e : entries_)
    if (e.code == code) return e.order;
  return 0;
}

std::uint8_t ElementNames::Bui_VHByCode(std::int16_t code) const {
  for (const auto& e : entries_)
    if (e.code == code) return e.indicator;
  return 0;
}

std::uint8_t ElementNames::Bui_VHBySeq(std::int16_t order) const {
  for (const auto& e : entries_)
    if (e.order == order) return e.indicator;
  return 0;
}

std::uint8_t ElementNames::Bui_VHByMoji(std::string_view letters) const {
  for (const auto& e : entries_)
    if (e.letters == letters) return e.indicator;
  return 0;
}

std::string ElementNames::Bui_NameBySeq(std::int16_t order) const {
  for (const auto& e : entries_)
    if (e.order == order) return e.name;
  return "";
}

std::string ElementNames::Bui_MojiByCode(std::int16_t code) const {
  for (const auto& e : entries_)
    if (e.code == code) return e.letters;
  return "";
}

std::string ElementNames::Bui_NameByCode(std::int16_t code) const {
  for (const auto& e : entries_)
    if (e.code == code) return e.name;
  return "";
}

// Both sides are trimmed, so letters stored as "F " are found by "F", which Bui_VHByMoji would not
// match.
std::uint8_t ElementNames::Bui_CodeByMoji(std::string_view letters) const {
  const std::string want = trimSpaces(letters);
  for (const auto& e : entries_)
    if (trimSpaces(e.letters) == want) return static_cast<std::uint8_t>(e.code);
  return 0;
}

// The position is checked before the letters are looked at, so a bad position throws even for
// unknown letters, and an empty cache throws for every position. Position 1 is entries_[0].
bool ElementNames::Bui_SameVH(std::string_view letters, int position) const {
  if (position < 1 || position > count())
    throw std::out_of_range("部位名称の位置 " + std::to_string(position) + " はありません");
  const std::string want = trimSpaces(letters);
  for (const auto& e : entries_)
    if (trimSpaces(e.letters) == want) return e.indicator == entries_[position - 1].indicator;
  return false;
}

// Index 1 gives code 80 and index 20 gives 99.
std::int16_t Bui_UserCode(int index) { return index >= 1 && index <= 20 ? static_cast<std::int16_t>(79 + index) : 0; }

std::vector<std::string> Bui_ComboEntries(platform::db::Connection& project) {
  std::vector<std::string> out{" "};
  for (auto row : project.query("SELECT 変更名称,部位文字 FROM 部位名称 ORDER BY SEQ ASC")) {
    // Only a Null display name drops the row; an empty one still adds its letters and the blank.
    if (platform::db::isNull(row[0])) continue;
    std::string letters = platform::db::asText(row[1]);
    // Left-aligned in two characters: a one-letter code gets one blank.
    int chars = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped. "F" counts 1 and is padded to "F ", while "FG" counts 2 and stays.
    for (unsigned char c : letters) chars += (c & 0xC0) != 0x80;
    while (chars < 2) {
      letters += ' ';
      ++chars;
    }
    out.push_back(letters + " " + platform::db::asText(row[0]));
  }
  return out;
}

std::string List_TableName(std::string_view code) {
  // Built once, at the first call. std::less<> lets find take the string_view without making a
  // std::string. Several codes share one name, so a name does not lead back to a single code.
  static const std::map<std::string, std::string, std::less<>> names = {
      {"A5", "階基準"},         {"B1", "基礎ﾘｽﾄ"},       {"B2", "基礎ﾘｽﾄ"},     {"C1", "柱ﾘｽﾄ"},
      {"C2", "柱ﾘｽﾄ"},          {"G1", "梁ﾘｽﾄ"},         {"G2", "梁ﾘｽﾄ"},       {"S1", "床一般ﾘｽﾄ"},
      {"S2", "床一般ﾘｽﾄ"},      {"S3", "床汎用ﾘｽﾄ"},     {"S4", "礎版ﾊﾝﾁﾘｽﾄ"}, {"W1", "壁ﾘｽﾄ"},
      {"W2", "壁ﾘｽﾄ"},          {"W3", "地下壁ﾘｽﾄ"},     {"W4", "地下壁ﾘｽﾄ"},   {"W5", "建具ﾘｽﾄ"},
      {"X1", "階段ﾘｽﾄ"},        {"X2", "階段ﾘｽﾄ"},       {"Z1", "雑資料ﾘｽﾄ"},   {"B9", "基礎拾い"},
      {"C9", "柱拾い"},         {"G9", "梁拾い"},        {"S8", "礎版資料拾い"}, {"S9", "ｽﾗﾌﾞ資料拾い"},
      {"S7", "床一本拾い"},     {"W9", "壁拾い"},        {"WZ", "壁式拾い"},    {"X9", "階段拾い"},
      {"Z8", "雑資料拾い"},     {"Z9", "雑拾い"},        {"R1", "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ"}, {"R2", "ﾊﾟﾗﾍﾟｯﾄﾘｽﾄ"},
      {"R9", "ﾊﾟﾗﾍﾟｯﾄ拾い"},   {"V1", "ﾎﾞｲﾄﾞﾘｽﾄ"},      {"ZA", "雑拾い２"},    {"G5", "ｽﾘｰﾌﾞﾘｽﾄ"},
      {"P1", "杭ﾘｽﾄ"},          {"P9", "杭拾い"},
  };
  auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}

}  // namespace estimator::shell::element_names
