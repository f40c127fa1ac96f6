/*
 * Reads the start files of a data folder into one StartRead and offers lookups over the result.
 * readStartData runs the storeys first, because section lines are matched against the storeys
 * already kept, then the sections, and the master lists only when every default section was found.
 * Trouble has two levels: refuse or a thrown Malformed abandons the whole read, while a line that
 * is merely passed over adds a text to `dropped` and reading goes on. The helpers at the bottom
 * search the loaded masters and storeys and change nothing.
 */
#include "planeditor/model/start_files.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "planeditor/model/start_args.h"
#include "platform/files/disk/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace planeditor::model {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultStartMark = "無";

// A malformed line: the read stops and nothing is kept.
struct Malformed {
  // Becomes the text of StartFileError in readStartData, so it has to name the file by itself.
  std::string message;
};

std::string where(const std::string& file, std::size_t line) { return file + " " + std::to_string(line) + "行目"; }

// Callers pass the loop index plus 1, so the user sees lines counted from 1.
[[noreturn]] void refuse(const std::string& file, std::size_t line, const std::string& why) {
  throw Malformed{where(file, line) + ": " + why};
}

std::string_view trimmedBlanks(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  // Some non-blank character is known to exist here, so the second search cannot fail. Only spaces
  // and TABs are trimmed, not full-width blanks.
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Counts code points, not bytes: "1階" is 2 although it takes 4 bytes in UTF-8. The loop ends
// because nextCodePoint moves pos forward.
std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0, pos = 0;
  while (pos < utf8.size()) {
    platform::text::nextCodePoint(utf8, pos);
    ++n;
  }
  return n;
}

bool sameAsText(std::string_view a, std::string_view b) {
  return platform::text::collationKey(a) == platform::text::collationKey(b);
}

// A 16-bit integer from a real, halves to even; nullopt when it does not fit.
std::optional<int> toInt16(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
  // The range is tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
  // does not. Callers pass finite values only, which the cast below relies on.
  if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
  return static_cast<int>(r);
}

// The number the text begins with (blanks first skipped, a sign, digits, a decimal part);
// 0 when it begins with none.
double leadingNumber(std::string_view s) {
  // Unlike numericValue, this accepts trailing text: " -12.5abc" gives -12.5, and "1e3" gives 1
  // because an exponent is not scanned.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::size_t end = i;
  if (end < s.size() && (s[end] == '+' || s[end] == '-')) ++end;
  const std::size_t digits = end;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  if (end < s.size() && s[end] == '.') {
    ++end;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  }
  // No digit was seen: the scan stopped right after the sign, or after a lone point. Thus "-", "."
  // and "+." give 0, while ".5" and "5." go on to be converted.
  if (end == digits || (end == digits + 1 && s[digits] == '.')) return 0;
  std::string_view number = s.substr(i, end - i);
  // from_chars does not accept a leading plus sign.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double v = 0;
  std::from_chars(number.data(), number.data() + number.size(), v);
  return v;
}

struct LineReader {
  std::string file;
  std::vector<std::string> lines;
};

// Gives nullopt when no regular file stands at the name, and throws Malformed when one is there
// but cannot be read or decoded. The caller decides what absence means: readFloors and
// readSections refuse, readMasters stops quietly.
std::optional<LineReader> readLines(const fs::path& folder, const std::string& name) {
  const fs::path path = folder / name;
  std::error_code ec;
  // symlink_status looks at the name itself, so a link counts as a missing file even when it
  // points to a regular one.
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return std::nullopt;
  // A file of the set: a link put at its name meanwhile is never followed, nor what is no file
  // waited on.
  const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(path, std::numeric_limits<std::size_t>::max());
  if (!bytes) throw Malformed{name + ": 読めません"};
  try {
    return LineReader{name, platform::text::cp932LinesOf(*bytes, path)};
  } catch (const platform::text::MalformedText& e) {
    throw Malformed{name + ": " + e.what()};
  } catch (const std::exception& e) {
    // Other failures of the decoding are also turned into Malformed, the one type readStartData
    // catches.
    throw Malformed{name + ": " + e.what()};
  }
}

// --- Storey file --------------------------------------------------------------------------------

