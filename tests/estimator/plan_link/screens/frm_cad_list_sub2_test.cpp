// The build-out standards screen: the beam settings and their pointer row, each tab's stored
// forms, one transaction per tab, and the two modes apart.
#include "estimator/plan_link/screens/frm_cad_list_sub2.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "estimator/plan_link/import/thickening_buildup.h"
#include "estimator/plan_link/import/thickening_standards.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/screenshot.h"

namespace estimator::plan_link::screens {
namespace {

enum { kColumns = 0, kBeams = 1, kFloors = 2, kWalls = 3 };

class Sub2Test : public testing::Test {
 protected:
  void SetUp() override {
    for (auto* p : {&project, &master})
      for (const char* t : {"柱フカシ基準", "梁フカシ基準", "壁フカシ基準", "床フカシ基準"}) p->conn().exec(std::string("DELETE FROM ") + t);
  }
  Frm_CAD_List_Sub2& open(int mode = 0) {
    ThickeningStandardsSource src = projectStandards(mode == 0 ? project.conn() : master.conn());
    src.mode = mode;
    screen = std::make_unique<Frm_CAD_List_Sub2>(src, prompt);
    return *screen;
  }
  QLineEdit* text(int tab, const char* column) { return static_cast<QLineEdit*>(screen->field(tab, column)); }
  QRadioButton* option(int tab, const char* column, int i) {
    return screen->field(tab, column)->findChildren<QRadioButton*>()[static_cast<qsizetype>(i)];
  }
  std::string stored(tests::ExportProject& p, const char* sql) {
    const auto r = p.conn().query(sql);
    return r.empty() ? std::string("(none)") : platform::db::asText(r[0][0], "(null)");
  }
  tests::ExportProject project, master;
  tests::ScriptedPrompt prompt;
  std::unique_ptr<Frm_CAD_List_Sub2> screen;
};

TEST_F(Sub2Test, EmptyBeamTableGetsItsPointerRowAndShowsSettingOne) {
  auto& s = open();
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0"), "1");
  EXPECT_EQ(s.Lbl_Settei->text(), QStringLiteral("設定１"));
  EXPECT_TRUE(s.SetteiBtn[0]->styleSheet().contains(QStringLiteral("ffff00")));
  EXPECT_TRUE(s.SetteiBtn[2]->styleSheet().isEmpty());
}

TEST_F(Sub2Test, SwitchingSettingsSavesTheShownOneFirst) {
  auto& s = open();
  text(kBeams, "主筋名称")->setText(QStringLiteral("D'1"));
  s.settingClicked(3);
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 1"), "D'1");
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 梁フカシ基準 WHERE キー = 3"), "0");  // written at the next save
  EXPECT_TRUE(s.SetteiBtn[2]->styleSheet().contains(QStringLiteral("ffff00")));
  text(kBeams, "主筋名称")->setText(QStringLiteral("SD3"));
  s.settingClicked(1);
  EXPECT_EQ(text(kBeams, "主筋名称")->text(), QStringLiteral("D'1"));
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 3"), "SD3");
}

TEST_F(Sub2Test, TheShownSettingBecomesTheDefault) {
  auto& s = open();
  s.settingClicked(4);
  s.makeDefault();
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0"), "4");
  EXPECT_EQ(s.Lbl_Settei->text(), QStringLiteral("設定４"));
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 梁フカシ基準 WHERE キー = 4"), "1");
  s.accept();
  open();  // opens on setting 1 whatever the default
  EXPECT_EQ(screen->shownSetting(), 1);
  EXPECT_EQ(screen->Lbl_Settei->text(), QStringLiteral("設定４"));
}

// "現在の規定" names the row the pointer puts in force, whatever its number.
TEST_F(Sub2Test, TheDefaultShownIsThePointersRowBeyondTheFour) {
  for (const char* key : {"1", "5", "12"}) project.row("梁フカシ基準", {{"キー", key}});
  project.row("梁フカシ基準", {{"キー", "0"}});
  for (const auto& [pointer, shown] : {std::pair{"5", "設定５"}, std::pair{"12", "設定１２"}, std::pair{"7", "設定１"}}) {
    SCOPED_TRACE(pointer);
    project.conn().exec("UPDATE 梁フカシ基準 SET 主筋名称 = ? WHERE キー = 0", {std::string(pointer)});
    auto& s = open();
    EXPECT_EQ(s.Lbl_Settei->text(), QString::fromUtf8(shown));
  }
}

TEST_F(Sub2Test, ClosingStoresEachTabInItsForm) {
  project.row("柱フカシ基準", {{"キー", "1"}, {"主筋径タイプ", "5"}, {"主筋真数柱巾", "old"}});
  auto& s = open();
  EXPECT_TRUE(option(kColumns, "主筋径タイプ", 0)->isChecked());  // a code of no option shows the first
  text(kColumns, "主筋固定径")->setText(QStringLiteral("9"));
  text(kColumns, "主筋鉄筋名称")->setText(QStringLiteral("D"));
  text(kColumns, "主筋径増打厚")->setText(QStringLiteral("150"));
  text(kFloors, "主筋固定径")->setText(QStringLiteral("9"));
  text(kFloors, "主筋鉄筋名称")->setText(QStringLiteral("D"));
  static_cast<QCheckBox*>(s.field(kFloors, "補強筋外周タイプ"))->setChecked(false);
  s.accept();
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 柱フカシ基準"), " 9");
  EXPECT_EQ(stored(project, "SELECT 主筋鉄筋名称 FROM 柱フカシ基準"), "D  ");
  EXPECT_EQ(stored(project, "SELECT 主筋径タイプ FROM 柱フカシ基準"), "0");
  EXPECT_EQ(stored(project, "SELECT 主筋真数柱巾 FROM 柱フカシ基準"), " 150");  // one box, two columns
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 床フカシ基準"), "9");
  EXPECT_EQ(stored(project, "SELECT 主筋鉄筋名称 FROM 床フカシ基準"), "D");
  EXPECT_EQ(stored(project, "SELECT 補強筋外周タイプ FROM 床フカシ基準"), "0");
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 壁フカシ基準 WHERE キー = 1"), "1");
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Sub2Test, NullOuterTypeShowsTicked) {
  project.row("床フカシ基準", {{"キー", "1"}, {"補強筋床厚タイプ", "1"}});
  auto& s = open();
  EXPECT_TRUE(static_cast<QCheckBox*>(s.field(kFloors, "補強筋外周タイプ"))->isChecked());
  EXPECT_TRUE(static_cast<QCheckBox*>(s.field(kFloors, "補強筋床厚タイプ"))->isChecked());
}

TEST_F(Sub2Test, AFailedSaveKeepsTheStoredRowAndSaysSo) {
  project.row("柱フカシ基準", {{"キー", "1"}, {"主筋固定径", "19"}});
  project.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱フカシ基準 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto& s = open();
  text(kColumns, "主筋固定径")->setText(QStringLiteral("22"));
  s.accept();
  EXPECT_EQ(stored(project, "SELECT 主筋固定径 FROM 柱フカシ基準"), "19");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_TRUE(prompt.showedText("柱フカシ基準 を保存できませんでした"));
  EXPECT_EQ(stored(project, "SELECT count(*) FROM 壁フカシ基準"), "1");  // the other tabs saved
}

TEST_F(Sub2Test, TheModesKeepToTheirOwnTables) {
  for (int mode : {0, 1}) {
    tests::ExportProject& own = mode == 0 ? project : master;
    tests::ExportProject& other = mode == 0 ? master : project;
    auto& s = open(mode);
    text(kWalls, "縦筋固定径")->setText(QString::number(10 + mode));
    s.accept();
    EXPECT_EQ(stored(own, "SELECT 縦筋固定径 FROM 壁フカシ基準"), std::to_string(10 + mode));
    if (mode == 0) EXPECT_EQ(stored(other, "SELECT count(*) FROM 壁フカシ基準"), "0");
    else EXPECT_EQ(stored(other, "SELECT 縦筋固定径 FROM 壁フカシ基準"), "10");
  }
}

// Each choice of the floor tab's joint reinforcement does what its caption says when the floor
// build-up on a beam under a placed slab reads the stored code back: a beam 400 wide, the
// build-up 100 high, the slab's own bars 13 and 10 at 200 over a clear length of 3000.
TEST_F(Sub2Test, TheFloorChoicesMeanWhatTheBuildUpDoes) {
  struct Case {
    const char* diameter;  // the caption of 補強筋径タイプ chosen
    const char* length;    // the caption of 補強筋タイプ chosen
    std::vector<std::vector<std::string>> records;  // per reinforcement record: 径１, 鉄筋長さ, 真数
  };
  const Case cases[] = {
      {"ｽﾗﾌﾞ同径", "梁巾＋ﾌｶｼ厚×2 (かんむり)", {{"13", "  600", " 8"}, {"10", "  600", " 8"}}},
      {"固定 Ｄ", "梁巾＋ﾌｶｼ厚×2 (かんむり)", {{"16", "  600", "16"}}},
      {"固定 Ｄ", "ﾌｶｼ厚 (ひげ筋ｼﾝｸﾞﾙ)", {{"16", "  100", "16"}}},
      {"固定 Ｄ", "ﾌｶｼ厚×2 (ひげ筋ﾀﾞﾌﾞﾙ)", {{"16", "  100", "32"}}},
      {"固定 Ｄ", "長さ指定", {{"16", "  560", "16"}}},  // 35 diameters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.diameter) + " / " + c.length);
    auto& s = open();
    const auto choose = [&](const char* column, const char* caption) {
      for (QRadioButton* r : s.field(kFloors, column)->findChildren<QRadioButton*>())
        if (r->text() == QString::fromUtf8(caption)) r->setChecked(true);
    };
    choose("補強筋径タイプ", c.diameter);
    choose("補強筋タイプ", c.length);
    choose("補強筋真数タイプ", "ｽﾗﾌﾞ同ﾋﾟｯﾁ");
    static_cast<QCheckBox*>(s.field(kFloors, "補強筋外周タイプ"))->setChecked(false);
    text(kFloors, "補強筋固定径")->setText(QStringLiteral("16"));
    text(kFloors, "補強筋長さ")->setText(QStringLiteral("35"));
    text(kFloors, "補強筋長さ２")->setText(QStringLiteral("0"));
    s.accept();

    import::ImportRun run;
    import::Read_Fukashi_Kijun(project.conn(), run.thickening.kijun);
    run.beams.push_back({"G", "G12", " 3", {"400", "700"}, {}, "1"});
    run.members.lists[import::MemberIndex::S].push_back({"7", "S", "S1", " 3", "", "", {}});
    const std::map<std::string, std::string> list = {{"短辺上中央径１", "13"}, {"短辺上中央径２", "10"}, {"短辺上中央ピッチ", "200"}};
    run.thickening.slabListItem = [&](std::string_view, const char* item) {
      const auto it = list.find(item);
      return it == list.end() ? std::string(" ") : it->second;
    };
    import::TextRecord beam;
    long long left = 100, right = 100;
    import::PlacedSlabSpan span{beam, "G ", "G12     ", "", "   42", 1, "X1-X2", " 3", 3000, 2, left, right};
    import::YukaMashi_Hari(run, span);
    const auto& rows = run.floorBuildUp.rows();
    ASSERT_EQ(rows.size(), 1 + c.records.size()) << (run.thickening.errors.empty() ? "" : run.thickening.errors.front());
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      const auto& r = rows[i + 1];
      EXPECT_EQ((std::vector<std::string>{r[import::kZaDia1], r[import::kZaBarLen], r[import::kZaCount]}), c.records[i]) << i;
    }
  }
}

// The floor tab's concrete strength is stored as the first character of the combo's text, a
// full-width one whole: a strength typed that is not in the list is kept as its first character.
TEST_F(Sub2Test, TheFloorStrengthKeepsTheFirstCharacterOfTheText) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 Fc21", "1"}, {"Ａ", "Ａ"}, {"２１", "２"}, {"ｱ1", "ｱ"}, {"  ", ""}};
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(typed);
    auto& s = open();
    static_cast<QComboBox*>(s.field(kFloors, "コンクリート強度"))->setEditText(QString::fromUtf8(typed));
    s.accept();
    EXPECT_EQ(stored(project, "SELECT コンクリート強度 FROM 床フカシ基準"), kept);
  }
}

