/*
 * Asks for the output name of a project conversion and hands it back as a string. DlgMain builds
 * the dialog inside the dialog service, runs it and returns result_. The constructor picks the
 * captions by kind code and fills result_ and the name box with the earlier name or the proposal.
 * While the user types, eventFilter discards the characters swallowedKey lists. The OK button goes
 * through ok, which accepts only a name that fits the byte limit and is not blank.
 */
#include "estimator/project/convert/screens/frm_bkcnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/project/convert/old_project_export.h"
#include "platform/text/sjis.h"
#include "ui/input/typed_commit.h"
#include "ui/services/dialog_service.h"

namespace estimator::project::convert::screens {

namespace {

// The captions for one kind code, as UTF-8 text. A null note leaves Label4 as it was built,
// without text, as for code 44.
struct Labels {
  int code;
  const char *source, *output, *sourceExt, *outputExt, *note, *where;
};
// "%1" in where: the drive the program runs from.
constexpr Labels kLabels[] = {
    {11, "Ver.1.1 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ".QDB", ".Q22", "", ""},
    {20, "Ver.2.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", ".QD2", ".Q22", "", ""},
    {22, "Ver.5.0 ﾌｧｲﾙ名", "Ver.2.2 ﾌｧｲﾙ名", "", ".Q22", "（注意）ﾊﾟﾗﾍﾟｯﾄ・土工事ﾃﾞｰﾀは変換できません。",
     "%1:\\または\\ZAV2\\RC\\DATAに作成します。"},
    {30, "Ver.5.0 ﾌｧｲﾙ名", "Ver.3.0 ﾌｧｲﾙ名", "", "", "（注意）ﾊﾟﾗﾍﾟｯﾄ・土工事ﾃﾞｰﾀは変換できません。",
     "%1:\\にFDD保存形式001で作成します。"},
    {31, "Ver.3.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", "", "", "", ""},
    {34, "Ver.5.0 ﾌｧｲﾙ名", "Ver.3.5 ﾌｧｲﾙ名", "", "", "（注意）ﾊﾟﾗﾍﾟｯﾄﾃﾞｰﾀは変換できません。", "%1:\\にFDD保存形式001で作成します。"},
    {35, "Ver.3.5 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", "", "", "", ""},
    {40, "Ver.4.0 ﾌｧｲﾙ名", "Ver.5.0 ﾌｧｲﾙ名", "", "", "", ""},
    {44, "Ver.5.0 ﾌｧｲﾙ名", "Ver.4.0 ﾌｧｲﾙ名", "", "", nullptr, ""},
};

// A program folder such as D:/app gives "D"; a path without a colon in second place, such as a
// network path, gives "C".
QString driveLetter() {
  const QString dir = QCoreApplication::applicationDirPath();
  return dir.size() > 1 && dir[1] == QLatin1Char(':') ? dir.left(1) : QStringLiteral("C");
}

}  // namespace

QString proposedName(const QString& fileName) {
  return QString::fromStdString(proposedOutputName(fileName.toStdString()));
}

// The full stop is in the list, so an extension cannot be typed: the keys of "plan.v2" leave
// "planv2".
bool swallowedKey(QChar c) { return QStringLiteral("\"*./:;<>?\\|").contains(c); }

Frm_BKCNV::Frm_BKCNV(const QString& fileName, int kindCode, QWidget* parent, const QString& again) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_BKCNV"));
  setWindowTitle(QStringLiteral("物件データ変換　ファイル名入力"));
  // The design captions, kept for a code the table does not know.
  Label1 = new QLabel(QStringLiteral("Ver.X.X ﾌｧｲﾙ名"), this);
  Label2 = new QLabel(QStringLiteral("Ver.2.2 ﾌｧｲﾙ名"), this);
  Label7 = new QLabel(QStringLiteral(".QD?"), this);
  Label3 = new QLabel(QStringLiteral(".QD2"), this);
  Label4 = new QLabel(this);
  Label5 = new QLabel(this);
  for (auto [label, name] : {std::pair{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}, {Label4, "Label4"},
                             {Label5, "Label5"}, {Label7, "Label7"}})
    label->setObjectName(QString::fromLatin1(name));
  for (const Labels& l : kLabels)
    if (l.code == kindCode) {
      Label1->setText(QString::fromUtf8(l.source));
      Label2->setText(QString::fromUtf8(l.output));
      Label7->setText(QString::fromUtf8(l.sourceExt));
      Label3->setText(QString::fromUtf8(l.outputExt));
      if (l.note) Label4->setText(QString::fromUtf8(l.note));
      const QString where = QString::fromUtf8(l.where);
      // arg is called only when the text holds %1, as Qt warns about an argument that has no
      // place. With the program on D:, code 30 names the root of D: as the destination.
      Label5->setText(where.contains(QStringLiteral("%1")) ? where.arg(driveLetter()) : where);
    }
  Text1 = new QLineEdit(fileName, this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->installEventFilter(this);
  Close = new QPushButton(QStringLiteral("ＯＫ"), this);
  Close->setObjectName(QStringLiteral("Close"));
  Close->setDefault(true);
  Insert = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Insert->setObjectName(QStringLiteral("Insert"));

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1);
  grid->addWidget(Label7, 0, 2);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Text2, 1, 1);
  grid->addWidget(Label3, 1, 2);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Close);
  buttons->addWidget(Insert);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(Label4);
  layout->addWidget(Label5);
  layout->addStretch();
  layout->addLayout(buttons);
  Text1->setMinimumWidth(300);
  resize(485, 180);

  // An earlier name goes back unchanged, not through proposedName, so the user can correct exactly
  // what was entered.
  result_ = again.isEmpty() ? proposedName(fileName) : again;
  Text2->setText(result_);
  Text2->selectAll();
  // Text1 is built first and would otherwise come first for the focus; with the focus here, the
  // first key typed replaces the selected proposal.
  Text2->setFocus(Qt::OtherFocusReason);
  connect(Close, &QPushButton::clicked, this, &Frm_BKCNV::ok);
  connect(Insert, &QPushButton::clicked, this, [this] {
    // result_ already holds the proposal, so it must be emptied here for DlgMain to return "" on
    // this button.
    result_.clear();
    reject();
  });
}

