// The record kinds of the OCR text as data: their fields inside the data positions and apart,
// their columns in the template's tables and wide enough, and what they differ in from the
// coding sheets' own layouts (each difference looked at by hand and listed here).
#include "estimator/project/imports/ocr/ocr_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor_general/floor_general_list.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/opening/opening_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "platform/text/width.h"
#include "tests/estimator/project/imports/ocr/ocr_fixture.h"
#include "tests/support/test_paths.h"

namespace estimator::project::imports::ocr {
namespace {

using shell::records::RecordLayout;

std::string half(const std::string& s) { return platform::text::fullAsciiToHalf(s); }

// The rows a kind writes: its lines' fields, WZ once per form.
std::vector<std::vector<const std::vector<OcrField>*>> rowsOf(const OcrKind& k) {
  if (!k.gridRow.empty()) return {{&k.line1, &k.gridRow}, {&k.line1, &k.memberRow}};
  return {{&k.line1}, {&k.line2}};
}

// The positions of a line's fields as the user's guide gives them: "3-6 記号, 7-8 階１, 11 …",
// in position order, the blank-filled ones (which read nothing) left out.
std::string positionsOf(const std::vector<OcrField>& fields) {
  std::vector<const OcrField*> read;
  for (const OcrField& f : fields)
    if (!f.blankFilled()) read.push_back(&f);
  std::sort(read.begin(), read.end(), [](const OcrField* a, const OcrField* b) { return a->first < b->first; });
  std::string out;
  for (const OcrField* f : read) {
    if (!out.empty()) out += ", ";
    out += std::to_string(f->first);
    if (f->width > 1) out += "-" + std::to_string(f->first + f->width - 1);
    out += std::string(" ") + f->column;
  }
  return out;
}

// The guide's entry of each kind, one a line ("- **C1** (first line of 柱リスト): 3-6 記号, …").
std::vector<std::string> guideEntries() {
  std::vector<std::string> out;
  for (const OcrKind& k : ocrKinds()) {
    const std::string table = k.table;
    if (!k.gridRow.empty()) {
      out.push_back(std::string("- **") + k.kind + "** (" + table + "): " + positionsOf(k.line1) + "; with \"T\" in 3 (a grid line): " +
                    positionsOf(k.gridRow) + "; else (a member): " + positionsOf(k.memberRow) + ".");
    } else if (k.pair()) {
      out.push_back(std::string("- **") + k.kind + "** (first line of " + table + "): " + positionsOf(k.line1) + ".");
      out.push_back(std::string("- **") + k.secondKind + "** (second line of " + table + "): " + positionsOf(k.line2) + ".");
    } else {
      out.push_back(std::string("- **") + k.kind + "** (" + table + "): " + positionsOf(k.line1) + ".");
    }
  }
  return out;
}

// The user's guide gives the layout of every kind of line as the conversion reads it: its
// entries (a list item each, wrapped over lines) are those of the kinds, in their order.
TEST(OcrLayouts, TheUsersGuideGivesEveryKindsPositions) {
  std::ifstream in(std::filesystem::path(VUDADI_SOURCE_DIR) / "docs" / "whole-program.md", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string guide = text.str();
  const std::size_t from = guide.find("<!-- ocr-lines -->");
  ASSERT_NE(from, std::string::npos) << "the guide's list of the OCR lines";
  std::vector<std::string> entries;
  std::istringstream lines(guide.substr(from));
  std::string line;
  std::getline(lines, line);  // the marker
  while (std::getline(lines, line)) {
    if (line.rfind("- ", 0) == 0) entries.push_back(line);
    else if (line.rfind("  ", 0) == 0 && !entries.empty()) entries.back() += " " + line.substr(line.find_first_not_of(' '));
    else break;
  }
  const std::vector<std::string> expected = guideEntries();
  EXPECT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(i < entries.size() ? entries[i] : std::string(), expected[i]) << i;
  if (::testing::Test::HasFailure())
    for (const std::string& e : expected) std::cerr << e << "\n";
}

TEST(OcrLayouts, TheTwentyThreeKindsAndTheirLookUp) {
  ASSERT_EQ(ocrKinds().size(), 23u);
  int pairs = 0;
  for (const OcrKind& k : ocrKinds()) pairs += k.pair();
  EXPECT_EQ(pairs, 7);  // thirty kinds in all
  bool second = true;
  EXPECT_EQ(ocrKindIndex(U"A5", &second), 0);
  EXPECT_FALSE(second);
  EXPECT_EQ(ocrKindIndex(U"B2", &second), 1);
  EXPECT_TRUE(second);
  EXPECT_EQ(ocrKindIndex(U"Z9"), 22);
  for (const char32_t* unlisted : {U"b9", U"Ｂ９", U"B3", U"  ", U"B"}) EXPECT_EQ(ocrKindIndex(unlisted), -1);
  EXPECT_STREQ(ocrKinds()[7].progressText, "床(一般)リスト");
  EXPECT_EQ(ocrKinds()[22].progress, 100);
}

TEST(OcrLayouts, FieldsLieInsideTheDataPositionsAndApart) {
  for (const OcrKind& k : ocrKinds()) {
    for (const auto& row : rowsOf(k)) {
      std::set<int> taken;
      std::set<std::string> columns;
      for (const auto* fields : row)
        for (const OcrField& f : *fields) {
          SCOPED_TRACE(std::string(k.kind) + " " + f.column);
          EXPECT_GT(f.width, 0);
          EXPECT_TRUE(columns.insert(f.column).second) << "twice";
          if (f.blankFilled()) continue;
          EXPECT_GE(f.first, 3);
          EXPECT_LE(f.first + f.width - 1, 79);
          for (int p = f.first; p < f.first + f.width; ++p) EXPECT_TRUE(taken.insert(p).second) << "position " << p;
        }
    }
  }
}

TEST(OcrLayouts, EveryColumnIsInTheTemplateAndWideEnough) {
  tests::OcrDb t;
  std::vector<std::string> narrowBlanks, missingBlanks;
  for (const OcrKind& k : ocrKinds()) {
    std::map<std::string, int> widths;
    for (const std::string& c : t.db.columnNames(k.table)) {
      const std::string type = t.db.declaredType(k.table, c);
      const auto open = type.find('(');
      widths[half(c)] = open == std::string::npos ? 0 : std::stoi(type.substr(open + 1));
    }
    ASSERT_FALSE(widths.empty()) << k.table;
    EXPECT_TRUE(widths.count("キー")) << k.table;
    EXPECT_TRUE(widths.count("SEQ")) << k.table;
    EXPECT_TRUE(widths.count(half(k.kindColumn))) << k.kindColumn;
    if (k.pair()) {
      EXPECT_TRUE(widths.count(half(k.secondKindColumn))) << k.secondKindColumn;
    }
    for (const auto& row : rowsOf(k))
      for (const auto* fields : row)
        for (const OcrField& f : *fields) {
          SCOPED_TRACE(std::string(k.kind) + " " + f.column);
          const auto w = widths.find(half(f.column));
          if (w == widths.end() && f.blankFilled()) {
            missingBlanks.push_back(std::string(k.kind) + " " + f.column);
            continue;
          }
          ASSERT_NE(w, widths.end()) << "not in " << k.table;
          if (f.blankFilled() && w->second < f.width) {
            narrowBlanks.push_back(std::string(k.kind) + " " + f.column + " " + std::to_string(f.width) + ">" + std::to_string(w->second));
          } else {
            EXPECT_GE(w->second, f.width);
          }
        }
  }
  // Blank fields wider than their columns (by the kind of the record): the blanks are cut to the
  // column, as the list sheets store them (column_list, wall_list, stair_list ...).
  const std::vector<std::string> expected = {"C1 空白１ 13>2", "S1 空白２ 4>1", "W1 空白１ 4>2", "W1 空白２ 6>2",
                                             "W3 空白１ 4>2",  "X1 空白１ 8>1", "X1 空白２ 11>1", "X1 空白３ 4>1"};
  std::sort(narrowBlanks.begin(), narrowBlanks.end());
  narrowBlanks.erase(std::unique(narrowBlanks.begin(), narrowBlanks.end()), narrowBlanks.end());
  EXPECT_EQ(narrowBlanks, expected);
  // Blank fields the table has no column for: left out of the row.
  EXPECT_EQ(missingBlanks, (std::vector<std::string>{"G1 空白１"}));
}

// The coding sheet of each kind, where one is built.
const RecordLayout* sheetOf(std::string_view kind) {
  using ::estimator::takeoff::SheetId;
  static const std::map<std::string_view, const RecordLayout*> sheets = {
      {"A5", &header::storeyRecordLayout()},
      {"B1", &::estimator::lists::foundation::foundationRecordLayout()},
      {"B9", &::estimator::takeoff::takeoffSheet(SheetId::B9).layout},
      {"C1", &::estimator::lists::column::columnRecordLayout()},
      {"C9", &::estimator::takeoff::takeoffSheet(SheetId::C9).layout},
      {"G1", &::estimator::lists::beam::beamRecordLayout()},
      {"G9", &::estimator::takeoff::takeoffSheet(SheetId::G9).layout},
      {"S1", &::estimator::lists::floor::floorRecordLayout()},
      {"S3", &::estimator::lists::floor_general::generalRecordLayout()},
      {"S4", &::estimator::lists::foundation::haunchRecordLayout()},
      {"S7", &::estimator::takeoff::takeoffSheet(SheetId::S7).layout},
      {"S8", &::estimator::takeoff::takeoffSheet(SheetId::S8).layout},
      {"S9", &::estimator::takeoff::takeoffSheet(SheetId::S9).layout},
      {"W1", &::estimator::lists::wall::wallRecordLayout()},
      {"W3", &::estimator::lists::wall::basementWallRecordLayout()},
      {"W5", &::estimator::lists::opening::openingRecordLayout()},
      {"W9", &::estimator::takeoff::takeoffSheet(SheetId::W9).layout},
      {"WZ", &::estimator::takeoff::takeoffSheet(SheetId::WZ).layout},
      {"X1", &::estimator::lists::stairs::stairRecordLayout()},
      {"X9", &::estimator::takeoff::takeoffSheet(SheetId::X9).layout},
      {"Z1", &::estimator::lists::misc_data::miscDataRecordLayout()},
      {"Z8", &::estimator::takeoff::takeoffSheet(SheetId::Z8).layout},
  };
  const auto it = sheets.find(kind);
  return it == sheets.end() ? nullptr : it->second;
}

TEST(OcrLayouts, WhatTheyDifferInFromTheCodingSheets) {
  // The sheets of this program are wider than the 80-position coding sheets the OCR reads (an
  // 8-character mark, say), so positions differ everywhere; what must hold is that each OCR
  // field has its column on the kind's sheet, at least as wide.
  std::vector<std::string> differences;
  for (const OcrKind& k : ocrKinds()) {
    const RecordLayout* sheet = sheetOf(k.kind);
    if (!sheet) continue;
    std::map<std::string, const shell::records::RecordField*> onSheet;
    for (const auto& line : sheet->lines)
      for (const auto& f : line.fields)
        if (f.stored()) onSheet[half(f.column)] = &f;
    for (const auto* fields : {&k.line1, &k.line2, &k.gridRow, &k.memberRow})
      for (const OcrField& f : *fields) {
        if (f.blankFilled()) continue;
        const auto s = onSheet.find(half(f.column));
        const std::string name = std::string(k.kind) + " " + f.column;
        if (s == onSheet.end())
          differences.push_back(name + " not on the sheet");
        else if (s->second->width < f.width)
          differences.push_back(name + " " + std::to_string(f.width) + " sheet " + std::to_string(s->second->width));
      }
  }
  const std::vector<std::string> expected = {};
  EXPECT_EQ(differences, expected);
}

}  // namespace
}  // namespace estimator::project::imports::ocr
