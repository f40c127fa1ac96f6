/*
 * Rebuilds the table 部材別集計定尺 from the building's stock-length totals, the wall slits and the
 * anchor plates. Code tables are loaded into maps first; then each source is read in sorted order,
 * neighbouring rows that belong together are summed into one Row, and the codes are turned into
 * the texts of the export. The rows are numbered and inserted at the end, all within one
 * transaction.
 */
#include "estimator/output/meridan/stock_totals.h"

#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

#include "estimator/output/meridan/records.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/rounding.h"
#include "platform/numeric/currency.h"
#include "platform/text/cp932.h"

namespace estimator::output::meridan {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Value;
using platform::numeric::Currency;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}
std::string trimmedRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The first bytes of a UTF-8 text, at most width in CP932, never half a character.
std::string leftBytes(const std::string& utf8, std::size_t width) {
  const std::string bytes = platform::text::utf8ToCp932(utf8);
  // The cut pads its result with blanks up to width, and these are trimmed off again: a short name
  // comes back without padding.
  return trimmedRight(platform::text::cp932ToUtf8(cutWithoutSplit(bytes, width)));
}

// A name cut to width in front of a bar label: a double-byte character that would straddle the
// cut gives way to a blank, and the blanks kept are not trimmed, so the label that follows stands
// at the same byte in every row. A shorter name stays as it is.
std::string placedBytes(const std::string& utf8, std::size_t width) {
  const std::string bytes = platform::text::utf8ToCp932(utf8);
  if (bytes.size() < width) return utf8;
  // With width 14, a name of 13 single-byte characters followed by a double-byte one becomes the
  // 13 characters and a blank.
  return platform::text::cp932ToUtf8(alignAt(bytes, width).substr(0, width));
}

// A diameter as two characters, left-aligned.
std::string two(const Value& v) {
  std::string s = asText(v);
  // A diameter of "6" becomes "6 ", so the text after it keeps its place; a longer one is not cut.
  if (s.size() < 2) s.resize(2, ' ');
  return s;
}

struct Names {
  std::map<std::string, std::string> concrete, formwork, welding, wire, rebar;
  std::map<std::string, int> rebarClass;
};

// An unknown code and an empty name both give one blank, never an empty text, so a formwork row
// with an unknown code is named " 型枠".
std::string named(const std::map<std::string, std::string>& m, const Value& code) {
  const auto it = m.find(trimmed(asText(code)));
  const std::string n = it == m.end() ? std::string() : it->second;
  return n.empty() ? " " : n;
}

Names loadNames(platform::db::Connection& db) {
  using shell::lookups::CodeTable;
  Names n;
  // Stored order: a later row of a code trimmed alike wins, as it always has.
  const auto rows = [&](CodeTable table) {
    return shell::lookups::readCodeTable(db, table, shell::lookups::CodeChoice::All, shell::lookups::CodeOrder::Stored);
  };
  const auto load = [&](CodeTable table, std::map<std::string, std::string>& into) {
    for (const shell::lookups::CodeRow& r : rows(table)) into[trimmed(r.codeText())] = r.nameText();
  };
  load(CodeTable::Concretes, n.concrete);
  load(CodeTable::Formworks, n.formwork);
  load(CodeTable::Weldings, n.welding);
  load(CodeTable::Wires, n.wire);
  for (const shell::lookups::CodeRow& r : rows(CodeTable::Bars)) {
    n.rebar[trimmed(r.codeText())] = r.nameText();
    const std::string c = trimmed(asText(r.barClass));
    // A class that is empty or holds anything but digits counts as 0.
    int barClass = 0;
    if (!c.empty() && c.find_first_not_of("0123456789") == std::string::npos) {
      // A damaged file can hold more digits than a class has: refuse it by name, never wrap or throw bare.
      const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), barClass);
      if (ec != std::errc() || end != c.data() + c.size())
        throw std::runtime_error("物件概要３鉄筋の鉄筋区分が読めません（材種コード " + trimmed(r.codeText()) + "：" + c + "）。");
    }
    n.rebarClass[trimmed(r.codeText())] = barClass;
  }
  return n;
}

struct Row {
  int kind = 0;
  // Texts left unset are stored as NULL. A kind that the switch below does not list keeps all
  // three unset but is still written with its quantity.
  std::optional<std::string> material, designation, unit;
  Currency quantity;
  // Only reinforcing bars (kind 3) carry their steel code here; the other rows keep the blank.
  std::string steel = " ";
  int division = 0, pc = 0;
};

