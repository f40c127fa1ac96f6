// The list-index readers: one mark-key rule (the text collation, trailing blanks ignored, the
// first row of a key in the order 部位コード, 階コード, 記号, rowid), the named matchings that some
// steps keep, and the storey ranges of the floor lists.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/lists/index/readers/index_reader.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using estimator::lists::index::readers::BeamIndex;
using estimator::lists::index::readers::BeamTable;
using estimator::lists::index::readers::CompactIndex;
using estimator::lists::index::readers::MarkMatch;
using estimator::lists::index::readers::ReadOptions;
using estimator::lists::index::readers::RowOrder;
using estimator::lists::index::readers::SlabIndex;
using platform::db::asText;

class ReadersTest : public ::testing::Test {
 protected:
  void beam(int element, int storey, const std::string& mark, const std::string& width) {
    db.conn().exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾) VALUES (?1, ?2, ?3, ?4)",
                   {std::int64_t{element}, std::int64_t{storey}, mark, width});
  }
  void slab(int key, int from, int to, const std::string& mark, const std::string& strength) {
    db.conn().exec("INSERT INTO 床一般リスト索引 (キー, 部位コード, 階１コード, 階２コード, 記号, コンクリート強度) "
                   "VALUES (?1, 9, ?2, ?3, ?4, ?5)",
                   {std::int64_t{key}, std::int64_t{from}, std::int64_t{to}, mark, strength});
  }
  tests::ProjectCopy db;
};

TEST_F(ReadersTest, MarksOfTheBeamIndexMatchByTheRuleOrByTheNamedMatching) {
  beam(7, 2, "G1  ", "300");      // stored with trailing blanks
  beam(7, 2, "G1", "350");        // a second row of the same key
  beam(7, 2, "ｇ2", "400");       // half-width lower case
  beam(7, 3, " G3", "450");       // a leading blank
  beam(8, 2, "G1", "500");        // another element, same mark and storey
  struct Case {
    const char* name;
    MarkMatch match;
    int element, storey;
    std::string mark;
    std::optional<std::string> width;  // none: no row
  };
  const Case cases[] = {
      {"trailing blanks of the row", MarkMatch::Collated, 7, 2, "G1", "300"},
      {"trailing blanks of the mark asked", MarkMatch::Collated, 7, 2, "G1     ", "300"},
      {"folded case and width", MarkMatch::Collated, 7, 2, "G2", "400"},
      {"the element tells apart", MarkMatch::Collated, 8, 2, "G1", "500"},
      {"a missing mark", MarkMatch::Collated, 7, 2, "G9", std::nullopt},
      {"a missing storey", MarkMatch::Collated, 7, 4, "G1", std::nullopt},
      {"leading blanks kept by the rule", MarkMatch::Collated, 7, 3, "G3", std::nullopt},
      {"leading blanks dropped when trimmed", MarkMatch::Trimmed, 7, 3, "G3", "450"},
      {"exact keeps case and width", MarkMatch::Exact, 7, 2, "G2", std::nullopt},
      {"exact drops trailing blanks", MarkMatch::Exact, 7, 2, "G1 ", "300"},
  };
  for (const Case& c : cases) {
    ReadOptions options;
    options.mark = c.match;
    const BeamIndex index(db.conn(), options);
    const auto row = index.find(c.element, c.storey, c.mark);
    ASSERT_EQ(row.has_value(), c.width.has_value()) << c.name;
    // The compact form the run keeps finds the same row and gives its values as they were read.
    const CompactIndex compact(db.conn(), BeamTable::name, BeamTable::ranged, options);
    const auto kept = compact.find(c.element, c.storey, c.mark);
    ASSERT_EQ(kept.has_value(), row.has_value()) << c.name;
    if (row) {
      EXPECT_EQ(asText((*row)["梁巾"]), *c.width) << c.name;
      for (std::size_t k = 0; k < row->size(); ++k) EXPECT_EQ((*kept)[k], (*row)[k]) << c.name << ", column " << k;
      EXPECT_EQ((*kept)["梁巾"], (*row)["梁巾"]) << c.name;
    }
  }
}

