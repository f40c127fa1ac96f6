/*
 * Carries the project header between the controls and an Overview1Form, and checks and saves that
 * form. fillPage reads the two master lists and the project, and leaves usages_, structures_ and
 * loaded_ behind; storePage passes these to the save, so it needs a successful fillPage before it.
 * As a window of its own the page runs through onLoad, queryClose and onUnload, while Frm_G calls
 * fillPage and storePage directly and handles the lock itself.
 */
#include "estimator/project/header/screens/overview/frm_g1.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

const QString kInputErrorTitle = QStringLiteral("入力エラー");

// Takes the ASCII digits only; QChar::isDigit would also let full-width digits through.
bool digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

Frm_G1::Frm_G1(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G1"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要１"));
  auto* outer = new QVBoxLayout(this);
  Picture1 = new QScrollArea(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setWidgetResizable(true);
  Picture1->setFrameShape(QFrame::NoFrame);
  Picture1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As wide as its boxes and grid need, which narrower windows scroll sideways (a least width
  // of its own let the window squeeze it and cut them at its right edge).
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // Counts the grid rows: the label of a pair uses row and its field row++, so both land on one
  // line. ① takes row 0, ⑧ row 7 and the title and comment grid row 8.
  int row = 0;
  const auto label = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };

  // ① work number: year, month, day, building
  K_NO_Y = box(QStringLiteral("K_NO_Y"), 4, page);
  K_NO_M = box(QStringLiteral("K_NO_M"), 2, page);
  K_NO_D = box(QStringLiteral("K_NO_D"), 2, page);
  K_NO_MUNE = box(QStringLiteral("K_NO_MUNE"), 1, page);
  // K_NO_MUNE is left out, so its single character need not be a digit.
  for (ui::TextBox* b : {K_NO_Y, K_NO_M, K_NO_D}) {
    b->setFilter(digit);
    b->setInputMethodAllowed(false);
  }
  K_NO_MUNE->setAlignment(Qt::AlignCenter);
  K_NO_Y->setFixedWidth(60);
  K_NO_M->setFixedWidth(40);
  K_NO_D->setFixedWidth(40);
  K_NO_MUNE->setFixedWidth(36);
  auto* number = new QHBoxLayout;
  number->addWidget(K_NO_Y);
  number->addWidget(label("年"));
  number->addWidget(K_NO_M);
  number->addWidget(label("月"));
  number->addWidget(K_NO_D);
  number->addWidget(label("日"));
  number->addWidget(K_NO_MUNE);
  number->addWidget(label("棟"));
  number->addStretch();
  grid->addWidget(label("①工事ＮＯ．"), row, 0);
  grid->addLayout(number, row++, 1);

  // ② name, cut to its 80 bytes when left
  KMEI = box(QStringLiteral("KMEI"), 0, page);
  // As wide as the name's 80 bytes of full-width characters in the box's own font, whatever
  // font the desktop gives.
  KMEI->setFixedWidth(std::max(560, KMEI->fontMetrics().horizontalAdvance(QString(40, QChar(0x6F22))) + 16));
  // The box is created with limit 0, for which box() sets none; the cut to 80 bytes is left to
  // cutName. The width above matches it: 40 full-width characters of two bytes each.
  connect(KMEI, &ui::TextBox::left, this, &Frm_G1::cutName);
  grid->addWidget(label("②工事名称"), row, 0);
  grid->addWidget(KMEI, row++, 1, Qt::AlignLeft);

  // ③ ④ use and structure
  YOUTO = new ui::ComboBox(page);
  YOUTO->setObjectName(QStringLiteral("YOUTO"));
  KOZO = new ui::ComboBox(page);
  KOZO->setObjectName(QStringLiteral("KOZO"));
  for (ui::ComboBox* c : {YOUTO, KOZO}) c->setMinimumWidth(240);
  grid->addWidget(label("③用途"), row, 0);
  grid->addWidget(YOUTO, row++, 1, Qt::AlignLeft);
  grid->addWidget(label("④構造"), row, 0);
  grid->addWidget(KOZO, row++, 1, Qt::AlignLeft);

  // ⑤ storeys: B, general, P
  auto* storeys = new QHBoxLayout;
  // Index 0 is B, 1 the general storeys, 2 P. The form's storeys use the same order, so the three
  // must not be rearranged in one place alone.
  for (std::size_t i = 0; i < 3; ++i) {
    Text1[i] = box(QStringLiteral("Text1(%1)").arg(i), 2, page);
    Text1[i]->setFilter(digit);
    Text1[i]->setInputMethodAllowed(false);
    Text1[i]->setAlignment(Qt::AlignRight);
    Text1[i]->setDisplayFormat(QStringLiteral("#0"));
    Text1[i]->setMaximumWidth(40);
  }
  storeys->addWidget(label("B"));
  storeys->addWidget(Text1[0]);
  storeys->addWidget(Text1[1]);
  storeys->addWidget(label("P"));
  storeys->addWidget(Text1[2]);
  storeys->addStretch();
  grid->addWidget(label("⑤階構成"), row, 0);
  grid->addLayout(storeys, row++, 1);

  // ⑥ ⑦ ⑧ areas and volume
  const auto area = [&](ui::TextBox*& b, const char* name, int limit, const char* format, const char* caption,
                        const char* unit) {
    // b is a reference to the member pointer, so the call itself sets K_MENSEKI and its
    // neighbours; row is captured by reference too and moves on with each call.
    b = box(QString::fromUtf8(name), limit, page);
    b->setFilter([](QChar c) { return digit(c) || c == QLatin1Char('.'); });
    b->setInputMethodAllowed(false);
    b->setAlignment(Qt::AlignRight);
    b->setDisplayFormat(QString::fromUtf8(format));
    b->setMaximumWidth(120);
    auto* line = new QHBoxLayout;
    line->addWidget(b);
    line->addWidget(label(unit));
    line->addStretch();
    grid->addWidget(label(caption), row, 0);
    grid->addLayout(line, row++, 1);
  };
  // Each limit is the length of its format: "####0.00" has five places, the point and two
  // decimals, which makes 8. The next two each allow one more place, 9 and 10.
  area(K_MENSEKI, "K_MENSEKI", 8, "####0.00", "⑥建築面積", "㎡");
  area(Y_MENSEKI, "Y_MENSEKI", 9, "#####0.00", "⑦延床面積", "㎡");
  area(N_YOUSEKI, "N_YOUSEKI", 10, "######0.00", "⑧延容積", "m3");

  // the five title and comment lines
  SS = new ui::Grid(page);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setRowCount(header::kOverviewLines);
  SS->setColumnCount(2);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  SS->setDefaultStyle(text);
  SS->setHeaderText(1, QStringLiteral("タ　イ　ト　ル"));
  SS->setHeaderText(2, QStringLiteral("コ　メ　ン　ト"));
  SS->setColumnWidthChars(1, 22);
  SS->setColumnWidthChars(2, 82);
  SS->setRowHeightPixels(24);
  // As wide as its two columns, the row numbers and the frame: nothing of a line is cut at its
  // right edge, whatever font the desktop gives.
  const int columns = SS->columnWidthPixels(1) + SS->columnWidthPixels(2);
  const int numbers = SS->view()->verticalHeader()->sizeHint().width();
  // The height is fixed at 6 * 24 + 8 = 152 pixels, room for the heading and the five lines of 24
  // pixels. A larger kOverviewLines would need this figure changed as well.
  SS->setFixedSize(std::max(680, columns + numbers + 2 * SS->view()->frameWidth() + 4), 6 * 24 + 8);
  grid->addWidget(SS, row++, 0, 1, 2, Qt::AlignLeft);
  // row now stands one past the last used row; giving that empty row the stretch keeps the fields
  // together at the top.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  Picture1->setWidget(page);
  outer->addWidget(Picture1, 1);

  Com_EXIT = new QPushButton(QStringLiteral("閉じる"), this);
  Com_EXIT->setObjectName(QStringLiteral("Com_EXIT"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Com_EXIT);
  outer->addLayout(buttons);
  // The button only asks for the close; queryClose decides, and a refused check keeps the page
  // open.
  connect(Com_EXIT, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });

  ring_ = new ui::FocusRing(this);
  // The ring is given the box pointers, so it is set up after all of them exist. SS and the close
  // button are not part of the order.
  ring_->setOrder({K_NO_Y, K_NO_M, K_NO_D, K_NO_MUNE, KMEI, YOUTO, KOZO, Text1[0], Text1[1], Text1[2], K_MENSEKI, Y_MENSEKI,
                   N_YOUSEKI});
  resize(1018, 627);  // 15270 x 9400 twips
}

