/*
 * Resets a fixed list of rows in エラーＦ to the texts of the embedded seed and tells whether they
 * still hold them. The code list decides which rows are touched. The seed's texts for those codes
 * are read once into a map that the refresh and the check share, so both go by the same wording.
 * Building the map fails when the seed lacks a listed code, which is why the refresh can look a
 * code up without testing the result.
 */
#include "estimator/data/error_refresh.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "estimator/data/seed.h"

namespace estimator::data {

namespace {

using Texts = std::vector<std::string>;  // レベル, カラム, メッセージ, 対処, 項目名

// The seed's texts of the refreshed codes.
const std::map<std::string, Texts, std::less<>>& seedTexts() {
  // Built on the first call and kept for the life of the process. If the lambda throws, the static
  // stays uninitialised and the next call tries again.
  static const std::map<std::string, Texts, std::less<>> texts = [] {
    std::map<std::string, Texts, std::less<>> out;
    const auto seed = seedOf("ＲＣエラーファイル", "エラーＦ");
    if (!seed) throw std::logic_error("no seed for エラーＦ");
    const std::set<std::string_view> refreshed(refreshedErrorCodes().begin(), refreshedErrorCodes().end());
    for (const auto& row : seed->rows) {
      // The seed holds other definitions too; a row without a code or with an unlisted one is
      // passed over.
      if (!row[0] || !refreshed.count(*row[0])) continue;
      Texts t;
      // Columns 1 to 5 follow the code in the order of Texts. A missing value becomes an empty
      // text and not a NULL, because the check below counts a NULL as a difference.
      for (std::size_t i = 1; i <= 5; ++i) t.push_back(row[i].value_or(""));
      // If the seed repeats a code, the first row wins: emplace leaves an existing entry as it is.
      out.emplace(*row[0], std::move(t));
    }
    // Throws before a caller has deleted anything, so no definition is removed that could not be
    // written again.
    for (std::string_view code : refreshedErrorCodes())
      if (!out.count(code)) throw std::logic_error("seed of エラーＦ lacks " + std::string(code));
    return out;
  }();
  return texts;
}

}  // namespace

const std::vector<std::string_view>& refreshedErrorCodes() {
  // The views point at string literals, so they stay valid for the whole run. A code added here
  // needs a row in the seed, or seedTexts throws.
  static const std::vector<std::string_view> codes{
      "A00900", "A00910", "B10825", "B10826", "B10827", "B10828", "B10829", "B10830", "B20010", "B20020", "B20030", "B20775",
      "B20776", "B20777", "B20778", "B20779", "B20780", "B20781", "B20782", "B20783", "B20784", "B90500",
      "B90501", "B90502", "B90503", "B90504", "B90505", "B90506", "B90507", "B90508", "B90509", "B90510",
      "B90511", "B90512", "B90513", "B90514", "B90515", "B90516", "B90517", "B90518", "B90519", "B90520",
      "B90521", "C10700", "C20712", "C20713", "C20714", "C20715", "C20716", "G10719", "G10724", "G10725",
      "G10726", "G20629", "G20633", "G20634", "G20635", "G91500", "S11182", "S11197", "S11198", "S11199", "S11200",
      "S11201", "S11202", "S11203", "S11204", "S11205", "S11206", "S11207", "S11208", "S11209", "S11210",
      "S11211", "S11212", "S11213", "S11214", "S11215", "S11216", "S11217", "S11218", "S11219", "S11220",
      "S11221", "S11222", "S11223", "S11224", "S11225", "S11226", "S11227", "S11228", "S11229", "S11230",
      "S11231", "S11232", "S11233", "S11234", "S11235", "S21349", "S21350", "S21351", "S21352", "S21353",
      "S21354", "S21355", "S21356", "S21357", "S21358", "S21359", "S21360", "S21361", "S21362", "S21363",
      "S21364", "S21365", "S21366", "S21367", "S21368", "S21369", "S21370", "S21371", "S21372", "S21373",
      "S21374", "S21375", "S21376", "S21377", "S21378", "S21379", "S21380", "S21381", "S21382", "S21383",
      "S21384", "S21385", "S21386", "S21387", "S21388", "S21389", "S21390", "S21391", "S21392", "S21393",
      "S71015", "S71016", "S71017", "S71018", "S71019", "S79940", "S90725", "W11041", "W11042", "W11043", "W11044",
      "W11045", "W11046", "W11047", "W11048", "W11049", "W11050", "W11051", "W11052", "W11053", "W11054",
      "W11055", "W11056", "W11057", "W11058", "W11059", "W11060", "W11061", "W20945", "W20946", "W20947",
      "W20948", "W20949", "W20950", "W20951", "W20952", "W20953", "W20954", "W20955", "W20956", "W20957",
      "W20958", "W20959", "W20960", "W20961", "W20962", "W20963", "W91604", "W91605", "W91606", "W91607",
      "W91608", "W91609", "W91610", "W91611", "W91612", "W91613", "WZ2142", "Z90010", "Z91327", "Z91328",
      "Z91329", "Z91330", "Z91331", "Z91332", "Z91333", "Z91334", "Z91335", "Z91336", "Z91337",
  };
  return codes;
}

// The texts are fetched before the first delete, so a faulty seed leaves the table untouched.
// Deleting by code also removes duplicates, so the single insert per code leaves one row. No
// transaction is opened here: outside one, a failure between the two loops would leave codes
// without a row.
void refreshErrorDefinitions(platform::db::Connection& db) {
  const auto& texts = seedTexts();
  auto remove = db.prepare("DELETE FROM エラーＦ WHERE エラーNO = ?1");
  for (std::string_view code : refreshedErrorCodes()) {
    remove.bindAll({std::string(code)});
    remove.execute();
  }
  auto insert = db.prepare("INSERT INTO エラーＦ (エラーNO, レベル, カラム, メッセージ, 対処, 項目名) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (std::string_view code : refreshedErrorCodes()) {
    const Texts& t = texts.find(code)->second;
    insert.bindAll({std::string(code), t[0], t[1], t[2], t[3], t[4]});
    insert.execute();
  }
}

// Reads the whole table once, compares each listed row with the seed and counts the rows per code.
// A code present twice with the right texts counts 2 and still gives false.
bool errorDefinitionsRefreshed(platform::db::Connection& db) {
  const auto& texts = seedTexts();
  std::map<std::string, int, std::less<>> rows;
  for (auto row : db.query("SELECT エラーNO, レベル, カラム, メッセージ, 対処, 項目名 FROM エラーＦ")) {
    const std::string code = platform::db::asText(row[0]);
    const auto it = texts.find(code);
    if (it == texts.end()) continue;
    // Column 0 is the code, so text i stands in column i + 1. A NULL differs even from an empty
    // seed text.
    for (std::size_t i = 0; i < 5; ++i)
      if (platform::db::isNull(row[i + 1]) || platform::db::asText(row[i + 1]) != it->second[i]) return false;
    ++rows[code];
  }
  // Catches what the row loop can't see: a listed code without any row has no entry in the counts.
  for (std::string_view code : refreshedErrorCodes()) {
    const auto it = rows.find(code);
    if (it == rows.end() || it->second != 1) return false;
  }
  return true;
}

}  // namespace estimator::data
