// Every reader of a file from outside fed the same three bad files: the good file cut short, the
// good file with one byte changed, and a file of another kind. Each refuses it without a crash
// with a BadFileError naming the file (and the place, where the reader knows one), and where the
// reader writes anything (an archive's extraction, a drawing, a new project) nothing is left.
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "estimator/plan_link/import/import_tables.h"
#include "estimator/project/convert/old_database.h"
#include "estimator/project/exchange/exchange_reader.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"
#include "platform/db/connection.h"
#include "platform/files/bad_file.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ex = estimator::project::exchange;
using platform::files::BadFileError;
using platform::files::FilePlace;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

const std::string kDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

std::string sfcText() {
  return platform::text::utf8ToCp932(
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('t.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','t','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n"
      "/*SXF\n#20 = layer_feature('A','1')\nSXF*/\n"
      "/*SXF\n#30 = line_feature('1','1','1','1','0','0','100','50')\nSXF*/\n"
      "ENDSEC;\nEND-ISO-10303-21;\n");
}

// An exchange text of the current layout: its tag, the ignored line and one section.
std::string exchangeText() {
  return platform::text::utf8ToCp932("[To8.0Down]\r\n\r\n[柱リスト]\r\n\"キー\",\"記号\"\r\n3,200\r\n1,\"C1\"\r\n2,\"C2\"\r\n");
}

// What the test does with the files of one reader.
struct Reader {
  const char* name;
  const char* fileName;
  std::function<std::string(const tests::TempDir&)> good;  // the good file's bytes
  std::function<void(const fs::path&)> read;              // throws the reader's error
  bool knowsPlace;                                         // every refusal names a place
  std::size_t cutTo;                                       // the cut file's length
  std::size_t changedAt;                                   // the changed byte's offset …
  char changedTo;                                          // … and its new value
  std::string otherKind;                                   // a file of another kind
};

// Drawings come back as a result: the refusal as the one error.
void refused(const platform::cad::drawings::DrawingRead& r, const fs::path& file) {
  if (!r.error.empty()) throw r.badFile(file);
}

class OutsideFiles : public ::testing::Test {
 protected:
  OutsideFiles() : state(f.state("admin")) { state.ProjectDbName.clear(); }

  std::vector<Reader> readers() {
    const fs::path work = dir.path() / "out";
    std::vector<Reader> rows;
    rows.push_back({"archive", "Q80_A.001",
                    [&](const tests::TempDir& d) {
                      const fs::path member = d.path() / "Q80_A.mdf";
                      write(member, std::string(4000, 'x') + "end");
                      const fs::path archive = d.path() / "made.001";
                      platform::archive::lhaCreate(archive, {{member, "Q80_A.mdf"}});
                      return bytesOf(archive);
                    },
                    [work](const fs::path& file) {
                      fs::create_directories(work);
                      platform::archive::lhaExtractFlat(file, work);
                    },
                    true, 40, 3, 'X', kDxf});
    rows.push_back({"exchange text", "Q80_B.CSV", [](const tests::TempDir&) { return exchangeText(); },
                    [](const fs::path& file) {
                      struct Count : ex::ExchangeHandler {
                        void table(const std::string&) override {}
                        void header(const std::vector<std::string>&, const std::vector<int>&) override {}
                        void row(std::vector<std::string>&, std::uint64_t) override {}
                      } count;
                      ex::readExchange(file, count);
                    },
                    // cut after the column line; the comma of the first row made a semicolon
                    true, 42, 50, ';', kDxf});
    rows.push_back({"old version", "Q30_C.mdf",
                    [](const tests::TempDir& d) {
                      const fs::path made = d.path() / "made.mdf";
                      {
                        platform::db::Connection db = platform::db::Connection::openFile(made, false);
                        db.execScript("CREATE TABLE 柱リスト (キー int, 記号 text)");
                        for (int i = 0; i < 400; ++i)
                          db.exec("INSERT INTO 柱リスト VALUES (?1, ?2)", {platform::db::val(i), platform::db::Value(std::string(200, 'C'))});
                      }
                      return bytesOf(made);
                    },
                    [](const fs::path& file) {
                      auto old = estimator::project::convert::openOldDatabaseFile(file);
                      for (const std::string& t : old->tables()) old->rows(t, [](const auto&) { return true; });
                    },
                    // cut short (refused as it opens); the first byte of the table's root page (page 2) changed
                    false, 40960, 4096, 'X', kDxf});
    rows.push_back({"DXF drawing", "D.dxf", [](const tests::TempDir&) { return kDxf; },
                    [](const fs::path& file) {
                      platform::cad::Document doc;
                      refused(platform::cad::drawings::dxf::readDxfFile(file, doc), file);
                    },
                    false, 30, 28, 'x', std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)});
    rows.push_back({"SXF drawing", "E.sfc", [](const tests::TempDir&) { return sfcText(); },
                    [this](const fs::path& file) {
                      platform::cad::drawings::DrawingRead r = platform::cad::drawings::sxf::readSxfFile(file, drawing);
                      refused(r, file);
                    },
                    // cut inside a feature; a coordinate made no number
                    false, 300, sfcText().find("'100'") + 2, 'x', kDxf});
    rows.push_back({"plan result file", "F_柱.CSV",
                    [](const tests::TempDir&) { return platform::text::utf8ToCp932("1\t柱\tC1\r\n2\t柱\tC2\r\n"); },
                    [](const fs::path& file) { estimator::plan_link::import::readFields(file, 3); },
                    // cut inside the two bytes of 柱; a byte made a lead byte before a tab
                    true, 3, 1, '\x81', std::string("\xFF\xFE\x00\x01", 4)});
    return rows;
  }

  tests::ServerFixture f;
  estimator::project::ConnectionState state;
  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  tests::TempDir dir;
  platform::cad::Document drawing;
};

