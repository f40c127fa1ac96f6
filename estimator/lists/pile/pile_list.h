#pragma once
// The pile list 杭リスト (list code P1) as its screen's grid holds it: 51 text cells a row (the
// row number, 記号, ＳＥＱ, キー, 区分Ｐ１, the shape, three diameters, four heights, the bar
// groups, the spacers, the other bars, the lap, the concrete, 行色属性), and the detail panel's
// fields as data: the Enter ring, the fields a shape leaves unused, the key filters.
//
// Loading shows every record and 49 blank rows (50 for an empty table); Null is blank but in
// キー and 行色属性 ("0"). Saving keeps the rows holding data in 記号 or columns 6-50, numbers
// them キー 1..m, writes 区分Ｐ１ "P1" and the cells unchanged, 行色属性 Null when blank; the
// table is replaced in one transaction with bound values, so a failure leaves it as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/grid_row_commands.h"
#include "platform/db/connection.h"

namespace estimator::lists::pile {

inline constexpr std::size_t kPileColumns = 51;
inline constexpr std::size_t kPileBlankRows = 49;
inline constexpr std::size_t kPileLeastRows = 50;
inline constexpr std::size_t kPileSeqCell = 2;  // 0-based
inline constexpr const char* kPileCode = "P1";

enum class PileForm { RowNumber, Mark, Seq, Key, Code, Shape, Number, Material, Concrete, Colour };

struct PileColumn {
  int gridColumn;
  const char* column;  // the table column ("" for the row number)
  const char* field;   // the panel's field ("" for none)
  int width;
  PileForm form;
};

const std::vector<PileColumn>& pileColumns();
// The column of a panel field; nullptr for none.
const PileColumn* pileColumnOfField(std::string_view field);

using PileRow = common::TextRow<kPileColumns>;

bool holdsData(const PileRow& row);

// Row_Set: the cell a field's text gives (blank: blanks of the width; the mark left-aligned in 8;
// numbers right-aligned; a combo its first character).
std::string cellFromField(const PileColumn& column, std::string_view text);

std::vector<PileRow> readPileRows(platform::db::Connection& project);
void writePileRows(platform::db::Connection& project, const std::vector<PileRow>& rows);

// --- the panel ---------------------------------------------------------------------------

// The 46 fields in the order of the Enter ring.
const std::vector<std::string>& pileRing();
// Whether the shape (trimmed: "", "A", "B", "C") leaves the field unused (greyed, passed over).
bool unusedForShape(std::string_view field, std::string_view shape);
// Focus_Next: the field Enter (backward: Shift+Enter) goes to; "" for a name not in the ring.
std::string nextPileField(std::string_view field, bool backward, std::string_view shape);
// The key filter of a field: the character it takes for a typed one; none: refused.
std::optional<char32_t> pileKey(std::string_view field, char32_t typed);
// The part a field's section picture draws in red ("直径１" …), "" for the others.
std::string pilePictureOf(std::string_view field);
// The bar a field's bar picture draws in red ("主筋頭", "主筋脚", "上部定着", "下部定着", "フープ頭",
// "フープ脚", "補強フープ", "スペーサ"), "" for the others (the other bars, the lap, the concrete).
std::string pileBarPictureOf(std::string_view field);
// The key of the guide file a field's guidance stands under, by the field's group ("記号",
// "形状", "断面寸法", "主筋" …); "" for a name that is no field.
std::string pileGuideKey(std::string_view field);
// The dimension fields the row check asks of a shape (trimmed: "", "A", "B", "C"), the one to go
// back to first.
std::vector<std::string> requiredDimensions(std::string_view shape);

// The material entries ("code:name") and concrete entries ("code name") of the project's choice.
std::vector<std::string> pileMaterials(platform::db::Connection& project);
std::vector<std::string> pileConcretes(platform::db::Connection& project);

// Whether the table has the columns of the old layout (杭名 …) instead of 記号.
bool oldPileLayout(platform::db::Connection& project);

}  // namespace estimator::lists::pile
