#include "estimator/project/imports/ocr/ocr_conversion.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/text/outside_lines.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project::imports::ocr {

namespace db = platform::db;

namespace {

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) out += platform::text::nextCodePoint(s, pos);
  return out;
}

void appendUtf8(std::string& out, std::u32string_view s) {
  for (char32_t c : s) platform::text::appendUtf8(out, c);
}

const std::u32string kBlankLine(kLineWidth, U' ');

struct Overflow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The writer of one table: its insert (キー, ＳＥＱ, the kind columns, then every field column
// once, in layout order) and its row counter.
struct TableWriter {
  const OcrKind* kind = nullptr;
  std::vector<std::string> columns;          // after キー and ＳＥＱ
  std::map<std::string, std::size_t> index;  // column -> position in columns
  std::vector<bool> blankOnly;               // per column: only ever blank-filled
  std::vector<std::size_t> widths;           // declared width per column (0: none)
  std::optional<db::Statement> insert;
  std::vector<db::Value> args;  // キー, ＳＥＱ, then a text per column, its capacity kept row to row
  // Per field of each line list (line1, line2, gridRow, memberRow): its argument, or -1 for a
  // blank field the table does not keep; and the blanks a blank field writes.
  struct Slot {
    int arg = -1;
    std::size_t blanks = 0;
  };
  std::array<std::vector<Slot>, 4> slots;
  int count = 0;

  void addColumn(const std::string& c, bool blank = false) {
    const auto [it, added] = index.emplace(c, columns.size());
    if (added) {
      columns.push_back(c);
      blankOnly.push_back(blank);
    } else if (!blank) {
      blankOnly[it->second] = false;
    }
  }
};

class Run {
 public:
  Run(db::Connection& c, const OcrHooks& hooks) : conn_(c), hooks_(hooks) {
    const auto& kinds = ocrKinds();
    writers_.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      TableWriter& w = writers_[i];
      w.kind = &kinds[i];
      w.addColumn(w.kind->kindColumn);
      if (w.kind->pair()) w.addColumn(w.kind->secondKindColumn);
      for (const auto* fields : {&w.kind->line1, &w.kind->line2, &w.kind->gridRow, &w.kind->memberRow})
        for (const OcrField& f : *fields) w.addColumn(f.column, f.blankFilled());
    }
  }

  // Opens the 23 inserts; a missing table or column fails here, before any line is read.
  void open() {
    for (TableWriter& w : writers_) {
      std::map<std::string, std::size_t> declared;
      // The columns and their declared types in one look at the table.
      const db::Rows none = conn_.query(std::string("SELECT * FROM ") + w.kind->table + " WHERE 0 = 1");
      for (std::size_t i = 0; i < none.columns().size(); ++i) {
        const std::string& c = none.columns()[i];
        const std::string type = i < none.declaredTypes().size() ? none.declaredTypes()[i] : std::string();
        std::size_t n = 0;
        if (const auto open = type.find('('); open != std::string::npos)
          std::from_chars(type.data() + open + 1, type.data() + type.size(), n);
        declared[platform::text::fullAsciiToHalf(c)] = n;
      }
      // A blank field whose column the table does not have (梁リスト keeps no 空白１) holds
      // nothing to lose: it is left out. Any other missing column fails the run.
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < w.columns.size(); ++i) {
        const auto d = declared.find(platform::text::fullAsciiToHalf(w.columns[i]));
        if (d == declared.end() && w.blankOnly[i]) continue;
        if (d == declared.end())
          throw std::runtime_error(std::string(w.kind->table) + "に「" + w.columns[i] + "」がありません。");
        kept.push_back(w.columns[i]);
        w.widths.push_back(d->second);
      }
      w.columns = kept;
      w.index.clear();
      for (std::size_t i = 0; i < w.columns.size(); ++i) w.index[w.columns[i]] = i;
      std::string sql = std::string("INSERT INTO ") + w.kind->table + " (キー, ＳＥＱ";
      std::string marks = "?1, ?2";
      int n = 2;
      for (const std::string& c : w.columns) {
        sql += ", " + c;
        marks += ", ?" + std::to_string(++n);
      }
      w.insert.emplace(conn_.prepare(sql + ") VALUES (" + marks + ")"));
      w.args.assign(w.columns.size() + 2, db::Value(std::string()));
      const std::vector<OcrField>* lists[4] = {&w.kind->line1, &w.kind->line2, &w.kind->gridRow, &w.kind->memberRow};
      for (std::size_t l = 0; l < 4; ++l)
        for (const OcrField& f : *lists[l]) {
          TableWriter::Slot slot;
          if (const auto found = w.index.find(f.column); found != w.index.end()) {
            slot.arg = int(found->second) + 2;
            const std::size_t width = w.widths[found->second];
            // Blanks beyond the column's width are dropped, as the sheets store their blank fields.
            slot.blanks = width != 0 && width < std::size_t(f.width) ? width : std::size_t(f.width);
          }
          w.slots[l].push_back(slot);
        }
    }
  }

  // Returns false when the run ends on the user's word.
  bool line(std::string_view text) {
    if (hooks_.cancelled && hooks_.cancelled()) return false;
    ++lineNo_;
    std::u32string cur = ocrLine(decode(text));
    bool second = false;
    int k = ocrKindIndex(std::u32string_view(cur).substr(0, 2), &second);
    if (k < 0) {
      const Correction c = hooks_.correct ? hooks_.correct(cur, history_) : Correction::Skip;
      if (c == Correction::End) return false;
      cur = ocrLine(cur);
      k = c == Correction::Convert ? ocrKindIndex(std::u32string_view(cur).substr(0, 2), &second) : -1;
    }
    // A first line held and no second line now: it is written alone.
    if (previous_ >= 0 && !previousSecond_ && writers_[std::size_t(previous_)].kind->pair() && !(k == previous_ && second))
      pair(writers_[std::size_t(previous_)], kBlankLine, 0);
    if (k >= 0) {
      TableWriter& w = writers_[std::size_t(k)];
      if (w.kind->pair() && !second) {
        held_ = cur;
        heldNo_ = lineNo_;
      }
      else if (w.kind->pair())
        pair(w, cur, lineNo_);
      else
        one(w, cur);
      previous_ = k;
      previousSecond_ = second;
    }
    for (std::size_t i = history_.size() - 1; i > 0; --i) history_[i] = std::move(history_[i - 1]);
    history_[0] = cur;
    return true;
  }

  void finish() {
    if (previous_ >= 0 && !previousSecond_ && writers_[std::size_t(previous_)].kind->pair())
      pair(writers_[std::size_t(previous_)], kBlankLine, 0);
  }

  std::vector<OcrFieldFault> takeFaults() { return std::move(faults_); }

  std::array<int, 23> counts() const {
    std::array<int, 23> out{};
    for (std::size_t i = 0; i < writers_.size() && i < out.size(); ++i) out[i] = writers_[i].count;
    return out;
  }

 private:
  void progress(const OcrKind& k) {
    if (hooks_.progress) hooks_.progress(k.progressText, k.progress);
  }

  // Sets the fields of line list l (0 line1, 1 line2, 2 gridRow, 3 memberRow) from the line.
  void setFields(TableWriter& w, std::size_t l, std::u32string_view line) {
    const std::vector<OcrField>& fields = l == 0 ? w.kind->line1 : l == 1 ? w.kind->line2 : l == 2 ? w.kind->gridRow : w.kind->memberRow;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const TableWriter::Slot& slot = w.slots[l][i];
      if (slot.arg < 0) continue;  // a blank field the table does not keep
      std::string& v = std::get<std::string>(w.args[std::size_t(slot.arg)]);
      v.clear();
      const OcrField& f = fields[i];
      if (f.blankFilled())
        v.assign(slot.blanks, ' ');
      else
        appendUtf8(v, line.substr(std::size_t(f.first - 1), std::size_t(f.width)));
    }
  }

  // The fields of line list l as set from the file's line `no` (0: none, a blank line), each
  // against its field's input rule; a field that breaks it is noted, and stored all the same.
  void checkFields(const TableWriter& w, std::size_t l, int no, const char* kind) {
    if (!hooks_.fieldRule || no == 0) return;
    const std::vector<OcrField>& fields = l == 0 ? w.kind->line1 : l == 1 ? w.kind->line2 : l == 2 ? w.kind->gridRow : w.kind->memberRow;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const TableWriter::Slot& slot = w.slots[l][i];
      if (slot.arg < 0 || fields[i].blankFilled()) continue;
      const std::string& v = std::get<std::string>(w.args[std::size_t(slot.arg)]);
      std::string takes = hooks_.fieldRule(w.kind->table, fields[i].column, v);
      if (!takes.empty()) faults_.push_back({no, kind, fields[i].column, v, std::move(takes)});
    }
  }

  void write(TableWriter& w) {
    if (w.count >= kMaxRowsPerTable)
      throw Overflow("オーバーフローしました。「" + std::string(w.kind->table) + "」の行数が" + std::to_string(kMaxRowsPerTable) +
                     "を超えます。");
    ++w.count;
    w.args[0] = db::val(w.count);
    w.args[1] = db::val(seqText(w.count));
    std::get<std::string>(w.args[2]) = w.kind->kind;
    if (w.kind->pair()) std::get<std::string>(w.args[3]) = w.kind->secondKind;
    w.insert->executeWith(w.args);
  }

  void one(TableWriter& w, const std::u32string& line) {
    progress(*w.kind);
    if (voidLine(line)) return;
    setFields(w, 0, line);
    checkFields(w, 0, lineNo_, w.kind->kind);
    if (!w.kind->gridRow.empty()) {
      const std::size_t form = line[2] == U'T' ? 2 : 3;
      setFields(w, form, line);
      checkFields(w, form, lineNo_, w.kind->kind);
    }
    write(w);
  }

  // The held first line (from the file's line heldNo_) with the second line of the file's line
  // secondNo (0: none).
  void pair(TableWriter& w, const std::u32string& secondLine, int secondNo) {
    progress(*w.kind);
    const bool bothVoid = voidLine(held_) && voidLine(secondLine);
    if (!bothVoid) {
      const bool firstOut = held_[kLineWidth - 1] == U'X', secondOut = secondLine[kLineWidth - 1] == U'X';
      setFields(w, 0, firstOut ? kBlankLine : held_);
      setFields(w, 1, secondOut ? kBlankLine : secondLine);
      checkFields(w, 0, firstOut ? 0 : heldNo_, w.kind->kind);
      checkFields(w, 1, secondOut ? 0 : secondNo, w.kind->secondKind);
      write(w);
    }
    held_ = kBlankLine;
    heldNo_ = 0;
  }

  db::Connection& conn_;
  const OcrHooks& hooks_;
  std::vector<TableWriter> writers_;
  OcrHistory history_ = {kBlankLine, kBlankLine, kBlankLine, kBlankLine};
  std::u32string held_ = kBlankLine;
  int heldNo_ = 0;  // the file's line the held first line came from (0: none)
  int lineNo_ = 0;
  std::vector<OcrFieldFault> faults_;
  int previous_ = -1;
  bool previousSecond_ = false;
};

}  // namespace

