/*
 * Shows the project's takeoff sheets as a list and starts what can be done with them: open,
 * create, cut, copy, insert, delete, rename, the generators supplied by other areas, and table
 * maintenance. dataRead fills entries_ and the grid together, entry i in row i + 1, and every
 * action turns grid rows back into sheet keys through entries_. Actions on listed sheets take the
 * locks of those sheets before touching them, and the editing actions read the list again at their
 * end. Opening a sheet hides this screen behind the editor, whose closing callback brings it back
 * through Display. The flag busy_ keeps one guarded operation from starting inside another.
 */
#include "estimator/earthwork/screens/form_a06.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/screens/sheet_editor_open.h"
#include "estimator/project/hand_takeoff_locks.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/error.h"
#include "platform/db/transaction_scope.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::screens {

using namespace sheets;

using shell::window_helpers::qt;

namespace {

// The grid keeps at least this many rows, so a short list is padded with empty lines.
constexpr int kLines = 20;

// Keeps the first ten characters and turns dashes into slashes, so "2024-03-05 10:20" becomes
// "2024/03/05". The sort in dataRead compares this same text, so sheets of one day count as equal
// whatever their time.
QString dateText(const std::string& stored) {
  QString d = qt(stored).left(10);
  d.replace(u'-', u'/');
  return d;
}

// Pads with a zero on the left to two digits: 7 gives "07", 12 stays "12", and a longer number is
// not cut.
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void showError(const std::exception& e) { ui::messages().show({QString(), qt(e.what()), ui::Icon::Critical}); }

// The buttons areas above fill in, with their captions.
// calculated: a generator that reads the calculation's results, so the project must be
// calculated first (and its register row is stamped before it writes); newSheet: it fills a
// free sheet, so one must be left.
struct HandedButton {
  const char* caption;
  const char* object;
  bool calculated = false;
  bool newSheet = false;
};
// The order here must match the array of button pointers in the constructor, which is paired with
// this table by index. The caption is also the key by which sheetAction finds the generator, so
// changing a caption here alone would lose its action.
constexpr HandedButton kHanded[] = {{"土工事伏図取込", "Command32", true, true},
                                    {"ＲＣ地業ﾃﾞｰﾀ作成", "Command33", true, true},
                                    {"杭リスト", "Command3"},
                                    {"杭拾い", "Command5"},
                                    {"杭ﾃﾞｰﾀ作成", "Command6"},
                                    {"杭ｴﾗｰ表示", "Command10"},
                                    {"ﾄﾞｯｷﾝｸﾞ", "Command9", false, true}};

}  // namespace

