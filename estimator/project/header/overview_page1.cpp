/*
 * Loads the project header row into a form of texts, checks that form and writes it back. Reading
 * turns stored codes into list positions and numbers into box texts; the check returns the first
 * refusal, and empty areas come back as a question that Menseki_Default can settle before a second
 * check. Saving expects a form that passed, because it parses the area texts again and throws on
 * one that is not a number. The storey counts seen at load must be kept by the caller, since
 * saving compares them with the new ones to decide whether the storey table is rebuilt.
 */
#include "estimator/project/header/overview_page1.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "estimator/project/header/floor_composition.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

struct StoreyLimit {
  int max;
  const char* message;
};
// Indexed together with form.storeys and kStoreyFields: basement, general, penthouse. Reordering
// one array alone would attach the wrong limit and message to a box.
constexpr std::array<StoreyLimit, 3> kStoreyLimits{{
    {9, "地下階は９以下を入力してください"},
    {80, "一般階は８０以下を入力してください"},
    {5, "ＰＨ階は５以下を入力してください"},
}};

// The limits and messages of one area box. The check tries them in the order not a number, below
// 1, above the maximum; an empty box is caught earlier by the question.
struct AreaRule {
  double max;
  const char* invalid;
  const char* belowOne;
  const char* aboveMax;
};
constexpr std::array<AreaRule, 3> kAreaRules{{
    {99999.99, "建築面積を正しく入力してください", "建築面積は１以上を入力してください",
     "建築面積は９９９９９．９９以下を入力してください"},
    {999999.99, "延床面積を正しく入力してください", "延床面積は１以上を入力してください",
     "延床面積は９９９９９９．９９以下を入力してください"},
    {9999999.99, "延容積を正しく入力してください", "延容積は１以上を入力してください",
     "延容積は９９９９９９９．９９以下を入力してください"},
}};

constexpr const char* kEmptyAreasQuestion =
    "建築面積から延容積に入力されていない項目があります\n入力されていない項目には 1をｾｯﾄしますがよろしいですか？";

// Builds a column name such as "タイトル３" from "タイトル" and 3. The digit is full-width because the
// database columns are spelled that way.
std::string lineColumn(const char* stem, int n) { return stem + fullWidthDigit(n); }

// A position outside the list falls back to the blank first entry, and an empty list gives an
// empty text, so the caller needs no range check.
std::string listEntry(const std::vector<std::string>& list, int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return list.empty() ? std::string() : list[0];
  return list[static_cast<std::size_t>(position)];
}

}  // namespace

