/*
 * Reads the project's overview tables into typed rows. ProjectConditions::read fills a whole
 * struct through the same readers that can also be called alone, so a run and a single lookup
 * interpret the rows alike. The SELECT * readers look column names up in the result, so an absent
 * column gives Null or 0 instead of an error; columns named in ORDER BY or WHERE must exist.
 * field, number and money do this for one-row tables, and band and StockLengthRow::of build on
 * them.
 */
#include "estimator/shell/lookups/project_conditions.h"

#include <array>

namespace estimator::shell::lookups {

using platform::db::asInt;
using platform::db::asText;

namespace {

// The table name becomes part of the statement text, so pass only fixed names, as the callers
// below do. The table must have a キー column; オプション is ordered by MainKey and so has its own query.
platform::db::Rows firstRow(platform::db::Connection& project, std::string_view table) {
  return project.query("SELECT * FROM " + std::string(table) + " ORDER BY キー LIMIT 1");
}

}  // namespace

std::vector<ConcreteRow> readConcretes(platform::db::Connection& project, ConcreteChoice choice) {
  std::vector<ConcreteRow> rows;
  const platform::db::Rows all = project.query("SELECT * FROM 物件概要３コンクリート ORDER BY コンクリート強度");
  const auto at = [&](std::size_t row, std::string_view column) -> platform::db::Value {
    const int c = all.columnIndex(column);
    return c < 0 ? platform::db::Value() : all[row][static_cast<std::size_t>(c)];
  };
  for (std::size_t k = 0; k < all.size(); ++k) {
    // The flag is judged as a whole number, so 1.5 counts as chosen here, whereas
    // CodeChoice::Selected compares in SQL and leaves it out.
    const platform::db::Value choice = at(k, "選択区分");
    rows.push_back({asText(at(k, "コンクリート強度")), asText(at(k, "標準名称")), asText(at(k, "変更名称")),
                    !platform::db::isNull(choice) && asInt(choice) == 1, static_cast<int>(asInt(at(k, "軽量")))});
  }
  return choice == ConcreteChoice::Selected ? selectedConcretes(rows) : rows;
}

std::vector<ConcreteRow> selectedConcretes(const std::vector<ConcreteRow>& rows) {
  std::vector<ConcreteRow> chosen;
  for (const ConcreteRow& r : rows)
    if (r.selected) chosen.push_back(r);
  return chosen;
}

namespace {

// Column names of one code table; a nullptr entry makes that field Null in every CodeRow.
struct CodeColumns {
  const char* table;
  const char* code;
  const char* name;
  const char* standardName;  // nullptr: the table has none
  const char* barClass;
  const char* selected;
};

// The enum value is the index into the array, so the entries must stay in CodeTable's order:
// Formworks is 2 and takes the third entry.
const CodeColumns& columnsOf(CodeTable table) {
  static const CodeColumns columns[] = {
      {"物件概要３コンクリート", "コンクリート強度", "変更名称", "標準名称", nullptr, "選択区分"},
      {"物件概要３鉄筋", "材種コード", "変更名称", "標準名称", "鉄筋区分", "選択区分"},
      {"物件概要３型枠", "型枠種別", "変更名称", "標準名称", nullptr, "選択区分"},
      {"物件概要３溶接", "溶接コード", "変更名称", "標準名称", nullptr, "選択区分"},
      {"物件概要３ワイヤー", "ワイヤーコード", "変更名称", "標準名称", nullptr, "選択区分"},
      {"物件概要３躯体区分", "躯体区分コード", "躯体区分名称", nullptr, nullptr, "選択区分"},
      {"物件概要３外構", "外構コード", "名称", nullptr, nullptr, nullptr},
  };
  return columns[static_cast<std::size_t>(table)];
}

}  // namespace

// Selected and Marked filter in the statement, WholeNumber1 after the read. A table without a
// selection column (Exteriors) returns every row whatever the choice.
std::vector<CodeRow> readCodeTable(platform::db::Connection& project, CodeTable table, CodeChoice choice, CodeOrder order) {
  const CodeColumns& c = columnsOf(table);
  // Every column, so that a table without one of them (an older or a smaller one) still reads.
  // The statement is built from the fixed names above only.
  std::string sql = std::string("SELECT * FROM ") + c.table;
  if (c.selected && choice == CodeChoice::Selected) sql += std::string(" WHERE ") + c.selected + " = 1";
  if (c.selected && choice == CodeChoice::Marked) sql += std::string(" WHERE ifnull(") + c.selected + ", '') <> ''";
  if (order == CodeOrder::Code) sql += std::string(" ORDER BY ") + c.code;
  const platform::db::Rows all = project.query(sql);
  const auto indexOf = [&](const char* column) { return column ? all.columnIndex(column) : -1; };
  const int code = indexOf(c.code), name = indexOf(c.name), standardName = indexOf(c.standardName),
            barClass = indexOf(c.barClass), selected = indexOf(c.selected);
  const auto at = [&](std::size_t row, int column) {
    return column < 0 ? platform::db::Value() : all[row][static_cast<std::size_t>(column)];
  };
  std::vector<CodeRow> rows;
  for (std::size_t k = 0; k < all.size(); ++k) {
    CodeRow row{at(k, code), at(k, name), at(k, standardName), at(k, barClass), at(k, selected)};
    // Tested here because asInt's reading differs from SQL equality: 1.5 reads as 1 and stays,
    // though "= 1" would drop it.
    if (c.selected && choice == CodeChoice::WholeNumber1 && asInt(row.selected) != 1) continue;  // a Null reads 0
    rows.push_back(std::move(row));
  }
  return rows;
}

// An empty result and a row of zeros give the same numbers; only present tells them apart.
StockLengthRow StockLengthRow::of(const platform::db::Rows& stock) {
  StockLengthRow s;
  s.present = !stock.empty();
  s.smallDiameter = static_cast<int>(ProjectConditions::number(stock, "径小"));
  s.largeDiameter = static_cast<int>(ProjectConditions::number(stock, "径大"));
  s.small = ProjectConditions::money(stock, "鉄筋小");
  s.large = ProjectConditions::money(stock, "鉄筋大");
  return s;
}

StockLengthRow readStockLengths(platform::db::Connection& project) { return StockLengthRow::of(firstRow(project, "物件概要６")); }

// The queried rows are a temporary that lives until the comparison is done, so the pointer
// number() takes into them stays valid.
bool readInternationalBars(platform::db::Connection& project) {
  return ProjectConditions::number(firstRow(project, "物件概要１"), "国際鉄筋フラグ") == 1;
}

// Fills a local object and sets loaded last. A throwing query therefore leaves load()'s target
// with its earlier contents, as the assignment there happens only after read returns.
ProjectConditions ProjectConditions::read(platform::db::Connection& project) {
  ProjectConditions c;
  c.measures = project.query("SELECT * FROM 物件概要２ ORDER BY キー LIMIT 1");
  c.info = project.query("SELECT * FROM 計算情報 ORDER BY キー LIMIT 1");
  c.stock = project.query("SELECT * FROM 物件概要６ ORDER BY キー LIMIT 1");
  c.options = project.query("SELECT * FROM オプション ORDER BY MainKey LIMIT 1");
  c.materials = readCodeTable(project, CodeTable::Bars);
  std::vector<shell::element_names::ElementName> names;
  // Fields are taken by position, so the order of the SELECT list and the indexes r[0] to r[4]
  // must change together.
  for (const auto r : project.query("SELECT 部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示 FROM 部位名称 ORDER BY 部位コード"))
    names.push_back({static_cast<std::int16_t>(asInt(r[0])), asText(r[1]), asText(r[2]), static_cast<std::int16_t>(asInt(r[3])),
                     static_cast<std::uint8_t>(asInt(r[4]))});
  c.elementNames.assign(std::move(names));
  c.barMaterials = readBarMaterialRows(project);
  c.concretes = readConcretes(project);
  // Built from the rows already in c.stock, which saves a second query; stock must be filled
  // before this.
  c.stockLengths = StockLengthRow::of(c.stock);
  c.internationalBars = readInternationalBars(project);
  c.loaded = true;
  return c;
}

// The pointer leads into rows and must not outlive them. A Null in an existing column gives a
// pointer to a Null value, not nullptr, so a caller can tell the two apart.
const platform::db::Value* ProjectConditions::field(const platform::db::Rows& rows, std::string_view column) {
  if (rows.empty() || rows.columnIndex(column) < 0) return nullptr;
  return &rows[0][column];
}

std::int64_t ProjectConditions::number(const platform::db::Rows& rows, std::string_view column) {
  const auto* v = field(rows, column);
  return v ? asInt(*v) : 0;
}

platform::numeric::Currency ProjectConditions::money(const platform::db::Rows& rows, std::string_view column) {
  const auto* v = field(rows, column);
  return v ? platform::db::asCurrency(*v) : platform::numeric::Currency();
}

// limit[i] and step[i] belong together: index 0 holds 鉄筋実長１ and 鉄筋きざみ１, index 4 the fifth pair.
KizamiBand ProjectConditions::band(const platform::db::Rows& info) {
  static constexpr std::array<const char*, 5> limits{"鉄筋実長１", "鉄筋実長２", "鉄筋実長３", "鉄筋実長４", "鉄筋実長５"};
  static constexpr std::array<const char*, 5> steps{"鉄筋きざみ１", "鉄筋きざみ２", "鉄筋きざみ３", "鉄筋きざみ４", "鉄筋きざみ５"};
  KizamiBand b;
  for (std::size_t i = 0; i < 5; ++i) {
    b.limit[i] = money(info, limits[i]);
    b.step[i] = money(info, steps[i]);
  }
  return b;
}

// An unknown grade gives nullopt, which differs from class 0. A Null code reads as empty text, so
// an empty grade would match such a row.
std::optional<int> ProjectConditions::barClass(std::string_view grade) const {
  for (const CodeRow& r : materials)
    if (r.codeText() == grade) return static_cast<int>(platform::db::asInt(r.barClass));
  return std::nullopt;
}

}  // namespace estimator::shell::lookups