// Builds the widgets and wires their signals, but reads no sheets: the list is first filled by
// onLoad, once the grid has its columns.
Form_A06::Form_A06(project::screens::ScreenContext& ctx, std::string loginUser, QWidget* parent)
    : ui::Screen(QStringLiteral("Form_A06"), parent), ctx_(ctx), login_(std::move(loginUser)) {
  setWindowTitle(QStringLiteral("土工事メイン画面"));
  SS = new ui::Grid(this);
  SS->setObjectName(QStringLiteral("SS"));
  auto button = [this](const char* caption, const char* object) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(object));
    return b;
  };
  Command2 = button("開く", "Command2");
  Command31 = button("新規作成", "Command31");
  QPushButton** handed[] = {&Command32, &Command33, &Command3, &Command5, &Command6, &Command10, &Command9};
  for (std::size_t i = 0; i < std::size(kHanded); ++i) {
    *handed[i] = button(kHanded[i].caption, kHanded[i].object);
    // The action is looked up once, while the screen is being built, so it has to be registered
    // before then. A caption without an action leaves its button hidden.
    auto action = sheetAction(kHanded[i].caption);
    (*handed[i])->setVisible(static_cast<bool>(action));
    const HandedButton b = kHanded[i];
    // The checks run from the cheapest refusal to the first write: calculation state, then a free
    // sheet, then the register stamp, then the generator. A failed stamp stops the click before
    // the generator has written anything. The action and the table row are captured by value
    // because the loop's variables are gone when the click comes.
    connect(*handed[i], &QPushButton::clicked, this, [this, action, b] {
      if (!action) return;
      if (b.calculated && !calculationGate()) return;
      if (b.newSheet && !freeKeyCheck()) return;
      if (b.calculated && ctx_.touchRegister) {
        try {
          ctx_.touchRegister();
        } catch (const std::exception& e) {
          showError(e);
          return;
        }
      }
      action(ctx_, 0);
    });
  }
  Command1 = button("閉じる", "Command1");
  auto* order = new QGroupBox(QStringLiteral("ﾃﾞｰﾀ表示順"), this);
  auto* ol = new QHBoxLayout(order);
  const char* orders[] = {"作成順", "更新日付順", "名称順"};
  for (int i = 0; i < 3; ++i) {
    Option1[i] = new QRadioButton(QString::fromUtf8(orders[i]), order);
    ol->addWidget(Option1[i]);
    // The index is cast straight to Order, so the captions must stand in the order of that
    // enumeration. The clicked signal comes from the user and not from setChecked, so setOrder can
    // set the button without calling itself again.
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { setOrder(static_cast<Order>(i)); });
  }
  Option1[kUpdated]->setChecked(true);
  Frame1 = new QGroupBox(this);
  auto* fl = new QHBoxLayout(Frame1);
  Command4 = button("編集TBL再構築", "Command4");
  Command7[0] = button("ﾃﾞｰﾀTBL削除", "Command7_0");
  Command7[1] = button("ﾃﾞｰﾀTBL作成", "Command7_1");
  Command8 = button("一覧TBL再構築", "Command8");
  for (QPushButton* b : {Command4, Command7[0], Command7[1], Command8}) fl->addWidget(b);
  Frame1->hide();

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {Command2, Command31, Command32, Command33, Command3, Command5, Command6, Command10, Command9})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  auto* left = new QVBoxLayout;
  left->addWidget(order);
  left->addWidget(SS, 1);
  left->addWidget(Frame1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  resize(1000, 620);

  addFrameMenus();

  mpEdit = new QMenu(QStringLiteral("編集(&E)"), this);
  mpCut = mpEdit->addAction(QStringLiteral("切り取り(&T)"), this, [this] { cutSelected(); });
  mpCopy = mpEdit->addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, [this] { copySelected(); });
  mpInpaste = mpEdit->addAction(QStringLiteral("行挿入（ｺﾋﾟｰ）"), this, [this] { insertCopies(); });
  mpDel = mpEdit->addAction(QStringLiteral("削除"), this, [this] { deleteSelected(); });
  mpReName = mpEdit->addAction(QStringLiteral("名前の変更(&R)..."), this, [this] { renameFirst(); });
  mpHCla = mpEdit->addAction(QStringLiteral("汎用拾い排他情報ｸﾘｱ(&B)..."), this, [this] { clearSelectedLocks(); });

  connect(Command2, &QPushButton::clicked, this, [this] { openLine(SS->activeCell().row); });
  connect(Command31, &QPushButton::clicked, this, [this] { newSheet(); });
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::User); });
  connect(Command4, &QPushButton::clicked, this, [this] {
    maintenance(QStringLiteral("手拾い編集ＴＢＬを初期化します"), QStringLiteral("手拾い編集ＴＢＬを初期化終了"), rebuildBufferTable);
  });
  connect(Command7[0], &QPushButton::clicked, this,
          [this] { maintenance(QStringLiteral("ＴＢＬ削除実行"), QStringLiteral("ＴＢＬ削除終了"), dropSheetTables); });
  connect(Command7[1], &QPushButton::clicked, this,
          [this] { maintenance(QStringLiteral("ＴＢＬ作成実行"), QStringLiteral("ＴＢＬ作成終了"), createSheetTables); });
  connect(Command8, &QPushButton::clicked, this, [this] {
    maintenance(QStringLiteral("手拾い一覧ＴＢＬを初期化します"), QStringLiteral("手拾い一覧ＴＢＬを初期化終了"), rebuildListTable);
  });
  // Row 0 and below are headings, which do not open a sheet.
  connect(SS, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0) openLine(r);
  });
  connect(SS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) { popup(at); });
  // Keys handled here are reported as Handled so the grid does not act on them too; anything else
  // passes on to the grid. Delete and Enter take the same paths as the menu entry and the open
  // button.
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F5) dataRead();
    else if (k.key == Qt::Key_Delete) deleteSelected();
    else if (k.key == Qt::Key_A && (k.modifiers & Qt::AltModifier)) toggleMaintenance();
    else if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) openLine(SS->activeCell().row);
    else return ui::KeyResult::Pass;
    return ui::KeyResult::Handled;
  };
}

