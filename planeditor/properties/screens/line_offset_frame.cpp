#include "planeditor/properties/screens/line_offset_frame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "planeditor/properties/screens/property_screen.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"

namespace planeditor::properties::screens {

LineOffsetFrame::LineOffsetFrame(LineForm& form, QWidget* parent)
    : QGroupBox(QStringLiteral("ずれ寸法"), parent), form_(form) {
  auto* l = new QGridLayout(this);
  auto* faces = new QButtonGroup(this);
  const QString faceNames[] = {QStringLiteral("上面（右面）から"), QStringLiteral("下面（左面）から")};
  const QString offNames[] = {QStringLiteral("ずれ①"), QStringLiteral("ずれ②")};
  for (int i = 0; i < 2; ++i) {
    const auto at = static_cast<std::size_t>(i);
    optOffDirect[at] = new QRadioButton(faceNames[i], this);
    optOffDirect[at]->setObjectName(QStringLiteral("optOffDirect%1").arg(i));
    faces->addButton(optOffDirect[at], i);
    l->addWidget(optOffDirect[at], 0, i);
    l->addWidget(new QLabel(offNames[i], this), 1, i);
    txtOffVal[at] = numberBox(this, QStringLiteral("txtOffVal%1").arg(i), int(ui::InputType::SignedDecimal));
    l->addWidget(txtOffVal[at], 2, i);
    connect(txtOffVal[at], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (showing_) return;
      form_.setOffset(i, t.toStdString());
      showing_ = true;
      txtOffVal[1]->setText(QString::fromStdString(form_.offsets[1]));
      showing_ = false;
    });
  }
  l->addWidget(new QLabel(QStringLiteral("（斜めずれある時②を入力）"), this), 3, 0, 1, 2);
  connect(faces, &QButtonGroup::idClicked, this, [this](int i) { form_.line().OffDirect = static_cast<model::member::I2>(i); });
}

void LineOffsetFrame::showValues() {
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    txtOffVal[i]->setText(QString::fromStdString(form_.offsets[i]));
    // A mixed face (-1) checks neither option.
    optOffDirect[i]->setAutoExclusive(false);
    optOffDirect[i]->setChecked(form_.line().OffDirect == static_cast<int>(i));
    optOffDirect[i]->setAutoExclusive(true);
  }
  txtOffVal[1]->setEnabled(!form_.isArc());
  showing_ = false;
}

void LineOffsetFrame::store() {
  for (std::size_t i = 0; i < 2; ++i) form_.offsets[i] = txtOffVal[i]->text().toStdString();
}

}  // namespace planeditor::properties::screens
