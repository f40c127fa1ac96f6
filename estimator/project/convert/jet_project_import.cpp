#include "estimator/project/convert/jet_project_import.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "estimator/data/ddl.h"
#include "estimator/project/convert/copy_steps.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "platform/text/sjis.h"

namespace estimator::project::convert {

namespace {

using platform::db::Connection;
using platform::db::Value;
using platform::files::FilePlace;
using steps::forTable;
using steps::GroupStart;
using steps::placeholders;

// The width of each column of a project table (0 for anything but text), in stored order.
std::vector<std::size_t> widthsOf(Connection& target, const std::string& table) {
  std::vector<std::size_t> out;
  for (const std::string& c : target.columnNames(table)) {
    std::string t = target.declaredType(table, c);
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::size_t w = 0;
    if (t.starts_with("varchar(") || t.starts_with("char(")) w = static_cast<std::size_t>(std::atoi(t.c_str() + t.find('(') + 1));
    out.push_back(w);
  }
  return out;
}

// A value for a target column: a text longer than the column keeps its first bytes.
Value fitted(const Value& v, std::size_t width) {
  if (const auto* s = std::get_if<std::string>(&v); s && width && platform::text::byteLength(*s) > width)
    return Value(platform::text::leftBytes(*s, static_cast<int>(width)));
  return v;
}

struct Insert {
  Insert(Connection& target, const std::string& table) : table_(table), names_(target.columnNames(table)), widths_(widthsOf(target, table)) {
    if (names_.empty()) throw ConvertError("現在の物件に「" + table + "」がありません。");
  }
  // Positions to values; a position beyond the table's columns is the old layout's mistake.
  void run(Connection& target, const std::map<std::size_t, Value>& values) {
    std::string cols;
    std::vector<Value> args;
    for (const auto& [pos, v] : values) {
      if (pos >= names_.size())
        throw ConvertError("「" + table_ + "」に位置 " + std::to_string(pos) + " の列がありません。");
      cols += (cols.empty() ? "" : ", ") + quotedName(names_[pos]);
      args.push_back(fitted(v, widths_[pos]));
    }
    target.exec("INSERT INTO " + quotedName(table_) + " (" + cols + ") VALUES (" + placeholders(args.size()) + ")", args);
  }
  std::size_t columns() const { return names_.size(); }

