#include "estimator/checks/mark_index.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "platform/db/collation/collation.h"
#include "platform/text/width.h"
#include "platform/text/sjis.h"

namespace estimator::checks {

using platform::db::Connection;
using platform::db::Rows;
using platform::db::Value;

namespace {

enum class Storeys { Vertical, Horizontal, None };

// A list value as text: "" for Null or a column the list does not have.
std::string textOf(const Rows& rows, const Rows::Row& row, std::string_view column) {
  if (rows.columnIndex(column) < 0) return "";
  return platform::db::asText(row[column]);
}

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

int buildMarkIndex(CheckContext& ctx, std::string_view list) {
  Connection& db = ctx.project;
  const Rows rows = db.query("SELECT * FROM " + std::string(list) + " ORDER BY キー");
  if (rows.empty()) return 0;
  auto insert = db.prepare(std::string("INSERT INTO 記号リスト索引 (") + kIndexColumns +
                           ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                           "?19, ?20, ?21, ?22, ?23, ?24, ?25)");
  const bool voids = list == "ボイドリスト";
  const std::string categoryColumn = [&]() -> std::string {
    if (list == "基礎リスト") return "区分Ｂ１";
    if (list == "柱リスト") return "区分Ｃ１";
    if (list == "梁リスト") return "区分Ｇ１";
    if (list == "スリーブリスト") return "区分Ｇ５";
    if (list == "床一般リスト") return "区分Ｓ１";
    if (list == "床汎用リスト") return "区分Ｓ３";
    if (list == "礎版ハンチリスト") return "区分Ｓ４";
    if (list == "壁リスト") return "区分Ｗ１";
    if (list == "地下壁リスト") return "区分Ｗ３";
    if (list == "建具開口リスト") return "区分Ｗ５";
    if (list == "階段リスト") return "区分Ｘ１";
    if (list == "パラペットリスト") return "区分Ｒ１";
    if (list == "雑資料リスト") return "区分Ｚ１";
    return "";
  }();
  const bool noStoreys = list == "スリーブリスト" || list == "建具開口リスト";
  const bool noPrintFlag = noStoreys || list == "雑資料リスト";

  int written = 0;
  for (auto row : rows) {
    auto text = [&](std::string_view c) { return textOf(rows, row, c); };
    std::optional<Kind> kind;
    if (list == "基礎リスト") kind = Kind{1, Storeys::Vertical};
    else if (list == "柱リスト") kind = Kind{6, Storeys::Vertical};
    else if (list == "梁リスト") kind = rows.columnIndex("部位") < 0 || platform::db::isNull(row["部位"]) ? std::nullopt : beamKind(text("部位"));
    else if (list == "スリーブリスト") kind = Kind{99, Storeys::None};
    else if (list == "床一般リスト" || list == "床汎用リスト")
      kind = rows.columnIndex("部位") < 0 || platform::db::isNull(row["部位"]) ? std::nullopt : floorKind(text("部位"));
    else if (voids) kind = Kind{9, Storeys::Horizontal};
    else if (list == "礎版ハンチリスト") kind = Kind{13, Storeys::Horizontal};
    else if (list == "壁リスト") kind = Kind{10, Storeys::Vertical};
    else if (list == "地下壁リスト") kind = Kind{5, Storeys::Vertical};
    else if (list == "建具開口リスト") kind = Kind{10, Storeys::None};
    else if (list == "階段リスト") kind = Kind{11, Storeys::Vertical};
    else if (list == "パラペットリスト") kind = Kind{14, Storeys::Vertical};
    else if (list == "雑資料リスト")
      kind = rows.columnIndex("部位") < 0 || platform::db::isNull(row["部位"]) ? std::nullopt : miscKind(text("部位"));
    if (!kind) continue;

    MarkRecord r;
    r.部位コード = kind->code;
    r.記号 = platform::text::leftBytes(text("記号") + "        ", 8);
    r.ＳＥＱ = platform::numeric::Currency::fromInt(shortWholeNumber(text("ＳＥＱ")));
    r.形状コード = list == "基礎リスト" ? text("形状コード") : " ";
    r.梁成 = list == "梁リスト" ? shortWholeNumber(text("梁成")) : 0;
    r.ハンチ長 = list == "梁リスト" ? text("ハンチ長") : "    ";
    r.ハンチ巾 = list == "梁リスト" ? text("ハンチ巾") : "    ";
    r.ハンチ成 = list == "梁リスト" ? text("ハンチ成") : "    ";
    r.単位 = list == "雑資料リスト" ? text("単位") : " ";
    r.区分 = voids ? "V1" : text(categoryColumn);
    r.記号印刷 = noPrintFlag ? " " : text("記号印刷");
    r.梁種別 = list == "梁リスト" ? text("梁種別") : " ";
    r.壁種別 = list == "壁リスト" ? text("壁種別") : " ";
    r.床種別 = list == "床一般リスト" ? text("床種別") : " ";
    r.柱種別 = list == "柱リスト" ? text("柱種別") : " ";
    const bool foundation = list == "基礎リスト";
    r.断面短辺２ = foundation ? text("断面短辺２") : "     ";
    r.断面長辺２ = foundation ? text("断面長辺２") : "     ";
    r.断面高さ２ = foundation ? text("断面高さ２") : "    ";
    r.断面高さ１ = foundation ? text("断面高さ１") : "    ";
    r.縦筋梁成 = list == "壁リスト" ? text("縦筋梁成") : " ";
    const bool floor = list == "床一般リスト";
    r.短辺ハンチ成 = floor ? text("短辺ハンチ成") : "   ";
    r.短辺ハンチ長さ = floor ? text("短辺ハンチ長さ") : "   ";
    r.長辺ハンチ成 = floor ? text("長辺ハンチ成") : "   ";
    r.長辺ハンチ長さ = floor ? text("長辺ハンチ長さ") : "   ";

    auto write = [&](int storey) {
      r.階コード = storey;
      insert.bindAll(valuesOf(r));
      insert.execute();
      ++written;
    };
    if (kind->storeys == Storeys::None) {
      write(0);
      continue;
    }
    const TextSet& names = kind->storeys == Storeys::Vertical ? ctx.state.storeys.vertical : ctx.state.storeys.horizontal;
    const std::string from = text("階１"), to = text("階２");
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != from) continue;
      std::size_t end = i;
      for (std::size_t j = 0; j < names.size(); ++j) {
        const bool same = voids ? trimmed(names[j]) == trimmed(to) : names[j] == to;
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

void loadMarkIndex(CheckContext& ctx) {
  // Read in stored order, then put in the index readers' order (部位コード, 階コード, 記号 by the
  // text collation, ties as written) by a sort of the tables' compact records: the database's
  // sort of the whole rows cost more than the read. One record is reused for every row.
  ctx.state.marks.reset();  // the tables copy the index just built, nothing before it
  auto rows = ctx.project.prepare(std::string("SELECT ") + kIndexColumns + " FROM 記号リスト索引 ORDER BY rowid");
  MarkRecord r;
  rows.forEach([&](const platform::db::RowView& row) {
    auto t = [&](std::size_t i, std::string& to) { to = platform::db::asText(row[i]); };
    r.部位コード = static_cast<int>(platform::db::asInt(row[0]));
    r.階コード = static_cast<int>(platform::db::asInt(row[1]));
    t(2, r.記号);
    r.ＳＥＱ = platform::db::asCurrency(row[3]);
    t(4, r.形状コード);
    r.梁成 = static_cast<int>(platform::db::asInt(row[5]));
    t(6, r.ハンチ長);
    t(7, r.ハンチ巾);
    t(8, r.ハンチ成);
    t(9, r.単位);
    t(10, r.区分);
    t(11, r.記号印刷);
    t(12, r.梁種別);
    t(13, r.壁種別);
    t(14, r.床種別);
    t(15, r.柱種別);
    t(16, r.断面短辺２);
    t(17, r.断面長辺２);
    t(18, r.断面高さ２);
    t(19, r.断面高さ１);
    t(20, r.縦筋梁成);
    t(21, r.短辺ハンチ成);
    t(22, r.短辺ハンチ長さ);
    t(23, r.長辺ハンチ成);
    t(24, r.長辺ハンチ長さ);
    ctx.state.marks.add(r);
    return true;
  });
  ctx.state.marks.putInIndexOrder();
}

}  // namespace estimator::checks
