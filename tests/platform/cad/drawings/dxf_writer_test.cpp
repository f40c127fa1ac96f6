#include "platform/cad/drawings/dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/line_styles.h"
#include "tests/platform/cad/drawings/sample_plan.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace platform::cad::drawings::dxf {
namespace {

namespace fs = std::filesystem;


// The lines the reader script prints; {"NO-EZDXF"} when the module is missing.
std::vector<std::string> readBack(const fs::path& file) {
  // Debian's interpreter, where python3-ezdxf installs; another one first on the path may lack it.
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = python + " " + std::string(VUDADI_SOURCE_DIR) + "/tests/platform/cad/drawings/read_dxf.py '" +
                              file.string() + "' 2>&1";
  std::vector<std::string> lines;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return lines;
  std::array<char, 4096> buf{};
  std::string all;
  while (fgets(buf.data(), buf.size(), pipe.get())) all += buf.data();
  std::istringstream in(all);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

TEST(DxfWriter, TextIsAutoCad2000WithHandleSeedAndCodePage) {
  const std::string text = dxfText(samplePlan());
  EXPECT_NE(text.find("$ACADVER\r\n  1\r\nAC1015\r\n"), std::string::npos);
  EXPECT_NE(text.find("$DWGCODEPAGE\r\n  3\r\nANSI_932\r\n"), std::string::npos);
  EXPECT_EQ(text.rfind("  0\r\nEOF\r\n"), text.size() - 10);
  // The layer name goes out in code page 932, the circled one (no CP932 form needed) as well.
  EXPECT_NE(text.find("\x92\xca\x82\xe8\x90\x63\x91\x77"), std::string::npos);  // 通り芯層
}

TEST(DxfWriter, UnmappableCharactersBecomeEscapes) {
  Document doc;
  doc.addText({0, 0}, "A\xF0\x9F\x98\x80Z");  // an emoji has no CP932 form
  const std::string text = dxfText(doc);
  EXPECT_NE(text.find("A\\U+1F600Z"), std::string::npos);
}

TEST(DxfWriter, ReadBackGivesEntitiesLayersAndCoordinates) {
  const ::tests::TempDir temp;
  const fs::path dir = temp.path();
  const fs::path file = dir / "plan.dxf";
  std::string error;
  ASSERT_TRUE(saveDxfFile(samplePlan(), file, &error)) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary file left";
  const auto lines = readBack(file);
  ASSERT_FALSE(lines.empty());
  if (lines.front() == "NO-EZDXF") GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  SCOPED_TRACE(all);
  EXPECT_TRUE(has(lines, "VERSION|AC1015"));
  EXPECT_TRUE(has(lines, "ERRORS|0"));
  EXPECT_TRUE(has(lines, "LAYER|通り芯層|on"));
  EXPECT_TRUE(has(lines, "LAYER|柱層|on"));
  EXPECT_TRUE(has(lines, "LAYER|参照層|off"));
  const std::string r = std::to_string(Document().paletteColor(1));
  const std::set<std::string> expected = {
      "LINE|通り芯層|" + std::to_string(0x112233) + "|TYPE07|0.000,0.000|6000.000,0.000",
      "DIMENSION|通り芯層|" + std::to_string(0x112233) + "|BYLAYER|0.000,0.000|6000.000,0.000|6000|6",
      "CIRCLE|柱層|" + r + "|CONTINUOUS|1000.000,1000.000|300.000",
      "ARC|柱層|" + r + "|CONTINUOUS|2000.000,2000.000|500.000|0.000|90.000",
      "LWPOLYLINE|柱層|" + r + "|CONTINUOUS|closed|0.000,0.000;100.000,0.000;100.000,100.000",
      "HATCH|柱層|" + std::to_string(0xA0B0C0) + "|BYLAYER|solid|10.000,10.000;50.000,10.000;50.000,50.000",
      "TEXT|柱層|" + std::to_string(0x112233) + "|BYLAYER|C1 柱①|250.000|0.000|300.000,400.000",
      "POINT|柱層|" + r + "|BYLAYER|5.000,6.000",
      "LINE|参照層|" + r + "|CONTINUOUS|-10.000,-10.000|-20.000,-20.000",
  };
  std::set<std::string> entities;
  for (const auto& l : lines)
    if (l.rfind("VERSION|", 0) != 0 && l.rfind("ERRORS|", 0) != 0 && l.rfind("LAYER|", 0) != 0) entities.insert(l);
  // The element hidden on its own is not exported.
  EXPECT_EQ(entities, expected);
}

// The colour groups of each entity of the ENTITIES section, in the order written: its colour
// number (62) and its true colour (420) when it has one.
struct EntityColour {
  int aci = -1;
  std::optional<int> rgb;
};
std::vector<EntityColour> entityColours(const std::string& text) {
  std::vector<std::pair<int, std::string>> pairs;
  std::istringstream in(text);
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    pairs.emplace_back(std::stoi(code), value);
  }
  std::vector<EntityColour> out;
  bool inEntities = false;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& [code, value] = pairs[i];
    if (code == 2 && i > 0 && pairs[i - 1].second == "SECTION") inEntities = value == "ENTITIES";
    if (!inEntities) continue;
    if (code == 0 && value == "ENDSEC") inEntities = false;
    else if (code == 0) out.emplace_back();
    else if (code == 62 && !out.empty()) out.back().aci = std::stoi(value);
    else if (code == 420 && !out.empty()) out.back().rgb = std::stoi(value);
  }
  return out;
}

