#include "estimator/plan_link/import/import_run.h"

#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::plan_link::plan_import {

using shell::isBlankText;
using shell::trimSpaces;

ImportRun prepareImport(platform::db::Connection& conn, const std::filesystem::path& setFolder, const std::string& setName,
                        shell::UserPrompt& prompt) {
  ImportRun run;
  run.setFolder = setFolder;
  run.setName = setName;
  const auto storeys = shell::lookups::readStoreys(conn);
  run.floors = plan_export::Kai_Read(storeys);
  run.kaiInfo = Kai_InfoSet(storeys);
  const auto sections = plan_export::findNoCase(setFolder, kSectionListFile);
  if (sections.empty())
    prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [断面ﾘｽﾄ.csv] が見つかりません．", shell::PromptIcon::Critical});
  else
    run.kubun = Read_DanmenKubun(sections);
  run.members = Read_CSV_Index(setFolder, setName);
  run.kaiNames = Kai_NameRead(storeys);
  return run;
}

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

int Ins_ZA(platform::db::Connection& conn, ImportRun& run) {
  const auto& cols = zaColumns();
  std::string names = "キー", marks = "?";
  for (const auto& c : cols) {
    names += std::string(", ") + c.name;
    marks += ", ?";
  }
  const std::string insert = "INSERT INTO 雑拾いＡ (" + names + ") VALUES (" + marks + ")";

  platform::db::TransactionScope tx(conn);
  const auto top = conn.query("SELECT max(キー) FROM 雑拾いＡ");
  std::int64_t key = top.empty() || platform::db::isNull(top[0][0]) ? 0 : platform::db::asInt(top[0][0]);
  int written = 0;
  for (auto& row : run.za.rows()) {
    if (trimSpaces(row[kZaCount]) == "0")
      for (int i = kZaBarKind; i <= kZaBarBaisu; ++i) row.f[static_cast<std::size_t>(i)] = blanks(shell::Len_B(row.f[static_cast<std::size_t>(i)]));
    bool empty = true;
    for (int i = kZaBui; i <= kZaBarBaisu && empty; ++i) empty = isBlankText(row.f[static_cast<std::size_t>(i)]);
    if (empty) continue;
    if (isBlankText(row[kZaPc])) row[kZaPc] = " ";
    if (isBlankText(row[kZaKutai])) row[kZaKutai] = "  ";

    std::vector<platform::db::Value> values;
    values.reserve(cols.size() + 1);
    values.emplace_back(++key);
    const bool title = trimSpaces(row[kZaBui]) == "**";
    for (int i = 0; i < kZaFieldCount; ++i) {
      const int width = cols[static_cast<std::size_t>(i)].width;
      std::string text = row.f[static_cast<std::size_t>(i)];
      if (i == kZaKai1 && run.zBuiByStorey && trimSpaces(row[kZaBui]) == "Z") text = Kai_SeekV(run.kaiNames, text);
      if (i == kZaId && (title || isBlankText(row[kZaKigou]))) text = blanks(width);
      values.emplace_back(shell::Left_B(text, width));
    }
    conn.exec(insert, values);
    ++written;
  }
  tx.commit();
  return written;
}

}  // namespace estimator::plan_link::plan_import
