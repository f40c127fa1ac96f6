/*
 * Edits three reinforcement rows, each with a depth range, grade, diameter and pitch, together
 * with their anchorage and joint lengths. The first row takes either a bar count or a pitch, while
 * the other two have a pitch and a check box. Row number g ties the widgets, columns and captions
 * together, and it also travels as a widget property so that eventFilter can show the matching
 * picture on focus. loadPage turns a stored 0 count or pitch of the first row into a blank,
 * checkPage relies on that to demand exactly one of them, and savePage turns the blank back into
 * 0.
 */
#include "estimator/standards/beam/screens/junction_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "estimator/shell/field_text.h"
#include "estimator/standards/beam/beam_bar_settings.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::beam::screens {

using standards::screens::decimal;
using standards::screens::entryOfCode;
using standards::screens::pageLabel;
using standards::screens::pageNumber;

namespace {
// These are the stems of the column names, with full-width digits; kJunctionCaptions holds the
// text shown for the same rows. The two must keep the same order.
constexpr const char* kJunctionRows[3] = {"縦補強１", "縦補強２", "横補強"};
constexpr const char* kJunctionCaptions[3] = {"縦補強①", "縦補強②", "横補強"};
// The pitch box of each row.
constexpr int kPitchBox[3] = {3, 1, 2};
// The first six are the 定着 boxes and the last six the 継手 boxes, two per row. lengthColumn splits
// the index the same way, so a name moved here would end up on another column.
constexpr const char* kLengthNames[12] = {"txt_TeiTHokyo11", "txt_TeiTHokyo12", "txt_TeiTHokyo21", "txt_TeiTHokyo22",
                                          "txt_TeiYHokyo1",  "txt_TeiYHokyo2",  "txt_TugTHokyo11", "txt_TugTHokyo12",
                                          "txt_TugTHokyo21", "txt_TugTHokyo22", "txt_TugYHokyo1",  "txt_TugYHokyo2"};

std::string rowColumn(int row, const char* what) { return std::string(kJunctionRows[row]) + what; }
// 定着１, 定着２ of the rows, then 継手１, 継手２.
std::string lengthColumn(int i) {
  // Example: i = 9 gives row 9 % 6 / 2 = 1 and, being 6 or more and odd, 継手２, so the column is
  // 縦補強２継手２ for the box txt_TugTHokyo22.
  return rowColumn(i % 6 / 2, i < 6 ? (i % 2 == 0 ? "定着１" : "定着２") : (i % 2 == 0 ? "継手１" : "継手２"));
}
// Spaces alone count as nothing given.
bool given(const ui::TextBox* box) { return !box->text().trimmed().isEmpty(); }
// A number other than exactly "0".
bool positive(const ui::TextBox* box) { return pageNumber(box) && box->text().trimmed() != QStringLiteral("0"); }
}  // namespace

