#pragma once
// The starting rows of a freshly created project, written before its standards are copied:
// バージョン, 計算情報 (the company default, with the stock lengths of 定尺), 物件概要１ (the titles
// and comments of the workstation's "ZOVEZIZAZ.ini"), 物件概要２ (the chosen standard), the name
// lists, 物件概要３躯体区分, 部位名称, 物件概要５ (every row of the standard-values master) and
// 物件概要６.
#include <array>
#include <filesystem>
#include <string>

#include "estimator/project/header/overview_records.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "platform/db/connection.h"

namespace estimator::project::new_project {

// Titles (C001 to C005, at most 20 Shift-JIS bytes each) and comments (C006 to C010, at most 80)
// of section "概要１" of the settings file. Each value as a 90-character buffer takes it,
// trailing blanks removed, then cut to whole characters; a missing key or file gives "".
struct TitleTexts {
  std::array<std::string, 5> titles, comments;
};
TitleTexts Gaiyou_IniRead(const std::filesystem::path& settingsFile);

// Writes the starting rows on the caller's transaction. Throws on the first failure; the
// structure divisions fail with CopyError "物件概要３躯体区分登録エラー".
void Frm_New_Gaiyou_Update(platform::db::Connection& project, standards_copy::MasterSource& masters, int standard,
                           const TitleTexts& texts, const header::ProgramVersion& version = {});

}  // namespace estimator::project::new_project
