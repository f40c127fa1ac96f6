/*
 * Builds the dialogs that export data to an exchange file, import one, and take over an older plan
 * data folder. The export and import screens do no file work themselves: the caller passes in a
 * run function, and ok() checks the input, calls it, keeps its result for the caller to read and
 * closes the dialog with accept() unless the result calls for another try. The run is called
 * straight from ok(), so the window only stays alive through the event processing in
 * ScreenProgress. User input can therefore arrive in the middle of a run, and busy_, held by
 * RunningScreen, is what keeps the dialog open until then.
 */
#include "estimator/project/exchange/screens/exchange_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/text/utf8_path.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::exchange::screens {

namespace {

using estimator::shell::window_helpers::qt;

// Either kind of separator counts as an ending, so "C:\" stays as it is and "C:\data" becomes
// "C:\data/". An empty folder stays empty, because a lone "/" would mean the root.
QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
  return folder;
}

// gap: what stands between the kind and its pattern ("保存ﾌｧｲﾙ (*.Q80)", "読込ﾌｧｲﾙ(*.Q80)").
QString filterOf(int mode, const char* kind, const char* gap) {
  // fileType goes in without a dot, as the pattern supplies "*." itself. It is used twice, in the
  // text shown and in the pattern after the bar.
  const QString ext = qt(modeInfo(mode).fileType);
  return QStringLiteral("%1%2(*.%3)|*.%3").arg(QString::fromUtf8(kind), QString::fromUtf8(gap), ext);
}

// Adds to the bottom of the layout, so it has to be called after the master choice for the buttons
// to come last. The message and bar stay hidden until ScreenProgress::begin shows them.
void layoutButtons(QVBoxLayout* layout, QLabel* msg, QProgressBar* bar, QPushButton* ok, QPushButton* cancel) {
  auto* progress = new QHBoxLayout;
  progress->addWidget(bar, 1);
  progress->addWidget(msg);
  layout->addLayout(progress);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  msg->hide();
  bar->hide();
}

// The face both screens share: the folder line, the name box with 参照, and (added by
// layoutButtons after anything a mode adds) the progress and OK / ｷｬﾝｾﾙ.
struct FaceTexts {
  QString placeCaption, place, nameCaption, name, nameObject;
};
// Addresses of the dialog's own pointer members, which fileFace fills in. The two dialogs use the
// same member name for different things: Label1 is the folder shown in FS_DRead but the caption of
// the master choice in FS_DWrite. Every address must be set, since each is written through
// unchecked.
struct FaceWidgets {
  QLabel** placeLabel;
  QLabel** place;
  QLineEdit** name;
  QPushButton** browse;
  QPushButton** ok;
  QPushButton** cancel;
  QLabel** message;
  QProgressBar** bar;
};
// Each widget gets the dialog as its parent, which then deletes it. The layout returned is already
// installed on the dialog, and callers only append to it.
QVBoxLayout* fileFace(QDialog* d, const FaceTexts& t, const FaceWidgets& w) {
  *w.placeLabel = new QLabel(t.placeCaption, d);
  *w.place = new QLabel(t.place, d);
  (*w.place)->setMinimumWidth(360);
  (*w.place)->setFrameShape(QFrame::Panel);
  (*w.place)->setFrameShadow(QFrame::Sunken);
  *w.name = new QLineEdit(t.name, d);
  (*w.name)->setObjectName(t.nameObject);
  *w.browse = new QPushButton(QStringLiteral("参照"), d);
  *w.ok = new QPushButton(QStringLiteral("OK"), d);
  *w.cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), d);
  *w.message = new QLabel(d);
  *w.bar = new QProgressBar(d);
  auto* grid = new QGridLayout;
  grid->addWidget(*w.placeLabel, 0, 0);
  grid->addWidget(*w.place, 0, 1, 1, 2);
  grid->addWidget(new QLabel(t.nameCaption, d), 1, 0);
  grid->addWidget(*w.name, 1, 1);
  grid->addWidget(*w.browse, 1, 2);
  auto* layout = new QVBoxLayout(d);
  layout->addLayout(grid);
  return layout;
}

