#pragma once
// OcrConversion: the OCR text of a new project (one coding-sheet line per text line, code page
// 932) into its 23 input tables, appending rows only (OCR_Convert). Each line is 80 positions
// (kind, fields, delete mark; ocr_layouts.h); a one-line kind makes one row, a pair makes one
// row of a first line and the second line right after it (a first line that nothing pairs is
// written alone, a second line without its first line too). A void line (blank data, or "X" at
// position 80) writes nothing.
//
// The whole run is one transaction: it is committed at the end of the file and rolled back when
// the user ends it on the correction screen ("OCR入力終了": "ﾃﾞｰﾀは保存されません") or when
// anything fails, so the project is either filled by the whole file or left empty. A line of an
// unlisted kind goes to the correction hook (OCR_RDB_MNT), which may repair the kind, skip the
// line or end the run.
//
// Bounds: a file larger than kMaxFileBytes, bytes that are not code page 932 (named by their
// line) and more than 32,767 rows of one table end the run before anything is kept.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "estimator/project/imports/ocr/ocr_layouts.h"
#include "platform/db/connection.h"

namespace estimator::project::imports::ocr {

inline constexpr std::uintmax_t kMaxFileBytes = 128u * 1024u * 1024u;
inline constexpr int kMaxRowsPerTable = 32767;
inline constexpr const char* kProgressTitle = "テキストデータ変換";

// What the correction screen did with a line of unlisted kind.
enum class Correction {
  Convert,  // the kind was repaired in the line: convert it
  Skip,     // "出力ｷｬﾝｾﾙ" (or closed): the line is not converted
  End,      // "OCR入力終了": the run ends, nothing is kept
};

// The four lines read before the current one, newest first (blank at the start).
using OcrHistory = std::array<std::u32string, 4>;

struct OcrHooks {
  // OCR_Progress: the detail line and the bar's percentage; lets the screen repaint.
  std::function<void(const std::string& text, int percent)> progress = {};
  // OCR_RDB_MNT on the current line (80 characters), which it may change. Empty: every such
  // line is skipped.
  std::function<Correction(std::u32string& line, const OcrHistory& history)> correct = {};
  // The cancel flag, read before every line; true ends the run as "OCR入力終了" does.
  std::function<bool()> cancelled = {};
  // The input rule of a field of a table (its sheet's): "" when the value keeps it, else what
  // the field takes in words ("数字・空白"). Empty: no field is looked at.
  std::function<std::string(const std::string& table, const std::string& column, const std::string& value)> fieldRule = {};
};

// A field stored from the file although it breaks its field's input rule (a letter in a number:
// the line's fields shifted, a misread digit). Every field is stored as read; these are said at
// the end of the run, so the user compares them with the paper sheet.
struct OcrFieldFault {
  int line = 0;         // the file's line, from 1
  std::string kind;     // "C1"
  std::string column;   // 断面短辺
  std::string value;    // "2A1 ", as stored
  std::string takes;    // what the field takes: "数字・空白"
};

enum class OcrEnd { Finished, Ended, Failed };

struct OcrOutcome {
  OcrEnd end = OcrEnd::Failed;
  std::string message;           // why it failed ("" otherwise)
  std::array<int, 23> rows = {};  // rows written per table of ocrKinds() (0 unless Finished)
  std::vector<OcrFieldFault> faults;  // in file order (none unless Finished)
};

// One 80-character line: a shorter one padded with blanks, a longer one cut.
std::u32string ocrLine(std::u32string_view decoded);
// Void: positions 3-79 all half-width blanks, or position 80 exactly "X".
bool voidLine(std::u32string_view line80);
// The sequence text of a row number: right-aligned in 4, a longer number whole.
std::string seqText(int n);

class OcrConversion {
 public:
  OcrConversion(platform::db::Connection& project, OcrHooks hooks);

  // OCR_Convert on a file; a missing or unreadable file fails with its message.
  OcrOutcome run(const std::filesystem::path& file);
  // The same on decoded lines.
  OcrOutcome runLines(const std::vector<std::string>& lines);

 private:
  platform::db::Connection& project_;
  OcrHooks hooks_;
};

}  // namespace estimator::project::imports::ocr
