#pragma once
// The screen openers of the main frame as data: for each screen of a project, the form whose being
// loaded means "already open", the lock it checks and takes, its screen-choice key, the comment
// rows its figure screen cannot show, the forms of its variants, its enabling code and the name
// its own lock has in a refusal. chooseVariant() picks the form to open from the input mode and
// the screen choice.
#include <string_view>
#include <vector>

namespace estimator::app::openers {

// How an opener picks its variant.
enum class Family {
  Overview1,         // overview 1: Frm_G1, the combined overview Frm_G in simple mode
  Single,            // overviews 2-6, standards menus: one form
  Storey,            // the storey table: table, figure or simple screen
  ListWithSimple,    // lists with an overview and a simple-mode screen
  ListOverviewOnly,  // lists with an overview only (S4, W3)
  OpeningList,       // W5: simple-mode screen, no key
  VoidList,          // V1: the table form hidden behind its editor, always
  SleeveList,        // G5: the simple-mode screen, always
  Plain,             // lists and take-offs without variants
  TakeOffFigure,     // take-offs with a figure screen
  Misc,              // the two Z9 take-offs: simple-mode variants
  CheckAll,          // the calculation conditions: one form, refused while another user holds any lock
};

struct OpenerDef {
  std::string_view opener;    // "Com_G1_Click"
  std::string_view openTest;  // loaded: the opener does nothing
  int check;                  // lock number checked (simple mode: 1-6 for G1, 771-776 for G7; CheckAll: none)
  int lock;                   // lock number taken
  int key;                    // 拾い入力画面選択2 key; 0 none
  std::string_view commentTable;  // take-offs with a figure screen: rows it cannot show
  std::string_view commentWhere;  // fixed condition (no input)
  std::string_view form;      // table screen, coding sheet or the one form
  std::string_view figure;    // figure screen or the list's overview (_H2)
  std::string_view simple;    // the simple-mode variant
  std::string_view code;      // enabling code
  std::string_view activity;  // the own lock's name in a refusal
  Family family;
};

const std::vector<OpenerDef>& openerTable();
const OpenerDef* findOpener(std::string_view opener);

// The forms an opener shows: `hiddenSheet` is loaded (Display) and hidden again first when not
// empty (a list's coding sheet behind its overview), then `form` is shown.
struct Variant {
  std::string_view form;
  std::string_view hiddenSheet;
};

// keyFlag: Gamen_FlagGet of the opener's key (0 when it has none); storeyDetailRequest: the
// simple storey screen's "詳細" asks for the detailed screen.
Variant chooseVariant(const OpenerDef& def, bool simpleMode, int keyFlag, bool storeyDetailRequest = false);

// The lock numbers an opener checks in the input mode.
std::vector<int> checkNumbers(const OpenerDef& def, bool simpleMode);

}  // namespace estimator::app::openers