Frm_G1::~Frm_G1() = default;

ui::TextBox* Frm_G1::box(const QString& name, int limit, QWidget* parent) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  // A limit of 0 leaves the text box without a limit set here.
  if (limit > 0) b->setLimit(limit);
  b->setSelectAllOnFocus(true);
  return b;
}

// Takes the texts as they stand, without checking them; usage and structure are positions in the
// combo lists, not names or codes. Grid rows count from 1 and the arrays from 0, so row 1 goes to
// titles[0].
header::Overview1Form Frm_G1::form() const {
  header::Overview1Form f;
  f.year = s8(K_NO_Y->text());
  f.month = s8(K_NO_M->text());
  f.day = s8(K_NO_D->text());
  f.building = s8(K_NO_MUNE->text());
  f.name = s8(KMEI->text());
  f.usage = YOUTO->currentIndex();
  f.structure = KOZO->currentIndex();
  for (std::size_t i = 0; i < 3; ++i) f.storeys[i] = s8(Text1[i]->text());
  f.areas = {s8(K_MENSEKI->text()), s8(Y_MENSEKI->text()), s8(N_YOUSEKI->text())};
  for (int n = 1; n <= header::kOverviewLines; ++n) {
    f.titles[std::size_t(n - 1)] = s8(SS->text(n, 1));
    f.comments[std::size_t(n - 1)] = s8(SS->text(n, 2));
  }
  return f;
}