void readFloors(const fs::path& folder, const LayerLookup& layers, StartRead& out) {
  const auto file = readLines(folder, kStoreyFile);
  if (!file) throw Malformed{std::string(kStoreyFile) + ": ファイルがありません"};
  const auto divider = layers.plan("画層区切層");
  const auto reference = layers.plan("参照層");
  // Strictly between the two bounds. If either bound layer is missing from the plan, this is false
  // for every number and every storey line is passed over.
  auto between = [&](std::optional<int> n) { return n && divider && reference && *n > *divider && *n < *reference; };
  for (std::size_t i = 0; i < file->lines.size(); ++i) {
    const std::string& line = file->lines[i];
    const std::string vert = tabField(line, 0), floor = tabField(line, 1), heightText = tabField(line, 2);
    const auto height = numericValue(heightText);
    // The height is checked before the layers, so a bad height refuses the read even on a line
    // whose storey would have been passed over.
    if (!height) refuse(file->file, i + 1, "階高が数値ではありません (" + heightText + ")");
    const auto mark = layers.plan(floor + "_mark層");
    const auto element = layers.plan(floor + "_element層");
    const auto soil = layers.soil ? layers.soil(floor) : std::nullopt;
    // Both plan layers must exist within the bounds, though only the mark layer's number is stored
    // with the storey.
    if (!between(mark) || !between(element)) {
      out.dropped.push_back(where(file->file, i + 1) + ": 階 " + floor + " の画層がありません");
      continue;
    }
    // The earthwork layer's number comes from the other drawing's lookup but is held to the same
    // two plan bounds.
    if (!between(soil)) {
      out.dropped.push_back(where(file->file, i + 1) + ": 階 " + floor + " の土工事画層がありません");
      continue;
    }
    const int index = static_cast<int>(out.data.floors.size());
    out.data.floors.push_back({vert, floor, *mark, *height});
    out.data.soilFloors.push_back({vert, floor, *height, *soil, index + 1});
  }
}

// --- Section lists --------------------------------------------------------------------------------

// The default-entry flags: F, C, G, B, FG, FB, W, S, FS.
constexpr const char* kDefaultCodes[] = {"F", "C", "G", "B", "FG", "FB", "W", "S", "FS"};

// A view of one line for the duration of its reading. It holds references into the LineReader, so
// it must not outlive it. Its column numbers count from 1, one more than tabField's.
struct SectionLine {
  const std::string& file;
  std::size_t lineNo;
  const std::string& line;

  std::string field(int number) const { return tabField(line, number - 1); }
  // Numeric, or (emptyIsZero) empty.
  std::optional<double> number(int n, bool emptyIsZero) const {
    // A nullopt from here leads to the line being passed over, whereas integer() below refuses the
    // whole read. A column that may be empty still has to be numeric when it holds something.
    const std::string f = field(n);
    if (emptyIsZero && trimmedBlanks(f).empty()) return 0.0;
    return numericValue(f);
  }
  int integer(double v) const {
    const auto i = toInt16(v);
    if (!i) refuse(file, lineNo, "整数の値が範囲外です");
    return *i;
  }
  // Lenient about the text: an empty column 10 or one that starts with no number gives 0. A number
  // outside 16 bits still refuses the read.
  int structureType() const { return integer(std::nearbyint(leadingNumber(field(10)))); }
};

