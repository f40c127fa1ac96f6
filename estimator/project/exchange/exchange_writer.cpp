/*
 * Turns the tables of one database into the lines of an exchange text and hands each finished line
 * to a sink. writeDatabase picks and orders the tables, and writeTable settles a table's columns
 * before reading any row: a fixed list or the table's own, less those the mode leaves out. Each
 * row then passes through the value rules of modes 2 and 4, is encoded, and is checked for what
 * the format cannot carry. The lookup tables at the top hold the differences between modes, and
 * their table and column names are compared in folded form. Problem and row counts build up in the
 * writer over all the tables it is given.
 */
#include "estimator/project/exchange/exchange_writer.h"

#include <algorithm>
#include <map>

#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/old_version_conversion.h"
#include "estimator/project/exchange/sql_names.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project::exchange {

using platform::db::Connection;
using platform::db::Value;

namespace {



// Characters start .. start + length - 1 (1-based); past the end: cut short or empty.
std::string midChars(std::string_view s, std::size_t start, std::size_t length) {
  // Counts code points, not bytes, so a multibyte character is never split. From "ABCDEF", start 5
  // and length 8 give "EF", and start 7 gives an empty string.
  std::string out;
  std::size_t pos = 0, n = 1;
  while (pos < s.size() && n < start + length) {
    const std::size_t at = pos;
    platform::text::nextCodePoint(s, pos);
    if (n >= start) out.append(s.substr(at, pos - at));
    ++n;
  }
  return out;
}

// The order here is the order in the file: writeTable writes the names as listed, whatever order
// the table keeps them in. A name the table lacks still takes its place, as Null, so removing or
// moving an entry shifts every value after it.
const std::vector<std::string> kColumnStandard{
    "継手個所１", "継手階高", "継手個所２", "主筋タイプ", "ガス圧径", "定着タイプ", "定着記号", "定着径倍", "定着長さ",
    "最下異タイプ", "最下異記号", "最下異径倍", "最下異長さ", "最下丸タイプ", "最下丸記号", "最下丸径倍", "最下丸長さ",
    "余長異タイプ", "余長異記号", "余長異径倍", "余長異長さ", "余長丸タイプ", "余長丸記号", "余長丸径倍", "余長丸長さ",
    "継手タイプ", "継手記号", "継手径倍", "継手長さ", "継手位置タイプ", "継手位置記号", "継手位置径倍", "継手位置長さ",
    "圧接位置タイプ", "圧接位置記号", "圧接位置径倍", "圧接位置長さ", "柱頭柱脚タイプ", "フープ一般タイプ", "フープ一般径",
    "フープ一般ピッチ", "フープ一般溶接", "フープ仕口タイプ", "フープ仕口径", "フープ仕口ピッチ", "フープ仕口溶接",
    "ダイヤタイプ", "ダイヤ径", "ダイヤピッチ", "Ｓサブタイプ", "Ｓサブ径", "Ｓサブピッチ", "スパイラル継手タイプ",
    "スパイラル重量", "スパイラル継手", "スパイラル継手２", "最上階フックタイプ", "最下階継手計測", "最下階柱脚タイプ",
    "最下階柱脚１", "最下階柱脚２", "最下階柱脚３", "最下階柱脚４", "中間階定着タイプ", "中間階定着長さ", "基礎柱継手",
    "フープ補強タイプ"};
// Kept apart from the list above because the joint constants stand between the two in the section.
const std::vector<std::string> kColumnStandardTail{
    "プレ柱最上係数１", "プレ柱最上係数２", "プレ柱最上係数３", "かんざし計算タイプ", "かんざし材種", "かんざし径",
    "かんざしピッチ", "かんざし定着", "プレ柱中間係数１", "最下階一般定着"};

// The default range form of the joint settings: diameters 6–16 type 0, 19–32 type 1, 35–51 type 2.
void jointConstants(std::vector<FixedColumn>& out, std::string_view suffix) {
  // The suffix tells apart the repeated sets within one section: "FG" gives ガス機械径１FG, while 柱基準
  // has a single set and passes an empty suffix. Being constants, these values are written even
  // when the table has a column of the same name.
  const std::string s(suffix);
  const std::vector<std::pair<std::string, int>> k{
      {"ガス機械径１", 6},       {"ガス機械径２", 16},      {"ガス機械径３", 19},     {"ガス機械径４", 32},
      {"ガス機械径５", 35},      {"ガス機械径６", 51},      {"ガス機械タイプ１２", 0}, {"ガス機械タイプ３４", 1},
      {"ガス機械タイプ５６", 2}};
  for (const auto& [n, v] : k) out.push_back({n + s, v});
}

const std::vector<std::string> kBeamReinforcement{
    "縦補強１判断基準S", "縦補強１判断基準E", "縦補強１鉄筋材種", "縦補強１鉄筋径", "縦補強１本数",
    "縦補強２判断基準S", "縦補強２判断基準E", "縦補強２鉄筋材種", "縦補強２鉄筋径", "縦補強２ピッチ",
    "横補強判断基準S",  "横補強判断基準E",  "横補強鉄筋材種",  "横補強鉄筋径",  "横補強ピッチ"};
const std::vector<std::string> kBeamJoints{"基礎小梁継手梁長２", "基礎小梁継手箇所３", "大梁継手梁長２",
                                           "大梁継手箇所３",     "小梁継手梁長２",     "小梁継手箇所３"};
// Added at the end of 梁基準２ in modes 8 and 9, after the 181 columns that every mode has; these 38
// bring it to 219.
const std::vector<std::string> kBeamNext{
    "基礎大梁ハンチ定着１", "基礎大梁ハンチ定着２", "基礎小梁ハンチ定着１", "基礎小梁ハンチ定着２", "大梁ハンチ定着１",
    "大梁ハンチ定着２", "小梁ハンチ定着１", "小梁ハンチ定着２", "片持基礎大梁上端鉄筋長１", "片持基礎大梁上端鉄筋長２",
    "片持基礎大梁下端鉄筋長１", "片持基礎大梁下端鉄筋長２", "片持基礎小梁上端鉄筋長１", "片持基礎小梁上端鉄筋長２",
    "片持基礎小梁下端鉄筋長１", "片持基礎小梁下端鉄筋長２", "片持大梁上端鉄筋長１", "片持大梁上端鉄筋長２",
    "片持大梁下端鉄筋長１", "片持大梁下端鉄筋長２", "片持小梁上端鉄筋長１", "片持小梁上端鉄筋長２", "片持小梁下端鉄筋長１",
    "片持小梁下端鉄筋長２", "縦補強２ＳＴＰフラグ", "横補強ＳＴＰフラグ", "縦補強１定着１", "縦補強１定着２",
    "縦補強２定着１", "縦補強２定着２", "横補強定着１", "横補強定着２", "縦補強１継手１", "縦補強１継手２",
    "縦補強２継手１", "縦補強２継手２", "横補強継手１", "横補強継手２"};

// For the given modes, each listed table loses its last count columns.
struct Drop {
  std::vector<int> modes;
  std::vector<std::string> tables;
  int count;
};
// droppedColumns takes the first entry matching both mode and table, so a table should stand once
// per mode. 柱拾い, for example, loses 2 columns in modes 2 and 4 but 3 in mode 6. writeTable turns
// to these counts when it has no list of added columns by name.
const std::vector<Drop> kDrops{
    {{2, 4}, {"床１本拾い"}, 5},
    {{2}, {"物件概要４"}, 5},
    {{2, 4}, {"雑資料拾い", "雑拾い", "雑拾いＡ", "雑拾いＢ", "雑拾いＣ", "手拾い０１", "手拾い編集"}, 1},
    {{2, 4}, {"スラブ拾い", "パラペット拾い", "印刷情報", "階段拾い", "基礎拾い", "礎版拾い", "柱拾い", "壁式拾い"}, 2},
    {{2, 4}, {"建具開口リスト", "拾い入力画面選択", "物件排他", "壁リスト"}, 3},
    {{2, 4}, {"計算情報"}, 4},
    {{2, 4}, {"壁拾い"}, 6},
    {{2, 4}, {"梁拾い"}, 10},
    {{6}, {"スラブ拾い", "階段拾い", "雑資料拾い", "礎版拾い", "パラペット拾い", "土工事科目"}, 1},
    {{6}, {"物件概要１", "基礎基準", "梁フカシ基準"}, 2},
    {{6}, {"柱拾い", "壁式拾い"}, 3},
    {{6}, {"壁基準"}, 5},
    {{6}, {"柱リスト"}, 6},
    {{6}, {"基礎拾い"}, 8},
    {{6}, {"床基準"}, 9},
    {{6}, {"基礎リスト", "床１本拾い"}, 11},
    {{6}, {"梁リスト", "梁基準"}, 12},
    {{6}, {"壁拾い"}, 13},
    {{6}, {"壁リスト"}, 18},
    {{6}, {"梁拾い"}, 24},
    {{6}, {"印刷情報"}, 36},
    {{6}, {"床一般リスト"}, 41},
    {{6}, {"計算情報"}, 46},
    {{7}, {"土工事科目"}, 1},
    {{7}, {"計算情報"}, 41},
};

// Ways of choosing which characters of a longer value survive. Several kinds choose between
// characters 1..4 and the part from 5 on, by a flag in the value itself or in the column before
// it.
enum class RuleKind {
  First,            // characters 1..n
  FirstPadded,      // characters 1..4 and four blanks
  PrevIs,           // preceding column == flag (or Null): 5..12, else 1..4
  PrevStartsBlank,  // preceding column's first two characters are two blanks: 5..12, else 1..4
  OwnFirstBlank,    // the value's first character is a blank: 5..n, else 1..4
  SlabZero,         // without its leading blanks exactly "0": 5..12, else 1..4
  LineName,         // characters 5..8 of the row's 記号, then 1..4 of the value
};
// One cut, applied to every listed column of every listed table.
struct ValueRule {
  std::vector<std::string> tables;
  std::vector<std::string> columns;
  RuleKind kind;
  // The last character position for First and OwnFirstBlank; the other kinds have their spans
  // fixed in applyValueRule.
  std::size_t n = 4;
  // Read for PrevIs alone and compared with the whole preceding value, so one blank and two blanks
  // are different flags.
  std::string flag = {};
};
// The first entry that lists both the table and the column wins. A table may stand in several
// entries, as 柱拾い does, as long as the columns differ.
const std::vector<ValueRule> kValueRules{
    {{"スラブ拾い", "階段拾い", "基礎リスト", "雑資料リスト", "雑資料拾い", "雑拾い", "雑拾いＡ", "雑拾いＢ", "雑拾いＣ",
      "床汎用リスト", "礎版ハンチリスト", "礎版拾い", "地下壁リスト", "壁リスト", "基礎拾い", "床１本拾い", "壁拾い",
      "壁式拾い"},
     {"記号"}, RuleKind::First, 4},
    {{"柱リスト", "梁リスト", "床一般リスト", "ボイドリスト", "階段リスト"}, {"記号"}, RuleKind::FirstPadded},
    {{"基礎拾い"}, {"左端部記号寸法", "右端部記号寸法"}, RuleKind::PrevIs, 12, "F"},
    {{"建具開口リスト"}, {"記号"}, RuleKind::First, 6},
    {{"手拾い０１", "手拾い０２", "手拾い０３", "手拾い０４", "手拾い０５", "手拾い０６", "手拾い０７", "手拾い０８", "手拾い０９",
      "手拾い１０", "手拾い１１", "手拾い１２", "手拾い１３", "手拾い１４", "手拾い１５", "手拾い１６", "手拾い１７",
      "手拾い１８", "手拾い１９", "手拾い２０", "手拾い編集"},
     {"メモ"}, RuleKind::First, 30},
    {{"床１本拾い"}, {"Ｘ１寸法記号", "Ｘ２寸法記号", "Ｙ１寸法記号", "Ｙ２寸法記号"}, RuleKind::PrevIs, 12, "  "},
    {{"柱拾い"}, {"記号", "床記号"}, RuleKind::First, 4},
    {{"柱拾い"}, {"梁成記号寸法"}, RuleKind::OwnFirstBlank, 8},
    {{"柱拾い"}, {"通り名２"}, RuleKind::LineName},
    {{"壁拾い", "壁式拾い"}, {"建具記号"}, RuleKind::First, 6},
    {{"壁拾い"}, {"直上階記号寸法", "直下階記号寸法"}, RuleKind::PrevIs, 12, " "},
    {{"階基準"}, {"大梁記号寸法", "小梁記号寸法"}, RuleKind::PrevStartsBlank, 12},
    {{"階基準"}, {"スラブ記号"}, RuleKind::SlabZero, 12},
    {{"梁拾い"}, {"左端部記号寸法", "梁間柱巾記号寸法", "右端部記号寸法"}, RuleKind::PrevIs, 12, " "},
    {{"梁拾い"}, {"スラブ記号厚", "礎版記号厚"}, RuleKind::OwnFirstBlank, 12},
    {{"壁式拾い"}, {"直上接続記号寸法", "直下接続記号寸法"}, RuleKind::PrevIs, 12, " "},
};

// 0 as a number, or a text holding 0 between blanks.
bool isZero(const Value& v) {
  // Null is not zero, so a Null in a zeroAsThree column stays Null instead of becoming 3.
  if (platform::db::isNull(v)) return false;
  if (const auto* t = std::get_if<std::string>(&v)) {
    // Blanks on both sides are trimmed and the rest must be exactly "0": " 0 " counts as zero,
    // while "00", "0.0" and a text of blanks do not.
    const std::size_t b = t->find_first_not_of(' '), e = t->find_last_not_of(' ');
    return b != std::string::npos && t->substr(b, e - b + 1) == "0";
  }
  return platform::db::asDouble(v) == 0;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
  // Both sides are folded, so spellings that fold alike match; a plain comparison would miss a
  // table whose name is stored in another form.
  const std::string f = names::folded(name);
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return names::folded(n) == f; });
}

