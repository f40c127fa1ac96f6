/*
 * Calculates a take-off sheet from the top row down. For each row calculateSheet checks the
 * combination of fields, then checks and evaluates the formula, sums any range of earlier rows,
 * and lets Gyo_Kekka post the value. A Run carries the named values and the attribute totals from
 * row to row, so a row sees only what stands above it. The first error ends the calculation and
 * reports its row and column. Siki_Keisan counts on text that Siki_Check has passed.
 */
#include "estimator/earthwork/formula/evaluator.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "platform/numeric/currency.h"

namespace estimator::earthwork::formula {

using namespace sheets;

namespace {

constexpr const char* kDivideByZero = "0 で除算しました。";
constexpr const char* kOverflow = "オーバーフローしました。";
constexpr double kCurrencyLimit = 922337203685477.5807;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Only capitals count as letters, so text has to go through upper() before these tests.
bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool isSix(char c) { return isOperator(c) || c == '(' || c == ')'; }
bool isFormulaChar(char c) { return isDigit(c) || isLetter(c) || isSix(c) || c == '.'; }

// Whether next may follow prev in a formula.
bool pairAllowed(char prev, char next) {
  // A letter after a digit passes here, but "2GA" then becomes one word in Siki_Keisan and is
  // refused there as a bad number. "1.2.3" passes in the same way and is caught by validNumber.
  if (isDigit(prev)) return isDigit(next) || next == '.' || isOperator(next) || next == ')' || isLetter(next);
  if (prev == '.') return isDigit(next);
  // No sign may follow another sign, so "3*-2" is refused and has to be written "3*(-2)".
  if (isOperator(prev)) return isDigit(next) || next == '.' || next == '(' || isLetter(next);
  if (prev == '(') return isDigit(next) || next == '.' || next == '+' || next == '-' || next == '(' || isLetter(next);
  // There is no implied product: "(1)(2)" and "(1)2" are refused.
  if (prev == ')') return isOperator(next) || next == ')';
  // A digit after a letter would start an operand of its own that takes no part in the value
  // ("GA2" read as GA): refused.
  if (isLetter(prev)) return isOperator(next) || next == ')' || isLetter(next);
  return false;
}

struct Failure {
  std::string description;
};

// A value as the evaluator carries it: its decimal text of 15 significant digits, read back.
double carry(double v) {
  // NaN and infinity are caught first, so the text below is always that of a finite number.
  if (!std::isfinite(v) || std::fabs(v) > kCurrencyLimit) throw Failure{kOverflow};
  char buf[40];
  // Drops binary noise after each step: 0.1 + 0.2 gives 0.30000000000000004, which is printed as
  // "0.3" and read back as 0.3. Without this the noise could build up and tip a later rounding.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return std::strtod(buf, nullptr);
}

double round2(double v) {
  try {
    return shell::Marume(v, 2, shell::kRoundHalfUp);
  } catch (const platform::numeric::CurrencyOverflow&) {
    // Turned into Failure because that is the one type Siki_Keisan and Gyo_Kekka catch.
    throw Failure{kOverflow};
  }
}

struct Token {
  char op = 0;  // one of + - * / ( ), or 0 for a number
  double number = 0;
  bool isNumber() const { return op == 0; }
};
using Tokens = std::vector<Token>;

// Products and quotients, left to right.
Tokens mulDiv(const Tokens& in) {
  Tokens out;
  for (const Token& t : in) {
    // A number folds into the result as soon as a number and a * or / stand before it. For 12/4*5,
    // out goes from 12 / to 3, then to 15. In 2+3*4 the 2 and + stay, and 3*4 becomes 12 for
    // addSub to finish.
    if (t.isNumber() && out.size() >= 2 && (out.back().op == '*' || out.back().op == '/') &&
        out[out.size() - 2].isNumber()) {
      const char op = out.back().op;
      out.pop_back();
      if (op == '/' && t.number == 0) throw Failure{kDivideByZero};
      out.back().number = carry(op == '*' ? out.back().number * t.number : out.back().number / t.number);
      continue;
    }
    out.push_back(t);
  }
  return out;
}

// Sums and differences, left to right; a sign at the start belongs to the first number.
Tokens addSub(Tokens in) {
  // The sign has to be applied first. In -5+2 the loop below would otherwise join 5+2 into 7 and
  // leave the minus standing in front; applied first, it gives -3.
  if (in.size() >= 2 && in[1].isNumber() && (in[0].op == '-' || in[0].op == '+')) {
    if (in[0].op == '-') in[1].number = carry(-in[1].number);
    in.erase(in.begin());
  }
  Tokens out;
  for (const Token& t : in) {
    if (t.isNumber() && out.size() >= 2 && (out.back().op == '+' || out.back().op == '-') &&
        out[out.size() - 2].isNumber()) {
      const char op = out.back().op;
      out.pop_back();
      out.back().number = carry(op == '+' ? out.back().number + t.number : out.back().number - t.number);
      continue;
    }
    out.push_back(t);
  }
  return out;
}

bool validNumber(const std::string& t) {
  int dots = 0, digits = 0;
  for (char c : t) {
    if (c == '.') ++dots;
    else if (isDigit(c)) ++digits;
    else return false;
  }
  // ".5" is a number; "1.2.3" has too many points.
  return dots <= 1 && digits > 0;
}

std::string trimmed(std::string_view s) { return shell::trimSpaces(s); }

bool numericText(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}

long rangeNumber(const std::string& s) {
  // 0 means "no usable row number": empty text, a character other than a digit, or more than nine
  // digits. The length limit keeps std::stol within a 32-bit long, so it cannot throw.
  if (!numericText(s) || s.size() > 9) return 0;
  return std::stol(s);
}

Outcome fail(int code, const std::string& message) { return {code, message}; }

// A name a formula can refer to: letters only (a digit or any other character would end the
// name where a formula reads it).
bool usableSymbol(const std::string& name) {
  // A lone "=" leaves an empty name, which is refused.
  if (name.empty()) return false;
  for (char c : name)
    if (!isLetter(c)) return false;
  return true;
}

}  // namespace

std::string upper(std::string_view text) {
  std::string s(text);
  // Only a to z change. Other bytes, such as those of Japanese text, stay as they are, and
  // Siki_Check refuses them with code 1.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

Outcome Siki_Check(std::string_view formulaText) {
  const std::string f = upper(formulaText);
  int open = 0;
  // The first fault from the left decides the code, and within one character the order of the
  // tests does: a leading ")" gives 2 and not 4. An empty formula passes.
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char c = f[i];
    if (!isFormulaChar(c)) return fail(1, "入力文字エラー");
    if (i == 0 && (c == ')' || c == '*' || c == '/')) return fail(2, "先頭文字エラー");
    if (i + 1 == f.size() && (c == '(' || isOperator(c) || c == '.')) return fail(3, "最終文字エラー");
    if (c == '(') ++open;
    if (c == ')' && --open < 0) return fail(4, "括弧論理エラー");  // closes before it opens
    if (i > 0 && !pairAllowed(f[i - 1], c)) return fail(5, "連続文字論理エラー");
  }
  // Brackets left open, as in "(1+2", show only once the whole text has been read.
  if (open != 0) return fail(4, "括弧論理エラー");
  return {};
}

// Each name is held once. Defining it again replaces the value, so rows further down use the
// latest one.
void Memory::define(const std::string& name, double value) {
  for (auto& e : entries_)
    if (e.first == name) {
      e.second = value;
      return;
    }
  entries_.emplace_back(name, value);
}

// Null means the name is not defined. The pointer leads to the stored entry, which a later
// define() can overwrite, so take the value at once as Siki_Keisan does.
const double* Memory::find(const std::string& name) const {
  for (const auto& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

Evaluation Siki_Keisan(std::string_view formulaText, const Memory& memory) {
  const std::string f = upper(formulaText);
  Evaluation ev;
  // Words: each of the six signs alone; letters join the word before unless it ends in a sign;
  // digits and points join a word that is empty or ends in a digit or point.
  std::vector<std::string> words;
  // "GA+1.5*2" becomes the words GA, +, 1.5, * and 2.
  for (char c : f) {
    if (isSix(c)) {
      words.emplace_back(1, c);
    } else if (isLetter(c)) {
      if (words.empty() || isSix(words.back().back())) words.emplace_back(1, c);
      else words.back() += c;
    } else if (!words.empty() && (isDigit(words.back().back()) || words.back().back() == '.')) {
      words.back() += c;
    } else {
      words.emplace_back(1, c);
    }
  }
  // Every number is checked before any symbol is looked up.
  for (const std::string& w : words)
    if ((isDigit(w[0]) || w[0] == '.') && !validNumber(w)) {
      ev.code = 6;
      ev.message = "数値エラー";
      return ev;
    }
  Tokens tokens;
  for (const std::string& w : words) {
    Token t;
    if (w.size() == 1 && isSix(w[0])) {
      t.op = w[0];
    } else if (isDigit(w[0]) || w[0] == '.') {
      t.number = std::strtod(w.c_str(), nullptr);
    } else {
      const double* v = memory.find(w);
      if (!v) {
        ev.code = 8;
        ev.message = "メモリ記号が未定義です";
        return ev;
      }
      t.number = *v;
    }
    tokens.push_back(t);
  }
  try {
    for (;;) {
      // The last "(" has no other bracket opening after it, so the first ")" that follows is its
      // partner. tokens.size() stands for "none found". In 2*(3+(4-1)) the pair around 4-1 becomes
      // 3, the next pair 6, and the result is 12. Each pass removes one pair, so the loop ends.
      std::size_t open = tokens.size();
      for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].op == '(') open = i;
      if (open == tokens.size()) break;
      std::size_t close = open + 1;
      while (close < tokens.size() && tokens[close].op != ')') ++close;
      if (close == tokens.size()) throw Failure{"括弧論理エラー"};
      Tokens inner = addSub(mulDiv(Tokens(tokens.begin() + open + 1, tokens.begin() + close)));
      tokens.erase(tokens.begin() + open, tokens.begin() + close + 1);
      tokens.insert(tokens.begin() + open, inner.begin(), inner.end());
    }
    tokens = addSub(mulDiv(tokens));
    if (tokens.empty() || !tokens.front().isNumber()) throw Failure{"数値エラー"};
    // Rounded to two decimals only here. 10/3*3 is carried as 3.33333333333333, then
    // 9.99999999999999, and ends as 10; rounding at each step would give 9.99.
    ev.value = round2(tokens.front().number);
  } catch (const Failure& e) {
    ev.code = 99;
    ev.message = e.description;
    ev.value = 0;
  }
  return ev;
}

RowOutcome Gyo_Check(int r, std::string_view attributeText, std::string_view fromText, std::string_view toText,
                     std::string_view formulaText, std::string_view symbolText) {
  const std::string attribute = trimmed(attributeText), from = trimmed(fromText), to = trimmed(toText),
                    formula = trimmed(formulaText), symbol = trimmed(symbolText);
  // The column returned is where the error is reported, 0 meaning none. The first rule broken
  // wins, so the later tests can rely on the earlier ones.
  const bool arrow = symbol == "->";
  if (!to.empty() && from.empty()) return {3, "'from' と 'to' は両方入力して下さい"};
  if (!from.empty() && to.empty()) return {4, "'from' と 'to' は両方入力して下さい"};
  const bool ranged = !from.empty();
  // Tested before the row comparison, because 0 is smaller than every r and would pass it.
  if (ranged && numericText(from) && rangeNumber(from) == 0) return {3, "'from' と 'to' は '0' 以上を入力して下さい"};
  if (ranged && numericText(to) && rangeNumber(to) == 0) return {4, "'from' と 'to' は '0' 以上を入力して下さい"};
  // Only rows above have been calculated: on row 5 the range may reach from 1 to 4, never to 5
  // itself.
  if (ranged && (!numericText(from) || rangeNumber(from) >= r)) return {3, "'from' 'to' は入力行より前の行を入力して下さい"};
  if (ranged && (!numericText(to) || rangeNumber(to) >= r)) return {4, "'from' 'to' は入力行より前の行を入力して下さい"};
  if (ranged && !formula.empty()) return {3, "'計算式' を入力したときは 'from' 'to' は入力できません"};
  if (ranged && arrow) return {5, "'from' 'to' を入力したときは '記号' に '->' は入力できません"};
  if (ranged && !attribute.empty()) return {6, "'from' 'to' を入力したときは '属性' は入力できません"};
  // Leaves a row that defines a name without an attribute; Gyo_Kekka then finds the "" group for
  // it.
  if (!attribute.empty() && !symbol.empty() && !arrow)
    return {6, "'属性' は '記号' が '->' または 未入力のとき以外は入力できません"};
  if (arrow && attribute.empty()) return {6, "'記号' が '->' のときは '属性' を入力して下さい"};
  if (arrow && !formula.empty()) return {2, "'記号' が '->' のときは '計算式' は入力できません"};
  return {};
}

// The group for the empty attribute exists from the start, so a row without an attribute always
// finds one.
Run::Run() { groups_.emplace_back("", 0.0); }

Run::Range Run::Range_Sum(const std::vector<SheetRow>& rows, int r) const {
  Range out;
  (void)r;
  const SheetRow& row = rows[static_cast<std::size_t>(r - 1)];
  long from = rangeNumber(trimmed(row.from));
  // The row has no range, so ranged stays false and the caller keeps the formula's value.
  if (from == 0) return out;
  long to = rangeNumber(trimmed(row.to));
  // Either direction is accepted: 4 to 2 sums the same rows as 2 to 4.
  if (to < from) std::swap(from, to);
  if (from < 1 || to > static_cast<long>(rows.size())) {
    out.code = 1;
    out.message = "'from' 'to' は入力行より前の行を入力して下さい";
    return out;
  }
  try {
    double sum = 0;
    for (long i = from; i <= to; ++i) {
      const SheetRow& x = rows[static_cast<std::size_t>(i - 1)];
      // A row that defines a name can hold both values; the else keeps it from being counted
      // twice.
      if (x.result) sum = carry(sum + *x.result);
      else if (x.lineTotal) sum = carry(sum + *x.lineTotal);
      else if (!trimmed(x.formula).empty())
        throw Failure{"合計範囲の " + std::to_string(i) + " 行目に値がありません"};
      // a heading (no formula) counts 0
    }
    out.ranged = true;
    out.sum = sum;
  } catch (const Failure& e) {
    out.code = 1;
    out.message = e.description;
  }
  return out;
}

Outcome Run::Gyo_Kekka(bool ranged, SheetRow& row, double v) {
  // Capitals here match the capitals Siki_Keisan looks up, so "=ga" defines what a formula calls
  // GA.
  const std::string s = upper(trimmed(row.symbol));
  const std::string a = trimmed(row.attribute);
  const bool defines = !s.empty() && s[0] == '=';
  // Three forms are accepted: empty, "->", or "=" with a name of letters. "=G1" is refused.
  if (!s.empty() && s != "->" && !(defines && usableSymbol(s.substr(1)))) return fail(8, "記号指示が不正です");
  const std::string name = defines ? s.substr(1) : std::string();
  try {
    if (ranged) {
      if (defines) {
        memory_.define(name, v);
        row.result = row.lineTotal = round2(v);
      } else {
        row.lineTotal = v;
      }
      return {};
    }
    // Attributes are compared exactly, so "a" and "A" are two groups. Ending at groups_.size()
    // means this attribute has not been seen yet.
    std::size_t g = 0;
    while (g < groups_.size() && groups_[g].first != a) ++g;
    if (g < groups_.size()) {
      if (defines) {
        memory_.define(name, round2(v));
        row.result = round2(v);
      } else if (s.empty()) {
        // Adds the row to its attribute's running total: after 10, a second row of 5.5 makes 15.5.
        // Rows without an attribute are not collected.
        if (!a.empty()) groups_[g].second = round2(groups_[g].second + v);
      } else {
        // A "->" row shows the total gathered so far, such as 15.5, and sets it back to 0 so that
        // the next "->" counts only the rows after this one. Gyo_Check allows no formula or range
        // here, so v is 0.
        row.lineTotal = round2(v + groups_[g].second);
        groups_[g].second = 0;
      }
    } else if (defines) {
      memory_.define(name, v);
      row.result = row.lineTotal = round2(v);
    } else if (s.empty()) {
      // The first row of an attribute opens its group with its own value.
      groups_.emplace_back(a, v);
    } else {
      row.lineTotal = v;
    }
  } catch (const Failure& e) {
    return fail(1, e.description);
  }
  return {};
}

RunOutcome calculateSheet(std::vector<SheetRow>& rows) {
  // Every row is cleared first, so after a stop the rows below the error show no values from an
  // earlier calculation.
  for (SheetRow& r : rows) r.result = r.lineTotal = std::nullopt;
  std::size_t last = rows.size();
  while (last > 0 && rows[last - 1].empty()) --last;
  // A new Run for each calculation: no name or total is left over from the last one.
  Run run;
  auto stop = [](int r, int column, const std::string& message) {
    return RunOutcome{false, r, column, message + " [ " + std::to_string(r) + " 行目 ]"};
  };
  for (std::size_t i = 0; i < last; ++i) {
    const int r = static_cast<int>(i) + 1;
    SheetRow& row = rows[i];
    const RowOutcome check = Gyo_Check(r, row.attribute, row.from, row.to, row.formula, row.symbol);
    if (check.column != 0) return stop(r, check.column, check.message);
    double v = 0;
    const std::string f = upper(trimmed(row.formula));
    if (!f.empty()) {
      const Outcome syntax = Siki_Check(f);
      if (syntax.code != 0) return stop(r, kColumnFormula, syntax.message);
      // Names come only from rows above, because this row's own is posted last. With GA at 3, a
      // row "=GA" with the formula GA+1 reads 3 and then stores 4.
      const Evaluation ev = Siki_Keisan(f, run.memory());
      if (ev.code != 0) return stop(r, kColumnFormula, ev.message);
      v = ev.value;
      row.lineTotal = v;
    }
    const Run::Range range = run.Range_Sum(rows, r);
    if (range.code != 0) return stop(r, kColumnFrom, range.message);
    // Replaces no formula value, since Gyo_Check refuses a row with both. A row with neither posts
    // 0.
    if (range.ranged) v = range.sum;
    const Outcome posted = run.Gyo_Kekka(range.ranged, row, v);
    if (posted.code != 0) return stop(r, kColumnSymbol, posted.message);
  }
  return {};
}

}  // namespace estimator::earthwork::formula
