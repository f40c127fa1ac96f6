// The plan editor's one argument, and the refusal of a path holding a comma.
#include <gtest/gtest.h>

#include "estimator/plan_link/editor_start.h"

namespace estimator::plan_link {
namespace {

TEST(EditorStart, OneArgumentSplitAtTheComma) {
  EXPECT_EQ(planEditorArgument("/l/DID8/VIZ0/SYSTEM/", "/s/DID8SVRC/VIZ0/CAD/現場 1"),
            "/l/DID8/VIZ0/SYSTEM/,/s/DID8SVRC/VIZ0/CAD/現場 1");
  EXPECT_EQ(planEditorArgument("/l/a,b/", "/s/CAD/x"), std::nullopt);
  EXPECT_EQ(planEditorArgument("/l/SYSTEM/", "/s/CAD/x,y"), std::nullopt);
  EXPECT_EQ(planEditorArgument("", "/s/CAD/x"), std::nullopt);
}

}  // namespace
}  // namespace estimator::plan_link