TEST_F(ReadersTest, AColumnListAndAFilterNarrowTheRowsRead) {
  beam(7, 2, "G1", "300");
  beam(8, 2, "B1", "200");
  ReadOptions options;
  options.columns = "部位コード, 階コード, 記号, 梁巾";
  options.filter = "部位コード = 8";
  const BeamIndex index(db.conn(), options);
  EXPECT_EQ(index.size(), 1u);
  EXPECT_FALSE(index.find(7, 2, "G1"));
  ASSERT_TRUE(index.find(8, 2, "B1"));
  EXPECT_EQ(index.rows().columns().size(), 4u);
}

TEST_F(ReadersTest, TheSearchesAcrossStoreysElementsAndTheDatabaseFindTheFirstRow) {
  beam(7, 4, "G1", "400");
  beam(7, 3, "G1 ", "300");
  beam(3, 3, "g1", "100");
  beam(7, 3, "G1", "350");  // a second row of 7, 3, G1
  const BeamIndex index(db.conn());
  ASSERT_TRUE(index.findInStoreys(7, 2, 5, "G1"));
  EXPECT_EQ(asText((*index.findInStoreys(7, 2, 5, "G1"))["梁巾"]), "300") << "the lowest storey, its first row";
  EXPECT_EQ(asText((*index.findInStoreys(7, 4, 4, "G1"))["梁巾"]), "400");
  EXPECT_FALSE(index.findInStoreys(7, 5, 9, "G1"));
  EXPECT_FALSE(index.findInStoreys(8, 1, 9, "G1")) << "another element";
  ASSERT_TRUE(index.findAnyElement(3, "G1"));
  EXPECT_EQ(asText((*index.findAnyElement(3, "G1"))["梁巾"]), "100") << "the lowest element first";
  EXPECT_FALSE(index.findAnyElement(5, "G1"));
  // Of any element and storey: the lowest element, then the lowest storey, then the first row.
  ASSERT_TRUE(index.firstOfMark("G1"));
  EXPECT_EQ(asText(index.rows()[*index.firstOfMark("G1")]["梁巾"]), "100");
  beam(7, 1, "B2", "500");
  beam(7, 1, "b2", "510");
  beam(3, 6, "B2 ", "520");
  const BeamIndex more(db.conn());
  ASSERT_TRUE(more.firstOfMark("b2"));
  EXPECT_EQ(asText(more.rows()[*more.firstOfMark("b2")]["梁巾"]), "520") << "the element before the storey";
  EXPECT_FALSE(more.firstOfMark("G2"));
  const auto one = BeamIndex::lookup(db.conn(), "梁巾", 7, 3, "g1");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(asText(one[0]["梁巾"]), "300") << "the database's collation, the first row by rowid";
  EXPECT_TRUE(BeamIndex::lookup(db.conn(), "梁巾", 7, 3, "G9").empty());
}

TEST_F(ReadersTest, ARangeListGivesTheFirstRangeCoveringTheStoreyInItsOrder) {
  slab(2, 3, 5, "S1", "B");  // stored second, lower range start
  slab(1, 4, 6, "S1", "A");
  slab(3, 2, 2, "S2 ", "C");
  struct Case {
    const char* name;
    RowOrder order;
    int storey;
    std::string mark;
    std::optional<std::string> strength;
  };
  const Case cases[] = {
      {"below every range", RowOrder::Storey, 2, "S1", std::nullopt},
      {"one range covers", RowOrder::Storey, 3, "S1", "B"},
      {"two cover, by range start", RowOrder::Storey, 4, "S1", "B"},
      {"two cover, by キー", RowOrder::Key, 4, "S1", "A"},
      {"the last storey of a range", RowOrder::Storey, 6, "S1", "A"},
      {"trailing blanks of the row", RowOrder::Storey, 2, "s2", "C"},
  };
  for (const Case& c : cases) {
    ReadOptions options;
    options.order = c.order;
    const SlabIndex index(db.conn(), options);
    const auto row = index.find(9, c.storey, c.mark);
    ASSERT_EQ(row.has_value(), c.strength.has_value()) << c.name;
    if (row) {
      EXPECT_EQ(asText((*row)["コンクリート強度"]), *c.strength) << c.name;
    }
  }
}

