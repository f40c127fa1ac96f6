#include "estimator/checks/mark_index.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "estimator/checks/check_text.h"
#include "platform/db/collation/collation.h"
#include "platform/text/width.h"

namespace estimator::checks {

using platform::db::Connection;
using platform::db::Rows;
using platform::db::Value;

namespace {

enum class Storeys { Vertical, Horizontal, None };

// The element code and storey list of a row, nothing when its 部位 names no kind.
struct Kind {
  int code;
  Storeys storeys;
};

std::optional<Kind> beamKind(const std::string& part) {
  if (part == "FG") return Kind{3, Storeys::Horizontal};
  if (part == "FB") return Kind{4, Storeys::Horizontal};
  if (part == "G ") return Kind{7, Storeys::Horizontal};
  if (part == "B ") return Kind{8, Storeys::Horizontal};
  return std::nullopt;
}

std::optional<Kind> floorKind(const std::string& part) {
  if (part == "T") return Kind{2, Storeys::Horizontal};
  if (part == "D") return Kind{13, Storeys::Horizontal};
  if (part == " ") return Kind{9, Storeys::Horizontal};
  return std::nullopt;
}

std::optional<Kind> miscKind(const std::string& part) {
  static const std::pair<const char*, Kind> kinds[] = {
      {"F ", {21, Storeys::Vertical}},   {"FS", {22, Storeys::Horizontal}}, {"FG", {23, Storeys::Horizontal}},
      {"FB", {24, Storeys::Horizontal}}, {"BW", {25, Storeys::Vertical}},   {"C ", {26, Storeys::Vertical}},
      {"G ", {27, Storeys::Horizontal}}, {"B ", {28, Storeys::Horizontal}}, {"S ", {29, Storeys::Horizontal}},
      {"W ", {30, Storeys::Vertical}},   {"K ", {31, Storeys::Vertical}},   {"Z ", {32, Storeys::Vertical}},
      {"D ", {33, Storeys::Horizontal}}, {"P ", {34, Storeys::Vertical}},   {"ZZ", {35, Storeys::Vertical}},
  };
  for (const auto& [name, kind] : kinds)
    if (part == name) return kind;
  return std::nullopt;
}

// A whole number from a list text ("" or anything else that is not one: 0).
int shortWholeNumber(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty() || t.size() > 5) return 0;
  bool negative = false;
  if (t.front() == '-' || t.front() == '+') {
    negative = t.front() == '-';
    t.remove_prefix(1);
    if (t.empty()) return 0;
  }
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  if (n > 32767) return 0;
  return negative ? -n : n;
}

const char* const kIndexColumns =
    "部位コード, 階コード, 記号, ＳＥＱ, 形状コード, 梁成, ハンチ長, ハンチ巾, ハンチ成, 単位, 区分, 記号印刷, 梁種別, 壁種別, 床種別, "
    "柱種別, 断面短辺２, 断面長辺２, 断面高さ２, 断面高さ１, 縦筋梁成, 短辺ハンチ成, 短辺ハンチ長さ, 長辺ハンチ成, 長辺ハンチ長さ";

std::vector<Value> valuesOf(const MarkRecord& r) {
  return {std::int64_t{r.部位コード}, std::int64_t{r.階コード}, r.記号, r.ＳＥＱ.floorWhole(), r.形状コード,
          std::int64_t{r.梁成}, r.ハンチ長, r.ハンチ巾, r.ハンチ成, r.単位, r.区分, r.記号印刷, r.梁種別, r.壁種別,
          r.床種別, r.柱種別, r.断面短辺２, r.断面長辺２, r.断面高さ２, r.断面高さ１, r.縦筋梁成, r.短辺ハンチ成,
          r.短辺ハンチ長さ, r.長辺ハンチ成, r.長辺ハンチ長さ};
}

}  // namespace

const std::vector<IndexedList>& indexedLists() {
  static const std::vector<IndexedList> lists{
      {"基礎リスト", 55, true},      {"柱リスト", 56, true},        {"梁リスト", 57, true},
      {"スリーブリスト", 58, true},  {"床一般リスト", 58, true},    {"ボイドリスト", 60, true},
      {"床汎用リスト", 60, false},   {"礎版ハンチリスト", 61, true}, {"壁リスト", 62, true},
      {"地下壁リスト", 63, true},    {"建具開口リスト", 65, true},  {"階段リスト", 66, true},
      {"パラペットリスト", 66, false}, {"雑資料リスト", 67, true},
  };
  return lists;
}

