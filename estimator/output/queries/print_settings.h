#pragma once
// The print settings the report queries read (columns of 印刷情報; the print run loads them, the
// Excel and CSV outputs set some themselves), the typed filter that takes the place of a
// spliced extra condition, and a query as SQL text with its bound values.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::output::queries {

struct PrintSettings {
  int divisionRange = 0;   // 躯体区分範囲: 1 only the divisions 躯体区分Ｓ to 躯体区分Ｅ
  int divisionStart = 1;   // 躯体区分Ｓ
  int divisionEnd = 99;    // 躯体区分Ｅ
  int grandTotal = 0;      // 躯体区分合計: 1 the grand total (999 "総合計") is added
  int pcOption = 0;        // ＰＣオプション: 0 RC, PC and PC total blocks; 1 RC and PC mixed
  int layers = 0;          // 地上地下基礎別: 1 above ground, basement, foundation and exterior apart
  int byDivision = 0;      // 躯体区分別: 1 the calculation sheets run by structure division

  // An element with a storey range (計算書１部位 / 階Ｓ / 階Ｅ …); element 0: not chosen.
  struct ElementRange {
    int element = 0;
    int storeyStart = 0;
    int storeyEnd = 0;
  };
  // 計算書範囲 and its two ranges (element codes, as the print run converts them).
  int sheetRange = 0;
  ElementRange sheet1, sheet2;
  // 外構躯体区分範囲, 外構躯体区分Ｓ, 外構躯体区分Ｅ; 外構計算書範囲 and its ranges (exterior codes).
  int exteriorDivisionRange = 0;
  int exteriorDivisionStart = 1;
  int exteriorDivisionEnd = 99;
  int exteriorSheetRange = 0;
  ElementRange exteriorSheet1, exteriorSheet2;
  // 階記号範囲 and its two element-and-storey ranges (階記号１部位 …); 記号別階別範囲 and its two
  // elements (記号別階別１部位, 記号別階別２部位). An element code is taken only when it is not 0 and
  // not above the number of element names.
  int floorMarkRange = 0;
  ElementRange floorMark1, floorMark2;
  int markFloorRange = 0;
  int markFloorElement1 = 0;
  int markFloorElement2 = 0;
  // プルーフリスト範囲, プルーフリストＳ, プルーフリストＥ.
  int proofRange = 0;
  int proofStart = 1;
  int proofEnd = 9999;

  // The division range applies (range on and the end not below the start).
  bool rangeApplies() const { return divisionRange == 1 && divisionEnd >= divisionStart; }
  // The bounds of a grand total: the range, or 1 to 99 when the range is off.
  int grandStart() const { return divisionRange == 1 ? divisionStart : 1; }
  int grandEnd() const { return divisionRange == 1 ? divisionEnd : 99; }
  bool exteriorRangeApplies() const { return exteriorDivisionRange == 1 && exteriorDivisionEnd >= exteriorDivisionStart; }
};

inline constexpr int kGrandTotalDivision = 999;  // "総合計"
inline constexpr int kPcTotal = 9;               // "合計" over RC and PC

// The rows of one structure division (999: the grand total over the print range, which exists
// only when more than one division lies in it) and one PC division (9: RC and PC together).
struct ReportFilter {
  int division = 1;
  int pc = kPcTotal;
};

// A large result read piece by piece in an order an index gives, instead of sorting it whole:
// `keys` (a small result, with `keyArgs`) lists the pieces in order, and `part` is run once per
// key row, its parameters being `partArgs` followed by the columns of the key row. Without `merge`
// the rows of the parts follow one another; with it, each part is in the query's order and the
// parts are merged by those leading result columns (a row of an earlier part first where they
// tie). `ready` makes what the parts need (their index) and says whether it is there; when it is
// not, the query's own text is run instead. Both give the same rows in the same order: the text
// is the definition, the parts the fast way to it.
// The parts are read on helper connections to the same file at once (partReaders), so they read
// only tables of the file itself, no temporary or attached one. A merged read holds every part
// before its first row, so it is read by parts only when helpers read them; otherwise, and inside
// a transaction of the caller (whose changes the helpers could not see), the text is run.
struct MergeTerm {
  std::string column;          // a result column
  bool textCollation = false;  // compared as the text collation orders it (else byte order)
};

