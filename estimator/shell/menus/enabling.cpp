/*
 * Works out visibility, enabled states and the print screen's state from one input, using constant
 * tables and keeping nothing that changes between calls. BtnEnabledCTL fills visibility from the
 * input mode, has deriveClasses turn the loaded forms and the code into a ClassSet, then walks the
 * block table once per class present. The class set is the only link between the two halves: the
 * block step never looks at form names. Results collect in maps where a later write replaces an
 * earlier one, so the block order decides conflicts, and a control that no step wrote has no
 * entry.
 */
#include "estimator/shell/menus/enabling.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/text/width.h"

namespace estimator::shell::menus {

namespace {

using C = ScreenClass;

// Uses the enumerator's value as the bit index. A new ScreenClass therefore needs
// kScreenClassCount raised with it, because std::bitset::set and test throw std::out_of_range for
// an index beyond the size.
ClassSet classes(std::initializer_list<ScreenClass> cs) {
  ClassSet s;
  for (auto c : cs) s.set(static_cast<std::size_t>(c));
  return s;
}

// ---- Visibility by input mode ---------------------------------------------------------------

struct ModeVisibility {
  // The views in these tables point at string literals, which live as long as the program. A name
  // built at run time would need storage of its own.
  std::vector<std::string_view> controls;
  bool simple;
  bool detailed;
};

// Covers only the controls whose visibility depends on the input mode. A control not listed gets
// no entry in the visible map, which is different from being hidden.
const std::vector<ModeVisibility>& modeVisibility() {
  static const std::vector<ModeVisibility> t{
      {{"EasyPic"}, true, false},
      {{"Picture2"}, false, true},
      {{"mnu_B1"}, true, true},
      {{"mnu_B2", "mnu_B3", "mnu_B4", "mnu_B5", "mnu_B6", "mnu_KIJYUN"}, false, true},
      {{"mnu_YUKA_H", "mnu_HANTI", "mnu_TIKAKABE", "mnu_LZATUSIRYOU"}, false, true},
      {{"mnu_HKISO", "mnu_HHASIRA", "mnu_HHARI", "mnu_HYUKA", "mnu_SOHANSIRYOU", "mnu_SURABU", "mnu_HKABE",
        "mnu_KABESIKI", "mnu_HKAIDAN", "mnu_ZATUSIRYOU", "mnu_PARAH"},
       false, true},
      {{"mnu_VOID"}, true, true},
      {{"mnu_GamenColor", "mnu_KaniCheck"}, true, false},
  };
  return t;
}

// ---- Classes of what is open ----------------------------------------------------------------

struct FormClasses {
  // One loaded form of the row is enough to add the row's classes. Several loaded forms add the
  // same bits again, which changes nothing.
  std::vector<std::string_view> forms;
  ClassSet classes;
  // When true, the row counts only if the input has switchMode set; otherwise it is passed over
  // even when its form is loaded. The flag works the same way in the code and closing tables.
  bool switchModeOnly = false;
};

// Flag 1: each loaded form adds its classes.
const std::vector<FormClasses>& openingForms() {
  // Rows add up across forms: with Frm_G1 and Frm_L1 loaded the result holds Overview, Editing and
  // List together, and the block order then settles which state wins.
  static const std::vector<FormClasses> t{
      {{"Frm_G", "Frm_G1", "Frm_G2", "Frm_G3", "Frm_G4", "Frm_G5", "Frm_G6"}, classes({C::Overview})},
      {{"Frm_G7", "Frm_G7_Sub", "Frm_G7_Sub222"}, classes({C::Editing, C::List})},
      {{"Frm_KK_Menu", "Frm_HK_Menu", "Frm_HRK_Menu", "Frm_YK_Menu", "Frm_KBK_Menu", "Frm_KDK_Menu", "Frm_ZAT_Menu"},
       classes({C::Editing})},
      {{"Frm_L1", "Frm_L2", "Frm_L3", "Frm_L4", "Frm_L4_H2VOID", "Frm_L5", "Frm_L7", "Frm_L8", "Frm_L9",
        "Frm_L15_H222"},
       classes({C::Editing, C::List})},
      {{"Frm_L6", "Frm_L10", "Frm_L11", "Frm_L14"}, classes({C::Editing})},
      {{"Frm_H1", "Frm_H1_Sub", "Frm_H2", "Frm_H2_Sub", "Frm_H3", "Frm_H3_Sub", "Frm_H4", "Frm_H5", "Frm_H6",
        "Frm_H6_Sub", "Frm_H7", "Frm_H7_Sub", "Frm_H8", "Frm_H8_Sub", "Frm_H10", "Frm_H10_222", "Frm_H10A",
        "Frm_H10A_222", "Frm_H14", "Frm_H14_Sub"},
       classes({C::Editing, C::TakeOff})},
      {{"Frm_H9", "Frm_H11"}, classes({C::Editing})},
      {{"Frm_ErrorList"}, classes({C::Errors})},
      {{"Frm_Print"}, classes({C::Print, C::PrintScreenLoaded}), true},
  };
  return t;
}

struct CodeClasses {
  std::vector<std::string_view> codes;
  ClassSet classes;
  bool switchModeOnly = false;
};

// Flag 1: the code adds its classes whatever is loaded.
const std::vector<CodeClasses>& openingCodes() {
  // Lets the opening screen count even when its form is not in the loaded list: "L2" gives Editing
  // and List by itself. A code in no row, such as the empty one, adds nothing here.
  static const std::vector<CodeClasses> t{
      {{"G1", "G2", "G3", "G4", "G5", "G6"}, classes({C::Overview})},
      {{"G7", "K1", "K2", "K3", "K4", "K5", "K6", "K7"}, classes({C::Editing})},
      {{"L1", "L2", "L3", "L4", "V1", "L5", "L7", "L8", "L9", "L15"}, classes({C::Editing, C::List})},
      {{"L6", "L10", "L11", "L14"}, classes({C::Editing})},
      {{"H1", "H2", "H3", "H4", "H7"}, classes({C::Editing, C::TakeOff})},
      {{"H5", "H6", "H8", "H9", "H10", "H11", "H11A", "H14"}, classes({C::Editing})},
      {{"ERR"}, classes({C::Errors})},
      {{"HE"}, classes({C::PlanEditor})},
      {{"ZZ"}, classes({C::Job})},
      {{"ZZZ"}, classes({C::Print}), true},
  };
  return t;
}

// The skip applies to a whole row, so a main form and its sub forms that share a row drop out
// together.
struct ClosingForms {
  std::vector<std::string_view> forms;
  std::vector<std::string_view> skippedFor;  // codes whose closing skips these forms
  ClassSet classes;
  bool switchModeOnly = false;
};

// Flag 0: each loaded form adds its classes unless it is the screen closing under the code.
// The codes of the take-offs follow the take-off menu (S7 is "H4" but Frm_H6), so the pairs
// below look crossed and are not.
const std::vector<ClosingForms>& closingForms() {
  // The classes are given per row and are not taken from the opening table. Frm_H4, for example,
  // adds Editing and TakeOff with flag 1 but only Editing here, so a change to one table does not
  // carry over to the other.
  static const std::vector<ClosingForms> t{
      {{"Frm_G"}, {"G1", "G2", "G3", "G4", "G5", "G6"}, classes({C::Overview})},
      {{"Frm_G1"}, {"G1"}, classes({C::Overview})},
      {{"Frm_G2"}, {"G2"}, classes({C::Overview})},
      {{"Frm_G3"}, {"G3"}, classes({C::Overview})},
      {{"Frm_G4"}, {"G4"}, classes({C::Overview})},
      {{"Frm_G5"}, {"G5"}, classes({C::Overview})},
      {{"Frm_G6"}, {"G6"}, classes({C::Overview})},
      {{"Frm_G7", "Frm_G7_Sub", "Frm_G7_Sub222"}, {"G7"}, classes({C::Editing, C::List})},
      {{"Frm_KK_Menu"}, {"K1"}, classes({C::Editing})},
      {{"Frm_HK_Menu"}, {"K2"}, classes({C::Editing})},
      {{"Frm_HRK_Menu"}, {"K3"}, classes({C::Editing})},
      {{"Frm_YK_Menu"}, {"K4"}, classes({C::Editing})},
      {{"Frm_KBK_Menu"}, {"K5"}, classes({C::Editing})},
      {{"Frm_KDK_Menu"}, {"K6"}, classes({C::Editing})},
      {{"Frm_ZAT_Menu"}, {"K7"}, classes({C::Editing})},
      {{"Frm_L1"}, {"L1"}, classes({C::Editing, C::List})},
      {{"Frm_L2"}, {"L2"}, classes({C::Editing, C::List})},
      {{"Frm_L3"}, {"L3"}, classes({C::Editing, C::List})},
      {{"Frm_L4"}, {"L4"}, classes({C::Editing, C::List})},
      {{"Frm_L5"}, {"L5"}, classes({C::Editing, C::List})},
      {{"Frm_L7"}, {"L7"}, classes({C::Editing, C::List})},
      {{"Frm_L8"}, {"L8"}, classes({C::Editing, C::List})},
      {{"Frm_L9"}, {"L9"}, classes({C::Editing, C::List})},
      {{"Frm_L4_H2VOID"}, {"V1"}, classes({C::Editing, C::List})},
      {{"Frm_L15_H222"}, {"L15"}, classes({C::Editing, C::List})},
      {{"Frm_L6"}, {"L6"}, classes({C::Editing})},
      {{"Frm_L10"}, {"L10"}, classes({C::Editing})},
      {{"Frm_L11"}, {"L11"}, classes({C::Editing})},
      {{"Frm_L14"}, {"L14"}, classes({C::Editing})},
      {{"Frm_H1", "Frm_H1_Sub"}, {"H1"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H2", "Frm_H2_Sub"}, {"H2"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H3", "Frm_H3_Sub"}, {"H3"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H6", "Frm_H6_Sub"}, {"H4"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H5"}, {"H6"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H7", "Frm_H7_Sub"}, {"H7"}, classes({C::Editing, C::TakeOff})},
      {{"Frm_H4"}, {"H5"}, classes({C::Editing})},
      {{"Frm_H11"}, {"H8"}, classes({C::Editing})},
      {{"Frm_H8", "Frm_H8_Sub"}, {"H9"}, classes({C::Editing})},
      {{"Frm_H9"}, {"H10"}, classes({C::Editing})},
      {{"Frm_H10", "Frm_H10_222"}, {"H11"}, classes({C::Editing})},
      {{"Frm_H10A", "Frm_H10A_222"}, {"H11A"}, classes({C::Editing})},
      {{"Frm_H14", "Frm_H14_Sub"}, {"H14"}, classes({C::Editing})},
      {{"Frm_ErrorList"}, {"ERR"}, classes({C::Errors})},
      {{"Frm_Print"}, {}, classes({C::Print, C::PrintScreenLoaded}), true},
  };
  return t;
}

bool contains(const std::vector<std::string_view>& v, std::string_view s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// ---- Blocks ---------------------------------------------------------------------------------

enum class Area { Toolbar, Panel, Menu };  // toolbar rows in detailed mode, panel rows in simple mode

// OnlyCode depends on the code passed, and the two OnUnless values on classes that have no block
// of their own: TakeOff and List act only through these cells.
enum class Cell {
  Keep,             // the block leaves the control as it is
  On,
  Off,
  OnlyCode,         // on for the overview of the code passed ("G2": btnA2 / mnu_B2), off for the others
  OnUnlessTakeOff,
  OnUnlessList,
};

// The position in cells is the link to the class: entry n belongs to kBlockOrder[n]. Reordering
// one without the other would apply every column to the wrong class.
struct BlockRow {
  Area area;
  std::vector<std::string_view> controls;
  // Nothing open, Overview, Editing, Errors, Plan editor, Job, Print
  std::array<Cell, 7> cells;
};

// Also the order of application, so a class further right overrides those before it. List, TakeOff
// and PrintScreenLoaded are absent because they have no column.
constexpr std::array<ScreenClass, 7> kBlockOrder{C::NothingOpen, C::Overview, C::Editing, C::Errors,
                                                 C::PlanEditor,  C::Job,      C::Print};

const std::vector<BlockRow>& blockRows() {
  using enum Cell;
  // With an overview and a list both open, btnB1 is set Off by the Overview column and then On by
  // Editing, so it ends enabled. btnErr is On in both, but a running plan editor turns it Off
  // afterwards.
  static const std::vector<BlockRow> t{
      // Toolbars (detailed mode).
      {Area::Toolbar, {"btnA1", "btnA2", "btnA3", "btnA4", "btnA5", "btnA6"}, {On, OnlyCode, Off, Keep, Keep, Off, Keep}},
      {Area::Toolbar,
       {"btnA7", "btnB1", "btnC1", "btnG1", "btnS1", "btnV1", "btnS3", "btnS4", "btnW1", "btnW3", "btnW5", "btnX1",
        "btnR1", "btnZ1", "btnG5", "btnB0", "btnC0", "btnG0", "btnS0", "btnW0", "btnX0", "btnZ0", "btnB9", "btnC9",
        "btnG9", "btnS7", "btnS8", "btnS9", "btnW9", "btnWZ", "btnX9", "btnR9", "btnZ8", "btnZ9", "btnZ9A"},
       {On, Off, On, Keep, Keep, Off, Keep}},
      {Area::Toolbar, {"btnCulc", "btnPrn", "btnMC"}, {On, Off, Off, Off, Off, Off, Off}},
      {Area::Toolbar, {"btnErr"}, {On, On, On, On, Off, Off, Keep}},
      {Area::Toolbar, {"btnHP"}, {On, On, On, On, On, Off, Keep}},
      {Area::Toolbar, {"btnDK", "btnDXF"}, {On, Keep, Keep, Keep, Keep, Off, Keep}},
      {Area::Toolbar, {"btnCadIn"}, {On, Off, OnUnlessTakeOff, Off, Off, Off, Keep}},
      {Area::Toolbar, {"btnCadOut"}, {On, Off, OnUnlessList, Off, On, Off, Keep}},
      {Area::Toolbar, {"btnCadRun"}, {On, Off, OnUnlessList, Off, Off, Off, Keep}},
      // Simple-mode panel.
      {Area::Panel, {"SSCommand1(0)"}, {On, On, Off, Keep, Keep, Off, Keep}},
      {Area::Panel,
       {"SSCommand1(1)", "SSCommand1(2)", "SSCommand1(3)", "SSCommand1(4)", "SSCommand1(5)", "SSCommand1(6)",
        "SSCommand1(7)", "SSCommand1(8)", "SSCommand1(9)", "SSCommand1(10)", "SSCommand1(11)", "SSCommand1(20)",
        "SSCommand1(21)"},
       {On, Off, On, Keep, Keep, Off, Keep}},
      {Area::Panel, {"SSCommand1(12)", "SSCommand1(14)"}, {On, Off, Off, Off, Off, Off, Off}},
      {Area::Panel, {"SSCommand1(13)"}, {On, On, On, On, Off, Off, Keep}},
      {Area::Panel, {"SSCommand1(15)", "SSCommand1(16)", "SSCommand1(17)"}, {On, Off, Off, Off, Off, Off, Keep}},
      {Area::Panel, {"SSCommand1(18)"}, {On, Off, Off, Off, Keep, Off, Off}},
      // Panel button 19 (manual) is in no block: it is never disabled.
      // Menus (both modes).
      {Area::Menu, {"mnu_file"}, {On, Off, Off, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_HENSYUU"}, {Off, Off, On, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_GAIYOU"}, {On, On, Off, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_B1", "mnu_B2", "mnu_B3", "mnu_B4", "mnu_B5", "mnu_B6"}, {On, OnlyCode, Keep, Keep, Keep, Keep, Keep}},
      {Area::Menu,
       {"mnu_KKIJYUN",  "mnu_KKISO",       "mnu_KHASIRA",     "mnu_KHARI",   "mnu_KYUKA",     "mnu_KKABE",
        "mnu_KKAIDAN",  "mnu_KZATU",       "mnu_LKISO",       "mnu_LHASIRA", "mnu_LHARI",     "mnu_YUKA_I",
        "mnu_VOID",     "mnu_YUKA_H",      "mnu_HANTI",       "mnu_LKABE",   "mnu_TIKAKABE",  "mnu_Tategu",
        "mnu_LKAIDAN",  "mnu_LZATUSIRYOU", "mnu_LPARA",       "mnu_LSLEEVE", "mnu_HKISO",     "mnu_HHASIRA",
        "mnu_HHARI",    "mnu_HYUKA",       "mnu_SOHANSIRYOU", "mnu_SURABU",  "mnu_HKABE",     "mnu_KABESIKI",
        "mnu_HKAIDAN",  "mnu_ZATUSIRYOU",  "mnu_ZATU",        "mnu_ZATU_A",  "mnu_PARAH"},
       {On, Off, On, Keep, Keep, Keep, Keep}},
      {Area::Menu, {"mnu_KIJYUN", "mnu_LIST", "mnu_HIROI"}, {On, Off, On, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_KEISAN", "mnu_INSATU"}, {On, Off, Off, Off, Off, Off, Off}},
      {Area::Menu, {"mnu_KKEISAN", "mnu_JYOUKEN", "mnu_IINSATU"}, {On, Keep, Keep, Keep, Keep, Keep, Keep}},
      {Area::Menu, {"mnu_Option"}, {On, Keep, Keep, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_Dokkingu", "mnu_TateguGot", "mnu_Tanjyu_Prn", "mnu_filejyouhou"},
       {On, Off, Off, Keep, Keep, Keep, Keep}},
      {Area::Menu, {"mnu_Errorlist", "mnu_UsrView"}, {On, On, On, Keep, Keep, Keep, Keep}},
      {Area::Menu, {"mnu_WINDOW"}, {On, On, On, Keep, Keep, Off, Off}},
      {Area::Menu, {"mnu_Mode_Change"}, {On, Off, Off, Off, Off, Off, Off}},
      {Area::Menu, {"mnu_HELP"}, {On, On, On, On, On, Off, Off}},
  };
  return t;
}

// The overview button or item of code "G1" ... "G6": the last character of the control's name.
bool isControlOfCode(std::string_view control, std::string_view code) {
  // The length is tested first so that an empty code is never indexed. For "G2", btnA2 and mnu_B2
  // match and btnA1 does not; for "G7", "L2" or the empty code no control matches, so an OnlyCode
  // cell turns all its controls off.
  return code.size() == 2 && code[0] == 'G' && code[1] >= '1' && code[1] <= '6' && control.back() == code[1];
}

std::string upper(std::string_view s) { return platform::text::asciiUpper(s); }

}  // namespace

// An empty result means the call did not set the control and must not be read as disabled. The
// map's transparent comparison allows the lookup by string_view without building a string.
std::optional<bool> EnablingResult::enabledState(std::string_view control) const {
  const auto it = enabled.find(control);
  if (it == enabled.end()) return std::nullopt;
  return it->second;
}

std::optional<bool> EnablingResult::visibleState(std::string_view control) const {
  const auto it = visible.find(control);
  if (it == visible.end()) return std::nullopt;
  return it->second;
}

ClassSet deriveClasses(const EnablingInput& in) {
  ClassSet s;
  // For these two codes the loaded forms and the plan editor are not consulted at all; only the
  // code table can add a class, and only with flag 1.
  const bool jobCode = in.code == "ZZ" || in.code == "ZZZ";
  std::vector<std::string> loaded;
  for (const auto& f : in.loadedForms) loaded.push_back(upper(f));
  // Both sides are upper-cased, so the case of form names does not matter. The code gets no such
  // treatment and must match a table entry exactly.
  const auto isLoaded = [&](std::string_view form) {
    return std::find(loaded.begin(), loaded.end(), upper(form)) != loaded.end();
  };

  if (in.flag == 1) {
    if (!jobCode) {
      for (const auto& row : openingForms()) {
        if (row.switchModeOnly && !in.switchMode) continue;
        for (auto f : row.forms)
          if (isLoaded(f)) s |= row.classes;
      }
      if (in.planEditorRunning) s |= classes({C::PlanEditor});
    }
    for (const auto& row : openingCodes()) {
      if (row.switchModeOnly && !in.switchMode) continue;
      if (contains(row.codes, in.code)) s |= row.classes;
    }
  } else if (in.flag == 0 && !jobCode) {
    for (const auto& row : closingForms()) {
      if (row.switchModeOnly && !in.switchMode) continue;
      // An empty code matches no skip list, so a refresh with flag 0 counts every loaded form in
      // the table.
      if (contains(row.skippedFor, in.code)) continue;
      for (auto f : row.forms)
        if (isLoaded(f)) s |= row.classes;
    }
    // The closing plan editor may still be reported as running, so "HE" leaves it out, just as a
    // closing screen is left out above.
    if (in.planEditorRunning && in.code != "HE") s |= classes({C::PlanEditor});
  }

  // Must come last, since it depends on everything gathered before. It can stand beside other
  // classes: "ZZ" with flag 1 gives Job and NothingOpen. A flag other than 0 or 1 ends up with
  // NothingOpen alone.
  if (!has(s, C::Overview) && !has(s, C::Editing)) s |= classes({C::NothingOpen});
  return s;
}

EnablingResult BtnEnabledCTL(const EnablingInput& in) {
  EnablingResult r;

  for (const auto& row : modeVisibility())
    for (auto c : row.controls) r.visible[std::string(c)] = in.simpleMode ? row.simple : row.detailed;
  r.mnuB1Caption = in.simpleMode ? "物件概要" : "物件概要１";

  r.classes = deriveClasses(in);

  // For "ZZ" with flag 1 the NothingOpen block runs first and sets mnu_GAIYOU and mnu_B1 on; the
  // Job block then turns mnu_GAIYOU off and keeps mnu_B1, which stays on.
  for (std::size_t b = 0; b < kBlockOrder.size(); ++b) {
    if (!has(r.classes, kBlockOrder[b])) continue;
    for (const auto& row : blockRows()) {
      // Rows of the other input mode are skipped rather than set to off, so their controls have no
      // entry in the result. Menu rows pass both tests.
      if (row.area == Area::Toolbar && in.simpleMode) continue;
      if (row.area == Area::Panel && !in.simpleMode) continue;
      const Cell cell = row.cells[b];
      for (auto c : row.controls) {
        // Starts empty for each control, so Keep writes nothing and a value from an earlier block
        // survives.
        std::optional<bool> state;
        switch (cell) {
          case Cell::Keep: break;
          case Cell::On: state = true; break;
          case Cell::Off: state = false; break;
          case Cell::OnlyCode: state = isControlOfCode(c, in.code); break;
          case Cell::OnUnlessTakeOff: state = !has(r.classes, C::TakeOff); break;
          case Cell::OnUnlessList: state = !has(r.classes, C::List); break;
        }
        if (state) r.enabled[std::string(c)] = *state;
      }
    }
  }

  // PrintScreenLoaded comes only from the form tables, so "ZZZ" alone brings in the Print block
  // but leaves this state unset. With Frm_Print and Frm_L1 loaded in switch mode the result is
  // false; with Frm_Print alone it is true unless a preview is open.
  if (in.switchMode && has(r.classes, C::PrintScreenLoaded)) {
    const bool busy = has(r.classes, C::Overview) || has(r.classes, C::Editing) || has(r.classes, C::List);
    r.printScreenEnabled = !busy && !in.previewOpen;
  }
  return r;
}

// Lists toolbar, panel and menu names whatever the input mode. Names that appear only in the
// visibility table, such as EasyPic or mnu_GamenColor, are not included.
std::vector<std::string> enablingControlNames() {
  std::vector<std::string> out;
  for (const auto& row : blockRows())
    for (auto c : row.controls) out.emplace_back(c);
  return out;
}

}  // namespace estimator::shell::menus
