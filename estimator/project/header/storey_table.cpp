/*
 * Holds the one field map of the storey record and derives the rest from it: the SQL column names,
 * the padding widths, and the encoding and decoding of records. The map is built on first use and
 * shared afterwards, so a changed field reaches record and table together. Rows come from
 * readStoreyTable or storeyRowsFromRecords and go back whole through writeStoreyTable, or one
 * storey at a time through updateStoreyValues.
 */
#include "estimator/project/header/storey_table.h"

#include <cstdio>

#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::project::header {

using platform::db::Connection;
using platform::db::Value;
using shell::records::RecordLayout;

namespace {

// Key_Input classes of the fields.
constexpr int kDigits = 1;   // digits and blank
constexpr int kCodes = 2;    // digits, letters and blank
constexpr int kLetters = 3;  // letters and blank
constexpr int kMark = 100;   // any single-byte character, lower case kept
constexpr int kAny = 0;      // any single-byte character
}  // namespace

const RecordLayout& storeyRecordLayout() {
  using shell::records::Justify;
  // Each entry gives column, first cell, width, typing class, justification, then the Enter moves
  // forward and back as a line step and a cell. Among the value fields, first cell plus width is
  // the next first cell: 階高 starts at 7 and is 5 wide, so 面積 starts at 12. Resizing one shifts the
  // starts and move targets after it.
  static const RecordLayout layout = [] {
    RecordLayout l;
    l.cells = kStoreyRecordCells;
    l.firstInputCell = kStoreyValueFirst;
    shell::records::RecordLine line;
    line.codeLetters = "A5";
    line.lastInputCell = kStoreyValueLast;
    // The girder, beam and slab marks are right-justified only when they hold a depth (their
    // kind blank); the screen decides that itself, so they never justify here.
    line.fields = {
        {"階垂直", 3, 2, kCodes, Justify::StoreyNumber, {0, 5}, {-1, 61}},
        {"階水平", 5, 2, kCodes, Justify::StoreyNumber, {0, 7}, {0, 3}},
        {"階高", 7, 5, kDigits, Justify::Always, {0, 12}, {0, 5}},
        {"面積", 12, 5, kDigits, Justify::Always, {0, 17}, {0, 7}},
        {"コンクリート垂直", 17, 1, kCodes, Justify::Never, {0, 18}, {0, 12}},
        {"コンクリート水平", 18, 1, kCodes, Justify::Never, {0, 19}, {0, 17}},
        {"基礎台数", 19, 3, kDigits, Justify::Always, {0, 22}, {0, 18}},
        {"柱台数", 22, 3, kDigits, Justify::Always, {0, 25}, {0, 19}},
        {"大梁部位", 25, 2, kLetters, Justify::Never, {0, 27}, {0, 22}},
        {"大梁記号寸法", 27, 8, kMark, Justify::Never, {0, 35}, {0, 25}},
        {"大梁延長", 35, 4, kDigits, Justify::Always, {0, 39}, {0, 27}},
        {"小梁部位", 39, 2, kLetters, Justify::Never, {0, 41}, {0, 35}},
        {"小梁記号寸法", 41, 8, kMark, Justify::Never, {0, 49}, {0, 39}},
        {"小梁延長", 49, 4, kDigits, Justify::Always, {0, 53}, {0, 41}},
        {"スラブ記号", 53, 8, kMark, Justify::Never, {0, 61}, {0, 49}},
        {"壁延長", 61, 4, kDigits, Justify::Always, {1, 3}, {0, 53}},
        {"", 65, 15, kAny, Justify::Never, {1, 3}, {0, 3}},  // spare: not saved
        {"SEQ", kStoreySeqFirst, 4, kAny, Justify::Never, {1, 3}, {0, 3}},
    };
    l.lines = {line};
    return l;
  }();
  return layout;
}

const std::array<StoreyField, kStoreyFieldCount>& storeyFields() {
  static const std::array<StoreyField, kStoreyFieldCount> fields = [] {
    std::array<StoreyField, kStoreyFieldCount> f;
    // The sixteen value fields must come first here, in record order, because they are taken by
    // position; SEQ is the stored field after them.
    const std::vector<shell::records::StoredField> stored = shell::records::storedFields(storeyRecordLayout());
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = *stored[i].field;
    return f;
  }();
  return fields;
}

int storeyFieldIndex(std::string_view column) {
  for (int i = 0; i < kStoreyFieldCount; ++i)
    if (column == storeyFields()[static_cast<std::size_t>(i)].column) return i;
  return -1;
}

