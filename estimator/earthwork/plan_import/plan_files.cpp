// The plan folder's files: the slab and deduction files, the overall excavations, the
// section list and the rubble file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/plan_link/import/import_tables.h"
#include "estimator/plan_link/import/result_readers.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"
#include "platform/config/ini_file.h"
#include "platform/db/transaction_scope.h"
#include "platform/files/disk/whole_file.h"
#include "platform/text/cp932.h"

namespace estimator::earthwork::plan_import {

using platform::db::Value;

// Four decimals at most, without trailing zeros: 0.15 stays "0.15" and 12.5 does not become
// "12.5000".
std::string numberText(double v) {
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point stops the loop above, so 100 passes from "100.0000" through "100." to "100" and
  // keeps its own zeros.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The value is rounded to whole millimetres before it becomes text: a field of 1500 gives "1.5".
std::string mmToMetresText(std::string_view field) {
  return numberText(shell::Marume(plan_link::leadingValue(field) / 1000, 3, 0));
}

namespace {

struct TextLine {
  std::size_t number;
  std::optional<std::string> text;  // none: the line is not CP932
};

// The lines of a plan file (CR LF or LF), each decoded on its own so one bad line is reported
// and skipped while the others are read; blank lines left out.
std::vector<TextLine> fileLines(const std::filesystem::path& path) {
  // A file of the set: a link at its name is never followed, nor what is no file waited on.
  const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(path, std::numeric_limits<std::size_t>::max());
  // The callers differ here: readDeductionFile and readOverallExcavations catch this and show it,
  // while sectionRows and rubbleRows let it pass on to whoever called them.
  if (!bytes) throw std::runtime_error(path.filename().string() + " を開けません");
  std::istringstream in(*bytes);
  std::vector<TextLine> out;
  std::string raw;
  std::size_t n = 0;
  while (std::getline(in, raw)) {
    // Blank lines are counted too, so a reported number matches the line's place in the file.
    ++n;
    // This has to precede the blank test, or an empty line ending in CR LF would pass as content.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find_first_not_of(' ') == std::string::npos) continue;
    try {
      out.push_back({n, platform::text::cp932ToUtf8(raw)});
    } catch (const platform::text::TextEncodingError&) {
      // The line is kept without text so the caller can decide: the deduction files report it, the
      // section list and the rubble file pass over it.
      out.push_back({n, std::nullopt});
    }
  }
  return out;
}


std::string missingText(std::string_view name) { return "土工事伏図ﾌｧｲﾙ [" + std::string(name) + "] が見つかりません．"; }

// Field kinds of the deduction files.
enum Kind : char { T = 't', M = 'm', N = 'n', X = 'x' };  // text, mm→m, number, not kept

// A line converted by a kind pattern ("tttmm…", one letter a field).
FileLine byPattern(const std::vector<std::string>& f, std::string_view pattern) {
  FileLine l;
  // Stops at the shorter of pattern and line. A dropped field shifts those after it, so 'x' stands
  // just at the end of the patterns here, which keeps the positions in the result equal to those
  // in the file.
  for (std::size_t i = 0; i < pattern.size() && i < f.size(); ++i) {
    switch (pattern[i]) {
      case T: l.fields.push_back(f[i]); break;
      case M: l.fields.push_back(mmToMetresText(f[i])); break;
      case N: l.fields.push_back(numberText(plan_link::leadingValue(f[i]))); break;
      default: break;
    }
  }
  return l;
}

// Spells out runs: {T, 2}, {N, 1} gives "ttn". The run lengths of a pattern must add up to the
// fields it is meant to cover.
std::string pattern(std::initializer_list<std::pair<char, int>> runs) {
  std::string p;
  for (auto [k, n] : runs) p.append(static_cast<std::size_t>(n), k);
  return p;
}

}  // namespace

// Problems are shown and do not reach the caller as exceptions of the runtime_error family. A
// missing file is also noted and gives an empty list; a bad line is shown and skipped while the
// rest is read. The field count is checked before convert runs, so convert may index fields up to
// the smallest count allowed.
std::vector<FileLine> EarthworkImport::readDeductionFile(
    std::string_view name, std::initializer_list<std::size_t> counts,
    const std::function<FileLine(const std::vector<std::string>&)>& convert) {
  std::vector<FileLine> out;
  const auto path = planFile(name);
  if (!path) {
    prompt_.show({"", missingText(name), shell::PromptIcon::Exclamation});
    noteMissingFile();
    return out;
  }
  const std::string countText = std::string(name) + " TAB数不正";
  try {
    for (const TextLine& line : fileLines(*path)) {
      if (!line.text) {
        prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", countText + " (" + std::to_string(line.number) + " 行目: Shift-JIS として読めません)",
                      shell::PromptIcon::Critical});
        continue;
      }
      const auto f = splitTabs(*line.text);
      if (std::find(counts.begin(), counts.end(), f.size()) == counts.end()) {
        prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", countText, shell::PromptIcon::Critical});
        continue;
      }
      out.push_back(convert(f));
    }
  } catch (const std::runtime_error& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", e.what(), shell::PromptIcon::Critical});
  }
  return out;
}

