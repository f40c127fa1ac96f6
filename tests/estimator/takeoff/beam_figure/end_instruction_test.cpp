// The end-instruction chooser's layouts: which options a box and a beam kind offer, their
// pictures and the option the current instruction lights.
#include <gtest/gtest.h>

#include "estimator/takeoff/beam_figure/end_instruction.h"

namespace {

namespace bf = estimator::takeoff::beam_figure;

struct LayoutCase {
  const char* name;
  const char* box;
  const char* kind;
  // `previous` is the layout in force before the call. The chooser hands it back when the kind is
  // blank (BlankKindKeeps gives 3 and gets 3) and ignores it for a known kind: GirderLeft also
  // gives 3 but gets 0.
  int end, previous, layout;
  // GoogleTest finds this friend by argument-dependent lookup, so a failure shows the case's name
  // instead of the struct's raw bytes.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class EndLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(EndLayouts, ByBoxKindAndEnd) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(bf::endLayout(c.box, c.kind, c.end, c.previous), c.layout);
}

// Kinds come both padded ("B ") and unpadded ("G"). HeaderColumnWidth's end 2 shares layout 1 with
// a girder's right end.
INSTANTIATE_TEST_SUITE_P(Cases, EndLayouts,
                         ::testing::Values(LayoutCase{"GirderLeft", "imTanbuKs", "G", 0, 3, 0},
                                           LayoutCase{"GirderRight", "imTanbuKs", "FG", 1, 3, 1},
                                           LayoutCase{"HeaderColumnWidth", "imHashiraHabaKsT", "FG", 2, 0, 1},
                                           LayoutCase{"SmallLeft", "imTanbuKs", "FB", 0, 0, 2},
                                           LayoutCase{"SmallRight", "imTanbuKs", "B ", 1, 0, 3},
                                           LayoutCase{"BlankKindKeeps", "imTanbuKs", "  ", 0, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndOptions, ASmallBeamsRightEndOffersLMRAndNone) {
  const std::vector<bf::EndOption> o = bf::endOptions(3);
  // An ASSERT, because the indexing below would read past the end of a shorter list.
  ASSERT_EQ(o.size(), 4u);
  EXPECT_EQ(o[0].picture, "指示BRL");
  EXPECT_EQ(o[1].picture, "指示BRM");
  EXPECT_EQ(o[2].picture, "指示BRR");
  EXPECT_EQ(o[0].caption, "大梁");
  EXPECT_EQ(o[3].caption, "寸 法 入 力");
  EXPECT_EQ(o[3].text, "無記入");
  // The result is an index into `o`: "R" is third, a blank lights the 無記入 option, and an
  // instruction without an option gives -1.
  EXPECT_EQ(bf::litOption(o, "R"), 2);
  EXPECT_EQ(bf::litOption(o, " "), 3);
  EXPECT_EQ(bf::litOption(o, "x"), -1);
  const std::vector<bf::EndOption> g = bf::endOptions(0);
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(g[5].picture, "指示GLD");
  EXPECT_EQ(g[3].caption, "柱Ｙ寸法方向");
  EXPECT_EQ(bf::endCaption(2), "梁間柱巾 指示");
}

}  // namespace
