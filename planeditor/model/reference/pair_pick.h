#pragma once
// The settings of the conversions of line members from pairs of faces (beams; walls use the same
// with their texts): the rule lists (line colours, line types, line widths, source layers, each
// with its switch), the length range, the width table of the storey's sections and widths added
// by hand or from samples, and the after-settings. The record a command keeps, the screen's form,
// the transfer between them and the stored settings, the element mask, and the rules learnt from
// two sample shapes.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "planeditor/model/reference/ref_pick.h"

namespace planeditor::model::reference {

// The texts that differ between beams and walls.
struct PairPickTexts {
  int memberKind = member::kBeam;
  const char* noLength = "";     // both length boxes must be filled
  const char* noWidth = "";      // a width must be ticked
  const char* sameWidth = "";    // an added width already listed
};
extern const PairPickTexts kBeamPickTexts;
extern const PairPickTexts kWallPickTexts;
inline constexpr const char* kListedWidth = "断面リストデータは削除できません";
inline constexpr const char* kReadFailed = "データの読込みに失敗しました";
inline constexpr const char* kHoldFailed = "データの保持に失敗しました";

// Bounds of the rule lists a record holds (and the stored settings may give).
inline constexpr std::size_t kMaxRuleColours = 32, kMaxRuleTypes = 32, kMaxRuleWidths = 100, kMaxRuleLayers = 257;
// The wall screen's colour combo holds palette entries 0 to 15 (rule colours 1 to 16).
inline constexpr int kWallRuleColours = 16;
// The pick rows (lines, polylines and arcs; the rules are lists, not the frame's single values).
extern const PickKind kBeamPick;
extern const PickKind kWallPick;
// The palette entry whose colour a rule colour's complement also admits: the background (0) for
// beams, entry 12 for walls.
int rulePivotOf(int memberKind);

// The command's record.
struct PairPickRecord {
  std::array<std::int16_t, 4> use{1, 1, 1, 1};  // colour, line type, width, layer
  std::vector<int> colours;                     // palette position + 1 (1 to 32)
  std::vector<int> lineTypes;                   // line-type index
  std::vector<int> lineWidths;
  std::vector<std::string> layers;
  std::string sectionText;
  int pattern = 0;       // 0 自動, 1 断面リスト選択, 2 変換無し（属性変換のみ）
  bool noUndefined = false;
  std::array<double, 2> length{0, 0};
  std::vector<WidthRow> widths;
  double undefinedSize = 0;
  int sectionIndex = -1;   // section-list index of the chosen entry
  int sectionListPos = -1;
  friend bool operator==(const PairPickRecord&, const PairPickRecord&) = default;
};

// The screen as values: what it lists and what is chosen, the boxes as typed.
struct PairPickForm {
  int memberKind = member::kBeam;
  std::array<bool, 4> use{true, true, true, true};
  std::vector<std::string> lineTypeNames;   // cmbSelTyp
  std::vector<std::string> widthNames;      // cmbSelThk: "1" to "20"
  std::vector<std::string> layerNames;      // cmbSelLay
  std::vector<std::uint32_t> palette;       // the reference drawing's colours, 0xRRGGBB
  int colourChoice = 0;                     // cmbSelColor: palette position (0 to 31)
  std::vector<int> colourList;              // lstCol: palette position + 1
  std::vector<std::string> typeList, widthList, layerList;  // lstTyp, lstThk, lstLay
  std::array<std::string, 2> lengths;       // txtSizeD
  std::vector<WidthRow> widths;             // vaSpreadW
  int activeRow = -1;
  std::string undefinedText;                // txtUndef
  bool noUndefined = false;                 // chkNoMakeDef
  int pattern = 0;                          // optChgPt
  std::vector<std::string> sections;        // cmbSpPart
  std::vector<std::pair<std::string, std::string>> sectionKeys;
  int sectionLine = 0;
  friend bool operator==(const PairPickForm&, const PairPickForm&) = default;
};

// The section line of a beam entry: kind code, symbol, " ", width "×" depth.
std::string pairSectionLine(const start::SectionEntry& e);
// The screen as it loads: switches on, the storey's widths once each (ticked), the lists of the
// reference drawing, the drawing's current colour chosen, the storey's section lines.
PairPickForm newPairPickForm(const EditorContext& context, int memberKind);

// Record to screen: lengths and the undefined size as whole numbers (halves to even; the record
// keeps them rounded) when above 0, the width rows over the screen's, the rule lists, pattern,
// section position, the box. False when a value does not fit the screen (a stored position
// beyond the combo); what was written stays.
bool formFromRecord(PairPickForm& form, PairPickRecord& record);
// Screen to record; the chosen section resolved on the storey.
PairPickRecord recordFromForm(const EditorContext& context, const PairPickForm& form);

// "確定"'s check: both lengths typed, a ticked width.
std::optional<std::string> checkPairForm(const PairPickForm& form, const PairPickTexts& texts);
// cmdAdd: a width typed that is no number is refused in the box (nothing happens); one listed
// already (as text) gives the message; otherwise a row "未", not ticked. The box is emptied.
std::optional<std::string> addWidthRow(PairPickForm& form, const PairPickTexts& texts);
// cmdDel: only a row marked "未".
std::optional<std::string> deleteWidthRow(PairPickForm& form);
// The rule-list buttons.
void addColourRule(PairPickForm& form);
void addTextRule(std::vector<std::string>& list, const std::string& text);
void deleteTextRule(std::vector<std::string>& list, const std::string& text);

// The stored settings of the record (recordFromStored, storedFromRecord, storedPairSettings) are
// in planeditor/model/plan_files/pair_pick_store.h.

// The reference drawing's mask: lines, polylines and arcs; colours (and the background's when a
// colour is its complement), line types by name, widths 0 and 1 as one; the storey's layer.
// The layer rule is applied to the picks by name (layerRuleKeeps; exact names, none listed: no
// rule).
bool applyPairMask(EditorContext& context, const PairPickRecord& r, int pivot = 0);
std::vector<platform::cad::ElementNo> layerRuleKeeps(const platform::cad::Document& ref, const PairPickRecord& r,
                                                     const std::vector<platform::cad::ElementNo>& found);

// The run's settings: the length range widened by 1 (the commands after their screen; a run
// without the screen takes it as stored), pattern 2 without a chosen section.
PairSettings pairSettingsOf(const PairPickRecord& r, bool widen = true);

// --- Samples -----------------------------------------------------------------------------------
// The second shape's candidates among the elements found at a point: not the first; for a line
// first, lines within 1 degree (whole degrees folded into 0–180); for an arc, arcs about the same
// centre (within 1); for a polyline, the other polylines.
std::vector<platform::cad::ElementNo> sampleSecondCandidates(const platform::cad::Document& ref,
                                                             platform::cad::ElementNo first,
                                                             const std::vector<platform::cad::ElementNo>& found);
// Two sample shapes grow the record: their colours, line types, widths (0 as 1), layers; the
// distance of the second's first end from the first as a ticked width row (added "未" at the
// whole distance when no row lies within 1) and the undefined size; their lengths widen the
// range; two polylines give their attributes only. False when the shapes are one, or not a pair
// of lines, arcs or polylines.
bool learnFromSamples(const platform::cad::Document& ref, platform::cad::ElementNo first,
                      platform::cad::ElementNo second, PairPickRecord& r);

}  // namespace planeditor::model::reference
