/*
 * Replaces one quote character throughout a text, each public form passing its own replacement to
 * a shared helper.
 */
#include "estimator/shell/quoting.h"

namespace estimator::shell {

namespace {
// Bytewise comparison suits UTF-8, where an ASCII quote never occurs inside a multibyte character.
std::string replaceEach(std::string_view s, char what, std::string_view with) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == what)
      out += with;
    else
      out += c;
  }
  return out;
}
}  // namespace

std::string Rep_Apos(std::string_view s) { return replaceEach(s, '\'', "''"); }

std::string Rep_SqlQuote(std::string_view s) { return replaceEach(s, '\'', "' + CHAR(39) + '"); }

std::string Csv_Quote(std::string_view s) { return replaceEach(s, '"', "\"\""); }

}  // namespace estimator::shell