// The column tab repeats the diameter rule's thickness limit on the line of the diameter below it.
TEST_F(Sub2Test, TheColumnTabRepeatsItsThicknessLimit) {
  project.row("柱フカシ基準", {{"キー", "1"}, {"主筋径増打厚", " 150"}});
  auto& s = open();
  auto* label26 = s.findChild<QLabel*>(QStringLiteral("Label26"));
  ASSERT_NE(label26, nullptr);
  EXPECT_EQ(label26->text().trimmed(), QStringLiteral("150"));
  text(kColumns, "主筋径増打厚")->setText(QStringLiteral("200"));
  emit text(kColumns, "主筋径増打厚")->editingFinished();
  EXPECT_EQ(label26->text(), QStringLiteral("200"));
}

// The beam tab as it reads: the bar frames inside "鉄筋ﾃﾞｰﾀ作成条件", the width limit repeated on
// the second count line, the stirrups' own length on the line of its option.
TEST_F(Sub2Test, TheBeamTabReadsAsItsLinesSay) {
  project.row("梁フカシ基準", {{"キー", "1"}, {"主筋真数梁巾", "  400"}});
  auto& s = open();
  auto* label20 = s.findChild<QLabel*>(QStringLiteral("Label20"));
  ASSERT_NE(label20, nullptr);
  EXPECT_EQ(label20->text().trimmed(), QStringLiteral("400"));
  text(kBeams, "主筋真数梁巾")->setText(QStringLiteral("500"));
  emit text(kBeams, "主筋真数梁巾")->editingFinished();  // as when the box is left
  EXPECT_EQ(label20->text(), QStringLiteral("500"));
  auto* outer = s.findChild<QGroupBox*>(QStringLiteral("鉄筋ﾃﾞｰﾀ作成条件"));
  ASSERT_NE(outer, nullptr);
  for (const char* column : {"主筋名称", "ＳＴ名称", "腹筋名称", "最小フカシ厚"})
    EXPECT_TRUE(outer->isAncestorOf(s.field(kBeams, column))) << column;
  QWidget* page = s.SSTab1->widget(kBeams);
  QStringList captions;
  for (const QLabel* l : page->findChildren<QLabel*>()) captions << l->text();
  EXPECT_EQ(captions.count(QStringLiteral("・長さ → 梁長")), 2);
  for (const char* c : {"最小ﾌｶｼ厚 =", "㎜", "d+", "W <", "W >="}) EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
  QRadioButton* own = option(kBeams, "ＳＴ長さタイプ", 3);
  EXPECT_TRUE(own->text().isEmpty());
  EXPECT_EQ(s.field(kBeams, "ＳＴ長さ１")->parentWidget(), own->parentWidget());
  EXPECT_EQ(s.field(kBeams, "主筋真数小本数")->parentWidget(), s.field(kBeams, "主筋真数梁巾")->parentWidget());
}

