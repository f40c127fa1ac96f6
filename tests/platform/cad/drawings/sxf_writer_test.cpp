#include "platform/cad/drawings/sxf/sxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/dxf/dxf_writer.h"
#include "platform/cad/drawings/outside_formats.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"
#include "platform/text/cp932.h"
#include "tests/platform/cad/drawings/sample_plan.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace platform::cad::drawings::sxf::sxf_writer_test {
namespace {

namespace fs = std::filesystem;

struct Plan {
  const char* name;
  std::function<Document()> make;
};
const Plan kPlans[] = {{"sample plan", samplePlan}, {"wide plan", widePlan}};

// The elements an export writes, in drawing order.
std::vector<Element> exported(const Document& d) {
  std::vector<Element> out;
  for (const ElementNo no : d.drawOrder()) {
    const Element* e = d.element(no);
    if (e && e->visible && e->type != ElementType::Group && !e->points.empty()) out.push_back(*e);
  }
  return out;
}

struct Read {
  Document doc;
  DrawingDetail detail;
  DrawingRead result;
  std::vector<Element> elements() const {
    std::vector<Element> out;
    for (const auto& [no, e] : doc.elementMap()) out.push_back(e);
    return out;
  }
};
void readSfc(const std::string& text, Read& r) { r.result = readSxf(text, r.doc, {}, &r.detail); }
void readDxfText(const std::string& text, Read& r) { r.result = dxf::readDxf(text, r.doc, {}, &r.detail); }

constexpr double kSix = 1.5e-6;  // the file's six decimals

void expectGeometry(const Element& got, const Element& want) {
  EXPECT_EQ(got.type, want.type);
  ASSERT_EQ(got.points.size(), want.points.size());
  for (std::size_t i = 0; i < want.points.size(); ++i) {
    EXPECT_NEAR(got.points[i].x, want.points[i].x, kSix) << "point " << i;
    EXPECT_NEAR(got.points[i].y, want.points[i].y, kSix) << "point " << i;
  }
  EXPECT_NEAR(got.radius, want.radius, kSix);
  EXPECT_NEAR(got.startAngle, want.startAngle, kSix);
  EXPECT_NEAR(got.endAngle, want.endAngle, kSix);
  EXPECT_EQ(got.closed, want.closed);
  if (want.type == ElementType::Text) {
    EXPECT_EQ(got.text, want.text);
    EXPECT_NEAR(got.attr.textHeight, want.attr.textHeight, kSix);
    EXPECT_NEAR(got.attr.textAngle, want.attr.textAngle, kSix);
  }
}

// Every plan written as SFC reads back element by element: geometry to six decimals, texts,
// alignments and widths, each element's layer, colour, line type and width. Fills come back as
// fills of their colour inside their (unseen) outline, first, as the writer writes them.
TEST(SxfWriter, EachPlanReadsBackEqual) {
  for (const auto& plan : kPlans) {
    SCOPED_TRACE(plan.name);
    const Document doc = plan.make();
    Read back;
    readSfc(sxfText(doc), back);
    ASSERT_EQ(back.result.error, "");
    std::vector<Element> want;
    for (auto& e : exported(doc))
      if (e.type == ElementType::Fill && e.points.size() >= 3) want.push_back(e);
    ASSERT_FALSE(want.empty());
    for (auto& e : exported(doc))
      if (e.type != ElementType::Fill) want.push_back(e);
    EXPECT_EQ(back.result.passedOver, 0u);
    const auto got = back.elements();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      const Element& w = want[i];
      if (w.type == ElementType::Dimension) {
        // The measured points and the end of the dimension line, the length as its text.
        ASSERT_EQ(got[i].type, ElementType::Dimension);
        EXPECT_NEAR(got[i].points[0].x, w.points[0].x, kSix);
        EXPECT_NEAR(got[i].points[1].y, w.points[1].y, kSix);
        const double len = std::hypot(w.points[1].x - w.points[0].x, w.points[1].y - w.points[0].y);
        EXPECT_EQ(got[i].text, w.text.empty() ? std::to_string(std::llround(len)) : w.text);
      } else {
        expectGeometry(got[i], w);
      }
      if (w.type == ElementType::Text) {
        EXPECT_NEAR(got[i].attr.textWidth, w.attr.textWidth, kSix);
        EXPECT_EQ(got[i].attr.textPosition, w.attr.textPosition);
      }
      const DrawingSource& s = back.detail.sources.at(i);
      const Layer& layer = doc.header().layers[static_cast<std::size_t>(w.layer)];
      EXPECT_EQ(back.detail.layers.at(s.layer), layer.name.empty() ? "L" + std::to_string(w.layer) : layer.name);
      const std::uint32_t rgb = w.type == ElementType::Fill && w.fillRgb >= 0 ? static_cast<std::uint32_t>(w.fillRgb)
                                : doc.paletteColor(w.type == ElementType::Text ? w.attr.textColor : w.attr.lineColor);
      EXPECT_EQ(s.rgb, rgb);
      if (w.type == ElementType::Fill) {
        EXPECT_EQ(got[i].fillRgb, static_cast<std::int32_t>(rgb));
      }
      if (w.type == ElementType::Text || w.type == ElementType::Point || w.type == ElementType::Fill) continue;
      const std::string& type = back.detail.lineTypes.at(s.lineType);
      const auto& style = lineStyle(w.attr.lineType);
      if (style.pattern.empty()) EXPECT_EQ(type, "continuous");
      else if (w.attr.lineType > 7) EXPECT_EQ(type, style.name);
      else EXPECT_NE(type, "continuous");
      // The width nearest 0.15 mm a step.
      EXPECT_NEAR(s.lineWeight, std::max<int>(w.attr.lineWidth, 1) * 15, 10) << w.attr.lineWidth;
    }
  }
}

