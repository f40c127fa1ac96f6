/*
 * Sums the rows of one hand take-off sheet into a matrix of items by element code and writes it to
 * a file. One pass over the query rows carries the latest heading memo along and adds each row
 * total to the item with that heading and unit. The file is opened only after every row has been
 * read and accepted, so a bad code or an empty sheet leaves the old one alone. Exceptions from
 * reading or writing end as a Failed outcome with their text.
 */
#include "estimator/output/csv/hand_takeoff_csv.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "platform/numeric/currency.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::csv {

using platform::numeric::Currency;
using queries::NullToStr;

namespace {

// In the order of the element codes: code 1 is index 0 here and in an item's sums.
constexpr std::array<const char*, 6> kElements = {"基礎", "基礎大梁", "基礎小梁", "礎版", "床", "その他"};

// A heading memo: not empty and not led by a blank (a memo led by one goes on the heading above).
bool isHeading(const std::string& memo) {
  return !memo.empty() && memo[0] != ' ' && memo.compare(0, 3, "\xE3\x80\x80") != 0;
}

// A sum without a value means that no row had this element and gives an empty field; a sum of zero
// is written as a number.
struct Item {
  std::string name, unit;
  std::array<std::optional<Currency>, 6> sums{};
};

}  // namespace

CsvOutcome writeHandTakeoffCsv(platform::db::Connection& project, int sheet, const std::filesystem::path& path) {
  const std::string report = "部位別集計ＣＳＶ";
  const auto failed = [&](const std::string& cause) { return CsvOutcome{CsvOutcome::Kind::Failed, "「" + report + "」を作成できませんでした。\n" + cause}; };
  try {
    std::vector<Item> items;  // in the order of their first row
    std::string heading;
    Fields field;
    bool any = false;
    for (const auto r : queries::open(project, queries::SQL_HandTakeoffRows(sheet))) {
      const std::string memo = NullToStr(field(r, "メモ"));
      if (isHeading(memo)) heading = memo;
      const auto code = platform::db::asInt(field(r, "部位コード"), 0);
      // Tested after the memo, because a row without an element can still carry the heading for
      // the rows below it.
      if (code == 0) continue;
      if (code < 1 || code > 6)
        return failed("行 " + NullToStr(field(r, "キー")) + " の部位コード " + std::to_string(code) + " は 1 から 6 のどれでもありません。");
      any = true;
      const std::string unit = NullToStr(field(r, "単位"));
      // The whole list is searched, so a heading that comes back later in the sheet continues its
      // old column; the same heading with another unit gets its own.
      auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.name == heading && i.unit == unit; });
      if (it == items.end()) it = items.insert(items.end(), Item{heading, unit, {}});
      auto& cell = it->sums[static_cast<std::size_t>(code - 1)];
      const auto total = field(r, "行計");
      // A null row total counts as zero but still gives the cell a value.
      const Currency quantity = platform::db::isNull(total) ? Currency() : queries::money(total);
      cell = cell.value_or(Currency()) + quantity;
    }
    if (!any) return {CsvOutcome::Kind::Nothing, {}};
    CsvFile out(path);
    std::vector<std::string> names{"名称"}, units{"単位"}, totals{"合計"};
    for (const Item& i : items) {
      names.push_back(i.name);
      units.push_back(i.unit);
      Currency sum;
      for (const auto& c : i.sums) sum += c.value_or(Currency());
      totals.push_back(sum.toString());
    }
    out.line(names);
    out.line(units);
    out.line(totals);
    for (std::size_t e = 0; e < kElements.size(); ++e) {
      std::vector<std::string> line{kElements[e]};
      for (const Item& i : items) line.push_back(i.sums[e] ? i.sums[e]->toString() : std::string());
      out.line(line);
    }
    out.commit();
    return {CsvOutcome::Kind::Written, {}};
  } catch (const std::exception& e) {
    return failed(shell::errorText(e));
  }
}

}  // namespace estimator::output::csv
