/*
 * Writes a soil drawing with one recorded polygon to disk, reads it into a second document and
 * compares the two. The second document then serves as the known state: opening a missing or a
 * damaged file must leave it as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "platform/cad/container.h"
#include "tests/support/temp_dir.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;

TEST(SoilFile, SaveAndReopenGiveTheSameRecords) {
  tests::TempDir dir;
  const auto path = ew::soilFilePath(dir.path(), "物件A");
  EXPECT_EQ(path.filename().string(), "物件A.qpu");
  // A name holding ../ must not lead out of the given folder.
  EXPECT_EQ(ew::soilFilePath(dir.path(), "../x").parent_path(), dir.path());

  Document doc;
  doc.setLayerInfo(2, "1_soil層", true, true, true);
  doc.addGroupHead("30#1");
  doc.setCurrentGroup("30#1");
  const auto poly = doc.addPoly({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false);
  doc.setCurrentGroup("");
  ew::SoilSpartInf r;
  r.kind = 30, r.id = 1, r.memberKind = 1, r.memberId = 3;
  r.foot.margins = {497, 497, 497, 497};
  r.foot.thick.wallSymbol.clear();
  ASSERT_TRUE(ew::writeSoilUserArea(doc, poly, r));
  std::string message;
  ASSERT_TRUE(ew::saveSoilFile(doc, path, &message)) << message;

  Document back;
  std::string version;
  ASSERT_TRUE(ew::openSoilFile(back, path, version, &message)) << message;
  EXPECT_EQ(version, "Ver.8");
  EXPECT_EQ(back.elementMap(), doc.elementMap());
  // Equal element maps mean equal numbers, so poly, handed out by doc, finds the same element in
  // back.
  EXPECT_EQ(*ew::readSoilUserArea(back, poly), *ew::readSoilUserArea(doc, poly));

  // No file: true, the drawing as it was.
  version = "old";
  ASSERT_TRUE(ew::openSoilFile(back, dir / "none.qpu", version));
  EXPECT_EQ(version, "old");
  EXPECT_EQ(back.elementCount(), doc.elementCount());

  // A damaged file is refused, named, and the drawing is untouched.
  {
    // The inner block closes the stream, so the bytes are written before the open reads them.
    std::ofstream bad(dir / "bad.qpu", std::ios::binary);
    bad << "not a drawing";
  }
  // Emptied so that the file name found below can only come from this call.
  message.clear();
  EXPECT_FALSE(ew::openSoilFile(back, dir / "bad.qpu", version, &message));
  EXPECT_NE(message.find("bad.qpu"), std::string::npos);
  EXPECT_EQ(back.elementMap(), doc.elementMap());

  // A save into a folder that does not exist fails with a message.
  EXPECT_FALSE(ew::saveSoilFile(doc, dir / "no/such/x.qpu", &message));
  EXPECT_FALSE(message.empty());
}
