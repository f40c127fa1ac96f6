#include "planeditor/shell/frm_opt_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/model/plan_files/plan_data.h"
#include "ui/services/message_service.h"

namespace planeditor::shell {

frmOptEnterKey::frmOptEnterKey(model::EditorContext& context, QWidget* parent)
    : QDialog(parent), context_(context), options_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("frmOptEnterKey"));
  setWindowTitle(QStringLiteral("プロパティ画面設定"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("プロパティ画面の確定ボタン割り当て"), this);
  auto* column = new QVBoxLayout(frame);
  const char* captions[] = {"Enter　キーに割り当てる", "F5　キーに割り当てる", "割り当てない"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    options_->addButton(option, i);
    column->addWidget(option);
  }
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("確定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &frmOptEnterKey::confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  choose(context_.dispSet.enterKey);
}

void frmOptEnterKey::choose(int option) {
  if (auto* b = options_->button(option)) b->setChecked(true);
}

void frmOptEnterKey::confirm() {
  context_.dispSet.enterKey = options_->checkedId() < 0 ? 0 : options_->checkedId();
  // The plan's settings hold the key too: a later confirm of them must not bring the old one back.
  model::plan_files::planSettings(context_).plan.draw.enterKey = static_cast<std::int16_t>(context_.dispSet.enterKey);
  if (const auto failed = model::saveCurSetting(context_))
    ui::messages().show({"", QString::fromStdString(*failed), ui::Icon::Exclamation});
  accept();
}

frmOptIDSearch::frmOptIDSearch(model::EditorContext& context, commands::IdSearch& search,
                               commands::DrawingControl& plan, QWidget* parent)
    : QDialog(parent), context_(context), search_(search), plan_(plan), kinds_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("frmOptIDSearch"));
  setWindowTitle(QStringLiteral("ＩＤ検索"));
  auto* layout = new QVBoxLayout(this);
  auto* kindRow = new QGridLayout;
  const std::pair<const char*, int> kinds[] = {{"独立基礎", 1}, {"連続基礎", 2}, {"礎版", 3}, {"床", 4}, {"柱", 5},
                                               {"梁", 7},       {"壁", 8},       {"ﾊﾟﾗﾍﾟｯﾄ", 9}, {"階段", 10}};
  int i = 0;
  for (const auto& [caption, kind] : kinds) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setCheckable(true);
    kinds_->addButton(b, kind);
    kindRow->addWidget(b, i / 5, i % 5);
    ++i;
  }
  kinds_->button(1)->setChecked(true);
  layout->addLayout(kindRow);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(new QLabel(QStringLiteral("ＩＤ番号"), this));
  id_ = new QLineEdit(this);
  idRow->addWidget(id_);
  layout->addLayout(idRow);
  auto* buttons = new QHBoxLayout;
  auto* find = new QPushButton(QStringLiteral("検索"), this);
  auto* close = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addWidget(find);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(find, &QPushButton::clicked, this, &frmOptIDSearch::search);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptIDSearch::setKind(int kind) {
  if (auto* b = kinds_->button(kind)) b->setChecked(true);
}

void frmOptIDSearch::setIdText(const QString& text) { id_->setText(text); }

void frmOptIDSearch::search() {
  const auto result = search_.search(context_, kinds_->checkedId(), id_->text().trimmed().toStdString());
  if (result.shown)
    plan_.redraw();
  else
    ui::messages().show({"", QString::fromStdString(result.message), ui::Icon::Information});
}

}  // namespace planeditor::shell
