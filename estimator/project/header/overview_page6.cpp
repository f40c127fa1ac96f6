/*
 * Moves the joint rule and the deduction thresholds between the first row of their table and a
 * form of texts. readOverview6Form turns stored numbers into one-decimal texts, checkOverview6
 * parses these and reports the first refusal, and saveOverview6 parses them again to store
 * numbers. A form must pass the check before it is saved, because the save uses each parsed number
 * without testing that there is one. The larger diameter is not part of the form; the save derives
 * it from the smaller one.
 */
#include "estimator/project/header/overview_page6.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "estimator/project/header/overview_page5.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::project::header {

namespace {

using platform::db::val;

// A number of the page's boxes: digits with at most one point (what the boxes let in).
std::optional<double> trimmedNumber(const std::string& text) { return shell::parseNumericText(shell::trimSpaces(text)); }

// One decimal, rounded half up on the decimal value as the boxes' "0.0" rounds what is typed
// (0.15 shows "0.2", although its double lies below 0.15).
std::string oneDecimalText(double v) {
  char buf[32];
  // Marume settles the half before printing, since "%.1f" alone rounds the stored binary value and
  // would print 0.15 as "0.1".
  std::snprintf(buf, sizeof buf, "%.1f", shell::Marume(v, 1, shell::kRoundHalfUp));
  return buf;
}

// Null becomes an empty text while a stored 0 shows "0.0", so the two can be told apart on the
// page.
std::string shown(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return {};
  return oneDecimalText(platform::db::asDouble(v));
}

struct IntervalRule {
  const char* field;
  const char* invalid;
};
struct ThresholdRule {
  const char* field;
  const char* invalid;
};

}  // namespace

std::vector<int> jointDiameters(bool international) {
  std::vector<int> d = projectDiameters(international);
  // The largest diameter has no successor, so it cannot end the small-bar range.
  d.pop_back();
  return d;
}

int nextJointDiameter(int diameter, bool international) {
  const std::vector<int> all = projectDiameters(international);
  // The search ends before the last element, so the largest diameter counts as not found and gives
  // 0; otherwise at + 1 would point past the end.
  const auto at = std::find(all.begin(), all.end() - 1, diameter);
  return at == all.end() - 1 ? 0 : *(at + 1);
}

std::string oneDecimal(const std::string& text) {
  const auto v = trimmedNumber(text);
  return v ? oneDecimalText(*v) : text;
}

Overview6Form readOverview6Form(platform::db::Connection& project, bool international) {
  Overview6Form f;
  const auto rows = project.query(
      "SELECT 径小, 鉄筋小, 径大, 鉄筋大, 減分コンクリート, 減分型枠開口, 減分型枠接続, 減分鉄筋, 減分コンクリート２ FROM 物件概要６ "
      "ORDER BY キー");
  // The page could store nothing without the row (the save updates it, never inserts one).
  if (rows.empty()) throw std::runtime_error("物件概要６に行がありません。");
  const auto r = rows[0];
  if (!platform::db::isNull(r[0])) {
    const int d = int(platform::db::asInt(r[0]));
    const auto list = jointDiameters(international);
    if (std::find(list.begin(), list.end(), d) != list.end()) f.smallDiameter = d;
  }
  // The indexes follow the SELECT list. 径大 (r[2]) and 減分コンクリート (r[4]) are passed over because the
  // form has no field for them.
  f.smallInterval = shown(r[1]);
  f.largeInterval = shown(r[3]);
  f.formworkOpening = shown(r[5]);
  f.formworkConnection = shown(r[6]);
  f.rebar = shown(r[7]);
  f.concrete = shown(r[8]);
  return f;
}

std::optional<FieldRefusal> checkOverview6(const Overview6Form& form) {
  // A stored diameter outside the list chooses none, and none cannot be stored.
  if (form.smallDiameter == 0) return FieldRefusal{"Combo1", "径を選択してください"};
  // The order of the entries is the order in which refusals are reported.
  const std::array<std::pair<const std::string*, IntervalRule>, 2> intervals{{
      {&form.smallInterval, {"G6_1_2", "鉄筋小が入力不正です"}},
      {&form.largeInterval, {"G6_1_4", "鉄筋大が入力不正です"}},
  }};
  for (const auto& [text, rule] : intervals) {
    const auto v = trimmedNumber(*text);
    if (!v) return FieldRefusal{rule.field, rule.invalid};
    // Both limits are exclusive: 0 and 100 are refused, each with its own message.
    if (*v <= 0) return FieldRefusal{rule.field, "０．１以上を入力"};
    if (*v >= 100) return FieldRefusal{rule.field, "９９．９以下を入力"};
  }
  const std::array<std::pair<const std::string*, ThresholdRule>, 4> thresholds{{
      {&form.concrete, {"G6_2_1", "減分コンクリートが入力不正です"}},
      {&form.formworkOpening, {"G6_2_21", "減分型枠開口が入力不正です"}},
      {&form.formworkConnection, {"G6_2_22", "減分型枠接続が入力不正です"}},
      {&form.rebar, {"G6_3_1", "減分鉄筋が入力不正です"}},
  }};
  for (const auto& [text, rule] : thresholds) {
    const auto v = trimmedNumber(*text);
    // Zero is accepted as a case of its own; otherwise the value must lie from 0.1 to 9.9, so 0.05
    // and 10 are both refused.
    if (!v || (*v != 0 && (*v < 0.1 || *v > 9.9))) return FieldRefusal{rule.field, rule.invalid};
  }
  return std::nullopt;
}

void saveOverview6(platform::db::Connection& project, const Overview6Form& form, bool international) {
  const auto num = [](const std::string& t) { return val(*trimmedNumber(t)); };
  // The values are bound by position and follow the SET list, not the order of the form's fields.
  // min(キー) picks the same row that the ordered read takes first.
  project.exec(
      "UPDATE 物件概要６ SET 径小 = ?, 鉄筋小 = ?, 径大 = ?, 鉄筋大 = ?, 減分コンクリート２ = ?, 減分型枠開口 = ?, 減分型枠接続 = ?, "
      "減分鉄筋 = ? WHERE キー = (SELECT min(キー) FROM 物件概要６)",
      {val(form.smallDiameter), num(form.smallInterval), val(nextJointDiameter(form.smallDiameter, international)),
       num(form.largeInterval), num(form.concrete), num(form.formworkOpening), num(form.formworkConnection), num(form.rebar)});
  // An UPDATE that matches no row is not an error in SQL, so the change count is what reveals a
  // missing row.
  if (project.changes() == 0) throw std::runtime_error("物件概要６に行がありません。");
}

}  // namespace estimator::project::header
