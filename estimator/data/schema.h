#pragma once
// The schema of the fourteen masters and of the empty project template, as SQL scripts built
// from the embedded schema files.
//
// A master file (schema/masters/<name>.sql) may include, on a line of its own,
//   --! include standards/<table>.sql   a standards column list, made the master's way
//                                        (計算基準 first, one row per calculation standard);
//   --! include shared/<table>.sql      a table that the project template holds alike.
// The template is schema/project.sql (or the files of schema/project/), then every standards list made the project's way
// (キー first, one row) and every shared table that project.sql does not create itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/data/ddl.h"

namespace estimator::data {

// The masters' names after "Q80_", in the order they are built.
const std::vector<std::string>& masterNames();
// "Q80_" + name.
std::string databaseName(std::string_view name);
// The name of the template ("ＲＣ空ＤＢ").
std::string_view templateName();

// The master's creation script, includes resolved. Throws std::invalid_argument for a name
// that is not one of the masters.
std::string masterScript(std::string_view masterName);

// The tables of the standards column lists (schema/standards), in file order.
std::vector<std::string> standardsTables();
// A standards table's CREATE statement: forMaster true gives the master's form (計算基準
// first), false the project's (キー first, or the list's own key for multi-row tables).
std::string standardsStatement(std::string_view table, bool forMaster);

// The template's own tables: schema/project.sql and the files of schema/project/ in name
// order ("" while there are none).
std::string projectScript();
// The shared tables (schema/shared), in file order, with their CREATE statements.
struct SharedTable {
  std::string name;
  std::string statement;
};
std::vector<SharedTable> sharedTables();

// The definition a database of this kind gets for a table: kind is a master's name or
// templateName(). Nothing when the schema does not define the table there.
std::optional<TableDef> tableDefinition(std::string_view kind, std::string_view table);
// Every table definition of a kind, in creation order.
std::vector<TableDef> tableDefinitions(std::string_view kind);

}  // namespace estimator::data
