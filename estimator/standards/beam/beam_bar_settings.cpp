/*
 * Loads the bar entries of a standards record into an array, writes them back, and turns an entry
 * into its display text. A value's column name is an entry's prefix followed by one of four part
 * names, and read and save both build it through column(), so the two stay on the same columns.
 * barEntryKind sorts entry numbers into kinds and thereby decides which entries are skipped and
 * which symbols are not written.
 */
#include "estimator/standards/beam/beam_bar_settings.h"

namespace estimator::standards::beam {

namespace {
// The position is the entry number. The two empty names keep the later ones in step, so that an
// anchorage's horizontal end is found 30 further on: entry 4 is 小上定着般終 and entry 34 is 小上定着般水.
constexpr const char* kPrefixes[kBarEntries] = {
    "大上定着終",   "大下定着終",   "大上継手",     "大下継手",     "小上定着般終", "小下定着般終", "小上定着地終",
    "小下定着地終", "小上継手",     "小下継手",     "大上余長1異", "大上余長1丸", "大下余長1異", "大下余長1丸",
    "大上余長2異", "大上余長2丸", "大下余長2異", "大下余長2丸", "小上余長1異", "小上余長1丸", "小下余長1異",
    "小下余長1丸", "小上余長2異", "小上余長2丸", "小下余長2異", "小下余長2丸", "大上余長セ",   "大下余長セ",
    "小上余長セ",   "小下余長セ",   "大上定着水",   "大下定着水",   "",             "",             "小上定着般水",
    "小下定着般水", "小上定着地水", "小下定着地水"};
// Empty captions stand at the odd entries 11 to 25: round bars share the picker, and so the
// caption, of the even entry before them.
constexpr const char* kCaptions[30] = {
    "大梁 上端定着",        "大梁 下端定着",        "大梁 上端継手",        "大梁 下端継手",
    "小梁 上端定着 一般梁", "小梁 下端定着 一般梁", "小梁 上端定着 基礎梁", "小梁 下端定着 基礎梁",
    "小梁 上端継手",        "小梁 下端継手",        "大梁 上端余長 一段筋", "",
    "大梁 下端余長 一段筋", "",                     "大梁 上端余長 二段筋", "",
    "大梁 下端余長 二段筋", "",                     "小梁 上端余長 一段筋", "",
    "小梁 下端余長 一段筋", "",                     "小梁 上端余長 二段筋", "",
    "小梁 下端余長 二段筋", "",                     "大梁 上端余長 ｾﾝﾀｰ筋", "大梁 下端余長 ｾﾝﾀｰ筋",
    "小梁 上端余長 ｾﾝﾀｰ筋", "小梁 下端余長 ｾﾝﾀｰ筋"};
constexpr const char* kParts[4] = {"タイプ", "記号", "径倍", "長さ"};

std::string column(int entry, int part) { return std::string(kPrefixes[entry]) + kParts[part]; }
}  // namespace

// The order of the tests matters: 32 and 33 must go first, or the test for 30 and above would take
// them as horizontal ends. Each later test relies on the higher ranges being gone, so 24 is an
// extra length, 13 a round bar and 7 falls through to TwoEnd.
BarEntryKind barEntryKind(int e) {
  if (e == 32 || e == 33 || e < 0 || e >= kBarEntries) return BarEntryKind::Unused;
  if (e >= 30) return BarEntryKind::HorizontalEnd;
  if (e >= 26) return BarEntryKind::CentreBar;
  if (e >= 10) return e % 2 == 0 ? BarEntryKind::ExtraLength : BarEntryKind::RoundBar;
  if (e == 2 || e == 3 || e == 8 || e == 9) return BarEntryKind::Joint;
  return BarEntryKind::TwoEnd;
}

// Asking the kind first keeps a number outside 0 to 37 from indexing the table.
const char* barEntryPrefix(int entry) { return barEntryKind(entry) == BarEntryKind::Unused ? "" : kPrefixes[entry]; }

const char* barEntryCaption(int entry) { return entry >= 0 && entry < 30 ? kCaptions[entry] : ""; }

BeamBarSettings BeamBarSettings::read(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int e = 0; e < kBarEntries; ++e)
    if (barEntryKind(e) != BarEntryKind::Unused)
      for (int p = 0; p < 4; ++p) columns.push_back(column(e, p));
  // One read covers the 36 used entries with four columns each, 144 in all.
  const StandardsValues v = readStandards(db, target, kBeamTable, columns);
  BeamBarSettings s;
  // Entries 32 and 33 keep their default group, so array positions still equal entry numbers.
  for (int e = 0; e < kBarEntries; ++e)
    if (barEntryKind(e) != BarEntryKind::Unused)
      s.entries[static_cast<std::size_t>(e)] =
          TypeGroup{v.text(column(e, 0)), v.text(column(e, 1)), v.text(column(e, 2)), v.text(column(e, 3))};
  return s;
}

void BeamBarSettings::save(StandardsSave& save) const {
  for (int e = 0; e < kBarEntries; ++e) {
    const BarEntryKind kind = barEntryKind(e);
    if (kind == BarEntryKind::Unused) continue;
    const TypeGroup& g = entries[static_cast<std::size_t>(e)];
    // A Null type is written 0, as the standards copy writes it.
    save.number(kBeamTable, column(e, 0), g.type);
    // Centre bars are not left out here: entries 26 to 29 do write their symbol.
    if (kind != BarEntryKind::ExtraLength && kind != BarEntryKind::RoundBar) save.text(kBeamTable, column(e, 1), g.symbol, 1);
    save.number(kBeamTable, column(e, 2), g.multiple);
    save.number(kBeamTable, column(e, 3), g.length);
  }
}

std::string BeamBarSettings::shown(int entry) const {
  // at() throws std::out_of_range for an entry outside 0 to 37.
  const TypeGroup& g = entries.at(static_cast<std::size_t>(entry));
  // Half the column width is a web-bar setting; no setting on this page offers it.
  if (g.type == "4") return {};
  return displayText(g);
}

}  // namespace estimator::standards::beam