// The DXF and the SFC export of one plan read back to the same elements with the same pens; the
// fills (which the SFC file holds first) to the same fills.
TEST(SxfWriter, DxfAndSfcExportsReadBackTheSame) {
  for (const auto& plan : kPlans) {
    SCOPED_TRACE(plan.name);
    const Document doc = plan.make();
    Read viaDxf, viaSfc;
    readDxfText(dxf::dxfText(doc), viaDxf);
    readSfc(sxfText(doc), viaSfc);
    ASSERT_EQ(viaDxf.result.error, "");
    ASSERT_EQ(viaSfc.result.error, "");
    EXPECT_EQ(viaSfc.result.passedOver, 0u);
    EXPECT_EQ(viaDxf.result.passedOver, 0u);
    // Fills first, then the rest, each in the order read, with the pen each came with.
    const auto inOrder = [](const Read& r) {
      std::vector<std::pair<Element, DrawingSource>> out;
      const auto all = r.elements();
      for (const bool fills : {true, false})
        for (std::size_t i = 0; i < all.size(); ++i)
          if ((all[i].type == ElementType::Fill) == fills) out.emplace_back(all[i], r.detail.sources.at(i));
      return out;
    };
    const auto a = inOrder(viaDxf), b = inOrder(viaSfc);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      SCOPED_TRACE(i);
      expectGeometry(b[i].first, a[i].first);
      EXPECT_EQ(b[i].first.text, a[i].first.text);
      EXPECT_EQ(b[i].first.fillRgb, a[i].first.fillRgb);
      EXPECT_EQ(b[i].second.rgb, a[i].second.rgb);
      EXPECT_EQ(viaSfc.detail.layers.at(b[i].second.layer), viaDxf.detail.layers.at(a[i].second.layer));
    }
  }
}

