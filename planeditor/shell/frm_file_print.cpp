/*
 * Asks what to print and how, paints the plan on a printer or into a PDF file, and lets the user
 * pick the printer. confirm prints the visible area at once, or for a print at a scale hides the
 * dialog and leaves printOut to be called later with an origin. printOut reads the boxes through
 * options, gets a painter from pagePainter and hands both to printPlan. The context's printer name
 * and orientation decide the page in printPageLayout, which serves the paper size and the output
 * alike; an empty name means PDF.
 */
#include "planeditor/shell/frm_file_print.h"

#include <algorithm>
#include <cmath>

#include "planeditor/shell/host/dialog_adapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "planeditor/commands/print_command.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/shell/frm_main.h"
#include "platform/report/qt/whole_file_device.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell {

using commands::Event;
using commands::EventId;

namespace {

// This order is the families' own, so box k reads and writes flags[k] without a table between.
constexpr const char* kKinds[] = {"基礎", "連続基礎", "礎版", "柱", "梁", "床", "壁", "階段", "ﾊﾟﾗﾍﾟｯﾄ"};
constexpr const char* kRows[] = {"部位図", "記号", "部位ID"};
constexpr int kScales[] = {1, 2, 10, 50, 100, 200, 300, 400, 500, 600};

// One page of the plan on a printer or a PDF file: the area's lower-left corner at the page's.
bool paintPage(QPaintDevice& device, const platform::cad::Document& plan, const platform::cad::Rect& area,
               double factor, bool mono) {
  platform::cad::view::RenderOptions options;
  options.paper = true;
  options.mono = mono;
  options.minTextPixels = 0;
  options.showSelection = false;
  return platform::cad::view::printDocument(plan, device, {area.x1, area.y1}, factor, options);
}

}  // namespace

