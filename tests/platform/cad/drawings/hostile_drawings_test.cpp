// Drawings made to break the readers, SXF and DXF alike: placements that leave no finite
// number, placements that would make more than the limits allow, control characters in values.
#include <gtest/gtest.h>

#include <functional>

#include "platform/cad/drawings/dxf/dxf_reader.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"
#include "tests/platform/cad/drawings/drawing_texts.h"

namespace platform::cad::drawings::hostile_test {
namespace {

enum class Format { Sxf, Dxf };
const char* nameOf(Format f) { return f == Format::Sxf ? "SXF" : "DXF"; }

DrawingRead readInto(Format f, const std::string& text, Document& doc, const DrawingLimits& limits, DrawingDetail* detail) {
  return f == Format::Sxf ? sxf::readSxf(text, doc, limits, detail) : dxf::readDxf(text, doc, limits, detail);
}
DrawingRead readToSink(Format f, const std::string& text, const DrawingSink& sink, DrawingDetail& detail, const DrawingLimits& limits) {
  return f == Format::Sxf ? sxf::readSxf(text, sink, detail, limits) : dxf::readDxf(text, sink, detail, limits);
}

const std::string kSxfLine = "line_feature('1','1','1','1','0','0','10','0')";
const std::string kDxfLine = "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n";

// Figures 1 to depth, each placing the one below it `count` times at the scale and turn; the
// sheet places the deepest once. Figure 0 is the shape.
std::string nested(Format f, const std::string& shape, int depth, int count, const std::string& scale = "1",
                   const std::string& turn = "0") {
  if (f == Format::Sxf) {
    std::vector<std::string> features{shape, "sfig_org_feature(\\'F0\\','1')"};
    for (int k = 1; k <= depth; ++k) {
      for (int i = 0; i < count; ++i)
        features.push_back("sfig_locate_feature('1',\\'F" + std::to_string(k - 1) + "\\','" + std::to_string(i) + "','0','" +
                           turn + "','" + scale + "','" + scale + "')");
      features.push_back("sfig_org_feature(\\'F" + std::to_string(k) + "\\','1')");
    }
    features.push_back("sfig_locate_feature('1',\\'F" + std::to_string(depth) + "\\','0','0','0','1','1')");
    return sfcText(features);
  }
  std::string blocks = "0\nBLOCK\n2\nB0\n" + shape + "0\nENDBLK\n";
  for (int k = 1; k <= depth; ++k) {
    blocks += "0\nBLOCK\n2\nB" + std::to_string(k) + "\n";
    for (int i = 0; i < count; ++i)
      blocks += "0\nINSERT\n2\nB" + std::to_string(k - 1) + "\n10\n" + std::to_string(i) + "\n41\n" + scale + "\n42\n" + scale +
                "\n50\n" + turn + "\n";
    blocks += "0\nENDBLK\n";
  }
  return dxfFileText(blocks, "0\nINSERT\n2\nB" + std::to_string(depth) + "\n");
}

// Turns and scales beyond what a double holds: a turn beyond 1e9 degrees is taken within one, an
// element whose placement leaves no finite coordinate, radius or size is left out and counted;
// nothing handed on is NaN or infinite, with detail or without.
TEST(HostileDrawings, NothingNotFiniteHandedOn) {
  const std::string sxfCircle = "circle_feature('1','1','1','1','0','0','10')";
  struct Case {
    Format format;
    const char* name;
    std::string file;
    std::size_t elements, left;
    bool far = false;     // with detail an element beyond 1e9 is left out too
    bool detail = false;  // a fill: read with detail only, passed over without
  };
  const std::string hatch =
      "0\nHATCH\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n2\n72\n1\n10\n-5\n20\n0\n11\n5\n21\n0\n"
      "72\n2\n10\n0\n20\n0\n40\n5\n50\n-1e308\n51\n1e308\n73\n1\n97\n0\n";
  const std::string ellipse =
      "0\nHATCH\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n1\n72\n3\n10\n0\n20\n0\n11\n5\n21\n0\n40\n1e308\n50\n0\n51\n360\n"
      "73\n1\n97\n0\n";
  const Case cases[] = {
      {Format::Sxf, "an ellipse turned by 1e308 degrees", sfcText({"ellipse_feature('0','2','1','1','10','20','4','2','1e308')"}), 1, 0},
      {Format::Sxf, "an elliptic arc from 1e308 degrees",
       sfcText({"ellipse_arc_feature('0','2','1','1','0','0','4','2','0','0','1e308','90')"}), 1, 0},
      {Format::Sxf, "an arc from -1e308 degrees", sfcText({"arc_feature('0','2','1','1','0','0','5','0','-1e308','90')"}), 1, 0},
      {Format::Sxf, "a text turned by 1e308 degrees",
       sfcText({"text_string_feature('1','8','1',\\'A\\','0','0','2','1','0','1e308','0','1','1')"}), 1, 0},
      {Format::Sxf, "a sub-figure turned by 1e308 degrees", nested(Format::Sxf, kSxfLine, 1, 1, "1", "1e308"), 1, 0},
      {Format::Sxf, "a line in sub-figures scaled 1e300 three deep", nested(Format::Sxf, kSxfLine, 3, 1, "1e300"), 0, 1},
      {Format::Sxf, "a circle in sub-figures scaled 1e300 twice", nested(Format::Sxf, sxfCircle, 2, 1, "1e300"), 0, 1},
      {Format::Sxf, "a circle in sub-figures scaled 1e100 twice: its radius a number", nested(Format::Sxf, sxfCircle, 2, 1, "1e100"),
       1, 0, true},
      {Format::Dxf, "a line in blocks scaled 1e300 three deep", nested(Format::Dxf, kDxfLine, 3, 1, "1e300"), 0, 1},
      {Format::Dxf, "a line in a block turned 1e308 degrees", nested(Format::Dxf, kDxfLine, 1, 1, "1", "1e308"), 1, 0},
      {Format::Dxf, "a line in blocks scaled 1e100 twice", nested(Format::Dxf, kDxfLine, 2, 1, "1e100"), 1, 0, true},
      {Format::Dxf, "a hatch's arc edge from -1e308 to 1e308 degrees", dxfFileText("", hatch), 1, 0, false, true},
      {Format::Dxf, "a hatch's elliptic edge of axis ratio 1e308", dxfFileText("", ellipse), 0, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.format)) + ": " + c.name);
    for (const bool withDetail : {false, true}) {
      Document d;
      DrawingDetail detail;
      const DrawingRead r = readInto(c.format, c.file, d, {}, withDetail ? &detail : nullptr);
      ASSERT_EQ(r.error, "");
      const std::size_t far = withDetail && c.far ? 1 : 0;
      if (c.detail && !withDetail) {
        EXPECT_EQ(r.passedOver, c.elements + c.left);
        continue;
      }
      EXPECT_EQ(d.elementCount(), c.elements - far);
      EXPECT_EQ(r.outOfRange, c.left + far);
      for (const auto& [no, e] : d.elementMap()) EXPECT_TRUE(isFinite(e));
    }
  }
}

