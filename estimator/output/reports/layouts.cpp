/*
 * Puts together the layout texts of the reports, each from a head, a PageHeader section, a Detail
 * section and the closing PageFooter section. A public function builds its text on the first call
 * into a local static string and returns a pointer into it, so the pointer outlives the call and
 * the caller must not free it. Sheets that differ only in name or in an added formula column share
 * a builder, which returns a fresh string for the public function to keep. Rules, captions and
 * data boxes have separate positions, so moving a column means changing them together.
 */
#include "estimator/output/reports/layouts.h"

#include <string>

#include "estimator/output/reports/layout_text.h"

// The report layouts, one text each in the form platform/report/core/layout.h reads; the tables
// whose columns repeat at a fixed step have the lines of one column written once.
namespace estimator::output::reports::layouts {

using reports::headColumns;
using reports::layoutHead;
using reports::pageFooterSection;
using reports::pageHeaderSection;
using reports::repeatColumns;
using reports::verticalRules;

// Ten columns of 1344 start at the rule at 1134. The right rule of column n is at 2478 + (n - 1) *
// 1344, which puts the tenth at 2478 + 12096 = 14574, the right end of the horizontal rules; a
// change of count or step has to move those ends as well.
const char* partTotal() {
  // A raw string starts right behind its opening bracket and breaks the line before the closing
  // one. Without the first a blank line would slip in, without the second two layout lines would
  // run together at a join. Margins and width add up to the paper: 1134 + 15421 + 283 = 16838
  // twips, the long side of A4.
  static const std::string text = R"(# 部位別集計表: elements down, ten material columns a page across
layout 部位別集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1640) +
    R"(text PH_fld区分_分類 30 510 8000 225 size=9
line PH_LH_Top 0 735 14574 735 style=solid weight=1
line PH_LH_Bttm 0 1635 14574 1635 style=solid weight=1
line Line1 0 735 0 1635 style=solid weight=1
line Line2 1134 735 1134 1635 style=solid weight=1
text Label1 60 1065 1014 240 size=9 align=center text=部位名称
)" +
    repeatColumns(R"(text PH_fldBz{n} {+1194} 900 1260 240 size=9 align=center
text PH_fldNm{n} {+1194} 1140 1260 240 size=9 align=center
text PH_fldRad{n} {+1194} 1380 1200 240 size=9 align=right
line PH_LV{n} {+2478} 735 {+2478} 1635 style=solid weight=1
)", 10, 1344) +
    R"(section Detail 1360
text DT_fld見出し 75 200 1040 240 size=9
text Label5 75 750 1040 240 size=9 hidden text=ロス率％
text Label6 75 990 1040 240 size=9 hidden text=所　　要
)" +
    repeatColumns(R"(text DT_fldDat{n} {+1189} 200 1240 240 size=9 align=right
text DT_fldLoss{n} {+1189} 750 1240 240 size=9 align=right
text DT_fldShoyo{n} {+1189} 990 1240 240 size=9 align=right
)", 10, 1344) +
    R"(line DT_LVLeft 0 0 0 454 style=solid weight=1
line DT_LV0 1134 0 1134 454 style=solid weight=1
)" +
    repeatColumns(R"(line DT_LV{n} {+2478} 0 {+2478} 454 style=solid weight=1
)", 10, 1344) +
    R"(line DT_LH_Mdl 0 17 14574 17 style=dotted weight=0 hidden
line DT_LH_Mdl2 0 591 14574 591 style=solid weight=1 hidden
line DT_LH_Bttm 0 1268 14574 1268 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// Same plan as partTotal with other numbers: eleven columns of 1276 from the rule at 964, the last
// rule at 2240 + 10 * 1276 = 15000. The detail section is 1134 high, yet its column rules stop at
// 225; the Loss and Shoyo rows at 570 and 810 lie below them, and their labels start hidden.
const char* floorTotal() {
  static const std::string text = R"(# 階別集計表: floors down with their subtotals, eleven material columns a page across
layout 階別集計表
paper A4 landscape
width 15421
lines 34
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1760) +
    R"(text PH_fld区分_分類 30 555 8000 225 size=9
line PH_LH_Top 0 840 15000 840 style=solid weight=1
line PH_LH_Bttm 0 1745 15000 1745 style=solid weight=1
line Line1 0 840 0 1745 style=solid weight=1
line Line2 964 840 964 1745 style=solid weight=1
text Label1 60 1175 844 240 size=9 align=center text=階
)" +
    repeatColumns(R"(text PH_fldBz{n} {+994} 1005 1216 240 size=9 align=center
text PH_fldNm{n} {+994} 1245 1216 240 size=9 align=center
text PH_fldRad{n} {+994} 1485 1156 240 size=9 align=right
line PH_LV{n} {+2240} 840 {+2240} 1745 style=solid weight=1
)", 11, 1276) +
    R"(section Detail 1134
text DT_fld階見出し 270 30 680 200 size=9
text DT_fld計見出し 140 160 800 200 size=9
text Label5 140 570 800 200 size=9 hidden text=ロス率％
text Label6 140 810 800 200 size=9 hidden text=所　　要
)" +
    repeatColumns(R"(text DT_fldDat{n} {+994} 30 1186 200 size=9 align=right
text DT_fldLoss{n} {+994} 570 1186 200 size=9 align=right
text DT_fldShoyo{n} {+994} 810 1186 200 size=9 align=right
)", 11, 1276) +
    R"(line DT_LVLeft 0 0 0 225 style=solid weight=1
line DT_LV0 964 0 964 225 style=solid weight=1
)" +
    repeatColumns(R"(line DT_LV{n} {+2240} 0 {+2240} 225 style=solid weight=1
)", 11, 1276) +
    R"(line DT_LH_Mdl 0 454 15000 454 style=solid weight=1 hidden
line DT_LH_Bttm 0 225 15000 225 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// The fifteen element columns have no rules between them, just a step of 880: the last starts at
// 735 + 14 * 880 = 13055 and ends before the total's rule at 14010. DT_fldDat16 carries on the
// numbering for the row total but is written out, since a sixteenth step would put it at 13935 and
// not in the wider total column.
const char* partFloorTotal() {
  static const std::string text = R"(# 部位階別集計表: per material a table of floors down and elements across, with the row total
layout 部位階別集計表
paper A4 landscape
width 15421
lines 36
margin bottom 907
margin left 1134
margin right 283
margin top 411
)" +
    pageHeaderSection(1620) +
    R"(text PH_fld区分_分類 30 510 8000 225 size=9
text PH_fld変更名称 0 810 4500 240 size=10
text PH_fld見出し 4650 810 5600 240 size=10 align=center
text PH_fld単位 10440 810 3500 240 size=10
line PH_LH_Top 0 1185 15210 1185 style=solid weight=1
line PH_LH_Bttm 0 1605 15210 1605 style=solid weight=1
line Line1 0 1185 0 1605 style=solid weight=1
line Line2 735 1185 735 1605 style=solid weight=1
line PH_LV7 14010 1185 14010 1605 style=solid weight=1
line Line3 15210 1185 15210 1605 style=solid weight=1
text Label1 40 1305 655 200 size=9 align=center text=階
text Label43 14040 1305 1140 200 size=9 align=center text=合　　計
)" +
    repeatColumns(R"(text PH_fldName{n} {+735} 1305 880 200 size=7 align=center
)", 15, 880) +
    R"(section Detail 454
text DT_fld見出し 200 30 300 200 size=9
text DT_fld合計 20 30 700 200 size=9
)" +
    repeatColumns(R"(text DT_fldDat{n} {+735} 30 860 200 size=8 align=right
)", 15, 880) +
    R"(text DT_fldDat16 13980 30 1185 200 size=8 align=right
line DT_LVLeft 0 0 0 225 style=solid weight=1
line DT_LV0 735 0 735 225 style=solid weight=1
line DT_LV7 14010 0 14010 225 style=solid weight=1
line DT_LV9 15210 0 15210 225 style=solid weight=1
line DT_LH_Bttm 0 225 15210 225 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// The table is 15661 wide, more than the 15421 of the other heads, so the right margin shrinks to
// 1: 1134 + 15661 + 1 = 16796 still fits the 16838 of the paper, with 42 twips left.
const char* floorPartTotal() {
  // verticalRules numbers the header's rules from 4, clear of Line1 and Line2 written out above.
  // The detail repeats the positions as DT_LV0 to DT_LV5, and they must agree or the rules break
  // below the head. DT_fld躯体区分, DT_fld階 and DT_fld鉄筋重量見出 stand in the page header in spite of
  // their prefix, the last as a caption without fixed text.
  static const std::string text = R"(# 階別部位別集計表: per floor its elements down, each material kind side by side
layout 階別部位別集計表
paper A4 landscape
width 15661
lines 37
margin bottom 877
margin left 1134
margin right 1
margin top 283
)" +
    pageHeaderSection(1360) +
    R"(text DT_fld躯体区分 30 496 8000 225 size=9
