// The road of the second user's guide (docs/whole-program.md) through the program's screens: a
// project with the first guide's storey table typed and a hand take-off sheet written and
// calculated; a pile typed into the pile list and take-off and its sheet made; the ground work
// of a footing added to the first guide's lines; then the project manager's items a user reaches
// for after it, each through its dialog as the user fills it: the compressed save and its
// restore, the exchange file for Ver.9.0 and a file from Ver.9.0 read in, the file for an older
// version and that file read back. The file and folder dialogs answer with the guide's names; every other box is the
// item's own, clicked.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "estimator/project/archives/screens/dlg_lzh_read.h"
#include "estimator/project/archives/screens/frm_fdd_write.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new2.h"
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"
#include "estimator/earthwork/piles/screens/form_a06_new4.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/exchange/screens/exchange_screens.h"
#include "estimator/lists/pile/screens/form_a02_222.h"
#include "estimator/project/header/storey_table.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/driven_dialogs.h"
#include "tests/support/screenshot.h"
#include "ui/testing/modal.h"

namespace tests::guide {
namespace {

namespace arch = estimator::project::archives::screens;
namespace ex = estimator::project::exchange::screens;
namespace fs = std::filesystem;
namespace earth = estimator::earthwork::screens;

class WholeProgramRoad : public GuideProgram {
 protected:
  WholeProgramRoad() { fs::create_directories(saves); }
  // 閉じる on the main frame: the project manager comes back with the project selected.
  void backToManager() {
    frame()->runCommand(QStringLiteral("mnu_CLOSE"));
    settle();
  }
  std::vector<estimator::project::header::StoreyRow> storeysOf(const std::string& project) {
    platform::db::Connection db = server.catalogue().open("Q80_" + project);
    return estimator::project::header::readStoreyTable(db);
  }
  static void expectSameStoreys(const std::vector<estimator::project::header::StoreyRow>& got,
                                const std::vector<estimator::project::header::StoreyRow>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].values, want[i].values) << "row " << i + 1;
  }
  // What Ver.9.0's "Ver.9.0→Ver.8.0 ﾃﾞｰﾀ出力" writes for this version, as `name`: this version's
  // file for Ver.9.0 with the tag line the other way.
  fs::path fileFromNine(const fs::path& ours, const std::string& name) {
    const fs::path work = dir / "nine";
    fs::create_directories(work);
    platform::archive::lhaExtractFlat(ours, work);
    const fs::path member = fs::directory_iterator(work)->path();
    std::vector<std::string> lines = platform::text::readCp932Lines(member);
    lines.at(0) = "[To8.0Down]";
    const fs::path csv = work / platform::text::utf8Path(name + ".CSV");
    fs::remove(member);
    platform::text::writeCp932Lines(csv, lines);
    const fs::path file = dir / platform::text::utf8Path(name + ".Q80");
    platform::archive::lhaCreate(file, {{csv, name + ".CSV"}});
    fs::remove_all(work);
    return file;
  }
  // The editor a generator opened on its sheet, the project's only sheet, pictured; its lines
  // as "memo = formula", one a line ("" when it is not there).
  std::string madeSheet(const char* name, const char* picture) {
    auto* editor = screen<earth::Form_A08>("Form_A08");
    EXPECT_TRUE(editor) << "no editor on the sheet " << name;
    if (!editor) return {};
    EXPECT_EQ(editor->windowTitle().toStdString(), std::string("汎用拾いデータ [") + name + "]");
    tests::saveGuidePicture(*editor, QString::fromUtf8(picture));
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    const auto sheets = estimator::earthwork::sheets::usedSheets(db);
    EXPECT_EQ(sheets.size(), 1u);
    if (sheets.size() != 1u) return {};
    EXPECT_EQ(sheets[0].name, name);
    std::string lines;
    for (const auto& r : estimator::earthwork::sheets::readSheet(db, estimator::earthwork::sheets::SheetKey(sheets[0].key)))
      lines += r.memo + " = " + r.formula + "\n";
    return lines;
  }
  static QString text(const fs::path& p) { return QString::fromStdString(p.string()); }

  fs::path saves = dir / "saves";
};