namespace {

// What a list gives the index: its element kind (fixed, or from its 部位), its storey list, its
// 区分 column and which of the index's values it fills.
struct ListShape {
  std::optional<Kind> fixed;
  std::optional<Kind> (*byPart)(const std::string&) = nullptr;
  const char* category = "";
  bool voids = false, noPrintFlag = false;
};

ListShape shapeOf(std::string_view list) {
  ListShape s;
  if (list == "基礎リスト") s = {Kind{1, Storeys::Vertical}, nullptr, "区分Ｂ１"};
  else if (list == "柱リスト") s = {Kind{6, Storeys::Vertical}, nullptr, "区分Ｃ１"};
  else if (list == "梁リスト") s = {std::nullopt, &beamKind, "区分Ｇ１"};
  else if (list == "スリーブリスト") s = {Kind{99, Storeys::None}, nullptr, "区分Ｇ５"};
  else if (list == "床一般リスト") s = {std::nullopt, &floorKind, "区分Ｓ１"};
  else if (list == "床汎用リスト") s = {std::nullopt, &floorKind, "区分Ｓ３"};
  else if (list == "ボイドリスト") s = {Kind{9, Storeys::Horizontal}, nullptr, ""};
  else if (list == "礎版ハンチリスト") s = {Kind{13, Storeys::Horizontal}, nullptr, "区分Ｓ４"};
  else if (list == "壁リスト") s = {Kind{10, Storeys::Vertical}, nullptr, "区分Ｗ１"};
  else if (list == "地下壁リスト") s = {Kind{5, Storeys::Vertical}, nullptr, "区分Ｗ３"};
  else if (list == "建具開口リスト") s = {Kind{10, Storeys::None}, nullptr, "区分Ｗ５"};
  else if (list == "階段リスト") s = {Kind{11, Storeys::Vertical}, nullptr, "区分Ｘ１"};
  else if (list == "パラペットリスト") s = {Kind{14, Storeys::Vertical}, nullptr, "区分Ｒ１"};
  else if (list == "雑資料リスト") s = {std::nullopt, &miscKind, "区分Ｚ１"};
  s.voids = list == "ボイドリスト";
  s.noPrintFlag = list == "スリーブリスト" || list == "建具開口リスト" || list == "雑資料リスト";
  return s;
}

// The list columns the index reads, in the order of Column.
enum Column : std::size_t {
  c部位, c記号, cＳＥＱ, c形状コード, c梁成, cハンチ長, cハンチ巾, cハンチ成, c単位, c区分, c記号印刷, c梁種別, c壁種別, c床種別, c柱種別,
  c断面短辺２, c断面長辺２, c断面高さ２, c断面高さ１, c縦筋梁成, c短辺ハンチ成, c短辺ハンチ長さ, c長辺ハンチ成, c長辺ハンチ長さ, c階１, c階２,
  kColumnCount
};

}  // namespace

