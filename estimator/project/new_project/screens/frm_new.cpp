/*
 * Builds the new-project dialog, fills it for its mode and runs the creation when OK is pressed.
 * runNewProject disables the project manager and shows the dialog through Display, which loads the
 * standards and, for an IFC project, a proposed name. OK passes the inputs to createNewProject,
 * then stays open on refused input or closes, handing over a created project first. Closing by OK,
 * cancel, Escape or the window's own button goes through closeEvent, which enables the manager
 * again; closing_ and inClose_ tell closeEvent and reject which path is running.
 */
#include "estimator/project/new_project/screens/frm_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "estimator/project/header/overview_records.h"
#include "estimator/project/project_name.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/config/ini_file.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace estimator::project::new_project::screens {

namespace np = estimator::project::new_project;

// The context is kept by reference, so it must outlive the dialog, which deletes itself on
// closing.
frmNew::frmNew(NewProjectDialogContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
  setObjectName(QStringLiteral("frmNew"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* grid = new QGridLayout(this);
  auto* lblName = new QLabel(QStringLiteral("物件名称"), this);
  lblName->setObjectName(QStringLiteral("lblName"));
  auto* lblNumber = new QLabel(QStringLiteral("物件管理番号"), this);
  lblNumber->setObjectName(QStringLiteral("lblNumber"));
  auto* lblStandard = new QLabel(QStringLiteral("計算基準"), this);
  lblStandard->setObjectName(QStringLiteral("LabelKeisan"));
  txtName = new ui::TextBox(this);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->setFilter([](QChar c) { return !refusedNameKey(c.unicode()); });
  txtNumber = new ui::TextBox(this);
  txtNumber->setObjectName(QStringLiteral("txtNumber"));
  Cmb_KIJYUN = new QComboBox(this);
  Cmb_KIJYUN->setObjectName(QStringLiteral("Cmb_KIJYUN"));
  grid->addWidget(lblName, 0, 0);
  grid->addWidget(txtName, 0, 1);
  grid->addWidget(lblNumber, 1, 0);
  grid->addWidget(txtNumber, 1, 1);
  grid->addWidget(lblStandard, 2, 0);
  grid->addWidget(Cmb_KIJYUN, 2, 1);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("ＯＫ"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  grid->addLayout(buttons, 3, 0, 1, 2);
  connect(cmdOK, &QPushButton::clicked, this, &frmNew::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &frmNew::cancel);
  connect(txtName, &QLineEdit::textChanged, this, &frmNew::nameChanged);
  // Enter goes name → number → standard; in the standard it is the dialog's and presses OK.
  // Shift+Enter stays where it is.
  ui::FocusRing::link(txtName, txtName, txtNumber);
  ui::FocusRing::link(txtNumber, txtNumber, Cmb_KIJYUN);
  for (QWidget* box : {static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtNumber)}) ui::FocusRing::serve(box);
}

frmNew::~frmNew() = default;

void frmNew::Display(np::Mode mode) {
  mode_ = mode;
  load();
  show();
  raise();
  activateWindow();
  txtName->setFocus();
}

void frmNew::load() {
  setWindowTitle(mode_ == np::Mode::IfcImport ? QStringLiteral("IFC取込物件作成")
                 : mode_ == np::Mode::Ocr     ? QStringLiteral("新規作成(OCR入力)")
                                              : QStringLiteral("新規作成"));
  Cmb_KIJYUN->clear();
  try {
    platform::db::Connection names = ctx_.catalogue.open(kNameMaster);
    // The order of the entries matters: ok() passes the current index on as the standard, so
    // sorting or filtering this list would choose a different one.
    for (const std::string& n : header::standardNames(names)) Cmb_KIJYUN->addItem(QString::fromStdString(n));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // A names master without standards leaves the list empty; OK then refuses.
  Cmb_KIJYUN->setCurrentIndex(Cmb_KIJYUN->count() ? 0 : -1);
  // Emptied first, so that a dialog shown again in another mode does not keep the folder of an
  // earlier IFC project.
  converterFolder_.clear();
  if (mode_ == np::Mode::IfcImport && ctx_.settings) {
    const std::string ini = AddPathSep(Get_BimInstallPath(*ctx_.settings)) + "TZRBIM\\INI\\BIM.ini";
    std::string native = ini;
    for (char& c : native)
      if (c == '\\') c = '/';
    const std::string name = shell::Left_B(platform::config::IniFile(native).readString("COMMON", "NAME"), 80);
    // The box gets the cleaned name while the folder below keeps the name as read: "A B" shows as
    // "AB", but the folder still ends in "A B".
    txtName->setText(QString::fromStdString(Name_Strip(name)));
    converterFolder_ = ctx_.state.TempDir + name;
  }
}

void frmNew::nameChanged(const QString& text) {
  // Pasted text loses at once what a project name cannot hold.
  const QString kept = QString::fromStdString(removeRefusedNameCharacters(text.toStdString()));
  if (kept == text) return;
  // setText moves the cursor to the end, so its place is worked out beforehand: after pasting
  // "ab/cd" it stands at 5, one character goes, and it returns to 4. setText also emits
  // textChanged again; that nested call finds nothing to remove and returns.
  const int cursor = txtName->cursorPosition() - int(text.size() - kept.size());
  txtName->setText(kept);
  txtName->setCursorPosition(std::max(0, cursor));
}

void frmNew::ok() {
  // With an empty standards list the index is -1, which the request takes as no standard chosen.
  np::NewProjectRequest request{txtName->text().toStdString(), txtNumber->text().toStdString(), Cmb_KIJYUN->currentIndex(),
                                mode_};
  ui::ProgressWindow progress;
  np::NewProjectEnvironment env{ctx_.state, ctx_.catalogue, shell::ui_bridge::messagePrompt(), progress, ctx_.addRecent};
  env.live = Sessions_Liveness(ctx_.catalogue);
  env.server = ctx_.server;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  np::NewProjectResult result = np::createNewProject(request, env);
  QApplication::restoreOverrideCursor();
  switch (result.status) {
    case np::NewProjectStatus::Refused:
      // A refusal whose focus is Dialog goes to the name box as well.
      if (result.focus == np::NewProjectFocus::Standard) Cmb_KIJYUN->setFocus();
      else txtName->setFocus();
      return;
    case np::NewProjectStatus::Closed: break;
    case np::NewProjectStatus::Created:
      // Hidden before the callback, so the dialog is off the screen while the caller takes over
      // the open project. The result is moved into the callback and must not be read after it.
      hide();
      if (ctx_.created) ctx_.created(std::move(result), mode_);
      break;
  }
  // Set before close() so that closeEvent leaves the typed name in place; a close by the window's
  // button finds it false and empties the name, as cancel() does.
  closing_ = true;
  close();
}

void frmNew::cancel() {
  txtName->clear();
  closing_ = true;
  close();
}

void frmNew::closeEvent(QCloseEvent* event) {
  if (!closing_) txtName->clear();
  if (ctx_.projectManager) ctx_.projectManager->setEnabled(true);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // QDialog::closeEvent calls reject() on a visible dialog. Without the flag reject() would run
  // cancel(), which would call close() again from inside this close.
  inClose_ = true;
  QDialog::closeEvent(event);
  inClose_ = false;
}

void frmNew::reject() {
  if (inClose_) QDialog::reject();
  else cancel();
}

frmNew* runNewProject(NewProjectDialogContext& context, np::Mode mode) {
  if (context.projectManager) context.projectManager->setEnabled(false);
  // A window of its own: a child would be disabled with the project manager.
  auto* dialog = new frmNew(context);
  dialog->Display(mode);
  // The pointer holds only until the dialog closes, since WA_DeleteOnClose then destroys it.
  return dialog;
}

}  // namespace estimator::project::new_project::screens