bool Form_A06::onLoad() {
  SS->setColumnCount(6);
  SS->setRowCount(kLines);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.locked = true;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setDefaultStyle(text);
  const char* headers[] = {"名称", "更新日", "使用者", "ｷｰ", "出力順", "印刷タイトル"};
  const double widths[] = {30, 11, 12, 4, 6, 20};
  for (int c = 1; c <= 6; ++c) {
    SS->setHeaderText(c, QString::fromUtf8(headers[c - 1]));
    SS->setColumnWidthChars(c, widths[c - 1]);
  }
  // Comes last because it reads the list into the grid, which needs its columns and default style
  // by now.
  setOrder(order_);
  return true;
}

void Form_A06::setOrder(Order order) {
  order_ = order;
  Option1[order]->setChecked(true);
  // Cut, copy and insert keep to the creation order, where the lines stand as the sheets do.
  for (QAction* a : {mpCut, mpCopy, mpInpaste}) a->setEnabled(order == kCreation);
  dataRead();
}

// Reloads entries_ and redraws the grid in the current order. Both are cleared first, so after a
// missing table or a read error the list is empty and row look-ups find no stale keys.
void Form_A06::dataRead() {
  entries_.clear();
  SS->clearText(ui::Block::rows(1, SS->rowCount()), true);
  try {
    if (!ctx_.project.tableExists("手拾い一覧")) {
      ui::messages().show({QString(), qt(kNoListTableText), ui::Icon::Critical});
      return;
    }
    entries_ = usedSheets(ctx_.project);
  } catch (const platform::db::Error&) {
    return;  // other read errors leave the list empty
  }
  auto day = [](const SheetEntry& e) { return dateText(e.updated); };
  // The update order puts the latest day first by comparing the date texts, which works for dates
  // written year, month, day: "2024/03/05" stands before "2024/02/28". Sheets of the same day then
  // follow by their order number, as do sheets of the same name in the name order.
  std::stable_sort(entries_.begin(), entries_.end(), [&](const SheetEntry& a, const SheetEntry& b) {
    switch (order_) {
      case kCreation: return a.order != b.order ? a.order < b.order : a.name < b.name;
      case kUpdated: return day(a) != day(b) ? day(a) > day(b) : a.order < b.order;
      default: return a.name != b.name ? a.name < b.name : a.order < b.order;
    }
  });
  // Three sheets still give 20 rows, 25 sheets give 25.
  SS->setRowCount(std::max(kLines, static_cast<int>(entries_.size())));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const SheetEntry& e = entries_[i];
    const int r = static_cast<int>(i) + 1;
    SS->setText(r, 1, qt(e.name));
    SS->setText(r, 2, dateText(e.updated));
    SS->setText(r, 3, qt(e.holder));
    SS->setText(r, 4, twoDigits(e.key));
    SS->setText(r, 5, twoDigits(e.order));
    SS->setText(r, 6, qt(e.printTitle));
  }
}

// Run when an editor opened from here closes. It drops any leftover busy state and reads the list
// again, since the sheet may have changed in the editor, before showing the screen.
void Form_A06::Display() {
  busy_ = false;
  dataRead();
  SS->setActiveCell({1, 1});
  display();
}

// Returns the keys of one unbroken span of rows, from the topmost selected row to the lowest, the
// active row included. With the active cell in row 4 and blocks 2 to 3 and 6 to 7, the span is 2
// to 7, rows 4 and 5 among them. Rows beyond the entries are passed over, so with five sheets only
// the keys of rows 2 to 5 come back; an empty list gives no keys.
std::vector<int> Form_A06::selectedKeys() const {
  int first = SS->activeCell().row, last = first;
  for (const ui::Block& b : SS->selections()) {
    if (b.top > 0) first = std::min(first, b.top);
    last = std::max(last, b.bottom);
  }
  std::vector<int> keys;
  for (int r = std::max(1, first); r <= last; ++r)
    if (r <= static_cast<int>(entries_.size())) keys.push_back(entries_[static_cast<std::size_t>(r - 1)].key);
  return keys;
}

