// A plain box held to a list it is given, as a drop-down is held to its entries: what the user
// typed that the list does not hold is refused, saying what to type, on Enter, on leaving the box
// for another input and when the screen asks; a text the program put in is no typed value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/input/listed_combo.h"
#include "ui/testing/scripted_messages.h"

namespace {

const QStringList kDiameters{QString(), QStringLiteral(" 6"), QStringLiteral("10"), QStringLiteral("13"),
                             QStringLiteral("16"), QStringLiteral("19")};

struct ListedBoxCase {
  const char* name;
  const char* set;    // what the program put in first
  const char* typed;  // then typed over it (nullptr: nothing typed)
  bool holds;
};

std::ostream& operator<<(std::ostream& os, const ListedBoxCase& c) { return os << c.name; }

class ListedBox : public ::testing::TestWithParam<ListedBoxCase> {
 protected:
  ListedBox() {
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    next = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    ui::holdToEntries(*box, kDiameters, ui::ListedBy::Number, QStringLiteral("主筋①の径"));
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
  }
  QWidget window;
  QLineEdit* box = nullptr;
  QLineEdit* next = nullptr;
};

TEST_P(ListedBox, RefusesOnlyWhatTheUserTypedThatTheListDoesNotHold) {
  const ListedBoxCase& c = GetParam();
  box->setText(QString::fromUtf8(c.set));
  if (c.typed) {
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
  }
  EXPECT_EQ(ui::holdsItsText(*box), c.holds);
  EXPECT_EQ(ui::holdTheirTexts(window), c.holds);
  const int said = c.holds ? 0 : 1;
  {
    ui::ScriptedMessages boxes;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(boxes.unexpected().size(), std::size_t(said)) << boxes.report();
    if (said) {
      EXPECT_EQ(boxes.unexpected().front().text,
                QStringLiteral("「%1」は「主筋①の径」の一覧にありません。\n「主筋①の径」には 6・10・13・16・19 のどれかを入力して下さい。")
                    .arg(box->text().trimmed()));
    }
  }
  {
    ui::ScriptedMessages boxes;
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(boxes.unexpected().size(), std::size_t(said)) << boxes.report();
  }
  EXPECT_EQ(box->hasFocus(), !c.holds);
  {
    ui::ScriptedMessages boxes;
    EXPECT_EQ(ui::acceptListedTexts(window), c.holds);
    EXPECT_EQ(boxes.unexpected().size(), std::size_t(said)) << boxes.report();
  }
  // The program filling the box again makes its text no typed value.
  box->setText(QString::fromUtf8(c.set));
  EXPECT_TRUE(ui::holdsItsText(*box));
}

INSTANTIATE_TEST_SUITE_P(Cases, ListedBox,
                         ::testing::Values(ListedBoxCase{"TypedUnlisted", "", "2", false},
                                           ListedBoxCase{"TypedOverAStoredOne", "25", "7", false},
                                           ListedBoxCase{"TypedListed", "", "13", true},
                                           ListedBoxCase{"TypedListedOneDigit", "", "6", true},
                                           ListedBoxCase{"TypedBlank", "13", " ", true},
                                           ListedBoxCase{"StoredUnlisted", " 2", nullptr, true},
                                           ListedBoxCase{"StoredListed", "16", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list a held box takes can change (a project's bar series), and filling every held box
// below a window makes none of their texts a typed value.
TEST(ListedBoxes, TheListChangesAndFillingClearsWhatWasTyped) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  ui::holdToEntries(*box, kDiameters, ui::ListedBy::Number, QString());
  window.show();
  box->setFocus();
  QTest::keyClicks(box, QStringLiteral("22"));
  EXPECT_FALSE(ui::holdsItsText(*box));
  ui::setHeldEntries(*box, {QString(), QStringLiteral("22")});
  EXPECT_TRUE(ui::holdsItsText(*box));
  ui::setHeldEntries(*box, kDiameters);
  EXPECT_FALSE(ui::holdsItsText(*box));
  {
    ui::ScriptedMessages boxes;
    EXPECT_FALSE(ui::acceptListedText(*box));
    ASSERT_EQ(boxes.unexpected().size(), 1u);
    EXPECT_TRUE(boxes.unexpected().front().text.startsWith(QStringLiteral("「22」はこの欄の一覧にありません。")));
  }
  ui::entriesFilled(window);
  EXPECT_TRUE(ui::holdsItsText(*box));
  EXPECT_FALSE(ui::heldToEntries(QLineEdit()));
}

}  // namespace
