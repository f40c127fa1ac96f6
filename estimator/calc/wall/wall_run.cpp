/*
 * Loads the settings, storeys, slabs and openings at construction, then answers the passes'
 * look-ups and writes or prepares their rows. The row methods take their header values from the
 * current group, index, storey, wall or basement record and pass values, so the caller must set
 * these before asking for a row. A look-up that finds no member returns an empty optional or a
 * null pointer, which keeps a missing member apart from one of size zero. Settings of the wall
 * standards are cached on first use, under the names the callers ask by.
 */
#include "estimator/calc/wall/wall_run.h"

#include <cmath>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/rounding.h"
#include "platform/text/width.h"

namespace estimator::calc::wall {

namespace readers = lists::index::readers;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Rows;
using result::col;
using shell::lookups::StoreyColumn;

// Both overloads round through the same routine, so a value gets the same two decimals whether it
// comes as a double or as Currency; 0.125 becomes 0.13 and −0.125 becomes −0.13.
Currency round2(double v) { return Currency::fromDouble(shell::Marume(v, 2, shell::kRoundHalfUp)); }
Currency round2(Currency v) { return round2(v.toDouble()); }

namespace {

// A missing row, a missing column and a Null all give nothing, which the threshold tests take as
// "deduct nothing". intSetting below gives 0 for a missing row or column instead, as its callers
// need a mode number.
std::optional<Currency> optionalSetting(const Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0 || isNull(rows[0][column])) return std::nullopt;
  return asCurrency(rows[0][column]);
}

int intSetting(const Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0) return 0;
  return static_cast<int>(asInt(rows[0][column]));
}


}  // namespace

// The wall step's kept columns of its list indexes.
const std::vector<std::string> kKept = {"壁種別コード", "厚"};