text DT_fld階 30 780 4000 225 size=10
line PH_LH_Top 0 1063 15661 1063 style=solid weight=1
line PH_LH_Bttm 0 1346 15661 1346 style=solid weight=1
line Line1 0 1063 0 1346 style=solid weight=1
line Line2 1755 1063 1755 1346 style=solid weight=1
)" + verticalRules("Line", 4, {4606, 7441, 11835, 15661}, 1063, 1346) + R"(text Label1 60 1110 1640 200 size=9 align=center text=部位
text Label4 1800 1110 2760 200 size=9 align=center text=コンクリート　（m3）
text Label5 4650 1110 2750 200 size=9 align=center text=型枠（㎡）
text Label6 7480 1110 1950 200 size=9 align=center text=鉄筋
text Label7 9480 1110 1150 200 size=9 align=center text=長さ（ｍ）
text DT_fld鉄筋重量見出 10650 1110 1150 200 size=9 align=center
text Label8 11880 1110 3740 200 size=9 align=center text=継手（か所）
section Detail 225
text DT_fldDat1 60 12 1100 200 size=9
text DT_fldDat2 1200 12 500 200 size=9
text DT_fldDat3 1800 12 1500 200 size=9
text DT_fldDat4 3350 12 1200 200 size=9 align=right
text DT_fldDat5 4650 12 1400 200 size=9
text DT_fldDat6 6100 12 1290 200 size=9 align=right
text DT_fldDat7 7480 12 1300 200 size=9
text DT_fldDat8 8800 12 680 200 size=9
text DT_fldDat9 9480 12 1120 200 size=9 align=right
text DT_fldDat10 10650 12 1150 200 size=9 align=right
text DT_fldDat11 11880 12 500 200 size=9
text DT_fldDat12 12400 12 1300 200 size=9
text DT_fldDat13 13720 12 800 200 size=9
text DT_fldDat14 14540 12 1080 200 size=9 align=right
)" + verticalRules("DT_LV", 0, {0, 1755, 4606, 7441, 11835, 15661}, 0, 225) + R"(line DT_LH_Mdl 0 0 15661 0 style=solid weight=1 hidden
line DT_LH_Bttm 0 220 15661 220 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// Two equal halves of 7600: what sits at x on the left sits at x + 7600 on the right, as 材種 at 40
// and 7640. The halves are written out, so a shift on one side needs the same shift on the other.
// The detail names end in 1 or 2 for the half, while the caption numbers follow no such rule
// (Label5 pairs with Label14).
const char* fixMeasure() {
  // DT_fld計1 and DT_fld計2 print between 本数 and 長さ計, where the head has no caption. A full page
  // needs 1460 + 37 * 226 + 420 = 10242 twips; the paper's 11906 less both margins leaves 10716.
  static const std::string text = R"(# 定尺集計表: the stock lengths of each material and size, two columns a page
layout 定尺集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1460) +
    R"(text PH_fld区分_分類 30 480 8000 225 size=9
text PH_fld部位名称 30 780 8000 240 size=10
line Line1 0 1100 15200 1100 style=solid weight=1
line Line2 0 1440 15200 1440 style=solid weight=1
line Line4 0 1100 0 1440 style=solid weight=1
line Line5 15200 1100 15200 1440 style=solid weight=1
line Line6 7600 1100 7600 1440 style=solid weight=1
text Label1 40 1170 1650 220 size=9 align=left text=    材種
text Label11 7640 1170 1650 220 size=9 align=left text=    材種
text Label2 1740 1170 600 220 size=9 align=left text=径
text Label12 9340 1170 600 220 size=9 align=left text=径
text Label3 2390 1170 800 220 size=9 align=right text=長さ(ｍ)
text Label13 9990 1170 800 220 size=9 align=right text=長さ(ｍ)
text Label5 3240 1170 650 220 size=9 align=right text=本数
text Label14 10840 1170 650 220 size=9 align=right text=本数
text Label6 4740 1170 1050 220 size=9 align=right text=長さ計(ｍ)
text Label15 12340 1170 1050 220 size=9 align=right text=長さ計(ｍ)
text Label10 5840 1170 750 220 size=9 align=right text=単重
text Label17 13440 1170 750 220 size=9 align=right text=単重
text Label9 6640 1170 950 220 size=9 align=right text=重量(kg)
text Label16 14240 1170 950 220 size=9 align=right text=重量(kg)
section Detail 226
text DT_fld材種1 40 10 1650 206 size=9 align=left
text DT_fld材種2 7640 10 1650 206 size=9 align=left
text DT_fld径1 1740 10 600 206 size=9 align=left
text DT_fld径2 9340 10 600 206 size=9 align=left
text DT_fld長さ1 2390 10 800 206 size=9 align=right
text DT_fld長さ2 9990 10 800 206 size=9 align=right
text DT_fld本数1 3240 10 650 206 size=9 align=right
text DT_fld本数2 10840 10 650 206 size=9 align=right
text DT_fld計1 3940 10 750 206 size=9 align=center
text DT_fld計2 11540 10 750 206 size=9 align=center
text DT_fld長さ計1 4740 10 1050 206 size=9 align=right
text DT_fld長さ計2 12340 10 1050 206 size=9 align=right
text DT_fld単重1 5840 10 750 206 size=9 align=right
text DT_fld単重2 13440 10 750 206 size=9 align=right
text DT_fld重量1 6640 10 950 206 size=9 align=right
text DT_fld重量2 14240 10 950 206 size=9 align=right
line Line_Left 0 0 0 226 style=solid weight=1
line Line7 7600 0 7600 226 style=solid weight=1
line Line_Right 15200 0 15200 226 style=solid weight=1
line DT_LH_Bttm 0 224 15200 224 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// A line reads as a product: 超面積, 個所, 倍数 and the result 面積 stand in that order, with the narrow
// boxes X1, X2 and X3 in the gaps. X1 runs from 6620 to 6780, between 超面積 ending at 6580 and 個所
// starting at 6820. The X boxes and the heading PH_fld超面積 have no fixed text and must be filled in
// with the data.
const char* smallFrame() {
  static const std::string text = R"(# 小口型枠集計表: the end formwork of every element, floor by floor, with subtotals
layout 小口型枠集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1460) +
    R"(text PH_fld躯体区分 30 480 8000 225 size=9
text PH_fld集計部位 30 780 8000 240 size=10
line Line1 0 1100 9282 1100 style=solid weight=1
line Line2 0 1440 9282 1440 style=solid weight=1
line Line4 0 1100 0 1440 style=solid weight=1
line Line5 9282 1100 9282 1440 style=solid weight=1
text PH_fld超面積 5500 1170 1300 220 size=9 align=center
text Label1 0 1170 700 220 size=9 align=center text=階
text Label2 700 1170 800 220 size=9 align=center text=接続部位
text Label3 1500 1170 1500 220 size=9 align=center text=型枠種別
text Label5 3000 1170 1300 220 size=9 align=center text=記号
text Label6 4300 1170 1200 220 size=9 align=center text=通り名
text Label10 6800 1170 600 220 size=9 align=center text=個所
text Label9 7600 1170 600 220 size=9 align=center text=倍数
text Label8 8400 1170 842 220 size=9 align=center text=面積(㎡)
section Detail 226
text DT_fld階 20 10 660 206 size=9 align=center
text DT_fld接続部位 720 10 760 206 size=9 align=center
text DT_fld型枠種別 1520 10 1460 206 size=9 align=left
text DT_fld記号 3020 10 1260 206 size=9 align=left
text DT_fld通り名 4320 10 1160 206 size=9 align=left
text DT_fld超面積 5520 10 1060 206 size=9 align=right
text DT_fldX1 6620 10 160 206 size=9 align=center
text DT_fld個所 6820 10 560 206 size=9 align=right
text DT_fldX2 7420 10 160 206 size=9 align=center
text DT_fld倍数 7620 10 560 206 size=9 align=right
text DT_fldX3 8220 10 160 206 size=9 align=center
text DT_fld面積 8420 10 802 206 size=9 align=right
line Line_Left 0 0 0 226 style=solid weight=1
line Line_Right 9282 0 9282 226 style=solid weight=1
line DT_LH_Bttm 0 224 9282 224 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// Each detail box starts 40 right of its column and is 80 narrower, which keeps 40 clear on both
// sides: 計算式 spans 3700 to 6300 in the head, its box 3740 to 6260. Only the outer edges have
// vertical rules, so these gaps are what parts the columns.
const char* kosyoTotal() {
  static const std::string text = R"(# 高所型枠集計表: the formwork at height per floor, element and mark, with subtotals
layout 高所型枠集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
)" +
    pageHeaderSection(1120) +
    R"(text PH_fld躯体区分 30 480 7000 225 size=9
line Line4 0 800 7600 800 style=solid weight=1
line Line5 0 1100 7600 1100 style=solid weight=1
line Line1 0 800 0 1100 style=solid weight=1
line Line6 7600 800 7600 1100 style=solid weight=1
text Label1 0 850 800 220 size=9 align=center text=階
text Label3 800 850 1400 220 size=9 align=center text=部位記号
text Label10 2200 850 1500 220 size=9 align=center text=通り名
text Label11 3700 850 2600 220 size=9 align=center text=計算式
text Label9 6300 850 1300 220 size=9 align=center text=数量（㎡）
section Detail 226
text DT_fld階 40 10 720 206 size=9 align=center
text DT_fld部位記号 840 10 1320 206 size=9 align=left
text DT_fld通り名 2240 10 1420 206 size=9 align=left
text DT_fld計算式 3740 10 2520 206 size=9 align=left
text DT_fld数量 6340 10 1220 206 size=9 align=right
line Line_Left 0 0 0 226 style=solid weight=1
line Line_Right 7600 0 7600 226 style=solid weight=1
line DT_LH_Bttm 0 224 7600 224 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// The head has two rows, so its rules have two heights. A rule from 520 to 1080 opens a group such
// as 基礎台数, one from 800 parts the columns inside it. The fourteen data columns are 900 wide each:
// 1000 + 14 * 900 = 13600, the right edge.
const char* storeyComposition() {
  // An inner rule has the number of the caption to its right, so numbers are missing where a
  // caption stands beneath a group's caption: Label4 lies under Label3 and needs no rule of its
  // own. headColumns counts without gaps and draws one caption row, so it can't produce this head.
  static const std::string text = layoutHead("階構成表: the storey table's figures beside the counted ones, a storey a line", "階構成表", 36) +
    pageHeaderSection(1100) +
    R"(line PH_LH_Top 0 520 13600 520 style=solid weight=1
line PH_LH_Mdl 1000 800 13600 800 style=solid weight=1
line PH_LH_Bttm 0 1080 13600 1080 style=solid weight=1
line PH_LV0 0 520 0 1080 style=solid weight=1
text Label1 30 570 940 220 size=9 align=center text=階
text Label2 30 830 940 220 size=9 align=center text=(階垂直)
line PH_LV3 1000 520 1000 1080 style=solid weight=1
text Label3 1030 570 1740 220 size=9 align=center text=基礎台数
text Label4 1030 830 840 220 size=9 align=center text=IN
line PH_LV5 1900 800 1900 1080 style=solid weight=1
text Label5 1930 830 840 220 size=9 align=center text=拾い
line PH_LV6 2800 520 2800 1080 style=solid weight=1
text Label6 2830 570 1740 220 size=9 align=center text=柱台数
text Label7 2830 830 840 220 size=9 align=center text=IN
line PH_LV8 3700 800 3700 1080 style=solid weight=1
text Label8 3730 830 840 220 size=9 align=center text=拾い
line PH_LV9 4600 520 4600 1080 style=solid weight=1
text Label9 4630 570 2640 220 size=9 align=center text=大梁延長
text Label10 4630 830 840 220 size=9 align=center text=IN
line PH_LV11 5500 800 5500 1080 style=solid weight=1
text Label11 5530 830 840 220 size=9 align=center text=拾い
line PH_LV12 6400 800 6400 1080 style=solid weight=1
text Label12 6430 830 840 220 size=9 align=center text=台数
line PH_LV13 7300 520 7300 1080 style=solid weight=1
text Label13 7330 570 2640 220 size=9 align=center text=小梁延長
text Label14 7330 830 840 220 size=9 align=center text=IN
line PH_LV15 8200 800 8200 1080 style=solid weight=1
text Label15 8230 830 840 220 size=9 align=center text=拾い
line PH_LV16 9100 800 9100 1080 style=solid weight=1
text Label16 9130 830 840 220 size=9 align=center text=台数
line PH_LV17 10000 520 10000 1080 style=solid weight=1
text Label17 10030 570 1740 220 size=9 align=center text=スラブ面積
text Label18 10030 830 840 220 size=9 align=center text=IN
line PH_LV19 10900 800 10900 1080 style=solid weight=1
text Label19 10930 830 840 220 size=9 align=center text=拾い
line PH_LV20 11800 520 11800 1080 style=solid weight=1
text Label20 11830 570 1740 220 size=9 align=center text=壁延長
text Label21 11830 830 840 220 size=9 align=center text=IN
line PH_LV22 12700 800 12700 1080 style=solid weight=1
text Label22 12730 830 840 220 size=9 align=center text=拾い
line PH_LV23 13600 520 13600 1080 style=solid weight=1
section Detail 227
text fld階 60 10 880 206 size=9 align=center
text fld基礎IN 1060 10 780 206 size=9 align=right
text fld基礎拾い 1960 10 780 206 size=9 align=right
text fld柱IN 2860 10 780 206 size=9 align=right
text fld柱拾い 3760 10 780 206 size=9 align=right
text fld大梁IN 4660 10 780 206 size=9 align=right
text fld大梁拾い 5560 10 780 206 size=9 align=right
text fld大梁台数 6460 10 780 206 size=9 align=right
text fld小梁IN 7360 10 780 206 size=9 align=right
text fld小梁拾い 8260 10 780 206 size=9 align=right
text fld小梁台数 9160 10 780 206 size=9 align=right
text fldスラブIN 10060 10 780 206 size=9 align=right
text fldスラブ拾い 10960 10 780 206 size=9 align=right
text fld壁IN 11860 10 780 206 size=9 align=right
text fld壁拾い 12760 10 780 206 size=9 align=right
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Right 13600 0 13600 227 style=solid weight=1
line Line_Bottom 0 226 13600 226 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

// The head comes from headColumns, while the detail boxes are written out and must follow it: a
// column's box starts 45 right of its rule and is 90 narrower than the column. 項目名 runs from 2080
// to 4880, so its box starts at 2125 and is 2800 - 90 = 2710 wide.
const char* errorList() {
  // fld区分名 is the heading over a group and takes 3000 twips from 60 on, across the boxes of the
  // first columns up to 項目名. A detail line can therefore carry the heading or a finding; with both
  // filled they would print over each other.
  static const std::string text = layoutHead("エラーリスト: the input checks' findings under a heading per input table, the counts last", "エラーリスト", 38) +
    pageHeaderSection(840) +
    R"(line PH_LH_Top 0 520 15400 520 style=solid weight=1
line PH_LH_Bttm 0 820 15400 820 style=solid weight=1
)" + headColumns(520, 820, 570, {{0, "区分"}, {420, "SEQ"}, {980, "ｶﾗﾑ"}, {2080, "項目名"}, {4880, "ﾚﾍﾞﾙ"}, {5440, "ｴﾗｰ№"},
                   {6200, "ｴﾗｰﾒｯｾｰｼﾞ"}, {10800, "ｴﾗｰ対処"}}, 15400) + R"(section Detail 227
