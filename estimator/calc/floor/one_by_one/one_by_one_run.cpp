/*
 * Loads the settings and list indexes once, then answers lookups by element, mark and storey and
 * builds the rows that are written out. The lookups take their keys as arguments, while the row
 * builders read the current record and storey, so both must be set before a row is built.
 * setRowValues has to run after the floor record is found, because resultRow and the side-table
 * writers copy the values it stores. Storeys pass through ownStorey or bookedStorey on their way
 * into a row.
 */
#include "estimator/calc/floor/one_by_one/one_by_one_run.h"

#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::calc::floor::one_by_one {

namespace readers = lists::index::readers;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::col;

namespace {

// Building and searching the map must both go through this key; a raw mark on either side would
// miss marks that the collation holds equal.
std::string key(const std::string& mark) { return platform::text::collationKey(mark); }

std::int64_t setting(const Rows& rows, std::string_view column) {
  return shell::lookups::ProjectConditions::number(rows, column);
}

}  // namespace

// Counts UTF-8 characters, not bytes: the lead byte tells how many bytes to copy, so a three-byte
// "Ｘ" fills one place. "G1" at width 8 becomes "G1" and six blanks.
std::string fixedWidth(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t chars = 0, i = 0;
  while (i < text.size() && chars < width) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    // At the end of the text substr takes what is left, so a character cut short cannot read past
    // it; i then passes the size and ends the loop.
    out.append(text.substr(i, n));
    i += n;
    ++chars;
  }
  out.append(width - chars, ' ');
  return out;
}

// Kind 6 gives the same pair whatever the pass, while kind 5 changes from (0, 1) in pass 0 to (1,
// 3) in pass 1. Other kinds, and other passes of kind 5, give (0, 0).
std::pair<int, int> Set_PCKubun(int floorKind, int pass) {
  if (floorKind == 6) return {1, 2};
  if (floorKind == 5) {
    if (pass == 0) return {0, 1};
    if (pass == 1) return {1, 3};
  }
  return {0, 0};
}

// The storey cache is kept by reference and must outlive the run. elementNames refers into the
// conditions held by the base class, which is built before the members here.
OneByOneRun::OneByOneRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache,
                         const shell::lookups::ProjectConditions* given, const readers::IndexCache* indexes)
    : ElementRun(db, given, false),
      storeys(storeyCache),
      elementNames(conditions.elementNames),
      voidList_(db, readers::ReadOptions().ordered(readers::RowOrder::Key)),
      slabList_(db, readers::ReadOptions().ordered(readers::RowOrder::Key)),
      // The step asks of slabs (9) and mat slabs (2) alone: the other marks of every list
      // (most of the index on a tall building) are left unread.
      marks_(db, readers::ReadOptions().select("部位コード, 階コード, 記号, 区分").where("部位コード IN (2, 9)")),
      beams_(readers::sharedIndex<readers::BeamTable>(indexes, db, readers::beamSizes())),
      haunches_(db),
      materials_(conditions.barMaterials, shell::lookups::MaterialMatch::Collated),
      highPlaces_(db),
      stopFormwork_(db) {
  // Every column the rows name, 0 or a blank; the machine-joint and left/right anchorage columns
  // keep the table's defaults.
  blankRow_ = result::ResultRow::neutral();
  const result::ResultRow defaults;
  for (std::size_t c = 0; c < result::kColumns; ++c) {
    const std::string_view name = result::kColumnNames[c];
    if (name.starts_with("機械式") || name == "定着長さ左" || name == "定着長さ右") blankRow_[c] = defaults[c];
  }
  // These text columns get one blank in place of the neutral value. They are matched by column
  // name, so a name that is not in the table changes nothing.
  for (const char* text : {"型枠種別", "コンクリート強度", "鉄筋名称", "材種コード", "溶接コード", "ワイヤーコード", "メモ", "溶接継手材種コード"})
    for (std::size_t c = 0; c < result::kColumns; ++c)
      if (result::kColumnNames[c] == text) blankRow_[c] = std::string(" ");
  cantileverCorner = static_cast<int>(setting(conditions.info, "片持コーナー定着フラグ"));
  stripConcrete = static_cast<int>(setting(conditions.info, "減厚分コンクリフラグ"));
  formworkOpening = shell::lookups::ProjectConditions::money(conditions.stock, "減分型枠開口");
  rebarOpening = shell::lookups::ProjectConditions::money(conditions.stock, "減分鉄筋");
  concreteOpening = shell::lookups::ProjectConditions::money(conditions.stock, "減分コンクリート２");
  floorStandard = db.query("SELECT * FROM 床基準 ORDER BY キー LIMIT 1");
  voidStandard = db.query("SELECT * FROM ボイド基準 ORDER BY キー LIMIT 1");

  // 床資料計算 in its stored order, so that the first covering row is the one a query finds.
  const auto byRange = [](const Rows& rows, std::string_view from, std::string_view to,
                          std::map<std::pair<std::int64_t, std::string>, RangeRows>& by) {
    // Stores row positions, not rows, and appends them in reading order, which covering relies on
    // to take the first match.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto r = rows[i];
      by[{r.integer("部位コード"), key(r.text("記号"))}].emplace_back(r.integer(from), r.integer(to), i);
    }
  };
  // floorBy_ points into floorData_ by position, so reloading or reordering the one means
  // rebuilding the other.
  floorData_ = db.query("SELECT * FROM 床資料計算 ORDER BY rowid");
  byRange(floorData_, "階コード１", "階コード２", floorBy_);
}