// All or nothing: when one sheet cannot be locked, those already taken in this call are released
// and the result is false, so a caller has nothing to undo. No keys at all counts as success,
// which is why callers test for an empty selection first.
bool Form_A06::lockAll(const std::vector<int>& keys) {
  std::vector<int> taken;
  for (int key : keys) {
    if (!takeSheetLock(ctx_.project, key, login_)) {
      unlockAll(taken);
      return false;
    }
    taken.push_back(key);
  }
  return true;
}

void Form_A06::unlockAll(const std::vector<int>& keys) {
  for (int key : keys) project::TeHiroi_HaitaClear(ctx_.project, key, login_, shell::ui_bridge::messagePrompt());
}

// A row without a sheet, or a sheet whose lock is not obtained, returns nullptr and opens nothing.
// On success the lock is still held when the editor opens; it is not released here.
Form_A08* Form_A06::openLine(int line) {
  if (line < 1 || line > static_cast<int>(entries_.size())) return nullptr;
  // A copy, because dataRead empties and refills entries_, which would invalidate a reference.
  const SheetEntry e = entries_[static_cast<std::size_t>(line - 1)];
  if (!lockAll({e.key})) return nullptr;
  return openEditor(e.key, qt(e.name), false);
}

Form_A08* Form_A06::openEditor(int key, const QString& name, bool calculate) {
  auto* editor = new Form_A08(ctx_, login_, SheetKey(key), name, calculate);
  // The callback captures this screen, so the screen must outlive the editor; it is therefore
  // hidden and kept loaded, not closed.
  editor->closed = [this] { Display(); };
  hideKeepLoaded();
  ctx_.show(editor);
  return editor;
}

void Form_A06::newSheet() {
  if (!freeKeyCheck()) return;
  Form_A06_New dialog(ctx_.project, this);
  // A key of 0 means the dialog yielded no sheet, even if it was accepted.
  if (dialog.exec() != QDialog::Accepted || dialog.key() == 0) return;
  project::TeHiroi_HaitaSet(ctx_.project, dialog.key(), login_, shell::ui_bridge::messagePrompt());
  openEditor(dialog.key(), dialog.name(), true);
}

void Form_A06::cutSelected() {
  const auto busy = beginOperation();
  if (!busy) return;
  const shell::codingsheet::BusyCursor pointer;
  const auto keys = selectedKeys();
  if (keys.empty() || !lockAll(keys)) return;
  try {
    std::vector<SheetKey> sheets;
    for (int k : keys) sheets.emplace_back(k);
    // Storing the copies and freeing the sheets share one transaction, so a sheet is not freed
    // unless its copy is stored as well.
    platform::db::TransactionScope tx(ctx_.project);
    copyToBuffer(ctx_.project, login_, sheets);
    for (SheetKey k : sheets) freeSheet(ctx_.project, k);
    tx.commit();
  } catch (const std::exception& e) {
    unlockAll(keys);
    showError(e);
  }
  dataRead();
}

void Form_A06::copySelected() {
  const auto busy = beginOperation();
  if (!busy) return;
  const shell::codingsheet::BusyCursor pointer;
  const auto keys = selectedKeys();
  if (keys.empty() || !lockAll(keys)) return;
  try {
    std::vector<SheetKey> sheets;
    for (int k : keys) sheets.emplace_back(k);
    copyToBuffer(ctx_.project, login_, sheets);
  } catch (const std::exception& e) {
    showError(e);
  }
  // Copying leaves the sheets where they are, so the locks are needed just for the reading and are
  // released whether it succeeded or failed.
  unlockAll(keys);
  dataRead();
}

