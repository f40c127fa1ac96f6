/*
 * Reads the title and comment texts from a settings file and writes the starting rows of a new
 * project. Gaiyou_IniRead returns the texts, which the caller passes to Frm_New_Gaiyou_Update;
 * that function fills the project's tables in turn from them and from the master databases. It
 * begins and ends no transaction in its own body, and errors pass out to the caller.
 */
#include "estimator/project/new_project/starting_data.h"

#include <cstdio>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/calculation_conditions.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/config/ini_file.h"
#include "platform/text/utf8.h"

namespace estimator::project::new_project {

namespace {

// What a fixed buffer of 90 characters keeps of a value: 89 characters.
std::string bufferOf90(std::string_view value) {
  std::string out;
  std::size_t pos = 0;
  // The limit counts code points, not bytes, so 89 kanji of three bytes each are all kept.
  for (int n = 0; n < 89 && pos < value.size(); ++n) platform::text::appendUtf8(out, platform::text::nextCodePoint(value, pos));
  return out;
}

}  // namespace

TitleTexts Gaiyou_IniRead(const std::filesystem::path& settingsFile) {
  const platform::config::IniDocument doc = platform::config::IniFile(settingsFile).load();
  TitleTexts t;
  for (int i = 1; i <= 10; ++i) {
    char key[16];  // room for any int, so no optimisation level sees a cut
    std::snprintf(key, sizeof key, "C%03d", i);
    const std::string value = shell::trimRight(bufferOf90(doc.readString("概要１", key)));
    // Keys C001 to C005 fill titles 0 to 4 and C006 to C010 fill comments 0 to 4; for example, i =
    // 6 goes to comments[0].
    if (i <= 5) t.titles[std::size_t(i - 1)] = shell::Left_B(value, 20);
    else t.comments[std::size_t(i - 6)] = shell::Left_B(value, 80);
  }
  return t;
}

void Frm_New_Gaiyou_Update(platform::db::Connection& project, standards_copy::MasterSource& masters, int standard,
                           const TitleTexts& texts, const header::ProgramVersion& version) {
  platform::db::Connection& names = masters.master(kNameMaster);
  header::writeNewVersionRow(project, version);
  header::writeNewProjectConditions(project, masters.master(kBasicInfo), masters.master(kStockLengthMaster));
  header::writeNewOverview1(project, texts.titles, texts.comments);
  header::writeNewOverview2(project, standard);
  header::writeNewMaterialLists(project, names);
  try {
    header::writeNewStructureDivisions(project, names);
  } catch (const std::exception& e) {
    // A failure of this step is rethrown with a heading naming it and the cause on the second
    // line.
    throw standards_copy::CopyError(std::string("物件概要３躯体区分登録エラー\n") + e.what());
  }
  header::writeNewElementNames(project, names);
  standards_copy::copyWholeTable(project, masters.master(kStandardValuesMaster), "物件概要５");
  header::writeNewOverview6(project);
}

}  // namespace estimator::project::new_project
