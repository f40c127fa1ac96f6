/*
 * Turns the mismatch rows of a project into pages of text lines, each text tagged with its
 * character column. Every nextPage call queries the rows whose key lies beyond the last one
 * remembered, so paging only moves forward and needs no open cursor between calls. Codes become
 * names through fixed tables, the storey table and the exterior names, the latter two read again
 * for each page. Callers must look at conflict() as well as lastPageReached() after a page.
 */
#include "estimator/output/print/unit_weight_list.h"

#include <variant>

#include "estimator/output/queries/value_helpers.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::output::print {

namespace db = platform::db;

// Codes 12 and 15 share one name. A code outside the fixed list and outside 80 to 99, or an
// exterior code without a name, gives an empty text.
std::string mismatchElementName(int code, const std::map<int, std::string>& exteriorNames) {
  switch (code) {
    case 1: return "基礎";
    case 2: return "礎版";
    case 3: return "基礎大梁";
    case 4: return "基礎小梁";
    case 5: return "地下壁";
    case 6: return "柱";
    case 7: return "大梁";
    case 8: return "小梁";
    case 9: return "スラブ";
    case 10: return "壁";
    case 11: return "階段";
    case 12:
    case 15: return "雑";
    case 13: return "土間";
    case 14: return "ﾊﾟﾗﾍﾟｯﾄ";
    default: break;
  }
  if (code >= 80 && code <= 99) {
    const auto it = exteriorNames.find(code);
    return it == exteriorNames.end() ? std::string() : it->second;
  }
  return {};
}

std::string barTypeName(int type) {
  switch (type) {
    case 0: return "普通鉄筋";
    case 1: return "角ｽﾊﾟｲﾗﾙ";
    case 2: return "丸ｽﾊﾟｲﾗﾙ";
    case 3: return "ネジ鉄筋";
    default: return {};
  }
}

// For example 2.5 becomes "2.50" with six spaces in front. A text of 10 or more characters is
// returned whole, never cut.
std::string mismatchQuantity(const db::Value& quantity) {
  // Rounded on the stored decimal value, as every report's numbers are: 2.675 shows 2.68.
  const std::string s = queries::Fmt_Val(quantity, "#0.00");
  return s.size() < 10 ? std::string(10 - s.size(), ' ') + s : s;
}

bool UnitWeightList::hasRows(db::Connection& project) {
  return !project.query("SELECT 1 FROM 単重アンマッチ LIMIT 1").empty();
}

namespace {

std::string blankIfEmpty(const db::Value& v) {
  std::string s = db::asText(v);
  return s.empty() ? std::string(" ") : s;
}

}  // namespace

// A page holds lineLimit_ - 8 rows: with a limit of 48 that is 40. The page number rises on every
// call, even on one after the last page, which returns no lines.
std::vector<ListLine> UnitWeightList::nextPage() {
  ++page_;
  std::vector<ListLine> lines;
  if (lastPage_) return lines;
  // storey names by storey code, reloaded for every page
  std::vector<std::pair<std::string, std::string>> storeys;
  // A storey code is used as a 1-based position in this list: code 1 reads entry 0. The order of
  // readStoreys therefore has to follow the codes.
  for (const auto& r : shell::lookups::readStoreys(project_)) storeys.emplace_back(r.vertical(), r.horizontalName());
  std::map<int, std::string> exterior;
  // The named exterior works 80 to 99; a code that is no number (a text) is none of them.
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(project_, shell::lookups::CodeTable::Exteriors,
                                                                       shell::lookups::CodeChoice::All, shell::lookups::CodeOrder::Stored)) {
    const bool number = std::holds_alternative<std::int64_t>(r.code) || std::holds_alternative<double>(r.code);
    if (number && db::asDouble(r.code) >= 80 && db::asDouble(r.code) <= 99 && !db::isNull(r.name))
      exterior[static_cast<int>(db::asInt(r.code))] = r.nameText();
  }

  // The left join keeps bars whose material has no entry in the rebar table; their changed name is
  // then blank. The first page starts after key 0.
  const db::Rows rows = project_.query(
      "SELECT DISTINCT u.キー, u.部位コード, u.階コード, u.鉄筋タイプ, u.材種コード, u.鉄筋径, u.数量, t.変更名称 "
      "FROM 単重アンマッチ u LEFT JOIN 物件概要３鉄筋 t ON t.材種コード = u.材種コード "
      "WHERE u.キー > ? ORDER BY u.キー",
      {db::val(lastKey_)});
  conflict_ = false;
  int a = kFirstLine;
  std::size_t i = 0;
  for (; i < rows.size(); ++i) {
    const auto r = rows[i];
    const int element = static_cast<int>(db::asInt(r[1]));
    const int storey = static_cast<int>(db::asInt(r[2]));
    ListLine line;
    line.push_back({8, mismatchElementName(element, exterior)});
    // 0 takes the storey's vertical name and 1 its horizontal name; for any other value the line
    // has no storey text and the storey code is not checked.
    const int vh = names_.Bui_VHByCode(static_cast<std::int16_t>(element));
    if (vh == 0 || vh == 1) {
      // Checked before indexing. The half-built line is dropped, and the key is remembered so that
      // a further call would continue behind this row.
      if (storey < 1 || storey > static_cast<int>(storeys.size())) {
        conflict_ = true;
        lastKey_ = db::asInt(r[0]);
        return lines;
      }
      line.push_back({17, vh == 0 ? storeys[storey - 1].first : storeys[storey - 1].second});
    }
    line.push_back({25, db::isNull(r[3]) ? std::string() : barTypeName(static_cast<int>(db::asInt(r[3])))});
    line.push_back({39, blankIfEmpty(r[4])});
    line.push_back({42, blankIfEmpty(r[7])});
    std::string dia = db::isNull(r[5]) ? std::string() : std::to_string(db::asInt(r[5]));
    // Right-aligns in two places: 8 becomes " 8", and a null diameter becomes two spaces.
    if (dia.size() < 2) dia.insert(0, 2 - dia.size(), ' ');
    line.push_back({49, dia});
    line.push_back({53, mismatchQuantity(r[6])});
    lines.push_back(std::move(line));
    ++a;
    if (a == lineLimit_) {
      lastKey_ = db::asInt(r[0]);
      ++i;
      break;
    }
  }
  // A page that fills exactly leaves the flag unset even if no row remains; the next call then
  // finds nothing, returns no lines and sets it.
  if (a != lineLimit_) lastPage_ = true;
  return lines;
}

}  // namespace estimator::output::print
