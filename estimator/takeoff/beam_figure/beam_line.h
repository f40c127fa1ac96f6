#pragma once
// One beam line as the figure screen edits it: the header values (`BeamLine`) and its spans
// (`Span`), the rules between them (what a span takes from its line, inserting and pasting
// spans, the beam total, the line check) and the forms in which both are stored in the work
// tables and read back. Plain data: the screen shows it, the work tables keep it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/figure/work_tables.h"

namespace estimator::takeoff::beam_figure {

// The values a span may take from its line, each with the span's own-value flag.
enum Inherit : int {
  kSpanLength, kColumnWidth, kSlabJoin, kSlab, kFootJoin, kFoot,
  kLh, kLi, kLj, kLk, kRh, kRi, kRj, kRk, kInheritCount
};
// The column each of them is held in.
const std::array<const char*, kInheritCount>& inheritColumns();

// One span: every column of the span row by the sheet's column table (haunch sizes as shown,
// "1.50"; the junction codes as the screen holds them: blank both sides, "1" side ①, "3" side ②,
// "2" none, "0" a stored "2" not yet inherited), the own-value flags and the mark flags of the
// slab and footing-slab values (true: a mark, left-aligned; false: a thickness).
struct Span {
  std::vector<std::string> values;
  std::optional<std::int64_t> colour;
  std::array<bool, kInheritCount> own{};
  bool slabMark = true, footMark = true;

  Span();
  std::string& at(std::string_view column);
  const std::string& at(std::string_view column) const;
};

// The line's header values as the screen holds them.
struct BeamLine {
  int key = 0;
  std::string name;  // 部位 + 記号 (12)
  std::string storey1, storey2, multiplier, beams, totals, seq;
  std::string leftInstr, leftMark, spanLength, columnInstr, columnWidth, rightInstr, rightMark;
  std::string slabJoin, slab, footJoin, foot;  // junction codes blank, "1", "3", "2"
  std::array<std::string, 8> haunch;           // h i j k left, then right, as shown ("1.50", "0.250")
  std::string form1, form2, formBottom, plateTop;
  std::optional<std::int64_t> colour;
  bool slabGiven = false;  // false: the slab shown is the storey's default and is not stored
  bool slabMark = true, footMark = true;

