/*
 * Carries a standards page from opening to closing and supplies the widgets its fields are made
 * of. onLoad hands the host's connection and row to the page's own loadPage; checkEdits turns the
 * page's first refusal into a message, and writeEdits lets savePage fill one save that is
 * committed last. The host is the shared state: its target tells the project edition from the
 * master one, and so decides which connection the grades and the anchorage flag are read through.
 * The grade helpers agree on one text form, with the code at the start of an entry and the name
 * after a space.
 */
#include "estimator/standards/screens/standards_page.h"

#include <QHBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "estimator/shell/field_text.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/combo_box.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::standards::screens {

StandardsPage::StandardsPage(const QString& formName, const QString& caption, PageHost host, QWidget* parent)
    : ui::EditScreen(formName, parent), host_(std::move(host)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName(QStringLiteral("Command1"));
  // An auto-default button can be pressed by Enter inside a dialog, while Enter here moves between
  // the fields of the focus order.
  close_->setAutoDefault(false);
  close_->setFixedWidth(96);
  top->addWidget(close_);
  top->addStretch(1);
  layout->addLayout(top);
  // The body lies between the button row and the stretch, so fields a page adds later stay under
  // the button and spare height collects below them.
  body_ = new QVBoxLayout;
  layout->addLayout(body_);
  layout->addStretch(1);
  connect(close_, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

StandardsPage::~StandardsPage() = default;

void StandardsPage::showOnLightRed() {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 192, 192));
  setPalette(p);
  // A child widget paints its own Window colour only with this on; the palette alone would not
  // show.
  setAutoFillBackground(true);
}

ui::TextBox* StandardsPage::numberBox(const QString& name, const QString& format, int maxLength, bool decimals) {
  auto* box = new ui::TextBox(this);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  box->setFilter(ui::TextBoxEx::filterFor(decimals ? 2 : 1));
  box->setSelectAllOnFocus(true);
  box->setDisplayFormat(format);
  box->setLimit(maxLength);
  box->setInputMethodAllowed(false);
  box->setFixedWidth(64);
  return box;
}

ui::TextBox* StandardsPage::pickerField(const QString& name, int width, std::function<void()> pick) {
  auto* box = new ui::TextBox(this);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(width);
  // Both connections keep a copy of pick, so whatever it captures by reference or pointer has to
  // live as long as the box.
  connect(box, &ui::TextBox::doubleClicked, this, pick);
  connect(box, &ui::TextBox::functionKey, this, [pick](int key) {
    if (key == 1) pick();
  });
  return box;
}

ui::TextBox* StandardsPage::anchorageBox(const QString& name) {
  auto* box = new ui::TextBox(this);
  box->setObjectName(name);
  // The filter judges one character at a time, not the shape of the text: "DS1" passes as well as
  // "40D". Lower-case d and s are let in here and raised by raiseTypedLetters.
  box->setFilter([](QChar c) {
    const QChar u = c.toUpper();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || u == QLatin1Char('D') || u == QLatin1Char('S');
  });
  raiseTypedLetters(box);
  box->setLimit(3);
  box->setSelectAllOnFocus(true);
  box->setInputMethodAllowed(false);
  box->setFixedWidth(64);
  return box;
}

