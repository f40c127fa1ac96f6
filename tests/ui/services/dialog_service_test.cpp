#include <gtest/gtest.h>

#include "ui/services/dialog_service.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

struct FilterCase {
  const char* pipe;
  const char* qt;
};

TEST(QtNameFilters, TurnsPipeFiltersIntoQtFilters) {
  const FilterCase cases[] = {
      {"csvﾌｧｲﾙ (*.qb1) | *.qb1", "csvﾌｧｲﾙ (*.qb1)"},
      {"テキスト|*.txt;*.csv", "テキスト (*.txt *.csv)"},
      {"CSV (*.csv)|*.csv|すべて (*.*)|*.*", "CSV (*.csv);;すべて (*.*)"},
      {"図面|*.dxf|", "図面 (*.dxf)"},
      {"|*.lzh", "(*.lzh)"},
      {"説明だけ", ""},
      {"", ""},
      {"古い名前 (*.old)|*.new", "古い名前 (*.old) (*.new)"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.pipe);
    EXPECT_EQ(ui::qtNameFilters(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt));
  }
}

struct AnchorCase {
  QPoint in;
  QSize screen;
  QPoint out;
};

TEST(ClampDialogAnchor, KeepsTheColourDialogOnTheScreen) {
  const AnchorCase cases[] = {
      {{480, 80}, {1920, 1080}, {480, 80}},
      {{1800, 1000}, {1920, 1080}, {1380, 740}},
      {{-30, -5}, {1920, 1080}, {0, 0}},
      {{100, 100}, {400, 300}, {0, 0}},  // a screen smaller than the dialog
  };
  for (const AnchorCase& c : cases) EXPECT_EQ(ui::clampDialogAnchor(c.in, c.screen), c.out);
}

TEST(ScriptedDialogs, AnswersAnnouncedDialogsInOrder) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile("/data/a.qb1", "*.qb1").expectRun("Inp_SeqNo", 12).expectColour(QColor(255, 0, 0));
  EXPECT_EQ(ui::dialogs().openFile({"Quorbell断面ﾘｽﾄ取込", "C:", {}, "csvﾌｧｲﾙ (*.qb1) | *.qb1"}),
            QStringLiteral("/data/a.qb1"));
  EXPECT_EQ(ui::dialogs().run<int>("Inp_SeqNo", [] { return -1; }), 12);
  EXPECT_EQ(ui::dialogs().chooseColour(Qt::white, {480, 80}), QColor(255, 0, 0));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests().front().title, QStringLiteral("Quorbell断面ﾘｽﾄ取込"));
}

TEST(ScriptedDialogs, AnUnannouncedDialogIsCancelledAndFailsVerify) {
  ui::ScriptedDialogs dialogs;
  EXPECT_TRUE(ui::dialogs().saveFile({"保存", {}, {}, "CSV|*.csv"}).isEmpty());
  EXPECT_EQ(ui::dialogs().run<int>("Frm_Keisan_Select", [] { return 3; }), 0);
  EXPECT_FALSE(ui::dialogs().choosePrinter({{"A", "B"}, "A"}).has_value());
  EXPECT_FALSE(dialogs.verify());
  EXPECT_NE(dialogs.report().find("Frm_Keisan_Select"), std::string::npos) << dialogs.report();
}

TEST(ScriptedDialogs, AWrongFilterOrKindIsAFault) {
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile("/x.csv", "*.qb1").expectFolder("/tmp");
  EXPECT_TRUE(ui::dialogs().openFile({"t", {}, {}, "CSV|*.csv"}).isEmpty());
  EXPECT_FALSE(dialogs.verify());
}

TEST(DialogService, ProductionRunShowsTheRealPopUp) {
  ui::QtDialogService service;
  EXPECT_EQ(service.run<int>("Frm_Keisan_Select", [] { return 3; }), 3);
}

}  // namespace