  // The line value a span's inheritable value follows.
  const std::string& inherited(Inherit i) const;
};

// Sizes the span list (an array resize: fresh drops everything; otherwise entries below the
// new count are kept and added ones are blank).
void resizeSpans(std::vector<Span>& spans, int count, bool fresh);

// The line's values taken into one span wherever the span has none of its own.
void fillSpanDefaults(const BeamLine& line, Span& span);

// The member kind a new span gets: the first span's when it is FG, FB, G or B, else blanks.
std::string newSpanKind(const std::vector<Span>& spans);

enum class InsertMode { Blank = 0, Copies = 1, Paste = 2 };
inline const std::string kIndexError = "貼り付け時に指標ｴﾗｰが発生しました。貼り付け・行挿入処理を中止します。";
// Inserts `count` blank spans, inserts the buffer's spans or pastes them over the spans from
// `position` on. A buffer span keeps its own values and takes the line's where it followed its
// old line. False (spans unchanged) on a position outside the line.
bool insertSpans(const BeamLine& line, std::vector<Span>& spans, int position, InsertMode mode, int count,
                 const std::vector<Span>& buffer);

// The line's beam total: each span's count, blank, 0 or not a number counting one; "  " for
// no spans.
std::string beamTotal(const std::vector<Span>& spans);

// The line check: Store, Refuse (with its message and title) or Empty (nothing to store).
struct LineVerdict {
  enum Kind { Store = 0, Refuse = 1, Empty = 2 } kind = Store;
  std::string message, title;
};
LineVerdict checkLine(const BeamLine& line, const std::vector<Span>& spans);

// The span page: four columns from span `first`.
inline constexpr int kPageSpans = 4;
struct SpanPage {
  int first = 0;   // F
  int column = 0;  // c: the chosen span's column on the page
};
// The page after choosing span `span` (0-based) on the span bar of an n-span line while the
// page starts at `first`.
SpanPage pageFor(int n, int first, int span);
inline bool showsLeftArrow(int first) { return first > 0; }
inline bool showsRightArrow(int n, int first) { return first + kPageSpans < n; }
// The supports drawn at the page's joints, joint j standing left of page column j (so
// kPageSpans + 1 of them, none past the line's last span). Where two spans meet, the stronger
// kind decides (FG before FB before G before B): FG stands on a column and a footing, FB on a
// footing, G on a column, B and any other kind on neither. The cantilever end (end type F) of
// the line's first or last span has none; one between two spans leaves the joint to the span
// on its other side.
struct Support {
  bool column = false, footing = false;
  bool operator==(const Support&) const = default;
};
std::vector<Support> pageSupports(const std::vector<Span>& spans, int first);
// The slab junction the page draws at each of its joints (joint j left of page column j; empty
// past the line's last span): where two spans meet the smaller code of the two in character
// order (a blank, both sides, before "1" before "2" before "3"), at the line's ends the span's own.
std::vector<std::string> pageSlabJoints(const std::vector<Span>& spans, int first);
// The page's joint boxes a cantilever end leaves without their span: true where the line's
// first span (joint 0, first page) or last span (the joint right of it) ends in F.
bool jointHasNoEnd(const std::vector<Span>& spans, int first, int joint);
// The end-dimension boxes ｈ ｉ ｊ ｋ an end type asks for: none for a plain end (blank or A) and
// a cantilever (F), ｈ and ｉ for a haunch (B, C), all four at a footing (D, E) and for a code
// of no type.
std::array<bool, 4> endSizesShown(std::string_view endType);
// The span bar's column widths for a bar `barWidth` wide (in the bar's twips): the last one
// narrowed by half a character where the widths add up to more than `limit` (124 as a line is
// shown, 83 after its beam count or its spans changed).
inline constexpr double kBarLimitShown = 124, kBarLimitChanged = 83;
std::vector<double> spanBarWidths(int n, double barWidth, double limit = kBarLimitShown);

// The haunch sizes as stored (hundredths in 3, thousandths in 4) and as shown.
std::string storedSize(std::string_view shown, int decimals);
std::string shownSize(std::string_view stored, int decimals);
// A haunch size as typed, held with its decimals ("1.5" → "1.50"); blank and non-numbers as typed.
std::string typedSize(std::string_view typed, int decimals);
// The decimals of a haunch column (左端Ｈ … 右端Ｋ: Ｈ and Ｊ two, Ｉ and Ｋ three); 0 for another.
int sizeDecimals(std::string_view column);

// A slab value as stored or as the storey table gives it is a mark (left-aligned, or blank) or
// a thickness (right-aligned, a leading blank).
bool slabIsMark(std::string_view v);

// The storey table's slab for a line's first storey: the slab of the storey before it (the
// first its own); blank with fewer than two storeys or none matching. Rows: name, slab.
std::string defaultSlabMark(const std::vector<std::pair<std::string, std::string>>& storeys, std::string_view storey);
std::vector<std::pair<std::string, std::string>> readSlabStoreys(platform::db::Connection& project);

// The line as the work tables store it. `listRow` is the line's place in the line list;
// `released`: the line was just released, its spans keep no mark of their own.
figure::FigureLine storedLine(const BeamLine& line, const std::vector<Span>& spans, int listRow, bool released);

// A line read back from the work tables (nullopt: a key without a header, an empty line);
// `defaultSlab` is shown when the header stores no slab.
struct LoadedLine {
  BeamLine line;
  std::vector<Span> spans;
};
LoadedLine loadedLine(int key, const std::optional<figure::FigureLine>& stored,
                      const std::vector<std::pair<std::string, std::string>>& storeys);

// The span bar's caption of a span: kind and mark, "x" and the count from two beams, "[SEQ]".
std::string spanCaption(const Span& span);

}  // namespace estimator::takeoff::beam_figure
