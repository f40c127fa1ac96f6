#pragma once
// What the lists' one-mark dialogs share on screen: the project's choice lists their combos
// offer (concrete strengths, formwork kinds and grades selected in 物件概要３, the storeys, the
// elements, the counts and diameters), the choice of a stored code in a combo (the entry of the
// code, else the code bare, so a code the project has not selected is shown and written back
// as it is), and the texts of a dialog's controls by name.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/project/screens/screen_context.h"

class QWidget;

namespace estimator::lists::common::screens {

struct ProjectLists {
  QStringList concretes, formworks, grades;  // a blank entry, then "code name"
  QStringList storeys;                        // "  ", then the storey names
  QStringList elements;                       // " ", then "XX name"
  QStringList counts;                         // "", " 1" … "99"
  QStringList diameters;                      // "", " 6" … "51"; an international project's 26
};

// The lists of the open project. A table the project lacks gives its blank entry alone. The
// storeys are the names of the open storey table screen while it is open (so its unsaved rows
// are offered), else those of 階基準 in キー order: the vertical names, or with `horizontal`
// the horizontal name where it is given. The open table's rows end at the first whose cells 3
// to `lastEndCell` are all blank (6: the names; 10 takes in the storey height too).
ProjectLists readProjectLists(const project::screens::ScreenContext& ctx, bool horizontal = false, int lastEndCell = 6);
QStringList readStoreys(const project::screens::ScreenContext& ctx, bool horizontal = false, int lastEndCell = 6);
// The diameters the project offers: an empty entry, then the standard sizes (" 6" … "51") or,
// in an international project, the international ones.
QStringList readDiameters(const project::screens::ScreenContext& ctx);
// The entries of a kind of control.
const QStringList& listOf(const ProjectLists& lists, MarkControl kind);

// A stored code into a code combo: the entry that reads the code followed by a blank (or the
// value itself), else the value as the combo's text.
void setComboCode(QComboBox* combo, const QString& value);
// An element code: the first entry whose first two characters, trimmed, are the trimmed code;
// else the code as the text.
void setElementCode(QComboBox* combo, const QString& code);

// A code combo filled anew with `entries` (its signals held); nothing for a widget that is no
// combo. The entries of a list of texts, and the one-digit counts "", "1" … "9".
void refillCombo(QWidget* w, const QStringList& entries);
QStringList comboEntries(const std::vector<std::string>& entries);
QStringList oneDigitCounts();

// The controls of a dialog by their names: line edits, combos, check boxes.
class MarkControls {
 public:
  void add(const std::string& name, QWidget* w) { controls_[name] = w; }
  QWidget* find(std::string_view name) const;
  QString text(std::string_view name) const;  // a check box "1" or ""
  void setText(std::string_view name, const QString& text, MarkControl kind);
  MarkTexts texts(const std::vector<MarkField>& fields) const;
  void setTexts(const std::vector<MarkField>& fields, const MarkTexts& texts);
  const std::map<std::string, QWidget*, std::less<>>& all() const { return controls_; }

 private:
  std::map<std::string, QWidget*, std::less<>> controls_;
};

}  // namespace estimator::lists::common::screens
