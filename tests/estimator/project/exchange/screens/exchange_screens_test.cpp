// The exchange screens: each mode's caption and controls inside a 1366×768 screen, the manager's
// items registered, the export item writing the selected project's exchange file where the save
// dialog pointed, and the import item making a new registered project of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/screens/exchange_screens.h"
#include "estimator/project/exchange/screens/register_screens.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/driven_dialogs.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_fit_checks.h"
#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project::exchange::screens {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;

using tests::DrivenDialogs;

// Gives each test a server holding one project, 甲, an empty folder to export into, scripted
// message boxes and the registered manager items. Tests either build a screen directly with a
// stand-alone run function, or go through run(), which starts a registered item and meets its
// dialogs through DrivenDialogs.
class ExchangeScreensTest : public tests::OperationsFixture {
 protected:
  // Inherits the constructors, so the fixture can build it straight from the server's root.
  class Host : public tests::ManagerTestHost {
   public:
    using ManagerTestHost::ManagerTestHost;
  };
  // The server belongs to the base class, so it exists before host is built from its root. The
  // target folder has to be made here because the tests write files into it directly.
  ExchangeScreensTest() : host(server.root()) {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    fs::create_directories(target);
    registerManagerCommands(commands);
  }
  // Starts a registered item as the manager would. An empty selection stands for no project
  // chosen; at() throws on an unregistered control, so a misspelt name cannot pass unnoticed. The
  // callback counts refreshes asked of the manager.
  void run(const std::string& control, const std::string& selected = "") {
    manager::screens::ManagerCommandContext ctx{host, basic, nullptr, selected, [this] { ++refreshed; }};
    commands.all().at(control)(ctx);
  }
  // The folder as UTF-8 text without a closing separator; callers add the "/" before a file name
  // or when a screen wants a folder.
  QString targetText() { return QString::fromStdString(platform::text::utf8Text(target)); }

  // Must stay declared before target, which is initialised from its path.
  tests::TempDir place;
  fs::path target = place.path() / "exchange";
  ::ui::ScriptedMessages boxes;
  Host host;
  manager::screens::ManagerCommands commands;
  // Counts over the whole test, not per run.
  int refreshed = 0;
};

// Odd modes are the master exchanges and carry twelve tick boxes, even modes are the project
// exchanges and carry none; mode 3 gives 3 % 2 = 1 and so 12 boxes, mode 8 gives 0.
TEST_F(ExchangeScreensTest, EachModeShowsItsCaptionAndFits) {
  for (int mode : {2, 3, 4, 5, 6, 7, 8, 9}) {
    // The run function is there only to satisfy the constructor: ok() is not called in this test,
    // so nothing is written.
    FS_DWrite screen(mode, QStringLiteral("Q80_甲"), targetText() + "/", place.path(),
                     [](const ExportRequest&, const std::vector<std::string>&, platform::progress::ProgressSink&) {
                       return ExportEnd::Written;
                     });
    // The screen must be shown before the progress bar is checked: a child of a hidden window
    // reports itself invisible whatever its own state, and the check would then prove nothing.
    screen.show();
    // Lets pending layout and paint events finish, so that the fit check and the screenshot see
    // the final geometry.
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle().toStdString(), modeInfo(mode).exportCaption);
    EXPECT_EQ(screen.Label3->text(), "保存先：");
    EXPECT_EQ(screen.Command2->text(), "参照");
    EXPECT_EQ(screen.cmdOk->text(), "OK");
    EXPECT_EQ(screen.cmdCancel->text(), "ｷｬﾝｾﾙ");
    EXPECT_FALSE(screen.PrBar1->isVisible());
    EXPECT_EQ(screen.ChkMaster.size(), mode % 2 ? 12u : 0u);
    if (mode % 2) {
      EXPECT_EQ(screen.Label1->text(), "出力するマスターを選択して下さい");
      // All twelve masters start ticked, which is why the export test below has to clear them
      // before choosing its own.
      EXPECT_EQ(screen.tickedMasters().size(), 12u);
    }
    tests::expectWindowFits(screen, "FS_DWrite " + std::to_string(mode));
    tests::saveScreenshot(screen, QStringLiteral("FS_DWrite_%1").arg(mode));
  }
  for (int mode : {2, 3, 4, 5, 6, 7, 8, 9}) {
    // An import's run answers with an int rather than an ExportEnd.
    FS_DRead screen(mode, [](const fs::path&, const std::vector<std::string>&, platform::progress::ProgressSink&) { return 0; });
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(screen.windowTitle().toStdString(), modeInfo(mode).importCaption);
    EXPECT_EQ(screen.Label3->text(), "読込先：");
    // Before any file is chosen the read folder is the user's home, in native separators but with
    // a closing "/".
    EXPECT_EQ(screen.Label1->text(), QDir::toNativeSeparators(QDir::homePath()) + "/");
    EXPECT_EQ(screen.ChkMaster.size(), mode % 2 ? 12u : 0u);
    if (mode % 2) {
      EXPECT_EQ(screen.Label2->text(), "上書きで読込みするマスターを選択して下さい。");
    }
    tests::expectWindowFits(screen, "FS_DRead " + std::to_string(mode));
    tests::saveScreenshot(screen, QStringLiteral("FS_DRead_%1").arg(mode));
  }
}

