/*
 * Holds the state that the concrete, formwork and bar steps of a wall-type run share, and the
 * lookups they make on it. The constructor loads the project's settings, slabs, storeys and
 * opening list once. For each wall, readWallList then turns the current mark, storey and header
 * entry into the wall record and its sizes. The length and grade lookups read that record, so they
 * give results for the right wall only after it has been called. Result rows start from resultRow,
 * which fills the shared columns and leaves the caller to set those of its own kind.
 */
#include "estimator/calc/wall_type/wall_type_run.h"

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/text/width.h"

namespace estimator::calc::wall_type {

namespace readers = lists::index::readers;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Rows;
using result::col;
using shell::lookups::ProjectConditions;
using wall::fit;
using wall::millimetres;
using wall::wholeNumber;

// Half up at the second decimal: 0.504 becomes 0.50 and 0.505 becomes 0.51. Threshold tests and
// written sizes both go through here, so a test sees the same rounding as the output.
Currency round2(Currency v) { return result::marume(v, 2, shell::kRoundHalfUp); }

namespace {

int intSetting(const Rows& rows, std::string_view column) { return static_cast<int>(ProjectConditions::number(rows, column)); }

}  // namespace

// The wall, footing and beam indexes differ in how they match marks: walls ignore blanks on both
// sides, while footings and beams need the exact text. The beam index may come from the given
// cache instead of being read again.
WallTypeRun::WallTypeRun(platform::db::Connection& db, const ProjectConditions* given, const readers::IndexCache* indexes)
    : ElementRun(db, given, false),
      elementNames(conditions.elementNames),
      // A wall mark is found whatever blanks stand before or after it, on either side.
      walls_(db, readers::ReadOptions().where("部位コード = 10").matching(readers::MarkMatch::ExactTrimmed)),
      footings_(db, readers::ReadOptions().select("部位コード, 階コード, 記号, 断面高さ１").matching(readers::MarkMatch::Exact)),
      beams_(readers::sharedIndex<readers::BeamTable>(indexes, db, readers::beamSizes().matching(readers::MarkMatch::Exact))),
      materials_(conditions.barMaterials, shell::lookups::MaterialMatch::Collated),
      endFormwork_(db) {
  // The first two are compared with the area of a single opening, the third with the area of a
  // wall end (thickness times height).
  concreteThreshold = ProjectConditions::money(conditions.stock, "減分コンクリート２");
  formworkThreshold = ProjectConditions::money(conditions.stock, "減分型枠開口");
  endThreshold = ProjectConditions::money(conditions.stock, "減分型枠接続");
  const Rows standards = db.query("SELECT * FROM 壁基準 ORDER BY キー LIMIT 1");
  revealMode = intSetting(standards, "開口部型枠計測");
  rebarThreshold = ProjectConditions::money(conditions.stock, "減分鉄筋");
  distribution = intSetting(standards, "本数割付タイプ");
  countType = intSetting(standards, "本数算出タイプ");
  // Another type adds nothing, as a project without standards.
  pitchAddend = !standards.empty() && countType == 0 ? 1 : 0;
  // The columns are kept under their collation keys because standard() is asked for names put
  // together at run time. If two names share a key, the first one stays.
  if (!standards.empty())
    for (std::size_t c = 0; c < standards.columns().size(); ++c)
      standards_.try_emplace(platform::text::collationKey(standards.columns()[c]), standards[0][c]);
  // A Null mode is not 0: the thickness test.
  const auto* end = ProjectConditions::field(standards, "小口型枠計測");
  endMode = !end || isNull(*end) ? 1 : static_cast<int>(asInt(*end));

  // slabs_ has to be complete before the storeys are read below, since each storey looks up its
  // slab thickness in it. Order matters too: slabThickness takes the first match, so a slab from
  // this table wins over a void slab of the same mark and storey.
  for (const auto r : db.query("SELECT 記号, 階コード１, 階コード２, コンクリート厚 FROM 床資料計算 WHERE 部位コード = 9 "
                               "ORDER BY 部位コード, 記号, 階コード１, 階コード２, rowid"))
    slabs_.push_back({shell::trimRight(asText(r[0])), asInt(r[1]), asInt(r[2]), asCurrency(r[3])});
  const readers::VoidSlabIndex voids(db, readers::ReadOptions()
                                              .select("部位コード, 階１コード, 階２コード, 記号, ボイド厚")
                                              .where("部位コード = 9")
                                              .ordered(readers::RowOrder::Mark));
  // Void slab marks are cut to 8 characters and right-trimmed, so they compare with the
  // right-trimmed mark that slabThickness searches for.
  for (const auto r : voids.rows())
    slabs_.push_back({shell::trimRight(shell::lookups::leftChars(r.text("記号"), 8)), r.integer("階１コード"),
                      r.integer("階２コード"), asCurrency(r["ボイド厚"])});

  shell::lookups::StoreyReadOptions options;
  options.fitWidths = true;
  for (const auto& s : shell::lookups::readStoreys(db, options)) {
    StoreyEntry e;
    e.code = static_cast<int>(wholeNumber(s.seq));
    e.vertical = s.vertical();
    e.height = millimetres(wholeNumber(s.text(shell::lookups::StoreyColumn::Height)));
    // The entry is not in the table yet, so its own code is size + 1 and the storey above is size
    // + 2: the first entry looks for its slab at storey 2.
    const std::string slab = s.text(shell::lookups::StoreyColumn::SlabMark);
    // "       0" is no slab; the slab over storey k is its mark at storey k + 1.
    if (!shell::trimSpaces(slab).empty() && slab != "       0")
      e.slab = slabThickness(slab, static_cast<int>(storeyTable.size()) + 2).value_or(Currency());
    storeyTable.push_back(std::move(e));
  }
  // The reading order counts, because openingSize lets the last entry of a repeated mark win.
  for (const auto r : db.query("SELECT 記号, 寸法Ｗ, 寸法Ｈ FROM 建具開口リスト ORDER BY キー"))
    openings.push_back({fit(r[0], 8), millimetres(wholeNumber(asText(r[1]))), millimetres(wholeNumber(asText(r[2])))});
}

// Gives the code stored with the first storey of that name, or nothing if no storey has it.
std::optional<int> WallTypeRun::storeyCode(const std::string& name) const {
  for (const StoreyEntry& s : storeyTable)
    if (s.vertical == name) return s.code;
  return std::nullopt;
}

// Takes the code as a position counted from 1, not as a search for StoreyEntry::code, so the
// storeys must stand in code order without gaps. Code 0 or one past the last storey gives null,
// which callers have to test.
const StoreyEntry* WallTypeRun::storeyAt(int code) const {
  if (code < 1 || code > static_cast<int>(storeyTable.size())) return nullptr;
  return &storeyTable[static_cast<std::size_t>(code - 1)];
}

// The pair is height first, then width, the reverse of the column order in the list. Marks are
// compared in the form fit(…, 8) gives them, so the argument needs that form too.
std::optional<std::pair<Currency, Currency>> WallTypeRun::openingSize(const std::string& fitting) const {
  std::optional<std::pair<Currency, Currency>> size;
  for (const Opening& o : openings)
    if (o.mark == fitting) size = std::pair{o.h, o.w};  // the last one wins
  return size;
}

// Both ends of the storey range count: a slab listed for 2 to 4 serves storeys 2, 3 and 4. No
// match gives an empty result, not a zero thickness, and the caller decides what that means.
std::optional<Currency> WallTypeRun::slabThickness(const std::string& slabMark, int storeyCode) const {
  const std::string m = shell::trimRight(slabMark);
  for (const Slab& s : slabs_)
    if (s.mark == m && s.first <= storeyCode && s.last >= storeyCode) return s.thickness;
  return std::nullopt;
}

void WallTypeRun::readWallList() {
  // Starting from a fresh record keeps values of the previous wall out when this mark is not in
  // the list. The sizes further down are set in either case.
  wall = WallRecord{};
  if (const auto found = walls_.position(10, storey, mark)) {
    const auto piece = walls_.row(*found);
    const auto r = piece.row();
    wall.found = true;
    // A wall without 集計部位コード is totalled under its own element code.
    wall.totalElement = static_cast<int>(isNull(r["集計部位コード"]) ? r.integer("部位コード") : r.integer("集計部位コード"));
    wall.concrete = fit(r["コンクリート強度"], 1);
    wall.formwork = fit(r["型枠種別"], 1);
    wall.markPrint = fit(r["記号印刷"], 1);
    wall.thickness = asCurrency(r["厚"]);
    wall.swt = fit(r["ＳＷＴ"], 1);
    wall.shearWall = fit(r["耐力壁指示"], 1);
    // The column names are the group name plus a suffix, so "縦筋外" reads 縦筋外材種１, 縦筋外径１ and so on.
    // The bar reader below works the same way.
    auto group = [&](const std::string& g) {
      BarGroup b;
      b.grade1 = fit(r[g + "材種１"], 1);
      b.d1 = static_cast<int>(r.integer(g + "径１"));
      b.grade2 = fit(r[g + "材種２"], 1);
      b.d2 = static_cast<int>(r.integer(g + "径２"));
      b.pitch = millimetres(r.integer(g + "ピッチ"));
      return b;
    };
    wall.verticalOut = group("縦筋外");
    wall.verticalIn = group("縦筋内");
    wall.horizontalOut = group("横筋外");
    wall.horizontalIn = group("横筋内");
    auto bar = [&](const std::string& g) {
      ListBar b;
      b.grade = fit(r[g + "材種"], 1);
      b.d = static_cast<int>(r.integer(g + "径"));
      b.count = static_cast<int>(r.integer(g + "本数"));
      return b;
    };
    wall.openingV = bar("開口縦");
    wall.openingC = bar("開口横");
    wall.openingN = bar("開口斜");
    wall.cornerV = bar("コーナー縦");
    wall.cornerTop = bar("コーナー上");
    wall.widthStop.grade = fit(r["巾止材種"], 1);
    wall.widthStop.d = static_cast<int>(r.integer("巾止径"));
    // 巾止ピッチ is held in tens of millimetres (40 is 0.40 m).
    wall.widthStop.pitch = Currency::fromRaw(r.integer("巾止ピッチ") * 100);
  }
  const Entry& h = header();
  const StoreyEntry* s = storeyAt(storey);
  // A height given on the header goes before the storey's height. With neither, the wall has
  // height zero.
  wallH = h.hasHeight ? h.height : (s ? s->height : Currency());
  wallL = h.span + h.left + h.right;
  wallSpan = h.span;
  const bool leftFree = h.leftType == "F", rightFree = h.rightType == "F";
  endCount = (leftFree ? 0 : 1) + (rightFree ? 0 : 1);
  rightFreeOnly = rightFree && !leftFree;
  // With two ends that are not free this is 1, with one 0 and with none -1. Count type 1 lowers
  // each by one, so the value can reach -2 and must stay signed.
  verticalAddend = endCount - 1 - (countType == 1 ? 1 : 0);
}

// An unknown column gives a shared Null instead of an error, so a project without standards runs
// through the same code.
const platform::db::Value& WallTypeRun::standard(const std::string& column) const {
  static const platform::db::Value kNull;
  const auto it = standards_.find(platform::text::collationKey(column));
  return it == standards_.end() ? kNull : it->second;
}

Currency WallTypeRun::groupLength(const std::string& group, int d, const std::string& grade) const {
  const int type = static_cast<int>(asInt(standard(group + "タイプ")));
  // The diameter is narrowed to eight bits, so it has to lie between 0 and 255.
  const auto diameter = static_cast<std::uint8_t>(d);
  if (type == 4) {
    // A multiple of the diameter, but at least the length.
    const Currency multiple = shell::lookups::TeichakuGroup_Len(common::settingsOr(nullptr), 2, "", asInt(standard(group + "かつ径倍")), Currency(),
                                                                diameter, wall.concrete, grade);
    // The larger value wins: a multiple that comes to 0.30 against a かつ長さ of 0.40 gives 0.40.
    const Currency least = asCurrency(standard(group + "かつ長さ"));
    return multiple < least ? least : multiple;
  }
  return shell::lookups::TeichakuGroup_Len(common::settingsOr(anchorage), type, asText(standard(group + "記号")),
                                           asInt(standard(group + "径倍")), asCurrency(standard(group + "長さ")), diameter,
                                           wall.concrete, grade);
}

Currency WallTypeRun::wallGroupLength(const char* group, int d, const std::string& grade) const {
  // The prefix picks the set of standards: the type of a group is read from 普通…タイプ for a blank
  // 耐力壁指示 and from 耐力…タイプ for "T". Another value gives length zero.
  if (wall.shearWall == " ") return groupLength(std::string("普通") + group, d, grade);
  if (wall.shearWall == "T") return groupLength(std::string("耐力") + group, d, grade);
  return Currency();
}

Currency WallTypeRun::ruleLength(const std::string& rule, int d, const std::string& grade) const {
  const float v = shell::lookups::Teichaku_Len(common::settingsOr(anchorage), rule, static_cast<std::uint8_t>(d), wall.concrete, grade);
  // The lookup returns a float, so the value is brought to Currency and rounded to two decimals
  // before it enters exact sums.
  return result::marume(Currency::fromDouble(v), 2, shell::kRoundHalfUp);
}

Currency WallTypeRun::stockLength(int d) const {
  // No stock choice for the diameter gives zero, so a caller has to test for zero before dividing
  // by the result. A chosen length is checked as a divisor here, where the setting's name is still
  // known for the message.
  const auto choice = stock.choose(d);
  if (!choice) return Currency();
  common::requireDivisor(choice->stock, std::string("物件概要６の") + choice->setting + "（定尺長さ）",
                         "径 " + std::to_string(d) + "  " + where());
  return choice->stock;
}

std::string WallTypeRun::barName(int item) const { return barNames ? barNames->Tekkin_Meisyo(10, item) : std::string(); }

std::string WallTypeRun::gradeOf(int d) const {
  // The grade depends on the wall's concrete as well as the diameter, so the wall record has to be
  // read first.
  return materials_.find(wall.concrete, d);
}

// A footing that is not found counts as depth zero, and beamDepth treats a missing beam the same
// way.
Currency WallTypeRun::footingDepth(int storeyCode, const std::string& footing) const {
  const auto r = footings_.find(1, storeyCode, footing);
  return r ? asCurrency((*r)["断面高さ１"]) : Currency();
}

Currency WallTypeRun::beamDepth(int element, int storeyCode, const std::string& beam) const {
  const auto r = beams_->find(element, storeyCode, beam);
  return r ? asCurrency((*r)["梁成"]) : Currency();
}

Currency WallTypeRun::stepped(Currency total) const {
  // Without a band the total passes through unchanged.
  return band ? common::steppedLength(total, *band, [&] { return where(); }) : total;
}

std::string WallTypeRun::where() const {
  // A blank mark is replaced by the header's line name. When there are no rows the mark is used
  // even if blank, so header() is not called on an empty line.
  const bool named = !shell::trimSpaces(mark).empty() || line.empty();
  return common::markAndStorey(shell::trimRight(named ? mark : header().line), storey);
}

result::ResultRow WallTypeRun::resultRow(int kind) const {
  result::ResultRow out;
  const Entry& h = header();
  // The row is totalled under the wall's 集計 element, while the source element beside it stays 10.
  // The two differ when the list redirects the total.
  out[col("部位コード")] = std::int64_t{wall.totalElement};
  out[col("集計元部位コード")] = std::int64_t{10};
  out[col("階コード")] = std::int64_t{storey};
  out[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(static_cast<std::int16_t>(wall.totalElement))};
  out[col("記号")] = mark;
  out[col("プルーフＳＥＱ")] = h.seq;
  out[col("通り名称")] = h.line;
  out[col("通り連数")] = std::int64_t{1};
  out[col("通り倍数")] = std::int64_t{lineMultiple};
  out[col("記号印刷")] = wall.markPrint;
  out[col("部材コード")] = std::int64_t{kind};
  // Code columns start as a blank and number columns as zero, so a caller sets only the columns of
  // its own kind and the rest still hold a value.
  for (const std::size_t c : {col("コンクリート強度"), col("型枠種別"), col("材種コード"), col("溶接コード"), col("ワイヤーコード")})
    out[c] = std::string(" ");
  out[col("鉄筋名称")] = std::string(14, ' ');
  out[col("メモ")] = std::string(8, ' ');
  static constexpr std::size_t kZero[] = {
      col("コンクリート識別"), col("コンクリート高さ"), col("コンクリート巾"), col("コンクリート長さ"), col("コンクリート個所"),
      col("コンクリート倍数"), col("コンクリート数量"), col("型枠識別"), col("型枠巾"), col("型枠長さ"), col("型枠個所"),
      col("型枠倍数"), col("型枠数量"), col("鉄筋タイプ"), col("鉄筋径"), col("鉄筋長さ"), col("定着長さ"), col("定着長さ左"),
      col("定着長さ右"), col("継手長さ"), col("継手箇所"), col("鉄筋合計長さ"), col("鉄筋本数"), col("鉄筋個所"),
      col("鉄筋倍数"), col("鉄筋数量"), col("鉄筋重量"), col("定尺換算長さ"), col("ガス圧径小"), col("ガス圧径大"),
      col("ガス圧本数１"), col("ガス圧本数２"), col("ガス圧個所"), col("ガス圧倍数"), col("ガス圧数量"), col("溶接径"),
      col("溶接本数１"), col("溶接本数２"), col("溶接個所"), col("溶接倍数"), col("溶接数量"), col("ワイヤー本数１"),
      col("ワイヤー本数２"), col("ワイヤー個所"), col("ワイヤー倍数"), col("ワイヤー数量"), col("PC区分コード"),
      col("PC区分コードサブ")};
  for (const std::size_t c : kZero) out[c] = std::int64_t{0};
  out[col("資料拾い")] = std::int64_t{5};
  out[col("拾い用紙番号")] = std::int64_t{8};
  // An id that does not read as a whole number leaves the column unset.
  if (const auto id = wall::wholeText(h.id)) out[col("ＩＤコード")] = *id;
  out[col("躯体区分コード")] = h.structure;
  return out;
}

void WallTypeRun::writeEndFormwork(int end) {
  using result::kEndFormwork;
  const Entry& h = header();
  // End 1 is the left end and any other value the right. The end kind here and the structure code
  // below must be taken from the same side.
  const std::string& given = end == 1 ? h.leftEndKind : h.rightEndKind;
  // This is the same rounded area that Koguchi_Rows tests in mode 0, so a change to one belongs in
  // the other.
  const Currency area = round2(result::exactProduct({wall.thickness, wallH}, 4));
  result::EndFormworkWriter::Row r;
  r[kEndFormwork.col("集計先部位コード")] = std::int64_t{10};
  r[kEndFormwork.col("階コード")] = std::int64_t{storey};
  r[kEndFormwork.col("接続部位コード")] = std::int64_t{10};
  // A blank end kind is written as "1".
  r[kEndFormwork.col("型枠種別")] = shell::trimSpaces(given).empty() ? std::string("1") : given;
  r[kEndFormwork.col("躯体区分コード")] = end == 1 ? h.structureLeft : h.structureRight;
  r[kEndFormwork.col("通り名称")] = h.line;
  r[kEndFormwork.col("プルーフＳＥＱ")] = h.seq;
  r[kEndFormwork.col("超面積")] = area;
  r[kEndFormwork.col("個所")] = std::int64_t{1};
  r[kEndFormwork.col("倍数")] = std::int64_t{lineMultiple};
  // The total uses the rounded area: 0.20 x 2.85 = 0.57, and a line multiple of 3 gives 1.71.
  r[kEndFormwork.col("合計面積")] = result::exactProduct({lineMultiple, 1, area}, 4);
  r[kEndFormwork.col("記号")] = mark;
  r[kEndFormwork.col("PC区分コード")] = std::int64_t{0};
  r[kEndFormwork.col("PC区分コードサブ")] = std::int64_t{0};
  endFormwork_.write(r);
}

}  // namespace estimator::calc::wall_type
