#include "estimator/project/exchange/exchange_reader.h"

#include <fstream>

#include "estimator/project/exchange/exchange_format.h"
#include "platform/text/cp932.h"

namespace estimator::project::exchange {

namespace {

class Lines {
 public:
  explicit Lines(const std::filesystem::path& file) : file_(file), in_(file, std::ios::binary) {
    if (!in_) throw ExchangeReadError(file, {}, "ファイルを開けません");
  }
  // decode false: the line is only passed over (line is left as it was).
  bool next(std::string& line, bool decode = true) {
    if (!std::getline(in_, raw_)) return false;
    if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
    ++number_;
    if (!decode) return true;
    line = decoded();
    return true;
  }
  // The line last read in UTF-8.
  std::string decoded() const {
    try {
      return platform::text::cp932ToUtf8(raw_);
    } catch (const platform::text::TextEncodingError&) {
      throw bad("文字が Shift-JIS ではありません");
    }
  }
  std::uint64_t number() const { return number_; }
  // The line last read as it stands in the file.
  const std::string& raw() const { return raw_; }
  // The file and the line last read.
  ExchangeReadError bad(std::string reason) const {
    return ExchangeReadError(file_, platform::files::FilePlace::line(number_), std::move(reason));
  }

 private:
  std::filesystem::path file_;
  std::ifstream in_;
  std::string raw_;
  std::uint64_t number_ = 0;
};

std::string unquote(const std::string& name) { return name.size() < 3 ? std::string() : name.substr(1, name.size() - 2); }

}  // namespace

std::string exchangeTag(const std::filesystem::path& text) {
  Lines lines(text);
  std::string first;
  return lines.next(first) ? first : std::string();
}

void readExchange(const std::filesystem::path& text, ExchangeHandler& handler, RowFix* fixRow,
                  const std::function<void(std::uint64_t rows)>& rowRead) {
  Lines lines(text);
  std::string line, name, table;
  if (!lines.next(line) || !lines.next(line, false)) return;
  std::vector<std::string> columns, quoted;
  std::vector<int> codes;
  std::uint64_t rows = 0;
  bool expectColumns = false, inSection = false;
  // The row's message is worded as the user knows it: the data-row count, not the file line.
  auto badRow = [&](std::uint64_t n) {
    return ExchangeReadError(text, platform::files::FilePlace::line(lines.number()), std::to_string(n) + "行目ﾃﾞｰﾀが不正です．",
                             ExchangeReadError::Wording::AsItStands)
        .as(ReadFailure::FieldCount);
  };
  bool skipping = false;
  while (lines.next(line, !skipping)) {
    try {
      // The lines of a database not taken are passed over, unread, up to the next database line.
      if (skipping) {
        if (lines.raw().empty() || lines.raw()[0] != '<') continue;
        line = lines.decoded();
      }
      std::vector<std::string> fields;
      const LineKind kind = lineKind(line, &name);
      if (kind == LineKind::Table) {
        table = name;
        handler.table(table);
        expectColumns = inSection = true;
        continue;
      }
      if (kind == LineKind::Database) {
        skipping = !handler.database(name);
        inSection = expectColumns = false;
        continue;
      }
      if (!inSection) throw lines.bad("テーブル名の前にデータがあります");
      if (expectColumns) {
        quoted = splitRow(line);
        columns.clear();
        for (const std::string& q : quoted) columns.push_back(unquote(q));
        std::string typeLine;
        if (!lines.next(typeLine)) throw lines.bad("[" + table + "] の型の行がありません（ファイルが途中で切れています）");
        const auto t = splitTypes(typeLine);
        if (!t || t->size() != columns.size()) throw lines.bad("[" + table + "] の型の行が不正です");
        codes = *t;
        handler.header(columns, codes);
        // The line after the type codes is the section's first row, whatever it looks like.
        if (!lines.next(line)) throw lines.bad("[" + table + "] のデータがありません（ファイルが途中で切れています）");
        expectColumns = false;
      }
      fields = splitRow(line);
      ++rows;
      if (fixRow) {
        const std::size_t before = columns.size();
        fixRow->apply(table, columns, codes, fields);
        if (columns.size() != before) handler.header(columns, codes);
      }
      if (fields.size() != columns.size()) throw badRow(rows);
      handler.row(fields, rows);
      if (rowRead) rowRead(rows);
    } catch (const ExchangeReadError& e) {
      // A handler's refusal (a row the project refuses, a table it lacks) is placed here.
      if (!e.file().empty()) throw;
      throw ExchangeReadError(text, platform::files::FilePlace::line(lines.number()), e.reason(), e.wording()).as(e.failure);
    }
  }
}

std::uint64_t lineCount(const std::filesystem::path& text) {
  Lines lines(text);
  std::string line;
  while (lines.next(line, false)) {
  }
  return lines.number();
}

}  // namespace estimator::project::exchange
