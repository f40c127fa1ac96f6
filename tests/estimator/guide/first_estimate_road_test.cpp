// The road of the first user's guide (docs/first-estimate.md) through the program's screens as a
// new user takes it: the login, 新規作成 typed, the overview pages the new project opens, the
// storey table typed from the guide's own worked table, the lists and take-offs of its worked
// lines typed into their sheets field by field, ①床計算 chosen, then 計算 from the menu. Every
// value goes in by keys and clicks; the quantities the guide states are then read from the run.
#include <QPushButton>
#include <QTest>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/guide/guide_program.h"

namespace tests::guide {
namespace {

using FirstEstimateRoad = GuideProgram;

TEST_F(FirstEstimateRoad, TypedThroughTheScreensItCalculatesTheGuidesQuantities) {
  startGuideProject();
  if (HasFatalFailure()) return;
  // The same table in the storey form (絵入力 on the sheet): storey 1's girder depth clicked,
  // Ctrl+A, "700" typed over it, a cell of another row clicked; 閉じる. The depth stays as the
  // guide has it.
  {
    auto* g7 = open<estimator::project::header::screens::Frm_G7>("Com_G7_Click", "Frm_G7");
    ASSERT_TRUE(g7);
    g7->Command3->click();
    settle();
    auto* form = screen<estimator::project::header::screens::storey::Frm_G7_Sub>("Frm_G7_Sub");
    ASSERT_TRUE(form) << "絵入力 opened no storey form";
    QApplication::setActiveWindow(form->window());
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->spdFloorBase->height() > 200; }, 2000));
    QTableView* v = form->spdFloorBase->view();
    const auto at = [v](int r, int c) { return v->visualRect(v->model()->index(r - 1, c - 1)).center(); };
    ui::ScriptedMessages boxes;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 7));
    ui::pressKey(Qt::Key_A, Qt::ControlModifier);
    ui::typeText(QStringLiteral("700"));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(3, 2));
    form->cmdClose->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_FALSE(screen<ui::Screen>("Frm_G7_Sub"));
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    EXPECT_EQ(platform::db::asText(db.query("SELECT 大梁記号寸法 FROM 階基準 WHERE キー = 2")[0][0]), "     700");
  }
  typeGuideLinesAndCalculate();
  if (HasFatalFailure()) return;
  platform::db::Connection db = server.catalogue().open("Q80_手引き");
  const auto quantity = [&](int element, int storey) {
    return platform::db::asCurrency(db.query("SELECT SUM(コンクリート数量) FROM 計算 WHERE 部位コード = ?1 AND 階コード = ?2",
                                             {std::int64_t{element}, std::int64_t{storey}})[0][0]);
  };
  const auto m3 = [](const char* v) { return platform::numeric::Currency::parse(v); };
  // C1 at its two positions on storeys 1 and 2, G1's span on floor 2, S1 on its two floors.
  for (int storey : {2, 3}) EXPECT_EQ(quantity(6, storey), m3("3.36")) << storey;
  EXPECT_EQ(quantity(7, 3), m3("1.37"));
  for (int storey : {2, 3})
    EXPECT_EQ(db.query("SELECT 1 FROM 計算 WHERE 部位コード = 9 AND 階コード = ?1 AND コンクリート数量 = ?2", {std::int64_t{storey}, m3("4.05")})
                  .size(),
              1u)
        << storey;
  // Z1's 1.50 m³, typed "150".
  const auto misc = db.query("SELECT コンクリート数量 FROM 雑資料計算 WHERE 部材コード = 1");
  ASSERT_EQ(misc.size(), 1u);
  EXPECT_EQ(platform::db::asCurrency(misc[0][0]), m3("1.5"));
}

}  // namespace
}  // namespace tests::guide