TEST(SxfWriter, ALevelTwoFileWithItsTablesInShiftJis) {
  const std::string text = sxfText(samplePlan(), {"plan's.sfc", "2026-12-30T01:02:03"});
  EXPECT_EQ(text.rfind("ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\r\n", 0), 0u);
  EXPECT_NE(text.find("FILE_NAME('plan_s.sfc','2026-12-30T01:02:03',"), std::string::npos);
  EXPECT_NE(text.find("FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 28), "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
  const auto cp = [](const char* s) { return text::utf8ToCp932(s); };
  EXPECT_NE(text.find("layer_feature(\\'" + cp("通り芯層") + "\\','1')"), std::string::npos);
  EXPECT_NE(text.find("layer_feature(\\'" + cp("参照層") + "\\','0')"), std::string::npos);
  EXPECT_NE(text.find("user_defined_colour_feature('17','34','51')"), std::string::npos);  // 0x112233
  EXPECT_NE(text.find("pre_defined_font_feature(\\'long dashed dotted\\')"), std::string::npos);  // the centre line
  EXPECT_NE(text.find("width_feature('0.130000')"), std::string::npos);
  EXPECT_NE(text.find(cp("C1 柱①")), std::string::npos);
  EXPECT_NE(text.find("drawing_sheet_feature("), std::string::npos);
  // A backslash is doubled and a quote escaped; a trail byte 0x5C (ソ) stays as it is.
  Document d;
  d.addText({0, 0}, "a\\b'ソ");
  EXPECT_NE(sxfText(d).find("\\'a\\\\b\\'" + cp("ソ") + "\\'"), std::string::npos);
}

// A dimension with its own text, on the current layer.
ElementNo addDimensionText(Document& d, Point a, Point b, const std::string& text) {
  Element e;
  e.type = ElementType::Dimension;
  e.layer = d.currentLayer();
  e.attr = d.attributes();
  e.points = {a, b, {a.x, a.y + 500}};
  e.text = text;
  return d.addElement(std::move(e));
}

// Every text, dimension text and layer name reads back exactly as written, wherever its quotes,
// commas, brackets, backslashes and blanks fall (a quote before a comma made the file unreadable).
TEST(SxfWriter, AwkwardTextsAndLayerNamesReadBackAsWritten) {
  const char* const texts[] = {
      "x','y", "',", "a\\','b", "'", "''", "a'", "'a", "' , '", "a' )", "')SXF*/", "'\\,", "\\",
      "\\'", "\\\\',\\'", "  leading and trailing  ", " ' ", "a,b)c", "it's \"A\"", "柱①ソ',表",
      "ｶﾅ',ｶﾅ", "全角　空白 ", "'''", "',',',"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    Document d;
    d.setLayerInfo(2, t, true, true, true);
    d.addText({10, 20}, t);
    addDimensionText(d, {0, 0}, {3000, 0}, t);
    Read back;
    readSfc(sxfText(d), back);
    ASSERT_EQ(back.result.error, "");
    const auto got = back.elements();
    ASSERT_EQ(got.size(), 2u);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, t) << i;
      EXPECT_EQ(back.detail.layers.at(back.detail.sources.at(i).layer), t) << i;
    }
  }
}

// The same for texts made at random of the characters that need care (a fixed seed, so a
// failure is met again): every mix of quotes, backslashes, blanks, commas and brackets.
TEST(SxfWriter, TextsOfAwkwardCharactersInAnyOrderReadBackAsWritten) {
  const char* const pieces[] = {"'", "\\", ",", ")", "(", " ", "a", "ソ", "表", "ｶ", "\\'", "',"};
  std::mt19937 random(146);
  Document d;
  std::vector<std::string> written;
  for (int n = 0; n < 2000; ++n) {
    std::string t;
    const int length = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < length; ++k) t += pieces[random() % std::size(pieces)];
    written.push_back(t);
    d.addText({n * 10.0, 0}, t);
  }
  Read back;
  readSfc(sxfText(d), back);
  ASSERT_EQ(back.result.error, "");
  const auto got = back.elements();
  ASSERT_EQ(got.size(), written.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].text, written[i]);
}

// White, the plan's default pen, shows on the white sheet as black; every other colour, black
// too, is written as it is.
TEST(SxfWriter, WhiteIsWrittenAsBlackTheSheetsInk) {
  struct Case {
    int entry;              // the pen's palette entry (the text's and the line's)
    std::uint32_t written;  // what the file holds
  };
  const Case cases[] = {{7, 0x000000}, {31, 0x000000}, {1, 0xFF0000}, {3, 0xFFFF00}, {21, 0xFF80FF}};
  Document d;
  for (const Case& c : cases) {
    d.attributes().lineColor = d.attributes().textColor = static_cast<std::int16_t>(c.entry);
    d.addLine({0, 0}, {100, 0});
    d.addText({0, 0}, "X");
  }
  const std::string text = sxfText(d);
  EXPECT_EQ(text.find("\\'white\\'"), std::string::npos);
  EXPECT_NE(text.find("pre_defined_colour_feature(\\'black\\')"), std::string::npos);
  Read back;
  readSfc(text, back);
  ASSERT_EQ(back.result.error, "");
  ASSERT_EQ(back.detail.sources.size(), std::size(cases) * 2);
  for (std::size_t i = 0; i < back.detail.sources.size(); ++i)
    EXPECT_EQ(back.detail.sources[i].rgb, cases[i / 2].written) << "entry " << cases[i / 2].entry;
  // A white fill likewise.
  Document fill;
  fill.addFillRgb({{0, 0}, {10, 0}, {10, 10}}, 0xFFFFFF);
  EXPECT_EQ(sxfText(fill).find("\\'white\\'"), std::string::npos);
}

