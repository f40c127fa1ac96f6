/*
 * Answers whether a value fits the sheet field it is meant for. A map from table and column to key
 * class is built from the sheets' layouts at the first question and is only read after that; the
 * function handed out looks the field up there and tests the value against its class.
 */
#include "estimator/app/wiring/sheet_field_rules.h"

#include <map>
#include <string>
#include <utility>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor_general/floor_general_list.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/opening/opening_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "platform/text/width.h"
#include "ui/keys/key_filter.h"
#include "ui/keys/refusal_text.h"

namespace estimator::app::wiring {

namespace {

using Rules = std::map<std::pair<std::string, std::string>, int>;  // (table, column) -> key class

void addLayout(Rules& rules, const std::string& table, const shell::records::RecordLayout& layout) {
  // emplace leaves an existing key alone, so the order of the addLayout calls in rules() decides
  // between two layouts that share a table and column.
  for (const shell::records::RecordLine& line : layout.lines)
    for (const shell::records::RecordField& f : line.fields)
      // The first sheet field of a column gives its rule (WZ's two forms share their columns).
      if (f.stored()) rules.emplace(std::pair{table, platform::text::fullAsciiToHalf(f.column)}, f.keyClass);
}

const Rules& rules() {
  // A local static is built once, even when two threads ask first at the same time.
  static const Rules made = [] {
    Rules r;
    for (const lists::common::ListTable* t :
         {&lists::foundation::foundationTable(), &lists::column::columnTable(), &lists::beam::beamTable(),
          &lists::floor::floorTable(), &lists::floor_general::generalTable(), &lists::foundation::haunchTable(),
          &lists::opening::openingTable(), &lists::stairs::stairTable(), &lists::misc_data::miscDataTable(),
          &lists::wall::wallTable(), &lists::wall::basementWallTable()})
      addLayout(r, t->table, *t->layout);
    for (const takeoff::TakeoffSheet* s : takeoff::takeoffRecordSheets()) addLayout(r, s->table, s->layout);
    addLayout(r, "階基準", project::header::storeyRecordLayout());
    return r;
  }();
  return made;
}

}  // namespace

project::manager::screens::ManagerCommands::FieldRule sheetFieldRule() {
  return [](const std::string& table, const std::string& column, const std::string& value) -> std::string {
    // The column asked for gets the same width folding as the stored ones, so Ｄ１ meets a rule kept
    // under D1.
    const auto it = rules().find({table, platform::text::fullAsciiToHalf(column)});
    // An unknown field and an accepted value both give the empty text, which means no objection.
    if (it == rules().end() || ui::keys::Key_TextChk(it->second, std::string_view(value))) return {};
    const std::string takes = ui::keys::keyClassCharacters(it->second);
    // A refusal must not be empty, as that would read as accepted; a key class without words of
    // its own gets the general 半角文字.
    return takes.empty() ? std::string("半角文字") : takes;
  };
}

}  // namespace estimator::app::wiring