JunctionPage::JunctionPage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("Frm_HRM_M14") : QStringLiteral("Frm_HRK_M14"),
                    QStringLiteral("梁基準　基礎取合設定"), std::move(host), parent) {
  showOnLightRed();
  closeButton()->setObjectName(QStringLiteral("CmdClose"));
  for (int i = 0; i < 6; ++i) {
    // Boxes 2g and 2g + 1 are the lower and upper bound of row g.
    Text1[std::size_t(i)] = numberBox(QStringLiteral("Text1(%1)").arg(i), QStringLiteral("0.00"), 4);
    Text1[std::size_t(i)]->setFixedWidth(52);
  }
  for (int i = 0; i < 4; ++i) {
    // Index 0 is the first row's bar count and 3 its pitch; 1 and 2 are the pitches of the second
    // and third row. The numbering does not follow the rows, which is why kPitchBox is needed.
    Text2[std::size_t(i)] = numberBox(QStringLiteral("Text2(%1)").arg(i), {}, i == 0 ? 1 : 3, false);
    Text2[std::size_t(i)]->setFixedWidth(44);
  }
  for (int g = 0; g < 3; ++g) {
    Combo1[std::size_t(g)] = new ui::ComboBox(this);
    Combo1[std::size_t(g)]->setObjectName(QStringLiteral("Combo1(%1)").arg(g));
    Combo1[std::size_t(g)]->setMinimumWidth(150);
    Combo2[std::size_t(g)] = new ui::ComboBox(this);
    Combo2[std::size_t(g)]->setObjectName(QStringLiteral("Combo2(%1)").arg(g));
  }
  chk_STP1 = new QCheckBox(QStringLiteral("STPと同材種同径同ピッチ"), this);
  chk_STP1->setObjectName(QStringLiteral("chk_STP1"));
  chk_STP2 = new QCheckBox(QStringLiteral("STPと同材種同径同ピッチ"), this);
  chk_STP2->setObjectName(QStringLiteral("chk_STP2"));
  // Even positions take an anchorage text, odd ones the millimetres added to it.
  for (int i = 0; i < 12; ++i)
    lengths[std::size_t(i)] = i % 2 == 0 ? anchorageBox(QString::fromUtf8(kLengthNames[i]))
                                         : numberBox(QString::fromUtf8(kLengthNames[i]), QStringLiteral("###0"), 4, false);
  for (int i = 0; i < 12; i += 2) {
    lengths[std::size_t(i)]->setAlignment(Qt::AlignRight);
    // A length typed as a line's first value loses its leading zeros on leaving; symbols stay.
    lengths[std::size_t(i)]->setDisplayFormat(QStringLiteral("##0"));
  }
  Image1 = new JunctionPicture(this);

  auto* rows = new QGridLayout;
  rows->addWidget(pageLabel(this, "", "判断基準"), 0, 1, 1, 5, Qt::AlignCenter);
  rows->addWidget(pageLabel(this, "", "材　種"), 0, 6, Qt::AlignCenter);
  rows->addWidget(pageLabel(this, "", "径"), 0, 7, Qt::AlignCenter);
  rows->addWidget(pageLabel(this, "", "鉄筋本数"), 0, 8, 1, 3, Qt::AlignCenter);
  for (int g = 0; g < 3; ++g) {
    const int r = g + 1;
    rows->addWidget(pageLabel(this, "", kJunctionCaptions[g]), r, 0);
    rows->addWidget(Text1[std::size_t(2 * g)], r, 1);
    rows->addWidget(pageLabel(this, "", "m"), r, 2);
    rows->addWidget(pageLabel(this, "", "＜　Ｄ　≦"), r, 3);
    rows->addWidget(Text1[std::size_t(2 * g + 1)], r, 4);
    rows->addWidget(pageLabel(this, "", "m"), r, 5);
    rows->addWidget(Combo1[std::size_t(g)], r, 6);
    rows->addWidget(Combo2[std::size_t(g)], r, 7);
    rows->addWidget(pageLabel(this, "", "＠"), r, 8);
    rows->addWidget(Text2[std::size_t(kPitchBox[g])], r, 9);
    // The last column differs by row: the first has the count, which is an alternative to its
    // pitch, and the others have their check box.
    if (g == 0) {
      auto* count = new QHBoxLayout;
      count->addWidget(Text2[0]);
      count->addWidget(pageLabel(this, "", "本"));
      count->addStretch(1);
      rows->addLayout(count, r, 10);
    } else {
      rows->addWidget(g == 1 ? chk_STP1 : chk_STP2, r, 10);
    }
  }
  rows->setRowStretch(4, 1);
  auto* upper = new QHBoxLayout;
  upper->addLayout(rows);
  upper->addStretch(1);
  upper->addWidget(Image1, 0, Qt::AlignTop);

  auto* lower = new QHBoxLayout;
  for (int f = 0; f < 2; ++f) {
    auto* frame = new QGroupBox(f == 0 ? QStringLiteral("定着") : QStringLiteral("継手"), this);
    auto* grid = new QGridLayout(frame);
    for (int g = 0; g < 3; ++g) {
      grid->addWidget(new QLabel(QString::fromUtf8(kJunctionCaptions[g]) + QStringLiteral("："), frame), g, 0);
      // f picks the block of six and g the pair within it: f = 1 and g = 2 give boxes 10 and 11,
      // the joint of 横補強.
      grid->addWidget(lengths[std::size_t(6 * f + 2 * g)], g, 1);
      grid->addWidget(new QLabel(QStringLiteral("+"), frame), g, 2);
      grid->addWidget(lengths[std::size_t(6 * f + 2 * g + 1)], g, 3);
      grid->addWidget(new QLabel(QStringLiteral("㎜"), frame), g, 4);
    }
    grid->setColumnStretch(5, 1);
    lower->addWidget(frame);
  }
  lower->addStretch(1);
  body()->addSpacing(8);
  body()->addLayout(upper);
  body()->addSpacing(8);
  body()->addLayout(lower);
  body()->addStretch(1);

  // A row's boxes show its picture when they take the focus.
  for (int i = 0; i < 6; ++i) Text1[std::size_t(i)]->setProperty("junctionRow", i / 2);
  // The count and the pitch at index 3 both belong to row 0; for 1 and 2 the index is the row
  // itself.
  for (int i = 0; i < 4; ++i) Text2[std::size_t(i)]->setProperty("junctionRow", i == 3 ? 0 : i);
  for (int g = 0; g < 3; ++g) {
    Combo1[std::size_t(g)]->setProperty("junctionRow", g);
    Combo2[std::size_t(g)]->setProperty("junctionRow", g);
  }
  // Has to come after the properties are set, since widgets without one are passed over. The check
  // boxes and the length boxes carry none, so focusing them leaves the picture unchanged.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->property("junctionRow").isValid()) w->installEventFilter(this);

  // Runs through the rows from left to right, which puts the first row's pitch, Text2[3], ahead of
  // its count, Text2[0]. The anchorage boxes and then the joint boxes follow.
  std::vector<QWidget*> ring{Text1[0], Text1[1], Combo1[0], Combo2[0], Text2[3], Text2[0], Text1[2], Text1[3], Combo1[1],
                             Combo2[1], Text2[1], chk_STP1, Text1[4], Text1[5], Combo1[2], Combo2[2], Text2[2], chk_STP2};
  ring.insert(ring.end(), lengths.begin(), lengths.end());
  setFocusOrder(ring);
}

