/*
 * Carries a sheet's subject lines between its account table and the editor's texts, and can
 * rebuild them from the sheet's own rows. accountTable picks the table for every read and write.
 * Both writers delete first and then insert through the same statement text inside one
 * transaction, so the old lines give way to the new ones only at the commit.
 */
#include "estimator/masters/subject_totals.h"

#include <charconv>

#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/masters/name_tables.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::masters {

namespace db = platform::db;
using earthwork::sheets::accountTable;
using earthwork::sheets::SheetKey;

namespace {

constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";  // U+3000

// Gives the shortest digits that read back as the same double, whatever the locale.
std::string numberText(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A quantity as typed: its number, 0 when it is none.
double quantity(const std::string& typed) {
  const std::string t = shell::trimSpaces(typed);
  double v = 0;
  // from_chars accepts no leading plus, so it is stepped over: "+3.5" reads as 3.5.
  const char* first = t.data() + (t.starts_with('+') ? 1 : 0);
  const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
  // The whole text must be used up, so "12kg" counts as 0 and not as 12.
  return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? v : 0.0;
}

bool beginsWithBlank(std::string_view s) { return s.starts_with(' ') || s.starts_with(kFullWidthBlank); }

std::string withoutLeadingBlanks(std::string_view s) {
  while (beginsWithBlank(s)) s.remove_prefix(s.starts_with(' ') ? 1 : kFullWidthBlank.size());
  return std::string(s);
}

// Both writers must bind their seven values in this column order.
const char* const kInsert = "(科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

}  // namespace

// Texts are not trimmed, so a line holding just a space counts as filled and is saved.
bool SubjectLine::empty() const {
  return material.empty() && grade.empty() && quantity.empty() && unit.empty() && remark.empty();
}

std::vector<SubjectChoice> readSubjectChoices(db::Connection& project) {
  std::vector<SubjectChoice> out;
  // The cast sorts by value, putting 9 before 10.
  for (const auto r : project.query("SELECT 科目コード, 科目名称 FROM 土工事科目 ORDER BY CAST(科目コード AS INT)"))
    out.push_back({long(db::asInt(r[0])), db::asText(r[1])});
  return out;
}

// Only a Null quantity reads as empty; one saved from an empty box comes back as 0.
std::vector<SubjectLine> readSubjectLines(db::Connection& project, SheetKey sheet, long subject) {
  std::vector<SubjectLine> lines;
  for (const auto r : project.query("SELECT 材料名称, 規格名称, 数量, 単位名称, 備考 FROM " + accountTable(sheet) +
                                        " WHERE 科目コード = ?1 ORDER BY 連番",
                                    {std::int64_t(subject)}))
    lines.push_back({db::asText(r[0]), db::asText(r[1]), db::isNull(r[2]) ? std::string() : numberText(db::asDouble(r[2])),
                     db::asText(r[3]), db::asText(r[4])});
  return lines;
}

void saveSubjectLines(db::Connection& project, SheetKey sheet, long subject, const std::vector<SubjectLine>& rows) {
  const std::string table = accountTable(sheet);
  auto tx = project.begin(db::TxMode::Immediate);
  project.exec("DELETE FROM " + table + " WHERE 科目コード = ?1", {std::int64_t(subject)});
  auto insert = project.prepare("INSERT INTO " + table + " " + kInsert);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SubjectLine& l = rows[i];
    if (l.empty()) continue;
    // The number comes from the grid position, not a counter: with the second of three rows empty,
    // the others are stored as 1 and 3.
    insert.executeWith(std::vector<db::Value>{std::int64_t(subject), std::int64_t(i + 1), l.material, l.grade,
                                              db::Currency::fromDouble(quantity(l.quantity)), shell::Left_B(l.unit, kSubjectUnitBytes), l.remark});
  }
  tx.commit();
}

void createSubjectLines(db::Connection& project, SheetKey sheet) {
  const std::string table = accountTable(sheet);
  auto tx = project.begin(db::TxMode::Immediate);
  // Reading inside the transaction keeps the lines consistent with the sheet rows they come from.
  const std::vector<earthwork::sheets::SheetRow> rows = earthwork::sheets::readSheet(project, sheet);
  // With no subject condition, lines typed by hand and those of subjects the sheet no longer uses
  // go too.
  project.exec("DELETE FROM " + table);
  auto insert = project.prepare("INSERT INTO " + table + " " + kInsert);
  std::string heading;
  std::int64_t line = 1;
  for (const earthwork::sheets::SheetRow& r : rows) {
    // This must precede the skip below, as a heading row often has no subject: "基礎" without one,
    // then " 砂利" with one, gives material 基礎 and grade 砂利. An empty memo keeps the current
    // heading.
    if (!r.memo.empty() && !beginsWithBlank(r.memo)) heading = r.memo;
    if (r.account == 0) continue;
    // The number advances only for inserted rows and does not restart: subjects 3, 5, 3 get 1, 2,
    // 3.
    insert.executeWith(std::vector<db::Value>{std::int64_t(r.account), line++, heading, withoutLeadingBlanks(r.memo),
                                              db::Currency::fromDouble(r.lineTotal.value_or(0.0)), r.unit, db::Value{}});
  }
  tx.commit();
}

std::vector<std::string> readUnitNames(db::Connection& unitMaster) {
  std::vector<std::string> names;
  // Trimming serves only the test; names are returned as stored.
  for (const std::vector<std::string>& row : readNameTable(unitMaster, unitMasterTable()))
    if (!shell::trimSpaces(row[0]).empty()) names.push_back(row[0]);
  return names;
}

}  // namespace estimator::masters
