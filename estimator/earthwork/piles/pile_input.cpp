/*
 * Reads a pile-sheet run's data from the project database into one PileInput and holds the fixed
 * lists that go with it: the column of each field and the bar diameters. loadPileInput fills the
 * struct table by table and trims the texts on the way, so that values can be compared as plain
 * strings. Row order matters, because a pile record is later addressed by its position in the
 * vector.
 */
#include "estimator/earthwork/piles/pile_input.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/text/width.h"

namespace estimator::earthwork::piles {

using platform::db::asText;
using platform::db::Connection;

namespace {

// Indexed by PileField, so the order must follow the enum exactly; two names swapped here would
// load each column into the other's field without any error.
const char* const kColumns[kPileFieldCount] = {
    "記号", "形状コード", "直径１", "直径２", "直径３", "杭頭高さ", "杭底高さ１", "杭底高さ２", "余盛り高さ",
    "主筋頭材種", "主筋頭径", "主筋頭本数", "主筋頭定着", "主筋脚材種", "主筋脚径", "主筋脚本数", "主筋脚定着",
    "フープ頭材種", "フープ頭径", "フープ頭ピッチ", "フープ脚材種", "フープ脚径", "フープ脚ピッチ",
    "補強フープ材種", "補強フープ径", "補強フープピッチ", "スペーサ個所", "スペーサピッチ",
    "他鉄筋１材種", "他鉄筋１径", "他鉄筋１長さ", "他鉄筋１本数", "他鉄筋２材種", "他鉄筋２径", "他鉄筋２長さ", "他鉄筋２本数",
    "他鉄筋３材種", "他鉄筋３径", "他鉄筋３長さ", "他鉄筋３本数", "他鉄筋４材種", "他鉄筋４径", "他鉄筋４長さ", "他鉄筋４本数",
    "継手長さ", "コンクリート強度"};

// A stored name: 変更名称 trimmed when not blank, else 標準名称 trimmed.
std::string displayName(std::string_view changedName, std::string_view standardName) {
  std::string changed = shell::trimSpaces(changedName);
  return changed.empty() ? shell::trimSpaces(standardName) : changed;
}

}  // namespace

// The field must lie in 0 to kPileFieldCount - 1, as it indexes the array directly.
const char* pileFieldColumn(int field) { return kColumns[field]; }

const std::vector<std::string>& standardDiameters() {
  // Built on the first call and kept for the program's life, so callers may hold the reference.
  static const std::vector<std::string> d{"6", "9", "10", "13", "16", "19", "22", "25", "28", "29", "32", "35", "38", "41", "51"};
  return d;
}

const std::vector<std::string>& internationalDiameters() {
  static const std::vector<std::string> d{"6",  "8",  "9",  "10", "12", "13", "14", "16", "18", "19", "20", "22", "25",
                                          "28", "29", "30", "32", "35", "36", "38", "40", "41", "43", "50", "51", "57"};
  return d;
}

PileInput loadPileInput(Connection& project, const checks::ErrorDefinitions& definitions) {
  PileInput in;
  // キー order decides each record's place in the vector, and a take-off line's listPosition counts
  // from 1 in that same order.
  for (const auto& r : project.query("SELECT * FROM 杭リスト ORDER BY キー")) {
    PileRecord p;
    for (int i = 0; i < kPileFieldCount; ++i)
      p.f[static_cast<std::size_t>(i)] = i == Mark ? shell::trimRight(r.text(kColumns[i])) : shell::trimSpaces(r.text(kColumns[i]));
    // An empty lap becomes 40 bar diameters, which the sheet turns into 0.64 m for a 16 mm bar.
    if (p.f[Lap].empty()) p.f[Lap] = "40D";
    p.key = shell::trimSpaces(r.text("キー"));
    in.piles.push_back(std::move(p));
  }
  for (const auto& r : project.query("SELECT 記号, 杭先端, 杭天端, 本数, キー FROM 杭拾い ORDER BY キー")) {
    TakeoffRecord t;
    // Cut at the end only, like 記号 of the pile list, so a mark with leading blanks still equals
    // its record's.
    t.mark = shell::trimRight(r.text("記号"));
    t.tip = shell::trimSpaces(r.text("杭先端"));
    t.top = shell::trimSpaces(r.text("杭天端"));
    t.count = shell::trimSpaces(r.text("本数"));
    t.key = shell::trimSpaces(r.text("キー"));
    in.lines.push_back(std::move(t));
  }
  in.definitions = definitions;
  // The foundation storey: the first row in キー order whose 階垂直 is "F" as the text collation
  // compares (case and width folded, trailing blanks ignored).
  const std::string foundation = platform::text::collationKey("F ");
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project))
    if (!r.isNull(shell::lookups::StoreyColumn::Vertical) && platform::text::collationKey(r.vertical()) == foundation) {
      // Stays empty if no storey matches; the sheet uses it for a pile that has no strength of its
      // own.
      in.foundationConcrete = shell::trimSpaces(r.text(shell::lookups::StoreyColumn::ConcreteVertical));
      break;
    }
  for (const auto& r : project.query("SELECT 材種コード, 径, 重量 FROM 物件単重 ORDER BY 材種コード, 径"))
    in.weights.push_back({shell::trimSpaces(asText(r[0])), shell::trimSpaces(asText(r[1])), shell::trimSpaces(asText(r[2]))});
  for (const shell::lookups::CodeRow& r :
       shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Bars, shell::lookups::CodeChoice::Selected)) {
    in.grades.push_back(shell::trimSpaces(r.codeText()));
    // When a trimmed code occurs twice, emplace keeps the first name.
    in.gradeNames.emplace(in.grades.back(), displayName(r.nameText(), platform::db::asText(r.standardName)));
  }
  for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(project, shell::lookups::ConcreteChoice::Selected)) {
    in.strengths.push_back(shell::trimSpaces(r.strength));
    in.strengthNames.emplace(in.strengths.back(), displayName(r.changedName, r.standardName));
  }
  // Keyed by the strength trimmed (MaterialMatch::Trimmed) and the diameter's digits, a Null code
  // as "" (NullCode::Empty).
  if (project.tableExists("物件概要５"))
    for (const shell::lookups::BarMaterialRow& r : shell::lookups::readBarMaterialRows(project))
      in.materials.emplace(shell::trimSpaces(r.strength) + "\t" + shell::trimSpaces(r.diameterText), shell::trimSpaces(r.code.value_or("")));
  in.international = shell::lookups::readInternationalBars(project);
  const shell::lookups::StockLengthRow s = shell::lookups::readStockLengths(project);
  if (s.present) {
    const double small = s.smallDiameter, shortStock = s.small.toDouble(), longStock = s.large.toDouble();
    // A stored 0 counts as not set, so the struct's 13 mm, 6 m and 7 m remain; a stock length of 0
    // would later be a divisor.
    if (small != 0) in.smallDiameter = small;
    if (shortStock != 0) in.shortStock = shortStock;
    if (longStock != 0) in.longStock = longStock;
  }
  return in;
}

}  // namespace estimator::earthwork::piles