// The twelve masters, all ticked, under their caption, with 全選択 and 全解除.
QLabel* addMasterChoice(QDialog* dialog, QVBoxLayout* layout, const QString& caption, std::vector<QCheckBox*>& boxes,
                        QPushButton*& allOn, QPushButton*& allOff) {
  auto* label = new QLabel(caption, dialog);
  auto* frame = new QGroupBox(dialog);
  auto* grid = new QGridLayout(frame);
  int i = 0;
  for (const std::string& m : exportedMasters()) {
    auto* box = new QCheckBox(QString::fromStdString(m), frame);
    box->setChecked(true);
    boxes.push_back(box);
    // Six boxes to a column: box 5 is the last of the first column, and box 6 goes to row 0 of
    // column 1.
    grid->addWidget(box, i % 6, i / 6);
    ++i;
  }
  allOn = new QPushButton(QStringLiteral("全選択"), dialog);
  allOff = new QPushButton(QStringLiteral("全解除"), dialog);
  auto* ticks = new QHBoxLayout;
  ticks->addStretch(1);
  ticks->addWidget(allOn);
  ticks->addWidget(allOff);
  layout->addWidget(label);
  layout->addWidget(frame);
  layout->addLayout(ticks);
  // Both handlers hold a reference to boxes, so the vector must live as long as the dialog, as the
  // ChkMaster member does.
  QObject::connect(allOn, &QPushButton::clicked, dialog, [&boxes] {
    for (QCheckBox* b : boxes) b->setChecked(true);
  });
  QObject::connect(allOff, &QPushButton::clicked, dialog, [&boxes] {
    for (QCheckBox* b : boxes) b->setChecked(false);
  });
  return label;
}

// Boxes and master names are matched by position alone, so boxes must stay in the order in which
// addMasterChoice filled it. Without boxes, as in a project mode, the list is empty.
std::vector<std::string> tickedOf(const std::vector<QCheckBox*>& boxes) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i]->isChecked()) out.push_back(exportedMasters()[i]);
  return out;
}

// A screen busy with its run: the flag that keeps it open, its buttons and master ticks disabled
// and the wait pointer, all given back when the run ends, also by an error that goes on to the
// program's handler (a screen left busy could never be closed).
class RunningScreen {
 public:
  // Null entries in buttons are allowed: cmdAllOn and cmdAllOff are never created in a project
  // mode. busy and ticks are kept by reference and must outlive this object.
  RunningScreen(bool& busy, std::initializer_list<QWidget*> buttons, const std::vector<QCheckBox*>& ticks)
      : busy_(busy), buttons_(buttons), ticks_(ticks) {
    set(true);
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor, made in
    // the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~RunningScreen() {
    QApplication::restoreOverrideCursor();
    set(false);
  }
  // A copy would restore the pointer a second time and clear the busy flag while the run was still
  // going.
  RunningScreen(const RunningScreen&) = delete;
  RunningScreen& operator=(const RunningScreen&) = delete;

 private:
  void set(bool running) {
    busy_ = running;
    for (QWidget* w : buttons_)
      if (w) w->setEnabled(!running);
    for (QCheckBox* b : ticks_) b->setEnabled(!running);
  }
  bool& busy_;
  // A vector, because the array behind the initializer list is gone once the constructor call has
  // ended, while the destructor still needs the widgets.
  std::vector<QWidget*> buttons_;
  const std::vector<QCheckBox*>& ticks_;
};

}  // namespace

void ScreenProgress::begin(const std::string&, int max, bool) {
  // At least 1, since a QProgressBar whose minimum and maximum are both 0 shows an endless busy
  // animation instead of a position.
  bar_->setMaximum(std::max(1, max));
  bar_->setValue(0);
  bar_->show();
  text_->show();
  // Lets the bar and text appear before the run goes on.
  QApplication::processEvents();
}
void ScreenProgress::item(const std::string& text) {
  text_->setText(QString::fromStdString(text));
  text_->show();
}
void ScreenProgress::step() {
  // Stops at the maximum, so more steps than begin announced leave the bar full.
  if (bar_->value() < bar_->maximum()) bar_->setValue(bar_->value() + 1);
  // Events are handled only when the value is a multiple of 256, which keeps a long run of rows
  // from being slowed by repainting: steps to 1 through 255 pass without it, the step to 256 does
  // it.
  if (bar_->value() % 256 == 0) QApplication::processEvents();
}
void ScreenProgress::setValue(int count) {
  // A count outside the range is ignored, not clamped: with a maximum of 100, setValue(101) leaves
  // the bar where it was.
  if (count >= 0 && count <= bar_->maximum()) bar_->setValue(count);
}
void ScreenProgress::end() {
  bar_->hide();
  text_->hide();
}