// What the placements make is counted before any of it is made: a file refused for too many
// elements or too deep a nesting hands on nothing, however far it would have got. Figures four
// deep placing the one below ten times each: 10,000 lines and 21,111 visits.
TEST(HostileDrawings, RefusedBeforeAnyElementIsMade) {
  struct Case {
    const char* name;
    std::size_t elements;
    int depth;
    bool refused;
  };
  const Case cases[] = {
      {"too many elements", 1000, 8, true},
      {"too many visits, the elements within", 10'005, 8, true},
      {"nested too deep", 1'000'000, 4, true},
      {"within both", 25'000, 5, false},
  };
  for (const Format f : {Format::Sxf, Format::Dxf}) {
    const std::string file = nested(f, f == Format::Sxf ? kSxfLine : kDxfLine, 4, 10);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(f)) + ": " + c.name);
      DrawingLimits limits;
      limits.maxElements = c.elements;
      limits.maxBlockDepth = c.depth;
      std::size_t handed = 0;
      DrawingDetail detail;
      const DrawingRead r = readToSink(f, file, [&](Element&&, const DrawingSource&) { ++handed; }, detail, limits);
      const std::string deep = f == Format::Sxf ? "部分図の入れ子が深すぎます" : "ブロックの入れ子が深すぎます";
      EXPECT_EQ(r.error, !c.refused ? "" : c.depth == 4 ? deep : "図形が多すぎます");
      EXPECT_EQ(handed, c.refused ? 0u : 10'000u);
    }
  }
}

