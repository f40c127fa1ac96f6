#include "estimator/project/manager_dialogs/check_lists.h"

#include "estimator/shell/codingsheet/sheet_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/config/ini_file.h"
#include "estimator/project/manager_dialogs/grid_styles.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager_dialogs {

namespace {

using shell::window_helpers::qt;

constexpr int kCheckListMinimumRows = 31;

}  // namespace

CheckList::CheckList(const QString& formName, const QString& caption, platform::db::Connection& basicInfo,
                     std::string folder, const QString& folderText, std::filesystem::path layoutFile,
                     SessionLiveness live, QWidget* parent)
    : QDialog(parent),
      conn_(basicInfo),
      folder_(std::move(folder)),
      layoutFile_(std::move(layoutFile)),
      live_(std::move(live)) {
  build(formName, caption, folderText);
}

CheckList::CheckList(const QString& formName, const QString& caption, platform::db::Connection& basicInfo,
                     std::string folder, const QString& folderText, OwnSort own, SessionLiveness live, QWidget* parent)
    : QDialog(parent), conn_(basicInfo), folder_(std::move(folder)), live_(std::move(live)), own_(own) {
  build(formName, caption, folderText);
}

void CheckList::build(const QString& formName, const QString& caption, const QString& folderText) {
  setObjectName(formName);
  setWindowTitle(caption);
  imText2 = new QLineEdit(QStringLiteral("データ場所：") + folderText, this);
  imText2->setObjectName(QStringLiteral("imText2"));
  imText2->setReadOnly(true);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(5);
  const char* headers[] = {"", "管理番号", "工事名称", "更新日付", "編集状況"};
  const double widths[] = {4, 12, 30, 11, 8};
  for (int c = 1; c <= 5; ++c) {
    vaSpread1->setHeaderText(c, QString::fromUtf8(headers[c - 1]));
    vaSpread1->setColumnWidthChars(c, widths[c - 1]);
  }
  cmdAllCheck = new QPushButton(QStringLiteral("全選択"), this);
  cmdAllClear = new QPushButton(QStringLiteral("全解除"), this);
  cmdOK = new QPushButton(QStringLiteral("ＯＫ"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdAllCheck);
  buttons->addWidget(cmdAllClear);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  body_ = new QVBoxLayout(this);
  body_->addWidget(imText2);
  body_->addWidget(vaSpread1, 1);
  body_->addLayout(buttons);
  resize(720, 520);
  connect(cmdAllCheck, &QPushButton::clicked, this, [this] { tickAll(true); });
  connect(cmdAllClear, &QPushButton::clicked, this, [this] { tickAll(false); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c >= 2) headerClick(c);
  });
  CheckListRead();
}

