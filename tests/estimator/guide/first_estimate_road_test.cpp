// The road of the first user's guide (docs/first-estimate.md) through the program's screens as a
// new user takes it: the login, 新規作成 typed, the overview pages the new project opens, the
// storey table typed from the guide's own worked table, the lists and take-offs of its worked
// lines typed into their sheets field by field, ①床計算 chosen, then 計算 from the menu. Every
// value goes in by keys and clicks; the quantities the guide states are then read from the run.
#include <QPushButton>
#include <QTest>

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/frm_kj_settei.h"
#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/guide/guide_program.h"
#include "ui/widgets/option_group.h"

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
  // The lists: C1 600 x 800 from F to 2, G1 350 x 700 on 1 and 2, S1 150 thick on 1 and 2.
  const auto sheet = [this](const char* command, const char* form, std::vector<std::vector<Typed>> records) {
    auto* s = open<cs::SheetScreen>(command, form);
    ASSERT_TRUE(s) << form;
    const int rows = s->sheet()->layout().rowsPerRecord();
    for (std::size_t i = 0; i < records.size(); ++i) typeRecord(s, 1 + int(i) * rows, records[i]);
    closeScreen(form);
  };
  sheet("Com_L2_Click", "Frm_L2",
        {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "600"},
          {"断面長辺", "800"}}});
  sheet("Com_L3_Click", "Frm_L3",
        {{{"部位", "G"}, {"記号", "G1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"},
          {"梁巾", "350"}, {"梁成", "700"}}});
  sheet("Com_L4_Click", "Frm_L4",
        {{{"記号", "S1"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"床種別", "1"}, {"厚", "150"},
          {"型枠種別", "1"}}});
  // The take-offs: the guide's worked C9, G9 and S7 lines.
  sheet("Com_H2_Click", "Frm_H2",
        {{{"Ｔ", "T"}, {"記号", "X1"}, {"通り名２", "Y1"}, {"台数", "2"}},
         {{"記号", "C1"}, {"階１", "F"}, {"基礎高", "500"}},
         {{"記号", "C1"}, {"階１", "1"}, {"階２", "2"}}});
  sheet("Com_H3_Click", "Frm_H3",
        {{{"Ｔ", "T"}, {"部位", "G"}, {"記号", "G1"}, {"階１", "2"}, {"スパン長", "6000"}},
         {{"部位", "G"}, {"記号", "G1"}, {"左端部指示", "C"}, {"左端部記号寸法", "CC1"}}});
  sheet("Com_H6_Click", "Frm_H6",
        {{{"記号", "S1"}, {"階１", "1"}, {"階２", "2"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4500"}, {"個所", "1"},
          {"Ｘ１寸法記号", "     300", false}, {"Ｘ２寸法記号", "     300", false}, {"Ｙ１寸法記号", "     300", false},
          {"Ｙ２寸法記号", "     300", false}}});
  if (HasFailure()) return;
  // 条件設定, 共通, ①床計算: １本拾い.
  {
    auto* kj = open<estimator::project::header::screens::Frm_KJ_Settei>("mnu_JYOUKEN", "Frm_KJ_Settei");
    ASSERT_TRUE(kj);
    kj->floorCalc->button(2)->click();
    ui::ScriptedMessages boxes;
    boxes.expect({"", "値を変更した場合は、再計算をしてください。"});
    kj->Command1->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // 計算 from its menu: the checks, then the calculation.
  {
    ui::ScriptedMessages boxes;
    ui::ScriptedDialogs dialogs;
    boxes.expect({"", "ﾁｪｯｸ・計算処理を開始しますか"}, ui::Answer::Ok)
        .expect({"", "計算が終了しました。 印刷処理を開始しますか"}, ui::Answer::No);
    frame()->actions().trigger(QStringLiteral("mnu_KKEISAN"));
    settle();
    ASSERT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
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
}

}  // namespace
}  // namespace tests::guide
