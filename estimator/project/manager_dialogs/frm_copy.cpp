/*
 * One form serves two jobs: a project copy or rename through op_, and a plan data set copy or
 * rename through sets_. Each constructor sets one of the two pointers and leaves the other null,
 * and ok() branches on sets_. build() makes the widgets and wires the input rules, so it has to
 * run before a constructor touches a box. Input is cleaned twice: eventFilter() stops characters
 * on their way in, and the textChanged handler strips what still reaches the text.
 */
#include "estimator/project/manager_dialogs/frm_copy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/dialogs/frm_repair_msg.h"
#include "ui/input/typed_commit.h"

namespace estimator::project::manager_dialogs {

using operations::CopyEnd;

// Keeps the order of the remaining characters: "a/b[1].x" becomes "ab1x". Spaces stay, unlike in
// discardedKey().
QString withoutNameBreakers(const QString& text) {
  static const QString breakers = QStringLiteral("\\/:,;*?\"<>|'.[]");
  QString out;
  for (QChar c : text)
    if (!breakers.contains(c)) out += c;
  return out;
}

// This set differs from the breakers above: it takes the space and the no-break space (160) but
// lets "[" and "]" through, which the textChanged handler then removes.
bool discardedKey(QChar c) {
  static const QString keys = QStringLiteral(" \"'*,./:;<>?\\|");
  return keys.contains(c) || c.unicode() == 160;
}

// Keeps a pointer to op, which must outlive the dialog. The source is fixed here, so its box is
// read-only, the browse button is hidden and typing starts in the new name.
Frm_Copy::Frm_Copy(operations::ProjectCopy& op, const QString& sourceName, const QString& folderText, QWidget* parent)
    : QDialog(parent), op_(&op) {
  const bool rename = op.renames();
  build(rename ? QStringLiteral("名前の変更") : QStringLiteral("複写"), QStringLiteral("新ファイル名を入力して下さい！"),
        rename ? QStringLiteral("元ファイル名") : QStringLiteral("複写元ファイル名"), QStringLiteral("新ファイル名"),
        rename ? QStringLiteral("ＯＫ") : QStringLiteral("複写"));
  Label5->setText(folderText);
  imText2->setText(sourceName);
  imText2->setReadOnly(true);
  imText2->setBackgroundRole(QPalette::Button);
  imText2->setAutoFillBackground(true);
  Command1->hide();
  imText1->setFocus(Qt::OtherFocusReason);
}

// Keeps a pointer to sets, which must outlive the dialog. The source can be typed or browsed for,
// so the focus starts there.
Frm_Copy::Frm_Copy(shell::plan_sets::PlanDataSets& sets, shell::plan_sets::SetMode mode, std::function<QString()> browse,
                   QWidget* parent)
    : QDialog(parent), sets_(&sets), setMode_(mode) {
  const bool rename = mode == shell::plan_sets::SetMode::Rename;
  build(rename ? QStringLiteral("名前の変更") : QStringLiteral("複写"),
        rename ? QStringLiteral("変更元データ名と新データ名を入力して下さい！")
               : QStringLiteral("複写元データ名と新データ名を入力して下さい！"),
        rename ? QStringLiteral("変更元データ名") : QStringLiteral("複写元データ名"), QStringLiteral("新データ名"),
        rename ? QStringLiteral("ＯＫ") : QStringLiteral("複写"));
  Label5->hide();
  connect(Command1, &QPushButton::clicked, this, [this, browse] {
    if (!browse) return;
    const QString chosen = browse();
    // An empty choice leaves a source already typed as it is.
    if (!chosen.isEmpty()) imText2->setText(chosen);
  });
  imText2->setFocus(Qt::OtherFocusReason);
}

void Frm_Copy::build(const QString& caption, const QString& label1, const QString& label2, const QString& label3,
                     const QString& okText) {
  setObjectName(QStringLiteral("Frm_Copy"));
  setWindowTitle(caption);
  Label1 = new QLabel(label1, this);
  Label2 = new QLabel(label2, this);
  Label3 = new QLabel(label3, this);
  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  imText2 = new QLineEdit(this);
  imText2->setObjectName(QStringLiteral("imText2"));
  imText1 = new QLineEdit(this);
  imText1->setObjectName(QStringLiteral("imText1"));
  Command1 = new QPushButton(QStringLiteral("参照"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Close = new QPushButton(okText, this);
  Close->setObjectName(QStringLiteral("Close"));
  Close->setDefault(true);
  Insert = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Insert->setObjectName(QStringLiteral("Insert"));

  auto* fields = new QGridLayout;
  fields->addWidget(Label2, 0, 0);
  fields->addWidget(imText2, 0, 1);
  fields->addWidget(Command1, 0, 2);
  fields->addWidget(Label3, 1, 0);
  fields->addWidget(imText1, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Close);
  buttons->addWidget(Insert);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label5);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(560);

  for (QLineEdit* box : {imText1, imText2}) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
      const QString clean = withoutNameBreakers(text);
      // setText fires textChanged again, and the second pass finds nothing to strip and ends.
      // Clean text is left alone because setText would also move the cursor to the end.
      if (clean != text) box->setText(clean);
    });
  }
  connect(Close, &QPushButton::clicked, this, &Frm_Copy::ok);
  connect(Insert, &QPushButton::clicked, this, &QDialog::reject);
}