void EarthworkImport::readSlabsOnGround() {
  dk004_ = readDeductionFile("DK004.CSV", {6}, [](const auto& f) { return byPattern(f, "ttmmmx"); });
}

void EarthworkImport::readFootingSlabs() {
  dk005_ = readDeductionFile("DK005.CSV", {14, 15}, [](const auto& f) {
    // The pattern covers 13 fields and the push below adds the 14th, so both layouts give records
    // of the same length. The last field of either layout is not kept.
    FileLine l = byPattern(f, pattern({{T, 2}, {N, 1}, {M, 2}, {N, 8}}));
    // A 14-field line keeps "0" as its 14th field: only the longer layout carries it.
    l.fields.push_back(f.size() == 15 ? numberText(plan_link::leadingValue(f[13])) : "0");
    return l;
  });
}

void EarthworkImport::readFootingDeductions() {
  // The runs add up to the 28 fields demanded below; 27 are kept.
  const std::string p = pattern({{T, 6}, {M, 4}, {T, 1}, {M, 3}, {T, 2}, {M, 5}, {T, 1}, {M, 2}, {T, 1}, {M, 2}, {X, 1}});
  dk007_ = readDeductionFile("DK007.CSV", {28}, [p](const auto& f) { return byPattern(f, p); });
}

void EarthworkImport::readContinuousDeductions() {
  const std::string p = pattern({{T, 6}, {M, 11}, {T, 3}, {M, 3}, {T, 1}, {M, 1}, {X, 1}});
  dk008_ = readDeductionFile("DK008.CSV", {26}, [p](const auto& f) { return byPattern(f, p); });
}

void EarthworkImport::readBeamDeductions() {
  // The runs add up to 40 and no field is dropped.
  const std::string p =
      pattern({{T, 7}, {M, 4}, {T, 3}, {M, 4}, {T, 3}, {M, 7}, {T, 1}, {M, 5}, {T, 4}, {M, 2}});
  dk009_ = readDeductionFile("DK009.CSV", {40}, [p](const auto& f) { return byPattern(f, p); });
  // Set before the checks, so each early return leaves 0 and not the difference of a plan read
  // before.
  glSl_ = 0;
  std::error_code ec;
  const std::string ini = plan_ + ".ini";
  if (!std::filesystem::is_regular_file(settingsFile(), ec)) {
    prompt_.show({"", missingText(ini), shell::PromptIcon::Exclamation});
    noteMissingFile();
    return;
  }
  // A key without a value is one not found; a value that is no number is told, never read in
  // part: the heights below ground level all hang on it.
  const auto v = platform::config::IniFile(settingsFile(), platform::config::IniMode::Profile, platform::config::IniLinks::Refused).find("SoilStandInf", "SoilGlLine");
  const std::string value = v ? shell::trimSpaces(*v) : std::string();
  if (value.empty()) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "[" + ini + "] より GL－SL差 を取得できませんでした", shell::PromptIcon::Critical});
    return;
  }
  const auto mm = strictNumber(value);
  if (!mm) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "[" + ini + "] SoilGlLine の値が数値ではありません：" + value, shell::PromptIcon::Critical});
    return;
  }
  // The setting is in millimetres, the member in metres: 300 becomes 0.3.
  glSl_ = *mm / 1000;
}

