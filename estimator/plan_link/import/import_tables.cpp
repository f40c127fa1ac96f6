/*
 * Decodes CP932 result files, cuts their lines at tabs into records of fixed length and builds the
 * tables the converters search. The section-list and member-index readers pick fields out of those
 * records by position, while the storey tables come from rows handed in. The searches walk a table
 * from the front, let the first match decide and answer with blanks, "1", false or an empty text
 * when nothing matches. Nothing read is kept here between calls, so a caller holds on to the
 * tables it needs.
 */
#include "estimator/plan_link/import/import_tables.h"

#include <limits>
#include <optional>

#include "estimator/plan_link/export/set_files.h"
#include "estimator/plan_link/import/take_off_rows.h"
#include "estimator/shell/field_text.h"
#include "platform/files/disk/whole_file.h"
#include "platform/text/cp932.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;
using shell::lookups::StoreyColumn;
using shell::lookups::StoreyRow;

std::vector<std::string> readResultLines(const std::filesystem::path& file) {
  // A result file is a file of its set: a link at its name is never followed, nor what is no
  // file waited on.
  const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(file, std::numeric_limits<std::size_t>::max());
  if (!bytes) throw ResultFileError(file, {}, "ファイルを読めません");
  // Standard exceptions from the decoding leave as ResultFileError, the one type Read_CSV_Index
  // catches. The MalformedText handler stands first so that the byte offset gets into the error.
  try {
    return platform::text::cp932LinesOf(*bytes, file);
  } catch (const platform::text::MalformedText& e) {
    throw ResultFileError(file, platform::files::FilePlace::offset(e.offset), "文字が Shift-JIS ではありません");
  } catch (const std::exception&) {
    throw ResultFileError(file, {}, "ファイルを読めません");
  }
}

std::vector<TextRecord> readFields(const std::filesystem::path& file, std::size_t n) {
  std::vector<std::string> lines;
  lines = readResultLines(file);
  std::vector<TextRecord> records;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Tested before the blank check, so an overlong line of blanks is refused too. A line of
    // exactly kMaxResultLineBytes still passes.
    if (line.size() > kMaxResultLineBytes)
      throw ResultFileError(file, platform::files::FilePlace::line(i + 1), "行が長すぎます");
    // Blank lines give no record, so a record's index counts non-blank lines only; the error above
    // uses the real line number.
    if (isBlankText(line)) continue;
    TextRecord f;
    f.reserve(n);
    std::size_t start = 0;
    // With n = 3, "A\tB" stops at the missing tab with two fields and is padded below to A, B and
    // an empty one; "A\tB\tC\tD" stops at three and drops D.
    while (f.size() < n) {
      const std::size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    f.resize(n);
    records.push_back(std::move(f));
  }
  return records;
}

std::filesystem::path resultFile(const std::filesystem::path& setFolder, const std::string& setName, const std::string& suffix) {
  return plan_export::findNoCase(setFolder, setName + suffix);
}

// Works one row behind: a storey is held in prev and written when the next named row arrives,
// because its name comes from that upper row. Vertical/plan names 1/1F, 2/2F, blank/RF give storey
// 1 named 2F and storey 2 named RF; the last row is held but never written.
std::vector<KaiInfoRec> Kai_InfoSet(const std::vector<StoreyRow>& rows) {
  std::vector<KaiInfoRec> out;
  KaiInfoRec prev;
  for (const auto& r : rows) {
    const std::string& v = r.vertical();
    const std::string& h = r.horizontalColumn();
    if (isBlankText(v) && isBlankText(h)) continue;
    if (!prev.KaiV.empty()) {
      KaiInfoRec rec = prev;
      // Storey F keeps its own name. Others take the upper row's plan name, or its vertical name
      // where the plan name is blank.
      rec.KaiName = trimSpaces(prev.KaiV) == "F" ? "F" : (!isBlankText(h) ? h : v);
      out.push_back(std::move(rec));
    }
    prev = {r.key, v, "", r.text(StoreyColumn::Height)};
  }
  return out;
}