namespace {

// Entering a diameter box by a click selects its text as Tab and Enter do, so that a digit typed
// then replaces the diameter shown; the click that brought the focus does not put the cursor.
class SelectOnClickEntry : public QObject {
 public:
  // The combo takes the focus events for its editor, the editor the clicks.
  SelectOnClickEntry(QComboBox* box, QLineEdit* edit) : QObject(edit), edit_(edit) {
    // The filter object is a child of the editor, so it goes when the editor goes and needs no
    // owner of its own.
    box->installEventFilter(this);
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back from the drop-down list or from another window is not an entry into the box,
        // so the cursor and selection stay as they were.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
        edit_->selectAll();
        // Selects again once control is back in the event loop, after whatever the focus handling
        // still does to the cursor. It is skipped when the focus has moved on or the text counts
        // as modified, so that a digit typed meanwhile is not selected and overwritten by the next
        // one.
        QTimer::singleShot(0, edit_, [e = edit_] {
          if (e->hasFocus() && !e->isModified()) e->selectAll();
        });
        // Qt gives the focus before it delivers the press. The first click therefore sets this
        // flag and has its press, moves and release swallowed below; a second click finds it
        // cleared and places the cursor as usual.
        entering_ = reason == Qt::MouseFocusReason;
        break;
      }
      case QEvent::FocusOut: entering_ = false; break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
        if (entering_) return true;
        break;
      case QEvent::MouseButtonRelease:
        if (entering_) {
          entering_ = false;
          return true;
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QLineEdit* edit_;
  bool entering_ = false;
};

}  // namespace

ui::ComboBox* StandardsPage::diameterBox(const QString& name) {
  auto* box = new ui::ComboBox(this);
  box->setObjectName(name);
  box->setDigitsOnly(2);
  box->setFixedWidth(64);
  // lineEdit() is null for a combo that is not editable; the filter is then not needed.
  if (QLineEdit* edit = box->lineEdit()) new SelectOnClickEntry(box, edit);
  return box;
}

void StandardsPage::fillDiameters(ui::ComboBox* box, const std::vector<int>& diameters, const QString& stored) {
  box->clear();
  for (int d : diameters) box->addItem(QString::number(d));
  // The stored text goes in last, because adding the first item to an empty combo makes that item
  // current and would replace the text. A stored diameter missing from the list is still shown.
  box->setEditText(stored);
}

bool StandardsPage::diameterListed(const ui::ComboBox* box, const std::vector<int>& diameters) {
  // The comparison is by text, not by value: with 6 in the list, "6" is found but "06" and an
  // empty box are not.
  const QString d = box->currentText();
  for (int x : diameters)
    if (d == QString::number(x)) return true;
  return false;
}

ui::TextBox* StandardsPage::cyanPickerField(const QString& name, int width, std::function<void()> pick) {
  ui::TextBox* box = pickerField(name, width, std::move(pick));
  QPalette p = box->palette();
  p.setColor(QPalette::Base, QColor(0, 255, 255));
  box->setPalette(p);
  return box;
}

void StandardsPage::setFocusOrder(const std::vector<QWidget*>& order) {
  // The ring is made on the first call and kept, so a page can call this again to change the order
  // of its fields.
  if (!ring_) ring_ = new ui::FocusRing(this);
  ring_->setOrder(order);
}

std::vector<QString> StandardsPage::gradeEntries(platform::db::Connection& db, const StandardsTarget& target,
                                                bool masterInCodeOrder) const {
  std::vector<QString> entries;
  try {
    // The optional lives until the function returns, so the names connection stays open while its
    // rows are read. In the project edition it stays empty and the caller's connection is used.
    std::optional<platform::db::Connection> names;
    if (target.isMaster()) names.emplace(openNames());
    const char* sql = !target.isMaster()   ? "SELECT 材種コード, 変更名称 FROM 物件概要３鉄筋 WHERE 選択区分 = 1 ORDER BY 材種コード"
                      : masterInCodeOrder ? "SELECT 材種コード, 変更名称 FROM 鉄筋名称 ORDER BY 材種コード"
                                          : "SELECT 材種コード, 変更名称 FROM 鉄筋名称";
    for (const auto r : (names ? *names : db).query(sql))
      entries.push_back(QString::fromStdString(shell::trimSpaces(r.text("材種コード")) + " " + shell::trimSpaces(r.text("変更名称"))));
  } catch (const StandardsError&) {
    // An error from openNames already has the right type and text, so it passes unchanged; other
    // exceptions are rewrapped below so that callers meet one type.
    throw;
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
  return entries;
}

platform::db::Connection StandardsPage::openNames() const {
  if (!host_.openNames) throw StandardsError("ＲＣ名称マスター: 接続がありません。");
  try {
    return host_.openNames();
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

QStringList StandardsPage::barGrades(platform::db::Connection& db, const StandardsTarget& target) const {
  const std::vector<QString> entries = gradeEntries(db, target);
  return QStringList(entries.begin(), entries.end());
}

int entryOfCode(const QComboBox* combo, const std::string& code) {
  // Taking two characters and trimming suits codes of one or two: "3 SD345" gives "3", while an
  // entry beginning "10 " gives "10" and does not match a code of "1". A longer code would be cut
  // and never match.
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i).left(2).trimmed().toStdString() == code) return i;
  return -1;
}

bool StandardsPage::summedAnchorages(platform::db::Connection& db) const {
  if (!host_.target.isMaster()) return anchoragesSummed(db);
  if (!host_.openBasic) throw StandardsError("ＲＣ基本情報: 接続がありません。");
  // Declared outside the try block because the flag is read after it; the connection closes on
  // return.
  std::optional<platform::db::Connection> basic;
  try {
    basic.emplace(host_.openBasic());
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
  return anchoragesSummed(*basic);
}

bool StandardsPage::onLoad() {
  try {
    // The host's connection is dereferenced without a test, so it must be set before the page
    // opens.
    loadPage(*host_.db, host_.target);
    return true;
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
}

bool StandardsPage::checkEdits() {
  if (auto refusal = checkPage()) {
    // A refusal without a title of its own appears under the program's title.
    refuse({refusal->message, refusal->field, refusal->title.isEmpty() ? ui::programTitle() : refusal->title,
            refusal->critical});
    return false;
  }
  return true;
}

void StandardsPage::writeEdits() {
  StandardsSave save(*host_.db, host_.target);
  savePage(save);
  // The commit comes after savePage has returned; if that throws, the commit is not reached and
  // the exception goes on to the caller.
  save.commit();
}

void StandardsPage::onUnload() {
  if (host_.closed) host_.closed();
}

std::optional<platform::numeric::Currency> pageNumber(const ui::TextBox* box) {
  return exactNumber(box->text().toStdString());
}

QLabel* pageLabel(QWidget* parent, const char* name, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromUtf8(name));
  return l;
}

// The row is returned without a parent: the caller must add it to a layout, which then owns it.
QHBoxLayout* pageRow(std::initializer_list<QWidget*> widgets) {
  auto* l = new QHBoxLayout;
  for (QWidget* w : widgets) l->addWidget(w);
  l->addStretch(1);
  return l;
}

void raiseTypedLetters(ui::TextBox* box) {
  // textEdited is emitted for the user's edits and not for setText, so the handler does not call
  // itself.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
    if (t == t.toUpper()) return;
    const int at = box->cursorPosition();
    box->setText(t.toUpper());
    // setText moves the cursor to the end, so its place is put back; otherwise a letter typed in
    // the middle would throw the cursor out of position.
    box->setCursorPosition(at);
  });
}

QString editionForm(const PageHost& host, const char* projectForm, const char* masterForm) {
  return QString::fromUtf8(host.target.isMaster() ? masterForm : projectForm);
}

void setBoxesEnabled(std::initializer_list<QWidget*> boxes, bool on) {
  for (QWidget* b : boxes) {
    b->setEnabled(on);
    QPalette p = b->palette();
    const QColor c = on ? QColor(Qt::white) : QColor(255, 192, 192);
    // Line edits paint their background with Base and button-like widgets such as combos with
    // Button; setting both lets one list mix the two kinds.
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
  }
}

std::string gradeCode(const QComboBox* box) {
  return box->currentIndex() < 0 ? std::string() : box->currentText().left(2).trimmed().toStdString();
}

void fillGrades(QComboBox* box, const std::vector<QString>& entries, const std::string& code) {
  box->clear();
  for (const QString& e : entries) box->addItem(e);
  // Adding items to the empty combo has made the first one current, so the choice is cleared
  // before the search. An empty code skips the search and leaves nothing chosen.
  box->setCurrentIndex(-1);
  for (int i = 0; i < box->count(); ++i)
    if (!code.empty() && box->itemText(i).left(2).trimmed().toStdString() == code) return box->setCurrentIndex(i);
}

// Parsing the text keeps a bound such as 9.99 exact, which a binary floating-point literal could
// not.
platform::numeric::Currency decimal(const char* text) { return platform::numeric::Currency::parse(text); }

}  // namespace estimator::standards::screens