int buildMarkIndex(CheckContext& ctx, std::string_view list) {
  Connection& db = ctx.project;
  const ListShape shape = shapeOf(list);
  const bool beams = list == "梁リスト", foundation = list == "基礎リスト", floor = list == "床一般リスト";
  // Only the columns the index takes, those the list has, each found once: a list row has a
  // hundred values or more, of which the index wants a few.
  const std::string from(list);
  const char* const names[kColumnCount] = {
      shape.byPart ? "部位" : "", "記号", "ＳＥＱ", foundation ? "形状コード" : "", beams ? "梁成" : "", beams ? "ハンチ長" : "",
      beams ? "ハンチ巾" : "", beams ? "ハンチ成" : "", list == "雑資料リスト" ? "単位" : "", shape.category,
      shape.noPrintFlag ? "" : "記号印刷", beams ? "梁種別" : "", list == "壁リスト" ? "壁種別" : "", floor ? "床種別" : "",
      list == "柱リスト" ? "柱種別" : "", foundation ? "断面短辺２" : "", foundation ? "断面長辺２" : "",
      foundation ? "断面高さ２" : "", foundation ? "断面高さ１" : "", list == "壁リスト" ? "縦筋梁成" : "",
      floor ? "短辺ハンチ成" : "", floor ? "短辺ハンチ長さ" : "", floor ? "長辺ハンチ成" : "", floor ? "長辺ハンチ長さ" : "",
      "階１", "階２"};
  const Rows shapeRows = db.prepare("SELECT * FROM " + from).noRows();
  std::string select;
  int at[kColumnCount];
  int selected = 0;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    const char* name = names[c];
    at[c] = -1;
    if (*name == 0 || shapeRows.columnIndex(name) < 0) continue;
    select += (select.empty() ? "" : ", ") + std::string(name);
    at[c] = selected++;
  }
  if (select.empty()) select = "NULL";
  const Rows rows = db.query("SELECT " + select + " FROM " + from + " ORDER BY キー");
  if (rows.empty()) return 0;
  auto insert = db.prepare(std::string("INSERT INTO 記号リスト索引 (") + kIndexColumns +
                           ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                           "?19, ?20, ?21, ?22, ?23, ?24, ?25)");
  // The index's rows go to the mark tables as they are written, in the order they are written:
  // the tables hold what reading the index back would give (its columns keep the texts and whole
  // numbers written), without that read.
  MarkTables& marks = ctx.state.marks;

  int written = 0;
  for (auto row : rows) {
    const auto text = [&](Column c, const char* absent) -> std::string {
      if (at[c] < 0) return absent;
      return platform::db::asText(row[static_cast<std::size_t>(at[c])]);
    };
    // A value the list has, "" when it lacks the column; the index's blank when it is not taken.
    const auto taken = [&](Column c, const char* blank) { return *names[c] ? text(c, "") : std::string(blank); };
    std::optional<Kind> kind = shape.fixed;
    if (shape.byPart)
      kind = at[c部位] < 0 || platform::db::isNull(row[static_cast<std::size_t>(at[c部位])]) ? std::nullopt
                                                                                             : shape.byPart(text(c部位, ""));
    if (!kind) continue;

    MarkRecord r;
    r.部位コード = kind->code;
    // Eight characters, as the list's own field holds them: a full-width mark keeps every one.
    r.記号 = firstChars(text(c記号, "") + "        ", 8);
    r.ＳＥＱ = platform::numeric::Currency::fromInt(shortWholeNumber(text(cＳＥＱ, "")));
    r.形状コード = taken(c形状コード, " ");
    r.梁成 = beams ? shortWholeNumber(text(c梁成, "")) : 0;
    r.ハンチ長 = taken(cハンチ長, "    ");
    r.ハンチ巾 = taken(cハンチ巾, "    ");
    r.ハンチ成 = taken(cハンチ成, "    ");
    r.単位 = taken(c単位, " ");
    r.区分 = shape.voids ? "V1" : text(c区分, "");
    r.記号印刷 = taken(c記号印刷, " ");
    r.梁種別 = taken(c梁種別, " ");
    r.壁種別 = taken(c壁種別, " ");
    r.床種別 = taken(c床種別, " ");
    r.柱種別 = taken(c柱種別, " ");
    r.断面短辺２ = taken(c断面短辺２, "     ");
    r.断面長辺２ = taken(c断面長辺２, "     ");
    r.断面高さ２ = taken(c断面高さ２, "    ");
    r.断面高さ１ = taken(c断面高さ１, "    ");
    r.縦筋梁成 = taken(c縦筋梁成, " ");
    r.短辺ハンチ成 = taken(c短辺ハンチ成, "   ");
    r.短辺ハンチ長さ = taken(c短辺ハンチ長さ, "   ");
    r.長辺ハンチ成 = taken(c長辺ハンチ成, "   ");
    r.長辺ハンチ長さ = taken(c長辺ハンチ長さ, "   ");

    // The bulk-write form: a row's storeys differ in 階コード alone, which is all it binds again.
    std::vector<Value> values = valuesOf(r);
    auto write = [&](int storey) {
      r.階コード = storey;
      values[1] = std::int64_t{storey};
      insert.executeWith(values);
      marks.add(r);
      ++written;
    };
    if (kind->storeys == Storeys::None) {
      write(0);
      continue;
    }
    const TextSet& storeys = kind->storeys == Storeys::Vertical ? ctx.state.storeys.vertical : ctx.state.storeys.horizontal;
    const std::string first = text(c階１, ""), last = text(c階２, "");
    for (std::size_t i = 0; i < storeys.size(); ++i) {
      if (storeys[i] != first) continue;
      std::size_t end = i;
      for (std::size_t j = 0; j < storeys.size(); ++j) {
        const bool same = shape.voids ? trimmed(storeys[j]) == trimmed(last) : storeys[j] == last;
        if (same) {
          end = j;
          break;
        }
      }
      for (std::size_t k = i; k <= end; ++k) write(static_cast<int>(k) + 1);
    }
  }
  return written;
}

}  // namespace estimator::checks