void EarthworkImport::readOverallExcavations() {
  // Emptied before the file is looked for and outside the transaction below. A plan without the
  // file thus leaves no rows of another plan, and a failed import does not bring the old rows
  // back.
  db_.exec("DELETE FROM 土工事総掘ＣＳＶ");
  const auto path = planFile("DK010.CSV");
  if (!path) return;  // silent: older plans have no overall excavations
  auto round2 = [](std::string_view f) { return shell::Marume(plan_link::leadingValue(f), 2, 0); };
  auto money = [](double v) { return Value(platform::numeric::Currency::fromDouble(v)); };
  auto integer = [](std::string_view f) { return Value(static_cast<std::int64_t>(std::llround(plan_link::leadingValue(f)))); };
  // The file's rows go in together: a failing insert drops them all and is reported once.
  platform::db::TransactionScope tx(db_, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
  try {
    auto insert = db_.prepare(
        "INSERT INTO 土工事総掘ＣＳＶ (キー, ＩＤコード, 階, 面積, Ｘ寸法, Ｙ寸法, 深さ, 根切り数量, 周長, 山止, 名称, 空ｍ３, 形状)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    std::int64_t key = 0;
    for (const TextLine& line : fileLines(*path)) {
      // A line that could not be decoded becomes one of no fields and so fails the count check
      // below.
      const auto f = line.text ? splitTabs(*line.text) : std::vector<std::string>{};
      if (f.size() != 13) {
        prompt_.show({"", "DK010.CSV TAB数不正", shell::PromptIcon::None});
        continue;
      }
      const std::string name = shell::Mid_B(f[9], 1, 40);
      const std::string storey = f[1];
      if (shell::Len_B(storey) > 2) {
        // 階 holds two characters: a longer one would not be the storey the line meant.
        prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "DK010.CSV 階 が長すぎます 名称：" + name + " 階：" + storey, shell::PromptIcon::Critical});
        continue;
      }
      const double x = round2(f[3]), y = round2(f[4]);
      // Just the depth is divided by 1000; the area, the two sizes and the perimeter are taken in
      // the unit they have in the file.
      const double depth = shell::Marume(plan_link::leadingValue(f[5]) / 1000, 2, 0);
      const int shape = static_cast<int>(std::llround(plan_link::leadingValue(f[11])));
      std::string paddedStorey = storey;
      while (shell::Len_B(paddedStorey) < 2) paddedStorey += ' ';
      // The key advances just for accepted lines, so keys run from 1 without gaps. Shape 1 stores
      // the area as 0. The volume is computed from the rounded sizes, not read: depth 1.5, X 10
      // and Y 8 give 120.
      insert.executeWith({Value(++key), integer(f[0]), Value(paddedStorey), money(shape == 1 ? 0.0 : round2(f[2])),
                          money(x), money(y), money(depth), money(shell::Marume(depth * y * x, 2, 0)), money(round2(f[7])),
                          integer(f[8]), Value(name), integer(f[10]), Value(static_cast<std::int64_t>(shape))});
    }
    // Reached after the last line; an exception before this point leaves the transaction
    // uncommitted.
    tx.commit();
  } catch (const std::exception& e) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", std::string("DK010.CSV: ") + e.what(), shell::PromptIcon::Critical});
  }
}

// -- the section list ---------------------------------------------------------------------

