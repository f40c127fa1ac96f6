/*
 * Builds the state that the foundation passes share and answers their lookups from memory. The
 * constructor copies the settings, the first row of 基礎基準 and the hook lengths out of the database,
 * keyed by folded names so that later lookups fold the same way. The list index works in two
 * stages: keys and rowids are held for every row, and a whole row is read only when a search hits
 * it, then kept until newGroup. The row builders at the end take values from the current work row
 * and the group, so these must be set before a pass asks for a result row.
 */
#include "estimator/calc/foundation/foundation_run.h"

#include "platform/text/width.h"

namespace estimator::calc::foundation {

using platform::db::asCurrency;
using platform::db::asDouble;
using platform::db::asInt;
using platform::db::asText;
using platform::db::Rows;
using result::col;

namespace {

// A field of the first row of a settings table; 0 when the table has no row, no such column
// (a project from before the column was added) or a Null there.
std::int64_t setting(const Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0) return 0;
  return asInt(rows[0][column]);
}

}  // namespace

FoundationIndex::FoundationIndex(platform::db::Connection& project)
    : index_(project, lists::index::readers::ReadOptions().select("rowid, 部位コード, 階コード, 記号")),
      fetch_(project, "*", "基礎リスト索引") {
  // A negative position marks a work column that the index lacks; hasColumn and value both test
  // for it.
  for (std::size_t f = 0; f < kWorkColumns; ++f) position_[f] = fetch_.columns().columnIndex(kWorkColumnNames[f]);
  const Rows& rows = index_.rows();
  rowids_.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = rows[i];
    rowids_.push_back(r.integer("rowid"));
    // Entries keep the order of index_, and both searches return their first match, so this order
    // decides which of several rows wins. The stored i also addresses rowids_, so no row may be
    // skipped in this loop.
    byMark_[index_.key(r.text("記号"))].push_back({r.integer("部位コード"), r.integer("階コード"), i});
  }
}

const platform::db::Value& FoundationIndex::value(const Rows::Row& r, std::size_t f) const {
  // Static because the function returns a reference; a local Null would be gone by the time the
  // caller reads it.
  static const platform::db::Value kNull;
  return position_[f] < 0 ? kNull : r[static_cast<std::size_t>(position_[f])];
}

Rows::Row FoundationIndex::fetch(std::size_t position) const {
  // The first request for a position creates an empty entry, and a missing rows member means it is
  // still to be read. A std::map leaves its elements in place when others are added, so entries
  // fetched earlier are not moved.
  auto& held = fetched_[position];
  if (!held.rows) held = fetch_.row(rowids_, position);
  return held.row();
}

std::optional<Rows::Row> FoundationIndex::group(int storey, const std::string& mark) const {
  const auto it = byMark_.find(index_.key(mark));
  if (it == byMark_.end()) return std::nullopt;
  // The first hit is the lowest fitting storey only because the entries are sorted by element and
  // then storey. With storey 2 and entries (1,1), (1,3), (1,5) the row of (1,3) is taken; a row of
  // element 2 is reached only when none of element 1 fits.
  for (const Entry& e : it->second)
    if (e.element >= 1 && e.storey >= storey) return fetch(e.position);
  return std::nullopt;
}

std::optional<Rows::Row> FoundationIndex::adjacent(int storey, const std::string& mark) const {
  const auto it = byMark_.find(index_.key(mark));
  if (it == byMark_.end()) return std::nullopt;
  // Unlike group, this neither moves up to a higher storey nor looks at the element: storey 2 with
  // entries (1,1) and (1,3) finds nothing.
  for (const Entry& e : it->second)
    if (e.storey == storey) return fetch(e.position);
  return std::nullopt;
}

// The base class is built first, so conditions is ready when elementNames is initialised from it.
// storeys is held by reference, so the cache must outlive the run.
FoundationRun::FoundationRun(platform::db::Connection& db, const shell::lookups::StoreyCache& storeyCache,
                             const shell::lookups::ProjectConditions* given)
    : ElementRun(db, given, true),
      storeys(storeyCache),
      elementNames(conditions.elementNames),
      index(db),
      endFormwork_(db) {
  settings.perimeterFlag = static_cast<int>(setting(conditions.info, "ベース筋外周部余長フラグ"));
  const Rows& outline6 = conditions.stock;
  // Read apart from setting(), which returns an integer and would lose the fraction of an area.
  // Without the row or the column the threshold stays 0.
  if (!outline6.empty() && outline6.columnIndex("減分型枠接続") >= 0)
    settings.endAreaThreshold = asDouble(outline6[0]["減分型枠接続"]);
  standards = db.query("SELECT * FROM 基礎基準 ORDER BY キー LIMIT 1");
  if (!standards.empty())
    for (std::size_t c = 0; c < standards.columns().size(); ++c)
      standardValues_.try_emplace(platform::text::collationKey(standards.columns()[c]), standards[0][c]);

  // The ORDER BY matters because try_emplace ignores a later row whose material and diameter are
  // already present.
  for (const auto r : db.query("SELECT 材種コード, 径, フック長さ FROM 物件フック１８０ ORDER BY rowid"))
    hooks_.try_emplace({platform::text::collationKey(asText(r[0])), asInt(r[1])}, asCurrency(r[2]));
}