// The refusal names the character, its place and the text it stands in, whether a text, a
// dimension's own text or a layer name; nothing is written and an old file stays.
TEST(SxfWriter, ACharacterWithoutShiftJisIsRefusedBeforeAnythingIsWritten) {
  const ::tests::TempDir temp;
  const fs::path file = temp.path() / "plan.sfc";
  { std::ofstream(file) << "old"; }
  struct Case {
    const char* label;
    std::function<void(Document&)> add;
    const char* message;
  };
  const Case cases[] = {
      {"text", [](Document& d) { d.addText({0, 0}, "A\xE2\x98\x83Z"); },  // a snowman has no Shift-JIS form
       "文字列「A\xE2\x98\x83Z」の 2 文字目の 「\xE2\x98\x83」(U+2603) は Shift-JIS (CP932) で表せない文字です。"},
      {"dimension", [](Document& d) { addDimensionText(d, {0, 0}, {10, 0}, "寸法\xE2\x98\x83"); },
       "文字列「寸法\xE2\x98\x83」の 3 文字目の 「\xE2\x98\x83」(U+2603) は Shift-JIS (CP932) で表せない文字です。"},
      {"layer",
       [](Document& d) {
         d.setLayerInfo(4, "層\xE2\x98\x83", true, true, true);
         d.addLine({0, 0}, {5, 5});
       },
       "画層名「層\xE2\x98\x83」の 2 文字目の 「\xE2\x98\x83」(U+2603) は Shift-JIS (CP932) で表せない文字です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Document d;
    d.addLine({0, 0}, {1, 1});
    c.add(d);
    std::string error;
    EXPECT_FALSE(saveSxfFile(d, file, &error));
    EXPECT_EQ(error, c.message);
    std::ifstream in(file);
    std::string old;
    std::getline(in, old);
    EXPECT_EQ(old, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
  }
}

TEST(SxfWriter, WrittenWholeOrNotAtAll) {
  const ::tests::TempDir temp;
  const fs::path file = temp.path() / "plan.sfc";
  std::string error;
  ASSERT_TRUE(saveSxfFile(widePlan(), file, &error)) << error;
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1) << "no temporary file left";
  Document back;
  const DrawingRead r = readOutsideDrawing(file, back);
  EXPECT_EQ(r.error, "");
  EXPECT_GT(back.elementCount(), 20u);
  // A folder that is not there: named, nothing made.
  EXPECT_FALSE(saveSxfFile(samplePlan(), temp.path() / "図面" / "plan.sfc", &error));
  EXPECT_EQ(error, "「図面」が見つかりません。");
}

// Both writers place the file through a temporary file of their own: a link planted at the
// name a temporary file once had, or another export's unfinished file there, is left alone.
using Save = bool (*)(const Document&, const fs::path&, std::string*);
const std::pair<const char*, Save> kWriters[] = {{"plan.sfc", &saveSxfFile}, {"plan.dxf", &dxf::saveDxfFile}};

TEST(DrawingWriters, NeverWriteThroughAFileOrLinkBesideTheTarget) {
  for (const auto& [name, save] : kWriters) {
    SCOPED_TRACE(name);
    const ::tests::TempDir temp;
    const fs::path file = temp.path() / name;
    const fs::path victim = temp.path() / "victim.txt";
    { std::ofstream(victim) << "mine"; }
    fs::path beside = file;
    beside += ".tmp~";
    fs::create_symlink(victim, beside);
    std::string error;
    ASSERT_TRUE(save(samplePlan(), file, &error)) << error;
    EXPECT_TRUE(fs::is_symlink(beside));
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream in(victim);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "mine");
    Document back;
    EXPECT_EQ(readOutsideDrawing(file, back).error, "");
    // Another export's unfinished file under that name.
    fs::remove(beside);
    { std::ofstream(beside) << "half"; }
    ASSERT_TRUE(save(widePlan(), file, &error)) << error;
    std::ifstream other(beside);
    std::string half;
    std::getline(other, half);
    EXPECT_EQ(half, "half");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 3);
  }
}

// A save killed outright with its bytes on the disk leaves the file of the name as it was and
// its temporary file beside it; the next save of the name removes that, and nothing but the
// whole file is left.
TEST(DrawingWriters, TheNextSaveRemovesWhatAKilledOneLeft) {
  for (const auto& [name, save] : kWriters) {
    SCOPED_TRACE(name);
    const ::tests::TempDir temp;
    const fs::path file = temp.path() / name;
    std::string error;
    ASSERT_TRUE(save(samplePlan(), file, &error)) << error;
    const auto size = fs::file_size(file);
    ASSERT_EQ(::tests::runKilledAt("whole_file.written", [&] { save(widePlan(), file, &error); }), ::tests::ChildEnd::Killed);
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 2);
    ASSERT_TRUE(save(widePlan(), file, &error)) << error;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(temp.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{name}) << "the kill left its temporary file";
  }
}

}  // namespace
}  // namespace platform::cad::drawings::sxf::sxf_writer_test
