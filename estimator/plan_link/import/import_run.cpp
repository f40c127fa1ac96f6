/*
 * Builds the tables an import shares and writes the rows it gathers for 雑拾いＡ. prepareImport fills
 * a fresh ImportRun from the storeys, the stored options, the section list and the member index,
 * and swaps in the project's own section lists when build-out is ticked. Converters then work on
 * that run, and Ins_ZA finally turns its gathered rows into fixed-width texts and appends them.
 * The functions write through the caller's connection and leave the commit to the caller.
 */
#include "estimator/plan_link/import/import_run.h"

#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimSpaces;

// One set of builders for the whole process, created at the first call and handed out by
// reference, so what is installed through it is seen by later callers.
ThickeningBuilders& thickeningBuilders() {
  static ThickeningBuilders builders;
  return builders;
}

ImportOptions Option_Read(platform::db::Connection& conn) {
  ImportOptions o;
  if (!conn.tableExists("オプション")) return o;
  const auto rows = conn.query("SELECT Flg01, Flg02, Flg03, Flg04, Flg05, Flg06, Flg07, Flg08, Flg09, Flg10 FROM オプション ORDER BY MainKey");
  if (rows.empty()) return o;
  // The second argument stands in for a NULL column. A NULL Flg05 counts as 1 and leaves zBui off,
  // while a NULL Flg09 counts as 0 and turns slopeByAnchorage on.
  const auto flag = [&](std::size_t i, std::int64_t empty) {
    const auto& v = rows[0][i];
    return platform::db::isNull(v) ? empty : platform::db::asInt(v);
  };
  o.floorDest = flag(0, 0) == 1 ? 1 : 0;  // whatever else is stored sends the floors one by one
  // The three width switches go off only for a stored 1; the switches from zBui on need exactly 0
  // to be on.
  o.colWidthF = flag(1, 0) != 1;
  o.colWidthR = flag(2, 0) != 1;
  o.colWidthPR = flag(3, 0) != 1;
  o.zBui = flag(4, 1) == 0;
  o.foundationsOnF = flag(5, 1) == 0;
  o.beamOverlapDepth = flag(6, 1) == 0;
  o.beamTopHeight = flag(7, 1) == 0;
  o.slopeByAnchorage = flag(8, 0) == 0;
  o.judgeSlabLevel = flag(9, 1) == 0;
  return o;
}

ImportRun prepareImport(platform::db::Connection& conn, const std::filesystem::path& setFolder, const std::string& setName,
                        shell::UserPrompt& prompt, bool thickening) {
  ImportRun run;
  run.setFolder = setFolder;
  run.setName = setName;
  const auto storeys = shell::lookups::readStoreys(conn);
  run.floors = plan_export::Kai_Read(storeys);
  run.kaiInfo = Kai_InfoSet(storeys);
  run.options = Option_Read(conn);
  // Used twice: by the catch below and as the callback of Read_CSV_Index, so both problems are
  // told in the same words and the preparation goes on.
  const auto unreadable = [&prompt](const ResultFileError& e) {
    prompt.show({"", std::string("伏図ﾃﾞｰﾀﾌｧｲﾙのデータが不正です。\r") + e.what(), shell::PromptIcon::Critical});
  };
  try {
    const auto sections = plan_export::findNoCase(setFolder, kSectionListFile);
    if (sections.empty())
      prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [断面ﾘｽﾄ.csv] が見つかりません．", shell::PromptIcon::Critical});
    else {
      run.kubun = Read_DanmenKubun(sections);
      for (auto& f : readFields(sections, 10)) {
        const std::string kind = trimSpaces(f[0]);
        // The four beam kinds share run.beams, and rows of other kinds are skipped. The comparison
        // uses trimmed text but the record keeps Kind as read, so later users have to trim it
        // again.
        const bool column = kind == "C", beam = kind == "FB" || kind == "FG" || kind == "B" || kind == "G",
                   footing = kind == "N", slab = kind == "S";
        if (!column && !beam && !footing && !slab) continue;
        plan_export::Danmen_Rec d;
        d.Kind = f[0];
        d.Mark = f[1];
        d.Floor = f[2];
        // Values start at the fourth field: a column's seven take f[3] to f[9], the last of the
        // ten fields read, and the other kinds stop at f[8].
        const std::size_t values = column ? 7 : 6;
        for (std::size_t i = 0; i < values; ++i) d.Value[i] = f[3 + i];
        (column ? run.columnSections : beam ? run.beams : footing ? run.footingSections : run.slabs).push_back(std::move(d));
      }
    }
  } catch (const ResultFileError& e) {
    // an unreadable section list leaves the tables from it empty: type codes "1"
    unreadable(e);
  }
  // an unreadable result file ends the index there, as a missing one does: divisions blank
  run.members = Read_CSV_Index(setFolder, setName, unreadable);
  run.basementWalls = List_Read_ChikaKabe(conn);
  // Replaces the columns and beams just read from the file; footing and slab sections still come
  // from it. The bar defaults must follow both list reads, since they fill those records in place.
  if (thickening) {
    run.columnSections = plan_export::List_Read_Hashira(conn, run.floors);
    run.beams = plan_export::List_Read_Hari(conn, run.floors);
    List_BarDefault(conn, run.columnSections, run.beams);
  }
  run.kaiNames = Kai_NameRead(storeys);
  return run;
}