void Frm_G1::setForm(const header::Overview1Form& f) {
  K_NO_Y->setText(qt(f.year));
  K_NO_M->setText(qt(f.month));
  K_NO_D->setText(qt(f.day));
  K_NO_MUNE->setText(qt(f.building));
  KMEI->setText(qt(f.name));
  // The combo must already hold its entries for an index to select one, which is why fillPage adds
  // them before it calls setForm.
  YOUTO->setCurrentIndex(f.usage);
  KOZO->setCurrentIndex(f.structure);
  for (std::size_t i = 0; i < 3; ++i) Text1[i]->setText(qt(f.storeys[i]));
  K_MENSEKI->setText(qt(f.areas[0]));
  Y_MENSEKI->setText(qt(f.areas[1]));
  N_YOUSEKI->setText(qt(f.areas[2]));
  for (int n = 1; n <= header::kOverviewLines; ++n) {
    SS->setText(n, 1, qt(f.titles[std::size_t(n - 1)]));
    SS->setText(n, 2, qt(f.comments[std::size_t(n - 1)]));
  }
}

void Frm_G1::Menseki_Default() {
  // Blanks alone count as empty, while any other text stays, "0.00" included.
  for (ui::TextBox* b : {K_MENSEKI, Y_MENSEKI, N_YOUSEKI})
    if (b->text().trimmed().isEmpty()) b->setText(QStringLiteral("1.00"));
}

void Frm_G1::Focus_Move(QWidget* from, bool backwards) { ui::FocusRing::move(from, backwards); }

// Knows the storey boxes, the areas and the grid; any other name gives nullptr, and focusOn then
// leaves the focus where it is.
QWidget* Frm_G1::field(const std::string& name) const {
  for (QWidget* w : std::initializer_list<QWidget*>{Text1[0], Text1[1], Text1[2], K_MENSEKI, Y_MENSEKI, N_YOUSEKI, SS})
    if (w->objectName() == qt(name)) return w;
  return nullptr;
}

// A failed fill makes the load fail too. In the tabs Frm_G calls fillPage itself, each time the
// tab is chosen.
bool Frm_G1::onLoad() { return fillPage(); }

void Frm_G1::embedInTabs() {
  embedded_ = true;
  // In the tabs Frm_G has the close button and stores the page, so the page's own button goes.
  Com_EXIT->hide();
}

