/*
 * Collects the options of a cost-estimating text export, checks them and runs the export. The
 * constructor fills the widgets from the settings file and the project database, and options()
 * turns their state into ExportOptions. write() is the path behind OK: it settles the output path,
 * asks before overwriting, rebuilds the stock-length totals if they are wanted, writes the file,
 * then stores the codes and the version. A refusal or an error returns before accept(), so the
 * dialog stays open with its choices. done() stores the folder when the dialog closes, by OK or by
 * cancel.
 */
#include "estimator/output/meridan/screens/dlg_out_mrd.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "estimator/output/csv/csv_export.h"
#include "estimator/output/csv/screens/export_dialog_parts.h"
#include "estimator/output/meridan/stock_totals.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/config/ini_file.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::meridan::screens {

namespace {

constexpr const char* kPathSection = "MRTXTOUT";
constexpr const char* kCodeSection = "MERIDAN7";
// The index ties these keys to kCodeDefaults, to the boxes of imNumber1 and to the code widths:
// index 0 has two characters, 1 to 3 have four. A change of order here has to be made in all of
// them.
constexpr std::array<const char*, 4> kCodeKeys{"建築工事", "コンクリート工事", "型枠工事", "鉄筋工事"};
constexpr std::array<const char*, 4> kCodeDefaults{"20", "0040", "0050", "0060"};

using shell::window_helpers::qt;

// A missing key and a settings file that fails to read both give an empty text, so the callers
// have one case to handle and the dialog opens with its defaults.
std::string stored(const std::filesystem::path& ini, const char* section, const char* key) {
  try {
    return platform::config::IniFile(ini).find(section, key).value_or("");
  } catch (const std::exception&) {
    return {};
  }
}

// A code as stored: its first 2 or 4 characters, the default when absent; a box shows a code
// that is no number as 0.
std::string codeOf(const std::filesystem::path& ini, std::size_t i) {
  const std::string v = stored(ini, kCodeSection, kCodeKeys[i]);
  return v.empty() ? kCodeDefaults[i] : v.substr(0, i == 0 ? 2 : 4);
}
std::string boxCode(const std::filesystem::path& ini, std::size_t i) {
  const std::string v = codeOf(ini, i);
  // The digit test runs on the cut code, so "0040X" passes as "0040", while "4A" shows as "0" and
  // padded() then turns it into "00" or "0000".
  const bool digits = std::all_of(v.begin(), v.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  return digits ? v : "0";
}

// A number box's text with the width of its code ("00", "0000").
std::string padded(const QString& text, std::size_t i) {
  std::string t = text.trimmed().toStdString();
  const std::size_t width = i == 0 ? 2 : 4;
  // Zeros go in front: "5" becomes "05" in the first box and "0005" in the others. An emptied box
  // gives all zeros, not the default code.
  if (t.size() < width) t.insert(0, width - t.size(), '0');
  return t.substr(0, width);
}

}  // namespace

// The order matters at the end: the code boxes must exist before a version button is checked,
// because checking one runs versionChosen(), which touches all four boxes.
dlg_OutMrd::dlg_OutMrd(MeridanDialogContext context, QWidget* parent) : QDialog(parent), ctx_(std::move(context)) {
  setObjectName(QStringLiteral("dlg_OutMrd"));
  setWindowTitle(QStringLiteral("MERIDAN標準TXT出力"));
  auto* top = new QVBoxLayout(this);
  const csv::screens::ExportFileRows rows = csv::screens::exportFileRows(this, QStringLiteral("出力ﾌｧｲﾙ名"), ctx_.projectFileName, true);
  QGridLayout* files = rows.grid;
  imText1 = rows.project;
  imText2 = rows.output;
  QPushButton* browse = rows.browse;
  // The position in this list is the value passed on: options() hands over currentIndex() for
  // formwork and mesh alike. A new rounding inserted in the middle would shift the meaning of
  // those after it.
  const QStringList roundings{QStringLiteral("2桁"),
                              QStringLiteral("1桁 小数第2位切り捨て"),
                              QStringLiteral("1桁 小数第2位四捨五入"),
                              QStringLiteral("1桁 小数第2位切り上げ"),
                              QStringLiteral("数量が100未満の時1桁 第2位切り捨て 100以上小数なし 第1位切り捨て"),
                              QStringLiteral("数量が100未満の時1桁 第2位四捨五入 100以上小数なし 第1位四捨五入"),
                              QStringLiteral("数量が100未満の時1桁 第2位切り上げ 100以上小数なし 第1位切り上げ")};
  files->addWidget(new QLabel(QStringLiteral("型枠数量(㎡)小数桁"), this), 2, 0);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->addItems(roundings);
  files->addWidget(Combo1, 2, 1, 1, 2);
  files->addWidget(new QLabel(QStringLiteral("ﾜｲﾔｰﾒｯｼｭ数量(㎡)小数桁"), this), 3, 0);
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->addItems(roundings);
  files->addWidget(Combo2, 3, 1, 1, 2);
  files->addWidget(new QLabel(QStringLiteral("（土工事データ）"), this), 4, 0);
  Combo3 = new QComboBox(this);
  Combo3->setObjectName(QStringLiteral("Combo3"));
  // The blank first entry carries no data, which options() reads as sheet 0, meaning no sheet.
  Combo3->addItem(QString());
  // the named hand take-off sheets in their print order, each with its key
  try {
    platform::db::Connection conn = ctx_.openProject();
    for (const auto r : conn.query("SELECT キー, 名称 FROM 手拾い一覧 ORDER BY 出力順, キー")) {
      // Only trailing ASCII blanks are cut from the name shown. The test below uses trimmed(),
      // which also counts full-width blanks, so a name made of nothing but those is left out.
      QString name = QString::fromStdString(platform::db::asText(r[1]));
      while (name.endsWith(QLatin1Char(' '))) name.chop(1);
      if (!name.trimmed().isEmpty()) Combo3->addItem(name, static_cast<int>(platform::db::asInt(r[0])));
    }
  } catch (const std::exception&) {
    // a project without the list offers no sheet
  }
  files->addWidget(Combo3, 4, 1, 1, 2);
  files->setColumnStretch(1, 1);
  top->addLayout(files);

  auto* middle = new QHBoxLayout;
  auto* rebar = new QGroupBox(QStringLiteral("鉄筋数量(ｔ)"), this);
  auto* rl = new QVBoxLayout(rebar);
  Option1[0] = new QRadioButton(QStringLiteral("ロス込み"), rebar);
  Option1[1] = new QRadioButton(QStringLiteral("ＮＥＴ"), rebar);
  for (std::size_t i = 0; i < 2; ++i) {
    Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    rl->addWidget(Option1[i]);
  }
  Option1[0]->setChecked(true);
  middle->addWidget(rebar);
  auto* boxes = new QVBoxLayout;
  Check1 = new QCheckBox(QStringLiteral("定尺集計数量で出力"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check2 = new QCheckBox(QStringLiteral("外構数量を出力"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  boxes->addWidget(Check1);
  boxes->addWidget(Check2);
  boxes->addStretch();
  middle->addLayout(boxes);
  auto* ver = new QGroupBox(QStringLiteral("出力ﾊﾞｰｼﾞｮﾝ"), this);
  auto* vl = new QVBoxLayout(ver);
  optOutVer[0] = new QRadioButton(QStringLiteral("Ver.2形式"), ver);
  optOutVer[1] = new QRadioButton(QStringLiteral("Ver.7形式"), ver);
  for (std::size_t i = 0; i < 2; ++i) {
    optOutVer[i]->setObjectName(QStringLiteral("optOutVer(%1)").arg(i));
    vl->addWidget(optOutVer[i]);
    // Both buttons report, so one change of version calls versionChosen() twice; it only reads the
    // current state, so the repeat does no harm.
    connect(optOutVer[i], &QRadioButton::toggled, this, [this] { versionChosen(); });
  }
  middle->addWidget(ver);
  auto* codes = new QGroupBox(QStringLiteral("Ver.7用科目ｺｰﾄﾞ"), this);
  auto* cl = new QGridLayout(codes);
  for (std::size_t i = 0; i < 4; ++i) {
    cl->addWidget(new QLabel(QString::fromUtf8(i == 0 ? "建築工事" : i == 1 ? "ｺﾝｸﾘｰﾄ工事" : i == 2 ? "型枠工事" : "鉄筋工事"), codes),
                  static_cast<int>(i), 0);
    imNumber1[i] = new QLineEdit(qt(boxCode(ctx_.iniFile, i)), codes);
    imNumber1[i]->setObjectName(QStringLiteral("imNumber1(%1)").arg(i));
    // The pattern accepts an empty box and fewer digits than the code has; padded() fills them up
    // when the options are read.
    imNumber1[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(i == 0 ? QStringLiteral("[0-9]{0,2}") : QStringLiteral("[0-9]{0,4}")),
                                                               imNumber1[i]));
    cl->addWidget(imNumber1[i], static_cast<int>(i), 1);
  }
  middle->addWidget(codes);
  top->addLayout(middle);

  top->addLayout(csv::screens::okCancelRow(this, Command3, Command4));
  connect(Command3, &QPushButton::clicked, this, [this] { write(); });
  connect(browse, &QPushButton::clicked, this, [this] {
    // a file dialog that takes a name not there yet: the output may be a new file
    const QString picked = ui::dialogs().saveFile({QStringLiteral("MERIDANﾌｧｲﾙ"), qt(csv::screens::folderPart(imText2->text().toStdString())),
                                                   imText2->text(), QStringLiteral("出力ﾌｧｲﾙ(*.txt)|*.txt"), this});
    // An empty answer means no file was picked, and the name already in the box stays.
    if (!picked.isEmpty()) imText2->setText(picked);
  });

  // the version last written, the folder of the last file
  const bool seven = stored(ctx_.iniFile, kCodeSection, "出力バージョン初期値").substr(0, 1) == "7";
  optOutVer[seven ? 1 : 0]->setChecked(true);
  versionChosen();
  const std::string folder = stored(ctx_.iniFile, kPathSection, "PATH");
  const std::string file = meridanFileName(seven ? Version::V7 : Version::V2);
  // The stored folder and the file name are joined without a separator, so PATH has to be stored
  // with its closing one. Without a stored folder the data folder is used. The name follows the
  // version chosen here; versionChosen() does not change it.
  imText2->setText(folder.empty() ? qt((ctx_.dataFolder / file).string()) : qt(folder + file));
}

// Disabling only blocks typing: options() still reads the four codes in version 2, and write()
// stores them.
void dlg_OutMrd::versionChosen() {
  for (QLineEdit* e : imNumber1) e->setEnabled(optOutVer[1]->isChecked());
}

// Reads the widgets only, and leaves stockLengths alone: write() sets that once the totals have
// really been rebuilt.
ExportOptions dlg_OutMrd::options() const {
  ExportOptions o;
  o.version = version();
  o.exterior = Check2->isChecked();
  o.withLoss = Option1[0]->isChecked();
  o.formworkRounding = Combo1->currentIndex();
  o.meshRounding = Combo2->currentIndex();
  o.buildingCode = padded(imNumber1[0]->text(), 0);
  o.concreteCode = padded(imNumber1[1]->text(), 1);
  o.formworkCode = padded(imNumber1[2]->text(), 2);
  o.rebarCode = padded(imNumber1[3]->text(), 3);
  // The test for valid data tells the blank entry from a sheet, whose data is its キー.
  o.handSheet = Combo3->currentData().isValid() ? Combo3->currentData().toInt() : 0;
  return o;
}

// Every check that can turn the export down without the database comes first, so a wrong path
// costs nothing and changes nothing.
void dlg_OutMrd::write() {
  if (imText1->text().trimmed().isEmpty() || imText2->text().trimmed().isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("ファイル名を入力してください。"), ui::Icon::Exclamation});
    return;
  }
  // A bare file name is completed with the data folder and "txt". Without a path the result
  // carries the message to show.
  const csv::CompletedPath path = csv::completeOutputPath(imText2->text().toStdString(), ctx_.dataFolder, "txt");
  if (!path.path) {
    ui::messages().show({QString(), qt(path.message), ui::Icon::Information});
    return;
  }
  std::error_code ec;
  // The overload with an error code does not throw, and a file that is simply not there is no
  // error: ec is set only when the place itself cannot be examined.
  const bool there = std::filesystem::exists(*path.path, ec);
  // A place that cannot even be looked at is said here, before anything is rebuilt or written.
  if (ec) {
    ui::messages().show({QString(),
                         QStringLiteral("ﾄﾞﾗｲﾌﾞを読み取れません。") + QStringLiteral("ﾃﾞﾊﾞｲｽが正しく動作しているか、") +
                             QStringLiteral("ｲﾝｽﾄｰﾙされているかなどを確認してください。"),
                         ui::Icon::Information});
    return;
  }
  // Any answer but Yes goes back to the dialog, where another name can be entered.
  if (there &&
      ui::messages().show({QString(), QStringLiteral("このﾌｧｲﾙは存在します。上書きしますか"), ui::Icon::Question, ui::Buttons::YesNo,
                           ui::Answer::No}) != ui::Answer::Yes)
    return;
  const ExportOptions o = options();
  ExportOutcome outcome;
  try {
    platform::db::Connection conn = ctx_.openProject();
    // A copy, so that stockLengths is set for this run alone; the codes and the version stored
    // afterwards come from o.
    ExportOptions run = o;
    // The stock lengths are rebuilt from the building's totals: without them nothing is rebuilt.
    if (const std::string refusal = buildingTotalsRefusal(conn, Check2->isChecked()); !refusal.empty()) {
      ui::messages().show({QString(), qt(refusal), ui::Icon::Exclamation});
      return;
    }
    // A project file from before the stock-length totals has no table of them: said, and the
    // file is written without stock lengths.
    const bool stockTable = Check1->isChecked() && conn.tableExists("部位別集計定尺");
    const bool stockRows = stockTable && !conn.query("SELECT 1 FROM 部位別集計定尺 LIMIT 1").empty();
    if (Check1->isChecked() && !stockRows) {
      ui::messages().show({QString(), QStringLiteral("部位別集計定尺データがありません。定尺計算してください。"), ui::Icon::Exclamation});
      // A table without rows stops here, because the user can still run the calculation. A missing
      // table goes on and writes the file without stock lengths.
      if (stockTable) return;
    }
    if (stockRows) {
      ConcreteNames names;
      platform::db::Connection master = ctx_.openNameMaster();
      // rebuildStockTotals() takes the first name whose strength matches, so this order decides
      // between strengths that differ only in blanks.
      for (const auto r : master.query("SELECT コンクリート強度, ＭＲ名称 FROM コンクリート名称 ORDER BY コンクリート強度"))
        names.emplace_back(platform::db::asText(r[0]), platform::db::asText(r[1]));
      // This commits its own transaction before the file is written, so an export that fails later
      // leaves the rebuilt totals in the project.
      rebuildStockTotals(conn, names);
      run.stockLengths = true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    outcome = writeMeridanFile(conn, run, *path.path, shell::ui_bridge::messagePrompt());
    QApplication::restoreOverrideCursor();
  } catch (const std::exception& e) {
    // An exception may come from before the wait cursor was set; Qt ignores a restore when no
    // override is active.
    QApplication::restoreOverrideCursor();
    ui::messages().show({QString(), QString::fromStdString(shell::errorText(e)), ui::Icon::Exclamation});
    return;
  }
  // The totals asked for are missing: said, and the dialog stays open with its choices.
  if (outcome.refused) {
    ui::messages().show({QString(), qt(outcome.message), ui::Icon::Exclamation});
    return;
  }
  // The codes are kept once the export has passed its refusals; a refused one keeps the old codes.
  try {
    platform::config::IniFile ini(ctx_.iniFile);
    const std::array<std::string, 4> codes{o.buildingCode, o.concreteCode, o.formworkCode, o.rebarCode};
    for (std::size_t i = 0; i < 4; ++i) ini.write(kCodeSection, kCodeKeys[i], codes[i]);
  } catch (const std::exception&) {
    // the codes of this export are the boxes'; a settings file that cannot be written keeps its own
  }
  // Kept apart from the codes, so a failure while storing them does not also lose the version.
  try {
    platform::config::IniFile(ctx_.iniFile).write(kCodeSection, "出力バージョン初期値", o.version == Version::V7 ? "7" : "2");
  } catch (const std::exception&) {
  }
  // An outcome neither refused nor written still closes the dialog, showing its own message in
  // place of the closing one.
  if (outcome.written)
    ui::messages().show({QString(), QStringLiteral("TXT出力終了")});
  else
    ui::messages().show({QString(), qt(outcome.message)});
  accept();
}

// accept() and reject() both end here, so the folder is kept after a cancel too. An empty folder
// part leaves the stored one, and a failed write does not hold up the closing.
void dlg_OutMrd::done(int result) {
  const std::string folder = csv::screens::folderPart(imText2->text().toStdString());
  if (!folder.empty()) {
    try {
      platform::config::IniFile(ctx_.iniFile).write(kPathSection, "PATH", folder);
    } catch (const std::exception&) {
    }
  }
  QDialog::done(result);
}

}  // namespace estimator::output::meridan::screens
