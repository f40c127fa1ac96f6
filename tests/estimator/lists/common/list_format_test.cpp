// The field formats of the list saves and the SEQ cells of every sheet code.
#include <gtest/gtest.h>

#include "estimator/lists/common/list_format.h"
#include "estimator/shell/records/seq_cells.h"

namespace {

using namespace estimator::lists::common;

// One input cut and padded to `width`, with the field expected from each formatter. The two
// expectations differ only where the input has lowercase letters, as "b" at 2 gives "b " and "B ".
struct FormatCase {
  const char* in;
  int width;
  const char* left;
  const char* leftUpper;
};

class FieldFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FieldFormats, LeftAndLeftUpper) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(Fmt_Left(c.in, c.width), c.left);
  EXPECT_EQ(Fmt_LeftUpper(c.in, c.width), c.leftUpper);
}

// Leading blanks go before the padding, so "  AB" at 8 becomes AB and six blanks. The width counts
// characters, not UTF-8 bytes: "ｱｲｳ" takes nine bytes yet still gets one blank at 4. Text beyond
// the width loses its end.
INSTANTIATE_TEST_SUITE_P(Texts, FieldFormats,
                         ::testing::Values(FormatCase{"  AB", 8, "AB      ", "AB      "},
                                           FormatCase{"", 8, "        ", "        "},
                                           FormatCase{"        ", 8, "        ", "        "},
                                           FormatCase{"b", 2, "b ", "B "},
                                           FormatCase{" c1 ", 8, "c1      ", "C1      "},
                                           FormatCase{"O'K", 8, "O'K     ", "O'K     "},
                                           FormatCase{"ｱｲｳ", 4, "ｱｲｳ ", "ｱｲｳ "},
                                           FormatCase{"ABCDEFGHIJ", 8, "ABCDEFGH", "ABCDEFGH"}));

struct StoreyCase {
  const char* in;
  const char* out;
};

class StoreyFormat : public ::testing::TestWithParam<StoreyCase> {};

TEST_P(StoreyFormat, Kai_Format) { EXPECT_EQ(Kai_Format(GetParam().in), GetParam().out); }

// A lone digit stands in the second cell and a lone letter in the first, in upper case, wherever
// the blank was typed. "01" loses its zero and becomes " 1", "1." passes unchanged, and empty text
// stays empty instead of becoming two blanks.
INSTANTIATE_TEST_SUITE_P(Storeys, StoreyFormat,
                         ::testing::Values(StoreyCase{"1", " 1"}, StoreyCase{" 1", " 1"}, StoreyCase{"01", " 1"},
                                           StoreyCase{"1 ", " 1"}, StoreyCase{"12", "12"}, StoreyCase{"b1", "B1"},
                                           StoreyCase{"r", "R "}, StoreyCase{" r", "R "}, StoreyCase{"ph", "PH"},
                                           StoreyCase{"1.", "1."}, StoreyCase{"  ", "  "}, StoreyCase{"", ""},
                                           StoreyCase{"F ", "F "}));

TEST(SeqCells, EverySheetCodeHasItsFirstCell) {
  using estimator::shell::records::seqCellsOf;
  EXPECT_EQ(seqCellsOf("C1").first, 106);
  EXPECT_EQ(seqCellsOf("C2").first, 106);
  EXPECT_EQ(seqCellsOf("A5").first, 80);
  EXPECT_EQ(seqCellsOf("G9").first, 297);
  EXPECT_EQ(seqCellsOf("W5").first, 57);
  // The cell count depends on the code, four here against one for Z9, so a caller must take it
  // from the result.
  EXPECT_EQ(seqCellsOf("C1").cells, 4);
  EXPECT_EQ(seqCellsOf("Z9").first, 38);
  EXPECT_EQ(seqCellsOf("Z9").cells, 1);
  EXPECT_EQ(seqCellsOf("ZA").cells, 1);
  // The empty code and "QQ" still get an answer, the same 80 as A5, so a first cell of 80 does not
  // prove that the code was recognised.
  EXPECT_EQ(seqCellsOf("").first, 80);
  EXPECT_EQ(seqCellsOf("QQ").first, 80);
}

}  // namespace