std::vector<TextRecord> readResultRecords(const ImportRun& run, shell::UserPrompt& prompt, const std::string& suffix, std::size_t n) {
  const auto file = resultFile(run.setFolder, run.setName, suffix);
  if (file.empty()) {
    prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [" + run.setName + suffix + "] が見つかりません．", shell::PromptIcon::Critical});
    return {};
  }
  // A file that cannot be read throws to the caller, unlike a missing one, which is told here and
  // gives an empty list.
  return readFields(file, n);
}

plan_export::Records List_Read_ChikaKabe(platform::db::Connection& conn) {
  plan_export::Records out;
  if (!conn.tableExists("地下壁リスト")) return out;
  for (const auto& r : conn.query("SELECT 記号, 階１, 階２, 厚 FROM 地下壁リスト ORDER BY キー")) {
    const auto text = [&](std::size_t i) { return platform::db::asText(r[i]); };
    // Kai_No counts floors from 1 and gives 0 for a text that names none, so 0 must be skipped
    // before it is used as an index.
    const int first = plan_export::Kai_No(text(1), plan_export::kVertical);
    if (first == 0) continue;
    const int last = isBlankText(text(2)) ? first : plan_export::Kai_No(text(2), plan_export::kVertical);
    const std::string thickness = isBlankText(text(3)) ? "0" : plan_export::numberText(text(3));
    // With first 2 and last 4 this gives three records, from entries 1, 2 and 3 of the floor
    // table. A last below first gives none.
    for (int j = first; j <= last; ++j) {
      plan_export::Danmen_Rec d;
      d.Kind = "BW";
      d.Mark = text(0);
      d.Floor = plan_export::KaiTbl_V()[static_cast<std::size_t>(j - 1)];
      d.Value[0] = thickness;
      out.push_back(std::move(d));
    }
  }
  return out;
}

namespace {

// The first row of a one-row standards table, its columns by name; empty texts without one.
class StandardsRow {
 public:
  StandardsRow(platform::db::Connection& conn, const char* table) {
    if (conn.tableExists(table)) rows_ = conn.query(std::string("SELECT * FROM ") + table + " ORDER BY キー LIMIT 1");
  }
  // A missing table and an empty one look the same to callers: both give empty text, so a blank
  // bar filled from it stays blank.
  std::string operator()(const char* column) const { return rows_.empty() ? std::string() : rows_[0].text(column); }

 private:
  platform::db::Rows rows_;
};

void fillBlank(std::string& bar, const std::string& standard) {
  if (isBlankText(bar)) bar = standard;
}

}  // namespace

// Touches only blank entries, so data given for a section wins over the standard. Bar[0] is left
// alone.
void List_BarDefault(platform::db::Connection& conn, plan_export::Records& columns, plan_export::Records& beams) {
  const StandardsRow column(conn, "柱基準");
  for (auto& d : columns) {
    fillBlank(d.Bar[1], column("フープ一般径"));
    fillBlank(d.Bar[2], column("フープ一般ピッチ"));
  }
  const StandardsRow beam(conn, "梁基準");
  for (auto& d : beams) {
    const std::string kind = trimSpaces(d.Kind);
    // Foundation beams, FG and FB, take their stirrup and web bars from other columns of the same
    // 梁基準 row than the general beams do.
    const bool footing = kind == "FG" || kind == "FB";
    fillBlank(d.Bar[1], beam(footing ? "ST地中径" : "ST般中径"));
    fillBlank(d.Bar[2], beam(footing ? "ST地中ピッチ" : "ST般中ピッチ"));
    fillBlank(d.Bar[3], beam(footing ? "腹地径" : "腹般径"));
  }
}

// The title row goes in first, and not at all without rows to follow it. The rows are copied and
// stay in run.floorBuildUp, so a second call would append them again.
void ZA_YukaFukashi(ImportRun& run) {
  if (run.floorBuildUp.size() == 0) return;
  run.za.addTitleRow(4);
  for (const auto& set : run.floorBuildUp.rows()) run.za.addRow().f = set.f;
}

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

int Ins_ZA(platform::db::Connection& conn, ImportRun& run) {
  std::vector<FixedColumn> columns;
  for (const auto& c : zaColumns()) columns.push_back({c.name, c.width});
  std::vector<std::vector<std::string>> out;
  for (auto& row : run.za.rows()) {
    if (trimSpaces(row[kZaCount]) == "0")
      for (int i = kZaBarKind; i <= kZaBarBaisu; ++i) row.f[static_cast<std::size_t>(i)] = blanks(shell::Len_B(row.f[static_cast<std::size_t>(i)]));
    bool empty = true;
    for (int i = kZaBui; i <= kZaBarBaisu && empty; ++i) empty = isBlankText(row.f[static_cast<std::size_t>(i)]);
    if (empty) continue;
    // These two defaults are written into the run's own row, after the emptiness test has let it
    // through.
    if (isBlankText(row[kZaPc])) row[kZaPc] = " ";
    if (isBlankText(row[kZaKutai])) row[kZaKutai] = "  ";
    std::vector<std::string> texts(row.f.begin(), row.f.end());
    // From here the changes go into the copy: the row in run.za keeps its original storey and ＩＤ.
    // The storey is looked up only for "Z" rows, and only with the option on.
    if (run.options.zBui && trimSpaces(row[kZaBui]) == "Z") texts[kZaKai1] = Kai_SeekV(run.kaiNames, row[kZaKai1]);
    // A "**" row is a title; it loses its ＩＤ as an unmarked row does, to five blanks.
    if (trimSpaces(row[kZaBui]) == "**" || isBlankText(row[kZaKigou])) texts[kZaId] = blanks(5);
    out.push_back(std::move(texts));
  }
  return appendFixedRows(conn, "雑拾いＡ", columns, out);
}

}  // namespace estimator::plan_link::import
