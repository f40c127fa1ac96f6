/*
 * Loads what a column run needs once, then serves the calculation steps with lookups and writes
 * their side-table rows. The constructor reads settings, standards, storeys and joint types; the
 * caller afterwards supplies the bar names, the anchorage settings and the current line and work
 * row. Methods that build rows, as well as totalStorey and multiple, dereference the current row
 * and so need it set. Weight and hook lookups reuse statements prepared in the constructor,
 * resetting them after each use.
 */
#include "estimator/calc/column/column_run.h"

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::Rows;
using result::col;

namespace {

// A field of the first row of a settings table; 0 when the table has no row or no such column
// (a project from before the column was added).
int setting(const Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0) return 0;
  return static_cast<int>(asInt(rows[0][column]));
}

// The index of a grade code in the grade kind table: a number is its own index, a letter A to K
// gives 10 to 20; any other code has none (−1).
int gradeIndex(const std::string& grade) {
  const std::string g = shell::trimSpaces(grade);
  if (g.empty()) return -1;
  // Numbers are tried before letters, so a code such as "12" is its own index and is not judged by
  // its first character.
  if (const auto n = shell::parseNumericText(g)) return static_cast<int>(*n);
  const int c = static_cast<unsigned char>(g[0]);
  return c >= 56 && c <= 75 ? c - 55 : -1;
}

}  // namespace

// Only the field is trimmed, so the code must be given without outer spaces or it can never match.
bool sameCode(const std::string& field, const char* code) { return shell::trimSpaces(field) == code; }

// storeys and elementNames are references, not copies: the storey cache must outlive the run, and
// the names come from the conditions that the base class sets up before these members.
ColumnRun::ColumnRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache, const shell::KizamiBand& kizami,
                     const shell::lookups::ProjectConditions* given)
    : ElementRun(db, given, false),
      storeys(storeyCache),
      band(kizami),
      elementNames(conditions.elementNames),
      highPlaces_(db),
      grouts_(db),
      derived_(db),
      plates_(db),
      weight_(db.prepare("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2")),
      hook_(db.prepare("SELECT フック長さ FROM 物件フック１８０ WHERE 材種コード = ?1 AND 径 = ?2")) {
  // Grades without an index are left out, so no negative key enters the map. If two codes give the
  // same index, the later row replaces the earlier.
  for (const shell::lookups::CodeRow& r : conditions.materials)
    if (const int index = gradeIndex(r.codeText()); index >= 0) barClasses_[index] = static_cast<int>(asInt(r.barClass));
  // Only the first row is read afterwards, so the order by キー settles which row counts as the
  // standards.
  standards = db.query("SELECT * FROM 柱基準 ORDER BY キー");
  const Rows& info = conditions.info;
  settings.plateGradeSwap = setting(info, "柱プレート材種置換");
  settings.mainBarMatch = setting(info, "柱主筋材種判断");
  settings.diameterChange = setting(info, "柱径違いフラグ");
  settings.hairpin = setting(info, "柱かんざし筋フラグ");
  settings.plateBars = setting(info, "定着プレート補強筋フラグ");

  // An empty entry fills index 0, so a storey code can be used as the index directly.
  storeyRows.emplace_back();
  using shell::lookups::StoreyColumn;
  // Texts as stored; a Null or empty one is a blank.
  const auto blankSp = [](const std::string& text) { return text.empty() ? std::string(" ") : text; };
  // Entries are placed in the order read and the code is not looked at here, so this relies on
  // readStoreys giving the storeys in code order.
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(db)) {
    storeyRows.push_back({blankSp(r.text(StoreyColumn::Height)), blankSp(r.text(StoreyColumn::GirderElement)),
                          blankSp(r.text(StoreyColumn::GirderMark)), blankSp(r.text(StoreyColumn::SlabMark))});
    // At size 3 the entry just added has index 2, so this test runs for the second storey read and
    // no other. A Null there leaves basement false.
    if (storeyRows.size() == 3) basement = !r.isNull(StoreyColumn::Vertical) && shell::trimSpaces(r.vertical()) != "1";
  }
  // The unused entry is taken off: five storeys make six entries and a highest storey of 5. An
  // empty storey table gives 0.
  highestStorey = static_cast<int>(storeyRows.size()) - 1;

  for (const auto r : db.query("SELECT 径, 継手タイプ FROM 部位径別継手設定 WHERE 部位コード = 6 ORDER BY rowid"))
    jointTypes.emplace_back(static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])));
}

std::string ColumnRun::where() const {
  return row ? common::markAndStorey(row->text(work("記号")), row->integer(work("階"))) : std::string();
}

// Only a Null falls back to 階; the test is not for 0.
int ColumnRun::totalStorey() const {
  return static_cast<int>(row->isNull(work("集計階コード")) ? row->integer(work("階")) : row->integer(work("集計階コード")));
}

