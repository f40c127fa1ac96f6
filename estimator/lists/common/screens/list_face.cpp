/*
 * Runs the mark list, the command buttons and the entry boxes of a list's screens. A screen adopts
 * its boxes and combos, places them with layOutBoxes and then calls declareBoxes, whose table
 * gives the order of Enter, the guidance and the typing classes. Adopted controls send their
 * events through eventFilter, which turns focus changes into boxEntered and boxLeft and has typed
 * characters and commits judged by keyTaken. typedIn_ names the box typed into during the present
 * visit and refusedIn_ the one whose refused character is still pending, which unfinishedEntry
 * reports.
 */
#include "estimator/lists/common/screens/list_face.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/listed_combo.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/input/typed_commit.h"
#include "ui/grid/row_selection.h"

namespace estimator::lists::common::screens {

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

// The keys a combo that takes no key still lets go on: Tab leaves it, the modifiers, Escape and
// the function keys (but F4, which drops its list down) are the screen's.
bool passesKeylessCombo(const QKeyEvent& k) {
  switch (k.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return true;
    default:
      return k.key() >= Qt::Key_F1 && k.key() <= Qt::Key_F35 && k.key() != Qt::Key_F4;
  }
}

}  // namespace

ListFace::ListFace(const QString& formName, project::screens::ScreenContext& context,
                   std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : ui::Screen(formName, parent), ctx_(context), guide_(std::move(guide)) {}

ListFace::~ListFace() {
  // The grid is a child of this widget and is destroyed only after this destructor has run, so
  // handlers that may use the face come off it while the face's members still exist.
  if (!TSS) return;
  TSS->onKeyDown = nullptr;
  TSS->onKeyPress = nullptr;
  TSS->onLeaveCell = nullptr;
}

void ListFace::makeMarkList(std::span<const ListColumn> columns, int minimumWidth, int seqColumn) {
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(columns.size()));
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // The grid's columns count from 1, the span from 0.
    TSS->setColumnWidthPixels(int(c) + 1, columns[c].width);
    TSS->setHeaderText(int(c) + 1, QString::fromUtf8(columns[c].head));
  }
  rows_ = new ui::RowSelection(*TSS);
  TSS->setMinimumWidth(minimumWidth);
  seqColumn_ = seqColumn;
}

QPushButton* ListFace::listButton(QHBoxLayout* row, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  // A button that takes no focus leaves it in the box or list being worked in, so clicking a
  // command does not by itself make a box report that it was left.
  b->setFocusPolicy(Qt::NoFocus);
  row->addWidget(b);
  return b;
}

std::pair<QHBoxLayout*, QHBoxLayout*> ListFace::listButtonRows(ListButtons order) {
  auto* row1 = new QHBoxLayout;
  auto* row2 = new QHBoxLayout;
  const struct {
    QPushButton*& button;
    const char* caption;
  } commands[] = {{cmdAddRow, "行追加"}, {cmdDelete, "行削除"}, {cmdInsert, "行挿入(空白)"},
                  {cmdPaste, "行挿入(ｺﾋﾟｰ)"}, {cmdCopy, "コピー"}, {cmdCut, "切り取り"}};
  for (int i = 0; i < 6; ++i) {
    // The buttons are made left to right, three a row, while the table is read forwards or
    // backwards. With AddFirst the first row is 行追加, 行削除, 行挿入(空白); otherwise it is 切り取り, コピー,
    // 行挿入(ｺﾋﾟｰ). The table holds references, so each assignment sets the face's own member.
    const int k = order == ListButtons::AddFirst ? i : 5 - i;
    commands[k].button = listButton(i < 3 ? row1 : row2, QString::fromUtf8(commands[k].caption));
  }
  return {row1, row2};
}

QGroupBox* ListFace::markListBlock(QGroupBox* block, std::span<const ListColumn> columns, int minimumWidth,
                                   ListButtons order) {
  auto* layout = new QVBoxLayout(block);
  const auto [row1, row2] = listButtonRows(order);
  // The last column is passed as the sequence column: with four columns that is column 4.
  makeMarkList(columns, minimumWidth, int(columns.size()));
  layout->addWidget(TSS, 1);
  layout->addLayout(row1);
  layout->addLayout(row2);
  return block;
}

QGroupBox* ListFace::markListBlock(const char* title, std::span<const ListColumn> columns, int minimumWidth,
                                   ListButtons order) {
  return markListBlock(new QGroupBox(QString::fromUtf8(title), this), columns, minimumWidth, order);
}

