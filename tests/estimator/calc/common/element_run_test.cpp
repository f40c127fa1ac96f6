// The common part of the run contexts: the run's conditions are used as given (the project is not
// read again), a context made without them reads the project's own, and a moved context keeps
// them; the measures, 床計算, 定尺計算有無 and stock lengths come from those conditions.
#include "estimator/calc/common/element_run.h"

#include <gtest/gtest.h>

#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using estimator::calc::common::ElementRun;
using estimator::shell::lookups::ProjectConditions;
using platform::numeric::Currency;

struct TestRun : ElementRun {
  TestRun(platform::db::Connection& db, const ProjectConditions* c) : ElementRun(db, c, true) {}
  std::string where() const override { return "記号 T1  階コード 1"; }
};

class ElementRunTest : public testing::Test {
 protected:
  ElementRunTest() {
    auto& c = project.conn();
    c.exec("DELETE FROM 物件概要２");
    c.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 0, 1)");
    c.exec("DELETE FROM 計算情報");
    c.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 1, 2)");
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大) VALUES (1, 16, 22, 4.5, 6)");
  }
  tests::ProjectCopy project;
};

TEST_F(ElementRunTest, TheRunsConditionsAreUsedAsGiven) {
  project.conn().exec("DELETE FROM 物件概要５");
  project.conn().exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, '1')");
  const ProjectConditions given = ProjectConditions::read(project.conn());
  project.conn().exec("UPDATE 物件概要２ SET 鉄筋計測 = 0");  // after the run read them
  TestRun run(project.conn(), &given);
  EXPECT_EQ(&run.conditions, &given);
  EXPECT_EQ(run.measures.rebar, 1);
  EXPECT_EQ(run.measures.concrete, 1);
  EXPECT_EQ(run.measures.formwork, 0);
  EXPECT_EQ(run.floorMode, 2);
  EXPECT_EQ(run.stockLengthFlag, 1);
  EXPECT_EQ(run.stock.large, Currency::fromInt(6));
  EXPECT_EQ(run.stockJoints(19, Currency::fromInt(30)), Currency());  // between 径小 and 径大
  // The typed overview rows are read with them, once.
  ASSERT_EQ(given.barMaterials.size(), 1u);
  EXPECT_EQ(given.barMaterials[0].code, "1");
  EXPECT_EQ(given.concretes.size(), estimator::shell::lookups::readConcretes(project.conn()).size());
  EXPECT_EQ(given.stockLengths.smallDiameter, 16);
  EXPECT_EQ(given.stockLengths.large, Currency::fromInt(6));
  EXPECT_EQ(given.internationalBars, estimator::shell::lookups::readInternationalBars(project.conn()));
}

TEST_F(ElementRunTest, WithoutConditionsItReadsTheProjectsAndKeepsThemWhenMoved) {
  const ProjectConditions unloaded;
  TestRun first(project.conn(), &unloaded);
  EXPECT_TRUE(first.conditions.loaded);
  TestRun moved(std::move(first));
  EXPECT_EQ(ProjectConditions::number(moved.conditions.measures, "鉄筋計測"), 1);
  EXPECT_EQ(moved.stockJoints(25, Currency::fromInt(13)), Currency::fromInt(2));
}

}  // namespace
