#pragma once
// One beam mark as the detail screen's controls hold it, and back: every field of the two rows
// but the stirrups (the stirrup dialog's) and ＳＥＱ, by the control that shows it ("Combo6",
// "Text1(0)", "Combo9(3)" ...). Codes (kind, concrete, formwork, materials, 集計部位) are held
// as their codes; the screen shows the matching entry of its lists, or the bare code when the
// project has not selected it. Texts are written back fitted into their fields: numbers
// right-aligned, marks, storeys and codes left-aligned, blanks for an empty control.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::beam {

enum class FormAlign { Left, Right };

struct MarkFormField {
  std::string control;  // "Text6", "Combo9(12)"
  int line = 0;         // 0: G1, 1: G2
  int first = 0;
  int width = 0;
  FormAlign align = FormAlign::Right;
  bool trimmed = false;  // loaded trimmed (else as the cells stand)
};

// The fields in the order the screen fills them (G1 then G2).
const std::vector<MarkFormField>& markFormFields();

using MarkFormValues = std::map<std::string, std::string, std::less<>>;

// The controls' values of a mark (its G1 and G2 row images). "Combo4" holds the reference key,
// "Text4(1)" the second-layer pitch in metres, "chkSignOnly" "1" or "".
MarkFormValues markFormValues(std::string_view g1, std::string_view g2);

// The rows with the controls written back; the stirrup cells, ＳＥＱ and G2's 147-151 stay. A
// second-layer pitch above 9.99 m is refused: the rows stay as they were and the message is
// returned.
std::optional<std::string> writeMarkForm(const MarkFormValues& values, std::string& g1, std::string& g2);

// The main-bar count controls in the order of the record: Combo9(0), Combo9(1), Combo10(0),
// Combo10(1), Combo9(2), Combo9(3), ... for 主筋１ and the same from Combo9(12)/Combo10(6) for
// 主筋２.
std::vector<std::string> mainBarControls(int kind);

// The detail screen's Enter order: the section first (kind, mark, storeys, totals, sizes), the
// main bars of both kinds with their counts, the stirrups, materials, haunch, web and other
// bars, the lengths, and the reference, 集計部位 and 記号のみ印刷, then round to the kind again.
// The dialog goes round it on ui::FocusRing.
const std::vector<std::string>& detailEnterOrder();

// The text a detail-screen control keeps when it is left: 部位 (Combo6) and the mark (Text6)
// trimmed and left-aligned in 2 and 8 when not blank, a storey (Combo5) a number right-aligned
// in 2 and "F"/"R" as "F "/"R ", the second-layer pitch (Text4(1)) with two decimals ("12.5" ->
// "12.50"), the beam type (cmbBType) its entry for a number 1-5 ("4" -> "4 SRC"); anything else
// as it is.
std::string detailLeftText(std::string_view control, std::string_view text);

// The stirrup dialog's Enter order: outer material, diameter, form, pitch, length, inner
// material, diameter, length, and round (the dialog links its boxes so on ui::FocusRing).
const std::vector<std::string>& stirrupEnterOrder();

}  // namespace estimator::lists::beam