// The order matters: both lists come first because readOverview1 needs their sizes, then the form,
// then the combos, then the controls. An error is shown and returned as false, on which Frm_G
// leaves the tab empty and gives up its lock.
bool Frm_G1::fillPage() {
  try {
    {
      // The inner block ends the life of this connection object before the structure master is
      // opened.
      platform::db::Connection usage = host_.openMaster(project::kUsageMaster);
      usages_ = header::usageList(usage);
    }
    {
      platform::db::Connection structure = host_.openMaster(project::kStructureMaster);
      structures_ = header::structureList(structure);
    }
    // Only a new project passes its file name on to the read; for any other the value is empty.
    const auto name = host_.newProject() ? std::optional<std::string>(host_.projectFileName()) : std::nullopt;
    const header::Overview1Form f = header::readOverview1(ctx_.project, usages_.size(), structures_.size(), name);
    // The unused codes' blank names after the last name are not offered (End chose a blank).
    usages_.resize(header::shownEntries(usages_, f.usage));
    // Entries are dropped from the end only, so a position means the same entry in the list, in
    // the combo and in the form.
    structures_.resize(header::shownEntries(structures_, f.structure));
    YOUTO->clear();
    for (std::size_t i = 0; i < usages_.size(); ++i) YOUTO->addEntry(qt(usages_[i]), int(i));
    KOZO->clear();
    for (std::size_t i = 0; i < structures_.size(); ++i) KOZO->addEntry(qt(structures_[i]), int(i));
    setForm(f);
    for (std::size_t i = 0; i < 3; ++i) Text1[i]->setFormattedText(Text1[i]->text());
    // Taken from the form as read, before any edit, as the counts the save compares with.
    loaded_ = header::storeyCounts(f);
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

void Frm_G1::focusOn(const header::FieldRefusal& refusal) {
  if (refusal.field == "SS") return;  // the focus stays where it is
  if (QWidget* w = field(refusal.field)) w->setFocus();
}

bool Frm_G1::queryClose(CloseReason) {
  // A page that cannot save closes without a check or a store.
  if (!canSave()) return true;
  if (!storePage()) return false;
  // Reached only once the store succeeded; after a refusal the window stays in sight with its
  // edits.
  hostWindow()->hide();
  return true;
}

// Left_B counts bytes, and a full-width character counts as two: of 41 such characters 40 stay.
// The box is written only when something was cut, so a name that fits is left untouched.
void Frm_G1::cutName() {
  const std::string cut = shell::Left_B(s8(KMEI->text()), 80);
  if (cut != s8(KMEI->text())) KMEI->setText(qt(cut));
}

bool Frm_G1::storePage() {
  // Must come before form(), or the form would carry the uncut name into the checks and the save.
  cutName();
  header::Overview1Form f = form();
  // Checks the form again after each accepted default, since another refusal may follow. The loop
  // ends when nothing is refused or when the user has to correct a field.
  for (;;) {
    const auto refusal = header::checkOverview1(f);
    if (!refusal) break;
    if (refusal->question) {
      if (ui::messages().show({QString(), qt(refusal->message), ui::Icon::None, ui::Buttons::YesNo}) == ui::Answer::Yes) {
        // The box and the form are separate copies, so both get the default. With a blank
        // K_MENSEKI, Yes puts "1.00" into the box and into f, and the next round checks that
        // value; changing the box alone would bring the same question back.
        Menseki_Default();
        header::Menseki_Default(f);
        continue;
      }
    } else {
      ui::messages().show({kInputErrorTitle, qt(refusal->message), ui::Icon::Critical, ui::Buttons::Ok});
    }
    // Reached after an error message and also after No to the question; either way nothing has
    // been written.
    focusOn(*refusal);
    return false;
  }
  try {
    // f.usage and f.structure are positions, so the lists passed must be the ones that filled the
    // combos. loaded_ holds the storey counts from before the edits.
    header::saveOverview1(ctx_.project, f, usages_, structures_, loaded_);
  } catch (const std::exception& e) {
    // Rolled back: the row and the storey table are as they were; the page keeps the edits.
    shell::ui_bridge::dbError(e);
    return false;
  }
  // The next save compares with what is stored now.
  loaded_ = header::storeyCounts(f);
  return true;
}

void Frm_G1::onUnload() {
  ctx_.locks.Haita_Clear(kOverview1Lock);
  ctx_.buttons(kOverview1Code, 0);
  // Runs last, so lock 1 is cleared and the frame informed before the next page of the start
  // opens. The callback may be unset, hence the test.
  if (host_.newProject() && onNewProjectClosed) onNewProjectClosed();
}

void Frm_G1::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
