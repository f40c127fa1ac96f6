// Every reader of a plan data set's files in the plan editor, with a link another user of the
// office put in the set (to the reading user's own 0600 file elsewhere, to a file of the set, to
// nothing, to a folder): the link is no file of the set. The start opens no window, the union
// takes nothing from the other set and the reload keeps the lists in memory; each says so naming
// the set and the link.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "planeditor/app/startup.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/plan_union.h"
#include "planeditor/model/plan_files/rubble.h"
#include "planeditor/model/plan_files/section_marks.h"
#include "planeditor/model/plan_files/section_reload.h"
#include "platform/cad/container.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/links_in_a_set.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::app {
namespace {

namespace fs = std::filesystem;
namespace pf = model::plan_files;

std::string linkWords(const std::string& name) {
  return "「" + name + "」はファイルではなくリンクです。リンクを取り除いてから、もう一度実行してください。";
}

class PlanEditorSetReaders : public ::testing::Test {
 protected:
  PlanEditorSetReaders() {
    fs::create_directories(cad);
    tests::shareWithTheOffice(cad);
  }
  void freshSets() {
    for (const fs::path& set : {own, other}) {
      fs::remove_all(set);
      tests::writePlanDataFixture(set);
      tests::shareWithTheOffice(set);
    }
    std::ofstream(other / "B02.dav") << "drawing";
  }
  Startup start() { return startDozedod({QString::fromStdString("/sys," + own.string())}, lock); }