text fld区分名 60 10 3000 206 size=9
text fld区分 45 10 330 206 size=9 align=center
text fldSEQ 465 10 470 206 size=9 align=right
text fldカラム 1025 10 1010 206 size=9 align=left
text fld項目名 2125 10 2710 206 size=9 align=left
text fldレベル 4925 10 470 206 size=9 align=center
text fldエラーNO 5485 10 670 206 size=9 align=left
text fldメッセージ 6245 10 4510 206 size=9 align=left
text fld対処 10845 10 4510 206 size=9 align=left
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Right 15400 0 15400 227 style=solid weight=1
line Line_Bottom 0 226 15400 226 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text.c_str();
}

namespace {

// Serves calcSheet and exteriorCalcSheet, which differ in name alone. PH_LV and DT_LV take the
// same list of positions, once for the head from 720 to 1240 and once for the detail from 0 to
// 227, so edit both lists together.
std::string calcSheetText(const char* name) {
  // Some detail boxes share their space: DT_fldID lies on DT_fld記号, and DT_fldコンクリ連 (3600 to 4300)
  // lies on the formula box, which runs from 1790 to 4790, so filling both on one line overprints.
  // The middle rule begins at 1750 because 階 and 記号 have a single caption over both rows. With
  // 1250 + 38 * 227 + 420 = 10296 of 10716 twips used, one more line would fit, not two.
  return layoutHead(std::string(name) + ": the result rows a take-off item a block, concrete, formwork and rebar side by side", name, 38) +
    pageHeaderSection(1250) + R"(text PH_fld部位名称 30 430 4500 225 size=9 align=left
text DT_fld躯体区分 5000 430 5000 225 size=9 align=left
line PH_LH_Top 0 720 15100 720 style=solid weight=1
line PH_LH_Mdl 1750 960 15100 960 style=solid weight=1
line PH_LH_Bttm 0 1240 15100 1240 style=solid weight=1
)" + verticalRules("PH_LV", 0, {0, 500, 1750, 5650, 9550, 15100}, 720, 1240) + R"(text Label1 30 850 440 220 size=9 align=center text=階
text Label2 530 850 1190 220 size=9 align=center text=記号
text Label3 1780 745 3840 220 size=9 align=center text=コンクリート　(m3)
text Label4 5680 745 3840 220 size=9 align=center text=型　　枠　(㎡)
text Label5 9580 745 5490 220 size=9 align=center text=鉄　　筋　(ｍ)
text Label6 9580 995 1300 220 size=9 align=left text=名称
text Label48 11215 995 600 220 size=9 align=left text=径
section Detail 227
text DT_fld階 30 10 460 206 size=9 align=left
text DT_fld記号 530 10 1200 206 size=9 align=left
text DT_fldID 530 30 1200 190 size=9 align=left
text DT_fldコンクリ式 1790 10 3000 206 size=9 align=left
text DT_fldコンクリ数 4790 10 830 206 size=9 align=right
text DT_fldコンクリ連 3600 30 700 190 size=9 align=right
text DT_fldコンクリ台 4350 30 800 190 size=9 align=right
text DT_fld型枠式 5690 10 3000 206 size=9 align=left
text DT_fld型枠数 8690 10 830 206 size=9 align=right
text DT_fld鉄筋名称 9595 10 2300 206 size=9 align=left
text DT_fld鉄筋長 11850 30 580 190 size=9 align=right
text DT_fld鉄筋式 12470 10 1800 206 size=9 align=left
text DT_fld鉄筋数 14250 10 820 206 size=9 align=right
)" + verticalRules("DT_LV", 0, {0, 500, 1750, 5650, 9550, 15100}, 0, 227) + R"(line DT_LH_Bttm 0 226 15100 226 style=solid weight=1 hidden
)" + pageFooterSection();
}