namespace {
// A missing file gives an empty list without a message, since checkSectionFile does the telling.
// The kind is trimmed for the comparison but the fields are stored as read, so lookups have to
// trim them.
std::vector<SectionRow> sectionRows(const EarthworkImport& run, std::initializer_list<std::string_view> kinds) {
  std::vector<SectionRow> out;
  const auto path = run.planFile("断面リスト.CSV");
  if (!path) return out;
  for (const TextLine& line : fileLines(*path)) {
    if (!line.text) continue;
    auto f = splitTabs(*line.text);
    // Short lines are filled with empty fields so that the five read below exist.
    f.resize(std::max<std::size_t>(f.size(), 5));
    const std::string kind = shell::trimSpaces(f[0]);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
    out.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return out;
}

// The first match in file order wins when an entry is repeated. The pointer leads into rows and is
// valid just as long as that vector is unchanged.
const SectionRow* firstOf(const std::vector<SectionRow>& rows, std::string_view mark, std::string_view storey) {
  const std::string m = shell::trimRight(mark), s = shell::trimRight(storey);
  for (const SectionRow& r : rows)
    if (shell::trimRight(r.mark) == m && shell::trimRight(r.storey) == s) return &r;
  return nullptr;
}
}  // namespace

// Shows a message and nothing more: the import is not stopped here, and later lookups find empty
// lists.
void EarthworkImport::checkSectionFile() {
  if (!planFile("断面リスト.CSV"))
    prompt_.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [断面ﾘｽﾄ.csv] が見つかりません．", shell::PromptIcon::Critical});
}

void EarthworkImport::readSectionLists() {
  // Four kinds share this list, so beamListDepth must compare the kind as well as mark and storey.
  sectBeams_ = sectionRows(*this, {"FG", "FB", "G", "B"});
  sectSlabs_ = sectionRows(*this, {"FS"});
}

std::vector<SectionRow> EarthworkImport::sectionSlabs() const { return sectionRows(*this, {"S"}); }

// Reads the section file again at each call. For many slabs, load sectionSlabs once and use the
// overload that takes the rows.
double EarthworkImport::slabListThickness(std::string_view mark, std::string_view storey) const {
  return slabListThickness(sectionSlabs(), mark, storey);
}

double EarthworkImport::slabListThickness(const std::vector<SectionRow>& slabs, std::string_view mark, std::string_view storey) {
  const SectionRow* r = firstOf(slabs, mark, storey);
  // Converted to metres, so 200 gives 0.2, whereas footingSlabListThickness returns the listed
  // value undivided. A slab not listed gives 0, the same as a listed thickness of 0.
  return r ? plan_link::leadingValue(r->first) / 1000 : 0;
}

double EarthworkImport::footingSlabListThickness(std::string_view mark, std::string_view storey) const {
  const SectionRow* r = firstOf(sectSlabs_, mark, storey);
  return r ? plan_link::leadingValue(r->first) : 0;
}

// Searches the list filled by readSectionLists, which must have run before. The depth is returned
// as listed, without conversion to metres, and 0 stands for no entry.
double EarthworkImport::beamListDepth(std::string_view kind, std::string_view mark, std::string_view storey) const {
  const std::string k = shell::trimRight(kind), m = shell::trimRight(mark), s = shell::trimRight(storey);
  for (const SectionRow& r : sectBeams_)
    if (shell::trimRight(r.kind) == k && shell::trimRight(r.mark) == m && shell::trimRight(r.storey) == s)
      return plan_link::leadingValue(r.second);
  return 0;
}

// -- the rubble file ----------------------------------------------------------------------

namespace {
// The first height above 0 given the member (kind "F" a footing, any other a continuous footing).
std::optional<double> rubbleRow(const std::vector<RubbleRow>& rows, std::string_view kind, std::string_view mark) {
  // Rows without a positive height are passed over, not taken as the answer: with heights 0 and
  // 500 for the same mark, the second row is found. The rows' kind and mark were trimmed on
  // reading, so just the mark asked for is trimmed here.
  const std::string want = kind == "F" ? "F" : "N";
  const std::string m = shell::trimSpaces(mark);
  for (const RubbleRow& r : rows)
    if (r.kind == want && r.mark == m && r.height > 0) return r.height;
  return std::nullopt;
}
}  // namespace

std::vector<RubbleRow> EarthworkImport::rubbleRows() const {
  std::vector<RubbleRow> out;
  const auto path = planFile("ラップル.CSV");
  if (!path) return out;
  for (const TextLine& line : fileLines(*path)) {
    if (!line.text) continue;
    auto f = splitTabs(*line.text);
    // Filled up so that a line with missing fields can still be indexed below.
    f.resize(std::max<std::size_t>(f.size(), 4));
    out.push_back({shell::trimSpaces(f[0]), shell::trimSpaces(f[1]), plan_link::leadingValue(shell::trimSpaces(f[2]))});
  }
  return out;
}

bool EarthworkImport::rubbleExists(const std::vector<RubbleRow>& rows, std::string_view kind, std::string_view mark) {
  return rubbleRow(rows, kind, mark).has_value();
}

double EarthworkImport::rubbleValue(const std::vector<RubbleRow>& rows, std::string_view kind, std::string_view mark) {
  const auto v = rubbleRow(rows, kind, mark);
  // Metres from the listed millimetres: 500 gives 0.5. As heights of 0 are not matched, a result
  // of 0 means that the member has no rubble.
  return v ? *v / 1000 : 0;
}

// This form and the matching rubbleValue read the file at each call; the overloads taking rows
// avoid that in a loop.
bool EarthworkImport::rubbleExists(std::string_view kind, std::string_view mark) const {
  return rubbleExists(rubbleRows(), kind, mark);
}

double EarthworkImport::rubbleValue(std::string_view kind, std::string_view mark) const {
  return rubbleValue(rubbleRows(), kind, mark);
}

}  // namespace estimator::earthwork::plan_import