 private:
  std::string table_;
  std::vector<std::string> names_;
  std::vector<std::size_t> widths_;
};

// Every row by position into the leading columns.
void positionalCopy(Connection& target, OldDatabase& source, const std::string& table) {
  if (!source.hasTable(table)) throw ConvertError(source.name(), FilePlace::table(table), "旧バージョンの物件に表がありません");
  Insert insert(target, table);
  std::map<std::size_t, Value> values;
  source.rows(table, [&](const OldRow& row) {
    values.clear();
    for (std::size_t i = 0; i < row.size() && i < insert.columns(); ++i) values[i] = row[i];
    insert.run(target, values);
    return true;
  });
}

// The first row: positions 0 to last copied (as far as the old row reaches), then the values given.
void firstRow(Connection& target, OldDatabase& source, const std::string& table, std::size_t last,
              const std::map<std::size_t, Value>& set) {
  if (!source.hasTable(table)) throw ConvertError(source.name(), FilePlace::table(table), "旧バージョンの物件に表がありません");
  std::optional<OldRow> first;
  source.rows(table, [&](const OldRow& row) {
    first = row;
    return false;
  });
  if (!first) throw ConvertError(source.name(), FilePlace::table(table), "旧バージョンの表に行がありません");
  Insert insert(target, table);
  std::map<std::size_t, Value> values;
  for (std::size_t i = 0; i <= last && i < first->size(); ++i) values[i] = (*first)[i];
  for (const auto& [pos, v] : set) values[pos] = v;
  insert.run(target, values);
}

// A value of a named column of an old row.
const Value& field(OldDatabase& source, const std::string& table, const OldRow& row, const std::string& column) {
  const std::vector<std::string> cols = source.columns(table);
  for (std::size_t i = 0; i < cols.size() && i < row.size(); ++i)
    if (data::nameKey(cols[i]) == data::nameKey(column)) return row[i];
  throw ConvertError(source.name(), FilePlace::table(table), "旧バージョンの表に「" + column + "」がありません");
}

Value number(double v) { return Value(v); }
Value integer(std::int64_t v) { return Value(v); }
Value text(const char* s) { return Value(std::string(s)); }

// Code-dependent values: nothing for a code outside 0 to 4.
std::optional<Value> byCode(int code, std::initializer_list<std::int64_t> values) {
  if (code < 0 || code >= static_cast<int>(values.size())) return std::nullopt;
  return Value(*(values.begin() + code));
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

long long wholeNumber(const Value& v) {
  const std::string s = trimmed(platform::db::asText(v));
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0') return 0;
  return std::llround(d);
}

std::string rightAligned(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, v);
  return buf;
}

void lossRates(Connection& target, OldDatabase& source) {
  std::vector<Value> rates;
  source.rows("物件概要３鉄筋", [&](const OldRow& row) {
    rates.push_back(field(source, "物件概要３鉄筋", row, "ロス率"));
    return rates.size() < 9;
  });
  if (rates.size() < 9) throw ConvertError(source.name(), FilePlace::table("物件概要３鉄筋"), "旧バージョンの表に材種１から９の行がありません");
  static const std::int64_t diameters[] = {6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51};
  platform::db::Statement insert = target.prepare("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES (?1, ?2, ?3)");
  for (int c = 1; c <= 9; ++c)
    for (std::int64_t d : diameters) insert.executeWith({Value(std::to_string(c)), Value(d), rates[static_cast<std::size_t>(c - 1)]});
}

void wallPitches(Connection& target) {
  // The kind is compared here byte for byte: the list's own comparison folds case and width, and
  // "t" or "Ｔ" is no double-layer wall.
  const auto rows = target.query("SELECT rowid, 縦筋外ピッチ, 横筋外ピッチ, 縦筋内ピッチ, 横筋内ピッチ, ＳＷＴ FROM 壁リスト WHERE ＳＷＴ = 'T'");
  static const char* const columns[] = {"縦筋外ピッチ", "横筋外ピッチ", "縦筋内ピッチ", "横筋内ピッチ"};
  for (const auto row : rows) {
    if (platform::db::asText(row[5]) != "T") continue;
    for (int i = 0; i < 4; ++i) {
      const std::string p = platform::db::asText(row[static_cast<std::size_t>(i) + 1]);
      if (trimmed(p).empty()) continue;
      target.exec("UPDATE 壁リスト SET " + quotedName(columns[i]) + " = ?1 WHERE rowid = ?2", {Value(doubledPitch(p)), row[0]});
    }
  }
}

void miscMultipliers(Connection& target, const Warn& warn) {
  const auto rows = target.query("SELECT rowid, ＳＥＱ, 部位, 倍数, コンクリート倍数, 型枠倍数, 鉄筋倍数, 個所 FROM 雑拾い ORDER BY rowid");
  long long m = 0;  // each run starts afresh: a first row without its element has no multiplier
  const auto head = [](const Value& seq, const char* column) {
    return "雑拾い   SEQ = " + platform::db::asText(seq) + "  の [" + column + "] は正しく変換されません。\r\r";
  };
  const auto tail = std::string("\r\rSEQ を控え、変換終了後修正してください。");
  for (const auto row : rows) {
    const Value& seq = row[1];
    if (!trimmed(platform::db::asText(row[2])).empty()) {
      m = wholeNumber(row[3]);
      if (m == 0) m = 1;
    }
    std::map<std::string, Value> set;
    const auto perUnit = [&](std::size_t pos, const char* column, const char* reason) {
      const std::string raw = platform::db::asText(row[pos]);
      if (m <= 1 || trimmed(raw).empty()) return;
      const long long c = wholeNumber(row[pos]);
      if (c > 0 && c % m == 0 && c / m <= 99) {
        set[column] = Value(rightAligned(c / m, 2));
      } else if (warn) {
        warn(head(seq, column) + reason + "\r\r　　　 倍数 = " + std::to_string(m) + "　" + column + " = " + raw + tail);
      }
    };
    perUnit(4, "コンクリート倍数", "内容：コンクリート倍数が倍数で割り切れない。");
    perUnit(5, "型枠倍数", "内容：型枠倍数が倍数で割り切れない。");
    const std::string bars = platform::db::asText(row[6]);
    const std::string places = platform::db::asText(row[7]);
    if (!trimmed(bars).empty()) {
      const double placesValue = static_cast<double>(wholeNumber(row[7]));
      if (m < 2) {
        const double b = std::strtod(trimmed(bars).c_str(), nullptr);
        const long long x = placesValue == 0 ? std::llround(b) : std::llround(placesValue * b);
        if (x > 99) {
          if (warn)
            warn(head(seq, "鉄筋倍数") + "内容：倍数未入力時、鉄筋個所×鉄筋倍数が１００を超えた。\r\r　　　 鉄筋個所 = " + places +
                 "　鉄筋倍数 = " + bars + tail);
        } else {
          set["個所"] = Value(rightAligned(x, 2));
        }
      } else {
        const long long b = wholeNumber(row[6]);
        if (!(b > 0 && b % m == 0 && b / m <= 99)) {
          if (warn)
            warn(head(seq, "鉄筋倍数") + "内容：倍数入力時、鉄筋倍数が倍数で割り切れない。\r\r　　　 倍数 = " + std::to_string(m) +
                 "　鉄筋倍数 = " + bars + tail);
        } else {
          const long long k = b / m;
          const long long x = placesValue == 0 ? k : std::llround(placesValue * static_cast<double>(k));
          if (x > 99) {
            if (warn)
              warn(head(seq, "鉄筋倍数") + "内容：倍数入力時、鉄筋個所×鉄筋倍数が１００を超えた。\r\r　　　 倍数 = " +
                   std::to_string(m) + "　鉄筋個所 = " + places + "　鉄筋倍数 = " + bars + tail);
          } else {
            set["個所"] = Value(rightAligned(x, 2));
          }
        }
      }
    }
    set["鉄筋倍数"] = Value(std::string("  "));
    std::string assignments;
    std::vector<Value> args;
    for (const auto& [c, v] : set) {
      args.push_back(v);
      assignments += (assignments.empty() ? "" : ", ") + quotedName(c) + " = ?" + std::to_string(args.size());
    }
    args.push_back(row[0]);
    target.exec("UPDATE 雑拾い SET " + assignments + " WHERE rowid = ?" + std::to_string(args.size()), args);
  }
}

void screenChoices(Connection& target, OldDatabase* flagsFrom) {
  std::map<std::size_t, Value> choice{{0, integer(1)}};
  for (std::size_t p = 1; p <= 23; ++p) choice[p] = text("0");
  Insert(target, "拾い入力画面選択").run(target, choice);
  std::vector<std::int64_t> flags(26, 0);
  if (flagsFrom) {
    std::optional<OldRow> first;
    flagsFrom->rows("拾い入力画面選択", [&](const OldRow& row) {
      first = row;
      return false;
    });
    if (!first) throw ConvertError(flagsFrom->name(), FilePlace::table("拾い入力画面選択"), "旧バージョンの表に行がありません");
    const std::vector<std::string> names = flagsFrom->columns("拾い入力画面選択");
    for (std::size_t i = 0; i <= 22 && i < first->size(); ++i) {
      // A flag is a byte: a Null or a text that is no number is refused, never taken as 0.
      const Value& cell = (*first)[i];
      const std::string s = trimmed(platform::db::asText(cell));
      char* end = nullptr;
      const double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
      const bool whole = !platform::db::isNull(cell) && !s.empty() && end && *end == '\0';
      const long long v = whole ? std::llround(d) : -1;
      if (v < 0 || v > 255)
        throw ConvertError(flagsFrom->name(), FilePlace::table("拾い入力画面選択"),
                           "旧バージョンの表の列「" + (i < names.size() ? names[i] : std::to_string(i + 1)) + "」の値が正しくありません");
      flags[i + 1] = v;
    }
    flags[24] = flags[25] = 1;
  }
  platform::db::Statement insert = target.prepare("INSERT INTO 拾い入力画面選択2 (キー, フラグ) VALUES (?1, ?2)");
  for (std::int64_t k = 1; k <= 25; ++k) insert.executeWith({Value(k), Value(flags[static_cast<std::size_t>(k)])});
}

constexpr GroupStart kJetGroups[] = {{0, "概要", 10},  {14, "基準", 20}, {21, "基礎", 30}, {23, "柱", 40},
                                  {25, "梁", 50},   {27, "床", 60},   {33, "壁", 70},   {38, "階段", 80},
                                  {40, "雑", 90},   {43, "その他", 100}};

int sourceCode(OldDatabase& source) {
  std::optional<OldRow> first;
  if (!source.hasTable("物件概要２")) throw ConvertError(source.name(), FilePlace::table("物件概要２"), "旧バージョンの物件に表がありません");
  source.rows("物件概要２", [&](const OldRow& row) {
    first = row;
    return false;
  });
  if (!first) throw ConvertError(source.name(), FilePlace::table("物件概要２"), "旧バージョンの表に行がありません");
  return static_cast<int>(wholeNumber(field(source, "物件概要２", *first, "計算基準コード")));
}

}  // namespace

const std::vector<std::string>& jetTables() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> all = Table_NameSet(30);
    all.resize(43);  // the 3.x list's first 43 tables are the old versions' own
    for (const char* x : {"印刷情報", "計算情報", "バージョン", "拾い入力画面選択", "物件排他"}) all.emplace_back(x);
    return all;
  }();
  return t;
}

