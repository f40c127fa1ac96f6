// A bar pitch of the standards: stored in hundredths of a metre, shown in metres.
#include "estimator/standards/pitch_text.h"

#include <gtest/gtest.h>

namespace {

using estimator::standards::pitchShown;
using estimator::standards::pitchStored;

// Serves both directions: the text put in and the text expected. The name becomes part of the
// test's name, so it keeps to letters, digits and underscores.
struct PitchCase {
  const char* name;
  const char* from;
  const char* to;
};
std::ostream& operator<<(std::ostream& os, const PitchCase& c) { return os << c.name; }

class Stored : public testing::TestWithParam<PitchCase> {};
// Metres are rounded half up to hundredths and padded to three digits: 1.005 gives 100.5 and so
// "101", 0.2049 gives 20.49 and so "020". Text that is no number becomes "000".
TEST_P(Stored, FromMetres) { EXPECT_EQ(pitchStored(GetParam().from), GetParam().to); }
INSTANTIATE_TEST_SUITE_P(Cases, Stored,
                         testing::Values(PitchCase{"padded", "0.2", "020"}, PitchCase{"half_metre", "1.5", "150"},
                                         PitchCase{"top", "9.99", "999"}, PitchCase{"half_up", "1.005", "101"},
                                         PitchCase{"below_half", "0.2049", "020"}, PitchCase{"not_a_number", "x", "000"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Shown : public testing::TestWithParam<PitchCase> {};
TEST_P(Shown, InMetres) {
  const auto shown = pitchShown(GetParam().from);
  // "none" stands for an empty optional, which keeps an unreadable pitch apart from an empty
  // stored one, shown as empty text.
  EXPECT_EQ(shown ? *shown : "none", GetParam().to);
}
INSTANTIATE_TEST_SUITE_P(Cases, Shown,
                         testing::Values(PitchCase{"padded", "020", "0.20"}, PitchCase{"metre", "100", "1.00"},
                                         PitchCase{"ten_metres", "1000", "10.00"}, PitchCase{"empty", "", ""},
                                         PitchCase{"not_a_number", "x", "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
