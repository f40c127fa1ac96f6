#pragma once
// The settings tables the calculation takes numbers from, and the rule they are read by: a number
// column (by the project schema's declared type) that holds a text that is no number would read
// as 0 without a word (the embedded engine keeps such a text where the office server refuses it),
// so the run stops before it, naming the table, the column and the text. A Null is no text: each
// reader says what a Null gives.
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// The overview tables (物件概要１ to ６ and the code tables of 物件概要３), the unit weights, loss
// rates and hooks, 計算情報, オプション, the element and bar names, the storey table and every
// element standard, in the order the run checks them.
const std::vector<std::string>& calculationSettingTables();

// Throws std::runtime_error "<table>の<column>「<text>」が数値ではありません" at the first number
// column of a row that holds a text that does not read as a number (blanks about it are allowed),
// and, where the rows are several, the row's key ("（コンクリート強度 A  材種コード 1）").
void requireNumbers(const platform::db::Rows& rows, std::string_view table);

}  // namespace estimator::shell::lookups