// The calcSheetText plan with a seventh rule and a column for 明細式 from 13250 to 15250. The
// concrete and formwork columns shrink from 3900 to 3350, the rebar column from 5550 to 4950, and
// their boxes drop to size 8. The control names are kept and DT_fld明細式 is added, but PH_LV5 is now
// the rule before the added column, and PH_LV6 closes the table.
std::string formulaSheetText(const char* name) {
  return layoutHead(std::string(name) + ": the calculation sheet with every bar's length broken down", name, 38) +
    pageHeaderSection(1250) + R"(text PH_fld部位名称 30 430 4500 225 size=9 align=left
text DT_fld躯体区分 5000 430 5000 225 size=9 align=left
line PH_LH_Top 0 720 15250 720 style=solid weight=1
line PH_LH_Mdl 1600 960 13250 960 style=solid weight=1
line PH_LH_Bttm 0 1240 15250 1240 style=solid weight=1
)" + verticalRules("PH_LV", 0, {0, 500, 1600, 4950, 8300, 13250, 15250}, 720, 1240) + R"(text Label1 30 850 440 220 size=9 align=center text=階
text Label2 530 850 1040 220 size=9 align=center text=記号
text Label3 1630 745 3290 220 size=9 align=center text=コンクリート　(m3)
text Label4 4980 745 3290 220 size=9 align=center text=型　　枠　(㎡)
text Label5 8330 745 4890 220 size=9 align=center text=鉄　　筋　(ｍ)
text Label6 8330 995 1300 220 size=9 align=left text=名称
text Label48 9780 995 600 220 size=9 align=left text=径
text Label49 13280 850 1940 220 size=7 align=center text=鉄筋根拠(基本長+定着+継手)
section Detail 227
text DT_fld階 30 10 460 206 size=9 align=left
text DT_fld記号 530 10 1060 206 size=9 align=left
text DT_fldID 530 30 1060 190 size=9 align=left
text DT_fldコンクリ式 1630 10 2600 206 size=8 align=left
text DT_fldコンクリ数 4230 10 700 206 size=8 align=right
text DT_fldコンクリ連 3050 30 650 190 size=8 align=right
text DT_fldコンクリ台 3750 30 750 190 size=8 align=right
text DT_fld型枠式 4980 10 2600 206 size=8 align=left
text DT_fld型枠数 7580 10 700 206 size=8 align=right
text DT_fld鉄筋名称 8340 10 2000 206 size=8 align=left
text DT_fld鉄筋長 10300 30 500 190 size=8 align=right
text DT_fld鉄筋式 10830 10 1700 206 size=8 align=left
text DT_fld鉄筋数 12530 10 700 206 size=8 align=right
text DT_fld明細式 13280 10 1950 206 size=8 align=left
)" + verticalRules("DT_LV", 0, {0, 500, 1600, 4950, 8300, 13250, 15250}, 0, 227) + R"(line DT_LH_Bttm 0 226 15250 226 style=solid weight=1 hidden
)" + pageFooterSection();
}

}  // namespace

// The builder's string is kept in a static of this function, apart from the one in
// exteriorCalcSheet, so both pointers can be in use at the same time.
const char* calcSheet() {
  static const std::string text = calcSheetText("計算書");
  return text.c_str();
}

const char* exteriorCalcSheet() {
  static const std::string text = calcSheetText("外構計算書");
  return text.c_str();
}

// Passes the same name as calcSheet, so the two texts carry the same layout name; code that looked
// a layout up by that name could not tell them apart.
const char* formulaCalcSheet() {
  static const std::string text = formulaSheetText("計算書");
  return text.c_str();
}

const char* exteriorFormulaCalcSheet() {
  static const std::string text = formulaSheetText("外構計算書");
  return text.c_str();
}

namespace {

// The bar lines of both data lists: the right half from 7700 twips, its captions, and in the
// formula form the bar formula after it under its own caption.
const char* const kBarCaptions = R"(text Label20 7730 800 1150 220 size=9 align=center text=名称
text Label21 8900 800 1050 220 size=9 align=center text=材種
text Label22 9970 800 420 220 size=9 align=center text=  径
text Label23 10420 540 2340 220 size=9 align=center text=鉄　筋　計　算
text Label24 10420 800 1140 220 size=9 align=center text=長　さ
text Label25 11570 800 450 220 size=9 align=center text=本数
text Label26 12030 800 730 220 size=9 align=center text=数　量
line PH_LV7 7700 500 7700 1060 style=solid weight=1
)";
// A line reads as length times count equals quantity: 長さ, 鉄筋x, 本数, 鉄筋eq, 数量 from left to right.
// The two sign boxes have no fixed text, so they are filled with the data and can stay blank. 合計長
// and 長さ share one caption, which spans 10420 to 11560.
const char* const kBarFields = R"(text DT_fld名称 7730 10 1150 205 size=8 align=left
text DT_fld材種 8900 10 1050 205 size=8 align=left
text DT_fld径 9970 10 420 205 size=8 align=right
text DT_fld合計長 10420 10 560 205 size=8 align=right
text DT_fld長さ 11000 10 560 205 size=8 align=right
text DT_fld鉄筋x 11570 10 80 205 size=8 align=left
text DT_fld本数 11660 10 360 205 size=8 align=right
text DT_fld鉄筋eq 12030 10 80 205 size=8 align=left
text DT_fld数量 12120 10 640 205 size=8 align=right
line Line7 7700 0 7700 225 style=solid weight=1
)";
// Begins at 12800, where the table without formulas has its right border. Line9 in the field text
// below must stay at the same position, so that the rule runs on from the head into the detail.
const char* const kBarFormulaCaption = R"(text Label60 12830 640 2300 220 size=9 align=center text=鉄筋計算式
line PH_LV9 12800 500 12800 1060 style=solid weight=1
)";
const char* const kBarFormulaField = R"(text DT_fld明細式 12830 10 2300 205 size=8 align=left
line Line9 12800 0 12800 225 style=solid weight=1
)";

// Joins one list's own captions and fields with the shared bar half. Both own texts have to end in
// a newline and keep left of 7700, where the bar half begins. With the top margin at 411 a page
// has 11906 - 411 - 907 = 10588 twips, of which 38 lines use 1080 + 38 * 225 + 420 = 10050.
std::string dataListText(const std::string& name, int lines, const char* ownCaptions, const char* ownFields, bool formula) {
  // The right edge, kept as text since it is only spliced into lines. The formula column adds
  // 2360, and the horizontal rules and the right border built from this value widen with it.
  const std::string right = std::to_string(formula ? 15160 : 12800);
  const auto rule = [&](const char* n, int y) { return std::string("line ") + n + " 0 " + std::to_string(y) + " " + right + " " + std::to_string(y) + " style=solid weight=1\n"; };
  const auto border = [&](const char* n, int y1, int y2) {
    return std::string("line ") + n + " " + right + " " + std::to_string(y1) + " " + right + " " + std::to_string(y2) + " style=solid weight=1\n";
  };
  // The order matters at "section Detail 225": what comes before it is the head, what follows is
  // the detail line. The formula caption and field hang on the same flag that set the right edge,
  // so column and border can't get out of step.
  return layoutHead(name + (formula ? " with the bar formulas" : "") + ": a block an item, its data on the left, its bars on the right", name, lines, 411) +
         pageHeaderSection(1080) + ownCaptions + kBarCaptions + (formula ? kBarFormulaCaption : "") + rule("PH_LH_Top", 500) +
         rule("PH_LH_Bttm", 1060) + "line PH_LV0 0 500 0 1060 style=solid weight=1\n" + border("PH_LVR", 500, 1060) + "section Detail 225\n" +
         ownFields + kBarFields + (formula ? kBarFormulaField : "") + "line DT_LVLeft 0 0 0 225 style=solid weight=1\n" + border("DT_LV9", 0, 225) +
         "line DT_LH_Bttm 0 224 " + right + " 224 style=solid weight=1 hidden\n" + pageFooterSection();
}

