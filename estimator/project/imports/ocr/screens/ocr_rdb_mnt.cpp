/*
 * Lets the user repair, leave out or end on an OCR line of unlisted kind, and runs the whole
 * conversion with its progress window and closing messages. OCR_Convert hands OcrConversion a set
 * of hooks; its correct hook opens OCR_RDB_MNT, whose three buttons set choice_ and close the
 * dialog. The static correct() then copies a repaired line back to the conversion, which waits
 * meanwhile because the dialog is modal. Once the run is over, OCR_Convert shows either the
 * failure or the list of fields that broke their input rule.
 */
#include "estimator/project/imports/ocr/screens/ocr_rdb_mnt.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/window_fit.h"

namespace estimator::project::imports::ocr::screens {

namespace {

const QString kTitle = QStringLiteral("OCR入力");

QString qs(std::u32string_view s) {
  return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size()));
}

// Goes through UCS-4 so that one element is one character, which is how the positions of a line
// are counted.
std::u32string u32(const QString& s) {
  const QList<uint> cs = s.toUcs4();
  return std::u32string(cs.begin(), cs.end());
}

}  // namespace

OCR_RDB_MNT::OCR_RDB_MNT(const std::u32string& line, const OcrHistory& history, QWidget* parent)
    : QDialog(parent), line_(ocrLine(line)) {
  setObjectName(QStringLiteral("OCR_RDB_MNT"));
  setWindowTitle(QStringLiteral("OCRｺﾝﾊﾞｰﾄ"));
  // It stays above every other window while it waits for the user.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  OK = new QPushButton(QStringLiteral("出力ＯＫ"), this);
  OK->setObjectName(QStringLiteral("OK"));
  CANCEL = new QPushButton(QStringLiteral("出力ｷｬﾝｾﾙ"), this);
  CANCEL->setObjectName(QStringLiteral("CANCEL"));
  OCR_CANCEL = new QPushButton(QStringLiteral("OCR入力終了"), this);
  OCR_CANCEL->setObjectName(QStringLiteral("OCR_CANCEL"));
  // Without this, Enter in the kind box would press one of the buttons, since QDialog makes push
  // buttons auto-default.
  for (QPushButton* b : {OK, CANCEL, OCR_CANCEL}) b->setAutoDefault(false);

  BACK = new QWidget(this);
  BACK->setObjectName(QStringLiteral("BACK"));
  BACK->setAutoFillBackground(true);
  QPalette black = BACK->palette();
  black.setColor(QPalette::Window, Qt::black);
  BACK->setPalette(black);
  notice = new QLabel(QStringLiteral("データ区分に誤りがあります。正しいデータ区分をセットして下さい。"), BACK);
  notice->setObjectName(QStringLiteral("notice"));
  QPalette yellow = notice->palette();
  yellow.setColor(QPalette::WindowText, Qt::yellow);
  notice->setPalette(yellow);

  const QFont fixed = ui::columnFont();
  const QFontMetrics m(fixed);
  auto* rows = new QGridLayout;
  rows->setHorizontalSpacing(4);
  for (int i = 0; i < 5; ++i) {
    // Rows 1-4: the lines read before, newest first (row 1 the line just before, blank rows
    // below at the file's start); row 5: the current line.
    const std::u32string& shown = i < 4 ? history[std::size_t(i)] : line_;
    // History entries are empty strings near the file's start; padding them to 80 keeps substr(2)
    // below within range, as it would throw on an empty view.
    const std::u32string l = ocrLine(shown);
    kindBox[std::size_t(i)] = new QLineEdit(qs(std::u32string_view(l).substr(0, 2)), BACK);
    dataBox[std::size_t(i)] = new QLineEdit(qs(std::u32string_view(l).substr(2)), BACK);
    kindBox[std::size_t(i)]->setObjectName(QStringLiteral("OCR%1A").arg(i + 1));
    dataBox[std::size_t(i)]->setObjectName(QStringLiteral("OCR%1B").arg(i + 1));
    kindBox[std::size_t(i)]->setMaxLength(2);
    for (QLineEdit* b : {kindBox[std::size_t(i)], dataBox[std::size_t(i)]}) {
      b->setFont(fixed);
      // With i = 4 the kind box alone stays writable; its data box and the eight boxes above
      // become read-only, grey and unfocusable.
      b->setReadOnly(i < 4 || b == dataBox[std::size_t(i)]);
      if (b->isReadOnly()) {
        QPalette grey = b->palette();
        grey.setColor(QPalette::Base, QColor(192, 192, 192));
        b->setPalette(grey);
        b->setFocusPolicy(Qt::NoFocus);
      }
    }
    kindBox[std::size_t(i)]->setFixedWidth(m.horizontalAdvance(QStringLiteral("WW")) + 12);
    // 78 is the 80 positions of a line less the two of the kind, so the data shows without
    // scrolling.
    dataBox[std::size_t(i)]->setMinimumWidth(m.horizontalAdvance(QString(78, QLatin1Char('W'))) + 12);
    rows->addWidget(kindBox[std::size_t(i)], i, 0);
    rows->addWidget(dataBox[std::size_t(i)], i, 1);
  }
  auto* panel = new QVBoxLayout(BACK);
  panel->addWidget(notice);
  panel->addLayout(rows);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OK);
  buttons->addWidget(CANCEL);
  buttons->addWidget(OCR_CANCEL);
  buttons->addStretch(1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(buttons);
  all->addWidget(BACK, 1);

  connect(OK, &QPushButton::clicked, this, &OCR_RDB_MNT::OK_Click);
  connect(CANCEL, &QPushButton::clicked, this, &OCR_RDB_MNT::CANCEL_Click);
  connect(OCR_CANCEL, &QPushButton::clicked, this, &OCR_RDB_MNT::OCR_CANCEL_Click);
  setTabOrder(kindBox[4], OK);
  selectKind();
}