bool JunctionPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const QVariant row = watched->property("junctionRow");
    // The row number is cast straight to the picture's View, so the order of that enumeration and
    // the order of the rows depend on each other.
    if (row.isValid()) Image1->setView(static_cast<JunctionPicture::View>(row.toInt()));
  }
  // The event is passed on, not swallowed, so the widget still receives its focus normally.
  return StandardsPage::eventFilter(watched, event);
}

void JunctionPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (int g = 0; g < 3; ++g)
    for (const char* c : {"判断基準S", "判断基準E", "鉄筋材種", "鉄筋径", "ピッチ"}) columns.push_back(rowColumn(g, c));
  // The count exists for the first row alone and the flag for the other two, so they are added
  // outside the loop.
  columns.push_back(rowColumn(0, "本数"));
  columns.push_back(rowColumn(1, "ＳＴＰフラグ"));
  columns.push_back(rowColumn(2, "ＳＴＰフラグ"));
  for (int i = 0; i < 12; ++i) columns.push_back(lengthColumn(i));
  const StandardsValues v = readStandards(db, target, kBeamTable2, columns);
  const QStringList grades = barGrades(db, target);
  const std::vector<int> diameters = pageDiameters(db, target);
  for (int g = 0; g < 3; ++g) {
    ui::ComboBox* grade = Combo1[std::size_t(g)];
    ui::ComboBox* diameter = Combo2[std::size_t(g)];
    // The lists are emptied first because loading again would otherwise append the same entries a
    // second time.
    grade->clear();
    grade->addItems(grades);
    // The entry can be looked up only after the list is filled. The grade is stored as a code, not
    // as the entry's full text.
    grade->setCurrentIndex(entryOfCode(grade, v.text(rowColumn(g, "鉄筋材種"))));
    diameter->clear();
    for (int d : diameters) diameter->addItem(QString::number(d));
    diameter->setCurrentIndex(entryOfCode(diameter, v.text(rowColumn(g, "鉄筋径"))));
    Text1[std::size_t(2 * g)]->setFormattedText(QString::fromStdString(v.text(rowColumn(g, "判断基準S"))));
    Text1[std::size_t(2 * g + 1)]->setFormattedText(QString::fromStdString(v.text(rowColumn(g, "判断基準E"))));
  }
  // 0 means "not given" for the first row's count and pitch.
  const auto unlessZero = [&](const std::string& column) {
    // A 0 left in the box would count as given in checkPage, and a row stored with a pitch alone
    // would then be refused for having both values.
    const std::string& t = v.text(column);
    return t == "0" ? QString() : QString::fromStdString(t);
  };
  Text2[0]->setText(unlessZero(rowColumn(0, "本数")));
  Text2[3]->setText(unlessZero(rowColumn(0, "ピッチ")));
  Text2[1]->setText(QString::fromStdString(v.text(rowColumn(1, "ピッチ"))));
  Text2[2]->setText(QString::fromStdString(v.text(rowColumn(2, "ピッチ"))));
  // Only a stored 1 ticks the box; any other value leaves it clear.
  chk_STP1->setChecked(storedChoice(v.text(rowColumn(1, "ＳＴＰフラグ"))) == 1);
  chk_STP2->setChecked(storedChoice(v.text(rowColumn(2, "ＳＴＰフラグ"))) == 1);
  for (int i = 0; i < 12; ++i) lengths[std::size_t(i)]->setText(QString::fromStdString(v.text(lengthColumn(i))));
  // Gives the picture a defined view after a load; the next focus on a row's widget replaces it.
  Image1->setView(JunctionPicture::Horizontal);
}