// The boxes start from the plan's display switches, but the dialog does not write them back;
// options builds a set of its own.
frmFilePrint::frmFilePrint(frmmain& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("frmFilePrint"));
  setWindowTitle(QStringLiteral("印刷"));
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QHBoxLayout;
  const auto& sw = window_.context().spDispSw;
  for (int r = 0; r < 3; ++r) {
    auto* frame = new QGroupBox(QString::fromUtf8(kRows[r]), this);
    auto* column = new QVBoxLayout(frame);
    for (int k = 0; k < 9; ++k) {
      auto* b = new QCheckBox(QString::fromUtf8(kKinds[k]), frame);
      b->setChecked(sw.flags[k][r] != 0);
      boxes_[r][k] = b;
      column->addWidget(b);
    }
    rows->addWidget(frame);
  }
  for (int k = 0; k < 9; ++k) {
    // Only the enabled state is set here. figureToggled would also copy the figure's tick to the
    // mark and lose a mark that is switched off.
    boxes_[1][k]->setEnabled(boxes_[0][k]->isChecked());
    connect(boxes_[0][k], &QCheckBox::clicked, this, [this, k] { figureToggled(k); });
  }
  layout->addLayout(rows);
  auto* all = new QHBoxLayout;
  auto* select = new QPushButton(QStringLiteral("ALL選択"), this);
  auto* release = new QPushButton(QStringLiteral("ALL解除"), this);
  all->addWidget(select);
  all->addWidget(release);
  layout->addLayout(all);
  // Setting the boxes by code does not emit clicked, so the enabled states are set here too.
  connect(select, &QPushButton::clicked, this, [this] {
    for (auto& row : boxes_)
      for (auto* b : row) b->setChecked(true), b->setEnabled(true);
  });
  connect(release, &QPushButton::clicked, this, [this] {
    for (auto& row : boxes_)
      for (auto* b : row) b->setChecked(false);
    for (int k = 0; k < 9; ++k) figureToggled(k);  // no mark without its figure
  });

  auto* option = new QGroupBox(QStringLiteral("オプション印刷"), this);
  auto* optionRow = new QHBoxLayout(option);
  chkOPTDrwName_ = new QCheckBox(QStringLiteral("物件名"), option);
  chkOPTDrwName_->setChecked(true);
  cmbDrwName_ = new QComboBox(option);
  for (int i = 1; i <= 10; ++i) cmbDrwName_->addItem(QString::number(i));
  // Index 2 is the item 3, which options reads back as the title size.
  cmbDrwName_->setCurrentIndex(2);
  auto* sizeLabel = new QLabel(QStringLiteral("サイズ:"), option);
  chkOPTRefData_ = new QCheckBox(QStringLiteral("参照図"), option);
  optionRow->addWidget(chkOPTDrwName_);
  optionRow->addWidget(sizeLabel);
  optionRow->addWidget(cmbDrwName_);
  optionRow->addWidget(chkOPTRefData_);
  // toggled, unlike clicked, also fires when setTitle changes the box, so the size is enabled only
  // with the title.
  connect(chkOPTDrwName_, &QCheckBox::toggled, this, [this, sizeLabel](bool on) {
    sizeLabel->setEnabled(on);
    cmbDrwName_->setEnabled(on);
  });
  layout->addWidget(option);

  auto* modes = new QHBoxLayout;
  auto* mode = new QGroupBox(QStringLiteral("モード"), this);
  auto* modeRow = new QHBoxLayout(mode);
  // Radio buttons with the same parent exclude each other; the group boxes keep the mode and the
  // area as two separate choices.
  mono_ = new QRadioButton(QStringLiteral("モノクロ"), mode);
  colour_ = new QRadioButton(QStringLiteral("カラー"), mode);
  colour_->setChecked(true);
  modeRow->addWidget(mono_);
  modeRow->addWidget(colour_);
  auto* area = new QGroupBox(QStringLiteral("印刷領域"), this);
  auto* areaRow = new QHBoxLayout(area);
  byScale_ = new QRadioButton(QStringLiteral("縮尺指定"), area);
  cmbScale_ = new QComboBox(area);
  cmbScale_->setObjectName(QStringLiteral("cmbScale"));
  cmbScale_->setEditable(true);
  for (int s : kScales) cmbScale_->addItem(QString::number(s));
  cmbScale_->setCurrentText(QStringLiteral("50"));
  byView_ = new QRadioButton(QStringLiteral("表示領域"), area);
  byView_->setChecked(true);
  areaRow->addWidget(byScale_);
  areaRow->addWidget(new QLabel(QStringLiteral("縮尺 1/"), area));
  areaRow->addWidget(cmbScale_);
  areaRow->addWidget(byView_);
  modes->addWidget(mode);
  modes->addWidget(area);
  layout->addLayout(modes);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("確定"), this);
  auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &frmFilePrint::confirm);
  connect(cancelButton, &QPushButton::clicked, this, &frmFilePrint::cancel);
}

// The mark follows the figure both ways: ticking the figure ticks the mark as well, and clearing
// it clears and closes the mark. The ID in row 2 is left alone.
void frmFilePrint::figureToggled(int kind) {
  // A mark prints only with its figure.
  boxes_[1][kind]->setChecked(boxes_[0][kind]->isChecked());
  boxes_[1][kind]->setEnabled(boxes_[0][kind]->isChecked());
}

commands::PrintOptions frmFilePrint::options() const {
  commands::PrintOptions o;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 9; ++k) o.switches.flags[k][r] = boxes_[r][k]->isChecked() ? -1 : 0;
  o.title = chkOPTDrwName_->isChecked();
  o.titleSize = cmbDrwName_->currentText().toInt();
  o.reference = chkOPTRefData_->isChecked();
  o.mono = mono_->isChecked();
  o.byScale = byScale_->isChecked();
  // Text that cannot be converted comes out as 0, which confirm refuses when printing at a scale.
  o.scale = cmbScale_->currentText().toDouble();
  return o;
}

void frmFilePrint::setMono(bool mono) { (mono ? mono_ : colour_)->setChecked(true); }

void frmFilePrint::setByScale(bool byScale, int scale) {
  (byScale ? byScale_ : byView_)->setChecked(true);
  cmbScale_->setCurrentText(QString::number(scale));
}

void frmFilePrint::setTitle(bool title) { chkOPTDrwName_->setChecked(title); }

