// The code dialog as the user fills it: the name follows the code, an unknown code may become
// "1", a code that could not be stored is refused.
#include "planeditor/shell/kubun/frm_kubun_id.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::kubun {
namespace {

// Each pair holds a code and the full label text shown for it. The label already contains the
// code, so a match puts the second string in the name label unchanged.
const std::vector<model::start::MasterEntry> kList = {
    {"1", "1:一般"}, {"G9", "G9:外構"}, {"ＡＢ", "ＡＢ:地下躯体"}};

const QString kUnknown = QStringLiteral("存在しない区分IDが選択されています。初期値を設定しますか？");

TEST(FrmKubunID, TheNameFollowsTheCode) {
  frmKubunID d(kList);
  d.setCode("G9");
  d.show();
  EXPECT_EQ(d.windowTitle(), "区分ID設定");
  EXPECT_EQ(d.lblKubunNam->text(), "G9:外構");
  EXPECT_EQ(d.txtID->selectedText(), "G9") << "the whole preset selected";
  tests::saveScreenshot(d, "frmKubunID");
  EXPECT_LE(d.width(), 1366);
  EXPECT_LE(d.height(), 768);
  // "g9" finds "G9", so the name lookup ignores case. "G" finds nothing although "G9" starts with
  // it, so only a whole code matches, and a miss empties the label.
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"g9", "G9:外構"}, {"ＡＢ", "ＡＢ:地下躯体"}, {"1", "1:一般"}, {"G", ""}, {"", ""}};
  for (const auto& k : cases) {
    // QLineEdit::setText emits textChanged but not textEdited, so the label must follow changes
    // made by code as well as typing.
    d.txtID->setText(QString::fromUtf8(k.typed));
    EXPECT_EQ(d.lblKubunNam->text(), QString::fromUtf8(k.name)) << k.typed;
  }
}

TEST(FrmKubunID, ConfirmCancelAndUnknownCodes) {
  const struct {
    const char* name;
    const char* typed;
    bool cancel;
    std::optional<ui::Answer> unknown;  // the answer to the question, when it comes
    bool confirmed;
    std::string code;
  } cases[] = {
      {"known", "g9", false, std::nullopt, true, "g9"},
      {"unknown, yes", "ZZ", false, ui::Answer::Yes, true, "1"},
      // The box keeps "ZZ", the name label stays empty: no code.
      {"unknown, no", "ZZ", false, ui::Answer::No, true, ""},
      {"empty", "", false, std::nullopt, true, ""},
      {"cancelled", "G9", true, std::nullopt, false, ""},
  };
  // Every case gets its own message script and dialog, so no answer or gnRet carries over from the
  // case before.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ui::ScriptedMessages boxes;
    if (k.unknown) boxes.expect({{}, kUnknown, ui::Icon::Question, ui::Buttons::YesNo}, *k.unknown);
    frmKubunID d(kList);
    d.show();
    d.setCode(QString::fromUtf8(k.typed));
    QTest::mouseClick(k.cancel ? d.cmdCancel : d.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    const auto a = d.answer();
    EXPECT_EQ(a.confirmed, k.confirmed);
    // The code comes back as typed: "g9" stays "g9" although its name was found under "G9". An
    // empty code can also be confirmed, so callers must check confirmed to tell it from a cancel.
    EXPECT_EQ(a.code, k.code);
    EXPECT_EQ(d.gnRet, k.confirmed ? 1 : 0);
  }
}

TEST(FrmKubunID, ACodeWithoutItsStoredFormIsRefused) {
  ui::ScriptedMessages boxes;
  boxes.expect({{}, QStringLiteral("使用できない文字")});
  frmKubunID d(kList);
  d.show();
  // The four bytes after G are one character in UTF-8 and a surrogate pair in the QString. The
  // valid G before it does not save the code.
  d.setCode(QString::fromUtf8("G\xF0\x9F\x98\x80"));
  QTest::mouseClick(d.cmdOK, Qt::LeftButton);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // A refused OK leaves gnRet at 0, the same value as after a cancel.
  EXPECT_EQ(d.gnRet, 0);
  EXPECT_TRUE(d.isVisible()) << "the dialog stays for another code";
  EXPECT_FALSE(d.answer().confirmed);
}

}  // namespace
}  // namespace planeditor::shell::kubun
