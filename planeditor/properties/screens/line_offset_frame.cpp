/*
 * Keeps the two offsets and the measured face of a line member in step between the boxes and the
 * LineForm, and gives the line members' screens their common page. Typing goes through the form's
 * setOffset and the second box is read back from the form, while showing_ stops texts set by the
 * code from being taken as typing. placePage creates the frame and the length label, so it has to
 * run before showPlace.
 */
#include "planeditor/properties/screens/line_offset_frame.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "planeditor/properties/screens/pictures.h"
#include "planeditor/properties/screens/property_screen.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// The face each offset is measured from, over the two offsets.
const ScreenBox kOffsetBoxes[] = {
    {{"optOffDirect0", {0, 0, 0}}, BoxKind::Option, {}, "上面（右面）から"},
    {{"txtOffVal0", {0, 2, 0}}},
    {{"optOffDirect1", {0, 0, 1}}, BoxKind::Option, {}, "下面（左面）から"},
    {{"txtOffVal1", {0, 2, 1}}},
};
const ui::FaceText kOffsetTexts[] = {{0, 1, 0, "ずれ①"}, {0, 1, 1, "ずれ②"}, {0, 3, 0, "（斜めずれある時②を入力）", 2}};

}  // namespace

LineOffsetFrame::LineOffsetFrame(LineForm& form, QWidget* parent)
    : QGroupBox(QStringLiteral("ずれ寸法"), parent), BoxTables(this), form_(form) {
  // The boxes and captions fill rows 0 to 3 of this grid, which leaves row 4 for the picture.
  auto* l = layOutBoxes(new QGridLayout(this), {}, kOffsetBoxes, kOffsetTexts)[0];
  for (int i = 0; i < 2; ++i) {
    const auto at = static_cast<std::size_t>(i);
    txtOffVal[at] = numberAt(indexed("txtOffVal", at));
    connect(txtOffVal[at], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (showing_) return;
      form_.setOffset(i, t.toStdString());
      // Only a changed text is written back: writing moves the cursor of the box typed in.
      const QString second = QString::fromStdString(form_.offsets[1]);
      if (txtOffVal[1]->text() != second) {
        showing_ = true;
        txtOffVal[1]->setText(second);
        showing_ = false;
      }
    });
  }
  auto* faces = optionGroup("optOffDirect", optOffDirect);
  // For a beam imgOffset stays null, so later uses test it first.
  if (form.kind() != model::member::kBeam) {
    imgOffset = new OffsetPicture(this);
    l->addWidget(imgOffset, 4, 0, 1, 2, Qt::AlignLeft);
  }
  connect(faces, &QButtonGroup::idClicked, this, [this](int i) {
    // idClicked reports clicks but not setChecked, so showing a mixed face does not overwrite it;
    // -1 stays in the form until the user picks a face.
    form_.line().OffDirect = static_cast<model::member::I2>(i);
    if (imgOffset) imgOffset->setFace(i);
  });
}

void LineOffsetFrame::showValues() {
  // Without the flag, setting the first box would run its textChanged handler, and setOffset could
  // change the second offset before it is shown.
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    txtOffVal[i]->setText(QString::fromStdString(form_.offsets[i]));
    // A mixed face (-1) checks neither option.
    optOffDirect[i]->setAutoExclusive(false);
    optOffDirect[i]->setChecked(form_.line().OffDirect == static_cast<int>(i));
    optOffDirect[i]->setAutoExclusive(true);
  }
  txtOffVal[1]->setEnabled(!form_.isArc());
  if (imgOffset) imgOffset->setFace(form_.line().OffDirect);
  showing_ = false;
}

void LineOffsetFrame::store() {
  // Writes both texts straight into the form without setOffset, so the first offset is not carried
  // into the second here.
  for (std::size_t i = 0; i < 2; ++i) form_.offsets[i] = txtOffVal[i]->text().toStdString();
}

LineMemberScreen::LineMemberScreen(std::unique_ptr<LineForm> form, const QString& caption, const QString& sectionLabel,
                                   int enterKey, QWidget* parent)
    : PropertyScreen(std::move(form), caption, sectionLabel, enterKey, parent) {}

QWidget* LineMemberScreen::placePage(QVBoxLayout*& layout) {
  // The page gets SSTabInf as its parent but is not added as a tab here; that is left to the
  // caller, which also receives the layout to put more rows below the frame.
  auto* page = new QWidget(SSTabInf);
  layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("部材寸法："), page));
  lblSpLeng = new QLabel(QStringLiteral("XXXX"), page);  // an area shows no length
  lblSpLeng->setObjectName("lblSpLeng");
  row->addWidget(lblSpLeng);
  row->addStretch(1);
  layout->addLayout(row);
  shift = new LineOffsetFrame(line(), page);
  return page;
}

void LineMemberScreen::showPlace() {
  shift->showValues();
  // In area mode the label keeps the text it was built with.
  if (!line().areaMode()) lblSpLeng->setText(QString::number(roundHalfEven(line().length), 'f', 0));
}

bool LineMemberScreen::chooseSection(int item) {
  // pick returns a text when it refuses the item and nothing when it accepts it; a refusal is
  // shown to the user and reported as false.
  if (const auto refusal = line().pick(item)) {
    ui::messages().show({QString::fromUtf8(kSectionTitle), qt(*refusal), ui::Icon::Exclamation});
    return false;
  }
  return true;
}

}  // namespace planeditor::properties::screens