std::string OneByOneRun::where() const { return common::markAndStorey(record.mark, storey); }

std::optional<Rows::Row> OneByOneRun::covering(const Rows& rows,
                                               const std::map<std::pair<std::int64_t, std::string>, RangeRows>& by,
                                               std::int64_t element, const std::string& mark, int s) {
  const auto it = by.find({element, key(mark)});
  if (it == by.end()) return std::nullopt;
  // Both ends of the range count. With rows for storeys 2 to 5 and 4 to 8, storey 4 takes
  // whichever was stored first.
  for (const auto& [from, to, row] : it->second)
    if (from <= s && to >= s) return rows[row];
  return std::nullopt;
}

std::optional<Rows::Row> OneByOneRun::floorData(std::int64_t element, const std::string& mark, int s) const {
  return covering(floorData_, floorBy_, element, mark, s);
}
// The index takes the storey before the mark, the reverse of the order of the arguments here.
std::optional<Rows::Row> OneByOneRun::voidList(std::int64_t element, const std::string& mark, int s) const {
  return voidList_.find(element, s, mark);
}
std::optional<Rows::Row> OneByOneRun::slabList(std::int64_t element, const std::string& mark, int s) const {
  return slabList_.find(element, s, mark);
}

bool OneByOneRun::markIsVoid(std::int64_t element, const std::string& mark, int s) const {
  const auto r = marks_.find(element, s, mark);
  return r && asText((*r)["区分"]) == "V1";
}

std::optional<Beam> OneByOneRun::Seek_Hari(std::int64_t element, int s, const std::string& mark) const {
  const auto r = beams_->find(element, s, mark);
  if (!r) return std::nullopt;
  return Beam{asCurrency((*r)["梁巾"]), asInt((*r)["梁種別コード"], 1)};
}

std::optional<Rows::Row> OneByOneRun::haunch(std::int64_t element, int s, const std::string& mark) const {
  return haunches_.find(element, s, mark);
}

Currency OneByOneRun::voidEdgeWidth(const Rows::Row& voidRow) const {
  return voidList_.rows().columnIndex("コンクリート面積比") < 0 ? Currency() : asCurrency(voidRow["コンクリート面積比"]);
}

std::string OneByOneRun::gradeOf(const std::string& strength, int diameter) const {
  return materials_.code(strength, diameter).value_or(std::string());
}

// Callers read a width of 0 as no support. It is cleared first, so a blank size or a beam that is
// not found returns 0 and leaves kind as the caller set it.
void OneByOneRun::Get_HariHaba(const PieceEdge& e, int s, std::int64_t& kind, Currency& width) const {
  width = Currency();
  const std::string mark = shell::trimRight(e.size);
  if (mark.empty()) return;
  // A blank member and one whose letters give code 0 both go on to the reading in mm below.
  const std::int64_t element = shell::isBlankText(e.member) ? 0 : elementNames.Bui_CodeByMoji(e.member);
  if (element != 0) {
    const std::string letters = shell::trimSpaces(e.member);
    // Members "FG" and "FB" at storey 2 are searched at storey 1; at other storeys the search uses
    // the storey given.
    const int searched = ((letters == "FG" || letters == "FB") && s == 2) ? 1 : s;
    if (const auto beam = Seek_Hari(element, searched, e.size)) {
      kind = beam->kind;
      width = beam->width;
    }
    // Returns even when no beam was found, so the mark of a named member is not taken for a width
    // in mm.
    return;
  }
  // A width in mm where no member is named.
  const double mm = *common::fieldNumber(shell::trimSpaces(mark), e.field, 0, common::widthLimit(8), [&] { return where(); });
  // Kind 1 keeps a typed width from passing as a steel beam (5). A size of "200" gives 0.2 m.
  kind = 1;
  width = result::exactProduct({Currency::fromDouble(mm), result::exact("0.001")}, 3);
}

platform::db::Value OneByOneRun::idCode() const {
  // Must come before the number is read, since the result below is dereferenced without a test.
  if (shell::isBlankText(record.id)) return {};
  return static_cast<std::int64_t>(*common::fieldNumber(shell::trimSpaces(record.id), "ＩＤ", 0, common::widthLimit(5), [&] { return where(); }));
}