// A NUL or another control character in a value is shown as \xNN in the message, which names
// the file and the place in full.
TEST(HostileDrawings, ControlCharactersShownInTheMessage) {
  const std::string nul(1, '\0');
  struct Case {
    Format format;
    const char* name;
    std::string file;
    const char* error;
  };
  const Case cases[] = {
      {Format::Sxf, "a NUL after a digit", sfcText({"line_feature('1','1','1','1','0','1" + nul + "','1','1')"}),
       "数値が不正です: 1\\x00 (plan.sfc, line_feature, 9 行目)"},
      {Format::Sxf, "a line break in a number", sfcText({"line_feature('1','1','1','1','0','1\n2','1','1')"}),
       "数値が不正です: 1\\x0A2 (plan.sfc, line_feature, 9 行目)"},
      {Format::Sxf, "a DEL in a code", sfcText({"line_feature('1\x7f','1','1','1','0','1','1','1')"}),
       "数値が不正です: 1\\x7F (plan.sfc, line_feature, 9 行目)"},
      {Format::Sxf, "a NUL in a sub-figure's name", sfcText({"sfig_locate_feature('1',\\'F" + nul + "\\','0','0','0','1','1')"}),
       "部分図が定義されていません: F\\x00 (plan.sfc, 9 行目)"},
      {Format::Dxf, "a NUL after a digit", dxfFileText("", "0\nLINE\n10\n1" + nul + "\n"), "数値が不正です: 1\\x00 (plan.sfc, 8 行目)"},
      {Format::Dxf, "two control characters", dxfFileText("", "0\nLINE\n10\n1\x01" + nul + "2\n"),
       "数値が不正です: 1\\x01\\x002 (plan.sfc, 8 行目)"},
      {Format::Dxf, "an escape in a colour", dxfFileText("", "0\nLINE\n62\n\x1b" "5\n"), "数値が不正です: \\x1B5 (plan.sfc, 8 行目)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.format)) + ": " + c.name);
    Document d;
    DrawingDetail detail;
    const DrawingRead r = readInto(c.format, c.file, d, {}, &detail);
    EXPECT_EQ(r.badFile("/data/plan.sfc").what(), std::string(c.error));
    EXPECT_EQ(r.error.find('\0'), std::string::npos);
  }
}

// Damage either reader refuses is refused by the other too, with its place: a value longer than
// the readers' 4,096 bytes (an SXF text as a DXF value), a block or sub-figure placed but never
// defined (also from inside another block), a text or layer name that is no Shift-JIS, a file
// that ends before its end mark. Values at the limit and placed blocks that are defined read.
TEST(HostileDrawings, DamageOneReaderRefusesTheOtherRefusesToo) {
  const std::string longText(4097, 'A'), limitText(4096, 'A');
  const std::string badSjis = "A\x82";      // a lead byte without its trail byte
  const std::string badTrail = "\x81\x20" "B";  // a lead byte before a blank
  // Bytes the test's UTF-8 cannot spell put in place of "@@" of a file's text.
  const auto withBytes = [](std::string file, const std::string& bytes) { return file.replace(file.find("@@"), 2, bytes); };
  const std::string dxfBlock = "0\nBLOCK\n2\nB1\n" + kDxfLine + "0\nENDBLK\n";
  struct Case {
    Format format;
    const char* name;
    std::string file;
    const char* error;  // "" read
    bool detailOnly = false;  // DXF layer names are read with detail only (their pens)
  };
  const Case cases[] = {
      {Format::Sxf, "a text of 4,097 bytes", sfcText({"text_string_feature('1','8','1',\\'" + longText + "\\','0','0','2','1','0','0','0','1','1')"}),
       "値が長すぎます (plan.sfc, text_string_feature, 9 行目)"},
      {Format::Sxf, "a layer name of 4,097 bytes", sfcText({"layer_feature(\\'" + longText + "\\','1')", kSxfLine}),
       "値が長すぎます (plan.sfc, layer_feature, 9 行目)"},
      {Format::Sxf, "a text of 4,096 bytes", sfcText({"text_string_feature('1','8','1',\\'" + limitText + "\\','0','0','2','1','0','0','0','1','1')"}),
       ""},
      {Format::Dxf, "a text of 4,097 bytes", dxfFileText("", "0\nTEXT\n10\n0\n20\n0\n1\n" + longText + "\n"), "値が長すぎます (plan.sfc, 12 行目)"},
      {Format::Dxf, "a text of 4,096 bytes", dxfFileText("", "0\nTEXT\n10\n0\n20\n0\n1\n" + limitText + "\n"), ""},
      {Format::Sxf, "a sub-figure never defined", sfcText({"sfig_locate_feature('1',\\'F9\\','0','0','0','1','1')"}),
       "部分図が定義されていません: F9 (plan.sfc, 9 行目)"},
      {Format::Dxf, "a block never defined", dxfFileText("", kDxfLine + "0\nINSERT\n2\nB9\n10\n0\n20\n0\n"),
       "ブロックが定義されていません: B9 (plan.sfc, 18 行目)"},
      {Format::Dxf, "a block placing one never defined",
       dxfFileText("0\nBLOCK\n2\nB2\n0\nINSERT\n2\nB9\n0\nENDBLK\n", "0\nINSERT\n2\nB2\n"),
       "ブロックが定義されていません: B9 (plan.sfc, 12 行目)"},
      {Format::Dxf, "a block defined", dxfFileText(dxfBlock, "0\nINSERT\n2\nB1\n"), ""},
      {Format::Sxf, "a text that is no Shift-JIS", withBytes(sfcText({"text_string_feature('1','8','1',\\'@@\\','0','0','2','1','0','0','0','1','1')"}), badTrail),
       "文字列が Shift-JIS ではありません (plan.sfc, text_string_feature, 9 行目)"},
      {Format::Dxf, "a text that is no Shift-JIS", dxfFileText("", "0\nTEXT\n10\n0\n20\n0\n1\n" + badSjis + "\n"),
       "文字列が Shift-JIS ではありません (plan.sfc, 12 行目)"},
      {Format::Dxf, "an MTEXT's first part that is no Shift-JIS",
       dxfFileText("", "0\nMTEXT\n10\n0\n20\n0\n3\n" + badTrail + "\n1\nA\n"), "文字列が Shift-JIS ではありません (plan.sfc, 12 行目)"},
      {Format::Dxf, "a layer name that is no Shift-JIS", dxfFileText("", "0\nLINE\n8\n" + badTrail + "\n10\n0\n20\n0\n11\n1\n21\n0\n"),
       "文字列が Shift-JIS ではありません (plan.sfc, 8 行目)", true},
      {Format::Dxf, "a layer of the table that is no Shift-JIS",
       "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n" + badSjis + "\n62\n1\n0\nENDTAB\n0\nENDSEC\n" +
           dxfFileText("", kDxfLine),
       "文字列が Shift-JIS ではありません (plan.sfc, 12 行目)", true},
      {Format::Dxf, "a text in Shift-JIS", dxfFileText("", "0\nTEXT\n10\n0\n20\n0\n1\n" + text::utf8ToCp932("通り芯") + "\n"), ""},
      {Format::Sxf, "a file without its end", sfcText({kSxfLine}, false), "ファイルが途中で終わっています (plan.sfc, 11 行目)"},
      {Format::Dxf, "a file without EOF", "0\nSECTION\n2\nENTITIES\n" + kDxfLine + "0\nENDSEC\n",
       "ファイルが途中で終わっています (plan.sfc, 16 行目)"},
      {Format::Dxf, "a file ending in EOF without a line end", "0\nSECTION\n2\nENTITIES\n" + kDxfLine + "0\nENDSEC\n0\nEOF", ""},
      // What follows EOF is no part of the drawing, whatever the writer left there.
      {Format::Dxf, "EOF and a final empty line", dxfFileText("", kDxfLine) + "\n", ""},
      {Format::Dxf, "EOF and a line of blanks", dxfFileText("", kDxfLine) + "   \r\n", ""},
      {Format::Dxf, "EOF and Ctrl-Z", dxfFileText("", kDxfLine) + "\x1a", ""},
      {Format::Dxf, "EOF and NUL padding", dxfFileText("", kDxfLine) + std::string(512, '\0'), ""},
      {Format::Dxf, "EOF and text that is no pair", dxfFileText("", kDxfLine) + "x\ny\nz\n", ""},
      {Format::Dxf, "EOF and a damaged section after it", dxfFileText("", kDxfLine) + "0\nSECTION\n2\nENTITIES\n0\nLI", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.format)) + ": " + c.name);
    for (const bool withDetail : {false, true}) {
      Document d;
      DrawingDetail detail;
      const DrawingRead r = readInto(c.format, c.file, d, {}, withDetail ? &detail : nullptr);
      if (!*c.error || (c.detailOnly && !withDetail)) {
        EXPECT_EQ(r.error, "");
        EXPECT_GT(d.elementCount(), 0u);
        continue;
      }
      EXPECT_EQ(r.badFile("/data/plan.sfc").what(), std::string(c.error));
    }
  }
}

}  // namespace
}  // namespace platform::cad::drawings::hostile_test