TEST_F(WholeProgramRoad, AHandTakeoffSheetThenTheProjectManagersSaveRestoreExchangeAndOlderVersionItems) {
  startGuideProject();
  if (HasFatalFailure()) return;

  // 土工事 (the toolbar button, under the toolbar's ›› on a screen 1366 px wide, as the guide
  // says): the hand take-off sheets. 新規作成, the name typed, Enter: the new sheet's editor. Each
  // line a memo and a formula; 計算 gives each line's result.
  {
    EXPECT_TRUE(clickToolbarButton(QStringLiteral("土工事")));
    auto* list = screen<earth::Form_A06>("Form_A06");
    ASSERT_TRUE(list);
    ui::answerNextModal([](QWidget* modal) {
      auto* named = qobject_cast<earth::Form_A06_New*>(modal);
      if (!named) return;
      ui::typeText(QStringLiteral("根切り"), named->imText1);
      ui::pressKey(Qt::Key_Return, Qt::NoModifier, named->imText1);
    });
    list->Command31->click();
    settle();
    auto* editor = screen<earth::Form_A08>("Form_A08");
    ASSERT_TRUE(editor) << "no editor on the new sheet";
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("汎用拾いデータ [根切り]"));
    QApplication::setActiveWindow(editor->window());
    editor->SS->setFocus();
    const auto cell = [&](int row, int col, const char* typed) {
      ui::ScriptedMessages refused;
      editor->SS->setActiveCell({row, col});
      editor->SS->view()->setFocus();
      const QString t = QString::fromUtf8(typed);
      if (t.front().unicode() > 0x7f) ui::commitText(t);  // typed through the input method
      else ui::typeText(t);
      ui::pressKey(Qt::Key_Return, Qt::NoModifier);
      EXPECT_TRUE(refused.verify()) << typed << ": " << refused.report();
    };
    cell(1, 1, "根切り");
    cell(1, 2, "10*8*1.5");
    cell(2, 1, "床付け");
    cell(2, 2, "10*8");
    {
      ui::ScriptedMessages boxes;
      editor->Command5->click();
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    EXPECT_EQ(editor->SS->text(1, 8), QStringLiteral("120"));  // 行計
    EXPECT_EQ(editor->SS->text(2, 8), QStringLiteral("80"));
    editor->SS->setActiveCell({3, 1});
    tests::saveGuidePicture(*editor, "Form_A08_worked");
    // 閉じる saves the sheet; the list of sheets shows again.
    {
      ui::ScriptedMessages boxes;
      editor->Command1->click();
      settle();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    ASSERT_FALSE(screen<earth::Form_A08>("Form_A08"));
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    const auto sheets = estimator::earthwork::sheets::usedSheets(db);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "根切り");
    const auto rows = estimator::earthwork::sheets::readSheet(db, estimator::earthwork::sheets::SheetKey(sheets[0].key));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].memo, "根切り");
    EXPECT_EQ(rows[0].formula, "10*8*1.5");
    EXPECT_EQ(rows[0].lineTotal, 120.0);
    EXPECT_EQ(rows[1].lineTotal, 80.0);
    ui::ScriptedMessages boxes;
    list->Command1->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  backToManager();
  ASSERT_TRUE(manager());
  const auto typed = storeysOf("手引き");
  ASSERT_EQ(typed.size(), 4u);

  // 物件管理 → 圧縮保存: 保存 in the folder chosen, under the title 控え.
  {
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.saves = {text(saves / "控え")};
    dialogs.drivers[QStringLiteral("Frm_FDD_Write")] = [](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("物件圧縮保存"));
      static_cast<arch::Frm_FDD_Write&>(d).cmdSave->click();
    };
    boxes.expect({"", "圧縮保存が終了しました。"});
    manager()->runCommand(QStringLiteral("mnu_bs"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("Frm_FDD_Write")});
    EXPECT_TRUE(fs::exists(saves / "Q80_控え.001"));
  }
  // 物件管理 → 圧縮ﾌｧｲﾙ読込: the folder chosen with 参照, the save ticked, 読込: the project 控え
  // with the storeys typed.
  {
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.folders = {text(saves)};
    dialogs.drivers[QStringLiteral("dlgLzhRead")] = [](QDialog& d) {
      auto& r = static_cast<arch::dlgLzhRead&>(d);
      r.cmdBrowse->click();
      EXPECT_EQ(r.vaSpread1->text(1, 2), QStringLiteral("Q80_控え.001"));
      r.vaSpread1->setFocus();
      r.vaSpread1->setActiveCell({1, 1});
      ui::typeText(QStringLiteral(" "), r.vaSpread1->view());
      EXPECT_EQ(r.vaSpread1->text(1, 1), QStringLiteral("1"));
      r.cmdRead->click();
    };
    boxes.expect({"", "圧縮ファイル読み込みが終了しました。"});
    manager()->runCommand(QStringLiteral("mnu_br"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    expectSameStoreys(storeysOf("控え"), typed);
  }
  manager()->selectProject(QStringLiteral("手引き"));
  // 外部入出力 → Ver.8.0→Ver.9.0 ﾃﾞｰﾀ出力 → 物件: the name proposed kept, OK.
  {
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.saves = {text(saves / "Q80_手引き")};
    dialogs.drivers[QStringLiteral("FS_DWrite")] = [](QDialog& d) {
      auto& w = static_cast<ex::FS_DWrite&>(d);
      EXPECT_EQ(w.imText1->text(), QStringLiteral("Q80_手引き"));
      w.cmdOk->click();
    };
    boxes.expect({"", "データ保存が終了しました。"});
    manager()->runCommand(QStringLiteral("mnu_InOutEV90_80(0)"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, QStringLiteral("Q80_手引き"));
    EXPECT_TRUE(fs::exists(saves / "Q80_手引き.Q80"));
  }
  // 外部入出力 → Ver.9.0→Ver.8.0 ﾃﾞｰﾀ入力 → 物件: the file chosen with 参照, OK: the project
  // named by the file, 交換.
  {
    const fs::path nine = fileFromNine(saves / "Q80_手引き.Q80", "Q80_交換");
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.opens = {text(nine)};
    dialogs.drivers[QStringLiteral("FS_DRead")] = [](QDialog& d) {
      auto& r = static_cast<ex::FS_DRead&>(d);
      r.Command2->click();
      EXPECT_EQ(r.Lbl_ReadPath->text(), QStringLiteral("Q80_交換.Q80"));
      r.cmdOk->click();
    };
    boxes.expect({"", "物件データ変換処理が終了しました。再計算してください"});
    manager()->runCommand(QStringLiteral("mnu_InOutEV80_90(0)"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    expectSameStoreys(storeysOf("交換"), typed);
  }
  // The file this version wrote for Ver.9.0, read back with the same item (renamed, so that its
  // name is free): refused with what the guide says, and no project made.
  {
    const fs::path own = saves / platform::text::utf8Path("Q80_他版.Q80");
    fs::copy_file(saves / "Q80_手引き.Q80", own);
    const std::string says = tests::guideSays("whole-program.md", "other-version");
    ASSERT_FALSE(says.empty()) << "the guide says nothing of a file for another version";
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.opens = {text(own)};
    dialogs.drivers[QStringLiteral("FS_DRead")] = [](QDialog& d) {
      auto& r = static_cast<ex::FS_DRead&>(d);
      r.Command2->click();
      r.cmdOk->click();
    };
    boxes.expect({"", QString::fromStdString(says)});
    manager()->runCommand(QStringLiteral("mnu_InOutEV80_90(0)"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_FALSE(server.catalogue().find("Q80_他版"));
  }
  manager()->selectProject(QStringLiteral("手引き"));
  // 外部入出力 → Ver.4.0物件ﾃﾞｰﾀ出力: the name kept, OK, the folder chosen.
  {
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.folders = {text(saves)};
    dialogs.drivers[QStringLiteral("Frm_BKCNV")] = [](QDialog& d) {
      auto& r = static_cast<estimator::project::convert::screens::Frm_BKCNV&>(d);
      EXPECT_EQ(r.Text2->text(), QStringLiteral("手引き"));
      r.Close->click();
    };
    boxes.expect({"", "物件「手引き」を「" + text(saves / "Q40_手引き.mdf") + "」に出力しました。"});
    manager()->runCommand(QStringLiteral("mnu_V3BkOut(40)"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(fs::exists(saves / "Q40_手引き.mdf"));
  }
  // 外部入出力 → Ver.4.0物件ﾃﾞｰﾀ変換: that file read back. The name proposed is the project's
  // own, already there: いいえ to replacing it brings the name dialog back, where another name is
  // typed. The new project is in the list at once.
  {
    ui::ScriptedMessages boxes;
    DrivenDialogs dialogs;
    dialogs.opens = {text(saves / "Q40_手引き.mdf")};
    int named = 0;
    dialogs.drivers[QStringLiteral("Frm_BKCNV")] = [&named](QDialog& d) {
      auto& r = static_cast<estimator::project::convert::screens::Frm_BKCNV&>(d);
      EXPECT_EQ(r.Text1->text(), QStringLiteral("手引き"));
      EXPECT_EQ(r.Text2->text(), QStringLiteral("手引き"));
      if (named++ == 1) {
        tests::saveScreenshot(r, "Frm_BKCNV_again");
        r.Text2->setFocus();
        r.Text2->selectAll();
        ui::commitText(QStringLiteral("旧版"), r.Text2);
      }
      r.Close->click();
    };
    boxes.expect({"ファイル名確認", "「手引き」は既に存在します。上書きしますか？"}, ::ui::Answer::No);
    boxes.expect({"", "「Q40_手引き」を物件「旧版」に変換しました。"});
    manager()->runCommand(QStringLiteral("mnu_V3BkIn(40)"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(named, 2);
    EXPECT_EQ(dialogs.ran, (QStringList{QStringLiteral("Frm_BKCNV"), QStringLiteral("Frm_BKCNV")}));
    expectSameStoreys(storeysOf("旧版"), typed);
    expectSameStoreys(storeysOf("手引き"), typed);
    const auto listed = [&](const QString& name) {
      for (int row = 1; row <= manager()->vaSpread1->rowCount(); ++row)
        if (manager()->vaSpread1->text(row, 2).trimmed() == name) return true;
      return false;
    };
    EXPECT_TRUE(listed(QStringLiteral("旧版")));
  }
}

// 杭リスト, 杭拾い and 杭ﾃﾞｰﾀ作成 on the 土工事 screen: one straight pile typed into the list's
// boxes, its take-off line into the take-off's boxes, and the pile sheet made from them.
TEST_F(WholeProgramRoad, APileTypedIntoTheListAndTheTakeoffMakesThePileSheet) {
  startGuideProject();
  if (HasFatalFailure()) return;
  namespace piles = estimator::earthwork::piles::screens;
  namespace pile_list = estimator::lists::pile::screens;
  auto* main = open<earth::Form_A06>("btnDK", "Form_A06");
  ASSERT_TRUE(main);
  // A box clicked, the text typed, Enter; a combo's entry chosen by its first letter.
  const auto typeInto = [](QWidget* box, const char* typed) {
    ASSERT_TRUE(box);
    ui::ScriptedMessages refused;
    QApplication::setActiveWindow(box->window());
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
      combo->setFocus();
      ui::typeText(QString::fromUtf8(typed), combo);
    } else {
      QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
      ui::typeText(QString::fromUtf8(typed), box);
    }
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, box);
    EXPECT_TRUE(refused.verify()) << box->objectName().toStdString() << " \"" << typed << "\": " << refused.report();
  };
  // 杭リスト: the first line, 記号 P1, a straight shaft 1000 across with 500 of extra head, main
  // bars 12-D25 at the foot, hoops D13 at 150, concrete A.
  {
    main->Command3->click();
    settle();
    auto* list = screen<pile_list::Form_A02_222>("Form_A02_222");
    ASSERT_TRUE(list) << "杭リスト did not open";
    list->TSS->setActiveCell({1, 2});
    const std::pair<const char*, const char*> typed[] = {
        {"imTxt_Kigou", "P1"},         {"imTxt_Tyokei1", "1000"},   {"imTxt_Takasa4", "500"},
        {"imTxt_Ue_Tei", "35D"},       {"Cmb_Zaishu(1)", "S"},        {"imTxt_Shu_Kei2", "25"},    {"imTxt_Shu_Hon2", "12"},
        {"Cmb_Zaishu(3)", "S"},        {"imTxt_Hu_Kei2", "13"},     {"imTxt_Hu_Pitch2", "150"},
        {"Cmb_CON", "A"}};
    // The bars' grade: one the project uses (物件概要３ ticks them), the first the box offers.
    auto* grades = qobject_cast<QComboBox*>(list->field("Cmb_Zaishu(1)"));
    ASSERT_TRUE(grades && grades->count() > 1) << "no grade offered";
    const std::string grade = grades->itemText(1).left(1).toStdString();
    for (auto [field, text] : typed) typeInto(list->field(field), std::string_view(text) == "S" ? grade.c_str() : text);
    EXPECT_EQ(list->TSS->text(1, 2).trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(list->TSS->text(1, 17).toStdString(), grade);
    tests::saveGuidePicture(*list, "Form_A02_222_P1");
    ui::ScriptedMessages boxes;
    list->SSCmd_Close->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_FALSE(screen<pile_list::Form_A02_222>("Form_A02_222"));
  }
  // 杭拾い: P1 from 20000 below the ground to its top 2000 below, two piles.
  {
    main->Command5->click();
    settle();
    auto* takeoff = screen<piles::Form_A02_01_Sub>("Form_A02_01_Sub");
    ASSERT_TRUE(takeoff) << "杭拾い did not open";
    takeoff->TSS->setActiveCell({1, 2});
    const std::pair<const char*, const char*> typed[] = {
        {"imTxt_Kigou", "P1"}, {"imTxt_Sentan", "20000"}, {"imTxt_Tentan", "2000"}, {"imTxt_Hon", "2"}};
    for (const auto& [field, text] : typed) typeInto(takeoff->box(field), text);
    EXPECT_EQ(takeoff->TSS->text(1, 2).trimmed(), QStringLiteral("P1"));
    ui::ScriptedMessages boxes;
    takeoff->SSCmd_Close->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_FALSE(screen<piles::Form_A02_01_Sub>("Form_A02_01_Sub"));
  }
  // 杭ﾃﾞｰﾀ作成: the sheet's name and the two loss rates typed, ＯＫ: the sheet's editor opens on it
  // calculated.
  {
    ui::ScriptedMessages boxes;
    ui::answerNextModal([](QWidget* modal) {
      auto* d = qobject_cast<piles::Form_A06_New4*>(modal);
      if (!d) return;
      d->imText1->setFocus();
      ui::typeText(QStringLiteral("杭工事"), d->imText1);
      for (auto* rate : {d->imText2, d->imText3}) {
        rate->setFocus();
        rate->selectAll();
        ui::typeText(rate == d->imText2 ? QStringLiteral("5") : QStringLiteral("3"), rate);
      }
      d->Command1->click();
    });
    main->Command6->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const std::string formulas = madeSheet("杭工事", "Form_A08_piles");
  EXPECT_NE(formulas.find("1.0*1.0*0.785*18.0*2"), std::string::npos) << formulas;
}

// ＲＣ地業ﾃﾞｰﾀ作成 after the first guide's lines are calculated: the sheet's name typed, the
// standards as they stand, ＯＫ: the ground-work sheet opens calculated.
TEST_F(WholeProgramRoad, GroundWorkFromTheCalculatedTakeoff) {
  startGuideProject();
  if (HasFatalFailure()) return;
  // B1 基礎: the footing F1, 2000 square and 500 deep, on F; B9 基礎拾い: two of it.
  typeSheet("Com_L1_Click", "Frm_L1",
            {{{"記号", "F1"}, {"階１", "F"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺１", "2000"},
              {"断面長辺１", "2000"}, {"断面高さ１", "500"}}});
  typeSheet("Com_H1_Click", "Frm_H1", {{{"記号", "F1"}, {"階", "F"}, {"台数", "2"}}});
  if (HasFailure()) return;
  typeGuideLinesAndCalculate();
  if (HasFailure()) return;
  auto* main = open<earth::Form_A06>("btnDK", "Form_A06");
  ASSERT_TRUE(main);
  {
    ui::ScriptedMessages boxes;
    ui::answerNextModal([](QWidget* modal) {
      auto* d = qobject_cast<estimator::earthwork::groundwork::screens::Form_A06_New2*>(modal);
      if (!d) return;
      tests::saveGuidePicture(*d, "Form_A06_New2");
      // One click into the proposed name selects it, so the name typed replaces it.
      EXPECT_EQ(d->imText1->text(), QStringLiteral("土工事"));
      QTest::mouseClick(d->imText1, Qt::LeftButton, {}, d->imText1->rect().center());
      ui::typeText(QStringLiteral("地業"), d->imText1);
      EXPECT_EQ(d->imText1->text(), QStringLiteral("地業"));
      d->Command1->click();
    });
    main->Command33->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const std::string formulas = madeSheet("地業", "Form_A08_groundwork");
  // The blinding under the two footings, 100 wider each side, and the gravel under them.
  EXPECT_NE(formulas.find("FF1       = 2.20*2.20*2"), std::string::npos) << formulas;
  EXPECT_NE(formulas.find("（基礎下合計） = (A)*0.06"), std::string::npos) << formulas;
}

}  // namespace
}  // namespace tests::guide