const ValueRule* ruleOf(int mode, std::string_view table, std::string_view column) {
  // The cuts belong to these two modes; in every other mode values go out whole.
  if (mode != 2 && mode != 4) return nullptr;
  for (const ValueRule& r : kValueRules)
    if (listed(r.tables, table) && listed(r.columns, column)) return &r;
  return nullptr;
}

}  // namespace

std::vector<FixedColumn> fixedColumns(std::string_view table, int mode, bool master) {
  // An empty result means the table has no fixed list, and writeTable then uses the table's own
  // columns.
  std::vector<FixedColumn> out;
  const std::string key = master ? "計算基準" : "キー";
  const std::string t = names::folded(table);
  if (t == names::folded("柱基準")) {
    out.push_back({key});
    for (const auto& c : kColumnStandard) out.push_back({c});
    jointConstants(out, "");
    for (const auto& c : kColumnStandardTail) out.push_back({c});
  } else if (t == names::folded("梁基準２")) {
    out.push_back({key});
    for (const char* c : {"継手梁長２", "継手箇所３", "腹筋継手連続タイプ"}) out.push_back({c});
    // Four sets of nine constants, which with the key and the three names before them make 40
    // columns.
    for (const char* s : {"FG", "FB", "G", "B"}) jointConstants(out, s);
    static const char* const kNumbers[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１"};
    // Eight groups of 4 settings and 11 coefficients add 120 columns, reaching 160; the
    // reinforcement and joint lists then add 15 and 6 for 181.
    for (const char* g : {"一般終上", "一般終下", "一般水上", "一般水下", "最上終上", "最上終下", "最上水上", "最上水下"}) {
      const std::string base = std::string("プレ") + g;
      for (const char* p : {"タイプ", "記号", "径倍", "長さ"}) out.push_back({base + p});
      for (const char* n : kNumbers) out.push_back({base + "係数" + n});
    }
    // Only 縦補強１本数 is marked to have its 0 written as 3.
    for (const auto& c : kBeamReinforcement) out.push_back({c, std::nullopt, c == "縦補強１本数"});
    for (const auto& c : kBeamJoints) out.push_back({c});
    if (mode == 8 || mode == 9)
      for (const auto& c : kBeamNext) out.push_back({c});
  }
  return out;
}

int droppedColumns(int mode, std::string_view table) {
  for (const Drop& d : kDrops)
    if (std::find(d.modes.begin(), d.modes.end(), mode) != d.modes.end() && listed(d.tables, table)) return d.count;
  return 0;
}

bool hasValueRule(int mode, std::string_view table, std::string_view column) { return ruleOf(mode, table, column) != nullptr; }

std::string applyValueRule(int mode, std::string_view table, const std::vector<std::string>& columns,
                           const std::vector<std::optional<std::string>>& values, std::size_t column) {
  const ValueRule* r = ruleOf(mode, table, columns[column]);
  // The first column is returned unchanged: the rules may look at the column before, and it has
  // none. Null comes back as an empty string on this path.
  if (!r || column == 0) return values[column].value_or("");
  // Names the row by its first value, which is taken to be its key.
  auto nullError = [&](std::size_t c) {
    return ExchangeWriteError(std::string(table) + " の " + columns[c] + " が Null です (キー " +
                              values[0].value_or("Null") + ")");
  };
  if (!values[column]) throw nullError(column);
  const std::string& v = *values[column];
  const std::optional<std::string>& prev = values[column - 1];
  switch (r->kind) {
    case RuleKind::First: return midChars(v, 1, r->n);
    case RuleKind::FirstPadded: return midChars(v, 1, 4) + "    ";
    // A Null flag counts as a match here, unlike in PrevStartsBlank, where it is an error. With
    // flag "F", "ABCD1200" gives "1200" when the preceding value is "F" or Null, and "ABCD"
    // otherwise.
    case RuleKind::PrevIs: return (!prev || *prev == r->flag) ? midChars(v, 5, 8) : midChars(v, 1, 4);
    case RuleKind::PrevStartsBlank:
      if (!prev) throw nullError(column - 1);
      return midChars(*prev, 1, 2) == "  " ? midChars(v, 5, 8) : midChars(v, 1, 4);
    // The length is n - 4 because the part begins at character 5: n = 8 takes 5..8 and n = 12
    // takes 5..12.
    case RuleKind::OwnFirstBlank: return midChars(v, 1, 1) == " " ? midChars(v, 5, r->n - 4) : midChars(v, 1, 4);
    case RuleKind::SlabZero: {
      const std::size_t b = v.find_first_not_of(' ');
      // Only leading blanks are dropped, so "   0" takes characters 5..12 while "0 " with a blank
      // after it takes 1..4.
      return (b != std::string::npos && v.substr(b) == "0") ? midChars(v, 5, 8) : midChars(v, 1, 4);
    }
    case RuleKind::LineName: {
      // The column count stands for "no 記号 column", in which case only the value's own four
      // characters are written.
      std::size_t mark = columns.size();
      for (std::size_t i = 0; i < columns.size(); ++i)
        if (names::folded(columns[i]) == names::folded("記号")) mark = i;
      if (mark == columns.size()) return midChars(v, 1, 4);
      if (!values[mark]) throw nullError(mark);
      // With 記号 "AB  C1  " and a value "X1  ", the result is "C1  X1  ". The first half is the
      // part of 記号 that its own rule cuts away.
      return midChars(*values[mark], 5, 4) + midChars(v, 1, 4);
    }
  }
  return v;
}

std::string ExportProblem::text() const { return table + " キー=" + key + " " + column + ": " + what; }

ExchangeWriter::ExchangeWriter(int mode, LineSink sink, Progress progress)
    : mode_(modeInfo(mode).mode), sink_(std::move(sink)), progress_(std::move(progress)) {}

std::vector<std::string> exportedTables(Connection& db, int mode) {
  std::vector<std::string> names;
  // The names are moved out of the list tableNames returned, which is not used again; sorting
  // comes after the exclusions.
  for (std::string& t : db.tableNames())
    if (!excludedTable(mode, t)) names.push_back(std::move(t));
  return sortedTables(std::move(names));
}

void ExchangeWriter::writeDatabase(Connection& db, bool master) {
  const std::vector<std::string> tables = exportedTables(db, mode_);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    // The rows are counted only when someone listens, which spares a query per table otherwise.
    if (progress_.table) {
      const auto n = static_cast<std::size_t>(platform::db::asInt(db.query("SELECT COUNT(*) FROM " + names::quoted(tables[i]))[0][0]));
      progress_.table(i + 1, tables.size(), n);
    }
    writeTable(db, tables[i], master);
  }
}

