#pragma once
// The settings of the conversions that pair face lines into members (walls by thickness, and
// beams by width, which share the layout): rule lists of colours, line types, widths and source
// layers, a length range, the table of sizes (ticked rows take part; "未" rows were added by
// hand or by a sample pick), the conversion pattern with the storey's sections and
// "「未定義」作成不可". The record a command keeps, the screen's form, the stored record and the
// element mask they give.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "planeditor/model/reference/ref_pick.h"

namespace planeditor::model::reference {

// What differs between the member kinds using the layout.
struct LineMemberKind {
  int memberKind = 0;          // 7 beams, 8 walls
  const char* lengthWord = "";  // "壁長": "検索対象のサイズ(壁長)を入力してください"
  const char* sizeWord = "";    // "壁厚"
  const char* undefinedCode = "";  // kind code of a member made without a section ("W")
};
extern const LineMemberKind kWallMembers;
// The pick row of the wall conversion: lines, polylines and arcs.
extern const PickKind kWallPick;

// Bounds of the rule lists a record holds.
inline constexpr std::size_t kMaxRuleColors = 32;
inline constexpr std::size_t kMaxRuleLineTypes = 32;
inline constexpr std::size_t kMaxRuleWidths = 100;
inline constexpr std::size_t kMaxRuleLayers = 257;
// The colour combo: palette entries 0 to 15, listed from 1.
inline constexpr int kRuleColorItems = 16;
// A colour of the rule whose complement is this entry's colour admits that colour too.
inline constexpr int kRuleColorPivot = 12;

// A row of the size table (ticked: takes part; mark "" from the section list, "未" added).
using SizeRow = WidthRow;

// The command's record.
struct LineMemberSettings {
  std::array<std::int16_t, 4> use{1, 1, 1, 1};  // colour, line type, width, source layer
  std::vector<int> colors;                      // combo positions from 1 (palette entry + 1)
  std::vector<int> lineTypes;                   // line-type indexes
  std::vector<int> widths;
  std::vector<std::string> layers;
  std::string sectionText;
  int pattern = 0;  // 0 "自動", 1 "断面リスト選択", 2 "変換無し（属性変換のみ）"
  bool noUndefined = false;
  std::array<double, 2> lengthRange{};
  std::vector<SizeRow> sizes;
  double undefinedSize = 0;
  int sectionIndex = -1;    // section-list index of the chosen entry
  int sectionListPos = -1;  // its line in the section combo
  friend bool operator==(const LineMemberSettings&, const LineMemberSettings&) = default;
  bool ticked(double d) const { return isTickedWidth(sizes, d); }
  // Smallest ≤ length ≤ largest.
  bool inRange(double length) const { return length >= lengthRange[0] && length <= lengthRange[1]; }
};

// The screen's form.
struct LineMemberPickForm {
  int memberKind = 8;
  std::array<bool, 4> use{true, true, true, true};  // chkUse
  int colorItem = 1;                                 // cmbSelColor: position from 1
  std::vector<std::uint32_t> swatches;               // its items' colours (0xRRGGBB)
  std::vector<int> colorList;                        // lstCol: keys "_" + n
  std::vector<std::string> lineTypeNames;            // cmbSelTyp's items (position = index)
  std::string lineTypeText;
  std::vector<std::string> typeList;                 // lstTyp
  std::vector<std::string> widthNames;               // "1" to "20"
  std::string widthText;
  std::vector<std::string> widthList;                // lstThk
  std::vector<std::string> layerNames;               // the storey's source layers
  std::string layerText;
  std::vector<std::string> layerList;                // lstLay
  std::array<std::string, 2> lengths;                // txtSizeD(0), txtSizeD(1)
  std::vector<SizeRow> rows;                         // vaSpreadW: tick, mark, value
  std::string undefinedText;                         // txtUndef
  int pattern = 0;
  std::vector<std::string> sections;                             // cmbSpPart
  std::vector<std::pair<std::string, std::string>> sectionKeys;  // kind code, symbol per line
  int sectionLine = 0;
  bool noUndefined = false;
  friend bool operator==(const LineMemberPickForm&, const LineMemberPickForm&) = default;
};

// The screen as it loads: every switch on, one ticked row per distinct size of the storey's
// entries, the combo items (colour = the reference drawing's current colour), the storey's
// source layers and sections.
LineMemberPickForm newLineMemberForm(const EditorContext& context, const LineMemberKind& kind);
// The storey's section line of an entry: kind code + symbol + " " + size.
std::string lineMemberSectionLine(const start::SectionEntry& e);

// The screen's buttons. Each answers the message it shows (nullopt: done, or nothing to do).
void addRuleColor(LineMemberPickForm& form);
void addRuleText(std::vector<std::string>& list, const std::string& text);   // once, no case
void deleteRuleText(std::vector<std::string>& list, const std::string& text);
inline constexpr const char* kNotDeletable = "断面リストデータは削除できません";
std::string sameSizeMessage(const LineMemberKind& kind);  // "同一サイズ(壁厚)が既に登録されています"
std::optional<std::string> addSizeRow(LineMemberPickForm& form, const LineMemberKind& kind);
std::optional<std::string> deleteSizeRow(LineMemberPickForm& form, int row);  // row from 0

// The check of "確定": both length boxes filled, one ticked row.
std::optional<std::string> checkLineMemberForm(const LineMemberPickForm& form, const LineMemberKind& kind);

// Record → screen: lengths and the undefined size rounded (halves to even) and shown above 0,
// rows, switches, lists, pattern, section line, box. False when a stored position has no item
// (the rest is filled as far as it goes).
bool fillLineMemberForm(LineMemberPickForm& form, LineMemberSettings& s);
// Screen → record; false when a rule list is longer than the record holds.
bool readLineMemberForm(const EditorContext& context, const LineMemberPickForm& form, LineMemberSettings& s);

// The record a confirmed screen runs with: the length range widened by 1 at both ends, and no
// chosen section for "変換無し（属性変換のみ）".
LineMemberSettings runSettings(LineMemberSettings s);

// What the pair engine runs with: the rows, the range as the record holds it, the pattern with
// the chosen section and the no-undefined box.
PairSettings pairSettingsOf(const LineMemberSettings& s);

// The stored record ("PkWl…") and back.
LineMemberSettings settingsFromStored(const plan_files::PickSetting& stored);
void storeSettings(const LineMemberSettings& s, plan_files::PickSetting& stored);

// The element mask of the rules: lines, polylines and arcs; each listed colour's palette
// entries (and the pivot's when the colour is its complement); every line-type index of a
// listed type's name; widths with 0 and 1 as one. An empty list sets no condition.
PickMask lineMemberMask(const platform::cad::Document& ref, const LineMemberSettings& s);
// That mask and the storey's reference layer on the reference drawing; false without the layer.
bool applyLineMemberMask(EditorContext& context, const LineMemberSettings& s);
// Layer rule: the elements whose source layer is one of the names (exact), when it is on.
std::vector<platform::cad::ElementNo> keepRuleLayers(const platform::cad::Document& ref,
                                                     const std::vector<platform::cad::ElementNo>& found,
                                                     const LineMemberSettings& s);

// --- Reference setting from two sample shapes ---------------------------------------------------
// Of the elements found at the second click, those that may be the second shape: not the first,
// lines within 1 degree of its direction (whole degrees, halves to even, opposite senses as
// one), arcs with a centre within 1 of its centre.
std::vector<platform::cad::ElementNo> secondShapeCandidates(const platform::cad::Document& ref, platform::cad::ElementNo first,
                                                            const std::vector<platform::cad::ElementNo>& found);
// What the two shapes teach the record: their colours, line types, widths (0 as 1) and source
// layers added to the lists; the distance between them (lines: of the second's start point from
// the first; arcs: of the radii) ticks the row within 1 of it or adds a ticked "未" row (whole
// number) and becomes the undefined size; their lengths widen the length range. Polylines give
// no sizes.
void takeSampleShapes(const platform::cad::Document& ref, platform::cad::ElementNo first, platform::cad::ElementNo second,
                      LineMemberSettings& s);

}  // namespace planeditor::model::reference