std::string padTo(std::string_view value, int width) {
  // Counted in code points, so a full-width character takes one place although it is several
  // bytes. Blanks go on the right only: "12" at width 5 becomes "12   ", so numbers must arrive
  // already right-aligned.
  std::u32string cps = shell::records::codePoints(value);
  cps.resize(static_cast<std::size_t>(width), U' ');
  return shell::records::utf8Text(cps);
}

std::string seqText(int key) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", key);
  return buf;
}

std::u32string storeyRecord(const StoreyRow& row) {
  std::vector<std::string> values(row.values.begin(), row.values.end());
  // SEQ goes last because the values are matched to the stored fields in layout order. The layout
  // has a single line, so the first record is the whole row.
  values.push_back(row.seq);
  return shell::records::encodeRecord(storeyRecordLayout(), values).front();
}

std::optional<StoreyRow> storeyRowFromRecord(std::u32string_view record, int key) {
  const std::vector<std::string> values = shell::records::decodeRecord(storeyRecordLayout(), {std::u32string(record)});
  // Only the value fields decide, so a record with just its code letters and SEQ counts as blank.
  // The SEQ it carries is not used; the key replaces it.
  bool blank = true;
  for (int i = 0; i < kStoreyFieldCount; ++i)
    blank = blank && values[std::size_t(i)].find_first_not_of(' ') == std::string::npos;
  if (blank) return std::nullopt;
  StoreyRow row;
  row.key = key;
  row.seq = seqText(key);
  for (int i = 0; i < kStoreyFieldCount; ++i) row.values[std::size_t(i)] = values[std::size_t(i)];
  return row;
}

std::vector<StoreyRow> storeyRowsFromRecords(const std::vector<std::u32string>& records) {
  // The next key is the number of rows kept so far plus one, so a filled, a blank and a filled
  // record give keys 1 and 2.
  std::vector<StoreyRow> rows;
  for (const std::u32string& r : records)
    if (auto row = storeyRowFromRecord(r, static_cast<int>(rows.size()) + 1)) rows.push_back(std::move(*row));
  return rows;
}

std::vector<StoreyRow> readStoreyTable(Connection& project) { return shell::lookups::readStoreys(project); }

void writeStoreyTable(Connection& project, const std::vector<StoreyRow>& rows) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM 階基準");
  std::string names = "キー, SEQ, 区分Ａ５";
  std::string marks = "?, ?, 'A5'";
  for (const StoreyField& f : storeyFields()) {
    names += std::string(", ") + f.column;
    marks += ", ?";
  }
  platform::db::Statement insert = project.prepare("INSERT INTO 階基準 (" + names + ") VALUES (" + marks + ")");
  for (const StoreyRow& row : rows) {
    // Same order as the column list: key, SEQ, then the fields. 区分Ａ５ needs no value because 'A5'
    // stands in the SQL itself.
    std::vector<Value> values{platform::db::val(row.key), platform::db::val(seqText(row.key))};
    for (int i = 0; i < kStoreyFieldCount; ++i)
      values.push_back(padTo(row.values[static_cast<std::size_t>(i)], storeyFields()[static_cast<std::size_t>(i)].width));
    insert.bindAll(values);
    insert.execute();
  }
  tx.commit();
}

void updateStoreyValues(Connection& project, int key, const std::array<std::string, kStoreyFieldCount>& values) {
  std::string set;
  std::vector<Value> args;
  // Indexes 0 and 1 are the two names; whatever the caller has there is ignored.
  for (int i = 2; i < kStoreyFieldCount; ++i) {
    const StoreyField& f = storeyFields()[static_cast<std::size_t>(i)];
    set += (set.empty() ? "" : ", ") + std::string(f.column) + " = ?";
    args.push_back(padTo(values[static_cast<std::size_t>(i)], f.width));
  }
  args.push_back(platform::db::val(key));
  project.exec("UPDATE 階基準 SET " + set + " WHERE キー = ?", args);
}

int storeyCode(const std::vector<StoreyRow>& rows, std::string_view name, StoreyAxis axis) {
  const std::string wanted = shell::trimRight(name);
  // Without this a blank name would match the first row whose own name is blank.
  if (wanted.empty()) return 0;
  for (const StoreyRow& row : rows) {
    const std::string own = axis == StoreyAxis::Vertical ? row.vertical() : row.horizontalName();
    if (shell::trimRight(own) == wanted) return row.key;
  }
  return 0;
}

}  // namespace estimator::project::header