QHBoxLayout* ListFace::closeButtons(bool stretchFirst) {
  auto* closeRow = new QHBoxLayout;
  if (stretchFirst) closeRow->addStretch();
  SSCmd_Syosai = new QPushButton(QStringLiteral("詳細"), this);
  SSCmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  for (QPushButton* b : {SSCmd_Syosai, SSCmd_Close}) {
    b->setAutoDefault(false);
    closeRow->addWidget(b);
  }
  // This filter serves F7 on the button; its other events find no box name in eventFilter and go
  // on to the base screen.
  SSCmd_Close->installEventFilter(this);
  return closeRow;
}

QLineEdit* ListFace::addBox(std::string_view control, int width, int padding) {
  auto* e = new QLineEdit(this);
  e->setMaxLength(width);
  // The width is in pixels, 9 for each character: 4 characters with a padding of 10 give 46.
  e->setFixedWidth(padding + 9 * width);
  adoptBox(control, e);
  return e;
}

void ListFace::adoptBox(std::string_view control, QLineEdit* e) {
  // eventFilter finds a box by this object name, so it must stay equal to the key in boxes_; a box
  // renamed later would no longer be recognised there.
  e->setObjectName(qt(control));
  e->installEventFilter(this);
  boxes_.emplace(std::string(control), e);
  followEdits(control, e);
}

void ListFace::adoptCombo(std::string_view control, QComboBox* c) {
  c->setObjectName(qt(control));
  for (QObject* o : {static_cast<QObject*>(c), static_cast<QObject*>(c->lineEdit())}) {
    o->installEventFilter(this);
    combos_.emplace(o, std::string(control));
  }
  if (c->lineEdit()) followEdits(control, c->lineEdit());
}

void ListFace::followEdits(std::string_view control, QLineEdit* e) {
  // Any edit of the user's after a refusal (typing on, deleting, undoing) is the user acting on it.
  connect(e, &QLineEdit::textEdited, this, [this, name = std::string(control)] {
    // textEdited does not come from setText, so filling a box by program does not count as the
    // user's typing.
    typedIn_ = name;
    if (refusedIn_ == name) refusedIn_.clear();
  });
}

void ListFace::setCheckField(QCheckBox* check) {
  check_ = check;
  check_->installEventFilter(this);
}

std::vector<std::string> ListFace::boxNames() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : boxes_) out.push_back(name);
  return out;
}

QLineEdit* ListFace::box(std::string_view control) const {
  const auto it = boxes_.find(control);
  return it == boxes_.end() ? nullptr : it->second;
}

QWidget* ListFace::control(std::string_view name) const {
  if (QLineEdit* e = box(name)) return e;
  if (check_ && s8(check_->objectName()) == name) return check_;
  // A combo's line edit is filed under the same name as the combo; the cast passes over it and
  // gives back the combo itself.
  for (const auto& [widget, control] : combos_)
    if (control == name)
      if (auto* c = qobject_cast<QComboBox*>(widget)) return c;
  return nullptr;
}

void ListFace::layOutBoxes(std::span<const FaceBox> boxes, std::span<QGridLayout* const> blocks,
                           std::span<const ui::FaceText> texts, const MakeFaceBox& make) {
  ui::placeTexts(blocks, texts);
  for (const FaceBox& b : boxes) {
    // A box the screen places itself is skipped whole: `make` is not called for it and no caption
    // is filed.
    if (b.place.block < 0) continue;
    // A control already known to the face is placed as it is, and `make` is asked only for the
    // others. The caption is filed under the control's name, which is how messages about the box
    // find it.
    QWidget* w = control(b.control);
    if (!w) w = make(b);
    if (QLabel* label = ui::placeBox(blocks, b.place, w)) captions_.emplace(std::string(b.control), label);
  }
}

// A pending refusal is reported ahead of anything the base screen has to say. It carries the
// caption, the text (a combo's is that of its line edit), a callback that drops the refusal and
// one that puts the focus back in the control. A refused name that no longer leads to a control
// falls through to the base screen.
std::optional<ui::UnfinishedEntry> ListFace::unfinishedEntry() {
  if (!refusedIn_.empty())
    if (QWidget* w = control(refusedIn_)) {
      const QLabel* label = caption(refusedIn_);
      auto* e = qobject_cast<QLineEdit*>(w);
      if (!e)
        if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
      return ui::UnfinishedEntry{label ? label->text().trimmed() : QString(), e ? e->text() : QString(),
                                 [this] { refusedIn_.clear(); }, [w] { w->setFocus(); }};
    }
  return ui::Screen::unfinishedEntry();
}

