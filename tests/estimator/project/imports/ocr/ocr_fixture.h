#pragma once
// A project database with the 23 input tables of the template, empty.
#include <string>

#include "estimator/data/schema.h"
#include "estimator/project/imports/ocr/ocr_layouts.h"
#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace tests {

struct OcrDb {
  OcrDb() {
    for (auto& def : estimator::data::tableDefinitions(estimator::data::templateName()))
      for (const auto& k : estimator::project::imports::ocr::ocrKinds())
        if (def.name == k.table) db.exec(def.statement);
  }
  TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
};

}  // namespace tests