namespace estimator::earthwork::plan_import {

void EarthworkImport::readPlanResults() {
  namespace pi = ::estimator::plan_link::import;
  plan_records_ = {};
  plan_records_.footings = pi::Read_CSV_Kiso(folder_, plan_, prompt_);
  plan_records_.continuous = pi::Read_CSV_RenzokuKiso(folder_, plan_, prompt_);
  plan_records_.beams = pi::Read_CSV_Hari(folder_, plan_, prompt_);
  plan_records_.footingSlabs = pi::Read_CSV_Syoban(folder_, plan_, prompt_);
  plan_records_.floors = pi::Read_CSV_Yuka(folder_, plan_, prompt_);
  // Maps each id to a pointer into the record lists, so the maps must be rebuilt whenever those
  // lists are replaced or resized. On a repeated id emplace keeps the first record.
  auto index = [](const std::vector<std::vector<std::string>>& records, std::map<long long, const std::vector<std::string>*>& out) {
    out.clear();
    for (const auto& r : records)
      if (!r.empty()) out.emplace(std::llround(plan_link::leadingValue(r[0])), &r);
  };
  index(plan_records_.beams, beamLines_);
  index(plan_records_.footingSlabs, footingSlabLines_);
  // The records are held to the file's full width, so a line too short to carry the beam's
  // width flag (an older calculation's) is told apart by the line as it stands in the file.
  shortBeamLines_.clear();
  const auto beamFile = pi::resultFile(folder_, plan_, "_梁.CSV");
  // Without a file or records there is nothing to compare, and the set stays empty as cleared
  // above.
  if (beamFile.empty() || plan_records_.beams.empty()) return;
  // Position of the record that belongs to the current line. It advances just on lines that are
  // not blank, which pairs the raw lines with the records in order; counting blank ones would mark
  // the wrong beams.
  std::size_t at = 0;
  for (const std::string& line : pi::readResultLines(beamFile)) {
    if (shell::isBlankText(line)) continue;
    // Keeps the index inside the records when the file has more lines than were read as beams.
    if (at == plan_records_.beams.size()) break;
    // Fields are one more than tabs: 39 tabs make 40 fields. The set holds addresses of records,
    // so membership is asked with a pointer to the record itself, not a copy.
    if (static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1 < kBeamWidthFlagField)
      shortBeamLines_.insert(&plan_records_.beams[at]);
    ++at;
  }
}

}  // namespace estimator::earthwork::plan_import
