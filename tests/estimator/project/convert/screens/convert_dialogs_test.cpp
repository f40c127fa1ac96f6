// The conversion dialogs: the output-name dialog's labels by kind, its proposed name, the keys
// it swallows and the refusals of OK; the master import dialog's result string.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/convert/screens/frm_v3mstin.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project::convert::screens {
namespace {

// A user's settings with nothing stored.
struct NoSettings {
  // Declared before settings, so the directory exists when settings is built from its path and is
  // destroyed only after settings.
  tests::TempDir dir;
  platform::config::UserSettings settings{dir.path()};
};

// One row of the label table: the kind code given to the dialog, and the UTF-8 texts Label1,
// Label2 and Label7 must then show.
struct KindLabels {
  int code;
  const char *source, *output, *sourceExt;
};

TEST(Frm_BKCNV, LabelsFollowTheKindCode) {
  // An empty last column means Label7 must be blank. Code 99 is the only row whose output label is
  // not Ver.5.0.
  const KindLabels cases[] = {{11, "Ver.1.1 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ".QDB"},
                              {20, "Ver.2.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ".QD2"},
                              {31, "Ver.3.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ""},
                              {35, "Ver.3.5 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ""},
                              {40, "Ver.4.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ""},
                              {99, "Ver.X.X ﾌｧｲﾙ名", "Ver.2.2 ﾌｧｲﾙ名", ".QD?"}};
  for (const KindLabels& c : cases) {
    Frm_BKCNV dialog(QStringLiteral("旧物件"), c.code);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("物件データ変換　ファイル名入力"));
    EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8(c.source)) << c.code;
    EXPECT_EQ(dialog.Label2->text(), QString::fromUtf8(c.output)) << c.code;
    EXPECT_EQ(dialog.Label7->text(), QString::fromUtf8(c.sourceExt)) << c.code;
    EXPECT_TRUE(dialog.Text1->isReadOnly());
    // The code is part of the picture's name (Frm_BKCNV_11 and so on), so the kinds don't
    // overwrite each other's screenshots.
    tests::saveScreenshot(dialog, QStringLiteral("Frm_BKCNV_%1").arg(c.code));
  }
}

TEST(Frm_BKCNV, ProposesTheNameWithoutSpacesCutTo40Bytes) {
  // Both the ASCII space and the full-width one are removed.
  EXPECT_EQ(proposedName(QStringLiteral("新 築　工事")), QStringLiteral("新築工事"));
  // The limit counts two bytes for a kana, as Shift-JIS does (UTF-8 would need three): 20 x 2 = 40
  // fills it exactly, so the "a" added below would be byte 41 and is cut.
  const QString twenty = QString(20, QChar(0x3042));  // 40 bytes
  EXPECT_EQ(proposedName(twenty + QStringLiteral("a")), twenty);
  Frm_BKCNV dialog(QStringLiteral("新 築　工事"), 31);
  // The proposal is already in the field after construction, before the dialog is shown.
  EXPECT_EQ(dialog.Text2->text(), QStringLiteral("新築工事"));
  dialog.Text2->clear();
  // The dot, the backslash and the slash are swallowed one key at a time, while "=" gets through.
  QTest::keyClicks(dialog.Text2, "a.b\\c/d=e");
  EXPECT_EQ(dialog.Text2->text(), QStringLiteral("abcd=e"));
  // What an input method commits loses the same characters its keys would.
  dialog.Text2->clear();
  ui::commitText(QStringLiteral("a.b\\c/d=e"), dialog.Text2);
  EXPECT_EQ(dialog.Text2->text(), QStringLiteral("abcd=e"));
  tests::expectCommitsAsTyped(*dialog.Text2, {QStringLiteral("新築.工事"), QStringLiteral("<a|b>"), QStringLiteral("工事／１")}, "Text2");
  // And what is pasted or dropped.
  tests::expectPastesAsTyped(*dialog.Text2, {QStringLiteral("新築.工事"), QStringLiteral("<a|b>"), QStringLiteral("a.b\\c/d=e")}, "Text2");
}

TEST(Frm_BKCNV, OkRefusesANameOver40BytesOrOfSpacesOnly) {
  ui::ScriptedMessages boxes;
  // The two refusals are scripted in the order the clicks below cause them: too long first, then
  // only spaces.
  boxes.expect({{}, QStringLiteral("ファイル名を４０バイト以内で入力し直してください。")});
  boxes.expect({{}, QStringLiteral("出力ファイル名を入力してください。")});
  Frm_BKCNV dialog(QStringLiteral("x"), 35);
  dialog.show();
  // setText doesn't pass through the key handling, so a 41-byte name reaches the field and OK has
  // to refuse it by itself.
  dialog.Text2->setText(QString(20, QChar(0x3042)) + QStringLiteral("a"));
  // Close is the button that accepts the name; Insert, further down, is the one that cancels.
  dialog.Close->click();
  EXPECT_TRUE(dialog.isVisible());
  dialog.Text2->setText(QStringLiteral("   "));
  dialog.Close->click();
  EXPECT_TRUE(dialog.isVisible());
  // Exactly 40 bytes is still allowed, so this click closes the dialog and no third message is
  // scripted.
  dialog.Text2->setText(QString(20, QChar(0x3042)));
  dialog.Close->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QString(20, QChar(0x3042)));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  Frm_BKCNV cancelled(QStringLiteral("x"), 35);
  cancelled.show();
  cancelled.Insert->click();
  // A null QString equals an empty one, so this holds for either: cancelling gives no name,
  // although the field had a proposal.
  EXPECT_EQ(cancelled.result(), QString());
}

TEST(Frm_V3MstIn, GivesTheTickedMastersAsTenCharacters) {
  NoSettings none;
  // The tens digit is the major version and the units digit the minor one: 35 gives "Ver.3.5" in
  // the title.
  for (int version : {30, 35, 40}) {
    Frm_V3MstIn dialog(version, QStringLiteral("(local)"), none.settings);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ver.%1.%2 マスター取込").arg(version / 10).arg(version % 10));
    // isVisible is true only once the dialog itself is shown, so this check has to follow show().
    // Version 30 alone hides the tenth box.
    EXPECT_EQ(dialog.Check1[9]->isVisible(), version != 30);
    // Nothing is stored in these settings, so the list holds just the server passed in.
    EXPECT_EQ(dialog.cmbSrv->count(), 1);
    tests::saveScreenshot(dialog, QStringLiteral("Frm_V3MstIn_%1").arg(version));
  }
  Frm_V3MstIn dialog(40, QStringLiteral("(local)"), none.settings);
  dialog.show();
  // Box i sets character i of the result: boxes 0 and 2 give "1" at the first and third places and
  // "0" at the other eight.
  dialog.Check1[0]->setChecked(true);
  dialog.Check1[2]->setChecked(true);
  dialog.cmdOK->click();
  EXPECT_EQ(dialog.result(), QStringLiteral("1010000000"));
}

TEST(Frm_V3MstIn, NothingTickedKeepsTheDialogAndAllOnReachesTheHiddenBox) {
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("未選択"), QStringLiteral("マスタを１つ以上選択して下さい")});
  NoSettings none;
  Frm_V3MstIn dialog(30, QStringLiteral("(local)"), none.settings);
  dialog.show();
  dialog.cmdOK->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QString());
  // Version 30 hides Check1[9], yet allOn ticks it too. The loop then clears boxes 0 to 8, so only
  // the hidden one is left and OK returns "0000000001" without a second message.
  dialog.allOn->click();
  for (int i = 0; i < 9; ++i) dialog.Check1[i]->setChecked(false);
  dialog.cmdOK->click();
  EXPECT_EQ(dialog.result(), QStringLiteral("0000000001"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The server list: the servers the old version's own settings list under "ServerGroup", in
// their stored order, the first chosen; the connected server alone where that version lists
// none, or for a version that is none of the three.
TEST(Frm_V3MstIn, ListsTheServersOfTheOldVersionsSettings) {
  // One version's server list as it is written to the settings, under that version's application
  // key.
  struct Stored {
    const char* application;
    std::vector<const char*> servers;
  };
  struct Case {
    int version;
    std::vector<Stored> stored;
    std::vector<const char*> listed;
  };
  // 35 and 40 share the part before the backslash. The case of 35 with only v30 and v40 stored
  // shows that one version never picks up another's list.
  const Stored v30{"ZAV3\\RC", {"旧SRV3", "SRV3B"}}, v35{"ZAV4\\RC", {"SRV35"}}, v40{"ZAV4\\TZQ", {"SRV40A", "SRV40B", "SRV40C"}};
  const Case cases[] = {{30, {v30, v35, v40}, {"旧SRV3", "SRV3B"}},
                        {35, {v30, v35, v40}, {"SRV35"}},
                        {40, {v30, v35, v40}, {"SRV40A", "SRV40B", "SRV40C"}},
                        {35, {v30, v40}, {"HOST\\SQL"}},
                        {40, {}, {"HOST\\SQL"}},
                        {50, {v30, v35, v40}, {"HOST\\SQL"}}};
  for (const Case& c : cases) {
    // A new directory for each case, so servers stored by an earlier case can't show up in a later
    // one.
    tests::TempDir dir;
    platform::config::UserSettings settings(dir.path());
    // The value names count down while the servers are written in list order: SRV40A goes to
    // Server3, SRV40B to Server2, SRV40C to Server1. A list sorted by value name would come out
    // reversed and fail.
    for (const Stored& s : c.stored)
      for (std::size_t i = 0; i < s.servers.size(); ++i)
        settings.set(s.application, "ServerGroup", "Server" + std::to_string(s.servers.size() - i), s.servers[i]);
    Frm_V3MstIn dialog(c.version, QStringLiteral("HOST\\SQL"), settings);
    std::vector<std::string> listed, expected(c.listed.begin(), c.listed.end());
    for (int i = 0; i < dialog.cmbSrv->count(); ++i) listed.push_back(dialog.cmbSrv->itemText(i).toStdString());
    EXPECT_EQ(listed, expected) << c.version << " with " << c.stored.size() << " versions stored";
    EXPECT_EQ(dialog.cmbSrv->currentIndex(), 0) << c.version;
    // Version 40 appears twice in the cases; the size check picks the one with servers stored.
    if (c.version == 40 && c.stored.size() == 3) {
      dialog.show();
      tests::saveScreenshot(dialog, QStringLiteral("Frm_V3MstIn_servers"));
    }
  }
}

}  // namespace
}  // namespace estimator::project::convert::screens
