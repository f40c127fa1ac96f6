/*
 * Copies what the beam step needs from the run's conditions and the storey table into one
 * BeamSettings, so that later lookups work on memory alone. load takes the flags and the threshold
 * through two helpers that turn a missing row or column into a default, then fills the material
 * and storey lists. storeyCode and barClass search those lists from the front, so the first of
 * equal entries wins, and both answer 0 when nothing matches.
 */
#include "estimator/calc/beam/beam_settings.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Rows;
using shell::lookups::fixedChars;

namespace {

// A flag of the first row of a one-row table: 0 when the table has no row, lacks the column or
// holds Null there (a Null closes a gate).
int flag(const Rows& rows, std::string_view column, int ifMissing = 0) {
  if (rows.empty() || rows.columnIndex(column) < 0) return ifMissing;
  const auto& v = rows[0][column];
  return isNull(v) ? ifMissing : static_cast<int>(asInt(v));
}

Currency money(const Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0) return Currency();
  return asCurrency(rows[0][column]);
}

}  // namespace

void showReading(platform::progress::ProgressSink* progress, const char* table) {
  if (!progress) return;
  progress->item(table);
  progress->setPercent(0);
}

BeamSettings BeamSettings::load(platform::db::Connection& project, const shell::lookups::ProjectConditions& conditions,
                                platform::progress::ProgressSink* progress) {
  BeamSettings s;
  showReading(progress, "概要２");
  const Rows& info = conditions.info;
  s.rebarStands = flag(info, "鉄筋架台自動計算");
  s.hairpins = flag(info, "かんざし筋自動計算");
  s.haunchLength = flag(info, "基礎梁ハンチ長フラグ");
  s.standEnd = flag(info, "鉄筋架台端部寸法");
  s.standPitch = flag(info, "鉄筋架台間隔ピッチ");
  s.hairpinEnd = flag(info, "かんざし筋端部寸法");
  s.hairpinPitch = flag(info, "かんざし筋間隔ピッチ");
  // The default here is 1, so a missing row, column or value leaves foundation beams on their own
  // storey.
  s.foundationOnOwnStorey = flag(conditions.options, "Flg06", 1);

  showReading(progress, "床一般  概要３鉄筋ﾃｰﾌﾞﾙ");
  // The stored code is fitted to one character and barClass compares it whole, so a code passed
  // there must have the same form.
  for (const shell::lookups::CodeRow& r : conditions.materials)
    s.materials.push_back({isNull(r.code) ? std::string("0") : fixedChars(r.codeText(), 1), static_cast<int>(asInt(r.barClass))});

  showReading(progress, "概要６");
  s.endAreaThreshold = money(conditions.stock, "減分型枠接続");

  showReading(progress, "階基準");
  using shell::lookups::StoreyColumn;
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project, {.fitWidths = true})) {
    StoreyEntry e;
    e.seq = r.seq;
    e.horizontal = r.text(StoreyColumn::Horizontal);
    // This test needs the full width of two characters; an empty text would not count as blank.
    if (e.horizontal == "  ") e.horizontal = r.vertical();
    e.slabMark = r.text(StoreyColumn::SlabMark);
    // A SEQ that is no number gives 0, the same answer storeyCode gives for an unknown storey.
    e.code = static_cast<int>(shell::parseNumericText(e.seq).value_or(0));
    s.storeys.push_back(std::move(e));
  }
  return s;
}

int BeamSettings::storeyCode(std::string_view name) const {
  const std::string key = fixedChars(name, 2);
  if (key == "  ") return 0;
  for (const auto& e : storeys)
    if (e.horizontal == key) return e.code;
  return 0;
}

int BeamSettings::barClass(std::string_view code) const {
  for (const auto& m : materials)
    if (m.code == code) return m.barClass;
  return 0;
}

}  // namespace estimator::calc::beam