// Numbers outside 0-9 come back as ordinary half-width decimals: 3 gives "３", 12 gives "12".
std::string fullWidthDigit(int n) {
  static constexpr std::array<const char*, 10> kDigits{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  return (n >= 0 && n <= 9) ? kDigits[static_cast<std::size_t>(n)] : std::to_string(n);
}

// The blank entry takes index 0, so the first master row is at index 1. These indexes are what the
// project stores as its code, which relies on the master's codes running 1, 2, 3 without gaps.
std::vector<std::string> overviewMasterList(platform::db::Connection& master, std::string_view table) {
  // The table is one of the two master names of this file, never input.
  const std::string codeColumn = table == "用途ﾏｽﾀｰ" ? "用途ｺｰﾄﾞ" : "構造ｺｰﾄﾞ";
  const std::string nameColumn = table == "用途ﾏｽﾀｰ" ? "用途名称" : "構造名称";
  if (table != "用途ﾏｽﾀｰ" && table != "構造ﾏｽﾀｰ") throw std::logic_error("overviewMasterList: unknown master table");
  std::vector<std::string> list{std::string(10, ' ')};
  for (const auto r : master.query("SELECT " + codeColumn + ", " + nameColumn + " FROM " + std::string(table) +
                                   " ORDER BY " + codeColumn))
    list.push_back(shell::Trim_Null(r[1]));
  return list;
}

// Returns a count, not an index. With six entries and names at 1 and 3, no choice gives 4 and a
// stored choice of 4 gives 5; a choice of 9 is cut to the list's 6.
std::size_t shownEntries(const std::vector<std::string>& list, int chosen) {
  std::size_t shown = 1;  // the blank first entry: no choice
  for (std::size_t i = 1; i < list.size(); ++i)
    if (!shell::trimSpaces(list[i]).empty()) shown = i + 1;
  if (chosen >= 0) shown = std::max(shown, static_cast<std::size_t>(chosen) + 1);
  return std::min(shown, list.size());
}

// Text that is no number and negative numbers count as 0, and fractions are rounded, so "2.5"
// stands for 3. The limit check and the save both go through here and therefore judge the same
// number.
int storeyCount(std::string_view text) {
  const auto v = shell::parseNumericText(text);
  if (!v || *v < 0) return 0;
  return static_cast<int>(std::lround(*v));
}

std::array<int, 3> storeyCounts(const Overview1Form& form) {
  return {storeyCount(form.storeys[0]), storeyCount(form.storeys[1]), storeyCount(form.storeys[2])};
}

std::string areaText(double value) {
  // Half up on the decimal value, as the boxes' patterns round what is typed.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", shell::Marume(value, 2, shell::kRoundHalfUp));
  return buf;
}

Overview1Form readOverview1(platform::db::Connection& project, std::size_t usageEntries, std::size_t structureEntries,
                            const std::optional<std::string>& newProjectName) {
  Overview1Form form;
  form.storeys = {"0", "0", "0"};
  std::string sql =
      "SELECT 工事ＮＯ年, 工事ＮＯ月, 工事ＮＯ日, 工事ＮＯ棟, 工事名称, 用途コード, 構造コード, 階構成地下, 階構成一般, "
      "階構成ペント, 建築面積, 延床面積, 延容積";
  // Title and comment columns alternate from result index 13, so line n (from 0) has its title at
  // 13 + 2n and its comment at 14 + 2n; the last line uses 21 and 22.
  for (int n = 1; n <= kOverviewLines; ++n) sql += ", " + lineColumn("タイトル", n) + ", " + lineColumn("コメント", n);
  const auto rows = project.query(sql + " FROM 物件概要１ ORDER BY キー");
  // The page could store nothing without the row (the save updates it, never inserts one).
  if (rows.empty()) throw std::runtime_error("物件概要１に行がありません。");
  if (newProjectName) form.name = *newProjectName;
  const auto r = rows[0];
  const auto trimmed = [](const Value& v) { return platform::db::isNull(v) ? std::string() : shell::trimSpaces(platform::db::asText(v)); };
  form.year = trimmed(r[0]);
  form.month = trimmed(r[1]);
  form.day = trimmed(r[2]);
  form.building = trimmed(r[3]);
  if (!newProjectName) form.name = trimmed(r[4]);
  // Turns a stored code into a list position, or -1 for Null, blank, non-numeric, negative, above
  // 99 or past the end of the list. With 10 entries "9" gives 9 and "10" gives -1.
  const auto position = [](const Value& v, std::size_t entries) {
    if (platform::db::isNull(v)) return -1;
    const std::string t = shell::trimSpaces(platform::db::asText(v));
    const auto n = shell::parseNumericText(t);
    if (t.empty() || !n || *n < 0 || *n > 99) return -1;
    const int p = static_cast<int>(*n);
    return static_cast<std::size_t>(p) < entries ? p : -1;
  };
  form.usage = position(r[5], usageEntries);
  form.structure = position(r[6], structureEntries);
  // Result columns 7-9 are the storey counts and 10-12 the areas, so inserting a column in the
  // SELECT above shifts these offsets as well as those of the lines below.
  for (std::size_t i = 0; i < 3; ++i) {
    const Value& count = r[7 + i];
    form.storeys[i] = platform::db::isNull(count) ? "0" : std::to_string(platform::db::asInt(count));
    const Value& area = r[10 + i];
    form.areas[i] = platform::db::isNull(area) ? std::string() : areaText(platform::db::asDouble(area));
  }
  for (std::size_t n = 0; n < kOverviewLines; ++n) {
    form.titles[n] = platform::db::asText(r[13 + 2 * n]);
    form.comments[n] = platform::db::asText(r[14 + 2 * n]);
  }
  return form;
}

// Storeys come first, then the areas, then the grid lines. The return at the first failure means
// one message at a time, and a later fault shows up only after the earlier one is corrected.
std::optional<FieldRefusal> checkOverview1(const Overview1Form& form) {
  for (std::size_t i = 0; i < 3; ++i)
    if (storeyCount(form.storeys[i]) > kStoreyLimits[i].max) return FieldRefusal{kStoreyFields[i], kStoreyLimits[i].message};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string t = shell::trimSpaces(form.areas[i]);
    const AreaRule& rule = kAreaRules[i];
    // Emptiness is tested before parsing, so a blank box leads to the Yes/No question while "abc"
    // is refused outright.
    if (t.empty()) return FieldRefusal{kAreaFields[i], kEmptyAreasQuestion, 0, true};
    const auto v = shell::parseNumericText(t);
    if (!v) return FieldRefusal{kAreaFields[i], rule.invalid};
    if (*v < 1) return FieldRefusal{kAreaFields[i], rule.belowOne};
    if (*v > rule.max) return FieldRefusal{kAreaFields[i], rule.aboveMax};
  }
  for (int n = 1; n <= kOverviewLines; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    if (shell::Len_B(form.titles[i]) > 20)
      return FieldRefusal{"SS", "タイトル" + fullWidthDigit(n) + "を半角20文字以内で入力してください", n};
    if (shell::Len_B(form.comments[i]) > 80)
      return FieldRefusal{"SS", "コメント" + fullWidthDigit(n) + "を半角80文字以内で入力してください", n};
  }
  return std::nullopt;
}