std::optional<JunctionPage::Refusal> JunctionPage::checkPage() {
  // The edition changes the wording of some messages; the conditions tested are the same for both.
  const bool master = target().isMaster();
  const auto refuse = [](const char* message, QWidget* field) { return Refusal{QString::fromUtf8(message), field}; };
  for (int g = 0; g < 3; ++g) {
    for (ui::TextBox* box : {Text1[std::size_t(2 * g)], Text1[std::size_t(2 * g + 1)]}) {
      // The order matters: an empty box gets its own message before the number test, and the
      // comparison with 9.99 needs a parsed number.
      if (!given(box)) return refuse("判断基準はすべて入力してください。", box);
      const auto n = pageNumber(box);
      if (!n) return refuse("判断基準には数字を入力して下さい。", box);
      if (*n > decimal("9.99")) return refuse(master ? "判断基準は９．９９以下で" : "判断基準は９．９９以下で入力して下さい。", box);
    }
    // Both values can be dereferenced because the loop above has already returned for a box
    // without a number. Bounds of 1.50 and 1.20 are refused, equal ones pass.
    if (*pageNumber(Text1[std::size_t(2 * g)]) > *pageNumber(Text1[std::size_t(2 * g + 1)]))
      return refuse(master ? "判断基準不等号エラー" : "判断基準の不等号が不正です。", Text1[std::size_t(2 * g)]);
    const QString d = Combo2[std::size_t(g)]->currentText().trimmed();
    // An empty list or no selection gives empty text and is refused here, so a diameter is
    // required in all three rows.
    if (d.isEmpty() || d == QStringLiteral("0") || !exactNumber(d.toStdString()))
      return refuse(master ? "径入力エラー。" : "径を入力して下さい。", Combo2[std::size_t(g)]);
    ui::TextBox* pitch = Text2[std::size_t(kPitchBox[g])];
    // The first row needs one of count and pitch but not both: neither filled and both filled are
    // each refused, with the count box handed back.
    if (g == 0) {
      ui::TextBox* count = Text2[0];
      if (!given(count) && !given(pitch)) return refuse("ピッチ、または本数を入力して下さい。", count);
      if (given(count) && given(pitch)) return refuse("ピッチ、または本数のみ入力して下さい。", count);
      if (given(count)) {
        if (!positive(count)) return refuse("本数を1以上で入力して下さい。", count);
        // The pitch is known to be blank at this point, so the pitch test below must be skipped or
        // it would refuse a row given by count.
        continue;
      }
    }
    // Reached by the second and third row, and by the first when it is given by pitch.
    if (!positive(pitch)) return refuse("ピッチを1以上で入力して下さい。", pitch);
  }
  for (int i = 0; i < 12; ++i) {
    ui::TextBox* box = lengths[std::size_t(i)];
    // The row for the message comes from i % 6 / 2, so boxes 2 and 8, the anchorage and the joint
    // of the same row, both name 縦補強②.
    if (!anchorageTextValid(shell::trimSpaces(box->text().toStdString()), true))
      return Refusal{QString::fromUtf8(kJunctionCaptions[i % 6 / 2]) + QStringLiteral("は S1～S4、1D～99D、または数値で入力してください。"),
                     box};
  }
  return std::nullopt;
}

