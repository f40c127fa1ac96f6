#pragma once
// The section-list file of the Quorbell estimating product (".qb1"): comma-separated lines in
// code page 932, one section per element kind ("[柱リスト]", "[大梁リスト]", "[基礎梁リスト]"; what
// follows "[外部建具]" is not read). Its columns become rows of 柱リスト (C1/C2), its girders and
// foundation girders rows of 梁リスト (G1/G2), each with the fields the file gives and blanks
// elsewhere.
//
// A section is found by its header, wherever it stands in the file; a header seen again starts
// that section's records afresh. Lines of another shape are skipped. A value longer than its
// column refuses the whole file (the line and the column named) before anything is written, and
// the whole import is one transaction: a failure leaves both lists as they were.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::imports::quorbell {

inline constexpr const char* kFinishedText = "取込が終了しました。";
inline constexpr const char* kNothingChosenText = "取り込む部位を選択して下さい。";
inline constexpr const char* kConfirmText = "指定した条件で拾いデータを自動作成します。よろしいですか？";

// Bounds on an outside file: longer lines, and more rows than the lists' keys hold, refuse it.
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
inline constexpr int kLastKey = 9999;

struct QuorbellRecord {
  std::string storey;               // the storey line's name above it ("" before the first)
  std::vector<std::string> fields;  // F1 ... (7 for a column, 12 for a girder)
  int line = 0;                     // 1-based line of the file
};

struct QuorbellFile {
  std::vector<QuorbellRecord> columns, girders, foundationGirders;
};

// The records of the file's lines (decoded, without line ends).
QuorbellFile readQuorbellLines(const std::vector<std::string>& lines);

// The two-character storey code of a storey name: RF → "R", B1F → "B1", 1F → " 1", 12F → "12".
std::string storeyCode(std::string_view name);
// The diameter of a bar field: its characters 2 and 3, right-aligned in 2 (D25 → "25").
std::string barDiameter(std::string_view field);
// Padded on the left to n characters; a longer text is kept whole.
std::string rightAligned(std::string_view text, std::size_t n);

struct QuorbellOptions {
  bool skipColumns = false, clearColumns = false;
  bool skipGirders = false, clearGirders = false;
};

struct QuorbellOutcome {
  bool ok = false;
  std::string message;  // why not ("" when ok)
  int columns = 0, girders = 0;  // rows written
};

// The rows of the file into the lists, columns first, then foundation girders and girders; one
// transaction. Keys go on after each list's highest キー (from 1 when it is cleared).
QuorbellOutcome importQuorbell(platform::db::Connection& project, const QuorbellFile& file, const QuorbellOptions& options);

// QuorbellIn_Main: reads the file and imports it. An unreadable file writes nothing.
QuorbellOutcome QuorbellIn_Main(platform::db::Connection& project, const std::filesystem::path& file,
                                const QuorbellOptions& options);

}  // namespace estimator::project::imports::quorbell