// The entry's fields after its head; false when the line fails its list's checks.
bool readSectionFields(const SectionLine& l, int list, start::SectionEntry& e) {
  // Appends columns from..to in order and stops at the first bad one, so v[0] is always column
  // `from`. The values are used only after it returned true.
  auto numbers = [&](int from, int to, bool emptyIsZero, std::vector<double>& into) {
    for (int n = from; n <= to; ++n) {
      const auto v = l.number(n, emptyIsZero);
      if (!v) return false;
      into.push_back(*v);
    }
    return true;
  };
  std::vector<double> v;
  switch (list) {
    case start::kFootingList: {
      const auto shape = l.number(4, false);
      if (!shape || !numbers(5, 10, true, v)) return false;
      e.type = l.integer(*shape);
      // A shape that fits 16 bits but is outside 1 to 10 falls back to 1, so 12 becomes 1, while
      // 40000 has already refused the read in integer().
      if (e.type < 1 || e.type > 10) e.type = 1;
      // Columns are regrouped, not copied straight: if columns 5 to 10 hold 1, 2, 3, 4, 5, 6, the
      // sizes become 1, 4, 2, 5, 3, 6.
      e.sizes = {v[0], v[3], v[1], v[4], v[2], v[5]};
      return true;
    }
    case start::kPlrList: {
      const auto shape = l.number(4, false);
      if (!shape || !numbers(5, 8, true, v)) return false;
      e.type = l.integer(*shape);
      if (e.type < 1 || e.type > 6) e.type = 1;
      // Columns 5 to 8 holding 1, 2, 3, 4 are stored as 1, 3, 2, 4.
      e.sizes = {v[0], v[2], v[1], v[3]};
      e.structureType = l.structureType();
      return true;
    }
    case start::kBmList: {
      // Empty columns are not taken as zero here, so one blank among columns 4 to 8 drops the
      // line.
      if (!numbers(4, 8, false, v)) return false;
      const auto beamClass = l.number(9, false);
      if (!beamClass) return false;
      e.type = l.integer(*beamClass);
      if (e.type < 0 || e.type > 3) e.type = 0;
      e.sizes = v;
      e.structureType = l.structureType();
      return true;
    }
    case start::kWalList:
      if (!numbers(4, 4, false, v)) return false;
      e.sizes = v;
      e.structureType = l.structureType();
      return true;
    case start::kFlrList:
      if (!numbers(4, 5, false, v)) return false;
      e.sizes = v;
      e.structureType = l.structureType();
      return true;
    case start::kBsFlrList:
      if (!numbers(4, 5, false, v)) return false;
      e.sizes = v;
      return true;
    case start::kContFootingList:
      e.text = l.field(4);
      if (trimmedBlanks(e.text).empty()) return false;
      // Here a column that is empty or not numeric counts as 0 and never fails the line. The loop
      // yields exactly six sizes, which the indexes below need.
      for (int n = 5; n <= 10; ++n) e.sizes.push_back(numericValue(l.field(n)).value_or(0));
      // A positive column 10 replaces column 7 and clears column 8: with 200, 150 and 250 in
      // columns 7, 8 and 10, sizes[2] becomes 250 and sizes[3] becomes 0.
      if (e.sizes[5] > 0) {
        e.sizes[2] = e.sizes[5];
        e.sizes[3] = 0;
      }
      return true;
    case start::kStepList:
      e.text = l.field(4);
      return !trimmedBlanks(e.text).empty() && numbers(5, 6, false, v);
    case start::kParaList:
      e.text = l.field(4);
      if (trimmedBlanks(e.text).empty() || !numbers(5, 10, false, v)) return false;
      // Odd columns first, then even ones: 1 to 6 in columns 5 to 10 are stored as 1, 3, 5, 2, 4,
      // 6.
      e.sizes = {v[0], v[2], v[4], v[1], v[3], v[5]};
      return true;
    case start::kSleeveList: {
      const std::string f4 = l.field(4);
      if (trimmedBlanks(f4).empty()) return false;
      const auto d = numericValue(f4);
      // An empty diameter only drops the line, but one with text that is no number stops the whole
      // read.
      if (!d) refuse(l.file, l.lineNo, "スリーブの径が数値ではありません (" + f4 + ")");
      e.sizes = {*d};
      return true;
    }
    case start::kFitList:
      if (!numbers(4, 7, false, v)) return false;
      e.sizes = v;
      return true;
  }
  return false;
}