// Covers two separate guards: the box drops forbidden characters while they are typed, and ok()
// checks the finished name, since text set by the program need not come through the keyboard.
TEST_F(ExchangeScreensTest, TheNameBoxDropsWhatAFileNameCannotHoldAndOkRefusesAnEmptyName) {
  int runs = 0;
  FS_DWrite screen(8, QString(), targetText() + "/", place.path(),
                   [&](const ExportRequest&, const std::vector<std::string>&, platform::progress::ProgressSink&) {
                     // The comma counts the run first and then yields the result, so runs tells
                     // whether ok() got as far as writing.
                     return ++runs, ExportEnd::Written;
                   });
  screen.show();
  screen.imText1->setFocus();
  // Sent as single key presses so that the box's own input handling is exercised: "|" and ":"
  // vanish and "abc" remains.
  QTest::keyClicks(screen.imText1, QStringLiteral("a|b:c"));
  EXPECT_EQ(screen.imText1->text(), "abc");
  screen.imText1->clear();
  // The message has to be queued before ok(), because the box comes up, and is answered, inside
  // that call.
  boxes.expect({"確認", "保存物件名を入力してください", ::ui::Icon::Exclamation});
  EXPECT_FALSE(screen.ok());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(runs, 0);
  // Dots alone are no name either: they would make a hidden file such as "..Q80".
  for (const char* dots : {"..", "...", ".Q80"}) {
    // ".Q80" belongs here because the mode's extension is not part of the name, and without it
    // nothing is left.
    screen.imText1->setText(QString::fromLatin1(dots));
    boxes.expect({"確認", "保存物件名を入力してください", ::ui::Icon::Exclamation});
    EXPECT_FALSE(screen.ok()) << dots;
    EXPECT_TRUE(boxes.verify()) << dots << boxes.report();
  }
  EXPECT_EQ(runs, 0);
  // A name too long for the file or with a character Shift-JIS lacks is refused before the run,
  // the screen kept open for another name.
  const struct {
    // The limit counts Shift-JIS bytes, not characters: 85 letters "a" are 85 bytes, and 43
    // hiragana at two bytes each are 86, so both pass 84. The third name is short enough but holds
    // an emoji outside Shift-JIS, which shows the two reasons have their own messages.
    QString name;
    const char* why;
  } refused[] = {{QString(85, QLatin1Char('a')), "保存物件名は84バイト以内で入力してください"},
                 {QString(43, QChar(0x3042)), "保存物件名は84バイト以内で入力してください"},
                 {QStringLiteral("a\U0001F600b"), "保存物件名にShift-JISで表せない文字があります"}};
  for (const auto& c : refused) {
    screen.imText1->setText(c.name);
    boxes.expect({"確認", c.why, ::ui::Icon::Exclamation});
    EXPECT_FALSE(screen.ok()) << c.why;
    EXPECT_TRUE(screen.isVisible()) << c.why;
    EXPECT_TRUE(boxes.verify()) << c.why << boxes.report();
  }
  EXPECT_EQ(runs, 0);
  // The longest name allowed, 42 × 2 = 84. In UTF-8 it would take 126 bytes, so its acceptance
  // also shows which encoding is counted.
  screen.imText1->setText(QString(42, QChar(0x3042)));  // 84 bytes
  EXPECT_TRUE(screen.ok());
  EXPECT_EQ(runs, 1);
  // The successful ok() closed the dialog, so it is shown again for the second run.
  screen.show();
  // A typed extension is cut off and the box rewritten to the bare name, so the file does not end
  // in a doubled extension.
  screen.imText1->setText(QStringLiteral("abc.Q80"));
  EXPECT_TRUE(screen.ok());
  EXPECT_EQ(screen.imText1->text(), "abc");
  EXPECT_EQ(runs, 2);
}

// Esc while an export or an import runs closes neither screen: the run goes on with its screen.
TEST_F(ExchangeScreensTest, EscWhileARunIsBusyKeepsTheScreen) {
  // Set from inside the run functions, because only there is the screen busy; once ok() has
  // returned, the screen is closed anyway and its visibility would tell nothing.
  bool shownAfterEsc = false;
  // The lambda refers to writer inside writer's own initialiser. That holds because it is only
  // called from ok(), after construction is complete.
  FS_DWrite writer(8, QStringLiteral("x"), targetText() + "/", place.path(),
                   [&](const ExportRequest&, const std::vector<std::string>&, platform::progress::ProgressSink&) {
                     QTest::keyClick(&writer, Qt::Key_Escape);
                     // Also handles anything Esc may have posted, so that a close put off to the
                     // event loop would be seen here.
                     QApplication::processEvents();
                     shownAfterEsc = writer.isVisible();
                     return ExportEnd::Written;
                   });
  writer.show();
  EXPECT_TRUE(writer.ok());
  EXPECT_TRUE(shownAfterEsc);
  // The swallowed Esc must not leave a rejection behind either: the run's own success decides the
  // result.
  EXPECT_EQ(writer.result(), QDialog::Accepted);
  // Cleared so that the reader's check cannot pass on the value left by the writer.
  shownAfterEsc = false;
  // The reader looks for the file before it runs, so one must exist; its content is irrelevant as
  // the run function does not open it.
  const fs::path file = place.path() / "x.Q80";
  std::ofstream(file) << "x";
  FS_DRead reader(8, [&](const fs::path&, const std::vector<std::string>&, platform::progress::ProgressSink&) {
    QTest::keyClick(&reader, Qt::Key_Escape);
    QApplication::processEvents();
    shownAfterEsc = reader.isVisible();
    return 0;
  });
  reader.show();
  reader.Lbl_ReadPath->setText(QString::fromStdString(platform::text::utf8Text(file)));
  EXPECT_TRUE(reader.ok());
  EXPECT_TRUE(shownAfterEsc);
  EXPECT_EQ(reader.QDialog::result(), QDialog::Accepted);
  // Idle, Esc closes as ever.
  FS_DWrite idle(8, QStringLiteral("x"), targetText() + "/", place.path(), {});
  // The counterpart: with no run in progress the same key closes the screen, so Esc is held back
  // only while busy. The empty run function is fine as ok() is not called.
  idle.show();
  QTest::keyClick(&idle, Qt::Key_Escape);
  EXPECT_FALSE(idle.isVisible());
}