int ColumnRun::standardColumn(std::string_view column) const {
  if (standards.empty()) return -1;
  // The steps ask for the same few columns for every bar: each name is looked up once.
  const auto it = standardColumns_.find(column);
  // A name the table lacks is remembered as well, by its negative index, so asking again costs no
  // second search.
  if (it != standardColumns_.end()) return it->second;
  const int index = standards.columnIndex(column);
  standardColumns_.emplace(std::string(column), index);
  return index;
}

std::int64_t ColumnRun::standard(std::string_view column) const {
  const int c = standardColumn(column);
  return c < 0 ? 0 : asInt(standards[0][static_cast<std::size_t>(c)]);
}

Currency ColumnRun::standardMoney(std::string_view column) const {
  const int c = standardColumn(column);
  return c < 0 ? Currency() : asCurrency(standards[0][static_cast<std::size_t>(c)]);
}

// An empty result is harmless to the length rules: with type 1, Teichaku_Nagasa finds no single
// digit in it and returns 0.
std::string ColumnRun::standardText(std::string_view column) const {
  const int c = standardColumn(column);
  return c < 0 ? std::string() : asText(standards[0][static_cast<std::size_t>(c)]);
}

// A code without an index searches for −1, which the constructor never stores, so it ends in the
// same −1 as an unlisted grade.
int ColumnRun::barClass(const std::string& grade) const {
  const auto it = barClasses_.find(gradeIndex(grade));
  return it == barClasses_.end() ? -1 : it->second;
}

Currency ColumnRun::hookLength(const std::string& grade, int diameter) {
  // The new entry starts at 0 and stays so when no row is found, so a missing pair is also queried
  // just once.
  const auto [it, added] = hooks_.try_emplace({grade, diameter});
  if (!added) return it->second;
  hook_.bindAll({grade, std::int64_t{diameter}});
  if (hook_.step()) it->second = asCurrency(hook_.column(0));
  // The statement is shared by later calls, so it is reset before the next pair is bound.
  hook_.reset();
  return it->second;
}

// 6 is the element code of columns. The list is not loaded by the constructor, and asking for a
// name without it stops the step instead of writing a nameless bar.
std::string ColumnRun::barName(int item) const {
  if (!barNames) throw ColumnError("計算書鉄筋名称が読み込まれていません");
  return barNames->Tekkin_Meisyo(6, item);
}

// Unlike hookLength this keeps no cache and separates a missing row (no value) from a stored
// weight of 0, so the caller can tell them apart.
std::optional<Currency> ColumnRun::unitWeight(const std::string& grade, int diameter) {
  weight_.bindAll({grade, std::int64_t{diameter}});
  std::optional<Currency> w;
  // The weight is taken out before the reset, while the statement still stands on its row.
  if (weight_.step()) w = asCurrency(weight_.column(0));
  weight_.reset();
  return w;
}

int ColumnRun::multiple() const { return shell::Zero_One(static_cast<std::int32_t>(row->integer(work("台数")))); }

// Fills only the columns common to the column's rows; callers add those of their own kind and then
// write the row.
result::ResultRow ColumnRun::columnRow(int kind, bool withOrigin) const {
  result::ResultRow r;
  const WorkRow& w = *row;
  const auto element = static_cast<std::int16_t>(w.integer(work("集計部位コード")));
  r[col("拾い用紙番号")] = std::int64_t{2};
  r[col("部位コード")] = std::int64_t{element};
  // The origin stays 6 for columns even where 集計部位コード books the row under another element.
  r[col("集計元部位コード")] = std::int64_t{6};
  r[col("階コード")] = std::int64_t{totalStorey()};
  r[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(element)};
  r[col("記号")] = w.text(work("記号"));
  r[col("プルーフＳＥＱ")] = proofSeq;
  r[col("通り名称")] = lineName;
  r[col("通り連数")] = std::int64_t{1};
  // This is the line's count from its header; the work row's own 台数 enters through multiple() in
  // the rows that need it.
  r[col("通り倍数")] = std::int64_t{count};
  r[col("部材コード")] = std::int64_t{kind};
  r[col("記号印刷")] = w[work("記号印刷")];
  r[col("ＩＤコード")] = w[work("ＩＤコード")];
  // The storey is offset by 100: storey 3 is stored as 103. It uses 階 itself, not the storey the
  // row is totalled under.
  r[col("資料拾い")] = w.integer(work("階")) + 100;
  r[col("躯体区分コード")] = w[work("躯体区分コード")];
  r[col("PC区分コード")] = std::int64_t{pcDivision};
  r[col("PC区分コードサブ")] = std::int64_t{pcSubDivision};
  if (withOrigin) r[col("階コード元")] = w.integer(work("階"));
  return r;
}

