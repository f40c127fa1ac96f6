#pragma once
// FS_DWrite ("データ保存"), the export of the selected project into an exchange file, and
// FS_DRead, the import of an exchange file into a new project of the current folder. Both do
// their whole job on OK and close afterwards, except after a refusal before anything was made
// (the import's name taken, its archive not read), which keeps the import open for another try;
// the progress text and bar show the tables and rows.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "estimator/project/exchange/exchange_export.h"
#include "platform/progress/progress_sink.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace estimator::project::exchange::screens {

// The progress text (LblMsg) and bar (PrBar1) of the two screens as the engine's progress sink.
class ScreenProgress : public platform::progress::ProgressSink {
 public:
  ScreenProgress(QLabel* text, QProgressBar* bar) : text_(text), bar_(bar) {}
  void begin(const std::string& title, int max, bool cancellable) override;
  void setCancellable(bool) override {}
  void item(const std::string& text) override;
  void detail(const std::string&) override {}
  void step() override;
  void setValue(int count) override;
  void setPercent(int) override {}
  void end() override;
  int cancelFlag() const override { return 0; }
  void setCancelFlag(int) override {}

 private:
  QLabel* text_;
  QProgressBar* bar_;
};

class FS_DWrite : public QDialog {
  Q_OBJECT
 public:
  // masters: the ticked ones of a master export (names without "Q80_"), empty for a project.
  using Run = std::function<ExportEnd(const ExportRequest&, const std::vector<std::string>& masters,
                                      platform::progress::ProgressSink&)>;
  // name and folder: what the save dialog gave (the name already without extension, shortened).
  FS_DWrite(int mode, const QString& name, const QString& folder, const std::filesystem::path& workFolder, Run run,
            QWidget* parent = nullptr);

  // OK: the checks of the name, then the export; true when it ran (the screen closes then).
  bool ok();
  // 参照: the save dialog again.
  void browse();
  // A double-click on 保存先：: the text NAME.CSV of the target folder (edited by hand) packed
  // into the exchange file NAME.Q80 (mode 8) or NAME.Q8M beside it; the screen stays.
  ExportEnd repack();
  ExportEnd end() const { return end_; }
  // The DEBUG LEVEL setting's keeping of the work files (exports and the repack).
  bool keepWorkFiles = false;

  QLabel* Label3 = nullptr;          // 保存先：
  QLabel* Lbl_WritePath = nullptr;   // the target folder
  QLineEdit* imText1 = nullptr;      // the export name
  QPushButton* Command2 = nullptr;   // 参照
  QPushButton* cmdOk = nullptr;      // Command1(0)
  QPushButton* cmdCancel = nullptr;  // Command1(1)
  QLabel* LblMsg = nullptr;
  QProgressBar* PrBar1 = nullptr;
  // The master choice (master modes only): exportedMasters' order, all ticked at first.
  QLabel* Label1 = nullptr;
  std::vector<QCheckBox*> ChkMaster;
  QPushButton* cmdAllOn = nullptr;   // Command3(0) 全選択
  QPushButton* cmdAllOff = nullptr;  // Command3(1) 全解除
  std::vector<std::string> tickedMasters() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Esc while a run is busy closes nothing, as the window's close does not.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The request of an export or repack of the name, to the folder shown.
  ExportRequest request(const std::string& name) const;
  int mode_;
  std::filesystem::path work_;
  Run run_;
  bool busy_ = false;
  ExportEnd end_ = ExportEnd::Stopped;
};

// The save dialog of an export: the chosen name (without extension, shortened) and folder; an
// empty name when cancelled.
struct ChosenExport {
  QString name, folder;
};
ChosenExport chooseExportFile(int mode, const QString& proposedName, const QString& folder, QWidget* owner);

class FS_DRead : public QDialog {
  Q_OBJECT
 public:
  // masters: the ticked ones of a master import, empty for a project. The run gives
  // kImportLoaded, kImportFailed or kImportRefused (the screen then stays).
  using Run = std::function<int(const std::filesystem::path& file, const std::vector<std::string>& masters,
                                platform::progress::ProgressSink&)>;
  FS_DRead(int mode, Run run, QWidget* parent = nullptr);

  bool ok();
  void browse();
  int result() const { return result_; }

  QLabel* Label3 = nullptr;         // 読込先：
  QLabel* Label1 = nullptr;         // the chosen folder
  QLineEdit* Lbl_ReadPath = nullptr;  // the chosen file name
  QPushButton* Command2 = nullptr;  // 参照
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* LblMsg = nullptr;
  QProgressBar* PrBar1 = nullptr;
  // The master choice (master modes only).
  QLabel* Label2 = nullptr;
  std::vector<QCheckBox*> ChkMaster;
  QPushButton* cmdAllOn = nullptr;
  QPushButton* cmdAllOff = nullptr;
  std::vector<std::string> tickedMasters() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Esc while a run is busy closes nothing, as the window's close does not.
  void reject() override;

 private:
  int mode_;
  Run run_;
  bool busy_ = false;
  int result_ = 1;
};

// FS_DRead_Husezu: an older version's plan data set taken over from the folder chosen.
class FS_DRead_Husezu : public QDialog {
  Q_OBJECT
 public:
  // planRoot: the server's plan data folder.
  FS_DRead_Husezu(const std::string& version, const std::filesystem::path& planRoot, QWidget* parent = nullptr);

  bool ok();
  void browse();

  QLabel* lbl_Comment = nullptr;
  QLineEdit* txt_FilePath = nullptr;
  QPushButton* cmd_Link = nullptr;
  QPushButton* Cmd_OK = nullptr;
  QPushButton* cmd_Cancel = nullptr;

 private:
  std::string version_;
  std::filesystem::path planRoot_;
};

}  // namespace estimator::project::exchange::screens
