// Basement-wall bars: BW1 of storey "3 " (code 4, 3.00 high, nothing above), 3600 less a
// column of 600 (3.00 long), a member 500 deep below; 0.18 thick; always the shear-wall
// anchorage 40d (D13 0.52, D10 0.40) and laps 45d (D13 0.59, D10 0.45).
#include <gtest/gtest.h>

#include "tests/estimator/calc/wall/body/bar_project.h"

namespace {

using tests::BarProject;
using tests::Fields;
using tests::n;
using tests::s;

struct BasementCase {
  const char* name;
  Fields list;
  const char* standards;
  int item;
  std::vector<std::string> rows;
};

void PrintTo(const BasementCase& c, std::ostream* os) { *os << c.name; }

class BasementBars : public testing::TestWithParam<BasementCase> {};

TEST_P(BasementBars, Rows) {
  BarProject p;
  p.conn().exec("UPDATE 壁基準 SET 耐力主定着タイプ = 2, 耐力主定着径倍 = 40, 耐力主継手タイプ = 2, 耐力主継手径倍 = 45");
  if (*GetParam().standards) p.conn().exec(std::string("UPDATE 壁基準 SET ") + GetParam().standards);
  p.addWall(4, "BW1", GetParam().list, 5);
  p.addLine("BW1", "3 ", "  3600", {{"柱巾", s(" 600")}, {"地下壁指示", s("B")}, {"接続下", s("G")}, {"直下階記号寸法", s("     500")}});
  p.runBars();
  EXPECT_EQ(p.item(GetParam().item), GetParam().rows);
}

Fields centre(const char* group, std::int64_t d, std::int64_t pitch) {
  const std::string g = group;
  return {{g + "中央径１", n(d)}, {g + "中央材種１", s("A")}, {g + "中央ピッチ", n(pitch)}};
}

Fields plus(Fields a, const Fields& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const BasementCase kCases[] = {
    // Anchorage setting 1: the depth below 0.50 at the bottom, 0.52 at the top: 4.02; up(15) + 1 = 16
    {"WholeLength", plus(centre("縦筋外", 13, 200), {{"アンカー外", n(1)}}), "", 2, {"'A'|13|3|0.5|0.52|0|0|4.02|16|1|1|64.32"}},
    // Round up only: 15
    {"RoundUpOnly", plus(centre("縦筋外", 13, 200), {{"アンカー外", n(1)}}), "本数算出タイプ = 1", 2,
     {"'A'|13|3|0.5|0.52|0|0|4.02|15|1|1|60.3"}},
    // Ｌ外 4: end zones 0.75 at 150: 2 × (up(5) + 1) = 12; centre 1.50 at 200: up(7.5) − 1 = 7;
    // setting 0: 0.52 at both ends, 4.04
    {"EndAndCentre",
     plus(centre("縦筋外", 13, 200), {{"Ｌ外", s("4")}, {"縦筋外端部径１", n(13)}, {"縦筋外端部材種１", s("A")}, {"縦筋外端部ピッチ", n(150)}}),
     "", 2, {"'A'|13|3|0.52|0.52|0|0|4.04|12|1|1|48.48", "'A'|13|3|0.52|0.52|0|0|4.04|7|1|1|28.28"}},
    // An equal pair over the whole length: the first takes the larger's kind, up(7.5) + 1 = 9, the
    // second 8
    {"EqualPair", plus(centre("縦筋外", 13, 200), {{"縦筋外中央径２", n(13)}, {"縦筋外中央材種２", s("B")}}), "", 2,
     {"'A'|13|3|0.52|0.52|0|0|4.04|9|1|1|36.36", "'B'|13|3|0.52|0.52|0|0|4.04|8|1|1|32.32"}},
    // End bars without a centre: nothing
    {"NoCentre", {{"縦筋外端部径１", n(13)}, {"縦筋外端部材種１", s("A")}, {"縦筋外端部ピッチ", n(150)}}, "", 2, {}},
    // Setting 3: the depths below and above (0.50 and 0)
    {"Depths", plus(centre("縦筋内", 13, 200), {{"アンカー内", n(3)}}), "", 3, {"'A'|13|3|0.5|0|0|0|3.5|16|1|1|56"}},
    // Horizontal: 3.00 + 2 × 0.40 = 3.80, 16 bars up the 3.00 height
    {"Horizontal", centre("横筋外", 10, 200), "", 5, {"'A'|10|3|0.4|0.4|0|0|3.8|16|1|1|60.8"}},
    // Type 3, the top first: 0.75 (3.00 / Ｈ外 4) + 0.40 = 1.15, 16 × 1.15; then the bottom with
    // its one lap: 0.75 + 0.40 + 0.45 = 1.60
    {"TopAndBottom",
     {{"上下外タイプ", n(3)}, {"上下外中央径", n(10)}, {"上下外中央材種", s("A")}, {"上下外中央ピッチ", n(200)}, {"Ｈ外", s("4")}},
     "",
     7,
     {"'A'|10|0.75|0|0.4|0|0|1.15|16|1|1|18.4", "'A'|10|0.75|0.4|0|1|0.45|1.6|16|1|1|25.6"}},
    // up(3.00 / 0.40 = 7.5) = 8 both ways: 64 × 0.18
    {"WidthStop", {{"巾止径", n(10)}, {"巾止材種", s("A")}, {"巾止ピッチ", n(40)}}, "", 12, {"'A'|10|0.18|0|0|0|0|0.18|64|1|1|11.52"}},
};

INSTANTIATE_TEST_SUITE_P(WallBody, BasementBars, testing::ValuesIn(kCases), [](const auto& i) { return std::string(i.param.name); });

}  // namespace