// Only blank boxes are filled. A wrong number stays as typed for the next check to refuse.
void Menseki_Default(Overview1Form& form) {
  for (std::string& a : form.areas)
    if (shell::trimSpaces(a).empty()) a = "1.00";
}

void saveOverview1(platform::db::Connection& project, const Overview1Form& form, const std::vector<std::string>& usages,
                   const std::vector<std::string>& structures, const std::array<int, 3>& loadedCounts) {
  const auto blank = [](const std::string& s) { return shell::Blank_Sp(Value(s)); };
  // Runs while the arguments are being built, before the transaction begins, so an unparsable area
  // stops the save with nothing written.
  const auto area = [](const std::string& s) {
    const auto v = shell::parseNumericText(s);
    if (!v) throw std::invalid_argument("saveOverview1: an area is not a number");
    return val(platform::numeric::Currency::fromDouble(*v));
  };
  const auto counts = storeyCounts(form);
  // No choice, or a position outside the list, is stored as 0 with the blank entry's name; the
  // next load then selects position 0 rather than -1.
  const int usage = form.usage < 0 || static_cast<std::size_t>(form.usage) >= usages.size() ? 0 : form.usage;
  const int structure =
      form.structure < 0 || static_cast<std::size_t>(form.structure) >= structures.size() ? 0 : form.structure;
  // The values are bound by position and must keep the order of the SET list below; the loop then
  // adds a title and a comment per line to both sides.
  std::vector<Value> args{val(blank(form.year)),
                          val(blank(form.month)),
                          val(blank(form.day)),
                          val(blank(form.building)),
                          val(blank(form.name)),
                          val(usage),
                          val(blank(listEntry(usages, usage))),
                          val(structure),
                          val(blank(listEntry(structures, structure))),
                          val(counts[0]),
                          val(counts[1]),
                          val(counts[2]),
                          area(form.areas[0]),
                          area(form.areas[1]),
                          area(form.areas[2])};
  std::string sql =
      "UPDATE 物件概要１ SET 工事ＮＯ年 = ?, 工事ＮＯ月 = ?, 工事ＮＯ日 = ?, 工事ＮＯ棟 = ?, 工事名称 = ?, 用途コード = ?, "
      "用途名称 = ?, 構造コード = ?, 構造名称 = ?, 階構成地下 = ?, 階構成一般 = ?, 階構成ペント = ?, 建築面積 = ?, "
      "延床面積 = ?, 延容積 = ?";
  for (int n = 1; n <= kOverviewLines; ++n) {
    sql += ", " + lineColumn("タイトル", n) + " = ?, " + lineColumn("コメント", n) + " = ?";
    args.push_back(val(form.titles[static_cast<std::size_t>(n - 1)]));
    args.push_back(val(form.comments[static_cast<std::size_t>(n - 1)]));
  }
  sql += " WHERE キー = 1";
  platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
  project.exec(sql, args);
  // Must directly follow the UPDATE, before another statement changes the count. Zero means there
  // is no row with キー 1, and leaving by the exception skips the commit.
  if (project.changes() == 0) throw std::runtime_error("物件概要１に行がありません。");
  // Equal counts leave the storey table alone, so an edit of the name or areas does not rebuild
  // it. Loaded {1, 5, 0} against {1, 6, 0} does.
  if (counts != loadedCounts) KaiKousei_Set(project, counts[0], counts[1], counts[2], 0);
  tx.commit();
}

}  // namespace estimator::project::header