// The storey cache is held by reference and must outlive the run. The base is built first, so its
// conditions are ready when elementNames is bound to them and when the settings are read in the
// body.
WallRun::WallRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache,
                 const shell::lookups::ProjectConditions* given, const readers::IndexCache* indexes,
                 platform::progress::ProgressSink* progress)
    : ElementRun(db, given, false),
      storeys(storeyCache),
      elementNames(conditions.elementNames),
      wallIndex_(db, {}, kKept),
      basementIndex_(db, {}, kKept),
      beams_(readers::sharedIndex<readers::BeamTable>(indexes, db, readers::beamSizes())),
      columns_(readers::sharedIndex<readers::ColumnTable>(indexes, db, readers::columnSizes())),
      endFormwork_(db),
      highPlaces_(db) {
  // Each line is drawn before its table is read, and a click on "中止" meanwhile is seen.
  auto reading = [&](const char* what) {
    // Without a progress sink the reading goes on silently.
    if (!progress) return;
    progress->item(what);
    progress->letEventsThrough();
  };
  if (progress) {
    progress->begin("壁計算 処理", 100, true);
    progress->setPercent(0);
  }
  reading("概要２");
  reading("概要６");
  concreteThreshold = stockSetting("減分コンクリート２");
  formworkThreshold = stockSetting("減分型枠開口");
  stopFormwork = intSetting(conditions.info, "壁止め型枠算出");
  endThreshold = stockSetting("減分型枠接続");
  reading("階基準");
  shell::lookups::StoreyReadOptions options;
  options.fitWidths = true;
  // Every storey is pushed and none skipped, because storeyAt finds code n at position n − 1; a
  // filter here would shift all later codes.
  for (const auto& s : shell::lookups::readStoreys(db, options)) {
    StoreyEntry e;
    e.code = static_cast<int>(wholeNumber(s.seq));
    e.vertical = s.vertical();
    e.height = millimetres(wholeNumber(s.text(StoreyColumn::Height)));
    e.girderKind = s.text(StoreyColumn::GirderElement);
    e.girderMark = s.text(StoreyColumn::GirderMark);
    // The girder's mark doubles as its size: the text is also read as a number of millimetres. The
    // beam below is treated the same way.
    e.girderSize = millimetres(wholeNumber(e.girderMark));
    e.beamKind = s.text(StoreyColumn::BeamElement);
    e.beamMark = s.text(StoreyColumn::BeamMark);
    e.beamSize = millimetres(wholeNumber(e.beamMark));
    e.slabMark = s.text(StoreyColumn::SlabMark);
    storeyTable.push_back(std::move(e));
  }
  reading("壁基準");
  const Rows standards = db.query("SELECT * FROM 壁基準 ORDER BY キー LIMIT 1");
  revealMode = intSetting(standards, "開口部型枠計測");
  // Columns are keyed by their folded names, so a look-up need not match the stored spelling
  // exactly. If two names fold alike, try_emplace keeps the first.
  if (!standards.empty())
    for (std::size_t c = 0; c < standards.columns().size(); ++c)
      standards_.try_emplace(platform::text::collationKey(standards.columns()[c]), standards[0][c]);
  // A Null mode takes the thickness test.
  endMode = standards.empty() || standards.columnIndex("小口型枠計測") < 0 || isNull(standards[0]["小口型枠計測"])
                ? 1
                : intSetting(standards, "小口型枠計測");
  // slab() returns the first match, so this order decides between overlapping storey ranges, with
  // rowid settling equal keys; floor rows loaded here win over the void slabs appended after them.
  for (const auto r : db.query("SELECT 記号, 階コード１, 階コード２, コンクリート厚, 床種別コード FROM 床資料計算 WHERE 部位コード = 9 "
                               "ORDER BY 記号, 階コード１, 階コード２, rowid"))
    slabs_.push_back({shell::trimRight(asText(r[0])), asInt(r[1]), asInt(r[2]), asCurrency(r[3]), static_cast<int>(asInt(r[4]))});
  // Void slabs are of floor kind 1; a mark is met exactly, after the slabs of 床資料計算.
  const readers::VoidSlabIndex voids(
      db, readers::ReadOptions()
              .select("部位コード, 階１コード, 階２コード, 記号, ボイド厚")
              .where("部位コード = 9")
              .ordered(readers::RowOrder::Mark));
  // The mark is cut to 8 characters before its trailing blanks go, so a longer void mark is
  // matched by its first 8.
  for (const auto r : voids.rows())
    slabs_.push_back({shell::trimRight(shell::lookups::leftChars(r.text("記号"), 8)), r.integer("階１コード"),
                      r.integer("階２コード"), asCurrency(r["ボイド厚"]), 1});

  reading("建具開口ﾘｽﾄ");
  // The openings keep the order of キー. Sizes are converted from whole millimetres, while the shape
  // stays text, two characters wide.
  for (const auto r : db.query("SELECT 記号, 寸法Ｗ, 寸法Ｈ, 寸法Ａ, 寸法Ｂ, 建具形状 FROM 建具開口リスト ORDER BY キー")) {
    Opening o;
    o.mark = fit(r[0], 8);
    o.w = millimetres(wholeNumber(asText(r[1])));
    o.h = millimetres(wholeNumber(asText(r[2])));
    o.a = millimetres(wholeNumber(asText(r[3])));
    o.b = millimetres(wholeNumber(asText(r[4])));
    o.shape = fit(r[5], 2);
    openings.push_back(std::move(o));
  }
}

std::optional<Currency> WallRun::stockSetting(std::string_view column) const {
  // No row at all means a threshold of zero, so any opening whose rounded area is above 0 is
  // deducted; a Null in an existing row means no deduction.
  if (conditions.stock.empty()) return Currency();
  return optionalSetting(conditions.stock, column);
}

