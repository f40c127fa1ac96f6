#pragma once
// The frame every standards page stands on, in both editions: a "閉じる" button in the top left
// corner, the page's fields below, loaded when the page opens and written when it closes.
//
// Closing (閉じる, the close box): the page's checks in their order; the first that fails shows
// its message (the program's title) and puts the focus on its field, and the page stays open.
// Then the page's updates are written in one transaction; a failure is rolled back and shown.
// A page of the project edition then stays open with its input (the frame is still there to go
// on with); one of the master edition, modal with no other way out, closes, its row as it was.
// A page whose load failed closes without checks or save.
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "estimator/standards/standards_record.h"
#include "ui/frame/edit_screen.h"
#include "ui/input/text_box.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace ui {
class ComboBox;
class FocusRing;
}

namespace estimator::standards::screens {

// How a page reaches its edition: the connection and row it edits, and what its closing gives
// back to its menu.
struct PageHost {
  platform::db::Connection* db = nullptr;  // the project connection, or the master's
  StandardsTarget target;
  std::function<void()> closed = {};  // after the page has unloaded
  // The master edition: opens a connection to the names master (the grade list).
  std::function<platform::db::Connection()> openNames = {};
  // The master edition: opens a connection to the basic information (the calculation's flags).
  std::function<platform::db::Connection()> openBasic = {};
};

class StandardsPage : public ui::EditScreen {
  Q_OBJECT
 public:
  StandardsPage(const QString& formName, const QString& caption, PageHost host, QWidget* parent = nullptr);
  ~StandardsPage() override;

  QPushButton* closeButton() const { return close_; }
  const StandardsTarget& target() const { return host_.target; }

 protected:
  // The first failing check: its message and the field that gets the focus.
  struct Refusal {
    QString message;
    QWidget* field;
    QString title = {};        // the program's title when empty
    bool critical = false;     // the critical icon, not the exclamation
  };

  // Reads the page's row into its fields; throws StandardsError.
  virtual void loadPage(platform::db::Connection& db, const StandardsTarget& target) = 0;
  virtual std::optional<Refusal> checkPage() = 0;
  virtual void savePage(StandardsSave& save) = 0;

  // Where the page puts its fields.
  QVBoxLayout* body() const { return body_; }
  // Paints the page, and the frames on it, in the light red of the beam table's pages.
  void showOnLightRed();
  // The connection the page edits through (for the dialogs it opens on the same row).
  platform::db::Connection& database() const { return *host_.db; }
  // A connection of its own to the names master; throws StandardsError when the host has none.
  platform::db::Connection openNames() const;
  // The connection and row, for the dialogs that write their own columns of it (the names
  // master's opener too).
  PageHost dialogHost() const { return {host_.db, host_.target, {}, host_.openNames, host_.openBasic}; }
  // Whether anchorages are summed (計算情報.梁定着計算加算フラグ): the project's own flag, in the
  // master edition that of the basic information, read through a connection opened for the read;
  // throws StandardsError.
  bool summedAnchorages(platform::db::Connection& db) const;
  // A number box: right-aligned, digits and "." only (digits only when !decimals), its text
  // selected on focus, rewritten in `format` when left, at most `maxLength` characters.
  ui::TextBox* numberBox(const QString& name, const QString& format, int maxLength, bool decimals = true);
  // A field filled by a picker: read-only, centred; a double-click or F1 calls `pick`.
  ui::TextBox* pickerField(const QString& name, int width, std::function<void()> pick);
  // The same on the cyan the beam pages give their picked fields.
  ui::TextBox* cyanPickerField(const QString& name, int width, std::function<void()> pick);
  // An anchorage text box: "S1"-"S4", "nD" or mm, three characters, letters raised.
  ui::TextBox* anchorageBox(const QString& name);
  // A bar diameter box: a combo of the page's diameter list that also takes two typed digits.
  ui::ComboBox* diameterBox(const QString& name);
  // Refills the diameter boxes with the list and shows each one's stored text.
  static void fillDiameters(ui::ComboBox* box, const std::vector<int>& diameters, const QString& stored);
  // Whether the box's text is one of the list.
  static bool diameterListed(const ui::ComboBox* box, const std::vector<int>& diameters);
  // gradeEntries in code order, as a list for a combo box's addItems.
  QStringList barGrades(platform::db::Connection& db, const StandardsTarget& target) const;
  // The bar grades a page lists ("3 SD345"): the grades the project uses (選択区分 1, in 材種コード
  // order), or in the master edition every grade of the names master, read over a connection of
  // the page's own that closes at once (in code order, or as the table yields them). Throws
  // StandardsError.
  std::vector<QString> gradeEntries(platform::db::Connection& db, const StandardsTarget& target,
                                    bool masterInCodeOrder = true) const;
  // Enter and Shift+Enter move round these fields.
  void setFocusOrder(const std::vector<QWidget*>& order);

 private:
  bool onLoad() override;
  bool checkEdits() override;
  void writeEdits() override;
  bool keepsTheScreenAfterAFailedWrite() const override { return !host_.target.isMaster(); }
  void onUnload() override;

  PageHost host_;
  QPushButton* close_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  ui::FocusRing* ring_ = nullptr;
};

// The first entry whose first two characters, trimmed, are the code; -1 when none is.
int entryOfCode(const QComboBox* combo, const std::string& code);
// The number of a numeric text to four decimals; none when the text is not numeric.
std::optional<platform::numeric::Currency> pageNumber(const ui::TextBox* box);
// A label of the page by its form name.
QLabel* pageLabel(QWidget* parent, const char* name, const char* text);
// A row of labels and fields as the page reads, left-aligned.
QHBoxLayout* pageRow(std::initializer_list<QWidget*> widgets);
// Letters typed in lower case go into the box as capitals ("40d" reads 40D).
void raiseTypedLetters(ui::TextBox* box);
// The form name of a page in the host's edition.
QString editionForm(const PageHost& host, const char* projectForm, const char* masterForm);
// Boxes of a choice not made: disabled on light red; of the chosen one: enabled on white.
void setBoxesEnabled(std::initializer_list<QWidget*> boxes, bool on);
// The grade code of a grade box's chosen entry ("3 SD345" gives "3"); empty when none is chosen.
std::string gradeCode(const QComboBox* box);
// Fills a grade box and chooses the first entry of the code (a stored "1" is not "10 …"); none
// chosen when no entry has it.
void fillGrades(QComboBox* box, const std::vector<QString>& entries, const std::string& code);
// A bound as an exact decimal ("9.9").
platform::numeric::Currency decimal(const char* text);

}  // namespace estimator::standards::screens
