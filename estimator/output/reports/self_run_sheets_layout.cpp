// The layouts of the proof lists and the hand take-off calculation sheet.
#include <string>

#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/proof_list.h"

namespace estimator::output::reports::layouts {

namespace {
// The captions over the lines (the row's label: SEQ or 行№), the column scale over the line column,
// and the line's fields and frame; detail: the section's height.
std::string proofColumns(const char* rowLabel, const std::string& scale, int detail) {
  // Only the section's height follows detail; the fields and the frame's verticals keep to the top
  // 227. A height of 500 leaves 273 free below them, 227 leaves none. The text ends inside the
  // Detail section, so what a caller appends next belongs to the row until another section begins.
  const std::string h = std::to_string(detail);
  return R"(line PH_LH_Top 0 520 15400 520 style=solid weight=1
line PH_LH_Bttm 0 840 15400 840 style=solid weight=1
line PH_LV0 0 520 0 840 style=solid weight=1
text Label1 20 580 1000 220 size=8 text=区分
text Label2 1060 580 400 220 size=8 text=)" + std::string(rowLabel) + R"(
line PH_LV1 1480 520 1480 840 style=solid weight=1
text Label3 1500 580 13880 220 size=8 text=)" + scale + R"(
line PH_LV2 15400 520 15400 840 style=solid weight=1
section Detail )" + h + R"(
text fld区分 20 10 300 206 size=8
text fld区分名 330 10 720 206 size=8
text fldSEQ 1060 10 400 206 size=8
text fldData 1500 10 13880 206 size=8
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Mid 1480 0 1480 227 style=solid weight=1
line Line_Right 15400 0 15400 227 style=solid weight=1
)";
}
}  // namespace

// Built on the first call and held in a static, so the pointer stays valid after the return; the
// other layouts here do the same. scale has to stand before text, whose initializer reads it.
const char* proofList() {
  // the line column's scale, 129 characters: over the lines and in each closing row
  static const std::string scale = proof::scale();
  // 36 rows are the 35 lines and the closing row. The closing row shares the Detail section with
  // the lines, so its scale and rule start hidden and both must be appended before
  // pageFooterSection().
  static const std::string text =
      layoutHead("プルーフリスト: the input tables as typed, a sheet row a line, 35 lines and a closing row with the scale a page", "プルーフリスト", 36) +
      pageHeaderSection(860) + proofColumns("SEQ", scale, 500) + "text Lbl_Scale 1500 60 13880 206 size=8 hidden text=" + scale +
      "\nline Line_Bottom 0 0 15400 0 style=solid weight=1 hidden\n" + pageFooterSection();
  return text.c_str();
}

const char* pileProofList() {
  // the pile list's lines are shorter than the input tables': 109 columns of scale
  static const std::string scale = proof::scale(109);
  // 35 rows, as no closing row is needed: the scale and its rule come after pageFooterSection(700)
  // and belong to the footer. Line_Bottom lies at 226, the foot of a 227 row, not at the top as in
  // the list above.
  static const std::string text =
      layoutHead("プルーフリスト (杭): the pile list or take-off a row a line, 35 lines a page", "プルーフリスト", 35, 800, 707) +
      pageHeaderSection(860) + proofColumns("行№", scale, 227) + "line Line_Bottom 0 226 15400 226 style=solid weight=1 hidden\n" +
      pageFooterSection(700) + "line Line4 0 0 15400 0 style=solid weight=1\ntext Lbl_Scale 1500 400 13880 220 size=8 text=" + scale + "\n";
  return text.c_str();
}

const char* handTakeoffSheet() {
  // caption, field, left, width, alignment
  struct Column {
    const char *caption, *captionText, *field;
    int left, width;
    const char* align;
  };
  // Each left is the previous left plus its width, and the last column ends at 14400 + 600 =
  // 15000, where the frame closes; a changed width moves every column after it. field is also the
  // name of the detail control, so a row's texts must use the same spelling.
  static const Column columns[] = {
      {"Label17", "名　　　称", "Memo", 0, 2800, "left"},       {"Label25", "属性", "Zokusei", 2800, 800, "left"},
      {"Label26", "記号", "kigo", 3600, 400, "left"},           {"Label4", "計　　算　　式", "Keisanshiki", 4000, 5700, "left"},
      {"Label22", "数　量", "Keisankekka", 9700, 1200, "right"}, {"Label8", "単位", "Tanni", 10900, 500, "left"},
      {"Label11", "記号計", "Gyokei", 11400, 1200, "right"},     {"Label27", "From-To", "FROMTO", 12600, 900, "left"},
      {"Label9", "部位", "BUI", 13500, 400, "left"},            {"Label23", "科目", "KAMOKU", 13900, 500, "left"},
      {"Label24", "SEQ", "SEQ", 14400, 600, "right"}};
  static const std::string text = [] {
    // the title, the project and the date under the page number's line
    std::string head = pageHeaderSection(860) + R"(text Label20 0 240 3000 260 size=11 text=（計算書）
text KojiMei 3000 240 9000 260 size=10 align=center
text Label6 12000 240 3000 260 size=9 align=right
line PH_LH_Top 0 540 15000 540 style=solid weight=1
line PH_LH_Bttm 0 840 15000 840 style=solid weight=1
)";
    std::string detail = "section Detail 225\n";
    // One pass fills two strings because all header controls must precede the Detail section.
    // Keisanshiki (4000, 5700) gets its caption at 4020, 5660 wide, its field at 4030, 5640 wide,
    // and both verticals at 4000, so texts keep clear of the rules.
    for (const Column& c : columns) {
      const std::string left = std::to_string(c.left);
      head += "text " + std::string(c.caption) + " " + std::to_string(c.left + 20) + " 590 " + std::to_string(c.width - 40) +
              " 220 size=9 align=center text=" + c.captionText + "\n";
      head += "line PH_" + std::string(c.field) + " " + left + " 540 " + left + " 840 style=solid weight=1\n";
      detail += "text " + std::string(c.field) + " " + std::to_string(c.left + 30) + " 10 " + std::to_string(c.width - 60) + " 205 size=9 align=" +
                c.align + "\n";
      detail += "line DT_" + std::string(c.field) + " " + left + " 0 " + left + " 225 style=solid weight=1\n";
    }
    head += "line PH_LVR 15000 540 15000 840 style=solid weight=1\n";
    // Line55 underlines a single row and is hidden until asked for; 224 keeps it just inside the
    // section's 225.
    detail += "line DT_LVR 15000 0 15000 225 style=solid weight=1\nline Line55 0 224 15000 224 style=solid weight=1 hidden\n";
    return layoutHead("手拾い計算書: the rows of one hand take-off sheet as stored, 40 a page", "手拾い計算書", 40) + head + detail + pageFooterSection();
  }();
  return text.c_str();
}

}  // namespace estimator::output::reports::layouts
