/*
 * Keeps the old pile list's fixed-width layout, moves its records between 杭リスト, line images and
 * the cells of a grid, and counts the faults in them. kFields is the one source of cell positions:
 * the record layout, the column lookup and the grid reader draw on it. KuiList_Load brings table
 * rows or grid rows into the same OldPileRecord order, so KuiList_Validate works alike on both.
 * Its result is a count of broken rules, not of records.
 */
#include "estimator/checks/piles/old_pile_list.h"

#include <algorithm>

#include "estimator/checks/validators.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::checks::piles {

namespace {

// Fields follow one another without a gap: 杭径１ starts at cell 7 with width 4, so 杭径２ starts at 11,
// and 77 is the last cell. Widening one field moves the start of those after it. A key class of -1
// keeps 区分Ｐ１ out of the record layout.
const std::vector<OldPileField> kFields = {
    {"区分Ｐ１", 1, 2, -1, false},      {"杭名", 3, 4, 0, false},          {"杭径１", 7, 4, 1, true},
    {"杭径２", 11, 4, 1, true},         {"杭径３", 15, 4, 1, true},        {"高さ１", 19, 4, 1, true},
    {"高さ２", 23, 4, 1, true},         {"主筋頭径", 27, 2, 1, true},      {"主筋頭本数", 29, 2, 1, true},
    {"主筋脚径", 31, 2, 1, true},       {"主筋脚本数", 33, 2, 1, true},    {"継手長さ", 35, 3, 6, true},
    {"杭頭主筋長さ", 38, 5, 6, true},   {"杭頭ＨＰ定着", 43, 5, 6, true},  {"ハツリ", 48, 4, 1, true},
    {"ＨＰ頭径", 52, 2, 1, true},       {"ＨＰ頭ピッチ", 54, 3, 1, true},  {"ＨＰ脚径", 57, 2, 1, true},
    {"ＨＰ脚ピッチ", 59, 3, 1, true},   {"ＳＰ", 62, 2, 1, true},          {"補強径", 64, 2, 1, true},
    {"補強フープ", 66, 4, 1, true},     {"ＳＰピッチ", 70, 4, 1, true},    {"主筋定着", 74, 3, 6, true},
    {"ＨＳ", 77, 1, 1, true},
};

// The check's record order of the table columns.
const char* const kRecordColumns[kOldFieldCount] = {
    "杭名", "杭径１", "杭径２", "杭径３", "主筋頭径", "主筋頭本数", "主筋脚径", "主筋脚本数", "継手長さ", "杭頭主筋長さ",
    "杭頭ＨＰ定着", "ハツリ", "ＨＰ頭径", "ＨＰ頭ピッチ", "ＨＰ脚径", "ＨＰ脚ピッチ", "ＳＰ", "補強径", "補強フープ",
    "ＳＰピッチ", "主筋定着", "ＨＳ", "高さ１", "高さ２"};

// Two characters wide, with a leading space for one digit. diameter() compares the text as it
// stands, so " 9" is accepted and "9" is not.
const char* const kDiameters[] = {" 6", " 9", "10", "13", "16", "19", "22", "25", "28", "29", "32", "35", "38", "41", "51"};

// The search result is dereferenced directly, so the column has to be one of kFields, as the names
// in kRecordColumns are.
const OldPileField& fieldOf(const char* column) {
  return *std::find_if(kFields.begin(), kFields.end(), [&](const OldPileField& f) { return std::string_view(f.column) == column; });
}

bool given(const std::string& s) { return !shell::isBlankText(s); }

bool number(const std::string& s) { return !given(s) || Fld_NumChkNonZero(s, static_cast<int>(s.size())); }

// w is the field's width. With w at 3, "120" passes as a number and "40D" because "40" is one
// before the closing D; "4D" is too short. Blank passes, as in the other field tests.
bool numberOrD(const std::string& s, int w) {
  if (!given(s)) return true;
  if (static_cast<int>(s.size()) < w) return false;
  if (Fld_NumChkNonZero(s.substr(0, std::size_t(w)), w)) return true;
  return s[std::size_t(w - 1)] == 'D' && Fld_NumChkNonZero(s.substr(0, std::size_t(w - 1)), w - 1);
}

bool diameter(const std::string& s) {
  return !given(s) || std::any_of(std::begin(kDiameters), std::end(kDiameters), [&](const char* d) { return s == d; });
}

// Blank text, characters other than digits and more than nine digits give 0; the length limit
// keeps std::stol within a 32-bit long.
long wholeNumber(const std::string& s) {
  const std::string t = shell::trimSpaces(s);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }) || t.size() > 9) return 0;
  return std::stol(t);
}

}  // namespace