void ColumnRun::writeHighPlace(Currency quantity, const std::string& formula) {
  using result::kHighPlace;
  result::HighPlaceWriter::Row r;
  r[kHighPlace.col("部位コード")] = row->integer(work("集計部位コード"));
  r[kHighPlace.col("階コード")] = std::int64_t{totalStorey()};
  r[kHighPlace.col("記号")] = row->text(work("記号"));
  r[kHighPlace.col("通り名")] = lineName;
  r[kHighPlace.col("数量")] = quantity;
  r[kHighPlace.col("躯体区分コード")] = (*row)[work("躯体区分コード")];
  r[kHighPlace.col("計算式")] = formula;
  highPlaces_.write(r);
}

void ColumnRun::writeGrout() {
  using result::kGrout;
  const Currency shortSide = row->money(work("断面短辺")), longSide = row->money(work("断面長辺"));
  const Currency area = result::marume(longSide * shortSide, 2);
  const Currency thickness;
  result::GroutWriter::Row r;
  r[kGrout.col("躯体区分コード")] = (*row)[work("躯体区分コード")];
  r[kGrout.col("部位コード")] = row->integer(work("集計部位コード"));
  r[kGrout.col("階コード")] = std::int64_t{totalStorey()};
  r[kGrout.col("記号")] = row->text(work("記号"));
  r[kGrout.col("通り名")] = lineName;
  // The sides are scaled by 1000 for these two columns, while the area uses them unscaled: 0.6 and
  // 0.8 are stored as 600 and 800 with an area of 0.48.
  r[kGrout.col("Ｘ寸法")] = result::marume(shortSide * std::int64_t{1000}, 2);
  r[kGrout.col("Ｙ寸法")] = result::marume(longSide * std::int64_t{1000}, 2);
  r[kGrout.col("面積")] = area;
  r[kGrout.col("グラウト厚")] = thickness;
  r[kGrout.col("個所")] = row->integer(work("台数"));
  r[kGrout.col("数量")] = result::marume(area * thickness * row->integer(work("台数")), 2);
  r[kGrout.col("ＩＤコード")] = (*row)[work("ＩＤコード")];
  grouts_.write(r);
}

void ColumnRun::addDerived(const std::string& slabMark, Currency area) {
  using result::kDerived;
  const Value& division = (*row)[work("躯体区分コード")];
  // Null, empty and spaces-only all count as blank, and the row then gets division 1.
  const bool blank = platform::db::isNull(division) || shell::trimSpaces(asText(division)).empty();
  result::DerivedWriter::Row r;
  r[kDerived.col("躯体区分コード")] = blank ? Value(std::int64_t{1}) : division;
  r[kDerived.col("PC区分コード")] = std::int64_t{0};
  r[kDerived.col("派生コード")] = std::int64_t{0};
  // The area is booked one storey above the column's totalling storey: 3 becomes 4. No upper limit
  // is applied here.
  r[kDerived.col("階コード")] = std::int64_t{totalStorey() + 1};
  r[kDerived.col("記号")] = slabMark;
  r[kDerived.col("断面積")] = area;
  derived_.write(r);
}

// With count 8 and plates at both ends there are 8 × 2 = 16 places; factor 2 and 台数 3 make 6
// times, so the total is 16 × 6 = 96. With one plate the places are 8.
void ColumnRun::addPlate(const std::string& grade, int diameter, Currency count, int factor, int typeSelector) {
  using result::kAnchorPlate;
  const int flags = (plateFoot ? 1 : 0) + (plateHead ? 1 : 0);
  const Currency places = count * std::int64_t{flags};
  // Widened before multiplying, so the product is formed in 64 bits.
  const std::int64_t times = std::int64_t{factor} * multiple();
  result::AnchorPlateWriter::Row r;
  r[kAnchorPlate.col("部位コード")] = std::int64_t{6};
  r[kAnchorPlate.col("階コード")] = std::int64_t{totalStorey()};
  r[kAnchorPlate.col("垂直水平指示")] = std::int64_t{0};
  r[kAnchorPlate.col("記号")] = row->text(work("記号"));
  r[kAnchorPlate.col("プルーフＳＥＱ")] = proofSeq;
  r[kAnchorPlate.col("通り名称")] = lineName;
  r[kAnchorPlate.col("部材コード")] = std::int64_t{8};
  // Only selector 3 is kept as a bar type; every other selector is stored as 0.
  r[kAnchorPlate.col("鉄筋タイプ")] = std::int64_t{typeSelector == 3 ? 3 : 0};
  r[kAnchorPlate.col("材種コード")] = grade;
  r[kAnchorPlate.col("鉄筋径")] = std::int64_t{diameter};
  r[kAnchorPlate.col("個所")] = places;
  r[kAnchorPlate.col("倍数")] = times;
  r[kAnchorPlate.col("合計個数")] = places * times;
  r[kAnchorPlate.col("躯体区分コード")] = (*row)[work("躯体区分コード")];
  r[kAnchorPlate.col("PC区分コード")] = std::int64_t{pcDivision};
  r[kAnchorPlate.col("PC区分コードサブ")] = std::int64_t{pcSubDivision};
  plates_.write(r);
}

}  // namespace estimator::calc::column