void frmFilePrint::confirm() {
  // A print at a scale needs one: a typed text that is no number above 0 gives none.
  if (const double s = options().scale; byScale_->isChecked() && !(s > 0 && std::isfinite(s))) {
    ui::messages().show({"印刷", "縮尺を入力してください。", ui::Icon::Exclamation});
    cmbScale_->setFocus();
    return;
  }
  if (ui::messages().show({"印刷確認", "この設定で印刷を行います。宜しいですか？", ui::Icon::Question,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok)
    return;
  // The notice comes after the print because its receiver may close the dialog, whose boxes
  // printOut still reads.
  if (!byScale_->isChecked()) {
    printOut(std::nullopt);
    window_.manager().commandEvent(Event::notice(commands::kDlgOkEnd));
    return;
  }
  // The dialog is hidden, not closed: printOut reads its boxes later, when the origin is known.
  // The main window is activated so that the user can go on in the plan.
  window_.manager().commandEvent(Event::notice(commands::kDlgScaleEnd));
  hide();
  window_.activateWindow();
}

void frmFilePrint::cancel() { window_.manager().commandEvent(Event::notice(commands::kDlgCancelEnd)); }

std::pair<double, double> frmFilePrint::paperSize() const {
  return printablePaper(window_.context().printerName, window_.context().printPortrait);
}

// Without a printer the page is A3 with 10 mm margins, so landscape leaves 400 x 277 mm (420 - 20
// by 297 - 20) to draw on. With one, the printer's own default page is used and only the
// orientation is set.
QPageLayout printPageLayout(const std::string& printer, bool portrait) {
  const auto orientation = portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
  if (printer.empty())
    return QPageLayout(QPageSize(QPageSize::A3), orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  QPrinter p(QPrinterInfo::printerInfo(QString::fromStdString(printer)));
  p.setPageOrientation(orientation);
  return p.pageLayout();
}

// Width and height in mm inside the margins, already turned for the orientation.
std::pair<double, double> printablePaper(const std::string& printer, bool portrait) {
  const QRectF r = printPageLayout(printer, portrait).paintRect(QPageLayout::Millimeter);
  return {r.width(), r.height()};
}

// Gives the function that paints one page, or nothing when the user leaves the file dialog. That
// dialog is shown only if there is neither a printer nor a given file, and before any painting
// starts.
std::optional<commands::PagePainter> pagePainter(model::EditorContext& context, const platform::cad::Document& drawing,
                                                 const QString& pdfFile, QWidget* parent) {
  QString file = pdfFile;
  if (context.printerName.empty() && file.isEmpty()) {
    file = ui::dialogs().saveFile({QStringLiteral("印刷"), QString::fromStdString(context.dataFolder().string()),
                                   QString::fromStdString(context.start.planName) + QStringLiteral(".pdf"),
                                   QStringLiteral("PDF|*.pdf"), parent});
    if (file.isEmpty()) return std::nullopt;
  }
  // context and drawing are held by reference and must outlive the painter; the file name is
  // copied. The printer settings are read when the page is painted, not when the painter is made.
  return [&context, &drawing, file](const platform::cad::Rect& area, double factor, bool mono) {
    // The page the scale was worked out for.
    const QPageLayout page = printPageLayout(context.printerName, context.printPortrait);
    if (!context.printerName.empty()) {
      QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(context.printerName)));
      printer.setPageLayout(page);
      // A copy count below 1 in the context prints one copy. The PDF branch does not use the
      // count.
      printer.setCopyCount(std::max(1, context.printCopies));
      return paintPage(printer, drawing, area, factor, mono);
    }
    // The name is empty here when a printer was set as the painter was made and has been cleared
    // since.
    if (file.isEmpty()) return false;
    // Written whole as every file the editor writes (the set's folder is where it goes unless the
    // user picks another): the group's rights of a folder its group may write, never through a
    // link at the name, and an earlier file of the name kept until the new one is whole.
    platform::report::qt::WholeFileDevice out(file);
    if (!out.open()) return false;
    bool painted = false;
    {
      // The inner block ends the writer before commit, since it writes through out and must be
      // done with it by then.
      QPdfWriter pdf(&out);
      pdf.setPageLayout(page);
      // At 150 dots per inch the 400 mm of a landscape A3 page come to about 2362 dots (400 / 25.4
      // * 150).
      pdf.setResolution(150);
      painted = paintPage(pdf, drawing, area, factor, mono);
    }
    return painted && out.commit();
  };
}

// confirm passes no origin for the visible area. Returns false when the file dialog was left, in
// which case printPlan is not called, or when the print failed; the plan is redrawn and focused
// either way.
bool frmFilePrint::printOut(const std::optional<platform::cad::Point>& origin) {
  auto& context = window_.context();
  const commands::PrintOptions o = options();
  const auto [w, h] = paperSize();
  const auto visible = window_.planDrawing().control->viewArea();
  const auto paint = pagePainter(context, context.plan, pdfFile_, this);
  const bool printed = paint && commands::printPlan(context, o, w, h, origin, visible, *paint);
  window_.planDrawing().control->redraw();
  window_.planDrawing().control->focus();
  return printed;
}

namespace {

// The print dialog as the print command sees it.
class PrintDialogAdapter : public host::DialogAdapter<commands::PrintDialog, frmFilePrint> {
 public:
  explicit PrintDialogAdapter(frmmain& window) : DialogAdapter(new frmFilePrint(window)) {}
  std::pair<double, double> paperSize() const override { return dialog_->paperSize(); }
  double scale() const override { return dialog_->options().scale; }
  void printOut(const std::optional<platform::cad::Point>& origin) override { dialog_->printOut(origin); }

};

}  // namespace

std::unique_ptr<commands::PrintDialog> openPrintDialog(frmmain& window) {
  return std::make_unique<PrintDialogAdapter>(window);
}

namespace {
constexpr int kMostCopies = 99;
}  // namespace

frmPrinterSetup::frmPrinterSetup(const QStringList& printers, const PrintSetup& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrinterSetup"));
  setWindowTitle(QStringLiteral("プリンタ設定"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("プリンタ名:"), this), 0, 0);
  cmbPrinter = new QComboBox(this);
  cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
  // The first item is no printer: the print goes to a PDF file.
  cmbPrinter->addItem(QStringLiteral("PDF ファイル"), QString());
  // The name is stored as data too, because chosen reads the data: the PDF item gives an empty
  // name there, not its caption.
  for (const QString& name : printers) cmbPrinter->addItem(name, name);
  // A printer that is no longer offered gives -1 from findData, which max turns into 0, the PDF
  // item.
  const int at = cmbPrinter->findData(QString::fromStdString(current.printer));
  cmbPrinter->setCurrentIndex(std::max(0, at));
  form->addWidget(cmbPrinter, 0, 1);
  auto* orientation = new QGroupBox(QStringLiteral("印刷の向き"), this);
  auto* turns = new QHBoxLayout(orientation);
  optPortrait = new QRadioButton(QStringLiteral("縦"), orientation);
  optPortrait->setObjectName(QStringLiteral("optPortrait"));
  optLandscape = new QRadioButton(QStringLiteral("横"), orientation);
  optLandscape->setObjectName(QStringLiteral("optLandscape"));
  (current.portrait ? optPortrait : optLandscape)->setChecked(true);
  turns->addWidget(optPortrait);
  turns->addWidget(optLandscape);
  form->addWidget(orientation, 1, 0, 1, 2);
  form->addWidget(new QLabel(QStringLiteral("部数:"), this), 2, 0);
  spnCopies = new QSpinBox(this);
  spnCopies->setObjectName(QStringLiteral("spnCopies"));
  spnCopies->setRange(1, kMostCopies);
  // A stored count outside the range is brought into it: 0 becomes 1 and 250 becomes 99.
  spnCopies->setValue(std::clamp(current.copies, 1, kMostCopies));
  form->addWidget(spnCopies, 2, 1);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

PrintSetup frmPrinterSetup::chosen() const {
  PrintSetup out;
  out.printer = cmbPrinter->currentData().toString().toStdString();
  out.portrait = optPortrait->isChecked();
  out.copies = spnCopies->value();
  return out;
}

// Returns nothing on cancel. The choice is not stored here; printing reads the context, so it has
// no effect until the caller puts it there.
std::optional<PrintSetup> choosePrintSetup(QWidget* owner, const PrintSetup& current) {
  return ui::dialogs().run<std::optional<PrintSetup>>(QStringLiteral("frmPrinterSetup"),
                                                      [&]() -> std::optional<PrintSetup> {
    frmPrinterSetup dialog(QPrinterInfo::availablePrinterNames(), current, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
  });
}

}  // namespace planeditor::shell