// Serves both the wall and the basement index. Null codes are settled here, so that the passes can
// use the record's fields without testing them again.
WallRecord WallRun::readRecord(lists::index::readers::RowsByRowid::Found found) const {
  const auto r = found.row();
  WallRecord w;
  w.found = true;
  w.element = static_cast<int>(r.integer("部位コード"));
  // Without a totalling element of its own, the wall is totalled under the element it belongs to.
  w.totalElement = isNull(r["集計部位コード"]) ? w.element : static_cast<int>(r.integer("集計部位コード"));
  w.concrete = fit(r["コンクリート強度"], 1);
  w.formwork = fit(r["型枠種別"], 1);
  w.markPrint = shell::Blank_Sp(r["記号印刷"]).substr(0, 1);
  // The column is tested first because an index table may lack it; shearWall then keeps its blank,
  // which standardsLength reads as an ordinary wall.
  if (found.rows->columnIndex("耐力壁指示") >= 0) w.shearWall = fit(r["耐力壁指示"], 1);
  // A blank wall type and PC thickness are indexed as 1 and 0.
  w.wallType = isNull(r["壁種別コード"]) ? 1 : static_cast<int>(r.integer("壁種別コード"));
  w.thickness = asCurrency(r["厚"]);
  w.pcThickness = asCurrency(r["PC厚"]);
  // The move comes last because found.rows is still used above. Sharing the rows keeps the index
  // row alive for as long as any copy of the record.
  w.rows = std::move(found.rows);
  w.at = found.at;
  return w;
}

// The two indexes are different types, hence the generic lambda. Element 5 reads the basement
// list, and any other code the wall list.
std::optional<WallRecord> WallRun::wallRecord(int element, int storeyCode, const std::string& mark) const {
  auto from = [&](const auto& index) -> std::optional<WallRecord> {
    const auto found = index.position(element, storeyCode, mark);
    if (!found) return std::nullopt;
    return readRecord(index.row(*found));
  };
  return element == 5 ? from(basementIndex_) : from(wallIndex_);
}

// Answered from the kept columns, without fetching the whole row. The positions 0 here and 1 in
// markThickness follow the order of kKept, and reordering that list would swap type and thickness.
std::optional<int> WallRun::wallType(int storeyCode, const std::string& mark) const {
  const auto found = wallIndex_.position(10, storeyCode, mark);
  if (!found) return std::nullopt;
  // A blank wall type is indexed as 1.
  const auto& type = wallIndex_.kept(*found, 0);
  return isNull(type) ? 1 : static_cast<int>(asInt(type));
}

// The storey is ignored: the first index row of the mark decides, even if other storeys list
// another thickness.
std::optional<Currency> WallRun::markThickness(const std::string& mark, bool base) const {
  auto from = [&](const auto& index) -> std::optional<Currency> {
    const auto found = index.firstOfMark(mark);
    if (!found) return std::nullopt;
    return asCurrency(index.kept(*found, 1));
  };
  return base ? from(basementIndex_) : from(wallIndex_);
}

std::optional<Currency> WallRun::beamDepth(int element, int storeyCode, const std::string& mark) const {
  const auto r = beams_->find(element, storeyCode, mark);
  if (!r) return std::nullopt;
  return asCurrency((*r)["梁成"]);
}

std::optional<int> WallRun::beamType(int element, int storeyCode, const std::string& mark) const {
  const auto r = beams_->find(element, storeyCode, mark);
  if (!r) return std::nullopt;
  return static_cast<int>(asInt((*r)["梁種別コード"]));
}

std::optional<int> WallRun::columnType(int storeyCode, const std::string& mark) const {
  const auto r = columns_->find(6, storeyCode, mark);
  if (!r) return std::nullopt;
  return static_cast<int>(asInt((*r)["柱種別コード"]));
}

// Depends on the current wall record, so that must be set first; a blank record counts as an
// ordinary wall with a blank strength.
Currency WallRun::standardsLength(std::string_view ordinary, std::string_view shear, int diameter, const std::string& grade) const {
  if (wall.shearWall == " ") return groupLength(ordinary, diameter, grade, wall.concrete);
  if (wall.shearWall == "T") return groupLength(shear, diameter, grade, wall.concrete);
  return Currency();
}

