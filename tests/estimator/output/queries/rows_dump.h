#pragma once
// A query's result written out line by line (the column names first, Null as ∅), so that two
// reads of one result compare row by row with a readable difference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/output/queries/print_settings.h"

namespace tests::queries {

template <class Row>
std::string fieldsLine(const Row& r) {
  std::string line;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const platform::db::Value v = r[i];
    line += (platform::db::isNull(v) ? std::string("∅") : platform::db::asText(v)) + "|";
  }
  return line;
}

// A snapshot; withTypes adds the declared types to the first line.
inline std::vector<std::string> dumpRows(const platform::db::Rows& rows, bool withTypes = false) {
  std::string header;
  for (const auto& name : rows.columns()) header += name + "|";
  if (withTypes)
    for (const auto& type : rows.declaredTypes()) header += type + "|";
  std::vector<std::string> out{header};
  for (const auto r : rows) out.push_back(fieldsLine(r));
  return out;
}

// Streamed rows: run(fn) hands fn every row (the first line names the columns of the first row;
// nothing when there is none).
template <class Run>
std::vector<std::string> dumpStreamed(Run&& run) {
  std::vector<std::string> out;
  run([&](const platform::db::RowView& r) {
    if (out.empty()) {
      std::string header;
      for (const auto& name : r.columns()) header += name + "|";
      out.push_back(header);
    }
    out.push_back(fieldsLine(r));
    return true;
  });
  return out;
}

// The query read through the catalogue's reader (its parts, when it has them), streamed.
inline std::vector<std::string> dumpEach(platform::db::Connection& c, const estimator::output::queries::Query& query) {
  return dumpStreamed([&](const auto& fn) { estimator::output::queries::each(c, query, fn); });
}

// The query pulled a row at a time through a RowStream, without the header line, beside the
// rows of its single statement without theirs.
inline std::vector<std::string> dumpPulled(platform::db::Connection& c, const estimator::output::queries::Query& query) {
  std::vector<std::string> out;
  for (estimator::output::queries::RowStream s(c, query); s.atRow(); s.advance()) out.push_back(fieldsLine(s.row()));
  return out;
}
inline std::vector<std::string> statementFields(platform::db::Connection& c, const estimator::output::queries::Query& query) {
  std::vector<std::string> out;
  c.each(query.sql, query.args, [&](const platform::db::RowView& r) {
    out.push_back(fieldsLine(r));
    return true;
  });
  return out;
}

// The query's single statement, streamed.
inline std::vector<std::string> dumpStatement(platform::db::Connection& c, const estimator::output::queries::Query& query) {
  return dumpStreamed([&](const auto& fn) { c.each(query.sql, query.args, fn); });
}

inline void expectSameLines(const std::vector<std::string>& now, const std::vector<std::string>& before) {
  ASSERT_EQ(now.size(), before.size());
  for (std::size_t i = 0; i < now.size(); ++i) ASSERT_EQ(now[i], before[i]) << "row " << i;
}

}  // namespace tests::queries
