// The data set to edit: listed and proposed, a new name checked in order, the editor required.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "estimator/plan_link/new_set_name.h"
#include "estimator/plan_link/screens/frm_cad_out.h"
#include "estimator/shell/sjis_text.h"
#include "platform/files/name_limit.h"
#include "tests/support/control_names.h"
#include "tests/support/long_set_names.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::plan_link::screens {
namespace {

namespace fs = std::filesystem;

class FrmCadOutTest : public ::testing::Test {
 protected:
  Frm_CAD_Out& open(const QString& last, const QString& project = QStringLiteral("Q80_現場")) {
    dialog = std::make_unique<Frm_CAD_Out>(dir.path(), VUDADI_STAND_IN_EDITOR, last, project);
    dialog->show();
    return *dialog;
  }
  // OK on a new name: the box it gives, or accepted.
  void refusesName(const QString& name, const QString& text, ui::Icon icon) {
    auto& d = open(QString());
    d.Option1_0->click();
    d.txtName->setText(name);
    boxes.expect({"", text, icon});
    d.cmdOk->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report() << name.toStdString();
    QString chosen;
    EXPECT_EQ(d.result(chosen), 0);
  }
  tests::TempDir dir;
  ui::ScriptedMessages boxes;
  std::unique_ptr<Frm_CAD_Out> dialog;
};

TEST_F(FrmCadOutTest, EmptyRootEditModeAsksForAChoice) {
  auto& d = open(QString());
  EXPECT_TRUE(d.Option1_1->isChecked());
  EXPECT_FALSE(d.txtName->isEnabled());
  boxes.expect({"", "データを選択して下さい.", ui::Icon::Exclamation});
  d.cmdOk->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(FrmCadOutTest, LastSetPreselectedWhateverItsCase) {
  for (const char* n : {"PLAN1", "PLAN2", "現場"}) fs::create_directories(dir.path() / n);
  auto& d = open(QStringLiteral("plan2"));
  EXPECT_TRUE(d.Option1_1->isChecked());
  EXPECT_EQ(d.vaSpread1->activeCell().row, 2);
  tests::saveScreenshot(d, "Frm_CAD_Out");
  d.cmdOk->click();
  QString name;
  EXPECT_EQ(d.result(name), 1);
  EXPECT_EQ(name, "PLAN2");
}

TEST_F(FrmCadOutTest, NoMatchProposesTheProjectsName) {
  fs::create_directories(dir.path() / "other");
  auto& d = open(QString());
  EXPECT_TRUE(d.Option1_0->isChecked());
  EXPECT_FALSE(d.vaSpread1->isEnabled());
  EXPECT_EQ(d.txtName->text(), "現場");
  tests::saveScreenshot(d, "Frm_CAD_Out_new");
  d.txtName->setText(QStringLiteral("  新しい  "));
  d.cmdOk->click();
  QString name;
  EXPECT_EQ(d.result(name), 1);
  EXPECT_EQ(name, "新しい");
  EXPECT_FALSE(fs::exists(dir.path() / "新しい"));  // the export makes it
}

TEST_F(FrmCadOutTest, NewNamesRefusedInOrder) {
  fs::create_directories(dir.path() / "Plan9");
  refusesName(QStringLiteral("   "), QStringLiteral("データ名を入力して下さい."), ui::Icon::Exclamation);
  refusesName(QString(41, QChar(u'あ')).left(40) + QStringLiteral("a"), QStringLiteral("８０バイト以内"), ui::Icon::Exclamation);
  refusesName(QStringLiteral("a_b"), QStringLiteral("名前に次の文字は使用できません.\r\\/:,;*?\"<>|_"), ui::Icon::Critical);
  refusesName(QStringLiteral("a　b"), QStringLiteral("名前にｽﾍﾟｰｽは使用できません."), ui::Icon::Critical);
  refusesName(QStringLiteral("PLAN9"), QStringLiteral("入力したデータ名は既に存在します."), ui::Icon::Exclamation);
}

// A new name holding a control character names no folder of the shared root: refused at OK.
TEST_F(FrmCadOutTest, ANewNameWithAControlCharacterIsRefused) {
  for (const tests::ControlName& c : tests::controlNames()) {
    if (!c.utf8) continue;  // no text box holds one
    SCOPED_TRACE(c.what);
    refusesName(QString::fromStdString(c.name), QStringLiteral("伏図データ名に制御文字（タブ、改行など）は使えません。"), ui::Icon::Critical);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
  for (const tests::ControlName& c : tests::controlNames()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(newSetNameRefusal(dir.path(), c.name).text, "伏図データ名に制御文字（タブ、改行など）は使えません。");
  }
}

// A name within 80 bytes of the code page may still be too long for the names the set and its
// work take on the disk (a half-width kana takes three bytes there): refused at OK, saying the
// most a name may hold; one that fits is taken.
TEST_F(FrmCadOutTest, ANewNameTooLongForTheDiskIsRefused) {
  ASSERT_EQ(platform::files::fileNameLimit(dir.path()), 255u) << "the names are for a root of 255-byte names";
  for (const int kana : {65, 80}) {
    SCOPED_TRACE(kana);
    refusesName(QString(kana, QChar(u'ｱ')),
                QStringLiteral("伏図データ名が長すぎます。") + QString::fromUtf8(tests::kLongestSetNameWords) + QStringLiteral("以内で入力してください。"),
                ui::Icon::Exclamation);
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
  const std::string tooLong = std::string("伏図データ名が長すぎます。") + tests::kLongestSetNameWords + "以内で入力してください。";
  for (const tests::LongSetName& c : tests::longSetNames()) {
    const std::string expected = shell::Len_B(c.name) > 80 ? "データ名は８０バイト以内の文字数で入力して下さい." : c.fits ? "" : tooLong;
    EXPECT_EQ(newSetNameRefusal(dir.path(), c.name).text, expected) << c.what;
  }
  auto& d = open(QString());
  d.Option1_0->click();
  d.txtName->setText(QString(64, QChar(u'ｱ')));
  d.cmdOk->click();
  QString name;
  EXPECT_EQ(d.result(name), 1);
}

TEST_F(FrmCadOutTest, EightyBytesTaken) {
  auto& d = open(QString());
  d.Option1_0->click();
  d.txtName->setText(QString(40, QChar(u'あ')));
  d.cmdOk->click();
  QString name;
  EXPECT_EQ(d.result(name), 1);
}

TEST_F(FrmCadOutTest, PastedTextLosesWhatANameMayNotHold) {
  auto& d = open(QString());
  d.Option1_0->click();
  d.txtName->setText(QStringLiteral("a/b.c[d]"));
  EXPECT_EQ(d.txtName->text(), "abcd");
}

// What an input method commits loses the characters its keys would, the blanks too.
TEST_F(FrmCadOutTest, ACommittedNameLosesWhatItsKeysWould) {
  auto& d = open(QString());
  d.Option1_0->click();
  d.txtName->clear();
  ui::commitText(QStringLiteral("a b.c"), d.txtName);
  EXPECT_EQ(d.txtName->text(), "abc");
  tests::expectCommitsAsTyped(*d.txtName, {QStringLiteral("現場 1"), QStringLiteral("x\u00A0y"), QStringLiteral("新　築")}, "txtName");
}

// So does what is pasted or dropped: the blanks its keys drop too.
TEST_F(FrmCadOutTest, APastedNameLosesWhatItsKeysWould) {
  auto& d = open(QString());
  d.Option1_0->click();
  d.txtName->clear();
  tests::expectPastesAsTyped(*d.txtName, {QStringLiteral("現場 1"), QStringLiteral("x\u00A0y"), QStringLiteral("新　築"), QStringLiteral("a b.c")},
                             "txtName");
}

TEST_F(FrmCadOutTest, WithoutTheEditorTheDialogStays) {
  dialog = std::make_unique<Frm_CAD_Out>(dir.path(), dir.path() / "dozedod", QString(), QStringLiteral("Q80_現場"));
  dialog->Option1_0->click();
  dialog->txtName->setText(QStringLiteral("x"));
  boxes.expect({"", "伏図編集プログラムが見つからないため", ui::Icon::Critical});
  dialog->cmdOk->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  QString name;
  EXPECT_EQ(dialog->result(name), 0);
}

}  // namespace
}  // namespace estimator::plan_link::screens
