#pragma once
// The rebar pass of the beam step (Hari_Tekkin): per span and storey, the main bars by runs and
// patterns with their anchorage, cut-offs, joints, plates and precast-column anchorage; web bars;
// stirrups with welds and hanger bars; foundation-junction bars; width-stop bars; second-layer
// supports; haunch and box-haunch bars; sleeve bars. Rows go to 計算 (sleeve bars totalled with
// the exterior works to 外構計算), 定着プレート計算 and ＰＣ柱内定着筋明細.
//
// A RebarPass lives for one beam step: it reads the standards, the calculation conditions, the
// sleeve list, the hooks and the unit weights once, and the step calls span() for every span and
// storey. Nothing stops the run with a box: what the pass cannot calculate (a sleeve mark the list
// lacks, an anchorage setting the project lacks, an unreadable cut-off text, a stock length of 0)
// is collected in notes and shown once after the step.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/beam/beam_run.h"
#include "estimator/calc/beam/rebar/anchorage.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::calc::beam::rebar {

// A number of a list's text (a sleeve list, a standards row); blank or not numeric reads as 0.
inline double listNumber(const std::string& s) { return shell::parseNumericText(shell::Num_Str(s)).value_or(0.0); }
// A count from a length over a pitch: up after the digits beyond the first decimal are dropped.
inline std::int64_t countUp(Currency x) { return static_cast<std::int64_t>(shell::Marume(x.toDouble(), 0, shell::kRoundUp)); }
// Whether a list's text is blank (spaces only).
inline bool isBlank(const std::string& s) { return shell::trimSpaces(s).empty(); }

// The stirrup row written last (LastStirrupRow): what the welding rows repeat.
struct LastStirrupRow {
  int diameter = 0;
  std::int64_t count = 0, places = 0, times = 0;
};

// The values of a bar row a family computes; the common rules finish it (total length, stock
// length, quantity, weight 0).
struct BarRow {
  int item = 0;               // bar-name item of element 7
  int type = 0;               // 鉄筋タイプ
  std::string grade = " ";
  int diameter = 0;
  Currency length;            // 鉄筋長さ
  Currency anchorLeft, anchorRight;  // 定着長さ左, 定着長さ右
  bool anchorBySides = true;  // 定着長さ = left + right (else anchor below)
  Currency anchor;            // 定着長さ when not by sides
  Currency joints;            // 継手箇所
  Currency jointLength;       // 継手長さ
  std::int64_t bars = 0;      // 鉄筋本数
  std::string memo;           // メモ (blank: the row's eight blanks)
  int pcCode = -1, pcSub = -1;  // precast division; -1 the common rule
  bool keepJointLength = false;  // 継手長さ written also without joints
  std::string exteriorMark, exteriorSeq;  // 記号 and プルーフＳＥＱ of an 外構計算 row
};

// A message-box stand-in that records what a service would have shown.
class RecordingPrompt : public shell::UserPrompt {
 public:
  shell::PromptAnswer show(const shell::Prompt& p) override {
    texts.push_back(p.text);
    return shell::PromptAnswer::Ok;
  }
  std::vector<std::string> texts;
};

class RebarPass {
 public:
  RebarPass(BeamRun& run, const shell::lookups::TeichakuCache& anchorage, const shell::lookups::TekkinMeisyoList& names,
            const shell::KizamiBand& band);

  // Hari_Tekkin: the rebar rows of the run's current span at its current storey.
  void span();

  // What the pass could not calculate, once each, in the order met.
  std::vector<std::string> notes() const;

  // ---- the operations, for the span being calculated ---------------------------------------
  BeamRun& run;
  // 梁基準 and 梁基準２ as the beam step read them for the run, and 計算情報.
  const StandardsRow& beamStandards;
  const StandardsRow& beamStandards2;
  StandardsRow info;
  AnchorageTables tables;
  RecordingPrompt prompt;
  JointRule TsugiteKisoku, TsugiteKisokuFG;
  LastStirrupRow lastStirrup;
  bool HangerRowRequested = false;

  void TsugiteKisoku_Set();
  void Shukin_Runs(const std::string& grade, int diameter, int position, std::array<int, 5> counts);
  // Syukin_Keisan: one run of main bars (pattern, position, count).
  void Syukin_Keisan(const std::string& grade, int diameter, int pattern, int position, int count);
  int Fukkin_Case(int beamClass, const std::string& grade, int diameter);