struct PartedRead {
  std::string keys;
  std::vector<platform::db::Value> keyArgs;
  std::string part;
  std::vector<platform::db::Value> partArgs;
  std::function<bool(platform::db::Connection&)> ready;
  std::vector<MergeTerm> merge;
};

// How many helper connections read the parts of one query at once: by default one fewer than
// the machine's cores, at most eight; 0 reads them one by one on the caller's connection.
unsigned partReaders();
void setPartReaders(unsigned n);

// One query: SQL text and its bound values; an empty text means the report has no such query.
// A query with parts is read through them when they are ready (open, each).
struct Query {
  std::string sql;
  std::vector<platform::db::Value> args;
  std::shared_ptr<const PartedRead> parts = nullptr;
  bool empty() const { return sql.empty(); }
};

// Whether a query is read through its parts on this connection: they are ready, and the
// project is a file of the embedded engine. On a server the query's own text is run: the parts'
// statements name the file's index and its JSON functions, and helper connections are files'.
bool readByParts(platform::db::Connection& project, const Query& q);

// Opens a query (every value bound).
platform::db::Rows open(platform::db::Connection& project, const Query& q);

// Runs a query and hands its rows to fn one at a time, keeping none; fn returns false to stop.
// The rows seen.
std::size_t each(platform::db::Connection& project, const Query& q, const std::function<bool(const platform::db::RowView&)>& fn);

// A query's rows pulled one at a time by a reader that keeps none (a report making its lines as
// its pages take them): only a piece of rows is held, and for a merged parted read a piece of
// each part, whose statements all stay open on the caller's connection and are merged as they
// step. The rows and their order are those of open(). row() is valid until the next advance().
// On a server the statement's own result is the copy (it is read whole when it first steps).
class RowStream {
 public:
  RowStream(platform::db::Connection& project, const Query& q);
  RowStream(const RowStream&) = delete;
  RowStream& operator=(const RowStream&) = delete;
  ~RowStream();
  // Whether a row is there (at first and after each advance).
  bool atRow() const;
  const platform::db::Rows::Row row() const;
  void advance();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// The parts of a query handed out one at a time, in order, while helper connections (at most
// `helpers`, and partReaders()) read the next ones ahead, at most `lead` parts a helper beyond the
// last one taken, and no more than some 600,000 values read ahead (those being read counted
// as the largest part read): what it holds is bounded by the values, not by the parts' size or
// number, and the part the caller takes next is always read whatever its size. The rows handed
// back are emptied and read into again, so the room the pieces take is taken once. Each
// part is read in a read transaction of its own, so no lock is held between parts or while the
// caller works on one (a report printing its lines). Without helpers (no file on disk, a caller's
// transaction, readers 0) each part is read on the caller's connection when it is taken. A part
// no helper could read is read by the caller; a failing read throws.
class PartPieces {
 public:
  PartPieces(platform::db::Connection& project, std::shared_ptr<const PartedRead> parts, unsigned helpers, std::size_t lead);
  PartPieces(const PartPieces&) = delete;
  PartPieces& operator=(const PartPieces&) = delete;
  ~PartPieces();
  // The next part's rows in place of the previous ones (rows: the part taken last, or empty),
  // whose room it reuses; false when none is left.
  bool next(platform::db::Rows& rows);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// A summed money column of a query: summed as whole ten-thousandths, so read back exactly.
platform::numeric::Currency money(const platform::db::Value& v);

}  // namespace estimator::output::queries