void readSections(const fs::path& folder, StartRead& out) {
  const auto file = readLines(folder, kSectionListFile);
  if (!file) throw Malformed{std::string(kSectionListFile) + ": ファイルがありません"};
  bool flags[std::size(kDefaultCodes)] = {};
  for (std::size_t i = 0; i < file->lines.size(); ++i) {
    const SectionLine l{file->file, i + 1, file->lines[i]};
    start::SectionEntry e;
    e.kindCode = l.field(1);
    e.mark = l.field(2);
    const std::string floorText = l.field(3);
    // Needs the storeys from readFloors: the index it returns is a position in that list, or -1
    // when no storey matches, and such an entry is still kept.
    const auto kind = sectKindFloor(e.kindCode, floorText, out.data.floors);
    if (!kind) {
      out.dropped.push_back(where(l.file, l.lineNo) + ": 種別 " + e.kindCode + " / 階 " + floorText + " は読み込めません");
      continue;
    }
    // Notes that a default line for this kind is present, before its values are read. The kind
    // code must match exactly, while the mark is compared by collation key.
    if (sameAsText(e.mark, kDefaultStartMark))
      for (std::size_t f = 0; f < std::size(kDefaultCodes); ++f)
        if (e.kindCode == kDefaultCodes[f]) flags[f] = true;
    // For these two lists column 3 is a whole number kept as the type, not a storey: "3.0" gives
    // 3, while "3.5" and "40000" refuse the read.
    if (kind->list == start::kSleeveList || kind->list == start::kFitList) {
      const auto n = numericValue(floorText);
      if (!n || *n != std::trunc(*n) || !toInt16(*n)) refuse(l.file, l.lineNo, "3列目が整数ではありません (" + floorText + ")");
      e.type = static_cast<int>(*n);
    } else {
      e.floorText = floorText;
      e.floorIdx = kind->floorIdx;
    }
    if (!readSectionFields(l, kind->list, e)) {
      out.dropped.push_back(where(l.file, l.lineNo) + ": " + e.kindCode + e.mark + " の値が不正です");
      continue;
    }
    out.data.sections[kind->list].push_back(std::move(e));
  }
  // One missing default is enough to clear this, which makes readStartData skip the masters. The
  // loop still goes through all codes so that each missing one is reported.
  out.data.defaultsComplete = true;
  for (std::size_t f = 0; f < std::size(kDefaultCodes); ++f) {
    if (flags[f]) continue;
    out.data.defaultsComplete = false;
    out.dropped.push_back(std::string(kSectionListFile) + ": " + kDefaultCodes[f] + " の既定 (無) の断面がありません");
  }
}

// --- Master lists ----------------------------------------------------------------------------------

void readMasters(const fs::path& folder, StartRead& out) {
  struct MasterFile {
    const char* name;
    std::vector<start::MasterEntry>* list;
    bool skipEmptyText;
  };
  start::MasterLists& m = out.data.masters;
  // The order matters, since a missing file ends the reading of those after it. A null list marks
  // the file that supplies a single number instead of entries.
  const MasterFile files[] = {{"型枠仕様.csv", &m.lists[start::kFormList], true},
                              {"鉄筋材種.csv", &m.lists[start::kBarList], false},
                              {"ｺﾝｸﾘｰﾄ強度.csv", &m.lists[start::kConcList], false},
                              {"ﾒｯｼｭ.csv", &m.lists[start::kMeshList], false},
                              {"区分.csv", &m.kubun, false},
                              {"ボーダー.csv", nullptr, false}};
  for (const MasterFile& f : files) {
    const auto file = readLines(folder, f.name);
    if (!file) {
      out.dropped.push_back(std::string(f.name) + ": ファイルがないため、これ以降のマスターは読み込まれません");
      // Lists read before the missing file stay filled, and the read as a whole still succeeds.
      return;
    }
    for (const std::string& line : file->lines) {
      if (!f.list) {
        // Each numeric first field overwrites the one before, so the last numeric line wins; other
        // lines are ignored.
        if (const auto v = numericValue(tabField(line, 0))) m.borderValue = *v;
        continue;
      }
      start::MasterEntry e{tabField(line, 0), tabField(line, 1)};
      if (f.skipEmptyText && e.text.empty()) continue;
      f.list->push_back(std::move(e));
    }
  }
}

}  // namespace

