/*
 * Moves the print settings between the one row of 印刷情報 and the PrintState that a run works from.
 * Prt_Read fills a local PrintSettings and hands it over once every query has succeeded, while
 * storePrintSettings replaces the row as a whole. The zoom is kept apart, in the settings file,
 * where Prt_Read looks it up and keepZoom writes it. Number, date and zoom conversions tolerate or
 * refuse odd stored values before they reach the state.
 */
#include "estimator/output/print/print_settings.h"

#include <cmath>
#include <cstdlib>

namespace estimator::output::print {

namespace db = platform::db;

namespace {

// Right-aligned in two positions ("@@").
std::string twoWide(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}

// A numeric column read Null-safe: Null and text without a leading number read as 0.
int number(const db::Rows::Row& row, std::string_view column) {
  const db::Value& v = row[column];
  if (db::isNull(v)) return 0;
  if (std::holds_alternative<std::string>(v)) {
    const std::string& s = std::get<std::string>(v);
    // strtol stops at the first character that is no digit, so "12abc" gives 12.
    return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
  }
  // Fractions round to the nearest whole number, halves away from zero: 2.5 gives 3.
  return static_cast<int>(std::llround(db::asDouble(v)));
}

}  // namespace

// With withDate 0 the text is empty and the type is not checked. Type 2 with 2024, 3, 5 gives
// "2024/ 3/ 5". An unknown type returns false and still leaves "Error." in out.
bool dateText(int withDate, int type, int year, int month, int day, std::string& out) {
  out.clear();
  if (withDate == 0) return true;
  const std::string y = std::to_string(year), m = twoWide(month), d = twoWide(day);
  switch (type) {
    case 1: out = y + "." + m + "." + d; return true;
    case 2: out = y + "/" + m + "/" + d; return true;
    case 3: out = y + "年" + m + "月" + d + "日"; return true;
    default: out = "Error."; return false;
  }
}

// The whole text must be one number, spaces around it aside: "85.5" gives 86, while "85%" and an
// empty text are refused. zoom is written on success only, so the caller's default survives a
// refusal.
bool zoomFromText(const std::string& text, int& zoom) {
  const char* s = text.c_str();
  while (*s == ' ') ++s;
  if (!*s) return false;
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (end == s) return false;
  while (*end == ' ') ++end;
  if (*end) return false;
  // Written as a negated range so that "nan", which strtod accepts, fails as well: every
  // comparison with it is false.
  if (!(v > -32768 && v < 32767)) return false;
  zoom = static_cast<int>(std::lround(v));
  return true;
}

ReadOutcome Prt_Read(db::Connection& project, const shell::element_names::ElementNames& names,
                     const shell::guide::GuideSettings& guide, shell::UserPrompt& prompt, PrintState& state) {
  const db::Rows rows = project.query("SELECT * FROM 印刷情報");
  if (rows.empty()) return ReadOutcome::NoRow;
  const db::Rows::Row row = rows[0];
  PrintSettings s;
  auto n = [&](std::string_view c) { return number(row, c); };
  // The row holds a sequence number for a 部位; the state carries the code that Bui_CodeBySeq gives
  // for it.
  auto code = [&](std::string_view c) { return static_cast<int>(names.Bui_CodeBySeq(static_cast<std::int16_t>(n(c)))); };

  if (!dateText(n("日付有無"), n("日付タイプ"), n("日付年"), n("日付月"), n("日付日"), s.dateText)) {
    // The one part of the state changed on this path; the flags and ranges keep their earlier
    // values.
    state.settings.dateText = s.dateText;
    return ReadOutcome::BadDateType;
  }
  for (const ReportCode& r : reportCodes()) {
    const int v = n(r.flagColumn);
    // A stored 2 ticks a report whose flagIsOne is false but not one where it is true.
    s.flags[static_cast<std::size_t>(r.code)] = r.flagIsOne ? v == 1 : v != 0;
  }
  s.floorSymbolType = n("階記号集計タイプ");
  s.floorSymbol = {n("階記号範囲"), code("階記号１部位"), n("階記号１階Ｓ"), n("階記号１階Ｅ"), code("階記号２部位"),
                   n("階記号２階Ｓ"), n("階記号２階Ｅ"), n("階記号Ｐ初期値")};
  s.rebarFormula = n("鉄筋明細式");
  s.workRate = n("歩掛印刷");
  s.workRate2 = n("歩掛印刷２");
  s.calcId = n("計算書ＩＤ");
  s.calculation = {n("計算書範囲"), code("計算書１部位"), n("計算書１階Ｓ"), n("計算書１階Ｅ"), code("計算書２部位"),
                   n("計算書２階Ｓ"), n("計算書２階Ｅ"), n("計算書Ｐ初期値")};
  s.proofRange = n("プルーフリスト範囲");
  s.proofKind = n("プルーフリスト区分");
  // Null means an open end here, not 0 as number would make it: with both columns Null the range
  // runs from 1 to 9999.
  s.proofFrom = db::isNull(row["プルーフリストＳ"]) ? 1 : n("プルーフリストＳ");
  s.proofTo = db::isNull(row["プルーフリストＥ"]) ? 9999 : n("プルーフリストＥ");
  s.stockBits = n("予備数字８");
  s.divisionRange = n("躯体区分範囲");
  // Without a range the two ends keep the defaults of PrintSettings, whatever the columns hold.
  if (s.divisionRange != 0) {
    s.divisionFrom = n("躯体区分Ｓ");
    s.divisionTo = n("躯体区分Ｅ");
  }
  s.pcOption = n("ＰＣオプション");
  s.divisionSplit = n("躯体区分別");
  s.divisionTotal = n("躯体区分合計");
  // No floor columns are read for this range; the zeros fill the floor places of the shared
  // structure.
  s.signFloor = {n("記号別階別範囲"), code("記号別階別１部位"), 0, 0, code("記号別階別２部位"), 0, 0,
                 n("記号別階別Ｐ初期値")};
  s.exteriorCalculation = {n("外構計算書範囲"), n("外構計算書１部位"), n("外構計算書１階Ｓ"), n("外構計算書１階Ｅ"),
                           n("外構計算書２部位"), n("外構計算書２階Ｓ"), n("外構計算書２階Ｅ"), n("外構計算書Ｐ初期値")};
  s.exteriorDivisionRange = n("外構躯体区分範囲");
  if (s.exteriorDivisionRange != 0) {
    s.exteriorDivisionFrom = n("外構躯体区分Ｓ");
    s.exteriorDivisionTo = n("外構躯体区分Ｅ");
  }
  s.undergroundSplit = n("地上地下基礎別");

  int zoom = kDefaultZoom;
  // Without a settings file (the batch, which has no screen to zoom) 85 is taken as it is.
  // The program's start completes the file's screen section; a zoom missing here was taken
  // away since, and is said, not written back behind the user.
  const bool haveFile = !guide.file().empty();
  if (haveFile && !zoomFromText(guide.Guide_Read("画面", kZoomKey), zoom)) {
    prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", kZoomWarning, shell::PromptIcon::Critical});
    zoom = kDefaultZoom;
  }
  // Queried before the state is touched, so that an exception here leaves the previous settings
  // whole.
  const db::Rows count = project.query("SELECT COUNT(*) FROM 物件概要３躯体区分 WHERE 選択区分 = 1");
  state.settings = std::move(s);
  state.zoom = zoom;
  state.divisionCount = count.empty() ? 0 : static_cast<int>(db::asInt(count[0][0]));
  return ReadOutcome::Loaded;
}

std::string Get_Title(db::Connection& project) {
  const db::Rows rows = project.query("SELECT 工事名称 FROM 物件概要１");
  if (rows.empty()) return {};
  return db::asText(rows[0][0]);
}

// The state takes the new zoom first, so it holds for this session even when the file cannot be
// written; false then means it was not saved.
bool keepZoom(const shell::guide::GuideSettings& guide, shell::UserPrompt& prompt, PrintState& state, int zoom) {
  state.zoom = zoom;
  if (guide.Guide_Write("画面", kZoomKey, std::to_string(zoom)) != 0) return true;
  prompt.show({"確認", kIniWriteFailed, shell::PromptIcon::Critical});
  return false;
}

void storePrintSettings(db::Connection& project, const ColumnValues& row) {
  std::string columns, marks;
  std::vector<db::Value> values;
  // Names and marks grow in step with values, so the nth mark receives the nth value: columns A
  // and B give "A", "B" and ?, ?.
  for (const auto& [name, value] : row) {
    if (!columns.empty()) {
      columns += ", ";
      marks += ", ";
    }
    columns += "\"" + name + "\"";
    marks += "?";
    values.push_back(value);
  }
  // Delete and insert share one transaction, since Prt_Read answers NoRow when the table is empty
  // and a run could not start.
  db::Transaction tx = project.begin(db::TxMode::Immediate);
  project.exec("DELETE FROM 印刷情報");
  project.exec("INSERT INTO 印刷情報 (" + columns + ") VALUES (" + marks + ")", values);
  tx.commit();
}

}  // namespace estimator::output::print
