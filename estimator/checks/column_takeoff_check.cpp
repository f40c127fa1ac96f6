/*
 * Checks the rows of 柱拾い, where a T line opens a column line and the storey rows under it describe
 * its storeys. Hashira_Hiroi_Check walks the table in groups, each holding one line's rows plus
 * the T line that follows, and passes each row to a single TakeOff object. For a row, TakeOff
 * applies the field table, works out the storey positions, runs the rules for the row's kind and
 * finally compares it with the row after. The kind of a storey row comes from 間柱 on its T line.
 * The positions are members set anew for each row, so the rules that use them must run after they
 * are set.
 */
#include <optional>
#include <string>
#include <vector>

#include "estimator/checks/check_text.h"
#include "estimator/checks/column_checks.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/storey_rows.h"

namespace estimator::checks {

namespace {

constexpr const char* C9 = "区分Ｃ９";

constexpr FieldRule kColumnTakeOffFields[] = {
    {"Ｔ", 1, FieldPattern::Chars, "C90010", C9, FieldGate::Always, "T"},
    {"間柱", 1, FieldPattern::Chars, "C90020", C9, FieldGate::Always, "MP"},
    {"集計階", 2, FieldPattern::VerticalStorey, "C90570", C9},
    {"躯体区分", 2, FieldPattern::Number, "C90591", C9},
    {"パネルゾーン高さ", 5, FieldPattern::Number, "C90595", C9},
    {"高所分高さ", 5, FieldPattern::Number, "C90598", C9},
};

// Passing the text's own length as the width leaves only its content to be judged; the width is
// tested by the field table.
bool isNumber(const std::string& t) { return Fld_NumChkNonZero(t, static_cast<int>(t.size())); }
// Accepts digits only: "350" builds 3, 35, 350, while a sign, a decimal point or a blank text
// gives no value. The limit of 12 digits keeps the sum within long long.
std::optional<long long> wholeOrNone(std::string_view s) {
  const std::string_view t = trimmed(s);
  if (t.empty() || t.size() > 12) return std::nullopt;
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

class TakeOff {
 public:
  // The storey rows are loaded once and serve the whole run.
  explicit TakeOff(CheckContext& ctx) : ctx_(ctx), storeys_(ctx.project) {}

  // Row n of rows (a line's rows and the next T line); line is the index of the nearest T line
  // at or above it.
  void row(const std::vector<FieldRow>& rows, std::size_t n, std::optional<std::size_t> line) {
    // Only a pointer is kept, so the rows must live until the call returns, and cur works only
    // after these assignments.
    rows_ = &rows;
    n_ = n;
    line_ = line;
    checkFields(ctx_, cur(), kColumnTakeOffFields);
    rowCheck();
    sequence();
  }

 private:
  const FieldRow& cur() const { return (*rows_)[n_]; }
  void add(const char* code) { ctx_.add(cur().text(C9), cur().text("ＳＥＱ"), code); }
  // Null counts as blank.
  bool filled(const char* f) const { return cur().filled(f); }
  bool blank(const char* f) const { return !cur().filled(f); }
  const std::string& t(const char* f) const { return cur().text(f); }
  static bool isT(const FieldRow& r) { return r.text("Ｔ") == "T"; }
  // Not the opposite of isT: a row whose Ｔ holds some other character is neither, and skips the
  // rules by kind.
  static bool isStorey(const FieldRow& r) { return !r.filled("Ｔ"); }
  bool notNumber(const char* f) const { return filled(f) && !isNumber(t(f)); }
  bool plateBad(const char* f) const { return filled(f) && t(f) != "0" && t(f) != "1"; }
  // Gives the place among the project's storeys, counted from 1, with 0 for no match. The function
  // order below uses the configured storey order instead, and the two numbers must not be mixed.
  int position(const FieldRow& r, const char* f) const { return Ary_Index(ctx_.state.storeys.vertical, r.text(f)); }
  int order(const char* f) const { return Ary_Index(ctx_.state.settings.verticalOrder, t(f)); }
  bool mark(int kind, int storey, std::string_view m, int field = 0, platform::db::Value* out = nullptr) const {
    return ctx_.state.marks.Mark_Seek(kind, storey, m, field, out);
  }
  int height(int position) const {
    const int r = storeys_.row(position);
    // The storey row is counted from 1 and the table from 0. A position without an entry gives
    // height 0.
    return r >= 1 && static_cast<std::size_t>(r) <= ctx_.state.KaiDaka_Tbl.size() ? ctx_.state.KaiDaka_Tbl[r - 1] : 0;
  }
  int girderDepth(int position) const {
    const int r = storeys_.row(position);
    // Without an entry the depth is 9999, more than an ordinary storey height: 3500 - 9999 is
    // negative, so neighbours files C90460.
    return r >= 1 && static_cast<std::size_t>(r) <= ctx_.state.HariSei_Tbl.size() ? ctx_.state.HariSei_Tbl[r - 1] : 9999;
  }
  // The first position from..to (rising) at which the column mark is missing.
  bool columnGap(int from, int to) const {
    for (int i = from; i <= to; ++i)
      if (!mark(6, i, t("記号"))) return true;
    return false;
  }

  void rowCheck() {
    p1_ = position(cur(), "階１");
    p2_ = position(cur(), "階２");
    // A blank or unknown 階２ makes the row cover the single storey 階１. This must come before b2_ is
    // worked out.
    if (p2_ == 0) p2_ = p1_;
    // The beams are sought one position above the storey, except for "F ", which keeps its own.
    // With 階１ at 3 and 階２ at 5, neither of them "F ", the range is 4 to 6.
    b1_ = t("階１") == "F " ? p1_ : p1_ + 1;
    b2_ = filled("階２") ? (t("階２") == "F " ? p2_ : p2_ + 1) : b1_;
    // The object is reused, so a fault from the previous row must be cleared.
    heightFault_ = false;
    if (isT(cur())) {
      tLine();
    } else if (isStorey(cur()) && line_) {
      const std::string& kind = (*rows_)[*line_].text("間柱");
      if (kind == "M") studRow();
      else if (isBlank(kind) || kind == "P") columnRow(kind == "P");
    }
    everyRow();
  }

  void tLine() {
    if (blank("記号")) add("C90030");
    if (filled("階１")) add("C90040");
    if (filled("階２")) add("C90050");
    if (notNumber("台数")) add("C90130");
    // These fields belong to storey rows, so any content on a T line is a fault, whatever its
    // value.
    for (const auto& [f, c] : {std::pair{"階高", "C90080"}, std::pair{"基礎高", "C90090"}, std::pair{"梁成部位", "C90100"},
                               std::pair{"梁成記号寸法", "C90110"}, std::pair{"床記号", "C90120"}, std::pair{"型枠Ｘ①", "C90530"},
                               std::pair{"型枠Ｘ②", "C90540"}, std::pair{"型枠Ｙ①", "C90550"}, std::pair{"型枠Ｙ②", "C90560"}})
      if (filled(f)) add(c);
    if (plateBad("プレート柱頭")) add("C90470");
    if (plateBad("プレート柱脚")) add("C90480");
    if (filled("躯体区分")) add("C90592");
  }

  // Storeys of a storey row: 階１ required and known, 階２ known and above it.
  void storeys(const char* blank1, const char* unknown1, const char* unknown2, const char* order2) {
    const auto& names = ctx_.state.storeys.vertical;
    if (blank("階１")) add(blank1);
    if (filled("階１") && !Ary_Exists(names, t("階１"))) add(unknown1);
    if (filled("階２")) {
      if (!Ary_Exists(names, t("階２"))) add(unknown2);
      else if (order("階１") >= order("階２")) add(order2);
    }
  }

  void studRow() {
    if (blank("記号")) add("C90140");
    if (filled("記号") && columnGap(p1_, p2_)) add("C90230");
    storeys("C90150", "C90240", "C90160", "C90250");
    if (filled("台数")) add("C90170");
    if (filled("間柱")) add("C90070");
    if (notNumber("階高")) add("C90180");
    if (filled("基礎高")) add("C90190");
    if (filled("床記号")) add("C90220");
    if (plateBad("プレート柱頭")) add("C90470");
    if (plateBad("プレート柱脚")) add("C90480");
  }

  void columnRow(bool lineP) {
    if (blank("記号")) add("C90260");
    if (filled("記号") && columnGap(p1_, p2_)) add("C90340");
    storeys("C90270", "C90350", "C90280", "C90360");
    if (filled("台数")) add("C90290");
    if (filled("間柱")) add("C90070");
    // The flag stops neighbours from calculating with a height that is not a number, so this line
    // must come before that call.
    if (notNumber("階高")) add("C90300"), heightFault_ = true;
    // A zero is accepted in exactly this form, right-aligned in four cells.
    if (filled("基礎高") && t("基礎高") != "   0" && !isNumber(t("基礎高"))) add("C90310");
    if (filled("梁成部位")) {
      const int kind = beamKind();
      if (kind == 0) {
        add("C90320");
      } else {
        // The beam mark must exist at each position of the range; the first gap files one fault
        // and ends the search.
        for (int b = b1_; b <= b2_; ++b)
          if (!mark(kind, storeys_.above(b), t("梁成記号寸法"))) {
            add("C90370");
            break;
          }
      }
    }
    // Without 梁成部位 the field is read as a size, not a mark: it must be a number of at most four
    // characters, or kNoMark.
    if (blank("梁成部位") && filled("梁成記号寸法") && t("梁成記号寸法") != kNoMark &&
        (!isNumber(t("梁成記号寸法")) || trimmed(t("梁成記号寸法")).size() > 4))
      add("C90440");
    if (filled("床記号") && t("床記号") != kNoMark)
      for (int i = p1_ + 1; i <= p2_ + 1; ++i)
        if (!mark(9, storeys_.above(i), t("床記号"))) {
          add("C90330");
          break;
        }
    neighbours(lineP);
    for (const auto& [f, c] : {std::pair{"型枠Ｘ①", "C90490"}, std::pair{"型枠Ｘ②", "C90500"}, std::pair{"型枠Ｙ①", "C90510"},
                               std::pair{"型枠Ｙ②", "C90520"}})
      if (filled(f) && !Ary_Exists(ctx_.state.settings.formworks, t(f))) add(c);
    if (plateBad("プレート柱頭")) add("C90470");
    if (plateBad("プレート柱脚")) add("C90480");
  }
  int beamKind() const {
    if (t("梁成部位") == "FG") return 3;
    // The trailing blank is part of the stored two-character value.
    if (t("梁成部位") == "G ") return 7;
    return 0;
  }

  void neighbours(bool lineP) {
    if (n_ == 0) return;
    // The first storey row under a T line must cover one storey and give a 基礎高, where zero is
    // allowed. Rows further down must leave 基礎高 blank.
    if (isT((*rows_)[n_ - 1])) {
      if (filled("階２")) add("C90380");
      if (t("基礎高") != "   0" && (blank("基礎高") || !isNumber(t("基礎高")))) {
        add("C90390");
        // Without a usable 基礎高 there is nothing to subtract below.
        return;
      }
      if (heightFault_) return;
      std::optional<long long> h;
      // The row's own height comes before the one from the storey table. If neither can be read,
      // the comparison is left out.
      if (filled("階高")) h = wholeOrNone(t("階高"));
      else if (p1_ != 0) h = height(p1_);
      if (!h) return;
      // With 階高 3000 and 基礎高 3500 the rest is -500 and C90450 is filed; equal values pass. Lines
      // of kind P are exempt.
      if (!lineP && *h - wholeOrNone(t("基礎高")).value_or(0) < 0) add("C90450");
      return;
    }
    if (filled("基礎高")) add("C90400");
    if ((filled("梁成記号寸法") || filled("階高")) && 0 < p1_ && p1_ < p2_) {
      const int kind = beamKind();
      for (int i = p1_; i <= p2_; ++i) {
        // A height written on the row applies to each storey it covers; otherwise each storey uses
        // its own.
        const long long h = filled("階高") ? wholeOrNone(t("階高")).value_or(0) : height(i);
        std::optional<long long> d;
        if (kind != 0) {
          const int b = ctx_.state.storeys.vertical[static_cast<std::size_t>(i - 1)] == "F " ? i : i + 1;
          platform::db::Value depth;
          // The depth comes from field 6 of the beam mark; if no such mark is found, the text
          // itself is tried as a number.
          d = mark(kind, storeys_.above(b), t("梁成記号寸法"), 6, &depth) ? std::optional<long long>(platform::db::asInt(depth))
                                                                         : wholeOrNone(t("梁成記号寸法"));
        } else if (blank("梁成部位")) {
          d = girderDepth(i);
        } else {
          d = wholeOrNone(t("梁成記号寸法"));
        }
        // A height of 0 or an unreadable depth leaves the storey untested. One fault is enough for
        // the row.
        if (h != 0 && d && h - *d < 0) {
          add("C90460");
          break;
        }
      }
    }
  }

  void everyRow() {
    if (filled("躯体区分") && blank("記号")) add("C90593");
    if (filled("躯体区分") && !Ary_Exists(ctx_.state.settings.structureDivisions, t("躯体区分"))) add("C90594");
    if (filled("パネルゾーン高さ") && blank("記号")) add("C90596");
    if (filled("パネルゾーン高さ") && isNumber(t("パネルゾーン高さ"))) {
      const long long panel = wholeOrNone(t("パネルゾーン高さ")).value_or(0);
      if (filled("階高")) {
        if (isNumber(t("階高")) && wholeOrNone(t("階高")).value_or(0) < panel) add("C90597");
      } else {
        // Starts at 1 at the lowest, since an unknown 階１ has position 0. With a panel height of
        // 3300 and storeys of 3500 and 3200, the second storey files C90597.
        for (int i = std::max(p1_, 1); i <= p2_; ++i)
          if (height(i) < panel) {
            add("C90597");
            break;
          }
      }
    } else if (blank("パネルゾーン高さ") && filled("記号") && blank("梁成記号寸法")) {
      // The same mark is looked up on each storey in turn, since its entry may differ from storey
      // to storey.
      for (int i = p1_; i <= p2_; ++i) {
        platform::db::Value kind;
        if (mark(6, i, t("記号"), 16, &kind) && platform::db::asText(kind) == "3") {
          add("C90601");
          break;
        }
      }
    }
    if (filled("高所分高さ") && blank("記号")) add("C90599");
  }

  // Compared with the row after: a T line opens storey rows, storey rows follow the storey
  // table, and a totalling storey or an ID sits on a single-storey storey row.
  void sequence() {
    // The group includes the T line after it, so next is null only on the last row of the table.
    const FieldRow* next = n_ + 1 < rows_->size() ? &(*rows_)[n_ + 1] : nullptr;
    if (isT(cur()) && (!next || !isStorey(*next))) add("C90410");
    if (next && isStorey(cur()) && isStorey(*next)) {
      // Reads 階２ afresh instead of p2_, which falls back to 階１ when 階２ is unknown. After a row
      // covering 2 to 4, the next must start at 5.
      const int upper = filled("階２") ? position(cur(), "階２") : position(cur(), "階１");
      if (position(*next, "階１") != upper + 1) add("C90430");
    }
    // Tested on the last row too.
    if (filled("集計階")) {
      // The two tests are independent: a blank 階１ with a filled 階２ files C90580 twice.
      if (blank("階１")) add("C90580");
      if (filled("階２")) add("C90580");
    }
    if (filled("ＩＤ")) {
      if (filled("Ｔ")) add("C90590");
      if (!isNumber(t("ＩＤ"))) add("C90590");
    }
  }

  CheckContext& ctx_;
  const std::vector<FieldRow>* rows_ = nullptr;
  StoreyRows storeys_;
  std::size_t n_ = 0;
  std::optional<std::size_t> line_;
  int p1_ = 0, p2_ = 0, b1_ = 0, b2_ = 0;
  bool heightFault_ = false;
};

}  // namespace

void Hashira_Hiroi_Check(CheckContext& ctx) {
  // Comment rows ("*" and a mark starting with "*") are left out.
  constexpr const char* kRows = "FROM 柱拾い WHERE NOT (coalesce(Ｔ, '') = '*' AND substr(coalesce(記号, ''), 1, 1) = '*')";
  // Uses the same filter as the walk, so that the last key belongs to a row that is really
  // visited.
  const auto lastKey = ctx.project.query(std::string("SELECT キー ") + kRows + " ORDER BY キー DESC LIMIT 1");
  if (lastKey.empty()) return;
  const auto last = platform::db::asInt(lastKey[0][0]);
  TakeOff takeOff(ctx);
  std::size_t seen = 0;
  // The rows go line by line, each line's rows with the next T line after them.
  FieldRow::eachGroup(
      ctx.project, std::string("SELECT * ") + kRows + " ORDER BY キー", [](const FieldRow& r) { return r.text("Ｔ") == "T"; },
      [&](const FieldRow::Group& rows, std::size_t own) {
        // Only the very first row of the table can lack a T line above it, so this is filed once
        // at most.
        if (seen == 0 && rows.front().text("Ｔ") != "T") ctx.add(rows.front().text(C9), rows.front().text("ＳＥＱ"), "C90420");
        std::optional<std::size_t> line;
        // Stops at own, which leaves out the borrowed T line; that line is checked as the first
        // row of its own group.
        for (std::size_t n = 0; n < own; ++n) {
          ++seen;
          // Fills the second half of the bar: row 20 with a last key of 80 gives 25, halved to 12,
          // so 62.
          ctx.Progress_Set(last > 0 ? 50 + static_cast<int>(static_cast<long long>(seen) * 100 / last / 2) : 101, kColumnCheckCaption);
          // Set before the call, so a T line is its own nearest T line.
          if (rows[n].text("Ｔ") == "T") line = n;
          takeOff.row(rows, n, line);
          if (ctx.cancelled()) return false;
        }
        return true;
      });
}

}  // namespace estimator::checks