bool Frm_BKCNV::eventFilter(QObject* watched, QEvent* event) {
  // A character an input method commits is swallowed as its key would be; a paste or a drop
  // comes back as a commit.
  if (watched == Text2 && ui::takePaste(*watched, *event)) return true;
  // The range test comes before the cast: cut to 16 bits, U+1002A would turn into * and be
  // dropped.
  if (watched == Text2 &&
      ui::takeCommit(*watched, *event, [](char32_t c) { return c <= 0xFFFF && swallowedKey(QChar(char16_t(c))) ? std::nullopt : std::optional(c); }))
    return true;
  if (watched == Text2 && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1 && swallowedKey(text[0])) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Frm_BKCNV::ok() {
  const std::string typed = Text2->text().toStdString();
  // The limit counts bytes, not characters, so a name in full-width characters reaches it sooner.
  // Returning without accept keeps the dialog open.
  if (platform::text::byteLength(typed) > std::size_t(kOutputNameBytes)) {
    shell::ui_bridge::messagePrompt().show({"", "ファイル名を４０バイト以内で入力し直してください。", shell::PromptIcon::Exclamation});
    return;
  }
  result_ = Text2->text();
  // The trim serves this test alone: a name of spaces is refused, but spaces around an accepted
  // name stay in result_.
  if (result_.trimmed().isEmpty()) {
    shell::ui_bridge::messagePrompt().show({"", "出力ファイル名を入力してください。", shell::PromptIcon::Exclamation});
    return;
  }
  accept();
}

QString Frm_BKCNV::DlgMain(const QString& fileName, int kindCode, QWidget* parent, const QString& again) {
  return ui::dialogs().run<QString>(QStringLiteral("Frm_BKCNV"), [&] {
    Frm_BKCNV dialog(fileName, kindCode, parent, again);
    dialog.exec();
    // This is the class's own result(), which hides the int of QDialog::result().
    return dialog.result();
  });
}

}  // namespace estimator::project::convert::screens