const std::vector<OldPileField>& oldPileFields() { return kFields; }

// The upper bound is exclusive: cell 10 is the last of 杭径１ and 11 belongs to 杭径２. Cells outside 1
// to 77 give nullptr.
const OldPileField* oldPileFieldAt(int column) {
  for (const OldPileField& f : kFields)
    if (column >= f.first && column < f.first + f.width) return &f;
  return nullptr;
}

const shell::records::RecordLayout& oldPileRecordLayout() {
  static const shell::records::RecordLayout layout = [] {
    shell::records::RecordLayout l;
    l.cells = kOldPileRecordWidth;
    l.firstInputCell = 3;
    shell::records::RecordLine line;
    line.codeLetters = "P1";
    line.lastInputCell = kOldPileRecordWidth;
    for (const OldPileField& f : kFields) {
      if (f.keyClass < 0) continue;  // the category: the code letters
      shell::records::RecordField r;
      r.column = f.column;
      r.first = f.first;
      r.width = f.width;
      r.keyClass = f.keyClass;
      r.justify = f.rightOnEnter ? shell::records::Justify::Always : shell::records::Justify::Never;
      line.fields.push_back(r);
    }
    l.lines = {line};
    return l;
  }();
  return layout;
}

std::vector<std::u32string> readOldPileImages(platform::db::Connection& project) {
  const auto& layout = oldPileRecordLayout();
  const auto stored = shell::records::storedFields(layout);
  std::vector<std::u32string> images;
  for (const auto& r : project.query("SELECT * FROM 杭リスト ORDER BY キー")) {
    std::vector<std::string> values;
    for (const auto& f : stored) values.push_back(platform::db::asText(r[f.field->column]));
    images.push_back(shell::records::encodeRecord(layout, values).front());
  }
  return images;
}

void writeOldPileImages(platform::db::Connection& project, const std::vector<std::u32string>& images) {
  const auto stored = shell::records::storedFields(oldPileRecordLayout());
  // ?1 is the key and P1 a literal, so the first stored field binds to ?2. Names and marks grow in
  // the same loop to stay in step.
  std::string columns = "キー, 区分Ｐ１", marks = "?1, 'P1'";
  int n = 1;
  for (const auto& f : stored) {
    columns += ", \"" + f.field->column + "\"";
    marks += ", ?" + std::to_string(++n);
  }
  // The delete and the inserts share one transaction, committed after the last insert, since the
  // table is rewritten as a whole.
  platform::db::TransactionScope tx(project);
  project.exec("DELETE FROM 杭リスト");
  auto insert = project.prepare("INSERT INTO 杭リスト (" + columns + ") VALUES (" + marks + ")");
  std::int64_t key = 0;
  for (const std::u32string& image : images) {
    const std::vector<std::string> values = shell::records::decodeLine(stored, image);
    std::string all;
    for (const std::string& v : values) all += v;
    // Blank images are dropped before the key is raised, so a blank between two filled ones leaves
    // keys 1 and 2.
    if (shell::isBlankText(all)) continue;
    std::vector<platform::db::Value> args{platform::db::Value(++key)};
    for (const std::string& v : values) args.emplace_back(v);
    insert.executeWith(args);
  }
  tx.commit();
}

std::vector<OldPileRecord> KuiList_Load(platform::db::Connection& project) {
  std::vector<OldPileRecord> out;
  for (const auto& r : project.query("SELECT * FROM 杭リスト ORDER BY キー")) {
    OldPileRecord rec;
    for (int i = 0; i < kOldFieldCount; ++i) rec[std::size_t(i)] = platform::db::asText(r[kRecordColumns[i]]);
    out.push_back(std::move(rec));
  }
  return out;
}