std::string strengthName(std::string_view letter) {
  static const char* const names[] = {"Fc-15   ", "Fc-18   ", "Fc-21   ", "Fc-22.5 ", "Fc-24   ", "Fc-27   ", "Fc-30   ",
                                      "Lc-15   ", "Lc-18   ", "Lc-21   ", "Lc-22.5 ", "Lc-24   ", "Lc-27   ", "Lc-30   "};
  if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'N') return names[letter[0] - 'A'];
  return std::string(8, ' ');
}

std::string doubledPitch(std::string_view pitch) {
  const std::string t = trimmed(std::string(pitch));
  char* end = nullptr;
  double p = std::strtod(t.c_str(), &end);
  if (!end || *end != '\0') p = 0;
  const double v = std::nearbyint(p * 2);  // halves to the even neighbour
  if (v < 1000) return rightAligned(static_cast<long long>(v), 3);
  return "   ";
}

void Jet_ConvInCopy(Connection& target, OldDatabase& source, JetVersion version, standards_copy::MasterSource& masters,
                    const header::ProgramVersion& programVersion, const Warn& warn, const Gauge& gauge) {
  const bool v1 = version == JetVersion::V11;
  const bool revised = !v1 && source.hasTable("Ｈ１２基準改訂");
  const int code = sourceCode(source);
  const std::vector<std::string>& tables = jetTables();
  for (std::size_t n = 0; n < tables.size(); ++n) {
    for (const GroupStart& g : kJetGroups)
      if (g.index == n && gauge) gauge(g.caption, g.percent);
    const std::string& table = tables[n];
    forTable(table, [&] {
      std::map<std::size_t, Value> set;
      switch (n) {
        case 2:
          if (!v1) return positionalCopy(target, source, table);
          {
            Insert insert(target, table);
            source.rows(table, [&](const OldRow& row) {
              std::map<std::size_t, Value> values;
              if (!row.empty()) values[0] = row[0];
              values[1] = Value(strengthName(row.empty() ? "" : platform::db::asText(row[0])));
              for (std::size_t i = 2; i <= 3 && i < row.size(); ++i) values[i] = row[i];
              insert.run(target, values);
              return true;
            });
          }
          return;
        case 9:
          if (!v1 && revised) return positionalCopy(target, source, table);
          return firstRow(target, source, table, 8, {{9, number(0.5)}});
        case 12:
          if (v1) return lossRates(target, source);
          return positionalCopy(target, source, table);
        case 14:
          if (!v1) return positionalCopy(target, source, table);
          return firstRow(target, source, table, 33, {{34, integer(2)}, {35, integer(1)}, {36, integer(3)}, {37, integer(10)}});
        case 15:
          if (!v1 && revised) return positionalCopy(target, source, table);
          if (auto c = byCode(code, {0, 0, 1, 2, 3})) set[67] = *c;
          set[66] = integer(3);
          if (v1) {
            set[59] = integer(1), set[60] = integer(1), set[61] = integer(2), set[62] = integer(15), set[63] = integer(0);
            set[64] = integer(code == 1 ? 2 : 1), set[65] = number(0.4);
          }
          return firstRow(target, source, table, v1 ? 58 : 65, set);
        case 16:
          if (!v1) return positionalCopy(target, source, table);
          return firstRow(target, source, table, 245,
                          {{246, integer(3)}, {247, integer(1)}, {248, integer(2)}, {249, integer(0)}, {250, integer(0)}});
        case 17: {
          if (!v1 && revised) return positionalCopy(target, source, table);
          std::string cols = "キー, 継手梁長２, 継手箇所３";
          std::vector<Value> args = {integer(1), integer(10), number(1.5)};
          if (auto c = byCode(code, {0, 0, 1, 1, 1})) {
            cols += ", 腹筋継手連続タイプ";
            args.push_back(*c);
          }
          target.exec("INSERT INTO 梁基準２ (" + cols + ") VALUES (" + placeholders(args.size()) + ")", args);
          return;
        }
        case 18:
          if (!v1) return positionalCopy(target, source, table);
          return firstRow(target, source, table, 106,
                          {{107, number(0.5)}, {108, number(4.5)}, {109, number(0.5)}, {110, integer(0)}});
        case 19:
          if (!v1 && revised) return positionalCopy(target, source, table);
          set[118] = integer(code == 3 ? 1 : 0);
          if (v1) {
            const std::pair<std::size_t, Value> v[] = {{103, integer(0)}, {104, integer(0)}, {105, text("3")}, {106, integer(13)},
                                                       {107, integer(0)}, {108, integer(2)}, {109, integer(1)}, {110, integer(1)},
                                                       {111, integer(1)}, {112, text("3")}, {113, integer(13)}, {114, integer(1)},
                                                       {115, integer(2)}, {116, integer(1)}, {117, integer(1)}};
            for (const auto& [p, x] : v) set[p] = x;
          }
          return firstRow(target, source, table, v1 ? 102 : 117, set);
        case 33:
          positionalCopy(target, source, table);
          if (v1) wallPitches(target);
          return;
        case 42:
          positionalCopy(target, source, table);
          if (v1) miscMultipliers(target, warn);
          return;
        case 43: return;  // the print settings stay the template's
        case 44: return firstRow(target, source, table, v1 ? 15 : 16, v1 ? std::map<std::size_t, Value>{{16, integer(1)}, {17, integer(0)}}
                                                                              : std::map<std::size_t, Value>{{17, integer(0)}});
        case 45: return header::writeNewVersionRow(target, programVersion);
        case 46: return screenChoices(target, v1 ? nullptr : &source);
        case 47: target.exec("INSERT INTO 物件排他 (キー) VALUES (1)"); return;
        default: return positionalCopy(target, source, table);
      }
    });
  }
  // The closing steps of every converted project.
  std::int64_t standard = 0;
  forTable("物件概要２", [&] {
    const auto r = target.query("SELECT 計算基準コード FROM 物件概要２ LIMIT 1");
    if (r.empty() || platform::db::isNull(r[0][0])) throw ConvertError("「物件概要２」に計算基準がありません。");
    standard = platform::db::asInt(r[0][0]);
  });
  forTable("物件概要３鉄筋", [&] { Bukken_MstRowsAdd(target, masters, static_cast<int>(standard)); });
  forTable("雑基準", [&] { rebuildMiscellaneousStandard(target, masters, standard); });
  fillTablesTheOldVersionsLack(target, masters, static_cast<int>(standard));
  forTable("手拾い一覧", [&] {
    standards_copy::NewBukken_DokoujiCopy(target, masters);
    standards_copy::NewBukken_OptionSet(target);
  });
}

