// The international-rebar flag of a project that is not open.
#include <gtest/gtest.h>

#include "estimator/project/operations/intl_flag.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::operations {
namespace {

// Runs Bukken_IntlFlagRead against one registered project and checks three results together: the
// return code, the flag passed by reference and what the prompt showed. A readable column gives -1
// whatever its value, and a missing column or project gives 0 with the flag off.
class IntlFlagTest : public tests::OperationsFixture {
 protected:
  IntlFlagTest() { server.addProject("甲", server.dataFolder("a")); }
  void store(const char* value) {
    auto p = server.catalogue().open("Q80_甲");
    // The value is spliced in as SQL text, so "NULL" stores a real NULL, not a string.
    p.exec(std::string("UPDATE 物件概要１ SET 国際鉄筋フラグ = ") + value);
  }
  // Starts on, so the failing reads must switch it off themselves for EXPECT_FALSE(flag) to pass.
  bool flag = true;
};

TEST_F(IntlFlagTest, ReadsOneAsOnAndAnythingElseAsOff) {
  for (auto [value, on] : {std::pair{"1", true}, {"0", false}, {"NULL", false}, {"2", false}}) {
    store(value);
    EXPECT_EQ(Bukken_IntlFlagRead(server.catalogue(), "Q80_甲", true, flag, prompt), -1) << value;
    EXPECT_EQ(flag, on) << value;
  }
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(IntlFlagTest, AProjectWithoutTheColumnNeedsARecalculation) {
  {
    auto p = server.catalogue().open("Q80_甲");
    p.exec("ALTER TABLE 物件概要１ DROP COLUMN 国際鉄筋フラグ");
  }
  EXPECT_EQ(Bukken_IntlFlagRead(server.catalogue(), "Q80_甲", false, flag, prompt), 0);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(prompt.shown.empty());
  // The same failure as above: passing true instead of false is what brings up the message.
  EXPECT_EQ(Bukken_IntlFlagRead(server.catalogue(), "Q80_甲", true, flag, prompt), 0);
  EXPECT_TRUE(shown("対象の物件は再計算が必要です。"));
}

TEST_F(IntlFlagTest, AProjectThatCannotBeOpenedIsAnError) {
  EXPECT_EQ(Bukken_IntlFlagRead(server.catalogue(), "Q80_無い", true, flag, prompt), 0);
  EXPECT_FALSE(flag);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
}

}  // namespace
}  // namespace estimator::project::operations