void OneByOneRun::setRowValues() {
  record.markPrint = record.floor ? asText((*record.floor)["記号印刷"]) : std::string();
  // A void slab does not get the flag. For other slabs either the floor record or the take-off
  // line can set it, and where neither does the column is Null, not 0.
  bool ground = false;
  if (!record.isVoid)
    ground = (record.floor && asInt((*record.floor)["構造土間"]) == 1) || shell::trimSpaces(record.groundSlab) == "1";
  record.groundSlabFlag = ground ? platform::db::Value(std::int64_t{1}) : platform::db::Value();
  record.idValue = idCode();
}

// An element with a vertical/horizontal code of 0 belongs to the storey below: storey 5 gives 4.
// Storey 1 stays 1, as nothing lower is used.
int OneByOneRun::ownStorey(std::int64_t element) const {
  const int vh = elementNames.Bui_VHByCode(static_cast<std::int16_t>(element));
  return (vh != 0 || storey < 2) ? storey : storey - 1;
}

// A totalling storey on the record is taken as it stands, without the step down that ownStorey may
// make.
int OneByOneRun::bookedStorey(std::int64_t element) const {
  if (!shell::isBlankText(record.totalStorey)) return storeys.Kai_No(record.totalStorey);
  return ownStorey(element);
}

// Starts from a copy of blankRow_, so columns not set here keep their neutral value or default.
// The record's values must already be those of the current storey.
result::ResultRow OneByOneRun::resultRow(std::int64_t element, int kind, bool named) const {
  result::ResultRow r = blankRow_;
  r[col("拾い用紙番号")] = std::int64_t{4};
  r[col("部位コード")] = element;
  r[col("集計元部位コード")] = record.source;
  r[col("階コード")] = std::int64_t{bookedStorey(element)};
  r[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(static_cast<std::int16_t>(element))};
  r[col("記号")] = record.mark;
  r[col("プルーフＳＥＱ")] = record.seq;
  r[col("通り名称")] = record.place;
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = record.multiplier;
  r[col("部材コード")] = std::int64_t{kind};
  r[col("記号印刷")] = record.markPrint;
  // An unnamed row gives up the blank memo and the record's print mark for the table's own
  // defaults.
  if (!named) {
    const result::ResultRow defaults;
    r[col("メモ")] = defaults[col("メモ")];
    r[col("記号印刷")] = defaults[col("記号印刷")];
  }
  r[col("躯体区分コード")] = record.structure;
  r[col("PC区分コード")] = std::int64_t{0};
  r[col("PC区分コードサブ")] = std::int64_t{0};
  r[col("構造土間フラグ")] = record.groundSlabFlag;
  // Differs from 階コード when a totalling storey is given: at storey 5, code 0 and totalling storey
  // 3, 階コード is 3 and this is 4.
  r[col("階コード元")] = std::int64_t{ownStorey(element)};
  r[col("ＩＤコード")] = record.idValue;
  return r;
}

// Takes metres and stores the sizes and thickness in mm but the perimeter in m. For x = 1.2 and y
// = 0.8 the row holds 1200, 800 and 4.0; the perimeter is that of one place, with the count in its
// own column.
void OneByOneRun::writeStopFormwork(std::int64_t element, Currency x, Currency y, std::int64_t count, Currency edges,
                                    Currency thickness) {
  using result::kStopFormwork;
  const Currency perimeter = (x + y) * std::int64_t{2};
  if (perimeter == Currency()) return;
  result::StopFormworkWriter::Row r;
  r[kStopFormwork.col("躯体区分コード")] = record.structure;
  r[kStopFormwork.col("部位コード")] = element;
  r[kStopFormwork.col("階コード")] = std::int64_t{bookedStorey(element)};
  r[kStopFormwork.col("記号")] = record.mark;
  r[kStopFormwork.col("通り名")] = record.place;
  r[kStopFormwork.col("Ｘ寸法")] = x * std::int64_t{1000};
  r[kStopFormwork.col("Ｙ寸法")] = y * std::int64_t{1000};
  r[kStopFormwork.col("周長")] = perimeter;
  r[kStopFormwork.col("小口長さ")] = edges;
  r[kStopFormwork.col("個所")] = count;
  r[kStopFormwork.col("床厚")] = thickness * std::int64_t{1000};
  r[kStopFormwork.col("ＩＤコード")] = record.idValue;
  stopFormwork_.write(r);
}

void OneByOneRun::writeHighPlace(std::int64_t element, Currency quantity, const std::string& formula) {
  using result::kHighPlace;
  // Just an exact 0 is left out; a negative quantity is written as a deduction.
  if (quantity == Currency()) return;
  result::HighPlaceWriter::Row r;
  r[kHighPlace.col("部位コード")] = element;
  r[kHighPlace.col("階コード")] = std::int64_t{bookedStorey(element)};
  r[kHighPlace.col("記号")] = record.mark;
  r[kHighPlace.col("通り名")] = record.place;
  r[kHighPlace.col("数量")] = quantity;
  r[kHighPlace.col("躯体区分コード")] = record.structure;
  r[kHighPlace.col("型枠フラグ")] = std::int64_t{1};
  r[kHighPlace.col("計算式")] = formula;
  highPlaces_.write(r);
}

}  // namespace estimator::calc::floor::one_by_one