  tests::TempDir dir, scratch;
  const tests::PrivatePlaces places{scratch.path()};
  fs::path cad = dir.path() / "CAD";
  fs::path own = cad / "B01", other = cad / "B02";
  QString lock = QString::fromStdString((dir.path() / "dozedod.lock").string());
};

struct Reader {
  const char* what;
  bool inOther;  // the link in the other set (the union's), else in the plan's own
  std::string refusal;
  // Runs it, the plan opened first where it reads with one open; what it said, or nothing where it
  // did not refuse.
  std::function<std::optional<std::string>(Startup* opened)> run;
};

TEST_F(PlanEditorSetReaders, EachRefusesALinkInTheSetNamingItAndTakesNothingThroughIt) {
  const Reader readers[] = {
      {"the start", false, "伏図データ「B01」は開けません。",
       [this](Startup*) -> std::optional<std::string> {
         ui::ScriptedMessages boxes;
         const Startup s = start();
         if (s.window || s.exitCode != 1 || boxes.shown().size() != 1) return std::nullopt;
         return boxes.shown().front().text.toStdString();
       }},
      {"伏図加算", true, "伏図データ「B02」は伏図加算できません。",
       [this](Startup* opened) -> std::optional<std::string> {
         const pf::UnionCheck check = pf::checkUnionPlan(*opened->context, other / "B02.dav");
         if (check.source) return std::nullopt;
         return check.message;
       }},
      {"the section list's reload", false, "伏図データ「B01」はリロードできません。",
       [](Startup* opened) -> std::optional<std::string> {
         const auto sections = opened->context->data.sections;
         std::string refusal;
         if (pf::reloadSectionLists(*opened->context, pf::Defaults::Required, &refusal)) return std::nullopt;
         EXPECT_EQ(opened->context->data.sections.size(), sections.size());
         return refusal;
       }},
  };
  for (const Reader& reader : readers) {
    for (const tests::LinkKind& kind : tests::linkKinds()) {
      SCOPED_TRACE(std::string(reader.what) + ", " + kind.what);
      freshSets();
      std::optional<Startup> opened;
      if (std::string(reader.what) != "the start") {
        ui::ScriptedMessages boxes;
        opened = start();
        ASSERT_NE(opened->window, nullptr) << boxes.report();
      }
      ASSERT_TRUE(tests::plantLink(kind, reader.inOther ? other : own, "断面リスト.csv", places, "階情報.csv"));
      const std::optional<std::string> said = reader.run(opened ? &*opened : nullptr);
      ASSERT_TRUE(said);
      EXPECT_EQ(*said, reader.refusal + linkWords("断面リスト.csv"));
      if (opened) opened->window->hide();
    }
  }
}

// What the editor reads of its own set as the user works (and writes back, where it keeps what
// the file held): a link another user put at the file's name is never read through, so nothing of
// the file it names comes into the editor or into the set, and the file of the set it names stays
// as it was.
TEST_F(PlanEditorSetReaders, NothingTheEditorReadsOfItsSetDuringTheSessionIsReadThroughALink) {
  const struct {
    const char* what;
    const char* link;
    // What it took from the file, as text.
    std::function<std::string(Startup& opened)> act;
  } readers[] = {
      {"a mark added (the section list)", "断面リスト.csv",
       [this](Startup&) {
         pf::addSectionEntry(own, "C", "C\tC9\t1\t600\t600\t\t\t\t\t1");
         return std::string();
       }},
      {"a mark added (the added marks)", "追加リスト.csv",
       [this](Startup&) {
         pf::addSectionEntry(own, "C", "C\tC9\t1\t600\t600\t\t\t\t\t1");
         return std::string();
       }},
      {"the pick settings saved", pf::kPickSettingsFile,
       [this](Startup&) {
         pf::savePickSetting(own, model::member::kPillar, 0, pf::PickSetting{});
         return std::string();
       }},
      {"the plan's settings saved", "B01.ini",
       [](Startup& opened) {
         pf::savePlanSettings(*opened.context, true);
         return std::string();
       }},
      {"the plan's keys written (confirm key, paper, scale)", "B01.ini",
       [](Startup& opened) {
         model::saveCurSetting(*opened.context);
         return std::string();
       }},
      {"the rubble table read", pf::kRubbleFile,
       [this](Startup&) {
         std::vector<pf::RubbleRow> rows;
         std::string error;
         pf::readRubbleFile(own, rows, &error);
         std::string taken;
         for (const pf::RubbleRow& r : rows) taken += r.kindCode + "\t" + r.mark + ";";
         return taken;
       }},
      {"the earthwork drawing opened", "B01.qpu",
       [this](Startup&) {
         platform::cad::Document drawing;
         std::string version, message;
         model::earthwork::openSoilFile(drawing, own / "B01.qpu", version, &message);
         return version;
       }},
  };
  auto secretIn = [&](const fs::path& set) {
    for (const auto& e : fs::directory_iterator(set)) {
      if (!e.is_regular_file() || e.is_symlink()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      if (std::string((std::istreambuf_iterator<char>(in)), {}).find(tests::PrivatePlaces::kSecretWord) != std::string::npos)
        return e.path().filename().string();
    }
    return std::string();
  };
  for (const auto& reader : readers) {
    for (const tests::LinkKind& kind : tests::linkKinds()) {
      SCOPED_TRACE(std::string(reader.what) + ", " + kind.what);
      freshSets();
      ui::ScriptedMessages boxes;
      Startup opened = start();
      ASSERT_NE(opened.window, nullptr) << boxes.report();
      std::ifstream storeys(own / "階情報.csv", std::ios::binary);
      const std::string storeyBytes((std::istreambuf_iterator<char>(storeys)), {});
      ASSERT_TRUE(tests::plantLink(kind, own, reader.link, places, "階情報.csv"));
      const std::string taken = reader.act(opened);
      EXPECT_EQ(taken.find(tests::PrivatePlaces::kSecretWord), std::string::npos) << taken;
      EXPECT_EQ(secretIn(own), "");
      std::ifstream after(own / "階情報.csv", std::ios::binary);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), storeyBytes);
      std::ifstream secret(places.secret, std::ios::binary);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(secret)), {}), tests::PrivatePlaces::kSecret);
      opened.window->hide();
    }
  }
}

// Another user's output into the plan's set as the editor's start has read it (just before the
// start checks the set is as it read it): the start reads the set again and opens on the new set
// whole, said as a start of it alone.
TEST_F(PlanEditorSetReaders, TheStartReadsASetAnotherSaveChangedAsItReadAgainWhole) {
  freshSets();
  std::vector<std::string> storeys = tests::planDataFixtureLines("階情報.csv");
  storeys.pop_back();
  int checks = 0;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "set_reading.check" || ++checks != 1) return;
    EXPECT_TRUE(tests::asAnotherUser([&] {
      return platform::files::writeFileSetWhole(own, {{"階情報.csv", platform::text::cp932LinesFor(own / "階情報.csv", storeys)}});
    }));
  });
  ui::ScriptedMessages boxes;
  Startup s = start();
  platform::faults::setPointHook({});
  ASSERT_NE(s.window, nullptr) << boxes.report();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(s.context->data.floors.size(), storeys.size());
  EXPECT_TRUE(s.context->readingFrom.empty());
  EXPECT_EQ(s.context->dataFolder(), own);
  s.window->hide();
}

}  // namespace
}  // namespace planeditor::app
