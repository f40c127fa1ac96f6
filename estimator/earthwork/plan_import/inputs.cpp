// The readers of the project's tables and of the plan settings file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/config/ini_file.h"

namespace estimator::earthwork::plan_import {

namespace readers = lists::index::readers;
using platform::db::asDouble;
using platform::db::asInt;
using platform::db::asText;

namespace {

// A whole text as a number (blanks around it allowed); none when it is not one.
std::optional<double> parseNumber(const std::string& text) {
  // Stricter than strtod: "60" passes, "60mm" does not, because the whole trimmed text must be
  // used up. The finite test is needed since stod also accepts "inf" and "nan", and its exceptions
  // for no number or an out-of-range one end as none.
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    const double v = std::stod(t, &used);
    if (used != t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

double round2(double v) { return shell::Marume(v, 2, 0); }

}  // namespace

// The order of the storeys read here is what floorIndex counts by, so this must run before
// anything turns a storey name into a number.
void EarthworkImport::readFloors() {
  floors_.clear();
  for (const auto& s : shell::lookups::readStoreys(db_))
    floors_.push_back({shell::trimSpaces(s.vertical()), shell::trimSpaces(s.horizontalColumn())});
}

// Positions count from 1, so the third storey gives 3 and 0 means no storey. Either of a storey's
// two names matches, and the first storey that fits wins.
int EarthworkImport::floorIndex(std::string_view name) const {
  // Without this an empty name would match the first storey that has one of its two names empty.
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < floors_.size(); ++i)
    if (floors_[i].vertical == name || floors_[i].horizontal == name) return static_cast<int>(i + 1);
  return 0;
}

namespace {
// The rows of an index by the address of their mark, so a row found is placed without a search.
std::unordered_map<const platform::db::Value*, std::size_t> rowPositions(const readers::IndexReader& index) {
  // The keys are addresses of cells inside the index, so the map holds only as long as that index
  // and its rows stay in place.
  std::unordered_map<const platform::db::Value*, std::size_t> out;
  const int mark = index.rows().columnIndex("記号");
  // No mark column leaves the map empty, and positionOf then finds nothing.
  if (mark < 0) return out;
  for (std::size_t i = 0; i < index.rows().size(); ++i) out.emplace(&index.rows()[i][static_cast<std::size_t>(mark)], i);
  return out;
}
std::optional<std::size_t> positionOf(const std::unordered_map<const platform::db::Value*, std::size_t>& positions,
                                      const std::optional<platform::db::Rows::Row>& row) {
  if (!row) return std::nullopt;
  // Works because a row handed out by the index refers to the same stored cells that rowPositions
  // took the addresses of.
  const auto it = positions.find(&(*row)["記号"]);
  return it == positions.end() ? std::nullopt : std::optional<std::size_t>(it->second);
}
}  // namespace

// The position maps are rebuilt after their indexes, since they point into them; replacing an
// index alone would leave stale addresses. Beams need no map because their index gives positions
// itself.
void EarthworkImport::readListIndexes() {
  const auto exact = readers::ReadOptions{}.matching(readers::MarkMatch::Exact);
  footings_ = std::make_unique<readers::FootingIndex>(db_, exact);
  columns_ = std::make_unique<readers::ColumnIndex>(db_, exact);
  beams_ = std::make_unique<readers::BeamIndex>(db_, exact);
  footingPositions_ = rowPositions(*footings_);
  columnPositions_ = rowPositions(*columns_);
}

// None as well when readListIndexes has not yet run.
std::optional<std::size_t> EarthworkImport::findFooting(int storey, std::string_view mark) const {
  return footings_ ? positionOf(footingPositions_, footings_->findAnyElement(storey, mark)) : std::nullopt;
}

std::optional<std::size_t> EarthworkImport::findColumn(int storey, std::string_view mark) const {
  return columns_ ? positionOf(columnPositions_, columns_->findAnyElement(storey, mark)) : std::nullopt;
}

std::optional<std::size_t> EarthworkImport::findBeam(int element, int storey, std::string_view mark) const {
  return beams_ ? beams_->position(element, storey, mark) : std::nullopt;
}

// Storey is trimmed on both sides but the mark only on the right, so leading blanks in a mark
// count.
std::optional<platform::db::Rows::Row> EarthworkImport::footingEntry(std::string_view storey, std::string_view mark) const {
  const auto pos = findFooting(floorIndex(shell::trimSpaces(storey)), shell::trimRight(mark));
  if (!pos) return std::nullopt;
  return footings_->rows()[*pos];
}

// Tells apart two reasons for a missing entry: the footing is not in the project's list at all, or
// it is listed but absent from the calculated index.
void EarthworkImport::tellNoFootingList(const std::string& storey, const std::string& mark) {
  // The list is read at the first miss and kept. A failed read is kept too, as an empty list, so
  // it is not tried again.
  if (!listedFootings_) {
    listedFootings_.emplace();
    try {
      db_.each("SELECT 記号, 階１, 階２ FROM 基礎リスト", {}, [&](const platform::db::RowView& v) {
        const int from = floorIndex(shell::trimSpaces(asText(v[1])));
        const std::string to = shell::trimSpaces(asText(v[2]));
        // An empty second storey means the footing stands on its first storey only.
        listedFootings_->push_back({shell::trimRight(asText(v[0])), from, to.empty() ? from : floorIndex(to)});
        return true;
      });
    } catch (const std::exception&) {
      // A project without the list: every missing footing is said as missing.
      listedFootings_->clear();
    }
  }
  const int at = floorIndex(shell::trimSpaces(storey));
  const std::string want = shell::trimRight(mark);
  // A range of 2 to 4 covers storey 3. An upper storey that is unknown (0) or below the first
  // shrinks the range to the first, and an unknown storey, 0, is never listed.
  const bool listed = at > 0 && std::any_of(listedFootings_->begin(), listedFootings_->end(), [&](const ListedFooting& f) {
                        return f.mark == want && f.from > 0 && f.from <= at && at <= std::max(f.from, f.to);
                      });
  if (!listed) {
    prompt_.show({"", "基礎リストがありません。 階ｺｰﾄﾞ：" + storey + " 記号：" + mark, shell::PromptIcon::Exclamation});
    return;
  }
  // One recalculation cures all such footings, so only the first is told, whereas footings missing
  // from the list are told at each call.
  if (recalculationTold_) return;
  recalculationTold_ = true;
  prompt_.show({"", "基礎リストが計算されていません。物件を再計算してください。 階ｺｰﾄﾞ：" + storey + " 記号：" + mark,
                shell::PromptIcon::Exclamation});
}

std::optional<platform::db::Rows::Row> EarthworkImport::columnEntry(std::string_view storey, std::string_view mark) const {
  const auto pos = findColumn(floorIndex(shell::trimSpaces(storey)), shell::trimRight(mark));
  if (!pos) return std::nullopt;
  return columns_->rows()[*pos];
}

// Marks are stored without trailing blanks, so callers of findSlabData must trim theirs on the
// right, as beamFormula does.
void EarthworkImport::readSlabData() {
  slabData_.clear();
  db_.each("SELECT 部位コード, 階コード１, 階コード２, 記号, コンクリート面積比 FROM 床資料計算 WHERE 部位コード = 2", {},
           [&](const platform::db::RowView& v) {
             slabData_.push_back({static_cast<int>(asInt(v[0])), static_cast<int>(asInt(v[1])),
                                  static_cast<int>(asInt(v[2])), shell::trimRight(asText(v[3])), asDouble(v[4])});
             return true;
           });
}

// The first entry whose storey range holds the storey wins. The pointer leads into slabData_ and
// is good only until readSlabData runs again.
const SlabData* EarthworkImport::findSlabData(int element, int storey, std::string_view mark) const {
  for (const SlabData& s : slabData_)
    if (s.element == element && s.mark == mark && s.from <= storey && storey <= s.to) return &s;
  return nullptr;
}

// Turns a setting in millimetres into metres: "60" gives 0.06. A missing file, a missing key and a
// text that is no number all give 0, which callers cannot tell from a setting of 0.
double EarthworkImport::settingMm(std::string_view section, std::string_view key) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(settingsFile(), ec)) return 0;
  const auto value = platform::config::IniFile(settingsFile(), platform::config::IniMode::Profile, platform::config::IniLinks::Refused).find(section, key);
  if (!value) return 0;
  const auto v = parseNumber(*value);
  return v ? *v / 1000 : 0;
}