void CheckList::CheckListRead() {
  try {
    rows_ = BukkenList_Query(conn_, folder_, live_, filter_);
  } catch (const std::exception& e) {
    rows_.clear();
    ui::messages().show({QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"), QString::fromUtf8(e.what()), ui::Icon::Critical});
  }
  if (own_) {
    // Every fill lists the newest first; the clicks' own orders stay for the next click.
    ownColumn_ = 0;
    sortOwn();
    render();
    if (!rows_.empty()) vaSpread1->setActiveCell({1, 1});
    return;
  }
  const platform::config::IniFile ini(layoutFile_);
  sort_ = readSortState(ini);
  // The stored sort is replayed as the project list replays it, and what the replay leaves is
  // stored as a header click stores it (the list and the other check list start from it).
  if (sort_.click(sort_.lastColumn)) {
    sortProjectRows(rows_, sort_.lastColumn, sort_.order(sort_.lastColumn));
    writeSortState(ini, sort_);
  }
  render();
  if (!rows_.empty()) vaSpread1->setActiveCell({1, 1});
}

void CheckList::setFilter(ProjectListFilter filter) {
  filter_ = std::move(filter);
  CheckListRead();
}

void CheckList::sortOwn() {
  sortProjectRows(rows_, 2, 1);
  if (ownColumn_ == 0) sortProjectRows(rows_, 3, 2);
  else sortProjectRows(rows_, ownColumn_, ownOrders_[ownColumn_]);
}

void CheckList::render() {
  const ui::Grid::RedrawOff off(*vaSpread1);
  const int n = static_cast<int>(rows_.size());
  vaSpread1->setRowCount(std::max(own_ ? own_->minimumRows : kCheckListMinimumRows, n));
  const ui::Block all = ui::Block::rows(1, vaSpread1->rowCount());
  vaSpread1->resetStyle(all);
  vaSpread1->clearText(all, true);
  vaSpread1->setStyle(all, listTextStyle(Qt::AlignLeft | Qt::AlignVCenter));
  const ui::CellStyle tick = tickStyle();
  for (int i = 0; i < n; ++i) {
    vaSpread1->setStyle(ui::Block::cell(i + 1, 1), tick);
    vaSpread1->setText(i + 1, 1, QStringLiteral("0"));
    for (int c = 1; c <= 4; ++c) vaSpread1->setText(i + 1, c + 1, qt(rows_[i].column(c)));
  }
  CheckListColorRead();
}

void CheckList::CheckListColorRead() {
  const ui::Grid::RedrawOff off(*vaSpread1);
  vaSpread1->setBackColour(ui::Block::rows(1, vaSpread1->rowCount()), palette().color(QPalette::Base));
  std::vector<std::string> names;
  for (const auto& r : rows_) names.push_back(r.name);
  try {
    const auto colours = BukkenColorRead(conn_, folder_, names);
    for (std::size_t i = 0; i < colours.size(); ++i)
      if (colours[i]) vaSpread1->setBackColour(ui::Block::rows(int(i) + 1, int(i) + 1), shell::codingsheet::colourOfNumber(static_cast<std::int32_t>(*colours[i])));
  } catch (const std::exception& e) {
    ui::messages().show({QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"), QString::fromUtf8(e.what()), ui::Icon::Critical});
  }
}

void CheckList::headerClick(int c) {
  // The ticks stay with their projects.
  const std::vector<std::string> kept = ticked();
  const int col = c - 1;
  if (own_) {
    if (col < 1 || col > 4) return;
    ownOrders_[col] = ownOrders_[col] == 1 ? 2 : 1;
    ownColumn_ = col;
    sortOwn();
  } else if (sort_.click(col)) {
    sortProjectRows(rows_, col, sort_.order(col));
  }
  render();
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (std::find(kept.begin(), kept.end(), rows_[i].name) != kept.end()) vaSpread1->setText(i + 1, 1, QStringLiteral("1"));
  if (!own_) writeSortState(platform::config::IniFile(layoutFile_), sort_);
}

std::vector<std::string> CheckList::ticked() const {
  std::vector<std::string> out;
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (vaSpread1->text(i + 1, 1) == QLatin1String("1") && !rows_[i].name.empty()) out.push_back(rows_[i].name);
  return out;
}

void CheckList::tickAll(bool on) {
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    vaSpread1->setText(i + 1, 1, on ? QStringLiteral("1") : QStringLiteral("0"));
}

Frm_MoveSelect::Frm_MoveSelect(platform::db::Connection& basicInfo, std::string folder, const QString& folderText,
                               std::filesystem::path layoutFile, SessionLiveness live, QWidget* parent)
    : CheckList(QStringLiteral("Frm_MoveSelect"), QStringLiteral("一括移動選択"), basicInfo, std::move(folder), folderText,
                std::move(layoutFile), std::move(live), parent) {
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    marks_ = ticked();
    accept();
  });
}

Frm_DELETE2::Frm_DELETE2(operations::ProjectDelete& op, platform::db::Connection& basicInfo, std::string folder,
                         const QString& folderText, std::filesystem::path layoutFile, SessionLiveness live,
                         QWidget* parent)
    : CheckList(QStringLiteral("Frm_DELETE2"), QStringLiteral("一括削除"), basicInfo, std::move(folder), folderText,
                std::move(layoutFile), std::move(live), parent),
      op_(op) {
  auto* Frame1 = new QGroupBox(this);
  Option1 = new QRadioButton(QStringLiteral("退避ﾌｫﾙﾀﾞへ移動する"), Frame1);
  Option2 = new QRadioButton(QStringLiteral("削除する"), Frame1);
  Option1->setChecked(true);
  auto* options = new QHBoxLayout(Frame1);
  options->addWidget(Option1);
  options->addWidget(Option2);
  options->addStretch(1);
  body()->insertWidget(2, Frame1);
  connect(cmdOK, &QPushButton::clicked, this, &Frm_DELETE2::ok);
}

void Frm_DELETE2::ok() {
  const bool trash = Option1->isChecked();
  const QString question = trash ? QStringLiteral("選択されたファイルを退避してもよろしいですか")
                                 : QStringLiteral("選択されたファイルを削除してもよろしいですか");
  if (ui::messages().show({QString(), question, ui::Icon::Exclamation, ui::Buttons::YesNo}) != ui::Answer::Yes) return;
  {
    const shell::codingsheet::BusyCursor busy;
    result_ = op_.bulk(ticked(), trash ? operations::DeleteWay::Trash : operations::DeleteWay::Delete);
  }
  accept();
}

}  // namespace estimator::project::manager_dialogs