// The four settings of a group are found by adding each suffix to the prefix, then cached under
// the prefix. A column that is not there stays Null in the cache, so it is not searched for again.
Currency WallRun::groupLength(std::string_view prefix, int diameter, const std::string& grade, const std::string& strength) const {
  auto group = groupsAsked_.find(prefix);
  if (group == groupsAsked_.end()) {
    std::array<platform::db::Value, 4> values;
    const char* const suffixes[] = {"タイプ", "記号", "径倍", "長さ"};
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto it = standards_.find(platform::text::collationKey(std::string(prefix) + suffixes[i]));
      if (it != standards_.end()) values[i] = it->second;
    }
    group = groupsAsked_.emplace(std::string(prefix), std::move(values)).first;
  }
  // The names unpack in the order of the suffixes above, and the two lists must change together.
  // The diameter is narrowed to eight bits and so must lie between 0 and 255.
  const auto& [type, mark, multiple, length] = group->second;
  return shell::lookups::TeichakuGroup_Len(common::settingsOr(anchorage), static_cast<int>(asInt(type)), asText(mark), asInt(multiple),
                                           asCurrency(length), static_cast<std::uint8_t>(diameter), strength, grade);
}

// The first request folds the name and copies the value, or a Null for an unknown column; later
// ones find it by the name as asked. The reference stays valid because map entries do not move.
// Being const, the method still fills the cache, so threads sharing a run would need a lock.
const platform::db::Value& WallRun::standard(std::string_view column) const {
  auto asked = standardsAsked_.find(column);
  if (asked == standardsAsked_.end()) {
    const auto it = standards_.find(platform::text::collationKey(std::string(column)));
    asked = standardsAsked_.emplace(std::string(column), it == standards_.end() ? platform::db::Value() : it->second).first;
  }
  return asked->second;
}

std::optional<int> WallRun::gradeCategory(const std::string& grade) const {
  return conditions.barClass(grade);
}

// Both ends of the storey range are included: a slab listed for 2 to 5 is found at 5 but not at 6.
// Trailing blanks are dropped from the mark to match the stored ones; leading blanks count.
const WallRun::Slab* WallRun::slab(const std::string& mark, int storeyCode) const {
  const std::string m = shell::trimRight(mark);
  for (const Slab& s : slabs_)
    if (s.mark == m && s.first <= storeyCode && s.last >= storeyCode) return &s;
  return nullptr;
}

std::optional<Currency> WallRun::slabThickness(const std::string& mark, int storeyCode) const {
  const Slab* s = slab(mark, storeyCode);
  if (!s) return std::nullopt;
  return s->thickness;
}

std::optional<int> WallRun::slabType(const std::string& mark, int storeyCode) const {
  const Slab* s = slab(mark, storeyCode);
  if (!s) return std::nullopt;
  return s->type;
}

// Codes start at 1, so 0, a negative code or one past the last storey gives null, which the caller
// must test. The pointer refers into storeyTable and would be lost if the table grew.
const StoreyEntry* WallRun::storeyAt(int code) const {
  if (code < 1 || code > static_cast<int>(storeyTable.size())) return nullptr;
  return &storeyTable[static_cast<std::size_t>(code - 1)];
}

std::string WallRun::where() const { return common::markAndStorey(shell::trimRight(group.mark), storey); }

// The insert doubles as the test: a key already in the set adds no second note. The mark is
// compared as passed, so "W1" with and without a trailing blank count as two.
void WallRun::noteMissing(int element, const std::string& mark, int storeyCode) {
  if (!missing_.insert({element, mark, storeyCode}).second) return;
  notes.push_back("部位コード " + std::to_string(element) + "  記号 " + mark + "  階コード " + std::to_string(storeyCode) +
                  " のリストがありません");
}

// A total storey named by the group moves its rows to that storey's total; resultRow still records
// the storey they were calculated at beside it.
int WallRun::totalStoreyCode() const {
  const std::string total = shell::trimSpaces(group.totalStorey);
  return total.empty() ? storey : storeys.Kai_No(total);
}

