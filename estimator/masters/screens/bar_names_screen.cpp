/*
 * Edits two lists of bar names in grids, with the same code for a project's tables and for the
 * master's. The constructor used decides the store: db() gives the project's connection if there
 * is one, otherwise the screen's own, which onLoad opens. The grids are the only place the edits
 * live: onLoad fills them, setAll and typing change them, and writeEdits rebuilds both lists from
 * their text. Printing saves first, so the print finds the names as they stand on the screen.
 */
#include "estimator/masters/screens/bar_names_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/refusal.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

using estimator::shell::window_helpers::qt;

namespace {
// Columns of SS, counted from 1 as the grid does. The captions in build and the row block in
// onLoad follow this order, and BarNumber, the last, doubles as the column count.
enum BarColumn { BarElement = 1, BarStandard, BarChanged, BarOld, BarCode, BarNumber };
}  // namespace

BarNamesScreen::BarNamesScreen(std::function<platform::db::Connection()> openMaster, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Form_鉄筋名称M"), parent), open_(std::move(openMaster)) {
  build(true);
}

// Keeps a pointer to the caller's connection, which therefore has to outlive the screen; own_
// stays empty in this case.
BarNamesScreen::BarNamesScreen(platform::db::Connection& project, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Form_鉄筋名称B"), parent), project_(&project) {
  build(false);
}

BarNamesScreen::~BarNamesScreen() = default;