void JunctionPage::savePage(StandardsSave& save) {
  // Blank lengths become 0 on the screen too, before anything is written, so the loop at the end
  // can store the boxes as they stand.
  for (ui::TextBox* box : lengths)
    if (!given(box)) box->setText(QStringLiteral("0"));
  const auto trimmed = [](const QWidget* w) {
    const auto* box = qobject_cast<const ui::TextBox*>(w);
    // Whatever is not a TextBox is taken to be a combo box without a test, so this helper must be
    // called with those two kinds of widget alone.
    return (box ? box->text() : static_cast<const QComboBox*>(w)->currentText()).trimmed().toStdString();
  };
  for (int g = 0; g < 3; ++g) {
    save.text(kBeamTable2, rowColumn(g, "判断基準S"), trimmed(Text1[std::size_t(2 * g)]), 4);
    save.text(kBeamTable2, rowColumn(g, "判断基準E"), trimmed(Text1[std::size_t(2 * g + 1)]), 4);
    // The grade's code is the entry's first character; nothing chosen is a blank. A project that
    // uses no grade has nothing to choose from: the stored grade stays.
    if (Combo1[std::size_t(g)]->count())
      save.text(kBeamTable2, rowColumn(g, "鉄筋材種"), trimmed(Combo1[std::size_t(g)]).substr(0, 1), 1);
    save.text(kBeamTable2, rowColumn(g, "鉄筋径"), trimmed(Combo2[std::size_t(g)]), 2);
  }
  // Reverses what loadPage does with zeros: a count of 3 with no pitch is stored as 3 and 0, and
  // comes back as 3 and a blank.
  const auto orZero = [&](const ui::TextBox* box) { return given(box) ? trimmed(box) : std::string("0"); };
  save.text(kBeamTable2, rowColumn(0, "本数"), orZero(Text2[0]), 2);
  save.whole(kBeamTable2, rowColumn(0, "ピッチ"), orZero(Text2[3]));
  save.text(kBeamTable2, rowColumn(1, "ピッチ"), trimmed(Text2[1]), 3);
  save.text(kBeamTable2, rowColumn(2, "ピッチ"), trimmed(Text2[2]), 3);
  // The flag is written as 1 or 0 in either state, so clearing the box overwrites an earlier 1.
  save.value(kBeamTable2, rowColumn(1, "ＳＴＰフラグ"), platform::db::Value{std::int64_t{chk_STP1->isChecked() ? 1 : 0}});
  save.value(kBeamTable2, rowColumn(2, "ＳＴＰフラグ"), platform::db::Value{std::int64_t{chk_STP2->isChecked() ? 1 : 0}});
  // Even positions hold texts of up to three characters such as 99D, odd ones lengths of up to
  // four digits.
  for (int i = 0; i < 12; ++i)
    save.text(kBeamTable2, lengthColumn(i), lengths[std::size_t(i)]->text().toStdString(), i % 2 == 0 ? 3 : 4);
}

}  // namespace estimator::standards::beam::screens
