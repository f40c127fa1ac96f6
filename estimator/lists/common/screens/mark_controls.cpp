/*
 * Builds the choice lists for the one-mark dialogs and moves values between stored texts and the
 * dialogs' widgets. readProjectLists() gathers the entries, from the project's tables or, for
 * storeys, from the open storey screen, and listOf() picks the list for a kind of control.
 * MarkControls then finds widgets by name and reads or sets them by their actual type, with the
 * control's kind deciding how a combo matches its entry. Most failed reads leave a shorter or
 * default list instead of stopping the dialog.
 */
#include "estimator/lists/common/screens/mark_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

#include "estimator/data/international.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"

namespace estimator::lists::common::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

// The query must name its columns c and n. The blank is added even when the name is empty, so code
// 24 without a name becomes "24 ", which setComboCode() still recognises by the blank after the
// code.
QStringList coded(const project::screens::ScreenContext& ctx, const char* sql) {
  QStringList out{QString()};
  try {
    for (const auto r : ctx.project.query(sql)) out << qt(r.text("c")) + QLatin1Char(' ') + qt(r.text("n"));
  } catch (const std::exception&) {
    // A project without the table offers the blank entry alone; codes still show bare.
  }
  return out;
}

}  // namespace

QStringList readStoreys(const project::screens::ScreenContext& ctx, bool horizontal, int lastEndCell) {
  QStringList out{QStringLiteral("  ")};
  // The open storey table screen offers its rows as they stand, saved or not.
  if (ctx.frame)
    if (auto* g7 = qobject_cast<shell::codingsheet::SheetScreen*>(ctx.frame->screens().find(QStringLiteral("Frm_G7")))) {
      const ui::Grid& ss = *g7->SS;
      // An empty cell is a blank of the name: a storey typed there is right-aligned into its
      // second cell, and is offered as the table will store it (" 3").
      const auto cell = [&ss](int r, int c) {
        const QString t = ss.text(r, c);
        return t.isEmpty() ? QStringLiteral(" ") : t;
      };
      for (int r = 1; r <= ss.rowCount(); ++r) {
        QString vertical = cell(r, 3) + cell(r, 4), hz = cell(r, 5) + cell(r, 6);
        QString ending;
        // Values of lastEndCell below 6 count as 6. With 10, a row that has text only in cell 8
        // doesn't end the list and is offered as a blank name.
        for (int c = 3; c <= std::max(lastEndCell, 6); ++c) ending += cell(r, c);
        if (ending.trimmed().isEmpty()) break;
        // A cell may hold more than one character, so the joined pair is cut to the two characters
        // of a storey name. A blank horizontal name falls back to the vertical one.
        out << (horizontal && !hz.trimmed().isEmpty() ? hz : vertical).left(2);
      }
      // The open screen replaces the table altogether: even when it has no filled rows, the stored
      // storeys are not read.
      return out;
    }
  try {
    for (const auto& r : shell::lookups::readStoreys(ctx.project)) {
      const QString v = qt(r.vertical()), h = qt(r.horizontalColumn());
      out << (horizontal && !h.trimmed().isEmpty() ? h : v);
    }
  } catch (const std::exception&) {
  }
  return out;
}

ProjectLists readProjectLists(const project::screens::ScreenContext& ctx, bool horizontal, int lastEndCell) {
  ProjectLists l;
  l.concretes = coded(ctx, "SELECT コンクリート強度 AS c, ifnull(変更名称, '') AS n FROM 物件概要３コンクリート "
                           "WHERE 選択区分 = 1 ORDER BY コンクリート強度");
  l.formworks = coded(ctx, "SELECT 型枠種別 AS c, ifnull(変更名称, '') AS n FROM 物件概要３型枠 WHERE 選択区分 = 1 ORDER BY 型枠種別");
  l.grades = coded(ctx, "SELECT 材種コード AS c, ifnull(変更名称, '') AS n FROM 物件概要３鉄筋 WHERE 選択区分 = 1 ORDER BY 材種コード");
  l.storeys = readStoreys(ctx, horizontal, lastEndCell);
  try {
    for (const std::string& e : shell::element_names::Bui_ComboEntries(ctx.project)) l.elements << qt(e);
  } catch (const std::exception&) {
  }
  // Keeps a blank entry to choose when the elements can't be read or there are none.
  if (l.elements.isEmpty()) l.elements << QStringLiteral(" ");
  l.counts = {QString()};
  // Padded to two characters, so 1 gives " 1" and 10 gives "10". With the empty entry in front,
  // each count stands at the index of its own number.
  for (int n = 1; n <= 99; ++n) l.counts << QStringLiteral("%1").arg(n, 2);
  l.diameters = readDiameters(ctx);
  return l;
}

QStringList readDiameters(const project::screens::ScreenContext& ctx) {
  // An international project offers the international diameters instead of the standard ones.
  bool international = false;
  // When the setting can't be read the flag stays false and the standard diameters are offered.
  try {
    international = shell::lookups::readInternationalBars(ctx.project);
  } catch (const std::exception&) {
  }
  QStringList diameters{QString()};
  if (international)
    for (int d : data::kInternationalDiameters) diameters << QStringLiteral("%1").arg(d, 2);
  else
    for (int d : data::kDomesticDiameters) diameters << QStringLiteral("%1").arg(d, 2);
  return diameters;
}