void BarNamesScreen::build(bool master) {
  (void)master;
  setWindowTitle(QStringLiteral("計算書鉄筋名称設定"));
  auto* layout = new QVBoxLayout(this);
  auto* items = new QGroupBox(QStringLiteral("自動計算される鉄筋名称"), this);
  auto* il = new QVBoxLayout(items);
  SS = new ui::Grid(items);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(BarNumber);
  SS->setRowCount(0);
  SS->setHeadersVisible(true, true);
  const char* captions[] = {"部位", "標準名称", "変更名称", "旧名称", "部位コード", "番号"};
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.maxLength = 0;
  locked.locked = true;
  locked.back = QColor(224, 224, 224);
  locked.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  ui::CellStyle name;
  // The limit counts bytes, not characters: 14 takes 14 half-width characters or 7 full-width ones
  // of two bytes.
  name.kind = ui::CellKind::Text;
  name.maxLength = 14;
  name.lengthInBytes = true;
  name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  for (int c = BarElement; c <= BarNumber; ++c) {
    SS->setHeaderText(c, QString::fromUtf8(captions[c - 1]));
    SS->setColumnStyle(c, c == BarChanged ? name : locked);
  }
  SS->setColumnWidthChars(BarElement, 7);
  SS->setColumnWidthChars(BarStandard, 20);
  SS->setColumnWidthChars(BarChanged, 16);
  SS->setColumnWidthChars(BarOld, 10);
  // Hidden but needed: writeEdits reads the element code and number back from these two columns to
  // tell which item a row is.
  SS->setColumnHidden(BarCode, true);
  SS->setColumnHidden(BarNumber, true);
  il->addWidget(SS, 1);
  auto* sets = new QHBoxLayout;
  Command2 = new QPushButton(QStringLiteral("標準名称をｾｯﾄ"), items);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command3 = new QPushButton(QStringLiteral("旧名称をｾｯﾄ"), items);
  Command3->setObjectName(QStringLiteral("Command3"));
  sets->addWidget(Command2);
  sets->addWidget(Command3);
  sets->addStretch(1);
  il->addLayout(sets);
  layout->addWidget(items, 3);
  auto* misc = new QGroupBox(QStringLiteral("雑拾いの鉄筋名称"), this);
  auto* ml = new QVBoxLayout(misc);
  SS2 = new ui::Grid(misc);
  SS2->setObjectName(QStringLiteral("SS2"));
  SS2->setColumnCount(2);
  SS2->setRowCount(kMiscBarNames);
  SS2->setHeadersVisible(true, true);
  SS2->setHeaderText(1, QStringLiteral("半角名称"));
  SS2->setHeaderText(2, QStringLiteral("印刷名称"));
  ui::CellStyle code = name;
  code.maxLength = 3;
  SS2->setColumnStyle(1, code);
  SS2->setColumnStyle(2, name);
  SS2->setColumnWidthChars(1, 8);
  SS2->setColumnWidthChars(2, 16);
  // The code is typed in half width: a full-width character is dropped.
  SS2->onKeyPress = [this](ui::KeyPress& k) {
    // Half width means up to U+007F, or the half-width katakana U+FF61 to U+FF9F: ｱ (U+FF71)
    // passes, Ａ (U+FF21) does not. Column 2, the printed name, takes both widths.
    const auto singleByte = [](QChar c) { return c.unicode() <= 0x7f || (c.unicode() >= 0xff61 && c.unicode() <= 0xff9f); };
    if (SS2->activeCell().col == 1 && !singleByte(k.ch)) {
      ui::refuseTyped(k.ch, QString(), singleByte);
      k.refused = true;
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  ml->addWidget(SS2, 1);
  ml->addWidget(new QLabel(QStringLiteral("９９項目まで設定可"), misc));
  layout->addWidget(misc, 2);
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command4 = new QPushButton(QStringLiteral("印刷"), this);
  Command4->setObjectName(QStringLiteral("Command4"));
  Command4->setVisible(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Command4);
  bottom->addStretch(1);
  bottom->addWidget(Command1);
  layout->addLayout(bottom);
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setAutoDefault(false);
  resize(560, 680);
  connect(Command2, &QPushButton::clicked, this, [this] { setAll(BarStandard); });
  connect(Command3, &QPushButton::clicked, this, [this] { setAll(BarOld); });
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(Command4, &QPushButton::clicked, this, &BarNamesScreen::print);
}

// An empty function hides the button again.
void BarNamesScreen::setPrint(std::function<void(QWidget* owner)> print) {
  print_ = std::move(print);
  Command4->setVisible(static_cast<bool>(print_));
}

void BarNamesScreen::print() {
  // A failed save ends here, so nothing is printed from tables that lack the screen's input.
  if (!print_ || !save()) return;
  print_(this);
  // Back from the print settings, as when the screen became active.
  onActivate();
}

void BarNamesScreen::onActivate() {
  if (SS->rowCount() > 0) SS->setActiveCell({1, BarChanged});
  SS->setFocus();
}

// Works on the grid alone; the tables change at the next save. A blank source name is copied like
// the others and empties the changed name.
void BarNamesScreen::setAll(int fromColumn) {
  const QString question = fromColumn == BarStandard ? QStringLiteral("標準名称を変更名称に一括セットしてもいいですか？")
                                                  : QStringLiteral("旧名称を変更名称に一括セットしてもいいですか？");
  if (ui::messages().show({QString(), question, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) return;
  for (int r = 1; r <= SS->rowCount(); ++r) SS->setText(r, BarChanged, SS->text(r, fromColumn));
}

bool BarNamesScreen::onLoad() {
  try {
    // The master's connection is opened inside the try, so a failure to open is shown in the same
    // way as a failure to read.
    if (!project_) own_.emplace(open_());
    const BarNames names = readBarNames(db());
    SS->setRowCount(int(names.items.size()));
    for (std::size_t i = 0; i < names.items.size(); ++i) {
      const BarNameRow& r = names.items[i];
      // The six values go in the order of BarColumn, the last two into the hidden columns.
      SS->setBlock(int(i) + 1, 1,
                   {{qt(barNameElement(r.element)), qt(r.standard), qt(r.changed), qt(r.old), QString::number(r.element),
                     QString::number(r.number)}});
    }
    for (int i = 0; i < kMiscBarNames; ++i)
      SS2->setBlock(i + 1, 1, {{qt(names.misc[std::size_t(i)].code), qt(names.misc[std::size_t(i)].name)}});
  } catch (const std::exception& e) {
    own_.reset();
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  if (SS->rowCount() > 0) SS->setActiveCell({1, BarChanged});
  return true;
}

void BarNamesScreen::writeEdits() {
  BarNames names;
  // The fields go in BarNameRow's order, element and number first, not in the grid's column order.
  // toInt gives 0 for text that is no number, but these locked columns hold what onLoad wrote with
  // QString::number.
  for (int r = 1; r <= SS->rowCount(); ++r)
    names.items.push_back({SS->text(r, BarCode).toInt(), SS->text(r, BarNumber).toInt(), SS->text(r, BarStandard).toStdString(),
                           SS->text(r, BarChanged).toStdString(), SS->text(r, BarOld).toStdString()});
  // The list has a fixed length: blank rows are handed over too, each at its own position.
  for (int i = 0; i < kMiscBarNames; ++i)
    names.misc[std::size_t(i)] = {SS2->text(i + 1, 1).toStdString(), SS2->text(i + 1, 2).toStdString()};
  // Nothing is caught here; an exception from the save goes on to the caller.
  saveBarNames(db(), names);
}

// Drops just the connection the screen opened itself; a project's connection stays with its owner.
void BarNamesScreen::onUnload() { own_.reset(); }

}  // namespace estimator::masters::screens