// One caption covers the data from 1450 to 7650, as the floor boxes beneath it overlap and fit no
// fixed columns.
const char* const kFloorCaptions = R"(text Label1 30 640 880 220 size=9 align=center text=記号
text Label2 960 540 440 220 size=9 align=center text=階
text Label3 940 800 490 220 size=8 align=center text=(1)(2)
text Label4 1450 640 6200 220 size=9 align=center text=面　積　当　り　資　料
)";
// Many of these boxes overlap and can't all be filled on one line: 内法短辺 and 強度 both start at 3330,
// 資料径 and オムニア厚見出し both at 2800. The 内法 boxes form a product of 短辺, 長辺 and the two 連続 boxes, with
// signs at 3810, 4370 and 4690, the eq box at 5010 and the area out at 6900. Before adding a box,
// check which others can stand on the same line.
const char* const kFloorFields = R"(text DT_fld記号 30 10 880 205 size=8 align=left
text DT_fld階 960 10 440 205 size=8 align=left
text DT_fld見出し 1450 10 4400 205 size=8 align=left
text DT_fld内法短辺 3330 10 480 205 size=8 align=right
text DT_fld内法x1 3810 10 80 205 size=8 align=left
text DT_fld内法長辺 3890 10 480 205 size=8 align=right
text DT_fld内法x2 4370 10 80 205 size=8 align=left
text DT_fld短辺連続 4450 10 240 205 size=8 align=right
text DT_fld内法x3 4690 10 80 205 size=8 align=left
text DT_fld長辺連続 4770 10 240 205 size=8 align=right
text DT_fld内法eq 5010 10 80 205 size=8 align=left
text DT_fld内法面積 6900 10 700 205 size=8 align=right
text DT_fld強度 3330 10 1840 205 size=8 align=left
text DT_fld面積比 5250 10 480 205 size=8 align=left
text DT_fld資料径 2800 10 400 205 size=8 align=left
text DT_fld長さ計 3250 10 640 205 size=8 align=right
text DT_fld資料sl 3900 10 80 205 size=8 align=left
text DT_fld面積 4450 10 560 205 size=8 align=right
text DT_fldオムニア厚見出し 2800 10 490 205 size=7 align=left
text DT_fldオムニア厚 3290 10 400 205 size=7 align=right
text DT_fld減厚分見出し 3720 10 490 205 size=7 align=left
text DT_fld減厚分 4210 10 400 205 size=7 align=right
text DT_fldかかり代見出し 4640 10 630 205 size=7 align=left
text DT_fldかかり代 5270 10 400 205 size=7 align=right
text DT_fld短辺ハンチ有無 5700 10 840 205 size=7 align=left
text DT_fld長辺ハンチ有無 6560 10 840 205 size=7 align=left
)";
// Label1 to Label10 here, Label20 onward in the bar captions and Label60 for the formula keep the
// control names of the joined head apart. A new caption should stay below Label20.
const char* const kRoughCaptions = R"(text Label1 30 640 880 220 size=9 align=center text=記号
text Label2 960 540 440 220 size=9 align=center text=階
text Label3 940 800 490 220 size=8 align=center text=(1)(2)
text Label4 1450 540 1970 220 size=9 align=center text=資　　料
text Label5 1450 800 720 220 size=9 align=center text=単　位
text Label6 2200 800 1200 220 size=9 align=center text=寸　法
text Label7 3480 640 1800 220 size=9 align=center text=種　別
text Label8 5400 540 2200 220 size=9 align=center text=単　位　当　り
text Label9 5400 800 1050 220 size=9 align=center text=数　量
text Label10 6500 800 1100 220 size=9 align=center text=資　料
line PH_LV5 3450 500 3450 1060 style=solid weight=1
)";
// Unlike the floor boxes these do not overlap, so one line can hold them all. Line5 continues
// PH_LV5 of the captions at 3450; the two have to move together.
const char* const kRoughFields = R"(text DT_fld記号 30 10 880 205 size=8 align=left
text DT_fld階 960 10 440 205 size=8 align=left
text DT_fld単位 1450 10 720 205 size=8 align=left
text DT_fld寸法 2200 10 1200 205 size=8 align=left
text DT_fld単位種別 3480 10 1800 205 size=8 align=left
text DT_fld単位数量 5400 10 1000 205 size=8 align=right
text DT_fld単位資料 6500 10 1100 205 size=8 align=right
line Line5 3450 0 3450 225 style=solid weight=1
)";

}  // namespace

const char* floorData() {
  static const std::string text = dataListText("床資料リスト", 38, kFloorCaptions, kFloorFields, false);
  return text.c_str();
}

// Takes the same captions, fields and 38 lines a page as floorData; the count is written in both
// calls, so change it in both to keep the two forms alike.
const char* floorFormulaData() {
  static const std::string text = dataListText("床資料リスト", 38, kFloorCaptions, kFloorFields, true);
  return text.c_str();
}

const char* roughData() {
  static const std::string text = dataListText("雑資料リスト", 37, kRoughCaptions, kRoughFields, false);
  return text.c_str();
}

// Beyond roughData this text has Label60, DT_fld明細式 and their rules, and its right border is at
// 15160. Both rough forms hold 37 lines a page, one fewer than the floor lists.
const char* roughFormulaData() {
  static const std::string text = dataListText("雑資料リスト", 37, kRoughCaptions, kRoughFields, true);
  return text.c_str();
}

// 長さ and 個所 are given caption widths of 840 and 540 in place of the 1040 and 740 that headColumns
// would work out. This leaves room at their right for the sign boxes: the caption of 長さ ends at
// 5870, DT_fldX1 runs from 5900 to 6000, and the next rule follows at 6100.
const char* wallSlitSheet() {
  // The last rule is named PH_LVR by the final argument; without it the ten columns would make it
  // PH_LV10.
  static const std::string text = layoutHead("壁スリット計算書: every wall slit a line, each division on pages of its own", "壁スリット計算書", 37) +
    pageHeaderSection(1120) + R"(text PH_fld躯体区分 30 480 7000 225 size=9 align=left
line PH_LH_Top 0 800 9600 800 style=solid weight=1
line PH_LH_Bttm 0 1100 9600 1100 style=solid weight=1
)" + headColumns(800, 1100, 850, {{0, "階"}, {700, "記号"}, {2000, "通り名"}, {3300, "垂直水平"}, {4200, "壁厚"}, {5000, "長さ", 840},
                   {6100, "個所", 540}, {6900, "計(m)"}, {7900, "ｽﾘｯﾄ厚"}, {8700, "ＩＤ"}}, 9600, "PH_LVR") + R"(section Detail 227
text DT_fld階 45 10 610 206 size=9 align=center
text DT_fld記号 745 10 1210 206 size=9 align=left
text DT_fld通り名 2045 10 1210 206 size=9 align=left
text DT_fld垂直水平 3345 10 810 206 size=9 align=center
text DT_fld壁厚 4245 10 710 206 size=9 align=right
text DT_fld長さ 5045 10 810 206 size=9 align=right
text DT_fld個所 6145 10 510 206 size=9 align=right
text DT_fld計 6945 10 910 206 size=9 align=right
text DT_fldスリット厚 7945 10 710 206 size=9 align=right
text DT_fldID 8745 10 810 206 size=9 align=right
text DT_fldX1 5900 10 100 206 size=9 align=left
text DT_fldX3 6700 10 100 206 size=9 align=left
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Right 9600 0 9600 227 style=solid weight=1
line DT_LH_Bttm 0 226 9600 226 style=solid weight=1 hidden
)" + pageFooterSection();
  return text.c_str();
}

