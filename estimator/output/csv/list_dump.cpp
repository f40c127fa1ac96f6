/*
 * Copies one stored table into one CSV file, or into two when it is a split table, without
 * interpreting the columns. The rows are queried in full first, then the files are opened, filled
 * and finally committed. Failures come back as message text, with reading and writing handled in
 * separate blocks so that only a write failure names the file.
 */
#include "estimator/output/csv/list_dump.h"

#include <memory>

#include "estimator/output/csv/csv_file.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::csv {

namespace {

constexpr std::size_t kSplitAfter = 200;

// Decided by the stored table name, not the caption, since the list and its index share one
// caption.
bool splits(const ListTable& t) {
  const std::string_view name = t.table;
  return name == "ボイドリスト" || name == "ボイドリスト索引";
}

}  // namespace

// Numbers and captions do not identify a table by position: 9 and 109 belong to different lists,
// and a caption may differ from the table name, so an entry has to be taken as a whole.
const std::array<ListTable, kListTableCount>& listTables() {
  static const std::array<ListTable, kListTableCount> tables{{
      {0, "基礎リスト", "基礎リスト"},
      {1, "柱リスト", "柱リスト"},
      {2, "梁リスト", "梁リスト"},
      {3, "床一般リスト", "床一般リスト"},
      {4, "ボイドリスト", "ボイドリスト"},
      {5, "床汎用リスト", "床汎用リスト"},
      {6, "礎版ハンチリスト", "礎版ハンチリスト"},
      {7, "壁リスト", "壁リスト"},
      {8, "地下壁リスト", "地下壁リスト"},
      {9, "建具リスト", "建具開口リスト"},
      {10, "階段リスト", "階段リスト"},
      {11, "パラペットリスト", "パラペットリスト"},
      {12, "雑資料リスト", "雑資料リスト"},
      {13, "スリーブリスト", "スリーブリスト"},
      {100, "基礎リスト", "基礎リスト索引"},
      {101, "柱リスト", "柱リスト索引"},
      {102, "梁リスト", "梁リスト索引"},
      {103, "床一般リスト", "床一般リスト索引"},
      {104, "ボイドリスト", "ボイドリスト索引"},
      {105, "床汎用リスト", "床汎用リストワーク"},
      {106, "礎版ハンチリスト", "礎版ハンチリスト索引"},
      {107, "壁リスト", "壁リスト索引"},
      {108, "地下壁リスト", "地下壁リスト索引"},
      {109, "階段リスト", "階段リスト索引"},
      {110, "パラペットリスト", "パラペットリスト索引"},
      {111, "雑資料リスト", "雑資料ワーク"},
      {112, "概要３コンクリート", "物件概要３コンクリート"},
      {113, "概要３型枠", "物件概要３型枠"},
      {114, "概要３鉄筋", "物件概要３鉄筋"},
      {115, "概要３溶接", "物件概要３溶接"},
      {116, "概要３ワイヤー", "物件概要３ワイヤー"},
      {117, "階基準", "階基準"},
      {118, "概要３躯体区分", "物件概要３躯体区分"},
  }};
  return tables;
}

std::vector<std::filesystem::path> listDumpFiles(const std::filesystem::path& folder, const std::string& project,
                                                 const ListTable& table) {
  // For a project P and the table 柱リスト this gives P(柱リスト).csv; a split table puts 1 or 2 before
  // the closing bracket.
  const std::string base = project + "(" + table.table;
  if (!splits(table)) return {folder / (base + ").csv")};
  return {folder / (base + "1).csv"), folder / (base + "2).csv")};
}

std::string dumpListTable(platform::db::Connection& project, const std::string& projectName, const ListTable& table,
                          const std::filesystem::path& folder) {
  platform::db::Rows rows;
  try {
    // the name comes from the fixed list, never from input
    rows = project.query(std::string("SELECT * FROM \"") + table.table + "\"");
  } catch (const std::exception& e) {
    // A table the project must hold and lacks (or a file the engine cannot read): named, with the
    // repair hint instead of the engine's words, since several tables are written in one go.
    if (shell::needsRepair(e)) return "「" + std::string(table.table) + "」を読めません。" + std::string(shell::kRepairHint);
    // Other read errors keep their own text, and no file has been opened yet.
    return e.what();
  }
  const auto files = listDumpFiles(folder, projectName, table);
  try {
    std::vector<std::unique_ptr<CsvFile>> out;
    for (const auto& f : files) out.push_back(std::make_unique<CsvFile>(f));
    const auto put = [&](const std::vector<std::string>& fields) {
      if (out.size() == 1) {
        out[0]->line(fields);
        return;
      }
      // The cut is capped at the field count to keep the iterator in range: 250 fields go out as
      // 200 and 50, while 150 go out as 150 and an empty second line. Both files therefore keep
      // the same number of lines.
      const auto cut = fields.begin() + static_cast<std::ptrdiff_t>(std::min(fields.size(), kSplitAfter));
      out[0]->line({fields.begin(), cut});
      out[1]->line({cut, fields.end()});
    };
    // Without rows not even the column names are written, yet the files are still committed below.
    if (!rows.empty()) {
      put(rows.columns());
      for (const auto r : rows) {
        std::vector<std::string> fields;
        fields.reserve(rows.columns().size());
        for (std::size_t c = 0; c < rows.columns().size(); ++c) fields.push_back(platform::db::asText(r[c]));
        put(fields);
      }
    }
    // Committed only after the last row has gone to every file, so an error while filling them
    // replaces nothing.
    for (auto& f : out) f->commit();
    return {};
  } catch (const platform::text::TextEncodingError& e) {
    // An encoding error concerns the text and not the file, so it is returned without the message
    // about writing; this handler has to stand before the general one.
    return e.what();
  } catch (const std::exception& e) {
    return files.front().string() + "は書き込みできません。\n" + e.what();
  }
}

}  // namespace estimator::output::csv
