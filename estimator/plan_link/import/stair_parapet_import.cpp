/*
 * Turns the stair and parapet records of a plan into fixed-width take-off rows and appends them to
 * their tables. The Read functions fetch the records, the Conv functions build rows from
 * run.stairs and run.parapets, and the Ins functions hand those rows to appendFixedRows. A row is
 * a plain vector of texts addressed through the X9 or R9 enumerators, so each column list and its
 * enum must keep the same order.
 */
#include "estimator/plan_link/import/stair_parapet_import.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

// The position in this list is the cell index in a row, and the width is what the writer cuts to.
// The list is built on the first call and lives until the program ends, so callers may hold the
// reference.
const std::vector<FixedColumn>& x9Columns() {
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｘ９", 2}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"場所名", 12}, {"接続指示", 1},
      {"長さ", 5}, {"高さ", 5}, {"巾", 5}, {"左", 3}, {"右", 3}, {"個所", 2}, {"短辺接続指示", 1}, {"短辺長さ", 5},
      {"長辺接続指示", 1}, {"長辺長さ", 5}, {"止型枠", 5}, {"踊場個所", 2}, {"集計階", 2}, {"ＩＤ", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

const std::vector<FixedColumn>& r9Columns() {
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｒ９", 2}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"通り名", 12}, {"スパン長", 5},
      {"接続記号左", 8}, {"接続記号右", 8}, {"パラ個所", 2}, {"コーナー個所", 2}, {"止め型枠", 1}, {"名称", 3},
      {"材種", 1}, {"径１", 2}, {"鉄筋符号", 1}, {"鉄筋長さ", 4}, {"定着長さ", 3}, {"継手長さ", 3}, {"継手箇所", 3},
      {"真数", 3}, {"個所", 2}, {"集計階", 2}, {"ＩＤ", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

namespace stair_rows {

// Each enumerator is the index of its column in x9Columns; a column inserted in one place only
// would shift every later cell into the wrong column.
enum X9 : std::size_t {
  xSeq, xKubun, xKigou, xKai1, xKai2, xBasho, xConn, xLen, xHigh, xWidth, xLeft, xRight, xKasho,
  xShortConn, xShortLen, xLongConn, xLongLen, xStop, xLandKasho, xSumKai, xId, xKutai
};
// Runs parallel to r9Columns in the same way.
enum R9 : std::size_t {
  rSeq, rKubun, rKigou, rKai1, rKai2, rTori, rSpan, rConnLeft, rConnRight, rParaKasho, rCorner, rStop, rBarName,
  rGrade, rDia, rBarSign, rBarLen, rAnchor, rLap, rJoints, rCount, rKasho, rSumKai, rId, rKutai
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string blanksFor(const std::vector<FixedColumn>& columns, std::size_t c) { return blanks(columns[c].width); }
// Only the codes 1 and 2 pass; anything else becomes one blank.
std::string code(const std::string& s) {
  const std::string t = trimSpaces(s);
  return t == "1" || t == "2" ? t : " ";
}
// The joined text is cut to 12 bytes before it is padded, because leftIn alone leaves a longer
// text whole.
std::string place(const std::string& a, const std::string& b) { return leftIn(shell::Left_B(trimRight(a) + " " + trimRight(b), 12), 12); }

// The groups of a stair that hold anything, in their order in the line.
std::vector<std::size_t> filledGroups(const TextRecord& r, std::size_t first, std::size_t size, std::size_t count) {
  // The parameter first counts fields from 1, while the results are zero-based indexes of the
  // first field of each group. For flights (9, 5, 4) with groups one and three filled, the result
  // is {8, 18}, so blank groups leave no gap.
  std::vector<std::size_t> out;
  for (std::size_t g = 0; g < count; ++g) {
    std::string joined;
    for (std::size_t k = 0; k < size; ++k) joined += r[first - 1 + g * size + k];
    if (!isBlankText(joined)) out.push_back(first - 1 + g * size);
  }
  return out;
}

std::vector<TakeOffRow> stairs(const ImportRun& run);
std::vector<TakeOffRow> parapets(const ImportRun& run);

}  // namespace stair_rows

std::vector<TextRecord> Read_CSV_Kaidan(const ImportRun& run, shell::UserPrompt& prompt) {
  return readResultRecords(run, prompt, "_階段.CSV", kStairFields);
}

std::vector<TextRecord> Read_CSV_Parapet(const ImportRun& run, shell::UserPrompt& prompt) {
  return readResultRecords(run, prompt, "_ﾊﾟﾗﾍﾟｯﾄ.CSV", kParapetFields);
}

std::vector<TakeOffRow> Conv_CSV_X9(const ImportRun& run) { return stair_rows::stairs(run); }
std::vector<TakeOffRow> Conv_CSV_R9(const ImportRun& run) { return stair_rows::parapets(run); }

std::vector<TakeOffRow> stair_rows::stairs(const ImportRun& run) {
  const auto& cols = x9Columns();
  std::vector<TakeOffRow> out;
  for (const auto& s : run.stairs) {
    // Remembers where this stair starts, since out already holds the rows of earlier stairs.
    const std::size_t head = out.size();
    TakeOffRow h(cols.size());
    h[xSeq] = blanks(4);
    h[xKubun] = "X9";
    h[xKigou] = leftIn(s[3], 8);
    h[xKai1] = storeyText(s[4]);
    h[xKai2] = blanks(2);
    h[xBasho] = place(s[6], s[7]);
    // The storey cell must be filled before this line: a summary storey equal to it is written
    // blank.
    h[xSumKai] = sumStoreyText(s[52], h[xKai1]);
    h[xId] = idText(s[0]);
    h[xKutai] = kutaiText(s[53]);
    out.push_back(std::move(h));

    // Flights take fields 9 to 28 and landings 29 to 52, counted from 1; the summary storey and
    // division follow at indexes 52 and 53.
    const auto flights = filledGroups(s, 9, 5, 4);
    const auto landings = filledGroups(s, 29, 6, 4);
    // The first pass always runs, so a stair without flights or landings still keeps its heading
    // row with blank quantities. Three flights and one landing give three rows, the landing beside
    // the first flight.
    for (std::size_t l = 0; l < 4; ++l) {
      const bool flight = l < flights.size(), landing = l < landings.size();
      if (l > 0 && !flight && !landing) break;
      if (l > 0) {
        TakeOffRow r(cols.size());
        r[xSeq] = blanks(4);
        r[xKubun] = "X9";
        r[xKigou] = blanks(8);
        r[xKai1] = blanks(2);
        r[xKai2] = blanks(2);
        r[xBasho] = blanks(12);
        out.push_back(std::move(r));
      }
      // The reference is taken only after the push_back above, which may move the rows in memory.
      TakeOffRow& r = out[head + l];
      if (flight) {
        const std::size_t g = flights[l];
        r[xConn] = code(s[g]);
        r[xLen] = Fmt_Num(s[g + 1], 5);
        r[xHigh] = Fmt_Num(s[g + 2], 5);
        r[xWidth] = Fmt_Num(s[g + 3], 5);
        r[xKasho] = rightIn(trimSpaces(s[g + 4]), 2);
      } else {
        for (X9 c : {xConn, xLen, xHigh, xWidth, xLeft, xRight, xKasho}) r[c] = blanksFor(cols, c);
      }
      if (landing) {
        const std::size_t g = landings[l];
        r[xShortConn] = code(s[g]);
        r[xShortLen] = Fmt_Num(s[g + 1], 5);
        r[xLongConn] = code(s[g + 2]);
        r[xLongLen] = Fmt_Num(s[g + 3], 5);
        r[xStop] = Fmt_Num(s[g + 4], 5);
        r[xLandKasho] = rightIn(trimSpaces(s[g + 5]), 2);
      } else {
        for (X9 c : {xShortConn, xShortLen, xLongConn, xLongLen, xStop, xLandKasho}) r[c] = blanksFor(cols, c);
      }
    }
  }
  return out;
}

// Rows are taken by value, so the blanking below does not reach the caller's copy.
int Ins_X9(platform::db::Connection& conn, std::vector<TakeOffRow> rows) {
  // A blank 記号 is the only sign of a follow-up row here, because stairs() writes eight blanks
  // there for every row after the first.
  for (auto& r : rows)
    if (isBlankText(r[stair_rows::xKigou])) {
      r[stair_rows::xId] = std::string(5, ' ');
      r[stair_rows::xKutai] = std::string(2, ' ');
    }
  return appendFixedRows(conn, "階段拾い", x9Columns(), rows);
}

std::vector<TakeOffRow> stair_rows::parapets(const ImportRun& run) {
  const auto& cols = r9Columns();
  std::vector<TakeOffRow> out;
  for (const auto& p : run.parapets) {
    TakeOffRow r(cols.size());
    // Every cell starts as blanks of its column width, so the columns not set below, the bar
    // columns among them, are written blank.
    for (std::size_t c = 0; c < cols.size(); ++c) r[c] = blanksFor(cols, c);
    r[rKubun] = "R9";
    r[rKigou] = leftIn(trimSpaces(p[3]), 8);
    r[rKai1] = storeyText(p[4]);
    r[rTori] = place(p[7], p[8]);
    // A span that cannot be read as a number becomes "0" instead of a blank.
    r[rSpan] = shell::parseNumericText(p[9]) ? Fmt_Num(p[9], 5) : "0";
    // The field passed as entered wins over the one passed as found; eight blanks remain when both
    // are blank.
    const auto connection = [&](std::size_t entered, std::size_t found) {
      if (!isBlankText(p[entered])) return leftIn(p[entered], 8);
      return isBlankText(p[found]) ? blanks(8) : leftIn(p[found], 8);
    };
    r[rConnLeft] = connection(12, 10);
    r[rConnRight] = connection(13, 11);
    if (!isBlankText(p[14])) r[rCorner] = rightIn(trimSpaces(p[14]), 2);
    // Copied uncut; the writer shortens it to the column width of one byte.
    if (!isBlankText(p[15])) r[rStop] = p[15];
    r[rSumKai] = sumStoreyText(p[16], r[rKai1]);
    r[rId] = idText(p[0]);
    // With false the ordinary division stays visible: "1" is written as " 1" here, but as two
    // blanks for a stair.
    r[rKutai] = kutaiText(p[17], false);
    out.push_back(std::move(r));
  }
  return out;
}

int Ins_R9(platform::db::Connection& conn, const std::vector<TakeOffRow>& rows) {
  return appendFixedRows(conn, "パラペット拾い", r9Columns(), rows);
}

}  // namespace estimator::plan_link::import
