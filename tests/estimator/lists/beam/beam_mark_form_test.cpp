// One beam mark between its two sheet rows and the detail screen's controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/lists/beam/beam_mark_form.h"
#include "estimator/lists/beam/beam_section.h"
#include "tests/estimator/lists/beam/beam_row_text.h"

namespace {

using namespace estimator::lists::beam;

using tests::beam_rows::blankRow;
using tests::beam_rows::put;

TEST(BeamMarkForm, LoadsAndWritesBackEveryFieldButTheStirrupsAndTheSeq) {
  std::string g1 = blankRow("G1"), g2 = blankRow("G2");
  g1 = put(g1, 3, " G");
  g1 = put(g1, 5, "G1");
  g1 = put(g1, 13, " 1 3AB 400 7007");
  g1 = put(g1, 33, "25 4");
  g1 = put(g1, 47, " 2");
  g1 = put(g1, 76, "A13 1200 3000 1");  // stirrups: not the form's
  g1 = put(g1, 146, "FG  12");
  g2 = put(g2, 3, "G G1      ");
  g2 = put(g2, 123, "150");
  g2 = put(g2, 146, "1");
  g2 = put(g2, 84, "12345");
  MarkFormValues v = markFormValues(g1, g2);
  EXPECT_EQ(v["Combo6"], "G ");
  EXPECT_EQ(v["Text6"], "G1");
  EXPECT_EQ(v["Combo5(0)"], " 1");
  EXPECT_EQ(v["Text1(0)"], "400");
  EXPECT_EQ(v["cmbBType"], "7");
  EXPECT_EQ(v["Combo2(4)"], "25");
  EXPECT_EQ(v["Combo9(0)"], " 4");
  EXPECT_EQ(v["Combo9(4)"], " 2");  // centre, top 1st
  EXPECT_EQ(v["Cmb_BUI"], "FG");
  EXPECT_EQ(v["Text4(1)"], "1.50");
  EXPECT_EQ(v["chkSignOnly"], "1");
  EXPECT_EQ(v["Combo4"], "G   G1          ");  // the reference key: kind, mark, storey

  std::string w1 = g1, w2 = g2;
  EXPECT_EQ(writeMarkForm(v, w1, w2), std::nullopt);
  EXPECT_EQ(cellsOf(w1, 3, 4), "G ");  // " G" comes back as "G "
  EXPECT_EQ(cellsOf(w1, 27, 27), "7");  // an unknown type is kept
  EXPECT_EQ(cellsOf(w1, 76, 117), cellsOf(g1, 76, 117));
  EXPECT_EQ(cellsOf(w1, 148, 151), cellsOf(g1, 148, 151));
  EXPECT_EQ(cellsOf(w2, 84, 88), "12345");
  EXPECT_EQ(cellsOf(w2, 123, 125), "150");
  EXPECT_EQ(cellsOf(w2, 146, 146), "1");
  EXPECT_EQ(cellsOf(w1, 1, 75), "G1G G1      " + cellsOf(g1, 13, 75));

  // Edits: a pitch of 0.5 m, the print mark off, a new width, an unknown kind.
  v["Text4(1)"] = "0.5";
  v["chkSignOnly"] = "";
  v["Text1(0)"] = "45";
  v["Combo6"] = "X";
  v["Combo3(0)"] = "";
  EXPECT_EQ(writeMarkForm(v, w1, w2), std::nullopt);
  EXPECT_EQ(cellsOf(w2, 123, 125), " 50");
  EXPECT_EQ(cellsOf(w2, 146, 146), " ");
  EXPECT_EQ(cellsOf(w1, 19, 22), "  45");
  EXPECT_EQ(cellsOf(w1, 3, 4), "X ");
  EXPECT_EQ(cellsOf(w1, 74, 75), "  ");
}

TEST(BeamMarkForm, APitchAbove999IsRefusedOnEveryWrite) {
  std::string g1 = blankRow("G1"), g2 = blankRow("G2");
  MarkFormValues v = markFormValues(g1, g2);
  v["Text4(1)"] = "12.5";
  v["Text6"] = "NEW";
  std::string w1 = g1, w2 = g2;
  EXPECT_EQ(writeMarkForm(v, w1, w2), std::optional<std::string>("二段受筋ピッチは９．９９ｍ以下で入力"));
  EXPECT_EQ(w1, g1);  // nothing written
  EXPECT_EQ(w2, g2);
}

TEST(BeamMarkForm, TheMainBarControlsFollowTheRecord) {
  const auto first = mainBarControls(0);
  ASSERT_EQ(first.size(), 18u);
  EXPECT_EQ(first[0], "Combo9(0)");
  EXPECT_EQ(first[2], "Combo10(0)");
  EXPECT_EQ(first[5], "Combo9(3)");
  EXPECT_EQ(first[17], "Combo9(11)");
  EXPECT_EQ(mainBarControls(1)[0], "Combo9(12)");
  EXPECT_EQ(mainBarControls(1)[3], "Combo10(7)");
  std::string g2 = put(blankRow("G2"), 65, " 7");  // 主筋２内端下３
  EXPECT_EQ(markFormValues(blankRow("G1"), g2)["Combo10(11)"], " 7");
}

// The dialogs' tests press Enter round these orders.
TEST(BeamMarkForm, TheEnterOrdersOfTheDetailScreenAndTheStirrupDialog) {
  // Every control once, round from 記号のみ印刷 back to 部位.
  EXPECT_EQ(detailEnterOrder().size(), 86u);
  // The inner form is carried, never shown: the stirrup dialog has no box of its own for it.
  const auto& stirrups = stirrupEnterOrder();
  EXPECT_EQ(std::count(stirrups.begin(), stirrups.end(), "Text5"), 0);
}

}  // namespace