// The reader puts the rows in order itself: its rows() must be the database's own order of the
// same rows, ties by rowid, whatever order they were stored in.
TEST_F(ReadersTest, TheRowsComeInTheDatabasesOrderOfTheReader) {
  beam(7, 3, "g2", "1");
  beam(7, 3, "G1", "2");
  beam(3, 3, "Z1", "3");
  beam(7, 2, "ｇ１", "4");  // full-width, folded as g1
  beam(7, 3, "G2 ", "5");   // ties with g2
  beam(7, 3, "_1", "6");
  beam(7, 3, "a1", "7");
  beam(7, 3, "[1", "8");
  beam(7, 2, "G1", "9");    // ties with ｇ１
  beam(7, 3, "Ｇ3", "10");
  beam(7, 3, "あ", "11");
  beam(7, 3, "ア", "12");
  beam(7, 3, "ｱ", "13");
  slab(3, 4, 6, "S1", "A");
  slab(1, 2, 2, "s1", "B");
  slab(2, 2, 5, "S0", "C");
  slab(4, 2, 3, "S1", "D");
  const auto widths = [&](const estimator::lists::index::readers::IndexReader& index, const char* column) {
    std::string all;
    for (const auto r : index.rows()) all += asText(r[column]) + ",";
    return all;
  };
  const auto stored = [&](const char* sql, const char* column) {
    std::string all;
    for (const auto r : db.conn().query(sql)) all += asText(r[column]) + ",";
    return all;
  };
  EXPECT_EQ(widths(BeamIndex(db.conn()), "梁巾"), stored("SELECT 梁巾 FROM 梁リスト索引 ORDER BY 部位コード, 階コード, 記号, rowid", "梁巾"));
  EXPECT_EQ(widths(SlabIndex(db.conn()), "コンクリート強度"),
            stored("SELECT コンクリート強度 FROM 床一般リスト索引 ORDER BY 部位コード, 階１コード, 記号, rowid", "コンクリート強度"));
  EXPECT_EQ(widths(SlabIndex(db.conn(), ReadOptions().ordered(RowOrder::Mark)), "コンクリート強度"),
            stored("SELECT コンクリート強度 FROM 床一般リスト索引 ORDER BY 部位コード, 記号, 階１コード, 階２コード, rowid",
                   "コンクリート強度"));
  EXPECT_EQ(widths(SlabIndex(db.conn(), ReadOptions().ordered(RowOrder::Key)), "コンクリート強度"), "B,C,A,D,");
}

// A reader with a sink takes a wide table in pieces of fewer rows than a narrow one: every row
// is handed once, in stored order, and a key's position is the number of its first row so handed.
TEST_F(ReadersTest, ASinkIsHandedEveryRowOfAWideTableOnceAcrossItsPieces) {
  constexpr int kRows = 1200;  // whole rows of 梁リスト索引: a few hundred a piece
  {
    auto tx = db.conn().begin();
    for (int i = 0; i < kRows; ++i) beam(7, 1 + i % 5, "M" + std::to_string(i % 700 / 5), std::to_string(i));
    tx.commit();
  }
  std::vector<std::string> handed;
  std::size_t pieces = 0;
  const BeamIndex index(db.conn(), {}, [&](const platform::db::Rows& piece, std::size_t row) {
    if (row == 0) ++pieces;
    handed.push_back(asText(piece[row]["梁巾"]));
  });
  ASSERT_EQ(handed.size(), static_cast<std::size_t>(kRows));
  for (int i = 0; i < kRows; ++i) EXPECT_EQ(handed[static_cast<std::size_t>(i)], std::to_string(i));
  EXPECT_GT(pieces, 2u);
  // Rows 700 on repeat the keys of rows 0 to 499: the first row of each key wins.
  for (const int i : {0, 4, 499, 500, 699}) {
    const auto at = index.position(7, 1 + i % 5, "M" + std::to_string(i / 5));
    ASSERT_TRUE(at.has_value()) << i;
    EXPECT_EQ(*at, static_cast<std::size_t>(i));
  }
}

