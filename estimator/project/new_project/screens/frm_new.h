#pragma once
// frmNew: the new-project dialog of the project manager ("新規作成", or "IFC取込物件作成" for a
// project made from a converter's data). It takes the project name, the management number and
// the calculation standard; OK hands them to the creation (new_project.h) and, once the project
// is made, hands it to the caller, who opens the main frame on it.
//
// States: shown (the project manager disabled) -> OK refused (input: the dialog stays, the focus
// on the field at fault) | OK stopped (the dialog closes) | created (`created` with the open
// project, then the dialog closes) | cancelled (the name emptied, the dialog closes). Closing
// enables the project manager again and restores the pointer.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <functional>

#include "estimator/project/connection_state.h"
#include "estimator/project/new_project/new_project.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "ui/input/text_box.h"

namespace estimator::project::new_project::screens {

struct NewProjectDialogContext {
  ConnectionState& state;
  platform::db::Catalogue& catalogue;
  QWidget* projectManager = nullptr;  // Frm_MAIN: disabled while the dialog is open
  // The user's settings (the converter's install folder of an IFC project); may be null.
  const platform::config::UserSettings* settings = nullptr;
  // AppSaveRecent with the project name; may be empty.
  std::function<void(const std::string& name)> addRecent = {};
  // The server's catalogue of schemas on a server of the server engine; empty on a server root.
  operations::ServerProjectsOpener server = {};
  // The project is made and open: the caller shows the main frame on it (NewProjectFlag 1),
  // and for an IFC project moves the converter's data and imports it.
  std::function<void(new_project::NewProjectResult&& project, new_project::Mode mode)> created = {};
};

class frmNew : public QDialog {
  Q_OBJECT
 public:
  explicit frmNew(NewProjectDialogContext& context, QWidget* parent = nullptr);
  ~frmNew() override;

  // Keeps the mode and shows the dialog (not modal).
  void Display(new_project::Mode mode);
  // The converter's data folder of an IFC project (the server's TEMP folder and the name as the
  // converter gave it); empty for a plain new project.
  const std::string& converterFolder() const { return converterFolder_; }

  ui::TextBox* txtName = nullptr;
  ui::TextBox* txtNumber = nullptr;
  QComboBox* Cmb_KIJYUN = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void ok();
  void cancel();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape leaves as ｷｬﾝｾﾙ does: a dialog only hidden left the project manager disabled.
  void reject() override;

 private:
  void load();
  void nameChanged(const QString& text);

  NewProjectDialogContext& ctx_;
  new_project::Mode mode_ = new_project::Mode::New;
  std::string converterFolder_;
  bool closing_ = false;
  bool inClose_ = false;  // the close runs QDialog's own, which rejects
};

// The project manager's "新規作成(&N)..." (mode New) and the IFC import (mode IfcImport): disables
// the project manager and shows the dialog. The dialog deletes itself when it closes.
frmNew* runNewProject(NewProjectDialogContext& context, new_project::Mode mode = new_project::Mode::New);

}  // namespace estimator::project::new_project::screens