std::string FoundationRun::where() const {
  return row ? common::markAndStorey(row->text(field("記号")), row->integer(field("階"))) : std::string();
}

const platform::db::Value& FoundationRun::standardValue(std::string_view column) const {
  static const platform::db::Value kNull;
  const auto it = standardValues_.find(platform::text::collationKey(column));
  return it == standardValues_.end() ? kNull : it->second;
}
std::int64_t FoundationRun::standard(std::string_view column) const { return asInt(standardValue(column)); }
Currency FoundationRun::standardMoney(std::string_view column) const { return asCurrency(standardValue(column)); }
std::string FoundationRun::standardText(std::string_view column) const { return asText(standardValue(column)); }

Currency FoundationRun::hookLength(const std::string& material, int diameter) const {
  const auto it = hooks_.find({platform::text::collationKey(material), std::int64_t{diameter}});
  return it == hooks_.end() ? Currency() : it->second;
}

// Fills the common columns only, and the calling pass adds its own. It dereferences row, so it may
// be called only while a work row is set.
result::ResultRow FoundationRun::resultRow(int kind) const {
  const WorkRow& w = *row;
  const std::int64_t element = w.integer(field("集計部位コード"));
  result::ResultRow r;
  r[col("拾い用紙番号")] = std::int64_t{1};
  r[col("部位コード")] = element;
  r[col("集計元部位コード")] = std::int64_t{1};
  // A storey set for the totals replaces the row's own, which 階コード元 below still records. With 階 2
  // and 集計階コード 3 the result has 階コード 3 and 階コード元 2; with a Null there, both are 2.
  r[col("階コード")] = w.isNull(field("集計階コード")) ? w[field("階")] : w[field("集計階コード")];
  r[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(static_cast<std::int16_t>(element))};
  r[col("記号")] = w[field("記号")];
  r[col("プルーフＳＥＱ")] = group.seq;
  r[col("通り名称")] = w[field("通り名")];
  r[col("通り連数")] = std::int64_t{1};
  r[col("通り倍数")] = std::int64_t{multiple()};
  r[col("部材コード")] = std::int64_t{kind};
  r[col("記号印刷")] = w[field("記号印刷")];
  r[col("ＩＤコード")] = w[field("ＩＤコード")];
  r[col("躯体区分コード")] = w[field("躯体区分コード")];
  r[col("PC区分コード")] = std::int64_t{0};
  r[col("PC区分コードサブ")] = std::int64_t{0};
  r[col("階コード元")] = w[field("階")];
  return r;
}

// Stores the figures as passed, without working out total from area, places and multiple. The
// parameter multiple hides the method of that name, so the caller's factor is written and not the
// work row's 台数. Only the ＳＥＱ comes from the run, from its current group.
void FoundationRun::writeEndFormwork(int storey, const std::string& kind, Currency area, int places, int multiple,
                                     Currency total, const std::string& mark, const std::string& line,
                                     std::int64_t structure) {
  using result::kEndFormwork;
  result::EndFormworkWriter::Row r;
  r[kEndFormwork.col("集計先部位コード")] = std::int64_t{1};
  r[kEndFormwork.col("階コード")] = std::int64_t{storey};
  r[kEndFormwork.col("接続部位コード")] = std::int64_t{1};
  r[kEndFormwork.col("型枠種別")] = kind;
  r[kEndFormwork.col("通り名称")] = line;
  r[kEndFormwork.col("プルーフＳＥＱ")] = group.seq;
  r[kEndFormwork.col("超面積")] = area;
  r[kEndFormwork.col("個所")] = std::int64_t{places};
  r[kEndFormwork.col("倍数")] = std::int64_t{multiple};
  r[kEndFormwork.col("合計面積")] = total;
  r[kEndFormwork.col("記号")] = mark;
  r[kEndFormwork.col("躯体区分コード")] = structure;
  r[kEndFormwork.col("PC区分コード")] = std::int64_t{0};
  r[kEndFormwork.col("PC区分コードサブ")] = std::int64_t{0};
  endFormwork_.write(r);
}

}  // namespace estimator::calc::foundation