double EarthworkImport::rubbleSetting(int flag) const {
  return settingMm("SoilRup", flag != 0 ? "RupHENKEI" : "RupDEHABA");
}

// Fills the standards that countThicknessGroups compares with, so it must run first.
void EarthworkImport::readStandards() {
  // The empty first stem makes the index equal the group's number: index 2 reads the key
  // "BmLgRtConcThk".
  static constexpr std::array<std::string_view, kGroupCount + 1> stems{"", "Fnd", "BmLg", "BmSh", "BFlr", "EFlr", "AFnd"};
  stdConcrete_.fill(0);
  stdGravel_.fill(0);
  stdProjection_.fill(0);
  for (std::size_t i = 1; i <= kGroupCount; ++i) {
    const std::string stem(stems[i]);
    stdConcrete_[i] = settingMm("SoilStandInf", stem + "RtConcThk");
    stdGravel_[i] = settingMm("SoilStandInf", stem + "RtGrvThk");
    stdProjection_[i] = settingMm("SoilStandInf", stem + "RtOSizeThk");
  }
}

// Needs the standards and both slab files in memory. It leaves, per group, how many concrete and
// how many gravel thicknesses depart from the standard.
void EarthworkImport::countThicknessGroups() {
  // Groups 1 to 4 from the work tables: distinct thicknesses to 2 decimals that differ from
  // the group's standard to 2 decimals.
  struct Source {
    // Where the count is stored and which standard it is compared with are two numbers, since they
    // need not agree: continuous footings use standard 6.
    int group, standard;
    const char* sql;
    bool skipBothZero;
  };
  static constexpr Source sources[] = {
      {kFootings, 1, "SELECT 捨コンクリート厚, 砂利地業厚 FROM 土工事基礎ＣＳＶ WHERE データ区分 = 0", true},
      {kContinuous, 6, "SELECT 捨コンクリート厚, 砂利地業厚 FROM 土工事連続基礎ＣＳＶ WHERE データ区分 = 0", true},
      {kGirders, 2, "SELECT 捨コンクリート厚, 砂利地業厚 FROM 土工事基礎梁ＣＳＶ WHERE データ区分 = 0 AND 部位 IN ('FG', 'G')", false},
      {kBeams, 3, "SELECT 捨コンクリート厚, 砂利地業厚 FROM 土工事基礎梁ＣＳＶ WHERE データ区分 = 0 AND 部位 IN ('FB', 'B')", false},
  };
  for (const Source& s : sources) {
    // Whole hundredths serve as keys so that equal thicknesses meet exactly. With a standard of
    // 0.06, rows of 0.05, 0.05 and 0.1 leave keys 5 and 10, a count of 2.
    std::set<long long> concrete, gravel;
    const double sc = round2(stdConcrete_[static_cast<std::size_t>(s.standard)]);
    const double sg = round2(stdGravel_[static_cast<std::size_t>(s.standard)]);
    db_.each(s.sql, {}, [&](const platform::db::RowView& v) {
      const double c = asDouble(v[0]), g = asDouble(v[1]);
      if (s.skipBothZero && c == 0 && g == 0) return true;
      // Concrete and gravel are judged apart: a row may add to one set and not the other.
      if (round2(c) != sc) concrete.insert(std::llround(round2(c) * 100));
      if (round2(g) != sg) gravel.insert(std::llround(round2(g) * 100));
      return true;
    });
    countConcrete_[static_cast<std::size_t>(s.group)] = static_cast<int>(concrete.size());
    countGravel_[static_cast<std::size_t>(s.group)] = static_cast<int>(gravel.size());
  }
  // Groups 5 and 6 from the slab files, every line counted (both thicknesses 0 too).
  auto countLines = [&](const std::vector<FileLine>& lines, int group, int standard) {
    // One set serves both materials; the prefixes "S" and "J" keep a concrete thickness from
    // hiding an equal gravel one.
    std::set<std::string> keys;
    int c = 0, g = 0;
    const std::string sc = thicknessText(stdConcrete_[static_cast<std::size_t>(standard)]);
    const std::string sg = thicknessText(stdGravel_[static_cast<std::size_t>(standard)]);
    for (const FileLine& l : lines) {
      const std::string tc = thicknessText(std::strtod(l.field(4).c_str(), nullptr));
      const std::string tg = thicknessText(std::strtod(l.field(5).c_str(), nullptr));
      // The insert succeeds only for a text not seen before, so repeated thicknesses count once.
      if (tc != sc && keys.insert("S" + tc).second) ++c;
      if (tg != sg && keys.insert("J" + tg).second) ++g;
    }
    countConcrete_[static_cast<std::size_t>(group)] = c;
    countGravel_[static_cast<std::size_t>(group)] = g;
  };
  countLines(dk005_, kFootingSlabs, 4);
  countLines(dk004_, kSlabsOnGround, 5);
}