int Jet_ConvIn(JetVersion version, OldDatabase& source, const std::string& newName, new_project::NewProjectEnvironment& env) {
  shell::UserPrompt& prompt = env.prompt;
  const bool hasVersion = source.hasTable("バージョン");
  if (version == JetVersion::V11 && hasVersion) {
    prompt.show({"", "ZAV/RC Ver1の形式ではありません。"});
    return 1;
  }
  if (version == JetVersion::V20 && !hasVersion) {
    prompt.show({"", "ZAV/RC Ver2の形式ではありません。"});
    return 1;
  }
  new_project::NewProjectRequest made;
  made.typedName = newName;
  made.openWhenMade = false;
  made.copyingStep = "ＤＢ複写中";
  made.copyingPercent = 5;
  std::vector<std::string> warnings;
  made.fill = [&](Connection& project) {
    standards_copy::CatalogueMasters masters(env.catalogue);
    try {
      platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
      Jet_ConvInCopy(
          project, source, version, masters, env.version,
          [&](const std::string& text) { prompt.show({"", text, shell::PromptIcon::Exclamation}); },
          [&](const std::string& caption, int percent) {
            env.progress.detail(caption);
            env.progress.setPercent(percent);
          });
      tx.commit();
      return true;
    } catch (const std::exception& e) {
      prompt.dbError("「" + source.name() + "」を変換できませんでした。\n" + e.what());
      return false;
    }
  };
  return importEnding(new_project::createNewProject(made, env));
}

}  // namespace estimator::project::convert