// Inserts the buffered sheets after the sheet above the topmost selected row, passing that sheet's
// order number as the position. Row and order number only correspond in the creation order, the
// one order in which the menu entry is enabled.
void Form_A06::insertCopies() {
  const auto busy = beginOperation();
  if (!busy) return;
  const shell::codingsheet::BusyCursor pointer;
  int first = SS->activeCell().row;
  for (const ui::Block& b : SS->selections())
    if (b.top > 0) first = std::min(first, b.top);
  try {
    // Position 0 stands for row 1, with no sheet above it.
    int position = 0;
    if (first > 1) {
      // A row below the list falls back to the last sheet: with five sheets and row 12 selected,
      // min(11, 5) gives 5, so the position is the order of entries_[4]. If the list is empty this
      // is 0, and the position becomes one more than the highest order stored, or 1 when there is
      // none.
      const int above = std::min(first - 1, static_cast<int>(entries_.size()));
      if (above >= 1) {
        position = entries_[static_cast<std::size_t>(above - 1)].order;
      } else {
        for (const auto& e : usedSheets(ctx_.project)) position = std::max(position, e.order);
        position += 1;
      }
    }
    const int k = bufferCount(ctx_.project, login_);
    insertBufferedSheets(ctx_.project, login_, position, k, shell::ui_bridge::messagePrompt());
  } catch (const std::exception& e) {
    showError(e);
  }
  dataRead();
}

void Form_A06::deleteSelected() {
  const auto busy = beginOperation();
  if (!busy) return;
  const shell::codingsheet::BusyCursor pointer;
  const auto keys = selectedKeys();
  if (keys.empty() || !lockAll(keys)) return;
  // The question comes after the locks are taken, so the sheets stay held while the user decides;
  // declining must release them.
  if (ui::messages().show({QString(), QStringLiteral("選択したデータを削除します"), ui::Icon::Exclamation, ui::Buttons::OkCancel,
                           ui::Answer::Cancel}) != ui::Answer::Ok) {
    unlockAll(keys);
    return;
  }
  try {
    platform::db::TransactionScope tx(ctx_.project);
    // One transaction for the whole selection: an error on any sheet skips the commit for all of
    // them.
    for (int k : keys) freeSheet(ctx_.project, SheetKey(k));
    tx.commit();
  } catch (const std::exception& e) {
    unlockAll(keys);
    showError(e);
  }
  dataRead();
}

void Form_A06::renameFirst() {
  const auto keys = selectedKeys();
  // Just the first sheet of the selection is renamed, so it alone is locked, and the lock is held
  // for as long as the dialog is open.
  if (keys.empty() || !lockAll({keys.front()})) return;
  QString name;
  for (const auto& e : entries_)
    if (e.key == keys.front()) name = qt(e.name);
  Form_A06_ReName dialog(ctx_.project, keys.front(), name, this);
  dialog.exec();
  unlockAll({keys.front()});
  dataRead();
}

void Form_A06::clearSelectedLocks() {
  const auto busy = beginOperation();
  if (!busy) return;
  const shell::codingsheet::BusyCursor pointer;
  const auto keys = selectedKeys();
  if (keys.empty() || !lockAll(keys)) return;
  if (ui::messages().show({QString(), QStringLiteral("選択した拾いﾃﾞｰﾀの排他情報をｸﾘｱします。\rよろしいですか？"),
                           ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}) == ui::Answer::Yes) {
    unlockAll(keys);
    ui::messages().show({QString(), QStringLiteral("選択した拾いﾃﾞｰﾀの排他情報をｸﾘｱしました。"), ui::Icon::Information});
  } else {
    unlockAll(keys);
  }
  dataRead();
}

// Yields a guard that holds busy_ until it is destroyed, or nothing while another operation runs.
// Callers must keep the result in a variable to the end of their work. This matters because
// message boxes run an event loop, in which a key or menu could start a second operation.
std::optional<Form_A06::Operation> Form_A06::beginOperation() {
  if (busy_) return std::nullopt;
  // Built in place: moving in a temporary guard would run its destructor and set busy_ back to
  // false at once.
  return std::optional<Operation>(std::in_place, busy_);
}

Form_A06::Operation::Operation(bool& busy) : busy_(busy) { busy_ = true; }
Form_A06::Operation::~Operation() { busy_ = false; }