TEST_F(OutsideFiles, EveryReaderRefusesACutAChangedAndAWrongFileInOneShape) {
  for (const Reader& r : readers()) {
    SCOPED_TRACE(r.name);
    const fs::path file = dir.path() / platform::text::utf8Path(r.fileName);
    const std::string good = r.good(dir);
    write(file, good);
    ASSERT_NO_THROW(r.read(file)) << "the good file reads";
    ASSERT_LT(r.cutTo, good.size());
    ASSERT_LT(r.changedAt, good.size());
    ASSERT_NE(good[r.changedAt], r.changedTo);
    std::string changed = good;
    changed[r.changedAt] = r.changedTo;
    const struct {
      const char* kind;
      std::string bytes;
    } bad[] = {{"cut", good.substr(0, r.cutTo)}, {"changed byte", changed}, {"other kind", r.otherKind}};
    for (const auto& b : bad) {
      SCOPED_TRACE(b.kind);
      fs::remove_all(dir.path() / "out");
      drawing = {};
      write(file, b.bytes);
      std::optional<BadFileError> error;
      try {
        r.read(file);
      } catch (const BadFileError& e) {
        error.emplace(e);
      }
      ASSERT_TRUE(error) << "refused";
      EXPECT_EQ(error->file().filename(), file.filename());
      EXPECT_FALSE(error->reason().empty());
      EXPECT_NE(std::string(error->what()).find(error->reason()), std::string::npos) << error->what();
      if (r.knowsPlace) {
        EXPECT_TRUE(error->place().known()) << error->what();
      }
      // A screen shows the one shape; a wording the user knows stands alone.
      const std::string shaped = platform::files::badFileMessage(error->file(), error->place(), error->reason());
      EXPECT_TRUE(error->what() == shaped || error->what() == error->reason()) << error->what();
      // Nothing is left of what the reader would have written.
      if (fs::exists(dir.path() / "out")) {
        EXPECT_TRUE(fs::is_empty(dir.path() / "out"));
      }
      EXPECT_EQ(drawing.elementCount(), 0u);
    }
  }
}

TEST_F(OutsideFiles, ARowTheProjectRefusesIsNamedByFileAndLine) {
  const fs::path file = dir.path() / "Q80_B.CSV";
  write(file, exchangeText());
  struct Refusing : ex::ExchangeHandler {
    void table(const std::string&) override {}
    void header(const std::vector<std::string>&, const std::vector<int>&) override {}
    void row(std::vector<std::string>&, std::uint64_t n) override {
      if (n == 2) throw ex::ExchangeReadError("[柱リスト] キー=2 行を追加できません。");
    }
  } refusing;
  try {
    ex::readExchange(file, refusing);
    FAIL() << "refused";
  } catch (const BadFileError& e) {
    EXPECT_STREQ(e.what(), "[柱リスト] キー=2 行を追加できません。 (Q80_B.CSV, 7 行目)");
    EXPECT_EQ(e.place().number, 7u);
  }
}

TEST_F(OutsideFiles, ABadExchangeFileLeavesNoProject) {
  const std::string good = exchangeText();
  const struct {
    const char* kind;
    std::string text;
  } bad[] = {{"cut", good.substr(0, 42)}, {"changed byte", good.substr(0, 50) + ";" + good.substr(51)}, {"other kind", kDxf}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.kind);
    const fs::path csv = dir.path() / platform::text::utf8Path("Q80_不良.CSV");
    write(csv, b.text);
    const fs::path file = dir.path() / platform::text::utf8Path("Q80_不良.Q80");
    platform::archive::lhaCreate(file, {{csv, "Q80_不良.CSV"}});
    fs::remove(csv);
    prompt.shown.clear();
    estimator::project::new_project::NewProjectEnvironment env{state, f.catalogue(), prompt, progress};
    EXPECT_EQ(ex::importProject({8, file, dir.path() / "TEMP2", ""}, env), 1);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_FALSE(f.catalogue().find("Q80_不良"));
    platform::db::Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, "不良"));
  }
}

}  // namespace
