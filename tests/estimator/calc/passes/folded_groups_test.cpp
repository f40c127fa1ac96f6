#include "estimator/calc/passes/folded_groups.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using estimator::calc::passes::FoldedGroupMerger;
using estimator::calc::passes::GroupedSums;
using estimator::calc::passes::mergeFoldedGroups;
using platform::db::Value;

// The program's grouping gives what the database's grouping by bytes, ordered under the text
// collation and merged, gives: codes that fold alike (case, width, trailing blanks), Null codes and
// numbers, sums with Null values, groups met again after other rows. The merge of the query's rows
// as they are stepped, one group held, gives the same.
TEST(FoldedGroups, TheProgramGroupsAsTheDatabase) {
  tests::TempDir dir;
  auto db = platform::db::Connection::openFile(dir / "groups.db", false);
  db.exec("CREATE TABLE T (k varchar(4) COLLATE jtext, n tinyint, v int)");
  const std::vector<std::vector<Value>> input{
      {std::string("b"), std::int64_t{1}, std::int64_t{5}},  {std::string("A"), std::int64_t{1}, std::int64_t{2}},
      {std::string("a"), std::int64_t{1}, std::int64_t{3}},  {std::string("ａ "), std::int64_t{1}, Value()},
      {Value(), std::int64_t{2}, std::int64_t{7}},           {std::string("a"), std::int64_t{0}, std::int64_t{-4}},
      {std::string("B"), Value(), std::int64_t{1}},          {std::string("b"), std::int64_t{1}, std::int64_t{6}},
      {Value(), std::int64_t{2}, Value()},                   {std::string("a "), std::int64_t{1}, std::int64_t{10}},
      {std::string("c"), std::int64_t{-1}, Value()},         {std::string("A"), std::int64_t{1}, std::int64_t{1}},
  };
  auto insert = db.prepare("INSERT INTO T (k, n, v) VALUES (?1, ?2, ?3)");
  for (const auto& r : input) insert.executeWith(r);

  const char* grouped =
      "SELECT CAST(k AS TEXT), n, SUM(v), MIN(rowid) FROM T GROUP BY CAST(k AS TEXT), n "
      "ORDER BY CAST(k AS TEXT) COLLATE jtext, n, MIN(rowid)";
  const auto byDatabase = mergeFoldedGroups(db.query(grouped), 2, {2});
  GroupedSums groups(2, 1);
  const std::vector<std::size_t> key{0, 1};
  std::int64_t rowid = 0;
  for (const auto& r : input) groups.add(r, key, &r[2], ++rowid);
  const auto byProgram = mergeFoldedGroups(groups.take({{0, true}, {1, false}}, true), 2, {2});
  EXPECT_EQ(byProgram, byDatabase);
  EXPECT_EQ(byDatabase.size(), 6u);

  std::vector<std::vector<Value>> stepped;
  FoldedGroupMerger merger(2, {2});
  db.prepare(grouped).forEach([&](const platform::db::RowView& row) {
    std::vector<Value> values(row.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = row[i];
    if (auto done = merger.add(std::move(values))) stepped.push_back(std::move(*done));
    return true;
  });
  if (auto done = merger.finish()) stepped.push_back(std::move(*done));
  EXPECT_EQ(stepped, byDatabase);
  EXPECT_FALSE(merger.finish());
}

}  // namespace