namespace {

// Gives hairpinSheet and trestleSheet the same table, so a change here reaches both. A box starts
// 45 right of its column and is 90 narrower: 記号 from 700 to 2000 gets 745 and 1300 - 90 = 1210.
// The width 6000 is repeated in the horizontal rules, the closing rule and Line_Right, which must
// agree.
std::string beamItemSheetText(const char* name) {
  return layoutHead(std::string(name) + ": a beam's item a line, each division on pages of its own", name, 37) +
    pageHeaderSection(1120) + R"(text PH_fld躯体区分 30 480 7000 225 size=9 align=left
line PH_LH_Top 0 800 6000 800 style=solid weight=1
line PH_LH_Bttm 0 1100 6000 1100 style=solid weight=1
)" + headColumns(800, 1100, 850, {{0, "階"}, {700, "記号"}, {2000, "通り名"}, {3300, "梁巾"}, {4200, "梁成"}, {5100, "個数"}}, 6000, "PH_LVR") + R"(section Detail 227
text DT_fld階 45 10 610 206 size=9 align=center
text DT_fld記号 745 10 1210 206 size=9 align=left
text DT_fld通り名 2045 10 1210 206 size=9 align=left
text DT_fld梁巾 3345 10 810 206 size=9 align=right
text DT_fld梁成 4245 10 810 206 size=9 align=right
text DT_fld個数 5145 10 810 206 size=9 align=right
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Right 6000 0 6000 227 style=solid weight=1
line DT_LH_Bttm 0 226 6000 226 style=solid weight=1 hidden
)" + pageFooterSection();
}

}  // namespace

const char* hairpinSheet() {
  static const std::string text = beamItemSheetText("ＳＲＣかんざし筋計算書");
  return text.c_str();
}

const char* trestleSheet() {
  static const std::string text = beamItemSheetText("鉄筋架台計算書");
  return text.c_str();
}

// Two halves of eight columns, the right one 6650 further on: 部位記号 at 600 and 7250, 数量 at 5650 and
// 12300. A caption pairs with the one numbered 8 higher, and the detail names end in 1 or 2. Rule,
// caption and box are written out and have to be moved in both halves. Rules count from PH_LV1
// here, whereas headColumns would start at PH_LV0.
const char* teichakuPlateSheet() {
  static const std::string text = layoutHead("定着プレート計算書: the anchor plates two to a line, a group a division and PC division", "定着プレート計算書", 35) +
    pageHeaderSection(1120) + R"(text PH_fld区分_分類 30 480 8000 225 size=9 align=left
line PH_LH_Top 0 800 13300 800 style=solid weight=1
line PH_LH_Bttm 0 1100 13300 1100 style=solid weight=1
line PH_LV1 0 800 0 1100 style=solid weight=1
text Label1 30 850 540 220 size=9 align=center text=階
line PH_LV2 600 800 600 1100 style=solid weight=1
text Label2 630 850 840 220 size=9 align=center text=部位記号
line PH_LV3 1500 800 1500 1100 style=solid weight=1
text Label3 1530 850 1140 220 size=9 align=center text=通り名
line PH_LV4 2700 800 2700 1100 style=solid weight=1
text Label4 2730 850 1140 220 size=9 align=center text=    材種
line PH_LV5 3900 800 3900 1100 style=solid weight=1
text Label5 3930 850 590 220 size=9 align=center text=径
line PH_LV6 4550 800 4550 1100 style=solid weight=1
text Label6 4580 850 440 220 size=9 align=center text=個数
line PH_LV7 5050 800 5050 1100 style=solid weight=1
text Label7 5080 850 540 220 size=9 align=center text=倍数
line PH_LV8 5650 800 5650 1100 style=solid weight=1
text Label8 5680 850 940 220 size=9 align=center text=数量
line PH_LV9 6650 800 6650 1100 style=solid weight=1
text Label9 6680 850 540 220 size=9 align=center text=階
line PH_LV10 7250 800 7250 1100 style=solid weight=1
text Label10 7280 850 840 220 size=9 align=center text=部位記号
line PH_LV11 8150 800 8150 1100 style=solid weight=1
text Label11 8180 850 1140 220 size=9 align=center text=通り名
line PH_LV12 9350 800 9350 1100 style=solid weight=1
text Label12 9380 850 1140 220 size=9 align=center text=    材種
line PH_LV13 10550 800 10550 1100 style=solid weight=1
text Label13 10580 850 590 220 size=9 align=center text=径
line PH_LV14 11200 800 11200 1100 style=solid weight=1
text Label14 11230 850 440 220 size=9 align=center text=個数
line PH_LV15 11700 800 11700 1100 style=solid weight=1
text Label15 11730 850 540 220 size=9 align=center text=倍数
line PH_LV16 12300 800 12300 1100 style=solid weight=1
text Label16 12330 850 940 220 size=9 align=center text=数量
line PH_LVR 13300 800 13300 1100 style=solid weight=1
section Detail 227
text DT_fld階1 45 10 510 206 size=9 align=center
text DT_fld部位記号1 645 10 810 206 size=9 align=left
text DT_fld通り名1 1545 10 1110 206 size=9 align=left
text DT_fld材種1 2745 10 1110 206 size=9 align=left
text DT_fld径1 3945 10 560 206 size=9 align=left
text DT_fld個数1 4595 10 410 206 size=9 align=right
text DT_fld倍数1 5095 10 510 206 size=9 align=left
text DT_fld数量1 5695 10 910 206 size=9 align=left
text DT_fld階2 6695 10 510 206 size=9 align=center
text DT_fld部位記号2 7295 10 810 206 size=9 align=left
text DT_fld通り名2 8195 10 1110 206 size=9 align=left
text DT_fld材種2 9395 10 1110 206 size=9 align=left
text DT_fld径2 10595 10 560 206 size=9 align=left
text DT_fld個数2 11245 10 410 206 size=9 align=right
text DT_fld倍数2 11745 10 510 206 size=9 align=left
text DT_fld数量2 12345 10 910 206 size=9 align=left
line Line_Left 0 0 0 227 style=solid weight=1
line Line_Mid 6650 0 6650 227 style=solid weight=1
line Line_Right 13300 0 13300 227 style=solid weight=1
line DT_LH_Bttm 0 226 13300 226 style=solid weight=1 hidden
)" + pageFooterSection();
  return text.c_str();
}

namespace {

// The header of the reports a screen runs by itself: title, project, date and page number.
std::string selfRunHeaderSection(int height) {
  // Puts the boxes where pageHeaderSection has them by default but names them Label1, Title and
  // Label2; ActPage alone keeps its name. Layouts on this header must not use Label1 or Label2 for
  // their captions: rebarNameList starts at Label10, earthworkItemTotal at Label3.
  return "section PageHeader " + std::to_string(height) +
         "\ntext Label1 0 60 5600 330 size=12 align=left\ntext Title 5200 60 5600 300 size=10 align=center\n"
         "text Label2 10900 60 2500 300 size=9 align=right\ntext ActPage 13500 60 1900 300 size=9 align=right\n";
}

}  // namespace

// A line holds three bars and two miscellaneous names side by side. The bar groups are 4000 wide
// (BUI1 at 30, BUI2 at 4030, BUI3 at 8030), the two at the right 1550 (HAN1 at 12030, HAN2 at
// 13580). Fifty lines thus take up to 150 bars and 100 miscellaneous names.
const char* rebarNameList() {
  // The rows are just 175 high, which lets fifty of them fit: 1080 + 50 * 175 + 420 = 10250 of
  // 10716 twips.
  static const std::string text = layoutHead("計算書鉄筋名称: the bars' names three to a line, the miscellaneous names beside them on the first page",
                                             "計算書鉄筋名称", 50) +
                                  selfRunHeaderSection(1080) + R"(text LabelAuto 0 520 12000 220 size=9 align=center text=自 動 計 算 さ れ る 鉄 筋 名 称
text LabelMisc 12000 520 3100 220 size=9 align=center text=雑 拾 い の 鉄 筋 名 称
line PH_LH_Top 0 480 15100 480 style=solid weight=1
line PH_LH_Mdl 0 760 15100 760 style=solid weight=1
line PH_LH_Bttm 0 1060 15100 1060 style=solid weight=1
text Label10 20 800 410 220 size=8 align=center text=部位
text Label20 470 800 1610 220 size=8 align=center text=標準名称
text Label30 2120 800 1160 220 size=8 align=center text=変更名称
text Label40 3320 800 660 220 size=8 align=center text=旧名称
line PH_LV0 0 480 0 1060 style=solid weight=1
text Label50 4020 800 410 220 size=8 align=center text=部位
text Label60 4470 800 1610 220 size=8 align=center text=標準名称
text Label70 6120 800 1160 220 size=8 align=center text=変更名称
text Label80 7320 800 660 220 size=8 align=center text=旧名称
line PH_LV1 4000 480 4000 1060 style=solid weight=1
text Label90 8020 800 410 220 size=8 align=center text=部位
text Label100 8470 800 1610 220 size=8 align=center text=標準名称
text Label110 10120 800 1160 220 size=8 align=center text=変更名称
text Label120 11320 800 660 220 size=8 align=center text=旧名称
line PH_LV2 8000 480 8000 1060 style=solid weight=1
text Label130 12010 800 340 220 size=8 align=center text=名称
text Label140 12370 800 1160 220 size=8 align=center text=印刷名称
line PH_LV3 12000 480 12000 1060 style=solid weight=1
text Label150 13560 800 340 220 size=8 align=center text=名称
text Label160 13920 800 1160 220 size=8 align=center text=印刷名称
line PH_LV4 13550 480 13550 1060 style=solid weight=1
line PH_LVR 15100 480 15100 1060 style=solid weight=1
section Detail 175
text BUI1 30 0 390 170 size=8 align=left
text HYO1 480 0 1590 170 size=8 align=left
text HEN1 2130 0 1140 170 size=8 align=left
text KYU1 3330 0 640 170 size=8 align=left
line DT_LV0 0 0 0 175 style=solid weight=1
text BUI2 4030 0 390 170 size=8 align=left
text HYO2 4480 0 1590 170 size=8 align=left
text HEN2 6130 0 1140 170 size=8 align=left
text KYU2 7330 0 640 170 size=8 align=left
line DT_LV1 4000 0 4000 175 style=solid weight=1
text BUI3 8030 0 390 170 size=8 align=left
text HYO3 8480 0 1590 170 size=8 align=left
text HEN3 10130 0 1140 170 size=8 align=left
text KYU3 11330 0 640 170 size=8 align=left
line DT_LV2 8000 0 8000 175 style=solid weight=1
text HAN1 12030 0 290 170 size=8 align=left
text IN1 12380 0 1140 170 size=8 align=left
line DT_LV3 12000 0 12000 175 style=solid weight=1
text HAN2 13580 0 290 170 size=8 align=left
text IN2 13930 0 1140 170 size=8 align=left
line DT_LV4 13550 0 13550 175 style=solid weight=1
line DT_LVR 15100 0 15100 175 style=solid weight=1
line Under_Line 0 174 15100 174 style=solid weight=1 hidden
)" + pageFooterSection();
  return text.c_str();
}

