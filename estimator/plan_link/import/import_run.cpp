#include "estimator/plan_link/import/import_run.h"

#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::plan_import {

using shell::isBlankText;
using shell::trimSpaces;

ThickeningBuilders& thickeningBuilders() {
  static ThickeningBuilders builders;
  return builders;
}

ImportOptions Option_Read(platform::db::Connection& conn) {
  ImportOptions o;
  if (!conn.tableExists("オプション")) return o;
  const auto rows = conn.query("SELECT Flg01, Flg02, Flg03, Flg04, Flg05, Flg06, Flg07, Flg08, Flg09, Flg10 FROM オプション ORDER BY MainKey");
  if (rows.empty()) return o;
  const auto flag = [&](std::size_t i, std::int64_t empty) {
    const auto& v = rows[0][i];
    return platform::db::isNull(v) ? empty : platform::db::asInt(v);
  };
  o.floorDest = static_cast<int>(flag(0, 0));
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
                        shell::UserPrompt& prompt) {
  ImportRun run;
  run.setFolder = setFolder;
  run.setName = setName;
  const auto storeys = shell::lookups::readStoreys(conn);
  run.floors = plan_export::Kai_Read(storeys);
  run.kaiInfo = Kai_InfoSet(storeys);
  run.options = Option_Read(conn);
  try {
    const auto sections = plan_export::findNoCase(setFolder, kSectionListFile);
    if (sections.empty())
      prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [断面ﾘｽﾄ.csv] が見つかりません．", shell::PromptIcon::Critical});
    else {
      run.kubun = Read_DanmenKubun(sections);
      for (auto& f : readFields(sections, 9)) {
        const std::string kind = trimSpaces(f[0]);
        if (kind != "FB" && kind != "FG" && kind != "B" && kind != "G" && kind != "N" && kind != "S") continue;
        plan_export::Danmen_Rec d;
        d.Kind = f[0];
        d.Mark = f[1];
        d.Floor = f[2];
        for (std::size_t i = 0; i < 6; ++i) d.Value[i] = f[3 + i];
        (kind == "N" ? run.footingSections : kind == "S" ? run.slabSections : run.beams).push_back(std::move(d));
      }
    }
    run.members = Read_CSV_Index(setFolder, setName);
  } catch (const ResultFileError& e) {
    // an unreadable file leaves the tables from it on empty: type codes "1", divisions blank
    prompt.show({"", std::string("伏図ﾃﾞｰﾀﾌｧｲﾙのデータが不正です。\r") + e.what(), shell::PromptIcon::Critical});
  }
  run.kaiNames = Kai_NameRead(storeys);
  return run;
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
    if (isBlankText(row[kZaPc])) row[kZaPc] = " ";
    if (isBlankText(row[kZaKutai])) row[kZaKutai] = "  ";
    std::vector<std::string> texts(row.f.begin(), row.f.end());
    if (run.options.zBui && trimSpaces(row[kZaBui]) == "Z") texts[kZaKai1] = Kai_SeekV(run.kaiNames, row[kZaKai1]);
    if (trimSpaces(row[kZaBui]) == "**" || isBlankText(row[kZaKigou])) texts[kZaId] = blanks(5);
    out.push_back(std::move(texts));
  }
  return appendFixedRows(conn, "雑拾いＡ", columns, out);
}

}  // namespace estimator::plan_link::plan_import