// A run that throws (a server that stops answering, say) leaves neither screen busy: the error
// goes on to the program's handler, and the screen takes its buttons, its pointer and Esc back.
TEST_F(ExchangeScreensTest, ARunThatThrowsLeavesTheScreenIdle) {
  // The lambda needs its return type written out: with nothing but a throw in its body it would be
  // deduced as void and would not fit the run function's type.
  FS_DWrite writer(8, QStringLiteral("x"), targetText() + "/", place.path(),
                   [](const ExportRequest&, const std::vector<std::string>&, platform::progress::ProgressSink&) -> ExportEnd {
                     throw std::runtime_error("サーバーに接続できません");
                   });
  const fs::path file = place.path() / "x.Q80";
  std::ofstream(file) << "x";
  FS_DRead reader(8, [](const fs::path&, const std::vector<std::string>&, platform::progress::ProgressSink&) -> int {
    throw std::runtime_error("サーバーに接続できません");
  });
  // Without an existing file the reader would refuse before its run, and there would be no throw
  // to observe.
  reader.Lbl_ReadPath->setText(QString::fromStdString(platform::text::utf8Text(file)));
  // Puts both screens through the same steps. The table holds references and widget pointers, so
  // the two screens must outlive it.
  const struct {
    const char* name;
    QDialog& screen;
    std::function<void()> ok;
    std::vector<QWidget*> buttons;
  } screens[] = {
      {"FS_DWrite", writer, [&] { writer.ok(); }, {writer.cmdOk, writer.cmdCancel, writer.Command2}},
      {"FS_DRead", reader, [&] { reader.ok(); }, {reader.cmdOk, reader.cmdCancel, reader.Command2}},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    s.screen.show();
    // The exception has to leave ok() unchanged in type; a screen that swallowed it would hide the
    // failure from the caller.
    EXPECT_THROW(s.ok(), std::runtime_error);
    // The override cursor belongs to the whole application, so one left behind would show on every
    // other window too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget* b : s.buttons) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // Esc is refused during a run, so its closing the screen now shows that the busy state was
    // ended on the way out of the exception.
    QTest::keyClick(&s.screen, Qt::Key_Escape);
    EXPECT_FALSE(s.screen.isVisible());
  }
}

// A name or a path typed into ファイル名 is taken as the file dialog takes it: a whole path as it
// stands, a name below 読込先 with or without the mode's extension; the boxes then show the file
// found. One not there is refused naming where it was looked for, and nothing runs.
TEST_F(ExchangeScreensTest, ATypedNameOrPathIsTakenAsTheFileDialogTakesIt) {
  const fs::path sub = target / "sub";
  fs::create_directories(sub);
  // Only its existence counts, as the run function below just records the path it is given.
  std::ofstream(sub / utf8Path("Q80_丙.Q80")) << "x";
  const QString subText = QString::fromStdString(platform::text::utf8Text(sub));
  const QString file = subText + QStringLiteral("/Q80_丙.Q80");
  // Each row gives the folder shown on the screen, the text typed and whether a file should be
  // found. The file found is the same one in the first four rows, so the checks after ok() need no
  // expected path of their own.
  const struct {
    const char* label;
    QString folder, typed;
    bool found;
  } cases[] = {
      {"a whole path", QDir::homePath(), file, true},
      {"a name below the folder", subText, QStringLiteral("Q80_丙.Q80"), true},
      {"a name without its extension", subText, QStringLiteral("Q80_丙"), true},
      {"a relative path", targetText(), QStringLiteral("sub/Q80_丙.Q80"), true},
      {"a name not there", subText, QStringLiteral("丙"), false},
  };
  for (const auto& c : cases) {
    // Made anew for each row and kept as a list, so that a second run or a wrong path would both
    // show.
    std::vector<fs::path> ran;
    FS_DRead screen(8, [&](const fs::path& f, const std::vector<std::string>&, platform::progress::ProgressSink&) {
      ran.push_back(f);
      return 0;
    });
    // Sets the folder as an earlier choice would have left it, closing "/" included, since a
    // relative name is looked up below this label.
    screen.Label1->setText(QDir::toNativeSeparators(c.folder) + "/");
    screen.Lbl_ReadPath->setText(c.typed);
    ::ui::ScriptedMessages messages;
    if (!c.found)
      messages.expect({QString(), QStringLiteral("ファイルを選択して下さい。\n「%1/丙」はありません。").arg(QDir::toNativeSeparators(subText)),
                       ::ui::Icon::Exclamation});
    // The message list made for this row takes the boxes in place of the fixture's. In the last
    // row the refusal names the path as typed, ending in 丙 without .Q80.
    EXPECT_EQ(screen.ok(), c.found) << c.label;
    EXPECT_TRUE(messages.verify()) << c.label << messages.report();
    if (!c.found) {
      EXPECT_TRUE(ran.empty()) << c.label;
      continue;
    }
    ASSERT_EQ(ran.size(), 1u) << c.label;
    EXPECT_EQ(ran[0], sub / utf8Path("Q80_丙.Q80")) << c.label;
    // The boxes are rewritten from the file found, not from the typing: with folder "exchange" and
    // "sub/Q80_丙.Q80" typed, the label moves on to "exchange/sub/" and the box keeps only
    // "Q80_丙.Q80".
    EXPECT_EQ(screen.Label1->text(), QDir::toNativeSeparators(subText) + "/") << c.label;
    EXPECT_EQ(screen.Lbl_ReadPath->text(), "Q80_丙.Q80") << c.label;
  }
}