// A run's steps share one read of a table: the same options give the same reader, another
// matching the same rows, and a cleared cache reads the table again.
TEST_F(ReadersTest, TheRunsCacheReadsATableOncePerRun) {
  using estimator::lists::index::readers::IndexCache;
  beam(7, 2, "G1 ", "300");
  beam(7, 2, "g1", "350");
  IndexCache cache;
  const auto collated = cache.get<BeamTable>(db.conn(), estimator::lists::index::readers::beamSizes());
  EXPECT_EQ(collated, cache.get<BeamTable>(db.conn(), estimator::lists::index::readers::beamSizes()));
  const auto exact = cache.get<BeamTable>(db.conn(), estimator::lists::index::readers::beamSizes().matching(MarkMatch::Exact));
  EXPECT_NE(collated, exact);
  EXPECT_EQ(&collated->rows(), &exact->rows()) << "one read serves both matchings";
  EXPECT_EQ(asText((*collated->find(7, 2, "G1"))["梁巾"]), "300");
  EXPECT_EQ(asText((*exact->find(7, 2, "g1"))["梁巾"]), "350");
  beam(7, 3, "G2", "400");
  EXPECT_FALSE(cache.get<BeamTable>(db.conn(), estimator::lists::index::readers::beamSizes())->find(7, 3, "G2"));
  cache.clear();
  EXPECT_TRUE(cache.get<BeamTable>(db.conn(), estimator::lists::index::readers::beamSizes())->find(7, 3, "G2"));
  EXPECT_TRUE(estimator::lists::index::readers::sharedIndex<BeamTable>(nullptr, db.conn(), {})->find(7, 3, "G2"))
      << "outside a run a reader of its own";
}

// A read let go of after the last step that asks: another matching keeps the rows it shares, and
// once none is kept a step that asks reads the table again.
TEST_F(ReadersTest, TheRunsCacheLetsGoOfAReadAfterItsLastStep) {
  using estimator::lists::index::readers::beamSizes;
  using estimator::lists::index::readers::IndexCache;
  beam(7, 2, "G1", "300");
  IndexCache cache;
  const auto collated = cache.get<BeamTable>(db.conn(), beamSizes());
  const auto exact = cache.get<BeamTable>(db.conn(), beamSizes().matching(MarkMatch::Exact));
  beam(7, 3, "G2", "400");
  cache.letGo<BeamTable>(beamSizes());
  const auto again = cache.get<BeamTable>(db.conn(), beamSizes());
  EXPECT_NE(again, collated);
  EXPECT_EQ(&again->rows(), &exact->rows()) << "the exact matching's rows serve";
  EXPECT_FALSE(again->find(7, 3, "G2"));
  cache.letGo<BeamTable>(beamSizes());
  cache.letGo<BeamTable>(beamSizes().matching(MarkMatch::Exact));
  EXPECT_TRUE(cache.get<BeamTable>(db.conn(), beamSizes())->find(7, 3, "G2"));
  EXPECT_EQ(asText((*collated->find(7, 2, "g1"))["梁巾"]), "300") << "a step's reader stays while it holds it";
}

