// The figure screens' text pop-up: its paste replaces the box's whole text with what the box's
// filter takes of the clipboard; a clipboard the filter refuses whole leaves the text as keys
// refused would, one that holds nothing empties the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>

#include "estimator/takeoff/figure/screens/text_pop_up.h"
#include "tests/support/context_menu.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"

namespace {

TEST(TextPopUp, APasteReplacesTheTextWithWhatTheFilterTakes) {
  struct Case {
    const char* clipboard;
    const char* shown;
    int said;
  };
  for (const Case& c : {Case{"20", "20", 0}, Case{"2a0", "20", 1}, Case{"ab", "150", 1}, Case{"１２", "150", 1},
                        Case{"7\n8", "7", 0}, Case{"", "", 0}}) {
    SCOPED_TRACE(c.clipboard);
    QWidget owner;
    auto* box = new ui::TextBox(&owner);
    box->setFilter([](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
    box->setText(QStringLiteral("150"));
    estimator::takeoff::figure::screens::addTextPopUp(&owner, box, {});
    owner.show();
    QApplication::setActiveWindow(&owner);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    ui::ScriptedMessages said;
    tests::popUp(box, QStringLiteral("貼り付け(&P)"));
    EXPECT_EQ(box->text().toStdString(), c.shown);
    EXPECT_EQ(int(said.shown().size()), c.said);
  }
}

}  // namespace
