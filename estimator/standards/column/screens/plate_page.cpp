/*
 * Edits the nine columns of 柱基準 that hold the plate anchorage and the hairpin bars of the column
 * head. The constructor builds the boxes and lists, loadPage fills them from the stored values
 * with defaults for Null, checkPage returns the first refusal together with the box to correct,
 * and savePage hands the nine values to the save. Loading and saving both address the columns by
 * position in one list, so the order of that list ties them together. The project and master
 * editions share this code and differ here in form name, one box setting and the order of two
 * checks.
 */
#include "estimator/standards/column/screens/plate_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "estimator/shell/field_text.h"

namespace estimator::standards::column::screens {

using standards::screens::pageLabel;
using standards::screens::pageRow;
using standards::screens::pageNumber;

namespace {
constexpr const char* kPlateTable = "柱基準";
// Positions 0 to 3 belong to Text1, Text2, Text3 and Text6, 4 to the check box, 5 and 6 to the two
// lists, 7 and 8 to Text4 and Text5. A column inserted in the middle would shift the later indexes
// in both loadPage and savePage.
const std::vector<std::string> kPlateColumns{"プレ柱最上係数１", "プレ柱最上係数２", "プレ柱最上係数３", "プレ柱中間係数１",
                                        "かんざし計算タイプ", "かんざし材種",   "かんざし径",     "かんざしピッチ",
                                        "かんざし定着"};

// The entry of the code; else the first entry.
void selectByCode(QComboBox* combo, const std::string& code) {
  const int i = standards::screens::entryOfCode(combo, code);
  // An empty list has no first entry to fall back on, so it gets -1, which Qt takes as no
  // selection.
  combo->setCurrentIndex(i >= 0 ? i : combo->count() ? 0 : -1);
}

// A stored value, or the page's default when the column is Null.
QString orDefault(const StandardsValues& v, const std::string& column, const char* fallback) {
  return QString::fromStdString(v.isNull(column) ? std::string(fallback) : v.text(column));
}
}  // namespace

ColumnPlatePage::ColumnPlatePage(standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(host.target.isMaster() ? QStringLiteral("FRM_HM_M10") : QStringLiteral("Frm_HK_M10"),
                    QStringLiteral("柱基準　プレート部定着設定"), std::move(host), parent) {
  // host has been handed to the base class by now, so the edition is asked of the page's own
  // target.
  const bool master = target().isMaster();
  Text1 = numberBox(QStringLiteral("Text1"), {}, 2, false);
  Text2 = numberBox(QStringLiteral("Text2"), {}, 1, false);
  Text3 = numberBox(QStringLiteral("Text3"), {}, 1, false);
  // This digit divides D, so 0 is left out of what can be typed; checkPage still tests the value
  // before it is saved.
  Text3->setFilter([](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
  Text6 = numberBox(QStringLiteral("Text6"), {}, 2, master);
  Text4 = numberBox(QStringLiteral("Text4"), {}, 3);
  Text5 = numberBox(QStringLiteral("Text5"), {}, 3);
  // A lower-case d is let through because the next call raises typed letters: 40d ends up as 40D,
  // the form of the default.
  Text5->setFilter([](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('D') ||
           c == QLatin1Char('d');
  });
  standards::screens::raiseTypedLetters(Text5);
  chkKanzashi = new QCheckBox(QStringLiteral("最上階にかんざし筋を算出する"), this);
  chkKanzashi->setObjectName(QStringLiteral("chkKanzashi"));
  Combo1 = new ui::ComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setMinimumWidth(160);
  Combo2 = new ui::ComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));

  auto* anchorage = new QGroupBox(QStringLiteral("定着"), this);
  auto* top = new QGroupBox(QStringLiteral("最上階"), anchorage);
  auto* topRow = new QVBoxLayout(top);
  topRow->addLayout(pageRow({Text1, pageLabel(top, "Label1", "ｄ以上かつ"), Text2, pageLabel(top, "Label2", "/"), Text3,
                         pageLabel(top, "Label3", "Ｄ以上")}));
  auto* middle = new QGroupBox(QStringLiteral("中間階"), anchorage);
  auto* middleRow = new QVBoxLayout(middle);
  middleRow->addLayout(
      pageRow({pageLabel(middle, "Label4", "梁成＋"), Text6, pageLabel(middle, "Label5", "ｄ かつ 一般定着")}));
  auto* a = new QHBoxLayout(anchorage);
  a->addWidget(top);
  a->addWidget(middle);

  auto* head = new QGroupBox(QStringLiteral("柱頭補強筋"), this);
  auto* h = new QGridLayout(head);
  h->addWidget(chkKanzashi, 0, 0, 1, 4);
  h->addWidget(pageLabel(head, "Label6", "材種"), 1, 0);
  h->addWidget(Combo1, 1, 1);
  h->addWidget(pageLabel(head, "Label7", "径"), 1, 2);
  h->addWidget(Combo2, 1, 3);
  h->addWidget(pageLabel(head, "Label8", "ピッチ"), 2, 0);
  h->addWidget(Text4, 2, 1, Qt::AlignLeft);
  h->addLayout(pageRow({pageLabel(head, "Label9", "長さ　　　柱巾 ＋"), Text5, pageLabel(head, "Label10", "×　２"),
                    pageLabel(head, "Label11", "※径倍またはｍｍ入力")}),
               3, 0, 1, 4);
  h->setColumnStretch(4, 1);

  body()->addSpacing(8);
  body()->addWidget(anchorage);
  body()->addSpacing(8);
  body()->addWidget(head);
  setFocusOrder({Text1, Text2, Text3, Text6, chkKanzashi, Combo1, Combo2, Text4, Text5});
}

// The lists are cleared so that a second load does not append the same entries again, and filled
// before selectByCode runs, since it searches the entries.
void ColumnPlatePage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  const StandardsValues v = readStandards(db, target, kPlateTable, kPlateColumns);
  Combo1->clear();
  Combo2->clear();
  Combo1->addItems(barGrades(db, target));
  for (int d : pageDiameters(db, target)) Combo2->addItem(QString::number(d));
  // With Null in all four anchorage columns the page opens with 12d and 3/4 D at the top storey
  // and 20d at the intermediate ones. These defaults are only shown; they reach the table through
  // savePage.
  Text1->setText(orDefault(v, kPlateColumns[0], "12"));
  Text2->setText(orDefault(v, kPlateColumns[1], "3"));
  Text3->setText(orDefault(v, kPlateColumns[2], "4"));
  Text6->setText(orDefault(v, kPlateColumns[3], "20"));
  // Only a stored 1 ticks the box; other values leave it clear.
  chkKanzashi->setChecked(storedChoice(v.text(kPlateColumns[4])) == 1);
  selectByCode(Combo1, v.text(kPlateColumns[5]));
  selectByCode(Combo2, v.text(kPlateColumns[6]));
  Text4->setText(orDefault(v, kPlateColumns[7], "100"));
  Text5->setText(orDefault(v, kPlateColumns[8], "40D"));
}

// The boxes are first tested for holding a number and only then for size, so the comparisons
// further down work on text that pageNumber has accepted.
std::optional<ColumnPlatePage::Refusal> ColumnPlatePage::checkPage() {
  const QString input = QStringLiteral("入力エラー");
  const bool master = target().isMaster();
  const auto diameter = [&]() -> std::optional<Refusal> {
    if (!exactNumber(Combo2->currentText().toStdString())) return Refusal{QStringLiteral("径入力エラー"), Combo2};
    return std::nullopt;
  };
  if (!pageNumber(Text1)) return Refusal{input, Text1};
  if (!pageNumber(Text2)) return Refusal{QStringLiteral("分子入力エラー"), Text2};
  if (!pageNumber(Text3)) return Refusal{QStringLiteral("分母入力エラー"), Text3};
  if (!pageNumber(Text4)) return Refusal{QStringLiteral("ピッチ入力エラー"), Text4};
  // The editions report in a different order: with both the diameter and Text6 wrong, the master
  // names the diameter first and the project Text6.
  if (master)
    if (auto r = diameter()) return r;
  if (!pageNumber(Text6)) return Refusal{input, Text6};
  if (!master)
    if (auto r = diameter()) return r;
  if (storedWhole(Text3->text().toStdString()) <= 0) return Refusal{QStringLiteral("分母には０以上を入力"), Text3};
  if (storedWhole(Text4->text().toStdString()) <= 0) return Refusal{QStringLiteral("ピッチは０以上を入力"), Text4};
  // A length in mm (up to three digits) or a d-multiple of one or two digits and D.
  const std::string t = shell::trimSpaces(Text5->text().toStdString());
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // "40D" has three characters and passes because "40" is a number; "350" passes the same way
  // through "35", and "5D" through its leading digit. A lone "D" fails, four characters fit no
  // case, and an empty box is accepted.
  const bool fits = t.empty() || (t.size() == 1 && exactNumber(t)) || (t.size() == 2 && digit(t[0])) ||
                    (t.size() == 3 && t.substr(0, 2).find(' ') == std::string::npos && exactNumber(t.substr(0, 2)));
  if (!fits) return Refusal{QStringLiteral("長さ入力エラー"), Text5};
  return std::nullopt;
}

// Runs on values checkPage has accepted. Box texts go out as whole numbers except the grade and
// the length, which are stored as text of at most one and four characters.
void ColumnPlatePage::savePage(StandardsSave& save) {
  save.whole(kPlateTable, kPlateColumns[0], Text1->text().toStdString());
  save.whole(kPlateTable, kPlateColumns[1], Text2->text().toStdString());
  save.whole(kPlateTable, kPlateColumns[2], Text3->text().toStdString());
  save.whole(kPlateTable, kPlateColumns[3], Text6->text().toStdString());
  // The choice is written as 1 or 0 whatever was stored, so a Null turns into a definite 0.
  save.value(kPlateTable, kPlateColumns[4], platform::db::Value{std::int64_t{chkKanzashi->isChecked() ? 1 : 0}});
  // A project that uses no grade has nothing to choose from: the stored grade stays.
  if (Combo1->count()) save.text(kPlateTable, kPlateColumns[5], Combo1->currentText().trimmed().left(1).toStdString(), 1);
  save.whole(kPlateTable, kPlateColumns[6], Combo2->currentText().toStdString());
  save.whole(kPlateTable, kPlateColumns[7], Text4->text().toStdString());
  save.text(kPlateTable, kPlateColumns[8], Text5->text().toStdString(), 4);
}

}  // namespace estimator::standards::column::screens