std::vector<OldPileRecord> KuiList_Load(const GridCells& cells, int rows) {
  std::vector<OldPileRecord> out;
  if (!cells) return out;
  for (int row = 1; row <= rows; ++row) {
    OldPileRecord rec;
    for (int i = 0; i < kOldFieldCount; ++i) {
      const OldPileField& f = fieldOf(kRecordColumns[i]);
      std::string s;
      for (int c = f.first; c < f.first + f.width; ++c) {
        const std::string cell = cells(row, c);
        // An empty cell becomes a space so that the field keeps its width: an empty cell and "9"
        // give " 9", the form diameter() accepts.
        s += cell.empty() ? " " : cell;
      }
      rec[std::size_t(i)] = std::move(s);
    }
    out.push_back(std::move(rec));
  }
  return out;
}

long KuiList_Validate(platform::db::Connection& project, const std::vector<OldPileRecord>& records) {
  // Only the P1 entries are removed, and an empty record list leaves them standing.
  if (!records.empty()) project.exec("DELETE FROM エラーリスト WHERE 区分 = 'P1'");
  long faults = 0;
  const auto fail = [&](bool bad) { faults += bad ? 1 : 0; };
  for (const OldPileRecord& r : records) {
    std::string all;
    for (const std::string& f : r) all += f;
    if (shell::isBlankText(all)) continue;
    // The field rules, in the record's order.
    for (int f : {Dia1, Dia2, Dia3, Height1, Height2}) fail(!number(r[std::size_t(f)]));
    fail(!diameter(r[HeadDia]));
    fail(!number(r[HeadCount]));
    fail(!diameter(r[FootDia]));
    fail(!number(r[FootCount]));
    fail(!numberOrD(r[Lap], 3));
    fail(!numberOrD(r[HeadBarLength], 5));
    fail(!numberOrD(r[HeadHoopAnchor], 5));
    fail(!number(r[Chipping]));
    fail(!diameter(r[HoopHeadDia]));
    fail(!number(r[HoopHeadPitch]));
    fail(!diameter(r[HoopFootDia]));
    fail(!number(r[HoopFootPitch]));
    fail(!number(r[Spacer]));
    fail(!diameter(r[ExtraDia]));
    fail(!number(r[ExtraPitch]));
    fail(!number(r[SpacerPitch]));
    fail(!numberOrD(r[Anchor], 3));
    fail(!number(r[Places]));
    // The rules across fields.
    if (!given(r[KuiName]))
      fail(true);
    else
      fail(!given(r[Dia1]) || !given(r[HeadDia]) || !given(r[HeadCount]) || !given(r[FootDia]) || !given(r[FootCount]));
    // With equal diameters the head may not have fewer bars than the foot: 12 at the head and 14
    // at the foot is a fault, 14 and 12 is not.
    if (shell::trimSpaces(r[HeadDia]) == shell::trimSpaces(r[FootDia])) fail(wholeNumber(r[HeadCount]) < wholeNumber(r[FootCount]));
    fail(given(r[Dia3]) && !given(r[Height1]));
    fail(given(r[HoopHeadDia]) != given(r[HoopHeadPitch]));
    fail(given(r[HoopFootDia]) != given(r[HoopFootPitch]));
    fail(given(r[ExtraDia]) != given(r[ExtraPitch]));
    fail(given(r[Spacer]) && !given(r[SpacerPitch]));
    fail(shell::trimSpaces(r[HeadCount]) != shell::trimSpaces(r[FootCount]) && !given(r[HeadBarLength]));
    fail((shell::trimSpaces(r[HoopHeadPitch]) != shell::trimSpaces(r[HoopFootPitch]) ||
          shell::trimSpaces(r[HoopHeadDia]) != shell::trimSpaces(r[HoopFootDia])) &&
         !given(r[HeadHoopAnchor]));
    // The count includes the record itself, hence more than 1. Two records with the same name give
    // two faults.
    if (given(r[KuiName]))
      fail(std::count_if(records.begin(), records.end(), [&](const OldPileRecord& o) { return o[KuiName] == r[KuiName]; }) > 1);
  }
  return faults;
}

long KuiList_Check(platform::db::Connection& project, int source, const GridCells& cells, int rows) {
  return KuiList_Validate(project, source != 0 ? KuiList_Load(project) : KuiList_Load(cells, rows));
}

}  // namespace estimator::checks::piles
