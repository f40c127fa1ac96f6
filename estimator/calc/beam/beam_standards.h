#pragma once
// The beam standards the beam step reads for every span and bar, copied once per run from the
// one-row tables 基礎基準 (the haunch-slope limit of the end formwork), 梁基準 (anchorage, lap
// and extra-length rules, joint counts, bar options) and 梁基準２ (long-member joint counts,
// foundation-connection bars, haunch-bar anchorage, cantilever bars, anchor plates).
//
// Every run starts from the defaults: a table without a row gives 0 and blank texts, except
// the slope limit (3 : 10) and the cantilever ratio (2 / 3). Nothing of an earlier run is kept,
// so emptying a standard really takes its settings away. A Null column counts as 0 (a blank
// for a setting number, "0" for a bar grade, an empty text for a length text, 2 and 3 for the
// cantilever ratio). Column names are found regardless of character width ("継手箇所１" finds
// 継手箇所1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

// The beam kinds in the order the per-kind settings are held.
enum class BeamKind { FoundationGirder = 0, FoundationBeam = 1, Girder = 2, Beam = 3 };
// The kind of an element code: 3 FG, 4 FB, 7 G, 8 B; anything else counts as a girder.
BeamKind beamKindOf(int elementCode);

// An anchorage, lap or extra-length rule of 梁基準 (TeichakuSpec): 1 the anchorage setting named
// by mark, 2 multiple × the bar diameter, 3 the fixed length; any other type gives 0.
struct TeichakuSpec {
  int type = 0;
  std::string mark = " ";  // "1" to "4": S1 to S4 of the anchorage settings
  int multiple = 0;
  Currency length;         // m
};

// The first row of a one-row standards or settings table (梁基準, 梁基準２, 基礎基準, 計算情報), the
// one way the beam step and its rebar pass read them. Columns are found by name whatever the width
// of their letters and digits; a Null, a column the table lacks (an older project) and a table
// without a row all read as the default, so such a project calculates as before.
class StandardsRow {
 public:
  StandardsRow() = default;
  // The first row of `table` in キー order (a name of the system, never input).
  StandardsRow(platform::db::Connection& project, std::string_view table);

  bool present() const { return !rows_.empty(); }
  // Null for a Null, a missing column or no row.
  const platform::db::Value* value(std::string_view column) const;
  bool isNull(std::string_view column) const { return value(column) == nullptr; }
  // Numbers stored as text (the screens keep some settings as texts) read by their numeric prefix;
  // a text that is no number gives 0.
  std::int64_t integer(std::string_view column, std::int64_t ifNull = 0) const;
  Currency money(std::string_view column) const;
  std::string text(std::string_view column, const std::string& ifNull = "") const;
  // The rule of the four columns stem + タイプ, 記号, 径倍, 長さ (a blank or empty 記号 is one blank).
  TeichakuSpec group(std::string_view stem) const;

 private:
  platform::db::Rows rows_;
  // Looked up by name without making a string: the rebar pass asks for a rule per bar.
  mutable std::map<std::string, int, std::less<>> index_;  // column name → position (-1: none)
  mutable std::map<std::string, TeichakuSpec, std::less<>> groups_;  // by stem
};

// A joint-count rule (TsugiteKisoku).
struct JointRule {
  Currency places1;      // 継手箇所１: joints every bar has
  Currency beamLength;   // 継手梁長 (m): per full length add places2; 0 counts places1 alone
  Currency places2;      // 継手箇所２
  int lengthType = 0;    // 継手梁長タイプ: 0 the clear span, 1 the bar with its anchorage
  Currency beamLength2;  // 継手梁長２ (m): from this length on the count is places3
  Currency places3;      // 継手箇所３

  // The joints of a measured length (m).
  Currency count(Currency measured) const;
};

// A set of foundation-connection bars (縦補強１, 縦補強２, 横補強), added at a D or E end when the
// end's J − K lies in (from, to].
struct ConnectionBarSet {
  Currency from, to;             // 判断基準S, 判断基準E (m)
  std::string grade = "0";       // 鉄筋材種; blank takes the grade of the concrete strength
  int diameter = 0;              // 鉄筋径 (mm)
  int pitch = 0;                 // ピッチ (mm)
  int count = 0;                 // 縦補強１本数: a fixed count replacing the pitch (first set only)
  int stirrupFlag = 0;           // ＳＴＰフラグ: 1 takes the stirrups' grade, diameter, pitch
  std::string anchorage1, anchorage2, lap1;  // 定着１, 定着２, 継手１
  bool inRange(Currency difference) const { return from < difference && difference <= to; }
};

// An anchorage rule at an anchor plate (プレ… groups of 梁基準２).
struct PlateSpec {
  int type = 0;
  std::string mark = " ";
  int multiple = 0;
  Currency length;
  std::array<int, 10> factors{};  // 係数１ … 係数１０
  std::string factor11 = " ";     // 係数１１: a setting number
};