// Lets a generator run when the flag of the first version row is 1 or 2. A null flag is read as -1
// and so refused like 0, with the message at the end. An empty table shows its own message and
// returns true, while a failed query returns false.
bool Form_A06::calculationGate() {
  try {
    const auto rows = ctx_.project.query("SELECT チェック計算フラグ FROM バージョン ORDER BY キー LIMIT 1");
    if (rows.empty()) {
      ui::messages().show({QString(), QStringLiteral("バージョンテーブル不正"), ui::Icon::None});
      return true;
    }
    const platform::db::Value& flag = rows[0][0];
    const auto code = platform::db::isNull(flag) ? -1 : platform::db::asInt(flag);
    if (code == 1 || code == 2) return true;
  } catch (const std::exception& e) {
    showError(e);
    return false;
  }
  ui::messages().show({QString(), QStringLiteral("この処理は計算終了していないと実行できません。"), ui::Icon::Exclamation});
  return false;
}

// False both when no sheet is free and when the count cannot be read, each with its own message,
// so callers simply stop.
bool Form_A06::freeKeyCheck() {
  try {
    if (freeSheetCount(ctx_.project) > 0) return true;
  } catch (const std::exception& e) {
    showError(e);
    return false;
  }
  ui::messages().show({QString(), qt(kTwentySheetsText), ui::Icon::Exclamation});
  return false;
}

void Form_A06::addFrameMenus() {
  // Of the frame's menus, the entries that act on this screen: the overview pages, the storey
  // table, the sleeve and void lists; each runs the frame's own command.
  const auto run = [this](const QString& command) { ctx_.command(command); };
  const bool simple = ctx_.isSimpleMode();
  for (const auto& [command, action] :
       shell::window_helpers::addTableItems(addMenu(QStringLiteral("概要(&G)")), "mnu_GAIYOU", {}, {}, run)) {
    // Outside the simple mode the overview entries stay as the table defines them. In it,
    // Com_G1_Click gets a new caption, Com_G7_Click is left as it is, and the rest are hidden.
    if (!simple) continue;
    // The simple mode has one overview page.
    if (command == QStringLiteral("Com_G1_Click")) action->setText(QStringLiteral("物件概要"));
    else if (command != QStringLiteral("Com_G7_Click")) action->setVisible(false);
  }
  for (const auto& [command, action] : shell::window_helpers::addTableItems(
           addMenu(QStringLiteral("ﾘｽﾄ(&L)")), "mnu_LIST", {"mnu_VOID", "mnu_LSLEEVE"}, {}, run))
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) action->setVisible(ctx_.voidSlabOption);
}

// The frame starts hidden and is reached by Alt+A in the grid.
void Form_A06::toggleMaintenance() { Frame1->setVisible(!Frame1->isVisible()); }

// Asks first, with Cancel as the preset answer, then runs the given rebuild. The failures it
// returns, or the text of an exception, are added line by line below the closing text, so one box
// reports everything.
void Form_A06::maintenance(const QString& ask, const QString& done,
                           std::vector<std::string> (*run)(platform::db::Connection&)) {
  if (ui::messages().show({QString(), ask, ui::Icon::Information, ui::Buttons::OkCancel, ui::Answer::Cancel}) != ui::Answer::Ok)
    return;
  QString text = done;
  {
    // This inner scope ends the busy pointer before the result box waits for the user; a second
    // one covers the reread.
    const shell::codingsheet::BusyCursor pointer;
    try {
      for (const std::string& failure : run(ctx_.project)) text += QStringLiteral("\n") + qt(failure);
    } catch (const std::exception& e) {
      text += QStringLiteral("\n") + qt(e.what());
    }
  }
  ui::messages().show({QString(), text, ui::Icon::Information});
  const shell::codingsheet::BusyCursor pointer;
  dataRead();
}

void Form_A06::popup(QPoint at) { mpEdit->popup(at); }

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerCommand("btnDK", [](project::screens::ScreenContext& ctx) {
    // A second press of the command while the screen is loaded does nothing, so there is one list
    // at a time.
    if (ctx.isLoaded("Form_A06")) return;
    ctx.show(new Form_A06(ctx, ctx.locks.loginUser()));
  });
}

}  // namespace estimator::earthwork::screens