// White goes out as colour number 7 alone, the foreground colour that readers draw in the
// sheet's contrast (black on a white sheet, white on a black screen): a true colour of white
// beside it would vanish on paper. Every other colour keeps its true colour, and our own reader
// reads each back as it was.
TEST(DxfWriter, WhiteIsTheForegroundColourNumberAlone) {
  struct Case {
    int entry;  // the pen's palette entry (the text's and the line's)
    int aci;
    std::optional<int> rgb;
  };
  const Case cases[] = {{7, 7, std::nullopt}, {31, 7, 0x000000}, {1, 1, 0xFF0000}, {9, 9, 0xC0C0C0}, {21, 9, 0xFF80FF}};
  Document d;
  for (const Case& c : cases) {
    d.attributes().lineColor = d.attributes().textColor = static_cast<std::int16_t>(c.entry);
    d.addLine({0, 0}, {100, 0});
    d.addText({0, 0}, "X");
  }
  d.addFillRgb({{0, 0}, {10, 0}, {10, 10}}, 0xFFFFFF);
  const std::string text = dxfText(d);
  const std::vector<EntityColour> written = entityColours(text);
  ASSERT_EQ(written.size(), std::size(cases) * 2 + 1);
  for (std::size_t i = 0; i + 1 < written.size(); ++i) {
    const Case& c = cases[i / 2];
    EXPECT_EQ(written[i].aci, c.aci) << "entry " << c.entry;
    EXPECT_EQ(written[i].rgb, c.rgb) << "entry " << c.entry;
  }
  EXPECT_EQ(written.back().aci, 7);
  EXPECT_EQ(written.back().rgb, std::nullopt) << "a white fill";

  Document back;
  DrawingDetail detail;
  ASSERT_EQ(readDxf(text, back, {}, &detail).error, "");
  ASSERT_EQ(detail.sources.size(), std::size(cases) * 2 + 1);
  for (std::size_t i = 0; i + 1 < detail.sources.size(); ++i)
    EXPECT_EQ(detail.sources[i].rgb, d.paletteColor(cases[i / 2].entry)) << "entry " << cases[i / 2].entry;
  EXPECT_EQ(detail.sources.back().rgb, 0xFFFFFFu) << "a white fill";
}

TEST(DxfWriter, FailedWriteLeavesTheOldFile) {
  const ::tests::TempDir temp;
  const fs::path dir = temp / "locked";
  fs::create_directories(dir);
  const fs::path file = dir / "old.dxf";
  { std::ofstream(file) << "old"; }
  // A write cut short (a full disk alike) fails and says so.
  std::string error;
  {
    const ::tests::FileSizeLimit limit(100);
    EXPECT_FALSE(saveDxfFile(samplePlan(), file, &error));
  }
  EXPECT_EQ(error, "「old.dxf」が大きすぎて書き込めません。");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  std::ifstream in(file);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "old");
}

}  // namespace
}  // namespace platform::cad::drawings::dxf