// Rows with blank names are kept, so positions stay those of the storey rows; Kai_SeekPrevV steps
// to the neighbouring position and depends on it.
std::vector<KaiNameRec> Kai_NameRead(const std::vector<StoreyRow>& rows) {
  std::vector<KaiNameRec> out;
  out.reserve(rows.size());
  for (const auto& r : rows) {
    const std::string v = trimSpaces(r.vertical());
    const std::string h = trimSpaces(r.horizontalColumn());
    out.push_back({v, h.empty() ? v : h});
  }
  return out;
}

std::vector<KubunRec> Read_DanmenKubun(const std::filesystem::path& sectionListFile) {
  std::vector<KubunRec> out;
  if (sectionListFile.empty() || !std::filesystem::exists(sectionListFile)) return out;
  for (auto& f : readFields(sectionListFile, 11)) {
    const std::string kind = trimSpaces(f[0]);
    if (kind != "C" && kind != "FG" && kind != "FB" && kind != "G" && kind != "B" && kind != "S" && kind != "W") continue;
    // The file has the mark in field 2 and the floor in field 3, the record the other way round.
    // Texts are stored untrimmed, so a search has to trim them as Kubun_TypeCode does.
    out.push_back({f[0], f[2], f[1], f[9], kind == "S" ? f[5] : std::string()});
  }
  return out;
}

namespace {

struct IndexFile {
  const char* suffix;
  std::size_t fields;
  int kind, mark, floor, kubun;  // 1-based field numbers
  // Copied in this order to MemberIdxRec::more, so for continuous footings more[0] is field 30,
  // which MemberItems::item reads.
  std::vector<int> more;
};

// The order must be that of MemberIndex::List, since Read_CSV_Index uses the position here as the
// list number. No field number may exceed the entry's field count, or the record would be indexed
// past its end.
const std::array<IndexFile, MemberIndex::kListCount>& indexFiles() {
  static const std::array<IndexFile, MemberIndex::kListCount> kFiles = {{
      {"_基礎.CSV", 19, 3, 4, 5, 19, {}},
      {"_連続基礎.CSV", 31, 3, 4, 5, 24, {30}},
      {"_柱.CSV", 101, 3, 4, 6, 84, {}},
      {"_梁.CSV", 179, 3, 4, 6, 147, {15, 16, 17, 29, 30, 92}},
      {"_礎版.CSV", 76, 3, 4, 6, 66, {}},
      {"_床.CSV", 87, 3, 4, 6, 65, {33, 34}},
      {"_壁.CSV", 109, 3, 4, 5, 94, {}},
  }};
  return kFiles;
}

}  // namespace

MemberIndex Read_CSV_Index(const std::filesystem::path& setFolder, const std::string& setName,
                           const std::function<void(const ResultFileError&)>& unreadable) {
  MemberIndex index;
  for (std::size_t l = 0; l < indexFiles().size(); ++l) {
    const IndexFile& layout = indexFiles()[l];
    const auto file = resultFile(setFolder, setName, layout.suffix);
    if (file.empty()) break;
    std::vector<TextRecord> records;
    try {
      // readFields returns all records or throws, so a file that fails halfway leaves its list
      // empty, not partly filled.
      records = readFields(file, layout.fields);
    } catch (const ResultFileError& e) {
      if (!unreadable) throw;
      unreadable(e);
      break;
    }
    auto& list = index.lists[l];
    for (auto& f : records) {
      MemberIdxRec rec{f[0], f[static_cast<std::size_t>(layout.kind - 1)], f[static_cast<std::size_t>(layout.mark - 1)],
                       f[static_cast<std::size_t>(layout.floor - 1)], "", f[static_cast<std::size_t>(layout.kubun - 1)], {}};
      for (int m : layout.more) rec.more.push_back(f[static_cast<std::size_t>(m - 1)]);
      list.push_back(std::move(rec));
    }
  }
  return index;
}

