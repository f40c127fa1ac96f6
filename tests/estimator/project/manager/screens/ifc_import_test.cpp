// The IFC import of the project manager with a stand-in converter: the conversion, the project
// made in the new-project dialog's IFC mode, its plan data placed, and the converter's import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <fstream>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "platform/config/ini_file.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "tests/support/long_set_names.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager::screens {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class IfcImportTest : public tests::ManagerFixture {
 protected:
  IfcImportTest() {
    install = server.dir() / "bim";
    fs::create_directories(install / "TZRBIM" / "SYSTEM");
    fs::create_directories(install / "TZRBIM" / "INI");
    fs::copy_file(VUDADI_STAND_IN_EDITOR, install / "TZRBIM" / "SYSTEM" / "Lomat_ACT.exe");
    server.settings().set("TZRBIM", "InstallDirectory", "Path", install.string() + "/");
    platform::config::IniFile(install / "TZRBIM" / "INI" / "BIM.ini").write("COMMON", "NAME", "IFC.物件");
    qputenv("VUDADI_STAND_IN_RECORD", record().string().c_str());
    exitCode(0);
  }
  ~IfcImportTest() override {
    qunsetenv("VUDADI_STAND_IN_RECORD");
    qunsetenv("VUDADI_STAND_IN_EXIT");
  }
  void exitCode(int code) { qputenv("VUDADI_STAND_IN_EXIT", QByteArray::number(code)); }
  fs::path record() const { return server.dir() / "converter_args.txt"; }
  // What the converter leaves on the server: its data folder with a drawing.
  void converterData() {
    const fs::path folder = server.folder(server.state().TempDir + "IFC.物件");
    std::ofstream(folder / "model.dav") << "drawing";
  }
  fs::path install;
};

TEST_F(IfcImportTest, AConvertedModelBecomesAnOpenProjectWithItsPlanData) {
  setServerLoginName(server.settings(), server.state().ServerName, "積算係");
  Frm_MAIN* w = start();
  ASSERT_TRUE(w->actions().isVisible("mnu_InputIfc"));
  converterData();
  w->runCommand("mnu_InputIfc");
  auto args = lines(record());
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[0], "0");
  EXPECT_EQ(args[1], w->windowTitle().toStdString());
  EXPECT_TRUE(args[2].ends_with("TEMP/BIMCONVERTFILE.tsv")) << args[2];
  EXPECT_EQ(fs::path(args[3]), server.state().serverPath(server.state().TempDir));
  EXPECT_EQ(fs::path(args[4]), install / "TZRBIM" / "INI/");
  EXPECT_FALSE(w->isEnabled());  // waits for the new-project dialog

  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), "IFC取込物件作成");
  EXPECT_EQ(dialog->txtName->text(), "IFC物件");
  tests::saveScreenshot(*dialog, "frmNew_ifc");
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  args = lines(record());
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(args[0], "1");
  EXPECT_EQ(args[2], "0");
  EXPECT_EQ(args[4], server.state().ServerName);
  EXPECT_EQ(args[5], "積算係");  // the user's login of the server, from the settings
  EXPECT_EQ(args[6], "");        // a server root keeps no password
  EXPECT_EQ(args[7], "Q80_IFC物件");
  const fs::path set = server.state().serverPath(server.state().CadDir + "IFC物件");
  EXPECT_TRUE(fs::exists(set / fs::path(u8"IFC物件.dav")));
  EXPECT_FALSE(fs::exists(server.state().serverPath(server.state().TempDir + "IFC.物件")));
  ASSERT_NE(host->frame(), nullptr);
  EXPECT_TRUE(host->frame()->windowTitle().endsWith("IFC物件"));
}

// The project's name becomes its plan data set's: a name within a project's limits but too long
// for the names a set and the plan editor's files take is refused before anything is made,
// saying the most it may hold; the converted data waits for a shorter name, which is taken.
TEST_F(IfcImportTest, ANameTooLongForThePlanDataSetIsRefusedBeforeAnythingIsMade) {
  Frm_MAIN* w = start();
  converterData();
  w->runCommand("mnu_InputIfc");
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  const fs::path converted = server.state().serverPath(server.state().TempDir + "IFC.物件");
  for (const int kana : {65, 79}) {
    SCOPED_TRACE(kana);
    boxes.expect({"", QStringLiteral("物件名称が長すぎて伏図データ名にできません。") + QString::fromUtf8(tests::kLongestSetNameWords) +
                          QStringLiteral("以内で入力してください。"),
                  ui::Icon::Critical});
    dialog->txtName->setText(QString(kana, QChar(u'ｱ')));
    dialog->ok();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(host->frame(), nullptr);
    EXPECT_TRUE(fs::exists(converted / "model.dav"));
    std::error_code ec;
    for (const fs::path& folder : {cad, server.state().serverPath(server.state().CurrentFolder)})
      for (const auto& e : fs::directory_iterator(folder, ec))
        EXPECT_EQ(e.path().filename().string().find("ｱｱｱ"), std::string::npos) << "made " << e.path();
  }
  const std::string fits = tests::repeated("ｱ", 64);
  dialog->txtName->setText(QString::fromStdString(fits));
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(fs::exists(cad / fs::path(fits) / fs::path(fits + ".dav")));
  EXPECT_NE(host->frame(), nullptr);
}

TEST_F(IfcImportTest, ACancelledOrFailedConversionMakesNothing) {
  Frm_MAIN* w = start();
  exitCode(2);
  w->runCommand("mnu_InputIfc");
  EXPECT_EQ(tests::shownNewProjectDialog(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  exitCode(1);
  boxes.expect({"", "ＩＦＣファイルの変換に失敗しました。", ui::Icon::Exclamation});
  w->runCommand("mnu_InputIfc");
  EXPECT_EQ(tests::shownNewProjectDialog(), nullptr);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // A converter that is not there at all fails the same way.
  fs::remove(install / "TZRBIM" / "SYSTEM" / "Lomat_ACT.exe");
  boxes.expect({"", "ＩＦＣファイルの変換に失敗しました。", ui::Icon::Exclamation});
  w->runCommand("mnu_InputIfc");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(IfcImportTest, AFailedImportNamesTheLogAndTheProjectStillOpens) {
  Frm_MAIN* w = start();
  converterData();
  w->runCommand("mnu_InputIfc");
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  exitCode(1);
  boxes.expect({"", "ＩＦＣファイルの取込に失敗しました。エラーログ：", ui::Icon::Exclamation});
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_NE(host->frame(), nullptr);
}

}  // namespace
}  // namespace estimator::project::manager::screens