// A joint's designation: the rebar name cut for the joint's type, the two diameters.
std::string jointDesignation(const Names& n, const Value& steel, const Value& type, const Value& d1, const Value& d2,
                               const std::string& letter) {
  const std::string name = leftBytes(named(n.rebar, steel), 16);
  const bool threaded = asInt(type) == 3;
  // Both forms put 13 bytes before the letter when the name fills its cut: 10 and " N-", or 12 and
  // a blank. A short name such as "SD390" with diameters 25 and 22 gives "SD390 N-D25-D22" when
  // threaded and "SD390 D25-D22" otherwise.
  const std::string head = placedBytes(name, threaded ? 10 : 12) + (threaded ? " N-" : " ") + letter;
  return head + two(d1) + "-" + letter + two(d2);
}

}  // namespace

// Returns the number of rows written. The first of the concrete names whose strength matches is
// used.
long rebuildStockTotals(platform::db::Connection& db, const ConcreteNames& concreteNames) {
  auto tx = db.begin();
  // Loaded before the old rows are deleted, so an unreadable bar class ends the rebuild with the
  // table untouched.
  const Names n = loadNames(db);
  const auto info = db.query("SELECT 鉄筋小数区分 FROM 計算情報 ORDER BY キー LIMIT 1");
  // No row in 計算情報 counts like a 0 there and gives 2.
  const int rebarDigits = !info.empty() && asInt(info[0][0]) != 0 ? 3 : 2;
  const std::string letter = shell::lookups::readInternationalBars(db) ? "T" : "D";
  db.exec("DELETE FROM 部材別集計定尺");

  std::vector<Row> rows;
  // the material groups, in the order of their keys
  const char* keys =
      "部材コード, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, "
      "機械式径１, 機械式径２, 溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 躯体区分コード, PC区分コード, 溶接コード, "
      "溶接径, ワイヤーコード";
  std::optional<std::vector<Value>> last;
  for (const auto r : db.query(std::string("SELECT ") + keys + ", 数量 FROM 部位別集計定尺 ORDER BY " + keys)) {
    std::vector<Value> key;
    for (std::size_t c = 0; c < 21; ++c) key.push_back(r[c]);
    // Comparing with the previous key is enough because of the sort. Each new key adds exactly one
    // row, so rows.back() is the row of that key.
    if (last && *last == key) {
      rows.back().quantity = rows.back().quantity + platform::db::asCurrency(r[21]);
      continue;
    }
    last = key;
    Row row;
    row.kind = static_cast<int>(asInt(r[0]));
    row.quantity = platform::db::asCurrency(r[21]);
    row.division = static_cast<int>(asInt(r[16]));
    row.pc = static_cast<int>(asInt(r[17]));
    const int type = static_cast<int>(asInt(r[3]));
    switch (row.kind) {
      case 1: {
        row.material = "コンクリート";
        // Blanks around the strength are ignored on both sides; without a match the general name
        // set above stays.
        for (const auto& [strength, name] : concreteNames)
          if (trimmed(strength) == trimmed(asText(r[1]))) {
            row.material = name;
            break;
          }
        row.designation = named(n.concrete, r[1]);
        row.unit = "m3";
        break;
      }
      case 2:
        row.material = named(n.formwork, r[2]) + "型枠";
        row.unit = "㎡";
        break;
      case 3: {
        const auto cls = n.rebarClass.find(trimmed(asText(r[4])));
        const int c = cls == n.rebarClass.end() ? 0 : cls->second;
        // Type 0 is a straight bar, named by its class; any other type is a spiral. A class other
        // than 0 or 1 leaves the material unset.
        if (c == 0 || c == 1) row.material = type == 0 ? (c == 0 ? "丸鋼鉄筋" : "異形鉄筋") : "スパイラル鉄筋";
        const std::string name = leftBytes(named(n.rebar, r[4]), 16);
        // "SD295" with diameter 10 gives "SD295 D10" here and "SD295 S-D10" for type 1. Long names
        // line up as well: 16 bytes and a blank here, or 14, a blank and "S-" below, both put 17
        // bytes before the letter.
        if (type == 0) row.designation = name + " " + letter + asText(r[5]);
        if (type >= 1 && type <= 3)
          row.designation = placedBytes(name, 14) + " " + (type == 1 ? "S-" : type == 2 ? "R-" : "N-") + letter + asText(r[5]);
        row.unit = "ｔ";
        row.steel = asText(r[4]);
        break;
      }
      case 4:
        row.material = "ガス圧接";
        // Diameters 19 and 22 give "D19-D22".
        row.designation = letter + two(r[6]) + "-" + letter + two(r[7]);
        row.unit = "か所";
        break;
      case 5:
        row.material = "溶接";
        row.designation = named(n.welding, r[18]);
        row.unit = "か所";
        break;
      case 6: {
        row.material = "ワイヤーメッシュ";
        row.designation = named(n.wire, r[20]);
        const long code = asInt(r[20]);
        // The unit depends on the wire code: 1 to 3 are counted by place, 4 to 6 by area, and any
        // other code leaves the unit unset.
        if (code >= 1 && code <= 3) row.unit = "か所";
        if (code >= 4 && code <= 6) row.unit = "㎡";
        break;
      }
      case 7:
        row.material = "機械式継手";
        // The steel code goes in before the joint type, the reverse of their order in the key
        // list; the same holds for the welded joints below.
        row.designation = jointDesignation(n, r[9], r[8], r[10], r[11], letter);
        row.unit = "か所";
        break;
      case 9:
        row.material = "溶接継手";
        row.designation = jointDesignation(n, r[13], r[12], r[14], r[15], letter);
        row.unit = "か所";
        break;
      default:
        break;
    }
    rows.push_back(std::move(row));
  }
  for (const auto r : db.query("SELECT 躯体区分コード, PC区分コード, 垂直水平, 壁厚, スリット厚, 長さ, 個所 FROM 壁スリット "
                               "ORDER BY 躯体区分コード, PC区分コード, 垂直水平, 壁厚, スリット厚")) {
    const std::string grade = std::string(asInt(r[2]) == 0 ? "垂直 W" : "水平 W") + trimmed(asText(r[3])) + "*" + asText(r[4]);
    // Length times number of places: 2.5 with 4 places adds 10.
    const Currency length = platform::db::asCurrency(r[5]) * asInt(r[6]);
    // Slits share kind 2 with formwork, so the material is compared too; otherwise the first slit
    // could be added to a formwork row. The sort brings equal grades of one division and PC code
    // together, for example "垂直 W180*25".
    if (!rows.empty() && rows.back().kind == 2 && rows.back().material == std::optional<std::string>("スリット") &&
        rows.back().designation == std::optional<std::string>(grade) && rows.back().division == asInt(r[0]) && rows.back().pc == asInt(r[1])) {
      rows.back().quantity = rows.back().quantity + length;
      continue;
    }
    rows.push_back({2, "スリット", grade, "ｍ", length, " ", static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1]))});
  }
  for (const auto r : db.query("SELECT 躯体区分コード, PC区分コード, 鉄筋径, 数量 FROM 定着プレート部位階別集計 ORDER BY 躯体区分コード, PC区分コード, 鉄筋径")) {
    const std::string grade = letter + asText(r[2]);
    // The same summing of neighbours, by diameter, division and PC code; kind 8 keeps the plates
    // apart from the slits before them.
    if (!rows.empty() && rows.back().kind == 8 && rows.back().designation == std::optional<std::string>(grade) &&
        rows.back().division == asInt(r[0]) && rows.back().pc == asInt(r[1])) {
      rows.back().quantity = rows.back().quantity + platform::db::asCurrency(r[3]);
      continue;
    }
    rows.push_back({8, "定着プレート", grade, "か所", platform::db::asCurrency(r[3]), " ", static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1]))});
  }
  auto insert = db.prepare(
      "INSERT INTO 部材別集計定尺 (キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 材種コード, ロス率, 所要数量, 躯体区分コード, PC区分コード) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, ?8, ?9, ?10)");
  const auto opt = [](const std::optional<std::string>& s) { return s ? Value(*s) : Value(platform::db::Null{}); };
  // The table was emptied above, so the keys run from 1 without gaps: material groups first, then
  // slits, then anchor plates.
  std::int64_t key = 0;
  for (const Row& r : rows) {
    // Only bars have their required quantity rounded, and after summing, so the rounding happens
    // once per row; 数量 keeps the plain sum.
    const Currency required =
        r.kind == 3 ? Currency::fromDouble(shell::Marume(r.quantity.toDouble(), rebarDigits, shell::kRoundHalfUp)) : r.quantity;
    insert.bindAll({++key, std::int64_t{r.kind}, opt(r.material), opt(r.designation), r.quantity, opt(r.unit), r.steel, required,
                    std::int64_t{r.division}, std::int64_t{r.pc}});
    insert.execute();
  }
  // The deletion and the new rows take effect together here; an exception earlier never reaches
  // this commit.
  tx.commit();
  return static_cast<long>(key);
}

}  // namespace estimator::output::meridan
