#pragma once
// Overview page 2: the project's names of the five calculation standards (計算基準名称), the
// standard it follows and the three measuring flags (物件概要２), and the mark of a running
// change of standard (物件排他.計算基準変更).
//
// A change of standard runs the standards copy for the new number; the number is written into
// 物件概要２ only after the copy succeeded, so a failed or cancelled copy keeps the old standard
// together with the old tables.
#include <array>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace estimator::project::header {

inline constexpr int kStandardCount = 5;

struct Overview2Form {
  std::array<std::string, kStandardCount> names;  // 名称 of コード 0-4
  int standard = -1;                              // the option set; -1 none
  bool concrete = false, formwork = false, rebar = false;
};

// The names by code (codes outside 0-4 passed over, Null as empty) and the first 物件概要２ row
// (a Null flag clear, a Null or out-of-range code chooses no option).
Overview2Form readOverview2Form(platform::db::Connection& project);
// The standard the project follows when the page loaded: the stored code, 0 when none.
int loadedStandard(const Overview2Form& form);

// Replaces the five names and sets the three flags. One transaction.
void saveNamesAndFlags(platform::db::Connection& project, const Overview2Form& form);

// Checks that no screen of the project is open (物件排他's columns 概要１ and 概要３ up to
// 伏図入力, whoever holds them; 概要２ is the page itself) and marks the change as the user's,
// in one step. The refusal text when a screen is open ("ユーザー名： ｢…｣ が ｢…｣ 画面を編集中です。").
std::optional<std::string> markStandardChange(platform::db::Connection& project, const std::string& loginUser);
// Empties the mark.
void clearStandardChange(platform::db::Connection& project);
// Stores the standard the project now follows.
void writeStandardCode(platform::db::Connection& project, int standard);

}  // namespace estimator::project::header