void ExchangeWriter::check(const std::string& table, const std::string& key, const std::string& column,
                           const std::string& encoded, int typeCode, bool first) {
  // Every problem is counted but only the first kMaxProblems are kept. The count must go on past
  // that limit, since writeTable compares it before and after a row to decide whether the row is
  // written.
  auto problem = [&](const std::string& what) {
    ++problemCount_;
    if (problems_.size() < kMaxProblems) problems_.push_back({table, key, column, what});
  };
  // Tested for quoted values too: the reader splits the file at line breaks before it looks at
  // fields, so quotes would not hold such a value together. Each test returns, so a value is
  // reported once at most.
  if (encoded.find_first_of("\r\n") != std::string::npos) return problem("改行を含む値");
  if (!quotedType(typeCode) && encoded != "Null") {
    if (encoded.find_first_of(",\"") != std::string::npos) return problem("カンマまたは引用符を含む値");
    if (first && !encoded.empty() && (encoded[0] == '[' || encoded[0] == '<')) return problem("「[」「<」で始まる値");
  }
  for (std::size_t pos = 0; pos < encoded.size();) {
    const char32_t c = platform::text::nextCodePoint(encoded, pos);
    // Characters below 0x80 pass without a lookup; the rest must have a CP932 form and must not
    // stand for an escaped byte.
    if (c >= 0x80 && (platform::text::isEscapedByte(c) || !platform::text::hasCp932Form(c)))
      return problem("Shift-JISにない文字 " + platform::text::codePointName(c));
  }
}