// Returns a reference into `lists`, which must therefore outlive the result; don't pass a
// temporary. The static empty list serves kinds that have no entries.
const QStringList& listOf(const ProjectLists& lists, MarkControl kind) {
  static const QStringList none;
  switch (kind) {
    case MarkControl::Storey: return lists.storeys;
    case MarkControl::Concrete: return lists.concretes;
    case MarkControl::Formwork: return lists.formworks;
    case MarkControl::Grade: return lists.grades;
    case MarkControl::Diameter: return lists.diameters;
    case MarkControl::Count: return lists.counts;
    case MarkControl::Element: return lists.elements;
    default: return none;
  }
}

// The character after the code must be a separator, so that a code doesn't match a longer one:
// "24" takes "24 name" but not "240 name", where a "0" follows. The first match wins. A blank code
// skips the search and can take only the first entry.
void setComboCode(QComboBox* c, const QString& value) {
  if (!c) return;
  const QString code = value.trimmed();
  int found = -1;
  for (int i = 0; i < c->count() && found < 0 && !code.isEmpty(); ++i) {
    const QString e = c->itemText(i);
    // The code stands before a blank or a full-width colon ("1：斜").
    if (e == value || (e.startsWith(code) && e.size() > code.size() &&
                       (e[code.size()] == QLatin1Char(' ') || e[code.size()] == QChar(u'：'))))
      found = i;
  }
  // A blank code selects the first entry when that entry's code is blank: an empty entry, or one
  // whose name stands after blanks ("  普通壁", what a blank code means).
  if (found < 0 && code.isEmpty() && c->count() > 0 &&
      (c->itemText(0).trimmed().isEmpty() || c->itemText(0).startsWith(QLatin1Char(' '))))
    found = 0;
  if (found >= 0) {
    c->setCurrentIndex(found);
    c->setCurrentText(c->itemText(found));
  } else {
    // Showing an unlisted code relies on the combo being editable: on a fixed one, Qt ignores a
    // text that matches no entry and the former choice stays.
    c->setCurrentText(value);
  }
}

void setElementCode(QComboBox* c, const QString& code) {
  if (!c) return;
  const QString t = code.trimmed();
  // Comparing the trimmed first two characters lets "C" find "C  name" but not "C1 name". A blank
  // code finds the " " entry, whose trimmed text is empty as well.
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).left(2).trimmed() == t) {
      c->setCurrentIndex(i);
      c->setCurrentText(c->itemText(i));
      return;
    }
  c->setCurrentText(code);
}

// The map's transparent comparison allows the lookup by string_view without building a
// std::string. An unknown name gives null, which text() and setText() pass through their casts:
// the one returns an empty text, the other does nothing.
QWidget* MarkControls::find(std::string_view name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

QString MarkControls::text(std::string_view name) const {
  QWidget* w = find(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? QStringLiteral("1") : QString();
  return {};
}

// Signals are not held here, so slots connected to a control run while a mark is being filled in.
// A check box is ticked by exactly "1", the text that text() returns for it.
void MarkControls::setText(std::string_view name, const QString& value, MarkControl kind) {
  QWidget* w = find(name);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(value);
  else if (auto* b = qobject_cast<QCheckBox*>(w)) b->setChecked(value == QStringLiteral("1"));
  else if (auto* c = qobject_cast<QComboBox*>(w)) {
    switch (kind) {
      case MarkControl::Concrete: case MarkControl::Formwork: case MarkControl::Grade: setComboCode(c, value); break;
      case MarkControl::Element: setElementCode(c, value); break;
      default: {
        // Storeys, counts and diameters match by their whole text, padding included: " 3" finds
        // the count 3, while "3" finds no entry and is only set as text.
        const int i = c->findText(value);
        if (i >= 0) c->setCurrentIndex(i);
        c->setCurrentText(value);
      }
    }
  }
}

// A field whose control isn't registered still gets an entry, with an empty text.
MarkTexts MarkControls::texts(const std::vector<MarkField>& fields) const {
  MarkTexts out;
  for (const MarkField& f : fields) out.emplace(f.control, text(f.control).toStdString());
  return out;
}

void MarkControls::setTexts(const std::vector<MarkField>& fields, const MarkTexts& texts) {
  for (const MarkField& f : fields) {
    // A field missing from `texts` is set to an empty value, so nothing of the mark shown before
    // stays in its control.
    const auto it = texts.find(f.control);
    setText(f.control, it == texts.end() ? QString() : qt(it->second), f.kind);
  }
}

void refillCombo(QWidget* w, const QStringList& entries) {
  auto* c = qobject_cast<QComboBox*>(w);
  if (!c) return;
  // Clearing and adding entries both move the current index; without the blocker, connected slots
  // would take that for a choice by the user. The former choice is lost, so the caller has to set
  // the value again afterwards.
  const QSignalBlocker block(c);
  c->clear();
  c->addItems(entries);
}

QStringList comboEntries(const std::vector<std::string>& entries) {
  QStringList out;
  for (const std::string& e : entries) out << QString::fromStdString(e);
  return out;
}

// These are unpadded, unlike the counts of readProjectLists(): "1" here, " 1" there. As setText()
// matches whole texts, values for the one list don't find the one-digit entries of the other.
QStringList oneDigitCounts() {
  QStringList out{QString()};
  for (char c = '1'; c <= '9'; ++c) out << QString(QChar(c));
  return out;
}

}  // namespace estimator::lists::common::screens