struct CantileverRatio {
  int numerator = 2, denominator = 3;  // 鉄筋長１, 鉄筋長２
};

// The stems of the anchorage, lap and extra-length groups of 梁基準, in the order they are held.
inline constexpr std::array<std::string_view, 42> kAnchorageStems{
    "大上定着終", "大上定着水", "大下定着終", "大下定着水", "大上継手", "大下継手", "大上余長1異", "大上余長1丸", "大上余長2異",
    "大上余長2丸", "大下余長1異", "大下余長1丸", "大下余長2異", "大下余長2丸", "小上定着般終", "小上定着般水", "小上定着地終",
    "小上定着地水", "小下定着般終", "小下定着般水", "小下定着地終", "小下定着地水", "小上継手", "小下継手", "小上余長1異",
    "小上余長1丸", "小上余長2異", "小上余長2丸", "小下余長1異", "小下余長1丸", "小下余長2異", "小下余長2丸", "片上定着",
    "片下定着", "腹般定着", "腹般継手", "腹地定着", "腹地継手", "大上余長セ", "大下余長セ", "小上余長セ", "小下余長セ"};

struct BeamStandards {
  // The rows as read, for the settings the rebar pass reads by name.
  StandardsRow foundationRow, beamRow, beam2Row;

  // 基礎基準: the haunch-slope limit slope1 : slope2 of the end formwork.
  Currency slope1 = Currency::fromInt(3), slope2 = Currency::fromInt(10);

  // 梁基準.
  std::array<TeichakuSpec, kAnchorageStems.size()> anchorages{};
  int topStoreyEndType = 0;                               // 最上定着終タイプ
  int continuousOuter1 = 0, continuousOuter2 = 0;         // 連続端部外1, 外2
  int continuousMiddle1 = 0, continuousMiddle2 = 0;       // 連続端部中1, 中2
  int continuousInner1 = 0, continuousInner2 = 0;         // 連続端部内1, 内2
  int singleEnd1 = 0, singleEnd2 = 0;                     // 単独端部1, 2
  int singleCentre1 = 0, singleCentre2 = 0;               // 単独中央1, 2
  int endBarScope = 0;                                    // エンド筋適用タイプ
  int haunchType = 0;                                     // ハンチタイプ
  int hangerType = 0;                                     // 吊上げタイプ
  int spiralJointType = 0, spiralWeight = 0, spiralLap = 0, spiralLap2 = 0;  // スパイラル…
  int stirrupSetBack = 0;                                 // スターラップ割付範囲 (mm)
  int columnWidthG = 0, columnWidthFG = 0;                // 柱巾G, 柱巾FG
  int columnWidthStep = 0;                                // 柱巾底差
  int girderStoreyMultiple = 0;                           // 大梁階倍タイプ
  int topStoreyHorizontal = 0;                            // 最上階水平定着タイプ
  int secondLayerBars = 0;                                // 二段受本数

  // The joint-count rules by kind (FG is the unprefixed one, loaded once and never changed).
  std::array<JointRule, 4> jointRules{};

  // 梁基準２.
  Currency webJointMode;                                  // 腹筋継手連続タイプ
  std::array<ConnectionBarSet, 3> connectionBars{};       // 縦補強１, 縦補強２, 横補強
  std::array<std::array<std::string, 2>, 4> haunchAnchorages{};     // by kind: ハンチ定着１, ２
  std::array<std::array<CantileverRatio, 2>, 4> cantilevers{};      // by kind: 上端, 下端
  // プレ + 一般/最上 + 終/水 + 上/下, held at [topmost][inner][bottom].
  std::array<std::array<std::array<PlateSpec, 2>, 2>, 2> plates{};

  // Reads the three tables, naming each on the progress window's item line when one is given; a
  // read error reaches the caller.
  static BeamStandards load(platform::db::Connection& project, platform::progress::ProgressSink* progress = nullptr);

  // The rule of a stem of kAnchorageStems (either width of its digit); std::logic_error for a
  // stem that is none of them.
  const TeichakuSpec& anchorage(std::string_view stem) const;
  const JointRule& jointRule(BeamKind kind) const { return jointRules[static_cast<std::size_t>(kind)]; }
  const CantileverRatio& cantilever(BeamKind kind, bool bottom) const {
    return cantilevers[static_cast<std::size_t>(kind)][bottom ? 1 : 0];
  }
  const PlateSpec& plate(bool topmost, bool inner, bool bottom) const {
    return plates[topmost ? 1 : 0][inner ? 1 : 0][bottom ? 1 : 0];
  }
  // Whether a haunch of depth h over length i is steeper than the slope limit. A ratio without
  // a value (i or slope2 of 0) is not steeper.
  bool steeperThanLimit(Currency h, Currency i) const;
};

}  // namespace estimator::calc::beam