// In "a", TAB, TAB, "c", field 1 is empty and field 2 is "c". An empty field and a missing one
// give the same result, so callers cannot tell a short line from a blank column.
std::string tabField(std::string_view line, int n) {
  if (n < 0) return {};
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const auto tab = line.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  const auto end = line.find('\t', start);
  return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::optional<double> numericValue(std::string_view text) {
  std::string_view s = trimmedBlanks(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // One plus sign was removed for from_chars; a second one is refused, as is a text of blanks
  // only.
  if (s.empty() || s.front() == '+') return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "12m" is no number, though "1e3" reads as 1000. from_chars
  // also understands "inf" and "nan", which the finite test keeps out; toInt16 depends on that.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<KindFloor> sectKindFloor(std::string_view kindCode, std::string_view floorText,
                                       const std::vector<start::FloorInf>& floors) {
  struct Code {
    const char* code;
    int list;
    int match;  // 0 vertical name, 1 floor name, 2 none
  };
  constexpr Code kCodes[] = {{"F", start::kFootingList, 0}, {"C", start::kPlrList, 0},   {"FG", start::kBmList, 1},
                             {"FB", start::kBmList, 1},     {"G", start::kBmList, 1},    {"B", start::kBmList, 1},
                             {"W", start::kWalList, 0},     {"S", start::kFlrList, 1},   {"FS", start::kBsFlrList, 1},
                             {"N", start::kContFootingList, 0}, {"K", start::kStepList, 0}, {"Z", start::kParaList, 0},
                             {"Y", start::kSleeveList, 2},  {"X", start::kFitList, 2}};
  for (const Code& c : kCodes) {
    // The whole code is compared, so "FG" never falls into the row for "F".
    if (kindCode != c.code) continue;
    // Returned before the length test, because column 3 of these kinds is a number that may well
    // have three digits.
    if (c.match == 2) return KindFloor{c.list, -1};
    // "B1" passes and "B1F" does not, even if a storey bears that name.
    if (characterCount(floorText) >= 3) return std::nullopt;
    for (std::size_t i = 0; i < floors.size(); ++i) {
      const std::string& name = c.match == 0 ? floors[i].vertName : floors[i].floorName;
      // With two storeys of equal names, the first one is taken.
      if (sameAsText(name, floorText)) return KindFloor{c.list, static_cast<int>(i)};
    }
    return KindFloor{c.list, -1};
  }
  return std::nullopt;
}

std::variant<StartRead, StartFileError> readStartData(const fs::path& dataFolder, const LayerLookup& layers) {
  StartRead out;
  try {
    readFloors(dataFolder, layers, out);
    readSections(dataFolder, out);
    if (out.data.defaultsComplete)
      readMasters(dataFolder, out);
    else
      out.dropped.push_back("既定の断面が揃っていないため、マスターは読み込まれません");
  } catch (const Malformed& e) {
    // `out` may be partly filled by now; returning the error instead discards it, which keeps the
    // read all or nothing.
    return StartFileError{e.message};
  }
  return out;
}

std::string droppedLinesMessage(const std::vector<std::string>& dropped) {
  if (dropped.empty()) return {};
  std::string text = "次の行は読み込まれませんでした。";
  for (const std::string& d : dropped) text += "\n" + d;
  return text;
}

int listIdx(const start::MasterLists& masters, int listKind, std::string_view code) {
  if (listKind < start::kFormList || listKind > start::kConcList) return -1;
  const auto& list = masters.lists[listKind];
  // Searched from the end so that the last of several entries with the same code is found.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    if (list[i].code == code) return i;
  return -1;
}

std::string listName(const start::MasterLists& masters, int listKind, int position) {
  if (listKind < start::kFormList || listKind > start::kConcList) return {};
  const auto& list = masters.lists[listKind];
  // A -1 from listIdx may be passed straight in and gives an empty name.
  if (position < 0 || position >= static_cast<int>(list.size())) return {};
  return list[position].code;
}

FloorOfLayer flrIdxByLayer(const std::vector<start::FloorInf>& floors, std::string_view layerName) {
  FloorOfLayer out;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    // The underscore keeps storey "1" from matching "10_mark層". The comparison is byte for byte,
    // unlike the storey match in sectKindFloor.
    const std::string prefix = floors[i].floorName + "_";
    if (layerName.substr(0, prefix.size()) == prefix) {
      out.index = static_cast<int>(i);
      return out;
    }
    // Reached only for storeys that did not match: with heights 3, 4 and 5 and a match on the
    // third, the level is 7 and the index 2. A match on the first gives level 0.
    out.level += floors[i].height;
  }
  out.index = 0;
  return out;
}

}  // namespace planeditor::model
