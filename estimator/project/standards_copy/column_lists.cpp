/*
 * Builds the column lists of the standards tables, pairing each column name with the conversion it
 * is copied with; the last two functions give bare names. Long irregular lists are written as
 * words and go through parse, while names that repeat a pattern are put together from prefixes by
 * fullGroup, anchorageGroup and loops. Most results are function-local statics, built on the first
 * call and then shared read-only by reference. beamStandards2 builds its list anew for each call,
 * because its conversions depend on the entry. No name is checked against a database here, so a
 * misspelt one passes through unnoticed.
 */
#include "estimator/project/standards_copy/column_lists.h"

#include <sstream>
#include <string_view>

namespace estimator::project::standards_copy {

namespace {

// Column lists as words: a bare name is a number, "/T" text (blank when empty), "/A" as stored.
// 基礎基準: 37 columns
constexpr std::string_view kFoundationColumns =
    "ベース継手タイプ ベース継手記号/T ベース継手径倍 ベース継手長さ ベース梁下定着タイプ ベース梁下定着記号/T ベース梁下定着径倍 ベース梁下定着長さ ハカマ継手タイプ "
    "ハカマ継手記号/T ハカマ継手径倍 ハカマ継手長さ 地中梁上定着タイプ 地中梁上定着記号/T 地中梁上定着径倍 地中梁上定着長さ 地中梁上継手タイプ 地中梁上継手記号/T 地中梁上継手径倍 "
    "地中梁上継手長さ 梁腹筋定着タイプ 梁腹筋定着記号/T 梁腹筋定着径倍 梁腹筋定着長さ 梁腹筋継手タイプ 梁腹筋継手記号/T 梁腹筋継手径倍 梁腹筋継手長さ 巾止継手タイプ 巾止継手記号/T "
    "巾止継手径倍 巾止継手長さ ベースフックタイプ ベースフック立上り ハカマ補強タイプ 勾配1 勾配2";
// 柱基準: 85 columns
constexpr std::string_view kColumnColumns =
    "継手個所1 継手階高 継手個所2 主筋タイプ ガス圧径/T 定着タイプ 定着記号/T 定着径倍 定着長さ 最下異タイプ 最下異記号/T 最下異径倍 最下異長さ 最下丸タイプ 最下丸記号/T "
    "最下丸径倍 最下丸長さ 余長異タイプ 余長異記号/T 余長異径倍 余長異長さ 余長丸タイプ 余長丸記号/T 余長丸径倍 余長丸長さ 継手タイプ 継手記号/T 継手径倍 継手長さ "
    "継手位置タイプ 継手位置記号/T 継手位置径倍 継手位置長さ 圧接位置タイプ 圧接位置記号/T 圧接位置径倍 圧接位置長さ 柱頭柱脚タイプ フープ一般タイプ/T フープ一般径/T "
    "フープ一般ピッチ/T フープ一般溶接/T フープ仕口タイプ/T フープ仕口径/T フープ仕口ピッチ/T フープ仕口溶接/T ダイヤタイプ/T ダイヤ径/T ダイヤピッチ/T Sサブタイプ/T "
    "Sサブ径/T Sサブピッチ/T スパイラル継手タイプ スパイラル重量 スパイラル継手 スパイラル継手2 最上階フックタイプ 最下階継手計測 最下階柱脚タイプ 最下階柱脚1 最下階柱脚2 "
    "最下階柱脚3 最下階柱脚4 中間階定着タイプ 中間階定着長さ 基礎柱継手 フープ補強タイプ ガス機械径1 ガス機械径2 ガス機械径3 ガス機械径4 ガス機械径5 ガス機械径6 "
    "ガス機械タイプ12 ガス機械タイプ34 ガス機械タイプ56 プレ柱最上係数1 プレ柱最上係数2 プレ柱最上係数3 かんざし計算タイプ かんざし材種/T かんざし径 かんざしピッチ "
    "かんざし定着/T プレ柱中間係数1";
// 梁基準: 262 columns
constexpr std::string_view kBeamColumns =
    "継手箇所1 継手梁長 継手箇所2 径小 鉄筋小 径大 鉄筋大 主筋タイプ ガス圧径/T 大上定着終タイプ 大上定着終記号/T 大上定着終径倍 大上定着終長さ 大上定着水タイプ "
    "大上定着水記号/T 大上定着水径倍 大上定着水長さ 大下定着終タイプ 大下定着終記号/T 大下定着終径倍 大下定着終長さ 大下定着水タイプ 大下定着水記号/T 大下定着水径倍 大下定着水長さ "
    "大上継手タイプ 大上継手記号/T 大上継手径倍 大上継手長さ 大下継手タイプ 大下継手記号/T 大下継手径倍 大下継手長さ 大上余長1異タイプ 大上余長1異記号/T 大上余長1異径倍 "
    "大上余長1異長さ 大上余長1丸タイプ 大上余長1丸記号/T 大上余長1丸径倍 大上余長1丸長さ 大上余長2異タイプ 大上余長2異記号/T 大上余長2異径倍 大上余長2異長さ "
    "大上余長2丸タイプ 大上余長2丸記号/T 大上余長2丸径倍 大上余長2丸長さ 大下余長1異タイプ 大下余長1異記号/T 大下余長1異径倍 大下余長1異長さ 大下余長1丸タイプ "
    "大下余長1丸記号/T 大下余長1丸径倍 大下余長1丸長さ 大下余長2異タイプ 大下余長2異記号/T 大下余長2異径倍 大下余長2異長さ 大下余長2丸タイプ 大下余長2丸記号/T "
    "大下余長2丸径倍 大下余長2丸長さ 小上定着般終タイプ 小上定着般終記号/T 小上定着般終径倍 小上定着般終長さ 小上定着般水タイプ 小上定着般水記号/T 小上定着般水径倍 小上定着般水長さ "
    "小上定着地終タイプ 小上定着地終記号/T 小上定着地終径倍 小上定着地終長さ 小上定着地水タイプ 小上定着地水記号/T 小上定着地水径倍 小上定着地水長さ 小下定着般終タイプ "
    "小下定着般終記号/T 小下定着般終径倍 小下定着般終長さ 小下定着般水タイプ 小下定着般水記号/T 小下定着般水径倍 小下定着般水長さ 小下定着地終タイプ 小下定着地終記号/T "
    "小下定着地終径倍 小下定着地終長さ 小下定着地水タイプ 小下定着地水記号/T 小下定着地水径倍 小下定着地水長さ 小上継手タイプ 小上継手記号/T 小上継手径倍 小上継手長さ 小下継手タイプ "
    "小下継手記号/T 小下継手径倍 小下継手長さ 小上余長1異タイプ 小上余長1異記号/T 小上余長1異径倍 小上余長1異長さ 小上余長1丸タイプ 小上余長1丸記号/T 小上余長1丸径倍 "
    "小上余長1丸長さ 小上余長2異タイプ 小上余長2異記号/T 小上余長2異径倍 小上余長2異長さ 小上余長2丸タイプ 小上余長2丸記号/T 小上余長2丸径倍 小上余長2丸長さ "
    "小下余長1異タイプ 小下余長1異記号/T 小下余長1異径倍 小下余長1異長さ 小下余長1丸タイプ 小下余長1丸記号/T 小下余長1丸径倍 小下余長1丸長さ 小下余長2異タイプ "
    "小下余長2異記号/T 小下余長2異径倍 小下余長2異長さ 小下余長2丸タイプ 小下余長2丸記号/T 小下余長2丸径倍 小下余長2丸長さ 最上定着終タイプ 最上定着水タイプ 連続端部外1 "
    "連続端部外2 連続端部中1 連続端部中2 連続端部内1 連続端部内2 単独端部1 単独端部2 単独中央1 単独中央2 片上定着タイプ 片上定着記号/T 片上定着径倍 片上定着長さ "
    "片下定着タイプ 片下定着記号/T 片下定着径倍 片下定着長さ ハンチタイプ 吊上げタイプ 腹般定着タイプ 腹般定着記号/T 腹般定着径倍 腹般定着長さ 腹般継手タイプ 腹般継手記号/T "
    "腹般継手径倍 腹般継手長さ 腹般成長さ/T 腹般径/T 腹般本数/T 腹地定着タイプ 腹地定着記号/T 腹地定着径倍 腹地定着長さ 腹地継手タイプ 腹地継手記号/T 腹地継手径倍 "
    "腹地継手長さ 腹地成長さ/T 腹地径/T 腹地本数/T 巾止般径/T 巾止般ピッチ/T 巾止地径/T 巾止地ピッチ/T 二受般径/T 二受般タイプ 二受般ピッチ/T 二受地径/T "
    "二受地タイプ 二受地ピッチ/T ST般外形式/T ST般外径/T ST般外ピッチ/T ST般外1本数/T ST般外5溶接/T ST般中形式/T ST般中径/T ST般中ピッチ/T "
    "ST般中1本数/T ST般中5溶接/T ST般内形式/T ST般内径/T ST般内ピッチ/T ST般内1本数/T ST般内5溶接/T ST地外形式/T ST地外径/T ST地外ピッチ/T "
    "ST地外1本数/T ST地外5溶接/T ST地中形式/T ST地中径/T ST地中ピッチ/T ST地中1本数/T ST地中5溶接/T ST地内形式/T ST地内径/T ST地内ピッチ/T "
    "ST地内1本数/T ST地内5溶接/T スパイラル継手タイプ スパイラル重量 スパイラル継手 スパイラル継手2 大上余長セタイプ 大上余長セ記号/T 大上余長セ径倍 大上余長セ長さ "
    "大下余長セタイプ 大下余長セ記号/T 大下余長セ径倍 大下余長セ長さ 小上余長セタイプ 小上余長セ記号/T 小上余長セ径倍 小上余長セ長さ 小下余長セタイプ 小下余長セ記号/T "
    "小下余長セ径倍 小下余長セ長さ 柱巾G 柱巾FG 柱巾底差 継手梁長タイプ 二段受本数 大梁階倍タイプ エンド筋適用タイプ スターラップ割付範囲 最上階水平定着タイプ 基礎小梁継手箇所1 "
    "基礎小梁継手梁長 基礎小梁継手箇所2 基礎小梁継手梁長タイプ 大梁継手箇所1 大梁継手梁長 大梁継手箇所2 大梁継手梁長タイプ 小梁継手箇所1 小梁継手梁長 小梁継手箇所2 "
    "小梁継手梁長タイプ";
// 床基準: 110 columns
constexpr std::string_view kFloorColumns =
    "継手箇所1 継手床長 継手箇所2 径小 鉄筋小 径大 鉄筋大 ス上定着タイプ ス上定着記号/T ス上定着径倍 ス上定着長さ ス下定着タイプ ス下定着記号/T ス下定着径倍 ス下定着長さ "
    "ス上継手タイプ ス上継手記号/T ス上継手径倍 ス上継手長さ ス下継手タイプ ス下継手記号/T ス下継手径倍 ス下継手長さ ス上余長異タイプ ス上余長異記号/T ス上余長異径倍 "
    "ス上余長異長さ ス上余長丸タイプ ス上余長丸記号/T ス上余長丸径倍 ス上余長丸長さ ス下余長異タイプ ス下余長異記号/T ス下余長異径倍 ス下余長異長さ ス下余長丸タイプ "
    "ス下余長丸記号/T ス下余長丸径倍 ス下余長丸長さ 礎上定着タイプ 礎上定着記号/T 礎上定着径倍 礎上定着長さ 礎下定着タイプ 礎下定着記号/T 礎下定着径倍 礎下定着長さ 礎上継手タイプ "
    "礎上継手記号/T 礎上継手径倍 礎上継手長さ 礎下継手タイプ 礎下継手記号/T 礎下継手径倍 礎下継手長さ 礎上余長異タイプ 礎上余長異記号/T 礎上余長異径倍 礎上余長異長さ "
    "礎上余長丸タイプ 礎上余長丸記号/T 礎上余長丸径倍 礎上余長丸長さ 礎下余長異タイプ 礎下余長異記号/T 礎下余長異径倍 礎下余長異長さ 礎下余長丸タイプ 礎下余長丸記号/T "
    "礎下余長丸径倍 礎下余長丸長さ 片上定着タイプ 片上定着記号/T 片上定着径倍 片上定着長さ 片下定着タイプ 片下定着記号/T 片下定着径倍 片下定着長さ 片補強定着タイプ "
    "片補強定着記号/T 片補強定着径倍 片補強定着長さ 片補強継手タイプ 片補強継手記号/T 片補強継手径倍 片補強継手長さ 開補強定着タイプ 開補強定着記号/T 開補強定着径倍 開補強定着長さ "
    "開補強継手タイプ 開補強継手記号/T 開補強継手径倍 開補強継手長さ 巾止タイプ 巾止材種/T 巾止径/T 巾止ピッチ/T 巾止厚/T 受筋計算 受筋材種コード/T 受筋径 礎版受筋計算 "
    "礎版受筋材種コード/T 礎版受筋径 礎版継手箇所1 礎版継手床長 礎版継手箇所2 受筋定着タイプ";
// ボイド基準: 32 columns
constexpr std::string_view kVoidSlabColumns =
    "ボ上定着タイプ ボ上定着記号/T ボ上定着径倍 ボ上定着長さ ボ下定着タイプ ボ下定着記号/T ボ下定着径倍 ボ下定着長さ ボ上継手タイプ ボ上継手記号/T ボ上継手径倍 ボ上継手長さ "
    "ボ下継手タイプ ボ下継手記号/T ボ下継手径倍 ボ下継手長さ ボ上余長異タイプ ボ上余長異記号/T ボ上余長異径倍 ボ上余長異長さ ボ上余長丸タイプ ボ上余長丸記号/T ボ上余長丸径倍 "
    "ボ上余長丸長さ ボ下余長異タイプ ボ下余長異記号/T ボ下余長異径倍 ボ下余長異長さ ボ下余長丸タイプ ボ下余長丸記号/T ボ下余長丸径倍 ボ下余長丸長さ";

// "a b/T c/A" as columns.
std::vector<CopyColumn> parse(std::string_view words, Conv text = Conv::Text) {
  // Words are split at white space. The source strings are adjacent literals that the language
  // joins without a separator, so each piece except the last must end in a space, or its last name
  // would run into the next piece's first.
  std::vector<CopyColumn> out;
  std::istringstream in{std::string(words)};
  std::string w;
  while (in >> w) {
    Conv c = Conv::Number;
    // The mark is looked for in the last two bytes: "ガス圧径/T" ends in '/' and 'T', "勾配1" does not
    // and stays a number. In UTF-8 the bytes of a Japanese character are all 0x80 or above, so
    // none can be taken for '/'. The size test leaves at least one byte for the name.
    if (w.size() > 2 && w[w.size() - 2] == '/') {
      const char mark = w.back();
      // A letter other than T or A is cut off like a mark and the column counts as a number, so a
      // mistyped mark raises no error.
      c = mark == 'T' ? text : mark == 'A' ? Conv::AsStored : Conv::Number;
      w.resize(w.size() - 2);
    }
    out.push_back({w, c});
  }
  return out;
}

// The two vectors must be different objects: inserting a vector's own range into itself is
// undefined. An empty source changes nothing.
void append(std::vector<CopyColumn>& to, const std::vector<CopyColumn>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// The eight columns of a bar position (anchorage type, mark, multiple, length; the same for the
// lap joint) and the four of an anchorage alone; the marks are text, the rest numbers.
std::vector<CopyColumn> fullGroup(const std::string& p, Conv text) {
  // The prefix names only the position; 定着 and 継手 are added here. "普通主" gives 普通主定着タイプ to 普通主定着長さ,
  // then 普通主継手タイプ to 普通主継手長さ.
  return {{p + "定着タイプ", Conv::Number}, {p + "定着記号", text}, {p + "定着径倍", Conv::Number},
          {p + "定着長さ", Conv::Number},   {p + "継手タイプ", Conv::Number}, {p + "継手記号", text},
          {p + "継手径倍", Conv::Number},   {p + "継手長さ", Conv::Number}};
}
// Unlike fullGroup this adds no 定着, so the prefix must already contain it: "普通開定着縦" gives
// 普通開定着縦タイプ, 普通開定着縦記号, 普通開定着縦径倍 and 普通開定着縦長さ.
std::vector<CopyColumn> anchorageGroup(const std::string& q, Conv text) {
  return {{q + "タイプ", Conv::Number}, {q + "記号", text}, {q + "径倍", Conv::Number}, {q + "長さ", Conv::Number}};
}

}  // namespace

const OneRowTable& foundationStandards() {
  // The static is initialised once, even when threads race for the first call, and lives until the
  // program ends, so callers may keep the reference. The word lists are constexpr and need no
  // run-time setup, so the call also works during static initialisation elsewhere.
  static const OneRowTable t{"基礎基準", parse(kFoundationColumns), &shell::lookups::Copy_CornerTeichaku, 1};
  return t;
}

const OneRowTable& columnStandards() {
  static const OneRowTable t{"柱基準", parse(kColumnColumns), &shell::lookups::Copy_SaikaiTeichaku, 6};
  return t;
}

const OneRowTable& beamStandards() {
  static const OneRowTable t{"梁基準", parse(kBeamColumns), nullptr, 22};
  return t;
}

// Kept apart from beamStandards2, which appends this list whole, so a column added here is also
// added to 梁基準２. The marks are fixed: the /A columns stay as stored even for a new project,
// whatever the entry.
const std::vector<CopyColumn>& Copy_Hari2Tsuika() {
  static const std::vector<CopyColumn> c = parse(
      "基礎大梁ハンチ定着1/A 基礎大梁ハンチ定着2/A 基礎小梁ハンチ定着1/A 基礎小梁ハンチ定着2/A 大梁ハンチ定着1/A "
      "大梁ハンチ定着2/A 小梁ハンチ定着1/A 小梁ハンチ定着2/A 片持基礎大梁上端鉄筋長1 片持基礎大梁上端鉄筋長2 "
      "片持基礎大梁下端鉄筋長1 片持基礎大梁下端鉄筋長2 片持基礎小梁上端鉄筋長1 片持基礎小梁上端鉄筋長2 "
      "片持基礎小梁下端鉄筋長1 片持基礎小梁下端鉄筋長2 片持大梁上端鉄筋長1 片持大梁上端鉄筋長2 片持大梁下端鉄筋長1 "
      "片持大梁下端鉄筋長2 片持小梁上端鉄筋長1 片持小梁上端鉄筋長2 片持小梁下端鉄筋長1 片持小梁下端鉄筋長2 "
      "縦補強2STPフラグ 横補強STPフラグ 縦補強1定着1/A 縦補強1定着2/A 縦補強2定着1/A 縦補強2定着2/A 横補強定着1/A "
      "横補強定着2/A 縦補強1継手1/A 縦補強1継手2/A 縦補強2継手1/A 縦補強2継手2/A 横補強継手1/A 横補強継手2/A "
      "縦補強1ピッチ/A");
  return c;
}

// Returned by value, not from a static, since the two entries need different conversions and one
// cached table would serve the wrong ones to the other. The list has 219 columns: 3 + 15 + 36 +
// 120 + 6 + 39, the last being Copy_Hari2Tsuika.
OneRowTable beamStandards2(Entry entry) {
  // A change of standard carries the reinforcement, gas-joint and plate-anchorage groups as they
  // are stored; a new project takes them as numbers, their materials, diameters, counts and
  // marks as text.
  const bool fresh = entry == Entry::NewProject;
  // a serves the columns that are numbers in a new project, t those that are text. For 縦補強1鉄筋径 a
  // new project gives Text and any other entry AsStored. Columns that come from parse do not
  // follow this choice.
  const Conv a = fresh ? Conv::Number : Conv::AsStored;
  const Conv t = fresh ? Conv::Text : Conv::AsStored;
  std::vector<CopyColumn> c = parse("継手梁長2 継手箇所3 腹筋継手連続タイプ");
  append(c, {{"縦補強1判断基準S", a}, {"縦補強1判断基準E", a}, {"縦補強1鉄筋材種", t}, {"縦補強1鉄筋径", t},
             {"縦補強1本数", t},      {"縦補強2判断基準S", a}, {"縦補強2判断基準E", a}, {"縦補強2鉄筋材種", t},
             {"縦補強2鉄筋径", t},    {"縦補強2ピッチ", a},    {"横補強判断基準S", a},  {"横補強判断基準E", a},
             {"横補強鉄筋材種", t},   {"横補強鉄筋径", t},     {"横補強ピッチ", a}});
  // Nine columns for each of the four suffixes, 36 in all. FG gives ガス機械径1FG to ガス機械径6FG, then
  // ガス機械タイプ12FG, ガス機械タイプ34FG and ガス機械タイプ56FG: six diameters but only three types.
  for (const char* kind : {"FG", "FB", "G", "B"}) {
    for (int i = 1; i <= 6; ++i) c.push_back({"ガス機械径" + std::to_string(i) + kind, a});
    for (const char* pair : {"12", "34", "56"}) c.push_back({std::string("ガス機械タイプ") + pair + kind, a});
  }
  // Fifteen columns for each of the eight prefixes, 120 in all: four for the anchorage and eleven
  // factors.
  for (const char* p : {"プレ一般終上", "プレ一般終下", "プレ一般水上", "プレ一般水下", "プレ最上終上", "プレ最上終下",
                        "プレ最上水上", "プレ最上水下"}) {
    const std::string s(p);
    // anchorageGroup would give the same four names but fixes three conversions to Number; here
    // those must follow a, so that a change of standard keeps them as stored.
    append(c, {{s + "タイプ", a}, {s + "記号", t}, {s + "径倍", a}, {s + "長さ", a}});
    for (int i = 1; i <= 10; ++i) c.push_back({s + "係数" + std::to_string(i), a});
    // Factor 11 stands outside the loop because it is text in a new project, while factors 1 to 10
    // are numbers. Running the loop to 11 would convert it wrongly.
    c.push_back({s + "係数11", t});
  }
  append(c, parse("基礎小梁継手梁長2 基礎小梁継手箇所3 大梁継手梁長2 大梁継手箇所3 小梁継手梁長2 小梁継手箇所3"));
  append(c, Copy_Hari2Tsuika());
  // The list is moved into the result, so c must not be used after this line.
  return OneRowTable{"梁基準２", std::move(c), nullptr, 0};
}

const OneRowTable& floorStandards() {
  static const OneRowTable t{"床基準", parse(kFloorColumns), &shell::lookups::Copy_HanchiTeichaku, 10};
  return t;
}

const OneRowTable& voidSlabStandards() {
  static const OneRowTable t{"ボイド基準", parse(kVoidSlabColumns), nullptr, 0};
  return t;
}

const OneRowTable& wallStandards() {
  // The lambda runs once, to fill the static, and lets the list be built in steps although the
  // finished table is const. It comes to 118 columns.
  static const OneRowTable t = [] {
    const Conv x = Conv::Text;
    std::vector<CopyColumn> c = parse("継手箇所1");
    append(c, fullGroup("普通主", x));
    for (const char* q : {"普通開定着縦", "普通開定着横", "普通開定着斜"}) append(c, anchorageGroup(q, x));
    for (const char* p : {"普通コナ", "普通スリ", "耐力主"}) append(c, fullGroup(p, x));
    for (const char* q : {"耐力開定着縦", "耐力開定着横", "耐力開定着斜"}) append(c, anchorageGroup(q, x));
    for (const char* p : {"耐力コナ", "耐力スリ"}) append(c, fullGroup(p, x));
    // かんざし定着 is spelled out rather than made by anchorageGroup, because it has two columns more
    // than the usual four: かんざし定着かつ径倍 and かんざし定着かつ長さ.
    append(c, parse("縦主筋計算タイプ 普通開口縦タイプ 普通開口横タイプ 耐力開口縦タイプ 耐力開口横タイプ "
                    "開口補強縦径/T 開口補強縦本数/T 開口補強横径/T 開口補強横本数/T 開口補強斜径/T 開口補強斜本数/T "
                    "コ補強上下径/T コ補強上下本数/T コ補強縦径/T コ補強縦本数/T 巾止径/T 巾止ピッチ/T "
                    "本数割付タイプ 本数算出タイプ かんざし定着タイプ かんざし定着記号/T かんざし定着径倍 かんざし定着長さ "
                    "かんざし定着かつ径倍 かんざし定着かつ長さ"));
    append(c, anchorageGroup("縦補強最下定着", x));
    append(c, parse("開口部型枠計測 CRB1タイプ CRB1材種コード/T CRB1径 CRB1本数 CRB1W CRB1S CRB1T "
                    "CRB2タイプ CRB2材種コード/T CRB2径 CRB2本数 CRB2W CRB2S CRB2T 小口型枠計測"));
    return OneRowTable{"壁基準", std::move(c), &shell::lookups::Copy_YukaHokyo, 10};
  }();
  return t;
}

const OneRowTable& stairStandards() {
  static const OneRowTable t = [] {
    std::vector<CopyColumn> c;
    // The marks take TextIfNull here, not the Text used for the walls, so the conversion is passed
    // to fullGroup instead of being fixed there. Fifteen prefixes of eight columns and the three
    // below make 123.
    for (const char* p : {"二通上", "二通下", "二イナ", "二段上", "二段下", "片通上", "片通下", "片イナ", "片段上", "片段下",
                          "踊通上", "踊通下", "段斜補強", "段端補強", "踊端補強"})
      append(c, fullGroup(p, Conv::TextIfNull));
    append(c, parse("上蓋型枠タイプ 二イナ定着数 片イナ定着数"));
    return OneRowTable{"階段基準", std::move(c), nullptr, 8};
  }();
  return t;
}

const OneRowTable& miscStandards() {
  static const OneRowTable t = [] {
    std::vector<CopyColumn> c;
    // Seven prefixes of eight columns, with marks as TextIfNull like the stairs, and ten single
    // columns make 66.
    for (const char* p : {"縦筋", "横筋", "上部", "下部", "アゴ縦", "アゴ横", "コナ"}) append(c, fullGroup(p, Conv::TextIfNull));
    append(c, parse("接続記号フラグ コーナー補正本数0 コーナー補正本数1 コーナー補正本数2 交差部計算 縦フラグ 横フラグ "
                    "アゴ縦フラグ アゴ横フラグ コーナー長さタイプ"));
    return OneRowTable{"雑基準", std::move(c), nullptr, 0};
  }();
  return t;
}

const std::vector<CopyColumn>& jointColumns() {
  // 部位コード and 径 are carried as stored; only 継手タイプ, which has no mark, is converted as a number.
  static const std::vector<CopyColumn> c = parse("部位コード/A 径/A 継手タイプ");
  return c;
}

const std::vector<std::string>& anchorageRuleColumns() {
  static const std::vector<std::string> c = [] {
    std::vector<std::string> out;
    // Every prefix is joined with every part, giving 20 names from Ｓ１タイプ to Ｓ４かつ長さ; the five below
    // bring the list to 25. Ｓ１ to Ｓ４ are written in full-width characters but L1h to Lb in
    // half-width, and the two forms are different strings, so keep each as it is.
    for (const char* s : {"Ｓ１", "Ｓ２", "Ｓ３", "Ｓ４"})
      for (const char* part : {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"}) out.push_back(std::string(s) + part);
    for (const char* l : {"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"}) out.push_back(l);
    return out;
  }();
  return c;
}

const std::vector<std::string>& screenChoiceColumns() {
  // 23 names without conversions, so they are listed directly and not parsed. Some mix widths,
  // such as the full-width １ in 床１本拾い and the half-width kana in ｽﾗﾌﾞ資料拾い; normalising them would
  // produce different names.
  static const std::vector<std::string> c = {
      "基礎拾い",   "柱拾い",     "梁拾い",       "床１本拾い",     "礎版資料拾い", "ｽﾗﾌﾞ資料拾い",   "壁拾い",
      "壁式拾い",   "階段拾い",   "雑資料拾い",   "雑拾い",         "階基準",       "基礎リスト",     "柱リスト",
      "梁リスト",   "床一般リスト", "床汎用リスト", "礎版ハンチリスト", "壁リスト",   "地下壁リスト",   "建具開口リスト",
      "階段リスト", "雑資料リスト"};
  return c;
}

}  // namespace estimator::project::standards_copy