// The four beam kinds share one list because their members come from one file. The pointer leads
// into this index's own array; MemberItems::find works out the list number from it.
const std::vector<MemberIdxRec>* MemberIndex::forKind(std::string_view kind) const {
  const std::string k = trimSpaces(kind);
  if (k == "F1") return &lists[F1];
  if (k == "F2") return &lists[F2];
  if (k == "C") return &lists[C];
  if (k == "FG" || k == "FB" || k == "G" || k == "B") return &lists[G];
  if (k == "FS") return &lists[FS];
  if (k == "S") return &lists[S];
  if (k == "W") return &lists[W];
  return nullptr;
}

std::string Get_MemberKubun(const MemberIndex& index, std::string_view kind, std::string_view id) {
  const std::string want = trimSpaces(id);
  // Without this a blank ID would match a record whose own ID is blank.
  if (want.empty()) return "  ";
  const auto* list = index.forKind(kind);
  if (!list) return "  ";
  for (const auto& r : *list) {
    if (trimSpaces(r.Id) != want) continue;
    const std::string k = trimSpaces(r.Kubun);
    return k.empty() ? "  " : k;
  }
  return "  ";
}

bool Hashira_HasKiso(const std::vector<TextRecord>& columns, std::string_view id) {
  const std::string want = trimSpaces(id);
  // The first record with the ID decides, even if a later one has field 19 filled. The size test
  // covers records cut to fewer fields.
  for (const auto& c : columns)
    if (!c.empty() && trimSpaces(c[0]) == want) return c.size() >= 19 && !isBlankText(c[18]);
  return false;
}

std::string Kubun_TypeCode(const std::vector<KubunRec>& table, std::string_view kind, std::string_view mark, std::string_view floor) {
  const std::string k = trimSpaces(kind), m = trimSpaces(mark), fl = trimSpaces(floor);
  for (const auto& r : table) {
    if (trimSpaces(r.Kind) != k || trimSpaces(r.Mark) != m || trimSpaces(r.Floor) != fl) continue;
    const std::string code = trimSpaces(r.TypeCode);
    // An empty code and "0" both become "1"; a code such as "2" is returned as it is.
    return code.empty() || code == "0" ? "1" : code;
  }
  return "1";
}

std::string Kubun_TypeCodeG(const std::vector<KubunRec>& table, std::string_view kind, std::string_view mark, std::string_view floor) {
  const std::string k = trimSpaces(kind);
  if (k == "FG" || k == "FB") return "1";
  return Kubun_TypeCode(table, kind, mark, floor);
}

std::string Kai_SeekPrevV(const std::vector<KaiNameRec>& names, std::string_view floor) {
  const std::string want = trimSpaces(floor);
  if (want.empty()) return "  ";
  for (std::size_t p = 0; p < names.size(); ++p) {
    if (names[p].KaiName != want) continue;
    // Takes the vertical name one row down: with rows 1, 2, 3, floor 3 at position 2 gives " 2".
    // The lowest row has none below and gives its own.
    const std::string& v = names[p == 0 ? 0 : p - 1].KaiV;
    return v == "F" ? "F " : rightIn(v, 2);
  }
  return "  ";
}

std::string Kai_SeekNextH(const plan_export::FloorLists& floors, std::string_view storey) {
  // Finds the storey in V and reads H one position further, so both lists must run in parallel.
  // The comparison is exact, without trimming.
  for (std::size_t p = 0; p < floors.V.size(); ++p)
    if (floors.V[p] == storey) return p + 1 < floors.H.size() ? floors.H[p + 1] : std::string();
  return {};
}

std::string Kai_SeekV(const std::vector<KaiNameRec>& names, std::string_view floor) {
  const std::string want = trimSpaces(floor);
  if (want.empty()) return "  ";
  for (const auto& n : names)
    if (n.KaiName == want) return n.KaiV == "F" ? "F " : rightIn(n.KaiV, 2);
  return "  ";
}

}  // namespace estimator::plan_link::import
