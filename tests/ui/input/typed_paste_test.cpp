// A paste or a drop into a box whose screen filters the keys typed into it: the text comes back
// to the filter as a commit, which it judges by its key rule. Here a box that takes digits only,
// refusing a Cut key too, as a combo that takes no key refuses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QTranslator>

#include "tests/support/typed_and_pasted.h"
#include "ui/input/typed_commit.h"
#include "ui/services/qt_translation.h"

namespace {

class DigitsOnly : public QObject {
 public:
  explicit DigitsOnly(QLineEdit& box) { box.installEventFilter(this); }
  QString refused;  // every refusal, its first character

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (ui::takePaste(*watched, *event)) return true;
    const ui::TypedRule rule = [](char32_t c) { return c >= U'0' && c <= U'9' ? std::optional(c) : std::nullopt; };
    if (const auto c = ui::takeCommit(*watched, *event, rule)) {
      if (c->refused) refused += *c->refused;
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cut)) return true;
    return false;
  }
};

struct Box {
  QLineEdit edit;
  DigitsOnly filter{edit};
  Box(const QString& text) {
    edit.setText(text);
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
  }
};

// A text of several lines goes in as far as its first line break, the rest no more than a
// second Enter would type; a clipboard with nothing on it changes nothing, not even what is
// selected, as no key typed would.
TEST(TypedPaste, TheFirstLineGoesInAndNothingChangesNothing) {
  struct Case {
    const char* clipboard;
    bool selectAll;
    const char* shown;
    const char* refused;
  };
  for (const Case& c : {Case{"12\n34", false, "512", ""}, Case{"1a\r\nb", false, "51", "a"}, Case{"\n12", false, "5", ""},
                        Case{"", true, "5", ""}, Case{"x", true, "5", "x"}, Case{"7", true, "7", ""}}) {
    SCOPED_TRACE(c.clipboard);
    Box b(QStringLiteral("5"));
    if (c.selectAll) b.edit.selectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    ui::pressKey(Qt::Key_V, Qt::ControlModifier, &b.edit);
    EXPECT_EQ(b.edit.text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(b.filter.refused, QString::fromUtf8(c.refused));
  }
}

// A drop the box takes nothing of is refused, so a drag that would move the text leaves it at its
// source; of one it takes part of, it takes a copy, so the source keeps what the box refused.
TEST(TypedPaste, ADropIsACopyOfWhatTheBoxTakes) {
  struct Case {
    const char* dropped;
    const char* shown;
    bool accepted;
  };
  for (const Case& c : {Case{"ab", "5", false}, Case{"a1", "51", true}, Case{"12", "512", true}}) {
    SCOPED_TRACE(c.dropped);
    Box b(QStringLiteral("5"));
    QMimeData data;
    data.setText(QString::fromUtf8(c.dropped));
    const QPoint at = tests::endOf(b.edit);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&b.edit, &enter);
    ASSERT_TRUE(enter.isAccepted());  // the box takes the drag: the text is judged as it is dropped
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(&b.edit, &drop);
    EXPECT_EQ(b.edit.text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    }
  }
}

// The context menu's entries that change the text go to the box as their keys, which its filter
// judges: a paste is filtered, a cut the filter refuses cuts nothing (and copies nothing). Copy
// and select all are the box's own.
void expectMenuEntriesAreTheirKeys() {
  Box b(QStringLiteral("512"));
  QGuiApplication::clipboard()->setText(QStringLiteral("a3"));
  ASSERT_TRUE(tests::chooseFromMenu(b.edit, "&Paste"));
  EXPECT_EQ(b.edit.text(), QStringLiteral("5123"));
  EXPECT_EQ(b.filter.refused, QStringLiteral("a"));
  ASSERT_TRUE(tests::chooseFromMenu(b.edit, "Select All"));
  EXPECT_EQ(b.edit.selectedText(), QStringLiteral("5123"));
  ASSERT_TRUE(tests::chooseFromMenu(b.edit, "&Copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5123"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  b.edit.selectAll();
  ASSERT_TRUE(tests::chooseFromMenu(b.edit, "Cu&t"));
  EXPECT_EQ(b.edit.text(), QStringLiteral("5123"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x"));
  b.edit.selectAll();
  ASSERT_TRUE(tests::chooseFromMenu(b.edit, "Delete"));
  EXPECT_EQ(b.edit.text(), QString());
}

TEST(TypedPaste, TheMenuEntriesAreTheirKeys) { expectMenuEntriesAreTheirKeys(); }

// So too under Qt's Japanese translation, which the programs install: the entries are known by
// their captions as the menu shows them ("貼り付け(&P)", "切り取り(&T)", "削除").
TEST(TypedPaste, TheMenuEntriesAreTheirKeysInJapanese) {
  QTranslator japanese;
  if (!japanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"), ui::qtTranslationFolder()))
    GTEST_SKIP() << "Qt's Japanese translation is not installed in " << ui::qtTranslationFolder().toStdString();
  QCoreApplication::installTranslator(&japanese);
  EXPECT_TRUE(QLineEdit::tr("&Paste").startsWith(QStringLiteral("貼り付け"))) << QLineEdit::tr("&Paste").toStdString();
  expectMenuEntriesAreTheirKeys();
  QCoreApplication::removeTranslator(&japanese);
}

// A read-only box takes no paste, and its filter is not asked: the box's own menu and keys stand.
TEST(TypedPaste, AReadOnlyBoxIsLeftToItself) {
  Box b(QStringLiteral("5"));
  b.edit.setReadOnly(true);
  QGuiApplication::clipboard()->setText(QStringLiteral("1"));
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(ui::takePaste(b.edit, paste));
  ui::pressKey(Qt::Key_V, Qt::ControlModifier, &b.edit);
  EXPECT_EQ(b.edit.text(), QStringLiteral("5"));
}

}  // namespace