// Returning true swallows the event before the box sees it.
bool Frm_Copy::eventFilter(QObject* watched, QEvent* event) {
  // A character an input method commits is discarded as its key would be; a paste or a drop
  // comes back as a commit.
  if ((watched == imText1 || watched == imText2) && ui::takePaste(*watched, *event)) return true;
  // A nullopt drops the character. Code points above 0xFFFF do not fit one QChar and are kept
  // without a check.
  if ((watched == imText1 || watched == imText2) &&
      ui::takeCommit(*watched, *event, [](char32_t c) { return c <= 0xFFFF && discardedKey(QChar(char16_t(c))) ? std::nullopt : std::optional(c); }))
    return true;
  if ((watched == imText1 || watched == imText2) && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Arrow keys carry no text and pass; Backspace carries one control character that is not in
    // the set and passes too.
    if (typed.size() == 1 && discardedKey(typed.front())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Runs the operation and records its end in end_. Done and stopped runs both close with accept(),
// so a caller tells them apart by end(), not by the dialog's result.
void Frm_Copy::ok() {
  if (sets_) {
    const shell::plan_sets::SetOutcome out =
        sets_->copyRename(setMode_, imText2->text().toStdString(), imText1->text().toStdString());
    if (out.keepOpen) {
      (out.focus == shell::plan_sets::SetField::Source ? imText2 : imText1)->setFocus(Qt::OtherFocusReason);
      end_ = CopyEnd::Refused;
      return;
    }
    end_ = out.done ? CopyEnd::Done : CopyEnd::Stopped;
    accept();
    return;
  }
  std::unique_ptr<shell::dialogs::Frm_Repair_Msg> progress;
  std::optional<shell::codingsheet::BusyCursor> busy;  // while the data file is copied
  // The callback holds references to the two locals above, so it is cleared right after run(),
  // before they go out of scope.
  op_->onCopying = [this, &progress, &busy](bool copying) {
    if (!copying) {
      progress.reset();
      busy.reset();
      return;
    }
    busy.emplace();
    progress = std::make_unique<shell::dialogs::Frm_Repair_Msg>(this);
    progress->showWork(QStringLiteral("複写中・・・"), QStringLiteral("複写中"), imText1->text().trimmed() + QStringLiteral(" 複写中"));
  };
  end_ = op_->run(imText2->text().toStdString(), imText1->text().toStdString());
  op_->onCopying = {};
  // Nothing keeps the dialog open with the focus where it was; Refused also keeps it open but
  // sends the user back to the new name.
  if (end_ == CopyEnd::Nothing) return;
  if (end_ == CopyEnd::Refused) {
    imText1->setFocus(Qt::OtherFocusReason);
    return;
  }
  accept();
}

}  // namespace estimator::project::manager_dialogs