// Enter typed after a value, as users end a box, presses no button: the beam tab stays on the
// setting chosen (no jump to 設定１ with the edits going on into it) and the screen stays open.
TEST_F(Sub2Test, EnterInABoxPressesNoButton) {
  const std::pair<int, const char*> boxes[] = {
      {kBeams, "主筋名称"}, {kBeams, "主筋真数ピッチ"}, {kColumns, "最小フカシ厚"}, {kFloors, "主筋鉄筋名称"}, {kWalls, "縦筋真数ピッチ"}};
  auto& s = open();
  s.show();
  s.SSTab1->setCurrentIndex(kBeams);
  QTest::mouseClick(s.SetteiBtn[2], Qt::LeftButton);
  ASSERT_EQ(s.shownSetting(), 3);
  for (const auto& [tab, column] : boxes) {
    s.SSTab1->setCurrentIndex(tab);
    QLineEdit* box = text(tab, column);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(s.isVisible()) << column;
    EXPECT_EQ(s.shownSetting(), 3) << column;
    EXPECT_TRUE(s.SetteiBtn[2]->styleSheet().contains(QStringLiteral("ffff00"))) << column;
    EXPECT_EQ(box->text(), QStringLiteral("12")) << column;
  }
  s.accept();
  EXPECT_EQ(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 3"), "12");
  EXPECT_NE(stored(project, "SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 1"), "12");  // kept as the switch stored it
}

TEST_F(Sub2Test, EveryTabFitsTheScreen) {
  for (int mode : {0, 1}) {
    auto& s = open(mode);
    s.show();
    for (int tab = 0; tab < s.SSTab1->count(); ++tab) {
      s.SSTab1->setCurrentIndex(tab);
      s.adjustSize();
      EXPECT_LE(s.width(), 1366);
      EXPECT_LE(s.height(), 768);
      EXPECT_TRUE(s.Command1->isVisible());
      tests::saveScreenshot(s, QStringLiteral("Frm_CAD_List_Sub2_mode%1_tab%2").arg(mode).arg(tab));
    }
    s.accept();
  }
}

}  // namespace
}  // namespace estimator::plan_link::screens