// The bottom margin of 821 is the last argument, so the top margin before it is written out
// although 283 is its default. Nineteen lines of 420 need 1120 + 7980 + 420 = 9520 twips of the
// 10802 between the margins. The text is centred in these tall lines: 100 above, 220 for the box,
// 100 below.
const char* earthworkItemTotal() {
  static const std::string text = layoutHead("科目別集計表: a hand take-off sheet's item lines, an item on pages of its own", "科目別集計表", 19, 283, 821) +
                                  selfRunHeaderSection(1120) + R"(text KOUJI 30 480 8000 240 size=10 align=left
line PH_LH_Top 0 800 14500 800 style=solid weight=1
line PH_LH_Bttm 0 1100 14500 1100 style=solid weight=1
line PH_LV0 0 800 0 1100 style=solid weight=1
text Label3 30 850 3940 220 size=9 align=center text=名　称
line PH_LV1 4000 800 4000 1100 style=solid weight=1
text Label4 4030 850 3940 220 size=9 align=center text=規　格
line PH_LV2 8000 800 8000 1100 style=solid weight=1
text Label5 8030 850 1540 220 size=9 align=center text=数　量
line PH_LV3 9600 800 9600 1100 style=solid weight=1
text Label6 9630 850 840 220 size=9 align=center text=単位
line PH_LV4 10500 800 10500 1100 style=solid weight=1
text Label7 10530 850 3940 220 size=9 align=center text=備　考
line PH_LVR 14500 800 14500 1100 style=solid weight=1
section Detail 420
text Meisyou 60 100 3880 220 size=9 align=left
line DT_LV0 0 0 0 420 style=solid weight=1
text Kikaku 4060 100 3880 220 size=9 align=left
line DT_LV1 4000 0 4000 420 style=solid weight=1
text Suuryou 8060 100 1480 220 size=9 align=right
line DT_LV2 8000 0 8000 420 style=solid weight=1
text Tanni 9660 100 780 220 size=9 align=left
line DT_LV3 9600 0 9600 420 style=solid weight=1
text Bikou 10560 100 3880 220 size=9 align=left
line DT_LV4 10500 0 10500 420 style=solid weight=1
line DT_LVR 14500 0 14500 420 style=solid weight=1
line Line18 0 419 14500 419 style=solid weight=1 hidden
)" + pageFooterSection();
  return text.c_str();
}