// Writes one end's area with its multipliers from the current take-off row. A blank face count is
// 1 here, unlike the high part of the wall, where a blank means both faces.
void WallRun::writeEndFormwork(const EndRow& end) {
  using result::kEndFormwork;
  const TakeoffRow& t = row();
  const int faces = t.faces == "  " ? 1 : t.facesN, multiple = t.places == "  " ? 1 : t.placesN;
  result::EndFormworkWriter::Row r;
  r[kEndFormwork.col("集計先部位コード")] = std::int64_t{end.target};
  r[kEndFormwork.col("階コード")] = std::int64_t{end.storey};
  // The connecting element follows the take-off row's basement letter, not the list record: 5 for
  // a basement wall, otherwise 10.
  r[kEndFormwork.col("接続部位コード")] = std::int64_t{t.basement == "B" ? 5 : 10};
  r[kEndFormwork.col("型枠種別")] = end.kind;
  r[kEndFormwork.col("通り名称")] = group.line;
  r[kEndFormwork.col("プルーフＳＥＱ")] = group.seq;
  r[kEndFormwork.col("超面積")] = end.area;
  r[kEndFormwork.col("個所")] = std::int64_t{faces};
  r[kEndFormwork.col("倍数")] = std::int64_t{multiple};
  // The total keeps four decimals: 3 places, 2 faces and an area of 0.1234 give 0.7404.
  r[kEndFormwork.col("合計面積")] = result::exactProduct({multiple, faces, end.area}, 4);
  r[kEndFormwork.col("記号")] = group.mark;
  r[kEndFormwork.col("躯体区分コード")] = end.structure;
  r[kEndFormwork.col("PC区分コード")] = std::int64_t{0};
  r[kEndFormwork.col("PC区分コードサブ")] = std::int64_t{end.pcSub};
  endFormwork_.write(r);
}

// The caller passes a quantity already rounded and the formula text that explains it. Element and
// storey are those the wall is totalled under, so that the row joins the wall's other quantities.
void WallRun::writeHighPlace(Currency quantity, const std::string& formula) {
  using result::kHighPlace;
  result::HighPlaceWriter::Row r;
  r[kHighPlace.col("部位コード")] = std::int64_t{record().totalElement};
  r[kHighPlace.col("階コード")] = std::int64_t{totalStoreyCode()};
  r[kHighPlace.col("記号")] = group.mark;
  r[kHighPlace.col("通り名")] = group.line;
  r[kHighPlace.col("数量")] = quantity;
  r[kHighPlace.col("躯体区分コード")] = wholeText(row().structure).value_or(1);
  r[kHighPlace.col("型枠フラグ")] = std::int64_t{0};
  r[kHighPlace.col("計算式")] = formula;
  highPlaces_.write(r);
}

// Fills the columns shared by every kind of row and leaves the quantities to the caller, which
// sets the columns of its own kind on the returned copy.
result::ResultRow WallRun::resultRow(int kind) {
  const WallRecord& rec = record();
  const TakeoffRow& r = row();
  result::ResultRow out;
  out[col("部位コード")] = std::int64_t{rec.totalElement};
  out[col("集計元部位コード")] = std::int64_t{rec.element};
  out[col("階コード")] = std::int64_t{totalStoreyCode()};
  out[col("階コード元")] = std::int64_t{storey};
  out[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(static_cast<std::int16_t>(rec.totalElement))};
  out[col("記号")] = group.mark;
  out[col("プルーフＳＥＱ")] = group.seq;
  out[col("通り名称")] = group.line;
  out[col("通り連数")] = std::int64_t{1};
  out[col("通り倍数")] = std::int64_t{group.wallCount};
  out[col("部材コード")] = std::int64_t{kind};
  // These texts start as a single blank because a row sets just those of its kind: a concrete row
  // overwrites the strength and leaves the formwork kind blank.
  for (const std::size_t c : {col("コンクリート強度"), col("型枠種別"), col("材種コード"), col("溶接コード"), col("ワイヤーコード")})
    out[c] = std::string(" ");
  out[col("鉄筋名称")] = std::string(14, ' ');
  out[col("メモ")] = std::string(8, ' ');
  out[col("拾い用紙番号")] = std::int64_t{7};
  out[col("記号印刷")] = rec.markPrint;
  // An id that is not a whole number leaves the column unset, while a structure class that is not
  // one falls back to 1.
  if (const auto id = wholeText(group.id)) out[col("ＩＤコード")] = *id;
  out[col("躯体区分コード")] = wholeText(r.structure).value_or(1);
  out[col("PC区分コード")] = std::int64_t{passValues.pc};
  out[col("PC区分コードサブ")] = std::int64_t{passValues.pcSub};
  return out;
}

}  // namespace estimator::calc::wall
