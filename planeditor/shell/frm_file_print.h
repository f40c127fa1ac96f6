#pragma once
// frmFilePrint "印刷": which members print with their figure, mark and ID, the title, the
// reference drawing, black and white or colour, and the area (a scale from a clicked origin, or
// the visible area). The print goes to the printer of the printer setting, or to a PDF file when
// none was chosen.
#include <QDialog>
#include <QPageLayout>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "planeditor/commands/plan_print.h"
#include "planeditor/commands/print_command.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace planeditor::shell {

class frmmain;

class frmFilePrint : public QDialog {
  Q_OBJECT
 public:
  explicit frmFilePrint(frmmain& window);

  commands::PrintOptions options() const;
  // The boxes of one row (0 figure, 1 mark, 2 ID) and kind (0 to 8).
  QCheckBox* box(int row, int kind) const { return boxes_[row][kind]; }
  void setMono(bool mono);
  void setByScale(bool byScale, int scale = 50);
  void setTitle(bool title);
  // "確定" after its question; "取消".
  void confirm();
  void cancel();
  // Prints at the origin (scale) or the visible area (no origin); true when printed (false also
  // when the print was given up).
  bool printOut(const std::optional<platform::cad::Point>& origin);
  // The paper's printable size in millimetres on the chosen output.
  std::pair<double, double> paperSize() const;
  // The file a PDF print goes to (chosen when the print starts; tests set it).
  void setPdfFile(const QString& path) { pdfFile_ = path; }

 private:
  void figureToggled(int kind);

  frmmain& window_;
  std::array<std::array<QCheckBox*, 9>, 3> boxes_{};
  QCheckBox* chkOPTDrwName_ = nullptr;
  QComboBox* cmbDrwName_ = nullptr;
  QCheckBox* chkOPTRefData_ = nullptr;
  QRadioButton* mono_ = nullptr;
  QRadioButton* colour_ = nullptr;
  QRadioButton* byScale_ = nullptr;
  QRadioButton* byView_ = nullptr;
  QComboBox* cmbScale_ = nullptr;
  QString pdfFile_;
};

// The print dialog as the print command (2) sees it; the printer list of the printer setting (3)
// with the current printer chosen.
std::unique_ptr<commands::PrintDialog> openPrintDialog(frmmain& window);

// The page a print goes on: the printer's own paper turned as the printer setting chose
// (landscape unless portrait), A3 with 10 mm margins for a PDF file. The print's scale is worked
// out for this page and it is printed on it.
QPageLayout printPageLayout(const std::string& printer, bool portrait = false);
// The printable size in millimetres of that page.
std::pair<double, double> printablePaper(const std::string& printer, bool portrait = false);
// The page painter of a print of the drawing: to the chosen printer in the copies chosen, else to
// the PDF file, asked for before anything is printed when none is given; nullopt when that
// dialog was cancelled: the print is given up.
std::optional<commands::PagePainter> pagePainter(model::EditorContext& context, const platform::cad::Document& drawing,
                                                 const QString& pdfFile, QWidget* parent);

// What the printer setting chooses: the printer (empty: a PDF file), the page's orientation and
// the number of copies.
struct PrintSetup {
  std::string printer;
  bool portrait = false;
  int copies = 1;
  friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};

// The printer setting's dialog "プリンタ設定": the printers known here (and the PDF file), the
// orientation and the copies.
class frmPrinterSetup : public QDialog {
 public:
  frmPrinterSetup(const QStringList& printers, const PrintSetup& current, QWidget* parent);
  PrintSetup chosen() const;

  QComboBox* cmbPrinter = nullptr;
  QRadioButton* optPortrait = nullptr;
  QRadioButton* optLandscape = nullptr;
  QSpinBox* spnCopies = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
};

// The printer setting over the current one; nullopt when cancelled.
std::optional<PrintSetup> choosePrintSetup(QWidget* owner, const PrintSetup& current);

}  // namespace planeditor::shell