void ExchangeWriter::writeTable(Connection& db, const std::string& table, bool master) {
  // Written before the table is read, so a table without rows still has its section line, and the
  // reader's handler is told of it.
  sink_("[" + table + "]");
  // The columns read: the table's own, or the fixed list.
  std::vector<std::string> names, select;
  std::vector<int> codes;
  std::vector<bool> zeroAsThree;
  const std::vector<std::string> own = db.columnNames(table);
  // Throws for a declared type with no type code, before any row is read.
  auto typeOf = [&](const std::string& column) {
    const std::string declared = db.declaredType(table, column);
    const std::optional<int> code = typeCodeOf(declared);
    if (!code) throw ExchangeWriteError(table + "." + column + " の型「" + declared + "」は出力できません");
    return *code;
  };
  const std::vector<FixedColumn> fixed = fixedColumns(table, mode_, master);
  if (fixed.empty()) {
    for (const std::string& c : own) {
      names.push_back(c);
      select.push_back(names::quoted(c));
      codes.push_back(typeOf(c));
      zeroAsThree.push_back(false);
    }
  } else {
    // Finds the table's column for a listed name by folded form. The section carries the listed
    // spelling, while the query uses the table's own.
    std::map<std::string, std::string> byFold;
    for (const std::string& c : own) byFold.emplace(names::folded(c), c);
    for (const FixedColumn& f : fixed) {
      names.push_back(f.name);
      zeroAsThree.push_back(f.zeroAsThree);
      const auto it = byFold.find(names::folded(f.name));
      // Tested before the lookup so that a constant wins over a column of the same name. As part
      // of the SELECT it fills its own position, keeping row[i], names[i] and codes[i] in step.
      if (f.constant) {
        select.push_back(std::to_string(*f.constant));
        codes.push_back(kInt);
      } else if (it != byFold.end()) {
        select.push_back(names::quoted(it->second));
        codes.push_back(typeOf(it->second));
      } else {
        // A column this schema does not keep: carried as Null.
        select.push_back("NULL");
        codes.push_back(kInt);
      }
    }
  }
  // The columns left out: in a 6.0, 6.5 or 7.0 project export the ones that version's import
  // fills, by name (this schema does not keep them last); else the table's last N.
  std::vector<bool> keep(names.size(), true);
  const std::vector<std::string> added = mode_ == 6                ? columnsAddedAfter70(table)
                                         : mode_ == 2 || mode_ == 4 ? columnsAddedAfter65(table, mode_)
                                                                    : std::vector<std::string>{};
  if (!added.empty()) {
    // Starts at 1, so the first column is kept even if it is listed; it supplies the row's key.
    for (std::size_t i = 1; i < names.size(); ++i)
      keep[i] = !listed(added, names[i]);
  } else {
    // Capped at the number of columns, as the unsigned subtraction below would wrap round. With 10
    // columns and a count of 5, positions 5 to 9 are left out.
    const std::size_t drop = static_cast<std::size_t>(std::min<int>(droppedColumns(mode_, table), static_cast<int>(names.size())));
    for (std::size_t i = names.size() - drop; i < names.size(); ++i) keep[i] = false;
  }
  std::vector<bool> ruled(names.size(), false);
  bool anyRule = false;
  for (std::size_t i = 1; i < names.size(); ++i) {
    ruled[i] = hasValueRule(mode_, table, names[i]);
    anyRule = anyRule || ruled[i];
  }

  std::string sql = "SELECT ";
  // Columns left out are still selected, so positions match names and a rule can read a flag or 記号
  // that is not itself written.
  for (std::size_t i = 0; i < select.size(); ++i) sql += (i ? ", " : "") + select[i];
  sql += " FROM " + names::quoted(table);
  bool headed = false;
  std::vector<std::optional<std::string>> texts(names.size());
  std::string line;
  try {
    db.each(sql, {}, [&](const platform::db::RowView& row) {
      // The column and type lines wait for the first row, because the reader takes a column line
      // to be followed by a type line and at least one row. An empty table must therefore end at
      // its section line.
      if (!headed) {
        line.clear();
        for (std::size_t i = 0; i < names.size(); ++i)
          if (keep[i]) line += (line.empty() ? "\"" : ",\"") + names[i] + "\"";
        sink_(line);
        line.clear();
        for (std::size_t i = 0; i < names.size(); ++i)
          if (keep[i]) line += (line.empty() ? "" : ",") + std::to_string(codes[i]);
        sink_(line);
        headed = true;
      }
      // All the texts are taken before any rule runs, so a rule that looks at another column sees
      // its stored value and not the cut one.
      if (anyRule)
        for (std::size_t i = 0; i < names.size(); ++i) {
          const Value v = row[i];
          texts[i] = platform::db::isNull(v) ? std::nullopt : std::optional<std::string>(platform::db::asText(v));
        }
      const std::string key = platform::db::asText(row[0], "Null");
      const std::size_t problemsBefore = problemCount_;
      line.clear();
      // The header lines can test for an empty line to place commas, but a value may encode to
      // nothing, so the first value is tracked by a flag.
      bool firstValue = true;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (!keep[i]) continue;
        Value v = row[i];
        // The replacement follows the column's type code, so that it is encoded as the other
        // values of that column are.
        if (zeroAsThree[i] && isZero(v)) v = textType(codes[i]) ? Value(std::string("3")) : Value(std::int64_t{3});
        if (ruled[i]) v = applyValueRule(mode_, table, names, texts, i);
        const std::string e = encodeValue(v, codes[i]);
        check(table, key, names[i], e, codes[i], i == 0);
        if (!firstValue) line += ',';
        firstValue = false;
        line += e;
      }
      // A row with a value the format cannot carry is not written: the export is refused.
      if (problemCount_ == problemsBefore) sink_(line);
      ++rows_;
      if (progress_.row) progress_.row();
      return true;
    });
  } catch (const ExchangeWriteError&) {
    // Passed on unchanged, since the handler below would otherwise catch it as a std::exception
    // and put the table-open message over a Null or rule error.
    throw;
  } catch (const std::exception& e) {
    // The writers of the 6.x layouts and of every master file say it in half-width katakana, as
    // those versions' own messages do.
    const bool halfWidth = mode_ != 6 && mode_ != 8;
    throw ExchangeWriteError(std::string(halfWidth ? "ﾃｰﾌﾞﾙｵｰﾌﾟﾝに失敗しました．" : "テーブルオープンに失敗しました．") + "\n" + table + ": " +
                             e.what());
  }
}

}  // namespace estimator::project::exchange