QLabel* ListFace::caption(std::string_view control) const {
  const auto it = captions_.find(control);
  return it == captions_.end() ? nullptr : it->second;
}

// Call this once the boxes are adopted: a name that control() does not find gets no place in the
// order of Enter, and a diameter box not yet there is not held to its list. The table is not
// copied and is read at later key and focus events, so it must live as long as the face uses it.
void ListFace::declareBoxes(const char* guideSection, std::span<const FaceBox> boxes) {
  guideSection_ = guideSection;
  declared_ = boxes;
  std::vector<QWidget*> ring;
  for (const FaceBox& b : boxes)
    if (b.enter)
      if (QWidget* w = control(b.control)) ring.push_back(w);
  ui::FocusRing::linkOrder(ring);
  holdDiameters();
}

bool ListFace::diameterBox(std::string_view control) const {
  // The name up to "(" decides: "imTxt_Kei(2)" and "imTxt_Kei" are diameter boxes, "imTxt_Keisu"
  // is not. Without a "(" the whole name is compared.
  return control.substr(0, control.find('(')) == "imTxt_Kei";
}

void ListFace::holdDiameters() {
  QStringList diameters;
  bool read = false;
  for (const FaceBox& b : declared_) {
    if (!diameterBox(b.control)) continue;
    QLineEdit* e = box(b.control);
    if (!e) continue;
    // The diameters are read at most once a call, and not at all for a face without a diameter
    // box.
    if (!read) diameters = readDiameters(ctx_), read = true;
    // The box is named by its group's guidance key ("主筋①の径").
    const QString caption = *b.guide ? qt(b.guide) + QStringLiteral("の径") : QString();
    ui::holdToEntries(*e, diameters, ui::ListedBy::Number, caption);
  }
}

bool ListFace::diametersHeld() const {
  for (const FaceBox& b : declared_)
    if (diameterBox(b.control))
      if (const QLineEdit* e = box(b.control); e && !ui::holdsItsText(*e)) return false;
  return true;
}

// Stops at the first diameter box whose text its list does not hold and returns what
// acceptListedText says of it; the boxes after it are not looked at in that call. With
// `quietInTheBox`, a box that still has the focus gives false without acceptListedText being
// called. True means that no such box was found.
bool ListFace::acceptDiameters(bool quietInTheBox) {
  for (const FaceBox& b : declared_) {
    if (!diameterBox(b.control)) continue;
    QLineEdit* e = box(b.control);
    if (!e || ui::holdsItsText(*e)) continue;
    if (quietInTheBox && e->hasFocus()) return false;
    return ui::acceptListedText(*e);
  }
  return true;
}

const FaceBox* ListFace::faceBox(std::string_view control) const {
  for (const FaceBox& b : declared_)
    if (control == b.control) return &b;
  return nullptr;
}

void ListFace::showGuidance(std::string_view control) {
  const FaceBox* b = faceBox(control);
  SSPnl_Guid_String->setText(b ? guideText(guideSection_, b->guide) : QString());
}

void ListFace::enterToNeighbour(std::string_view name, bool backward) {
  const FaceBox* b = faceBox(name);
  QWidget* from = control(name);
  // A control that is not declared, or is declared without `enter`, is not in the ring, so nothing
  // moves from it.
  if (!b || !b->enter || !from) return;
  QWidget* next = ui::FocusRing::target(from, backward);
  // Boxes that passedOver names are stepped across. The count of steps is bounded by the size of
  // the table and the walk also ends on coming back to the start, so a ring whose other boxes are
  // all passed over cannot keep it going.
  for (std::size_t step = 0; next && next != from && step < declared_.size() && passedOver(s8(next->objectName())); ++step)
    next = ui::FocusRing::target(next, backward);
  // The neighbour is focused as a click would, so its text is not selected.
  if (next) next->setFocus();
}

// Gives the character to enter, which can differ from the one typed where the class upper-cases
// letters, or nullopt to refuse it. A control outside the declared table takes every character as
// typed.
std::optional<char32_t> ListFace::keyTaken(std::string_view control, char32_t typed) const {
  const FaceBox* b = faceBox(control);
  return b ? classKey(b->keyClass, typed) : std::optional<char32_t>(typed);
}

bool ListFace::checkOn() const { return simpleCheckOn(guide_); }

QString ListFace::guideText(std::string_view section, std::string_view key) const {
  if (!guide_ || key.empty()) return {};
  return qt(guide_->Guide_Read(section, key));
}

