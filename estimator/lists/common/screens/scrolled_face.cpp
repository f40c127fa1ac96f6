#include "estimator/lists/common/screens/scrolled_face.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace estimator::lists::common::screens {

namespace {

const char* const kAreaName = "PicDspArea";

// The panel never asks for less than the design size, so the scroll area keeps it at least
// that large and scrolls it in a smaller window; it asks for its opening size.
class FacePanel : public QWidget {
 public:
  FacePanel(QSize design, QWidget* parent) : QWidget(parent), design_(design) {}
  QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(design_); }
  QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(design_).expandedTo(open_); }
  void setOpenSize(QSize size) {
    open_ = size;
    updateGeometry();
  }

 private:
  QSize design_;
  QSize open_;
};

// Asks for room for the whole panel, so that a window sized to its contents (a frame's child
// window on opening) shows the face without bars.
class FaceScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    return widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
  }
};

}  // namespace

QWidget* scrolledFace(QWidget& face, QSize designTwips) {
  const QSize design(designTwips.width() / kFaceTwipsPerPixel, designTwips.height() / kFaceTwipsPerPixel);
  auto* outer = new QVBoxLayout(&face);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* area = new FaceScrollArea(&face);
  area->setObjectName(QString::fromLatin1(kAreaName));
  area->setFrameShape(QFrame::NoFrame);
  area->setFocusPolicy(Qt::NoFocus);
  area->setWidgetResizable(true);
  area->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll"));
  area->verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
  // The bars move 300 twips a step.
  area->horizontalScrollBar()->setSingleStep(300 / kFaceTwipsPerPixel);
  area->verticalScrollBar()->setSingleStep(300 / kFaceTwipsPerPixel);
  auto* panel = new FacePanel(design, area);
  panel->setObjectName(QStringLiteral("PicDspPanel"));
  area->setWidget(panel);
  outer->addWidget(area);
  // The Enter orders move the focus by code, often to a box outside the visible part of a
  // scrolled face: bring it into view, as moving with Tab does. The focus also moves while the
  // face is being destroyed, when the area is no longer a scroll area: qobject_cast, not a
  // cast, tells.
  QObject::connect(qApp, &QApplication::focusChanged, area, [guard = QPointer<QWidget>(area)](QWidget*, QWidget* now) {
    auto* scroll = qobject_cast<QScrollArea*>(guard.data());
    if (!scroll || !now || !scroll->widget() || !scroll->widget()->isAncestorOf(now)) return;
    scroll->ensureWidgetVisible(now, 10, 10);
  });
  return panel;
}

void openFaceAt(QWidget& face, QSize openTwips) {
  QSize size(openTwips.width() / kFaceTwipsPerPixel, openTwips.height() / kFaceTwipsPerPixel);
  if (QScrollArea* area = faceScrollArea(face); area && area->widget()) {
    // The frame sizes a child window to what it asks for, as far as the frame has room.
    if (auto* panel = dynamic_cast<FacePanel*>(area->widget())) panel->setOpenSize(size);
    size = size.expandedTo(area->widget()->minimumSizeHint());
  }
  face.resize(size);
}

QScrollArea* faceScrollArea(const QWidget& face) {
  return face.findChild<QScrollArea*>(QString::fromLatin1(kAreaName), Qt::FindDirectChildrenOnly);
}

}  // namespace estimator::lists::common::screens
