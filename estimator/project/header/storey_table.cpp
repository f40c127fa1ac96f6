#include "estimator/project/header/storey_table.h"

#include <cstdio>

#include "platform/text/sjis.h"
#include "platform/text/utf8.h"

namespace estimator::project::header {

using platform::db::Connection;
using platform::db::Value;

namespace {

std::u32string toCodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(platform::text::nextCodePoint(utf8, pos));
  return out;
}

std::string toUtf8(std::u32string_view cps) {
  std::string out;
  for (char32_t c : cps) platform::text::appendUtf8(out, c);
  return out;
}

bool singleByte(char32_t c) {
  std::string s;
  platform::text::appendUtf8(s, c);
  return platform::text::byteLength(s) == 1;
}

std::string trimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

}  // namespace

const std::array<StoreyField, kStoreyFieldCount>& storeyFields() {
  static const std::array<StoreyField, kStoreyFieldCount> f{{{"階垂直", 3, 2},
                                                             {"階水平", 5, 2},
                                                             {"階高", 7, 5},
                                                             {"面積", 12, 5},
                                                             {"コンクリート垂直", 17, 1},
                                                             {"コンクリート水平", 18, 1},
                                                             {"基礎台数", 19, 3},
                                                             {"柱台数", 22, 3},
                                                             {"大梁部位", 25, 2},
                                                             {"大梁記号寸法", 27, 8},
                                                             {"大梁延長", 35, 4},
                                                             {"小梁部位", 39, 2},
                                                             {"小梁記号寸法", 41, 8},
                                                             {"小梁延長", 49, 4},
                                                             {"スラブ記号", 53, 8},
                                                             {"壁延長", 61, 4}}};
  return f;
}

int storeyFieldIndex(std::string_view column) {
  for (int i = 0; i < kStoreyFieldCount; ++i)
    if (column == storeyFields()[static_cast<std::size_t>(i)].column) return i;
  return -1;
}

std::string StoreyRow::horizontalName() const {
  return trimRight(values[1]).empty() ? values[0] : values[1];
}

std::string padTo(std::string_view value, int width) {
  std::u32string cps = toCodePoints(value);
  cps.resize(static_cast<std::size_t>(width), U' ');
  return toUtf8(cps);
}

std::string seqText(int key) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", key);
  return buf;
}

std::u32string storeyRecord(const StoreyRow& row) {
  std::u32string r(kStoreyRecordCells, U' ');
  r[0] = U'A';
  r[1] = U'5';
  for (int i = 0; i < kStoreyFieldCount; ++i) {
    const StoreyField& f = storeyFields()[static_cast<std::size_t>(i)];
    const std::u32string v = toCodePoints(row.values[static_cast<std::size_t>(i)]);
    for (int k = 0; k < f.width && k < static_cast<int>(v.size()); ++k) r[static_cast<std::size_t>(f.first - 1 + k)] = v[static_cast<std::size_t>(k)];
  }
  const std::u32string seq = toCodePoints(row.seq);
  for (int k = 0; k < 4 && k < static_cast<int>(seq.size()); ++k) r[static_cast<std::size_t>(kStoreySeqFirst - 1 + k)] = seq[static_cast<std::size_t>(k)];
  return r;
}

std::optional<StoreyRow> storeyRowFromRecord(std::u32string_view record, int key) {
  // Positions 1 to 64 as stored: a double-byte character (or nothing) is a blank.
  std::u32string image(kStoreyValueLast, U' ');
  for (std::size_t i = 0; i < image.size() && i < record.size(); ++i) {
    const char32_t c = record[i];
    if (c != 0 && singleByte(c)) image[i] = c;
  }
  bool blank = true;
  for (int i = kStoreyValueFirst - 1; i < kStoreyValueLast; ++i) blank = blank && image[static_cast<std::size_t>(i)] == U' ';
  if (blank) return std::nullopt;
  StoreyRow row;
  row.key = key;
  row.seq = seqText(key);
  for (int i = 0; i < kStoreyFieldCount; ++i) {
    const StoreyField& f = storeyFields()[static_cast<std::size_t>(i)];
    row.values[static_cast<std::size_t>(i)] = toUtf8(image.substr(static_cast<std::size_t>(f.first - 1), static_cast<std::size_t>(f.width)));
  }
  return row;
}

std::vector<StoreyRow> storeyRowsFromRecords(const std::vector<std::u32string>& records) {
  std::vector<StoreyRow> rows;
  for (const std::u32string& r : records)
    if (auto row = storeyRowFromRecord(r, static_cast<int>(rows.size()) + 1)) rows.push_back(std::move(*row));
  return rows;
}

std::vector<StoreyRow> readStoreyTable(Connection& project) {
  std::vector<StoreyRow> out;
  for (const platform::db::Rows::Row r : project.query("SELECT * FROM 階基準 ORDER BY キー")) {
    StoreyRow row;
    row.key = static_cast<int>(r.integer("キー"));
    row.seq = r.text("SEQ");
    for (int i = 0; i < kStoreyFieldCount; ++i) row.values[static_cast<std::size_t>(i)] = r.text(storeyFields()[static_cast<std::size_t>(i)].column);
    out.push_back(std::move(row));
  }
  return out;
}

void writeStoreyTable(Connection& project, const std::vector<StoreyRow>& rows) {
  std::optional<platform::db::Transaction> tx;
  if (!project.inTransaction()) tx.emplace(project.begin(platform::db::TxMode::Immediate));
  project.exec("DELETE FROM 階基準");
  std::string names = "キー, SEQ, 区分Ａ５";
  std::string marks = "?, ?, 'A5'";
  for (const StoreyField& f : storeyFields()) {
    names += std::string(", ") + f.column;
    marks += ", ?";
  }
  platform::db::Statement insert = project.prepare("INSERT INTO 階基準 (" + names + ") VALUES (" + marks + ")");
  for (const StoreyRow& row : rows) {
    std::vector<Value> values{platform::db::val(row.key), platform::db::val(seqText(row.key))};
    for (int i = 0; i < kStoreyFieldCount; ++i)
      values.push_back(padTo(row.values[static_cast<std::size_t>(i)], storeyFields()[static_cast<std::size_t>(i)].width));
    insert.bindAll(values);
    insert.execute();
  }
  if (tx) tx->commit();
}

void updateStoreyValues(Connection& project, int key, const std::array<std::string, kStoreyFieldCount>& values) {
  std::string set;
  std::vector<Value> args;
  for (int i = 2; i < kStoreyFieldCount; ++i) {
    const StoreyField& f = storeyFields()[static_cast<std::size_t>(i)];
    set += (set.empty() ? "" : ", ") + std::string(f.column) + " = ?";
    args.push_back(padTo(values[static_cast<std::size_t>(i)], f.width));
  }
  args.push_back(platform::db::val(key));
  project.exec("UPDATE 階基準 SET " + set + " WHERE キー = ?", args);
}

int storeyCode(const std::vector<StoreyRow>& rows, std::string_view name, StoreyAxis axis) {
  const std::string wanted = trimRight(name);
  if (wanted.empty()) return 0;
  for (const StoreyRow& row : rows) {
    const std::string own = axis == StoreyAxis::Vertical ? row.vertical() : row.horizontalName();
    if (trimRight(own) == wanted) return row.key;
  }
  return 0;
}

}  // namespace estimator::project::header
