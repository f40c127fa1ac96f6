#pragma once
// The beam detail screen's engine, without Qt: the stirrups of a zone as the stirrup dialog
// edits them (read from the mark's two rows, written back with the weld cleared), the outline
// colours that follow the stirrup forms, the beam standards the standard-value display reads,
// and the captions of that display.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "platform/db/connection.h"

namespace estimator::lists::beam {

// --- stirrups ----------------------------------------------------------------------------------

// One hoop's stirrups of one zone, as the dialog's boxes hold them.
struct StirrupBoxes {
  std::string material;  // the combo's text: "A SD295" or a bare code
  std::string diameter;  // the combo's text (" 9", "13")
  std::string form;      // "1" ... "7" or blank
  std::string count;     // the count caption (forms 1, 5, 6, 7)
  std::string pitch;     // trimmed
  std::string length;    // trimmed
};

// The zone's first cell: 76, 90, 104.
inline constexpr int stirrupCell(int zone) { return 76 + 14 * zone; }

// The boxes of zone `zone` from a row (the G1 row for the outer hoop, the G2 row for the inner
// one): the material as its cell (the screen selects its entry), the rest as the cells stand.
StirrupBoxes readStirrups(std::string_view row, int zone);
// The row with the zone's fourteen cells written from the boxes: the material's first character,
// the diameter's first two right-aligned, form, count, pitch right-aligned in 3, length in 5, a
// blank in the weld cell. The other cells stay.
std::string writeStirrups(std::string_view row, int zone, const StirrupBoxes& boxes);
// The form picker's choice: form n, the count kept for forms 1, 5, 6, 7 and cleared otherwise.
void chooseStirrupForm(StirrupBoxes& boxes, int form, std::string_view pickerCount);
// The summary the detail screen shows after the dialog ("D13-@200"; "" with no diameter and no
// pitch; a missing one as blanks).
std::string stirrupSummaryOf(const StirrupBoxes& outer);

// The outlines of the three zones' pictures: dark red for form 4 (closed hoops), black
// otherwise; a blank form at an end follows its neighbour (the outer end the centre, the inner
// end the outer end). From the G1 row.
inline constexpr std::uint32_t kOutlineBlack = 0x000000;
inline constexpr std::uint32_t kOutlineDarkRed = 0x000080;  // RGB(128, 0, 0), red in the low byte
std::array<std::uint32_t, 3> stirrupOutlineColours(std::string_view g1);

// --- standards -------------------------------------------------------------------------------

// The beam standards the list shows for blank fields (梁基準, キー 1); all 0 without exactly one
// such row (a project without beam standards shows none).
struct BeamStandardDefaults {
  int webDepthFoundation = 0, webDiameterFoundation = 0, webCountFoundation = 0;  // 腹地成長さ, 腹地径, 腹地本数
  int webDepthGeneral = 0, webDiameterGeneral = 0, webCountGeneral = 0;           // 腹般...
  int stopDiameterFoundation = 0, stopPitchFoundation = 0;                        // 巾止地径, 巾止地ピッチ
  int stopDiameterGeneral = 0, stopPitchGeneral = 0;
  int secondDiameterFoundation = 0, secondPitchFoundation = 0;                    // 二受地径, 二受地ピッチ
  int secondDiameterGeneral = 0, secondPitchGeneral = 0;
  std::array<int, 3> stirrupDiameterFoundation{}, stirrupPitchFoundation{};       // ST地外/中/内
  std::array<int, 3> stirrupDiameterGeneral{}, stirrupPitchGeneral{};
};
BeamStandardDefaults DefRead_Hari(platform::db::Connection& project);

// The detail screen's fields the display looks at (texts as the boxes hold them).
struct DetailFields {
  std::string kind;      // Combo6
  std::string storey;    // 階１
  std::string depth;     // Text1(1), 梁成
  std::string concrete, formwork;
  std::array<std::string, 6> materials;  // Combo1(0)..(5): 腹筋１, 腹筋２, 巾止, 二段受, 主筋１, 主筋２
  std::array<std::string, 6> diameters;  // Combo2(0)..(5)
  std::string webCount, stopCount;       // Combo3(0), Combo3(2)
  std::string stopPitch, secondPitch;    // Text4(0), Text4(1)
  std::array<std::string, 3> summaries;  // Text3(0)..(2)
  std::string total;                     // Cmb_BUI
  std::string beamType;                  // cmbBType's text
  bool halfPrecast = false;              // entry 3 of 梁種別 selected
  std::string topping;                   // txtTopcon
};

// The panels of "基準値表示": nothing for a hidden panel, else its caption.
struct StandardPanels {
  std::optional<std::string> concrete, formwork;
  std::array<std::optional<std::string>, 4> diameters;  // 腹筋１ (0), -, 巾止 (2), 二段受 (3)
  std::array<std::optional<std::string>, 3> counts;     // 腹筋１本数 (0), -, 巾止本数 (2)
  std::array<std::optional<std::string>, 2> pitches;    // 巾止ピッチ, 二段受ピッチ
  std::array<std::optional<std::string>, 6> materials;
  std::array<std::optional<std::string>, 3> stirrups;
  std::optional<std::string> total, beamType, topping;
};
// `cached` holds DefRead_Tbl's lists; `toppingOfProject` the calculation conditions' topping.
StandardPanels standardPanels(const DetailFields& fields, const BeamStandardDefaults& standards,
                              const common::List_DefDisp& cached, std::string_view toppingOfProject);

}  // namespace estimator::lists::beam

namespace estimator::lists::beam {

// The web bars a section picture shows (both faces): the two web-bar counts added; when that is
// 0 and the first count is not an explicit "0", the standard web bars of the member kind (none
// below the standard's depth, none for a steel beam, type "5"). Every face uses this rule.
int pictureWebBars(std::string_view webCount1, std::string_view webCount2, std::string_view kind, std::string_view depth,
                   std::string_view beamType, const BeamStandardDefaults& standards);
// The web bars of the simple-mode face's pictures: from its one web-bar box (腹筋１本数) alone;
// when that holds no count and is not an explicit "0", the standard web bars of the member kind,
// a girder or beam getting them only with a beam type typed as a number other than 5 (an empty
// or steel type: none).
int simpleFaceWebBars(std::string_view webCount1, std::string_view kind, std::string_view depth, std::string_view beamType,
                      const BeamStandardDefaults& standards);

// --- storeys -----------------------------------------------------------------------------------

// Kai_ListSet: the entries of the detail screen's two storey lists. From the open storey sheet's
// row images when given (cells 3-4 階垂直, 5-6 階水平): two blanks first, then per row its
// 階水平 when not blank, else its 階垂直, both as their two cells, up to the first row with both
// blank. Else from 階基準: an empty entry first, then per row the name horizontal members use.
std::vector<std::string> Kai_ListSet(const std::optional<std::vector<std::u32string>>& storeySheet,
                                     platform::db::Connection& project);

}  // namespace estimator::lists::beam