std::u32string ocrLine(std::u32string_view decoded) {
  std::u32string out(decoded.substr(0, kLineWidth));
  out.resize(kLineWidth, U' ');
  return out;
}

bool voidLine(std::u32string_view line) {
  if (line.size() >= std::size_t(kLineWidth) && line[kLineWidth - 1] == U'X') return true;
  for (std::size_t i = 2; i < std::size_t(kLineWidth - 1) && i < line.size(); ++i)
    if (line[i] != U' ') return false;
  return true;
}

std::string seqText(int n) {
  std::string s = std::to_string(n);
  return s.size() >= 4 ? s : std::string(4 - s.size(), ' ') + s;
}

OcrConversion::OcrConversion(db::Connection& project, OcrHooks hooks) : project_(project), hooks_(std::move(hooks)) {}

OcrOutcome OcrConversion::run(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  try {
    lines = platform::text::readOutsideLines(file, {kMaxFileBytes, 0});
  } catch (const std::exception& e) {
    return {OcrEnd::Failed, e.what(), {}, {}};
  }
  return runLines(lines);
}

OcrOutcome OcrConversion::runLines(const std::vector<std::string>& lines) {
  if (hooks_.progress) hooks_.progress("", 0);
  try {
    db::Transaction tx = project_.begin(db::TxMode::Immediate);
    Run run(project_, hooks_);
    run.open();
    for (const std::string& l : lines)
      if (!run.line(l)) {
        tx.rollback();
        return {OcrEnd::Ended, {}, {}, {}};
      }
    run.finish();
    tx.commit();
    return {OcrEnd::Finished, {}, run.counts(), run.takeFaults()};
  } catch (const std::exception& e) {
    return {OcrEnd::Failed, e.what(), {}, {}};
  }
}

}  // namespace estimator::project::imports::ocr