// Whole rows read by rowid a piece at a time: each position gives its own row whatever the order
// of the positions and of the asks, a row held stays as it was after later pieces, and a row gone
// from the table fails the ask that reads it.
TEST_F(ReadersTest, RowsByRowidGiveEachPositionsRowInPiecesOfTheNextRowids) {
  using estimator::lists::index::readers::RowsByRowid;
  constexpr int kRows = 90;
  {
    auto tx = db.conn().begin();
    for (int i = 0; i < kRows; ++i) beam(7, 1 + i % 5, "M" + std::to_string(i), std::to_string(i));
    tx.commit();
  }
  // Positions in the opposite order of the rowids: the widths from the last row written.
  std::vector<std::int64_t> rowids;
  for (const auto r : db.conn().query("SELECT rowid FROM 梁リスト索引 ORDER BY rowid DESC")) rowids.push_back(platform::db::asInt(r[0]));
  ASSERT_EQ(rowids.size(), static_cast<std::size_t>(kRows));
  const auto widthAt = [&](RowsByRowid& reader, std::size_t position) { return asText(reader.row(rowids, position).row()["梁巾"]); };
  const auto expected = [&](std::size_t position) { return std::to_string(kRows - 1 - static_cast<int>(position)); };

  struct Case {
    const char* name;
    std::vector<std::size_t> asks;
  };
  std::vector<std::size_t> byRowid, byPosition, scattered, byTurns;
  for (std::size_t p = kRows; p-- > 0;) byRowid.push_back(p);
  for (std::size_t p = 0; p < kRows; ++p) byPosition.push_back(p);
  for (std::size_t p = 0; p < kRows; ++p) scattered.push_back(p * 37 % kRows);
  // Five runs of 18 rows in rowid order gone through by turns: the first of each, the second…
  for (std::size_t m = 0; m < 18; ++m)
    for (std::size_t run = 0; run < 5; ++run) byTurns.push_back(kRows - 1 - (run * 18 + m));
  for (const Case& c : {Case{"in rowid order", byRowid}, Case{"in position order", byPosition}, Case{"scattered", scattered},
                        Case{"again and back", {89, 88, 89, 10, 88, 87, 0, 89}}, Case{"by turns", byTurns}}) {
    RowsByRowid reader(db.conn(), "*", "梁リスト索引");
    EXPECT_GE(reader.columns().columnIndex("梁巾"), 0) << c.name;
    for (const std::size_t p : c.asks) EXPECT_EQ(widthAt(reader, p), expected(p)) << c.name << " at " << p;
    // Each run's piece is found again at its next turn and grows from there (4, 8, 16 rows): a
    // few statements a run, not one a turn.
    if (c.asks == byTurns) {
      EXPECT_LE(reader.reads(), 5u * 3u) << c.name;
    }
    if (c.asks == byRowid) {
      EXPECT_LE(reader.reads(), 5u) << c.name;  // 4 + 8 + 16 + 32 + 30
    }
  }

  RowsByRowid reader(db.conn(), "記号, 梁巾", "梁リスト索引");
  const auto held = reader.row(rowids, kRows - 1);
  for (std::size_t p = kRows; p-- > 0;) reader.row(rowids, p);
  EXPECT_EQ(asText(held.row()["梁巾"]), "0");
  EXPECT_EQ(held.rows->columns().size(), 2u);
  EXPECT_LE(held.rows->size(), RowsByRowid::kMost);
  EXPECT_THROW(reader.row(rowids, kRows), std::out_of_range);

  // The row of position 50 is gone: the piece that holds it fails; the rows before it still read.
  db.conn().exec("DELETE FROM 梁リスト索引 WHERE rowid = ?1", {rowids[50]});
  RowsByRowid after(db.conn(), "*", "梁リスト索引");
  EXPECT_EQ(widthAt(after, 60), expected(60));
  EXPECT_THROW(after.row(rowids, 50), std::logic_error);
  EXPECT_EQ(widthAt(after, 49), expected(49));
}

}  // namespace