ChosenExport chooseExportFile(int mode, const QString& proposedName, const QString& folder, QWidget* owner) {
  const QString path = ui::dialogs().saveFile(
      {QStringLiteral("保存先"), folder.isEmpty() ? QStringLiteral("C:/") : folder, proposedName, filterOf(mode, "保存ﾌｧｲﾙ", " "), owner});
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  // The extension goes first, so that the shortening works on the bare name.
  const std::string name = shortenName(removeExtension(info.fileName().toStdString()));
  return {QString::fromStdString(name), withSlash(QDir::toNativeSeparators(info.absolutePath()))};
}

FS_DWrite::FS_DWrite(int mode, const QString& name, const QString& folder, const std::filesystem::path& workFolder, Run run,
                     QWidget* parent)
    : QDialog(parent), mode_(mode), work_(workFolder), run_(std::move(run)) {
  setObjectName(QStringLiteral("FS_DWrite"));
  setWindowTitle(qt(modeInfo(mode).exportCaption));
  auto* layout = fileFace(this, {QStringLiteral("保存先："), folder, QStringLiteral("保存物件名："), name, QStringLiteral("imText1")},
                          {&Label3, &Lbl_WritePath, &imText1, &Command2, &cmdOk, &cmdCancel, &LblMsg, &PrBar1});
  if (!modeInfo(mode).project)
    Label1 = addMasterChoice(this, layout, QStringLiteral("出力するマスターを選択して下さい"), ChkMaster, cmdAllOn, cmdAllOff);
  layoutButtons(layout, LblMsg, PrBar1, cmdOk, cmdCancel);
  // The characters a file name cannot hold are dropped as they are typed.
  connect(imText1, &QLineEdit::textEdited, this, [this](const QString& text) {
    QString kept = text;
    for (const char c : kForbiddenNameChars) kept.remove(QChar::fromLatin1(c));
    // setText does not emit textEdited, so this cannot call itself again. It is skipped when
    // nothing was dropped because it moves the cursor to the end of the box.
    if (kept != text) imText1->setText(kept);
  });
  connect(Command2, &QPushButton::clicked, this, &FS_DWrite::browse);
  // QLabel has no signal for a double-click, so eventFilter watches for it.
  Label3->installEventFilter(this);
  connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FS_DWrite::browse() {
  const ChosenExport c = chooseExportFile(mode_, imText1->text(), Lbl_WritePath->text(), this);
  // An empty name means the dialog was cancelled; the name and folder shown stay as they were.
  if (c.name.isEmpty()) return;
  imText1->setText(c.name);
  Lbl_WritePath->setText(c.folder);
}

bool FS_DWrite::eventFilter(QObject* watched, QEvent* event) {
  // busy_ is checked because RunningScreen does not disable this label, so a double-click handled
  // during an export would otherwise start a repack inside it.
  if (watched == Label3 && event->type() == QEvent::MouseButtonDblClick && Label3->isEnabled() && !busy_) {
    repack();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The name is a parameter because callers pass it already stripped of its extension, not as it
// stands in the box.
ExportRequest FS_DWrite::request(const std::string& name) const {
  ExportRequest r;
  r.mode = mode_;
  r.name = name;
  r.targetFolder = platform::text::utf8Path(QDir::fromNativeSeparators(Lbl_WritePath->text()).toStdString());
  r.workFolder = work_;
  r.keepWorkFiles = keepWorkFiles;
  return r;
}

ExportEnd FS_DWrite::repack() {
  // eventFilter ignores the label while it is disabled, so a further double-click cannot start a
  // second repack within this one. The result is only returned; end() keeps telling of the last
  // export.
  Label3->setEnabled(false);
  const ExportEnd end = repackText(request(typedNameWithoutExtension(imText1->text().toStdString())), shell::ui_bridge::messagePrompt());
  Label3->setEnabled(true);
  return end;
}

bool FS_DWrite::ok() {
  const std::string name = typedNameWithoutExtension(imText1->text().toStdString());
  // The cleaned name is shown before it is checked, so a refusal refers to what the user sees.
  imText1->setText(QString::fromStdString(name));
  if (const std::string why = nameRefusal(name); !why.empty()) {
    ui::refuse(QString::fromStdString(why));
    imText1->setFocus();
    return false;
  }
  const ExportRequest r = request(name);
  const std::vector<std::string> masters = tickedMasters();
  // Only a master mode needs a tick; in a project mode the list is empty by nature.
  if (!modeInfo(mode_).project && masters.empty()) {
    ui::refuse(QStringLiteral("出力するマスターを選択してください"));
    return false;
  }
  {
    // The inner block ends before the result is judged, so the buttons and pointer are back
    // whether the screen closes or stays.
    RunningScreen running(busy_, {cmdOk, cmdCancel, Command2, cmdAllOn, cmdAllOff}, ChkMaster);
    ScreenProgress progress(LblMsg, PrBar1);
    end_ = run_(r, masters, progress);
  }
  // Stopped keeps the screen open. Refused does so only if nameRefusal now objects to the name,
  // which it did not before the run; with any other Refused the screen closes like after a
  // finished export.
  if (end_ == ExportEnd::Stopped || (end_ == ExportEnd::Refused && !nameRefusal(name).empty())) return false;
  accept();
  return true;
}

std::vector<std::string> FS_DWrite::tickedMasters() const { return tickedOf(ChkMaster); }
std::vector<std::string> FS_DRead::tickedMasters() const { return tickedOf(ChkMaster); }

void FS_DWrite::closeEvent(QCloseEvent* e) {
  if (busy_) e->ignore();
  else QDialog::closeEvent(e);
}

// The cancel button and Esc both end here, since reject is virtual and the connection to
// QDialog::reject reaches this override.
void FS_DWrite::reject() {
  if (!busy_) QDialog::reject();
}

FS_DRead::FS_DRead(int mode, Run run, QWidget* parent) : QDialog(parent), mode_(mode), run_(std::move(run)) {
  setObjectName(QStringLiteral("FS_DRead"));
  setWindowTitle(qt(modeInfo(mode).importCaption));
  // The reading starts in the user's own folder (a drive's root means nothing here).
  auto* layout = fileFace(this, {QStringLiteral("読込先："), withSlash(QDir::toNativeSeparators(QDir::homePath())),
                                 QStringLiteral("ファイル名："), QString(),
                                 QStringLiteral("Lbl_ReadPath")},
                          {&Label3, &Label1, &Lbl_ReadPath, &Command2, &cmdOk, &cmdCancel, &LblMsg, &PrBar1});
  if (!modeInfo(mode).project)
    Label2 = addMasterChoice(this, layout, QStringLiteral("上書きで読込みするマスターを選択して下さい。"), ChkMaster, cmdAllOn, cmdAllOff);
  layoutButtons(layout, LblMsg, PrBar1, cmdOk, cmdCancel);
  connect(Command2, &QPushButton::clicked, this, &FS_DRead::browse);
  connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FS_DRead::browse() {
  const QString path =
      ui::dialogs().openFile({QStringLiteral("データ読み込み"), Label1->text(), QString(), filterOf(mode_, "読込ﾌｧｲﾙ", ""), this});
  // Cancelled: the earlier choice stays.
  if (path.isEmpty()) return;
  const QFileInfo info(path);
  Label1->setText(withSlash(QDir::toNativeSeparators(info.absolutePath())));
  Lbl_ReadPath->setText(info.fileName());
}

bool FS_DRead::ok() {
  // A typed name is taken as the file dialog takes it: a whole path as it stands, a name or a
  // relative path below 読込先, the mode's extension added when it was left off; the boxes then
  // show the file found as a choice in the dialog would.
  const QString typed = QDir::fromNativeSeparators(Lbl_ReadPath->text().trimmed());
  if (typed.isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("ファイルを選択して下さい。"), ui::Icon::Exclamation});
    return false;
  }
  // With "C:/data/" shown as the folder, "a.Q80" becomes "C:/data/a.Q80".
  const QString path = QDir::isAbsolutePath(typed) ? typed : QDir(QDir::fromNativeSeparators(Label1->text())).filePath(typed);
  QFileInfo info(path);
  // The extension is tried only when no such file exists and the name has no suffix at all: "plan"
  // is tried again with it, "plan.old" is not.
  if (!info.isFile() && info.suffix().isEmpty()) {
    const QFileInfo withExtension(path + qt(modeInfo(mode_).extension));
    if (withExtension.isFile()) info = withExtension;
  }
  if (!info.isFile()) {
    ui::messages().show({QString(),
                         QStringLiteral("ファイルを選択して下さい。\n「%1」はありません。").arg(QDir::toNativeSeparators(QDir::cleanPath(path))),
                         ui::Icon::Exclamation});
    return false;
  }
  Label1->setText(withSlash(QDir::toNativeSeparators(info.absolutePath())));
  Lbl_ReadPath->setText(info.fileName());
  const std::filesystem::path file = platform::text::utf8Path(info.absoluteFilePath().toStdString());
  const std::vector<std::string> masters = tickedMasters();
  if (!modeInfo(mode_).project && masters.empty()) {
    ui::refuse(QStringLiteral("読込みするマスターを選択してください"));
    return false;
  }
  {
    RunningScreen running(busy_, {cmdOk, cmdCancel, Command2, cmdAllOn, cmdAllOff}, ChkMaster);
    ScreenProgress progress(LblMsg, PrBar1);
    // Kept for result(), which the caller reads once the dialog has closed.
    result_ = run_(file, masters, progress);
  }
  // Refused before anything was made (the name taken, the archive not read): the screen stays
  // with the file chosen, for another file or the same one renamed.
  if (result_ == kImportRefused) {
    Lbl_ReadPath->setFocus();
    Lbl_ReadPath->selectAll();
    return false;
  }
  // Reached after a failed load as well as a successful one; only kImportRefused leaves the screen
  // open.
  accept();
  return true;
}

void FS_DRead::closeEvent(QCloseEvent* e) {
  if (busy_) e->ignore();
  else QDialog::closeEvent(e);
}

void FS_DRead::reject() {
  if (!busy_) QDialog::reject();
}

// version is the major number alone, as the title adds ".0" to it: "6" gives "Ver.6.0".
FS_DRead_Husezu::FS_DRead_Husezu(const std::string& version, const std::filesystem::path& planRoot, QWidget* parent)
    : QDialog(parent), version_(version), planRoot_(planRoot) {
  setObjectName(QStringLiteral("FS_DRead_Husezu"));
  setWindowTitle(QStringLiteral("ZAV/RC Ver.%1.0 伏図データ読込み").arg(QString::fromStdString(version)));
  lbl_Comment = new QLabel(QStringLiteral("読込元の伏図フォルダを指定してください。"), this);
  txt_FilePath = new QLineEdit(this);
  txt_FilePath->setObjectName(QStringLiteral("txt_FilePath"));
  txt_FilePath->setMinimumWidth(360);
  cmd_Link = new QPushButton(QStringLiteral("参照"), this);
  Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
  cmd_Cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* path = new QHBoxLayout;
  path->addWidget(txt_FilePath, 1);
  path->addWidget(cmd_Link);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Cmd_OK);
  buttons->addWidget(cmd_Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbl_Comment);
  layout->addLayout(path);
  layout->addLayout(buttons);
  connect(cmd_Link, &QPushButton::clicked, this, &FS_DRead_Husezu::browse);
  connect(Cmd_OK, &QPushButton::clicked, this, [this] { ok(); });
  connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FS_DRead_Husezu::browse() {
  txt_FilePath->setText(ui::dialogs().chooseFolder(QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), txt_FilePath->text(), this).trimmed());
}

bool FS_DRead_Husezu::ok() {
  auto& prompt = shell::ui_bridge::messagePrompt();
  // The folder is passed on unchecked, with its separators turned to "/". Any outcome but Done
  // leaves the dialog open with the text unchanged, ready for another try.
  if (takeOverPlanData(QDir::fromNativeSeparators(txt_FilePath->text()).toStdString(), version_, planRoot_, prompt) !=
      PlanTakeOver::Done)
    return false;
  accept();
  return true;
}

}  // namespace estimator::project::exchange::screens
