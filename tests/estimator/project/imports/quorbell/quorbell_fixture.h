#pragma once
// A project database with the column and beam lists of the template, and a Quorbell file
// written in code page 932 with CR LF line ends.
#include <fstream>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"

namespace tests {

struct QuorbellDb {
  QuorbellDb() {
    for (auto& def : estimator::data::tableDefinitions(estimator::data::templateName()))
      if (def.name == "柱リスト" || def.name == "梁リスト" || def.name == "物件排他" || def.name == "エラー排他") db.exec(def.statement);
  }
  std::filesystem::path writeFile(const std::vector<std::string>& lines, const std::string& name = "a.qb1") {
    const auto path = dir / name;
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << platform::text::utf8ToCp932(l) << "\r\n";
    return path;
  }
  TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
};

}  // namespace tests