  // Column-width additions, extra lengths and end anchorage.
  Currency HashiraHaba_Kasan(char end, int position, int pattern) const;
  Currency Yochou_Len(int position, int barClass, int d, const std::string& grade) const;
  Currency YochouSe_Len(int position, int d, const std::string& grade) const;
  Currency KatamochiKin_Len(int position) const;
  std::optional<Currency> SyukinTeityaku_Get(Currency columnWidth, int endKind, int position, Currency supportWidth, int d,
                                             const std::string& grade);
  // Anchor plates and precast-column anchorage.
  Currency PlateHaba_Hidari(Currency x) const;
  Currency PlateHaba_Migi(Currency x) const;
  Currency PlateTeichaku_Len(int terminal, int position, Currency width, int d, const std::string& grade) const;
  int PCHashiraTeichaku_Keisan(int end, const std::string& grade, int d, Currency anchorage, int count);
  void TeichakuPlate_Keisan(bool left, bool right, int barType, const BarRow& bar, std::int64_t places, std::int64_t times);
  // Joints.
  int TsugiteType_Get(int diameter) const;
  Currency ruleJoints(Currency barLength, int pattern) const;
  Currency stockJoints(Currency barLength, int diameter);
  void jointRow(int kind, const BarRow& bar, Currency count, std::int64_t places, std::int64_t times, int position,
                int barType);
  // Stirrups, their welds and hanger bars.
  void Star_Keisan(int position, int zone, Currency height, Currency width);
  void StarJoint_Keisan(int position, int zone, Currency height, Currency width, int part);
  void StarYosetu_Set(int zone, int part = -1);
  void Tsuriage_Tekkin(int zone, Currency height, Currency width);
  // Sleeve bars.
  void Sleeve_Keisan(const std::string& mark);
  // Junction bars, cut-offs, second-layer supports and haunch bars.
  void KisoToriai_Tekkin(int kind, int end, Currency H, Currency I, Currency J, Currency K);
  bool CutOff_Spec(int position, int k, std::string* text1, std::string* text2) const;
  Currency CutOff_Len(std::string text1, std::string text2, int k);
  void NidanUke_Tekkin(int type);
  void Haunch_Tekkin(int end);
  void HakoHaunch_Tekkin(int haunchCase);
  // Width-stop bars.
  void Habadome_Keisan(const std::string& code);

  // ---- rows --------------------------------------------------------------------------------
  // Finishes a bar row by the common rules and writes it to 計算 (or to 外構計算 with the given
  // element code); false when the row was not written (nothing to count).
  // skipEmpty: a row of quantity 0 is not written.
  bool writeBar(const BarRow& bar, std::optional<int> exteriorElement = std::nullopt, std::int64_t* places = nullptr,
                std::int64_t* times = nullptr, bool skipEmpty = false);
  // Teichaku_Len2 of a rule text for the bar, as a fixed-point length.
  Currency len2(const std::string& rule, int d, const std::string& grade) const;
  std::string barName(int item) const;
  // The standard length of a group for the bar (TeichakuKijun_Len) as a fixed-point length.
  Currency groupLength(const TeichakuSpec& g, int d, const std::string& grade, bool typeOnly = false) const;
  void note(const std::string& text);

  // ---- span values -------------------------------------------------------------------------
  const HariSpan& spanRecord() const { return run.currentSpan(); }
  const HariDanmen& section() const { return run.currentSection(); }
  const SpanGeometry& geometry() const { return run.currentGeometry(); }
  std::string kind() const { return spanRecord().text(HariSpan::field("部位")); }
  bool girder() const { return kind() == "G " || kind() == "FG"; }
  bool smallBeam() const { return kind() == "B " || kind() == "FB"; }
  std::string strength() const { return section().text(HariDanmen::field("コンクリート強度")); }
  int beamType() const { return static_cast<int>(section().integer(HariDanmen::field("梁種別コード"))); }
  Currency clearLength() const { return geometry().clearSpan; }
  Currency rightSupportWidth() const { return geometry().supportWidth; }
  Currency leftSupportWidth() const { return geometry().leftSupportWidth; }
  int spanNo() const { return static_cast<int>(run.span) + 1; }
  int spanCount() const { return static_cast<int>(run.spans.size()); }
  int lineBeamCount() const { return run.tori.beamCount; }
  std::string endType(bool left) const;

  // The pc flags of the main-bar row being written (results of PCHashiraTeichaku_Keisan).
  int pcLeft = 0, pcRight = 0;

 private:
  const shell::lookups::TekkinMeisyoList& names_;
  shell::KizamiBand band_;
  int stockMode_ = 0;        // 定尺計算有無
  int bothSidesJoint_ = 0;   // 連続梁両側継手判断
  int plateGrade_ = 0;       // 梁プレート材種置換
  int cutOffExtraPlus_ = 0;  // カットオフ余長プラス
  result::ResultWriter exterior_;
  result::AnchorPlateWriter plate_;
  platform::db::Statement pcColumn_;
  std::int64_t nextPcColumn_ = 1;
  struct Sleeve {
    std::map<std::string, platform::db::Value> values;
  };
  std::map<std::string, std::size_t> sleeveIndex_;
  platform::db::Rows sleeves_;
  std::vector<std::string> notes_;
  std::set<std::string> noted_;

  void mainBarPiece(const std::string& grade, int diameter, int pattern, int piece, int position, int count, int barClass,
                    Currency leftWidth, Currency rightWidth);
  void finishMainBar(BarRow& bar, int pattern, int position);
  void cutOff(BarRow& bar, int position, int code, Currency extra);
  void webBars(int endCase, const std::string& grade, int diameter, int count, int beamClass);
  void stirrups();
  void writeStirrupRows(int position, int zone, Currency h, Currency w, std::int64_t outerBars, std::int64_t innerBars,
                        bool jointPart);
  int hangerDiameter(int s, const std::string& grade, int fallbackClass) const;
  Currency haunchAllowance(Currency s) const;
  // 重量 of 物件単重 for a material and diameter; nothing when the project has none.
  const Currency* unitWeight(const std::string& grade, int diameter) const;
  std::map<std::pair<std::string, int>, Currency> unitWeights_;
  // Set_Zaisyu in memory: 材種コード of 物件概要５ by concrete strength and diameter.
  std::string gradeOf(const std::string& strength, int diameter) const;
  shell::lookups::BarMaterials gradesByStrength_;  // 物件概要５, by the strength's first character
  std::map<std::pair<std::string, int>, Currency> hooks_;  // 物件フック１８０
  Currency leftPart_, rightPart_;  // the two end parts of a case-17 stretch
};

}  // namespace estimator::calc::beam::rebar
