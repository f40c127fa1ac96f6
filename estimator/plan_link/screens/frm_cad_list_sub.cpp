/*
 * Shows the import's detail conditions as boxes and writes them back to the project when the
 * dialog closes. The constructor builds the controls, loads the conditions into opened_ and sets
 * the controls from it; done() reads the controls back and saves them. opened_ stays as loaded,
 * while stored_ follows only a successful save, and comparing the two tells the caller whether the
 * floor destination changed.
 */
#include "estimator/plan_link/screens/frm_cad_list_sub.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace estimator::plan_link::screens {

namespace {

// Stacks the widgets in a titled box. Adding them to the box's layout also makes the box their
// parent, which is why the constructor can create them without one.
QGroupBox* group(const char* title, QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(box);
  for (QWidget* w : widgets) layout->addWidget(w);
  return box;
}

}  // namespace

Frm_CAD_List_Sub::Frm_CAD_List_Sub(platform::db::Connection& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName(QStringLiteral("Frm_CAD_List_Sub"));
  setWindowTitle(QStringLiteral("伏図ﾃﾞｰﾀ取込詳細条件"));
  Option1[0] = new QRadioButton(QStringLiteral("床１本拾い"));
  Option1[1] = new QRadioButton(QStringLiteral("資料内拾い"));
  const char* storeys[] = {"基礎階", "Ｒ階", "ＰＲ階"};
  for (std::size_t i = 0; i < 3; ++i) Check1[i] = new QCheckBox(QString::fromUtf8(storeys[i]));
  for (std::size_t i = 0; i < 3; ++i) cmbHBui[i] = new QComboBox;
  // The list position is what gets stored, so the order of the items is part of the data. The
  // first list has no 梁, so position 0 means ｽﾗﾌﾞ here but 梁 in the other two.
  cmbHBui[0]->addItems({QStringLiteral("ｽﾗﾌﾞ"), QStringLiteral("壁"), QStringLiteral("接続なし")});
  for (std::size_t i = 1; i < 3; ++i)
    cmbHBui[i]->addItems({QStringLiteral("梁"), QStringLiteral("ｽﾗﾌﾞ"), QStringLiteral("壁"), QStringLiteral("接続なし")});
  Check2[0] = new QCheckBox(QStringLiteral("礎版の下定着は梁巾加算する"));
  Check2[1] = new QCheckBox(QStringLiteral("片持スラブの上定着は梁巾加算する"));
  Check3 = new QCheckBox(QStringLiteral("部位 = Z で取込む"));
  Check9 = new QCheckBox(QStringLiteral("置スラブと梁レベルを判断して取込む"));
  Check4 = new QCheckBox(QStringLiteral("基礎、基礎柱、基礎梁をF階で取込計算"));
  Check5 = new QCheckBox(QStringLiteral("梁の重なり部分の高さで取込む"));
  Check6 = new QCheckBox(QStringLiteral("梁天端の最大高さで取込む"));
  Check7 = new QCheckBox(QStringLiteral("勾配スラブは定着で取込む"));
  Command1 = new QPushButton(QStringLiteral("閉じる"));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

  // group() stacks its widgets vertically; wrapping the three storey boxes in one widget keeps
  // them side by side.
  auto* storeyRow = new QWidget;
  auto* storeyLayout = new QHBoxLayout(storeyRow);
  storeyLayout->setContentsMargins(0, 0, 0, 0);
  for (QCheckBox* c : Check1) storeyLayout->addWidget(c);
  Frame3 = new QGroupBox(QStringLiteral("③壁拾い上下接続部位セット"));
  auto* walls = new QGridLayout(Frame3);
  walls->addWidget(new QLabel(QStringLiteral("同一芯上に壁や梁がない場合")), 0, 0, 1, 2);
  const char* lines[] = {"・上接続", "・下接続　壁あり梁なし", "　　　　　壁なし"};
  for (int i = 0; i < 3; ++i) {
    walls->addWidget(new QLabel(QString::fromUtf8(lines[i])), i + 1, 0);
    walls->addWidget(cmbHBui[static_cast<std::size_t>(i)], i + 1, 1);
  }
  // Hidden, yet its lists are still created, set and read, so the stored wall connections pass
  // through a save unchanged.
  Frame3->setVisible(false);

  auto* left = new QVBoxLayout;
  left->addWidget(group("①床データ取込先", this, {Option1[0], Option1[1]}));
  left->addWidget(group("②梁拾いで主筋を柱の外面より定着させる", this, {storeyRow}));
  left->addWidget(group("③礎版、片持スラブの定着（H22公共建築工事仕様）", this, {Check2[0], Check2[1]}));
  left->addWidget(group("④増打データ取込", this, {Check3, Check9}));
  left->addWidget(group("⑤基礎部位の集計階取込", this, {Check4}));
  left->addWidget(group("⑥柱拾い梁成（仕口ﾌｰﾌﾟ範囲）", this, {Check5}));
  auto* right = new QVBoxLayout;
  right->addWidget(group("⑦柱拾い柱高", this, {Check6}));
  right->addWidget(group("⑧床一本拾い", this, {Check7}));
  right->addWidget(Frame3);
  right->addStretch(1);
  right->addWidget(Command1, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);

  // If loading fails the error is shown and the dialog still opens, on the values opened_ was
  // constructed with.
  try {
    opened_ = import::loadDetailConditions(project_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // Both start equal, so floorDestChanged() is false until a save has gone through.
  stored_ = opened_;
  const auto& c = opened_;
  // Any code other than 1 shows as 床１本拾い. Checking one button is enough, since radio buttons with
  // the same parent exclude each other.
  Option1[c.floorDest == 1 ? 1 : 0]->setChecked(true);
  Check1[0]->setChecked(c.anchorF);
  Check1[1]->setChecked(c.anchorR);
  Check1[2]->setChecked(c.anchorPR);
  cmbHBui[0]->setCurrentIndex(c.wallTop);
  cmbHBui[1]->setCurrentIndex(c.wallBottomWithWall);
  cmbHBui[2]->setCurrentIndex(c.wallBottomNoWall);
  Check2[0]->setChecked(c.h22FootingSlab);
  Check2[1]->setChecked(c.h22Cantilever);
  Check3->setChecked(c.zBui);
  Check4->setChecked(c.foundationsOnF);
  Check5->setChecked(c.beamOverlapDepth);
  Check6->setChecked(c.beamTopHeight);
  Check7->setChecked(c.slopeByAnchorage);
  Check9->setChecked(c.judgeSlabLevel);
}

import::DetailConditions Frm_CAD_List_Sub::read() const {
  import::DetailConditions c = opened_;
  // The result began as a copy of opened_, so a condition without a control here keeps its loaded
  // value.
  c.floorDest = Option1[1]->isChecked() ? 1 : 0;
  c.anchorF = Check1[0]->isChecked();
  c.anchorR = Check1[1]->isChecked();
  c.anchorPR = Check1[2]->isChecked();
  c.wallTop = cmbHBui[0]->currentIndex();
  c.wallBottomWithWall = cmbHBui[1]->currentIndex();
  c.wallBottomNoWall = cmbHBui[2]->currentIndex();
  c.h22FootingSlab = Check2[0]->isChecked();
  c.h22Cantilever = Check2[1]->isChecked();
  c.zBui = Check3->isChecked();
  c.foundationsOnF = Check4->isChecked();
  c.beamOverlapDepth = Check5->isChecked();
  c.beamTopHeight = Check6->isChecked();
  c.slopeByAnchorage = Check7->isChecked();
  c.judgeSlabLevel = Check9->isChecked();
  return c;
}

// accept() and reject() both end here, so the button, Esc and the window's close box all save.
// saved_ is set before the attempt: a failed save is reported once and the dialog closes all the
// same.
void Frm_CAD_List_Sub::done(int r) {
  if (!saved_) {
    saved_ = true;
    try {
      const auto c = read();
      import::saveDetailConditions(project_, c);
      // Reached only when the save did not throw, so floorDest() gives what the project really
      // holds.
      stored_ = c;
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  }
  QDialog::done(r);
}

}  // namespace estimator::plan_link::screens