void ListFace::paintCommandColours() {
  QColor c;
  if (guideColour(guide_, 6, c))
    for (QPushButton* b : {SSCmd_Close, SSCmd_Syosai}) paintRole(b, QPalette::Button, c);
  if (guideColour(guide_, 7, c))
    for (QPushButton* b : {cmdCut, cmdCopy, cmdPaste, cmdInsert, cmdDelete, cmdAddRow}) paintRole(b, QPalette::Button, c);
  // The SEQ colour is the caption's; a face without a caption colours its number.
  if (guideColour(guide_, 8, c)) paintRole(SSPnl_SEQ_Lbl ? SSPnl_SEQ_Lbl : SSPnl_SEQ, QPalette::Window, c);
}

// Returning true ends an event here; what goes to the base screen can still reach the widget. F7
// and the list's focus come first because they need no box name. After that a widget without a
// name is handed on, and the steps below can rely on `name`.
bool ListFace::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7 &&
      (watched == this || watched == SSCmd_Close)) {
    seqKey();
    return true;
  }
  if (TSS && (watched == TSS || watched == TSS->view()) && type == QEvent::FocusIn) listFocused();
  std::string name;
  if (auto* e = qobject_cast<QLineEdit*>(watched); e && boxes_.count(s8(e->objectName()))) name = s8(e->objectName());
  if (check_ && watched == check_) name = s8(check_->objectName());
  // A combo's line edit is not in boxes_, so its name, like the combo's own, comes from combos_.
  if (const auto c = combos_.find(watched); c != combos_.end()) name = c->second;
  if (name.empty()) return ui::Screen::eventFilter(watched, event);
  // The entry of a box: what was taken into it since the user entered it, and a key refused in
  // it after that, which closing asks about until the user edits it, enters a box again or
  // leaves it for another input.
  if (type == QEvent::FocusIn) {
    // Focus that comes back from a pop-up or with the window's activation continues the same
    // visit, so what was typed or refused before it is kept.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      refusedIn_.clear();
      typedIn_.clear();
    }
  }
  if (type == QEvent::FocusOut && refusedIn_ == name && ui::leftForAnotherInput(*static_cast<QFocusEvent*>(event)))
    refusedIn_.clear();
  if (type == QEvent::FocusIn) boxEntered(name);
  // A pop-up taking the focus (the box's own menu, to paste from it) is no leaving of the box: it
  // is written back, and tidied, when it is left.
  if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // A diameter its list does not hold was refused as the box was left: nothing goes back.
    const auto* e = qobject_cast<QLineEdit*>(watched);
    // A check field or a combo itself is no line edit, so its leaving is reported without this
    // question.
    if (!e || ui::holdsItsText(*e)) boxLeft(name);
  }
  // A paste or a drop comes back as a commit, judged below as its keys are.
  if (ui::takePaste(*watched, *event)) return true;
  if (type == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter ends here, with Shift passed on as the second argument, so the box itself does not get
    // the key.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      enterPressed(name, k->modifiers() & Qt::ShiftModifier);
      return true;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (auto* c = qobject_cast<QComboBox*>(watched); c && !e) e = c->lineEdit();
    const QString t = k->text();
    // Only printable text without Ctrl or Alt is judged. Backspace and the arrows bring no
    // printable text and Ctrl+C has its modifier, so they pass this block by.
    if (e && !t.isEmpty() && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const std::u32string typed = t.toStdU32String();
      const std::optional<char32_t> taken = keyTaken(name, typed[0]);
      if (!taken) {
        // A refusal stays pending only when something was already typed in this box during the
        // visit; a wrong key in an untouched box is announced and leaves nothing for closing to
        // ask about.
        if (typedIn_ == name) refusedIn_ = name;
        sayRefused(name, t[0]);
        return true;
      }
      typedIn_ = name;
      if (refusedIn_ == name) refusedIn_.clear();
      ui::makeRoomForTyping(*e);  // a stored value's padding blanks leave no room otherwise
      // A changed character, such as "a" taken as "A", is inserted here and its key consumed, or
      // the box would enter the typed one as well. An unchanged character goes on to the box,
      // which enters it itself.
      if (*taken != typed[0]) {
        e->insert(QString::fromStdU32String(std::u32string(1, *taken)));
        return true;
      }
    }
    // A combo whose rule takes not even Backspace takes no key at all: its entry is chosen from
    // its list with the mouse. Backspace, Delete, cutting and the arrows would change it.
    if (combos_.count(watched) && !keyTaken(name, U'\b') && !passesKeylessCombo(*k)) return true;
  }
  // What an input method commits is judged as its characters typed are. A combo that takes no
  // key takes nothing composed either: its composition is not shown, its commit is refused.
  if (type == QEvent::InputMethod) {
    const ui::TypedRule rule = [this, &name](char32_t c) { return keyTaken(name, c); };
    if (combos_.count(watched) && !keyTaken(name, U'\b')) {
      if (const auto c = ui::judgedCommit(*event, rule); c && c->refused) sayRefused(name, *c->refused);
      return true;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (auto* c = qobject_cast<QComboBox*>(watched); c && !e) e = c->lineEdit();
    if (e)
      if (const auto c = ui::takeCommit(*watched, *event, rule, [e] { ui::makeRoomForTyping(*e); })) {
        // The part taken is typed in the box; a refusal in it stays pending as a key's does.
        if (!c->taken.isEmpty()) {
          // The part taken is noted before the refusal is looked at: it drops an older refusal and
          // marks the box as typed in, so a character refused in the same commit stays pending.
          typedIn_ = name;
          if (refusedIn_ == name) refusedIn_.clear();
        }
        if (c->refused) {
          if (typedIn_ == name) refusedIn_ = name;
          sayRefused(name, *c->refused);
        }
        return true;
      }
  }
  return ui::Screen::eventFilter(watched, event);
}