// Takes one archive through several steps that build on each other: the file exported first is
// turned into an importable one, then read once successfully and once against another user's lock.
// The order of the steps therefore matters.
TEST_F(ExchangeScreensTest, AMasterExportNeedsATickAndWritesTheTickedMastersInTheirOrder) {
  DrivenDialogs dialogs;
  // The answer the save dialog will give. The path is set before the item runs, as the item asks
  // for it without returning here.
  dialogs.saves = {targetText() + QStringLiteral("/RCﾏｽﾀｰ.Q8M")};
  // Called with the screen while run() is still inside the item, so everything done to the screen
  // must happen in this function.
  dialogs.drivers[QStringLiteral("FS_DWrite")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DWrite&>(d);
    EXPECT_EQ(screen.windowTitle(), "ZAV/RC Ver.9.0 マスターデータ出力");
    // All masters start ticked, so the refusal for an empty choice can only be reached by clearing
    // them.
    screen.cmdAllOff->click();
    EXPECT_FALSE(screen.ok());  // nothing ticked
    // Ticked in reverse on purpose, 7 before 2: the file must list them by their place in the
    // list, 2 before 7, as the check on databases shows.
    screen.ChkMaster[7]->setChecked(true);   // ＲＣ用途マスター
    screen.ChkMaster[2]->setChecked(true);   // ＲＣ単重マスター
    tests::saveScreenshot(screen, "FS_DWrite_masters");
    screen.cmdOk->click();
  };
  // Messages are expected in the order they come up: the refusal of the first ok(), then the end
  // of the export started by the click.
  boxes.expect({"確認", "出力するマスターを選択してください", ::ui::Icon::Exclamation});
  boxes.expect({"確認", "データ保存が終了しました。", ::ui::Icon::None});
  run("mnu_InOutEV90_80(1)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const fs::path file = target / utf8Path("RCﾏｽﾀｰ.Q8M");
  ASSERT_TRUE(fs::exists(file));
  const fs::path x = place.path() / "m";
  fs::create_directories(x);
  platform::archive::lhaExtractFlat(file, x);
  std::vector<std::string> databases;
  // The archive's text carries the name of the exchange file with .CSV in place of .Q8M.
  const auto lines = platform::text::readCp932Lines(x / utf8Path("RCﾏｽﾀｰ.CSV"));
  EXPECT_EQ(lines.at(0), "[From8.0MUp]");
  // A line opening with "<" starts a master's part, so collecting these gives both which masters
  // were written and in what order.
  for (const std::string& l : lines)
    if (l.starts_with("<")) databases.push_back(l);
  EXPECT_EQ(databases, (std::vector<std::string>{"<ＲＣ単重マスター>", "<ＲＣ用途マスター>"}));

  // The seeded unit master goes out whole, its place among the twelve shown throughout.
  dialogs.saves = {targetText() + QStringLiteral("/単位.Q8M")};
  // Declared outside the driver, which fills it by reference and stays in force for the later
  // export as well.
  QStringList places;
  dialogs.drivers[QStringLiteral("FS_DWrite")] = [&places](QDialog& d) {
    auto& screen = static_cast<FS_DWrite&>(d);
    screen.cmdAllOff->click();
    screen.ChkMaster[9]->setChecked(true);  // ＲＣ単位マスター
    screen.cmdOk->click();
    // Read after the click returns, when the export is over, so this is the last progress text
    // shown.
    places << screen.LblMsg->text();
  };
  boxes.expect({"確認", "データ保存が終了しました。", ::ui::Icon::None});
  run("mnu_InOutEV90_80(1)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Index 9 is the tenth master. The count stays out of all twelve though only one is ticked; it
  // would be "1 / 1" if only ticked ones were counted.
  EXPECT_EQ(places, QStringList{QStringLiteral("10 / 12")});
  ASSERT_TRUE(fs::exists(target / utf8Path("単位.Q8M")));
  // Removed so that the next export, which uses the same name, can be seen to write nothing.
  fs::remove(target / utf8Path("単位.Q8M"));

  // "㎥" has no Shift-JIS form: a unit master holding it is refused, naming where.
  server.catalogue().open(kUnitMaster).exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = ?1 WHERE キー = 3",
                                            {platform::db::Value(std::string("㎥"))});
  dialogs.saves = {targetText() + QStringLiteral("/単位.Q8M")};
  // One bad value gives a count of 1 and a line with its table, key, column and code point, enough
  // for the user to find the cell.
  boxes.expect({"確認",
                "交換ファイルに書けない値が 1 箇所あります。データを修正してください。\n単位ﾏｽﾀｰ キー=3 単位名称: Shift-JISにない文字 U+33A5",
                ::ui::Icon::Exclamation});
  // Uses the driver of the export before it, so the unit master alone is ticked again.
  run("mnu_InOutEV90_80(1)", "甲");
  EXPECT_FALSE(fs::exists(target / utf8Path("単位.Q8M")));
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  // The next version's masters read back: the ticked one merged under its lock.
  {
    const fs::path x = place.path() / "back";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    std::vector<std::string> back = platform::text::readCp932Lines(x / utf8Path("RCﾏｽﾀｰ.CSV"));
    // An export and an import differ in this first line. Changing it turns the exported text into
    // one the import accepts, with the master data left as exported.
    back.at(0) = "[To8.0MDown]";
    platform::text::writeCp932Lines(x / utf8Path("RCﾏｽﾀｰ.CSV"), back);
    // Overwrites the exported archive under the same path; the member keeps its plain name without
    // the folder.
    platform::archive::lhaCreate(file, {{x / utf8Path("RCﾏｽﾀｰ.CSV"), "RCﾏｽﾀｰ.CSV"}});
  }
  dialogs.opens = {QString::fromStdString(platform::text::utf8Text(file))};
  dialogs.drivers[QStringLiteral("FS_DRead")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DRead&>(d);
    EXPECT_EQ(screen.windowTitle(), "ZAV/RC Ver.8.0 マスターデータ読込み");
    // Opens the file dialog, which answers with the path queued in opens.
    screen.Command2->click();
    screen.cmdAllOff->click();
    EXPECT_FALSE(screen.ok());
    screen.ChkMaster[2]->setChecked(true);  // ＲＣ単重マスター
    tests::saveScreenshot(screen, "FS_DRead_masters");
    screen.cmdOk->click();
  };
  boxes.expect({"確認", "読込みするマスターを選択してください", ::ui::Icon::Exclamation});
  boxes.expect({"確認", "マスターデータ変換処理が終了しました。", ::ui::Icon::Information});
  // No project is passed: masters are shared, so this item needs no selection.
  run("mnu_InOutEV80_90(1)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The import marks the user's row while it works; 0 afterwards shows the mark was taken back.
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(server.user())})[0].integer("処理番号"), 0);

  // Another user loading masters meanwhile: the refusal comes before anything is read, and the
  // screen stays with the file and the ticks chosen, for another try.
  server.holds("ほか", 215, "");
  // Starts false, so a driver that is not called at all fails the test as well.
  bool stayed = false;
  dialogs.opens = {QString::fromStdString(platform::text::utf8Text(file))};
  dialogs.drivers[QStringLiteral("FS_DRead")] = [&stayed](QDialog& d) {
    auto& screen = static_cast<FS_DRead&>(d);
    screen.Command2->click();
    screen.cmdAllOff->click();
    screen.ChkMaster[2]->setChecked(true);
    EXPECT_FALSE(screen.ok());
    // Must be read here, before the cancel below closes the screen; after run() both values would
    // describe a closed dialog.
    stayed = screen.isVisible() && screen.result() != QDialog::Accepted;
    EXPECT_EQ(screen.Lbl_ReadPath->text(), "RCﾏｽﾀｰ.Q8M");
    EXPECT_TRUE(screen.ChkMaster[2]->isChecked() && screen.ChkMaster[2]->isEnabled());
    EXPECT_TRUE(screen.cmdOk->isEnabled() && screen.cmdCancel->isEnabled());
    screen.cmdCancel->click();
  };
  boxes.expect({"", "ユーザー名： ｢ほか｣ が ｢マスター管理～ＦＤＤ読込 作業中｣ です。", ::ui::Icon::Exclamation});
  run("mnu_InOutEV80_90(1)");
  EXPECT_TRUE(stayed) << "the refused import keeps its screen";
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The refused import must not leave a mark of its own on this user, or it would go on blocking
  // others.
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// Exports 甲 under the name 乙, so the file can be imported into the same server without meeting the
// project it came from; importing it twice then gives the collision.
TEST_F(ExchangeScreensTest, TheItemsExportTheSelectedProjectAndImportItAsANewOne) {
  for (const char* control : {"mnu_InOutEV90_80(0)", "mnu_InOutEV80_70(0)", "mnu_InOutEV70_60(0)", "mnu_InOutEV70_65(0)",
                              "mnu_InOutEV90_80(1)", "mnu_InOutEV80_70(1)", "mnu_InOutEV70_60(1)", "mnu_InOutEV70_65(1)",
                              "mnu_InOutEV80_90(0)", "mnu_InOutEV70_80(0)", "mnu_InOutEV80_90(1)", "mnu_InOutEV70_80(1)",
                              "mnu_InOutEV70_80(2)"})
    EXPECT_TRUE(commands.all().contains(control)) << control;
  // Without a selection the item stops at this message, so no dialog needs to be answered yet.
  boxes.expect({"確認", "物件を選択して下さい", ::ui::Icon::Exclamation});
  run("mnu_InOutEV90_80(0)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  DrivenDialogs dialogs;
  dialogs.saves = {targetText() + QStringLiteral("/Q80_乙.Q80")};
  dialogs.drivers[QStringLiteral("FS_DWrite")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DWrite&>(d);
    // The name box starts from the file chosen in the save dialog, less its extension, and not
    // from the selected project 甲.
    EXPECT_EQ(screen.imText1->text(), "Q80_乙");
    screen.cmdOk->click();
  };
  run("mnu_InOutEV90_80(0)", "甲");
  // Exactly one screen came up: the export asks nothing further once OK is pressed.
  EXPECT_EQ(dialogs.ran, QStringList{QStringLiteral("FS_DWrite")});
  const fs::path file = target / utf8Path("Q80_乙.Q80");
  ASSERT_TRUE(fs::exists(file)) << boxes.report();
  EXPECT_EQ(platform::archive::lhaMembers(file), std::vector<std::string>{"Q80_乙.CSV"});

  // The next version's file of the same contents, read back as a new project.
  {
    const fs::path x = place.path() / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    std::vector<std::string> lines = platform::text::readCp932Lines(x / utf8Path("Q80_乙.CSV"));
    // Only the heading line changes, so the import receives the very rows that 甲 was exported
    // with.
    lines.at(0) = "[To8.0Down]";
    platform::text::writeCp932Lines(x / utf8Path("Q80_乙.CSV"), lines);
    platform::archive::lhaCreate(file, {{x / utf8Path("Q80_乙.CSV"), "Q80_乙.CSV"}});
  }
  dialogs.opens = {QString::fromStdString(platform::text::utf8Text(file))};
  dialogs.drivers[QStringLiteral("FS_DRead")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DRead&>(d);
    screen.Command2->click();
    // The box shows the file name alone, with its extension; the folder goes to the label beside
    // it.
    EXPECT_EQ(screen.Lbl_ReadPath->text(), "Q80_乙.Q80");
    tests::saveScreenshot(screen, "FS_DRead_chosen");
    screen.cmdOk->click();
  };
  run("mnu_InOutEV80_90(0)");
  // Each dialog names its files as its screen does: the save with a blank before the pattern, the
  // read without.
  ASSERT_EQ(dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(dialogs.saveRequests[0].filter, QStringLiteral("保存ﾌｧｲﾙ (*.Q80)|*.Q80"));
  ASSERT_EQ(dialogs.openRequests.size(), 1u);
  EXPECT_EQ(dialogs.openRequests[0].title, QStringLiteral("データ読み込み"));
  EXPECT_EQ(dialogs.openRequests[0].filter, QStringLiteral("読込ﾌｧｲﾙ(*.Q80)|*.Q80"));
  // One refresh over the refused export, the finished export and the import together, so the
  // manager's list is not reloaded more than needed.
  EXPECT_EQ(refreshed, 1);
  // The file name yields two names: the project is registered as 乙, without the prefix, while its
  // database keeps the full Q80_乙.
  EXPECT_TRUE(estimator::project::DataTbl_Find(basic, "乙")) << boxes.report();
  EXPECT_TRUE(server.catalogue().find("Q80_乙"));

  // The same file again: its project is there already. The refusal keeps the screen open with
  // the file chosen, for the file renamed or another one; nothing is made.
  ::ui::ScriptedMessages refusal;
  // A message list of its own takes the boxes from here on, so this refusal is checked apart from
  // what the fixture's list has collected. The expected text is just the part after the project's
  // name.
  refusal.expect({QStringLiteral("確認"), QStringLiteral("」は既に存在するため上書き変換できません。"), ::ui::Icon::Exclamation});
  bool stayed = false;
  dialogs.opens = {QString::fromStdString(platform::text::utf8Text(file))};
  dialogs.drivers[QStringLiteral("FS_DRead")] = [&stayed](QDialog& d) {
    auto& screen = static_cast<FS_DRead&>(d);
    screen.Command2->click();
    EXPECT_FALSE(screen.ok());
    stayed = screen.isVisible() && screen.result() != QDialog::Accepted;
    EXPECT_EQ(screen.Lbl_ReadPath->text(), "Q80_乙.Q80");
    // A refusal has to end the busy state as a success does, or the user could neither choose
    // another file nor cancel.
    EXPECT_TRUE(screen.cmdOk->isEnabled() && screen.cmdCancel->isEnabled() && screen.Command2->isEnabled());
    tests::saveScreenshot(screen, "FS_DRead_refused");
  };
  run("mnu_InOutEV80_90(0)");
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(refusal.verify()) << refusal.report();
}

// The items refuse and cut as the batch does: a 7.0 export of a project with international bars
// is refused before the file dialog, and a 6.0 export cuts every ruled column of a row.
TEST_F(ExchangeScreensTest, TheItemsRefuseInternationalBarsForSevenAndCutEveryRuledColumnForSix) {
  {
    // The braces end the use of the project's database before the items open it for export.
    auto p = server.catalogue().open("Q80_甲");
    // An UPDATE on an empty table changes nothing and reports no error, so a row is made first if
    // there is none.
    if (p.query("SELECT 1 FROM 物件概要１").empty()) p.exec("INSERT INTO 物件概要１ (キー) VALUES (1)");
    p.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
    // Every value is chosen to show its cut: 記号 and 床記号 are eight characters where 6.0 keeps four,
    // 梁成記号寸法 has four leading blanks, and 通り名２ is to be joined with the half cut from 記号.
    p.exec("INSERT INTO 柱拾い (キー, 記号, 通り名２, 梁成記号寸法, 床記号) VALUES (1, 'ABCDEFGH', 'X1  ', '    0600', 'S1234567')");
  }
  DrivenDialogs dialogs;
  boxes.expect({"確認", "国際鉄筋を使用している物件は、計算できないため7.0には変換できません。", ::ui::Icon::Exclamation});
  run("mnu_InOutEV80_70(0)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The refusal comes before any screen is opened, so the user is not asked for a file name in
  // vain.
  EXPECT_TRUE(dialogs.ran.isEmpty());

  boxes.expect({"確認", "データ保存が終了しました。", ::ui::Icon::None});
  dialogs.saves = {targetText() + QStringLiteral("/six.Q60")};
  dialogs.drivers[QStringLiteral("FS_DWrite")] = [](QDialog& d) {
    tests::saveScreenshot(d, "FS_DWrite_six");
    static_cast<FS_DWrite&>(d).cmdOk->click();
  };
  // The project still carries the international bar flag: it stops the 7.0 export above but not
  // this one.
  run("mnu_InOutEV70_60(0)", "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const fs::path file = target / "six.Q60";
  ASSERT_TRUE(fs::exists(file));
  const fs::path x = place.path() / "six";
  fs::create_directories(x);
  platform::archive::lhaExtractFlat(file, x);
  const std::vector<std::string> lines = platform::text::readCp932Lines(x / "six.CSV");
  const auto at = std::find(lines.begin(), lines.end(), "[柱拾い]");
  ASSERT_LE(at + 3, lines.end());
  // Below the table's heading come the column names, then the types, then the first data row.
  // Values are looked up by name through these, so the checks do not depend on the column order.
  const auto names = splitRow(*(at + 1));
  const auto row = splitRow(*(at + 3));
  const auto types = *splitTypes(*(at + 2));
  // Keys are the column names with full-width ASCII made half-width, so 通り名２ is found as 通り名2.
  std::map<std::string, std::string> written;
  for (std::size_t i = 0; i < names.size(); ++i)
    written[platform::text::fullAsciiToHalf(valueText(names[i], kVarChar))] = valueText(row.at(i), types.at(i));
  // The cut moves text between columns. 記号 "ABCDEFGH" keeps "ABCD"; the rest, "EFGH", goes in
  // front of 通り名２ "X1  " and gives "EFGHX1  ", trailing blanks kept. "    0600" becomes "0600" and
  // "S1234567" becomes "S123".
  EXPECT_EQ(written["記号"], "ABCD");
  EXPECT_EQ(written["通り名2"], "EFGHX1  ");
  EXPECT_EQ(written["梁成記号寸法"], "0600");
  EXPECT_EQ(written["床記号"], "S123");
}

// With the DEBUG LEVEL setting at 99 or more the work files of an export stay in the work folder
// (without it nothing is left there); a double-click on 保存先： packs a text of the target folder
// (one edited by hand) into an exchange file beside it: .Q80 in mode 8, .Q8M in the others.
TEST_F(ExchangeScreensTest, TheDebugLevelKeepsTheWorkFilesAndTheLabelRepacksAText) {
  const fs::path work = server.state().localPath(server.state().Temp2Dir);
  // Runs one whole export of 甲 under the given name. Its dialogs live only for the call, so no
  // answer is carried over to the next export.
  auto exportAs = [&](const QString& name) {
    DrivenDialogs dialogs;
    dialogs.saves = {targetText() + "/" + name + ".Q80"};
    dialogs.drivers[QStringLiteral("FS_DWrite")] = [](QDialog& d) { static_cast<FS_DWrite&>(d).cmdOk->click(); };
    boxes.expect({"確認", "データ保存が終了しました。", ::ui::Icon::None});
    run("mnu_InOutEV90_80(0)", "甲");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  };
  // The row without a setting has to come first, as a level once set stays for the rows after it.
  // The others mark the edges: 98 is just too low, text that is no number counts as not set, and
  // blanks around 99 are ignored.
  const struct {
    const char* level;
    bool kept;
  } levels[] = {{nullptr, false}, {"98", false}, {"abc", false}, {" 99 ", true}, {"120", true}};
  int n = 0;
  for (const auto& l : levels) {
    if (l.level) server.root().settings().set("DID8\\VIZ0", "DEBUG", "LEVEL", l.level);
    // A fresh name per row, D1 to D5, so that files kept by one level are not taken for those of
    // another.
    const std::string name = "D" + std::to_string(++n);
    exportAs(QString::fromStdString(name));
    EXPECT_EQ(fs::exists(work / (name + ".CSV")), l.kept) << (l.level ? l.level : "none");
    EXPECT_EQ(fs::exists(work / (name + ".lzh")), l.kept) << (l.level ? l.level : "none");
  }
  // The kept text, edited by hand, packed again under the mode's extension.
  std::vector<std::string> lines = platform::text::readCp932Lines(work / "D5.CSV");
  // An added empty line makes the text differ from the exported one, which shows that the packing
  // takes the file as edited.
  lines.push_back("");
  platform::text::writeCp932Lines(target / utf8Path("手.CSV"), lines);
  for (int mode : {6, 8}) {
    FS_DWrite screen(mode, QStringLiteral("手"), targetText() + "/", work, {});
    screen.show();
    // The packing is finished when this returns, so the file can be checked at once.
    QTest::mouseDClick(screen.Label3, Qt::LeftButton);
    // The label must come back enabled, or it would answer to just one double-click per screen.
    EXPECT_TRUE(screen.Label3->isEnabled());
    const fs::path file = target / utf8Path(mode == 8 ? "手.Q80" : "手.Q8M");
    ASSERT_TRUE(fs::exists(file)) << mode << boxes.report();
    EXPECT_EQ(platform::archive::lhaMembers(file), std::vector<std::string>{"手.CSV"});
    const fs::path x = place.path() / ("r" + std::to_string(mode));
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    EXPECT_EQ(platform::text::readCp932Lines(x / utf8Path("手.CSV")), lines);
  }
  // One there already is replaced only when the user says so; a missing text is no success.
  FS_DWrite screen(8, QStringLiteral("手"), targetText() + "/", work, {});
  // The write time tells an untouched file from one replaced by an equal one, which a look at the
  // contents could not.
  const auto before = fs::last_write_time(target / utf8Path("手.Q80"));
  boxes.expect({"確認", "が既に存在しています。", ::ui::Icon::None}, ::ui::Answer::Cancel);
  // Refused is the user's own choice and brings no further message, unlike Failed below.
  EXPECT_EQ(screen.repack(), ExportEnd::Refused);
  EXPECT_EQ(fs::last_write_time(target / utf8Path("手.Q80")), before);
  // No text of this name exists in the target folder, so the packing itself fails. Two messages
  // follow in this order, and no half-made archive may remain.
  screen.imText1->setText(QStringLiteral("無い"));
  boxes.expect({"エラーメッセージ", "ファイルの圧縮中にエラーが発生しました。", ::ui::Icon::Critical});
  boxes.expect({"確認", "圧縮処理に異常が発生しました。最初からやり直してください", ::ui::Icon::Critical});
  EXPECT_EQ(screen.repack(), ExportEnd::Failed);
  EXPECT_FALSE(fs::exists(target / utf8Path("無い.Q80")));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The plan data take-over: a folder of 7.0 plan files only becomes a set of the server's plan
// data folder with this version's drawing extensions; other folders and a taken name are refused.
TEST_F(ExchangeScreensTest, APlanDataSetOfSevenIsTakenOverUnderItsFolderName) {
  // The folder's own name, abc, becomes the name of the set, and its drawing files carry the same
  // name.
  const fs::path old = place.path() / "old" / "abc";
  fs::create_directories(old);
  // A full set: the two drawing files to be renamed and three others that are to keep their names.
  for (const char* f : {"abc.qox", "abc.qou", "abc.INI", "abc_refdata.sys", "abc_柱.csv"})
    std::ofstream(old / utf8Path(f)) << f;
  // Holds a proper plan file, so that its sub-folder is the one thing that can make it refused.
  const fs::path bad = place.path() / "old" / "bad";
  fs::create_directories(bad / "sub");
  std::ofstream(bad / "bad.qox") << "x";
  const fs::path planRoot = server.state().serverPath(server.state().CadDir);
  DrivenDialogs dialogs;
  // Answers are used up in order: the first click on the folder button chooses the bad folder, the
  // second the good one.
  dialogs.folders = {QString::fromStdString(platform::text::utf8Text(bad)), QString::fromStdString(platform::text::utf8Text(old))};
  dialogs.drivers[QStringLiteral("FS_DRead_Husezu")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DRead_Husezu&>(d);
    EXPECT_EQ(screen.windowTitle(), "ZAV/RC Ver.7.0 伏図データ読込み");
    EXPECT_EQ(screen.lbl_Comment->text(), "読込元の伏図フォルダを指定してください。");
    tests::expectWindowFits(screen, "FS_DRead_Husezu");
    tests::saveScreenshot(screen, "FS_DRead_Husezu");
    // Three attempts on one screen: nothing chosen, a folder refused, then a good folder. Just two
    // messages are expected below, as the last attempt goes through silently.
    EXPECT_FALSE(screen.ok());  // nothing chosen
    screen.cmd_Link->click();
    EXPECT_FALSE(screen.ok());  // a sub-folder
    screen.cmd_Link->click();
    screen.Cmd_OK->click();
  };
  boxes.expect({QString(), "フォルダを選択して下さい。", ::ui::Icon::Exclamation});
  boxes.expect({QString(), "Ver.7の伏図データのみ存在するフォルダを指定してください。", ::ui::Icon::Exclamation});
  run("mnu_InOutEV70_80(2)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // .qox becomes .dav and .qou becomes .qpu; the .INI, .sys and .csv files arrive under their old
  // names.
  for (const char* f : {"abc.dav", "abc.qpu", "abc.INI", "abc_refdata.sys", "abc_柱.csv"})
    EXPECT_TRUE(fs::exists(planRoot / "abc" / utf8Path(f))) << f;
  EXPECT_FALSE(fs::exists(planRoot / "abc" / "abc.qox"));
  // The refusal comes before anything is created on the server, so not even an empty folder is
  // left.
  EXPECT_FALSE(fs::exists(planRoot / "bad"));
  // The name is taken now.
  dialogs.folders = {QString::fromStdString(platform::text::utf8Text(old))};
  // The same source folder again. The set made above now holds the name abc, and the take-over
  // refuses it instead of merging or overwriting.
  dialogs.drivers[QStringLiteral("FS_DRead_Husezu")] = [](QDialog& d) {
    auto& screen = static_cast<FS_DRead_Husezu&>(d);
    screen.cmd_Link->click();
    EXPECT_FALSE(screen.ok());
  };
  boxes.expect({QString(), "同物件名の伏図データが存在します。", ::ui::Icon::Exclamation});
  run("mnu_InOutEV70_80(2)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace estimator::project::exchange::screens