// Selects the old kind as well as focusing it, so that typing replaces it; the box is limited to
// two characters and would otherwise refuse input while full.
void OCR_RDB_MNT::selectKind() {
  kindBox[4]->setFocus();
  kindBox[4]->selectAll();
}

// Accepts a kind that ocrKindIndex lists; with any other the dialog stays open and the line is
// left as it was. The comparison is exact, so a single character or a kind in the wrong case is
// refused here.
void OCR_RDB_MNT::OK_Click() {
  const std::u32string kind = u32(kindBox[4]->text()).substr(0, 2);
  if (ocrKindIndex(kind) < 0) {
    ui::messages().show({kTitle, QStringLiteral("ﾃﾞｰﾀ区分に誤りがあります。正しいﾃﾞｰﾀ区分をｾｯﾄして下さい。"), ui::Icon::Exclamation});
    selectKind();
    return;
  }
  // A listed kind has two characters, so 2 + 78 gives the 80 positions again and the data keeps
  // its columns. The line is stored before accept() ends exec(), because correct() reads it right
  // after.
  line_ = ocrLine(kind + u32(dataBox[4]->text()).substr(0, 78));
  choice_ = Correction::Convert;
  accept();
}

// Leaves the line out once the user confirms. Closing the window gives the same result without the
// question, as choice_ starts as Skip.
void OCR_RDB_MNT::CANCEL_Click() {
  if (ui::messages().show({kTitle, QStringLiteral("この行はデータ出力しません。よろしいですか。"), ui::Icon::Exclamation,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok) {
    selectKind();
    return;
  }
  choice_ = Correction::Skip;
  reject();
}

// Ends the run after a Yes; any other answer returns to the open dialog with choice_ unchanged.
void OCR_RDB_MNT::OCR_CANCEL_Click() {
  if (ui::messages().show({kTitle, QStringLiteral("OCR入力を終了します。ﾃﾞｰﾀは保存されませんがよろしいですか。"),
                           ui::Icon::Exclamation, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return;
  choice_ = Correction::End;
  reject();
}

// Writes to the caller's line on Convert alone; after Skip or End it still holds the text as read.
Correction OCR_RDB_MNT::correct(std::u32string& line, const OcrHistory& history, QWidget* parent) {
  // The conversion's busy pointer is the normal one while the user looks at the line.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  OCR_RDB_MNT screen(line, history, parent);
  // In the middle of the display, not over the window it was opened from.
  screen.adjustSize();
  ui::placeInsideAvailableArea(screen, screen.size());
  screen.exec();
  // Override cursors are a stack: this pops the arrow and brings back the wait cursor OCR_Convert
  // had set, so the two calls must stay paired.
  QApplication::restoreOverrideCursor();
  if (screen.choice() == Correction::Convert) line = screen.line();
  return screen.choice();
}

// With 23 faults the text has the heading, 20 lines and "ほか 3 件"; with exactly 20 the last line is
// left off.
std::string faultText(const std::vector<OcrFieldFault>& faults) {
  constexpr std::size_t kShown = 20;
  std::string text = "次の欄は入力規則に合わない値のまま取り込みました。リストと拾いを用紙と見比べて下さい。";
  for (std::size_t i = 0; i < faults.size() && i < kShown; ++i) {
    const OcrFieldFault& f = faults[i];
    text += "\n" + std::to_string(f.line) + "行目 " + f.kind + " " + f.column + "「" + f.value + "」：" + f.takes;
  }
  if (faults.size() > kShown) text += "\nほか " + std::to_string(faults.size() - kShown) + " 件";
  return text;
}

OcrOutcome OCR_Convert(platform::db::Connection& project, const std::filesystem::path& file, QWidget* owner,
                       decltype(OcrHooks::fieldRule) fieldRule) {
  ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, owner);
  progress.begin(kProgressTitle, 100, false);
  OcrHooks hooks;
  // The hooks hold `progress` by reference, so it must be declared before the run and outlive it.
  hooks.progress = [&progress](const std::string& text, int percent) {
    progress.detail(text);
    progress.setPercent(percent);
  };
  hooks.correct = [owner](std::u32string& line, const OcrHistory& history) { return OCR_RDB_MNT::correct(line, history, owner); };
  hooks.cancelled = [&progress] { return progress.cancelled(); };
  hooks.fieldRule = std::move(fieldRule);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const OcrOutcome r = OcrConversion(project, hooks).run(file);
  QApplication::restoreOverrideCursor();
  // The progress window is ended before a message is shown. An Ended run gets no message here, as
  // the outcome is neither Failed nor Finished.
  progress.end();
  if (r.end == OcrEnd::Failed)
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(r.message), ui::Icon::Critical});
  if (r.end == OcrEnd::Finished && !r.faults.empty())
    ui::messages().show({kTitle, QString::fromStdString(faultText(r.faults)), ui::Icon::Exclamation});
  return r;
}

}  // namespace estimator::project::imports::ocr::screens