void EarthworkImport::readOptions() {
  slabBedKinds_.clear();
  db_.each("SELECT 記号, 地業部位 FROM 地業部位スラブ ORDER BY 記号", {}, [&](const platform::db::RowView& v) {
    slabBedKinds_.emplace_back(asText(v[0]), static_cast<int>(asInt(v[1], 0)));
    return true;
  });
  // Reset first, so a project without an option row gets the defaults and not the values of an
  // earlier read.
  options_ = {};
  const auto rows = db_.query(
      "SELECT 止め型枠有無, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別, 地業部位別, 建設発生土, 根切りラップル"
      " FROM 土工事オプション ORDER BY キー LIMIT 1");
  if (!rows.empty()) {
    const auto r = rows[0];
    auto at = [&](std::size_t i) { return static_cast<int>(asInt(r[i], 0)); };
    // Filled by position: the order of the columns in the query and of the fields in the options
    // type must change together.
    options_ = {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
  }
  haunchFlag_ = 0;
  const auto info = db_.query("SELECT 基礎梁ハンチ長フラグ FROM 計算情報 ORDER BY キー LIMIT 1");
  if (!info.empty()) haunchFlag_ = static_cast<int>(asInt(info[0][0], 0));
}

// A mark that is not listed gives 0. Trailing blanks are ignored on both sides, and the first
// match in mark order wins; fill() takes only slabs of kind 1.
int EarthworkImport::slabBedKind(std::string_view mark) const {
  const std::string m = shell::trimRight(mark);
  for (const auto& [k, v] : slabBedKinds_)
    if (shell::trimRight(k) == m) return v;
  return 0;
}

}  // namespace estimator::earthwork::plan_import