// The message gets the caption in 「」, or an empty text for a box without one. It also gets a test
// built on keyTaken, so a question about another character is answered by the rule that refused
// this one.
void ListFace::sayRefused(const std::string& name, QChar refused) {
  const QLabel* label = caption(name);
  const QString where = label ? QStringLiteral("「%1」").arg(label->text().trimmed()) : QString();
  ui::refuseTyped(refused, where, [this, &name](QChar c) { return keyTaken(name, c.unicode()).has_value(); });
}

namespace {

// Titles are compared by their beginning, so one with a mnemonic after it, such as "拾い(&H)", is
// found too. With nullptr the callers leave that menu's changes out.
QMenu* menuTitled(const QList<QMenu*>& menus, const QString& start) {
  for (QMenu* m : menus)
    if (m->title().startsWith(start)) return m;
  return nullptr;
}

}  // namespace

void ListFace::offerOnlyMiscTakeoffs(bool manual) {
  if (QMenu* lists = menuTitled(menus(), QStringLiteral("ﾘｽﾄ")))
    for (QAction* a : lists->actions())
      for (const char* name : {"mnu_YUKA_H", "mnu_HANTI", "mnu_TIKAKABE", "mnu_LZATUSIRYOU"})
        if (a->objectName() == QLatin1String(name)) a->setEnabled(false);
  if (QMenu* takeoffs = menuTitled(menus(), QStringLiteral("拾い")))
    for (QAction* a : takeoffs->actions())
      if (a->objectName() != QLatin1String("mnu_ZATU")) a->setEnabled(false);
  // This comes after the greying: the entry it adds is not named mnu_ZATU and would otherwise be
  // disabled with the rest.
  addSecondMiscTakeoffAndManual(manual);
}

// Call it once for a face, since each call adds its entries anew.
void ListFace::addSecondMiscTakeoffAndManual(bool manual) {
  // Each slot keeps its own copy of the command name, because it runs long after this method has
  // returned.
  const auto run = [this](const QString& command) { return [this, command] { ctx_.command(command); }; };
  if (QMenu* takeoffs = menuTitled(menus(), QStringLiteral("拾い"))) {
    // This list is taken before the insertion, so the loop does not meet the new entry and its
    // indexes stay valid.
    const QList<QAction*> actions = takeoffs->actions();
    for (int i = 0; i < actions.size(); ++i) {
      if (actions[i]->objectName() != QLatin1String("mnu_ZATU")) continue;
      auto* second = new QAction(QStringLiteral("Z9 雑２"), takeoffs);
      second->setObjectName(QStringLiteral("mnu_ZATU2"));
      connect(second, &QAction::triggered, this, run(QStringLiteral("Com_H10A_Click")));
      // insertAction with a null action appends, which covers mnu_ZATU being the menu's last
      // entry.
      takeoffs->insertAction(i + 1 < actions.size() ? actions[i + 1] : nullptr, second);
    }
  }
  if (QMenu* options = menuTitled(menus(), QStringLiteral("ｵﾌﾟｼｮﾝ"))) {
    QAction* help = options->addAction(QStringLiteral("ﾏﾆｭｱﾙ"));
    help->setObjectName(QStringLiteral("mnu_HELP"));
    // The entry is added either way and `manual` only shows or hides it, so mnu_HELP can be found
    // in both cases.
    help->setVisible(manual);
    connect(help, &QAction::triggered, this, run(QStringLiteral("mnu_HELP")));
  }
}

}  // namespace estimator::lists::common::screens