namespace {

// One control a line of the outline's detail; t a text box, l a label with its fixed text.
std::string box(const std::string& name, int left, int top, int width, double size = 9, const char* align = "left") {
  // to_string writes six decimals, so 9 arrives as "9.000000" and is trimmed to "9" in two steps;
  // 7.5 would stay "7.5".
  std::string s = std::to_string(size);
  // The decimal point stops the cut of the zeros, so "10.000000" becomes "10." and not "1".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return "text " + name + " " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " 220 size=" + s +
         " align=" + align + "\n";
}
std::string label(const std::string& name, int left, int top, int width, const std::string& text, double size = 9,
                  const char* align = "left") {
  std::string s = box(name, left, top, width, size, align);
  // box ends its line with a newline; that one character has to go so that text= lands on the same
  // line, and a new one is added behind the text.
  s.pop_back();
  return s + " text=" + text + "\n";
}
std::string n(int i) { return std::to_string(i); }

// Eight caption and field pairs run down in steps of 420 from 300, so the last is at 300 + 7 * 420
// = 3240 and the ninth heading follows at 3660. caps and fields are matched by index and must keep
// the same order and the length the loop counts to.
std::string outlineHeaderPage() {
  // The marker comes first: controls count as this page's from here up to the next marker, so
  // nothing of the page may be put in front of it.
  std::string s = "text Page1 0 0 10 10 hidden\n";
  static const char* const caps[] = {"①工事No.", "②工事名称", "③用途", "④構造", "⑤階構成", "⑥建築面積", "⑦延床面積", "⑧延容積"};
  static const char* const fields[] = {"fld_工事NO", "fld_工事名称", "fld_用途", "fld_構造", "fld_階構成", "fld_建築面積", "fld_床延面積", "fld_延容積"};
  for (int i = 0; i < 8; ++i) s += label("P1_Label" + n(i + 1), 600, 300 + i * 420, 1800, caps[i]) + box(fields[i], 2600, 300 + i * 420, 8000);
  s += label("P1_Label9", 600, 3660, 1800, "⑨コメント");
  static const char* const rows[] = {"１", "２", "３", "４", "５"};
  // Names count from 1, the array from 0. A comment has two boxes, T in the narrow column at 1600
  // and C in the wide one at 3600, on rows from 4020 to 5460.
  for (int i = 1; i <= 5; ++i)
    s += label("P1_Comment" + n(i), 1200, 3660 + i * 360, 300, rows[i - 1]) +
         box("fld_Comment" + n(i) + "T", 1600, 3660 + i * 360, 1900) + box("fld_Comment" + n(i) + "C", 3600, 3660 + i * 360, 7600);
  s += label("P1_Label10", 600, 6300, 1800, "①計算基準") + box("fld_計算基準", 2600, 6300, 4000);
  s += label("P1_Label11", 600, 6720, 1800, "②計測する部材");
  for (int i = 1; i <= 3; ++i) s += box("fld_計測部材" + n(i), 2600 + (i - 1) * 1500, 6720, 1400);
  return s;
}

// Five blocks share the page: the three long ones at 0, 4700 and 8400, the two short ones above
// each other at 12100. Label prefixes do not follow the page number here: Page2 has P5_, Page3
// P2_, Page4 P3_ and Page5 P4_.
std::string outlineMaterialPage() {
  std::string s = "text Page2 0 0 10 10 hidden\n";
  s += label("P5_Label部位", 13900, 0, 500, "部位") + label("P5_Label壁", 14400, 0, 400, "壁") + label("P5_Label床", 14800, 0, 400, "床");
  // a block: its caption, its column captions (top: their row below the caption), then its lines
  struct Col {
    // A stem to which the line's number is appended: fld_鉄_Code gives fld_鉄_Code1 to fld_鉄_Code35.
    const char* field;
    const char* caption;
    int left, width;
  };
  const auto block = [&](const char* caption, const char* key, int x, int y, int lines, std::initializer_list<Col> cols, int top = 250) {
    s += label(std::string("P5_") + key, x, y, 2000, caption);
    for (const Col& c : cols) {
      // The caption is also part of the control's name. The column without one is named with 丸
      // instead, or its name would end in a bare underscore; its printed text stays empty.
      s += label(std::string("P5_") + key + "_" + (c.caption[0] ? c.caption : "丸"), x + c.left, y + top, c.width, c.caption, 8);
      for (int i = 1; i <= lines; ++i) s += box(std::string(c.field) + n(i), x + c.left, y + top + i * 240, c.width);
    }
  };
  // the three long blocks take their column captions a row lower, under the rebar block's "材種"
  // over its material columns
  s += label("P5_鉄_材種", 0, 250, 4000, "材種", 8, "center");
  block("鉄筋設定", "鉄", 0, 0, 35,
        {{"fld_鉄_丸", "", 0, 200}, {"fld_鉄_Code", "ｺｰﾄﾞ", 200, 400}, {"fld_鉄_標準名称", "標準名称", 600, 1700},
         {"fld_鉄_変更名称", "変更名称", 2300, 1700}, {"fld_鉄_区分", "区分", 4000, 500}},
        490);
  block("ｺﾝｸﾘｰﾄ設定", "コンク", 4700, 0, 35,
        {{"fld_コンク_丸", "", 0, 200}, {"fld_コンク_Code", "ｺｰﾄﾞ", 200, 400}, {"fld_コンク_標準名称", "標準名称", 600, 1500},
         {"fld_コンク_変更名称", "変更名称", 2100, 1500}},
        490);
  block("型枠設定", "型枠", 8400, 0, 35,
        {{"fld_型枠_丸", "", 0, 200}, {"fld_型枠_Code", "ｺｰﾄﾞ", 200, 400}, {"fld_型枠_標準名称", "標準名称", 600, 1500},
         {"fld_型枠_変更名称", "変更名称", 2100, 1500}},
        490);
  // Starts at 300 to keep clear of the 部位, 壁 and 床 labels in the top row. With the default row
  // offset of 250 its four lines reach 300 + 250 + 4 * 240 + 220 = 1730; a fifth would end at
  // 1970, still above the block at 2000, but a sixth would run into it.
  block("溶接設定", "溶接", 12100, 300, 4,
        {{"fld_溶接_コード", "ｺｰﾄﾞ", 0, 350}, {"fld_溶接_標準名称", "標準名称", 350, 1450}, {"fld_溶接_変更名称", "変更名称", 1800, 1500}});
  block("ﾜｲﾔｰﾒｯｼｭ設定", "ワイヤ", 12100, 2000, 6,
        {{"fld_ワイヤ_コード", "ｺｰﾄﾞ", 0, 350}, {"fld_ワイヤ_標準名称", "標準名称", 350, 1450}, {"fld_ワイヤ_変更名称", "変更名称", 1800, 1500}});
  return s;
}

// The fifteen diameter columns of the two diameter tables, by the key their fields carry.
const char* const kOutlineKeys[] = {"D6", "D9", "D10", "D13", "D16", "D19", "D22", "D25", "D28", "D29", "D32", "D35", "D38", "D41", "D51"};

// A grid of 35 materials by 15 diameters. Columns step by 860 from 2000, the last ending at 2000 +
// 14 * 860 + 840 = 14880; the last row is at 300 + 35 * 250 = 9050.
std::string outlineWeightPage() {
  std::string s = "text Page3 0 0 10 10 hidden\n";
  s += box("fld_Title", 0, 0, 4000, 10) + label("P2_Label単位", 4200, 0, 600, "単位") + box("fld_Tani", 4800, 0, 1000);
  s += label("P2_Label材種", 0, 300, 1900, "材種", 9, "center");
  // The headings are boxes numbered 1 to 15, not labels, so their text has to be set, and in the
  // order of kOutlineKeys, by which the fields below are named.
  for (int j = 0; j < 15; ++j) s += box(std::string("Label_単位_径") + n(j + 1), 2000 + j * 860, 300, 840, 9, "center");
  for (int i = 1; i <= 35; ++i) {
    s += box("fld_単位_材種_" + n(i), 0, 300 + i * 250, 1900);
    // Name and place come from the same j and i: j = 3, i = 2 gives fld_単位_D13_2 at 2000 + 2580 =
    // 4580 and 300 + 500 = 800.
    for (int j = 0; j < 15; ++j) s += box(std::string("fld_単位_") + kOutlineKeys[j] + "_" + n(i), 2000 + j * 860, 300 + i * 250, 840, 9, "right");
  }
  return s;
}

// Ten material columns across, seven concrete blocks down, four kinds of length in each block: 280
// value boxes, named by kind, block and column, as fld_小梁_2_5. The columns end at 3100 + 9 * 1230
// + 1200 = 15370, close to the printable 15421, so an eleventh has no room.
std::string outlineAnchoragePage() {
  std::string s = "text Page4 0 0 10 10 hidden\n";
  s += label("P3_Label定着表", 0, 0, 2000, "定着表", 10) + label("P3_Label材種", 1900, 300, 1100, "材種") +
       label("P3_Labelコード", 1900, 540, 1100, "ｺｰﾄﾞ") + label("P3_Label名称", 1900, 780, 1100, "名称") +
       label("P3_Labelｺﾝｸﾘｰﾄ", 0, 780, 1800, "ｺﾝｸﾘｰﾄ") + label("P3_Label強度", 0, 1020, 400, "ｺｰﾄﾞ", 8) +
       label("P3_Label変更名称", 400, 1020, 1400, "変更名称", 8);
  for (int j = 1; j <= 10; ++j)
    s += box("fld_ZCd" + n(j), 3100 + (j - 1) * 1230, 540, 1200, 9, "center") + box("fld_名称_" + n(j), 3100 + (j - 1) * 1230, 780, 1200, 9, "center");
  static const char* const parts[] = {"重ね", "一般", "小梁", "スラブ"};
  // Printed captions in the order of parts, which supplies the control names; rewording a caption
  // here leaves the names as they are.
  static const char* const captions[] = {"重ね継手S1", "一般定着S2", "小梁下端S3", "ｽﾗﾌﾞ下端S4"};
  for (int i = 1; i <= 7; ++i) {
    // A block takes four rows of 260, that is 1040, and 140 are left before the next. The seventh
    // starts at 8380 and its last box ends at 8380 + 780 + 220 = 9380.
    const int y = 1300 + (i - 1) * 1180;
    s += box("fld_コード_" + n(i), 0, y, 400) + box("fld_変更名称_" + n(i), 400, y, 1500);
    for (int p = 0; p < 4; ++p) {
      s += label("P3_Label" + std::string(parts[p]) + "_" + n(i), 1900, y + p * 260, 1100, captions[p], 8);
      for (int j = 1; j <= 10; ++j)
        s += box("fld_" + std::string(parts[p]) + "_" + n(i) + "_" + n(j), 3100 + (j - 1) * 1230, y + p * 260, 1200, 9, "center");
    }
  }
  return s;
}

// The grid of outlineWeightPage with a code and name in front and columns of 890 from 1900, the
// last ending at 15240. Both use kOutlineKeys, and the field names stay apart because 単位 is left
// out here: fld_D6_1 against fld_単位_D6_1.
std::string outlineBasePage() {
  std::string s = "text Page5 0 0 10 10 hidden\n";
  s += label("P4_Label鉄筋径別", 0, 0, 4000, "鉄筋径別　基準材種設定", 10) + label("P4_Labelｺﾝｸﾘｰﾄ", 0, 300, 1800, "ｺﾝｸﾘｰﾄ", 9, "center");
  for (int j = 0; j < 15; ++j) s += box("Label_径" + n(j + 1), 1900 + j * 890, 300, 880, 9, "center");
  for (int i = 1; i <= 35; ++i) {
    s += box("fld_強度_" + n(i), 0, 300 + i * 250, 300) + box("fld_コン_" + n(i), 300, 300 + i * 250, 1500);
    for (int j = 0; j < 15; ++j) s += box(std::string("fld_") + kOutlineKeys[j] + "_" + n(i), 1900 + j * 890, 300 + i * 250, 880, 9, "center");
  }
  return s;
}

// Fixed rows without a grid, 320 apart inside a group. The formwork entry has two boxes, the
// second at 2060 under the first and without a caption of its own.
std::string outlineRulesPage() {
  std::string s = "text Page6 0 0 10 10 hidden\n";
  s += label("P6_Label1", 600, 300, 4000, "①鉄筋継手設定(一般規則)") + box("fld_鉄筋継手", 1000, 620, 13000);
  s += label("P6_Label2", 600, 1100, 4000, "②減分設定") + label("P6_Label3", 1000, 1420, 1400, "(1)ｺﾝｸﾘｰﾄ") + box("fld_コンクリート", 2600, 1420, 9000);
  s += label("P6_Label4", 1000, 1740, 1400, "(2)型枠") + box("fld_型枠_1", 2600, 1740, 9000) + box("fld_型枠_2", 2600, 2060, 9000);
  s += label("P6_Label5", 1000, 2380, 1400, "(3)鉄筋") + box("fld_鉄筋", 2600, 2380, 9000);
  return s;
}

}  // namespace

// Puts six page kinds into one detail section, one over another in the same coordinates, so a
// printed page can show one kind and the controls of the others must be out of sight. One detail
// line a page is all that fits: 520 + 9700 + 420 = 10640 of 10716 twips.
const char* articleOutline() {
  // Each page function opens with its marker, so append its text whole and put nothing between two
  // of them that belongs to the later page. The lowest box ends at 9380, on the anchorage page,
  // which leaves 320 of the 9700.
  static const std::string text =
      layoutHead("物件概要: the project's header data and settings, one kind of sub-page a page; the controls after PageN are kind N's",
                 "物件概要", 1) +
      pageHeaderSection(520) + "section Detail 9700\n" + outlineHeaderPage() + outlineMaterialPage() + outlineWeightPage() +
      outlineAnchoragePage() + outlineBasePage() + outlineRulesPage() + pageFooterSection();
  return text.c_str();
}

}  // namespace estimator::output::reports::layouts
