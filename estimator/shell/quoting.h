#pragma once
// Quoting of texts for the texts and CSV files the system writes. These never build SQL: every
// value reaches a statement as a bound parameter of the database layer, and nothing here is
// safe to paste into a statement.
#include <string>
#include <string_view>

namespace estimator::shell {

// s with every apostrophe doubled (O'Neil → O''Neil).
std::string Rep_Apos(std::string_view s);

// s with every apostrophe replaced by  ' + CHAR(39) + '  (O'Neil → O' + CHAR(39) + 'Neil), the
// form in which a text stands inside an apostrophe-quoted string expression of a script text.
std::string Rep_SqlQuote(std::string_view s);

// s with every double quote doubled, for a CSV field; the enclosing quotes are the writer's.
std::string Csv_Quote(std::string_view s);

}  // namespace estimator::shell
