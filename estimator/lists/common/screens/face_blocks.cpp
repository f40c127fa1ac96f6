/*
 * Makes the blocks, labels and rows of boxes of a face. FaceBlocks parents what it makes to the
 * owner and remembers the titled blocks. BoxRows takes its labels from a FaceBlocks and its boxes
 * from the face's callback, and each call fills one grid row and moves down, so the order of the
 * calls is the order on screen. A filter object on the guidance label works out its least height
 * again when its size or font changes.
 */
#include "estimator/lists/common/screens/face_blocks.h"

#include <QEvent>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

namespace estimator::lists::common::screens {

QLabel* FaceBlocks::label(const char* text) const { return new QLabel(QString::fromUtf8(text), &owner_); }

QGroupBox* FaceBlocks::block(const char* title) {
  auto* b = new QGroupBox(QString::fromUtf8(title), &owner_);
  headers_.push_back(b);
  return b;
}

QLabel* FaceBlocks::seqPanel() const {
  auto* seq = new QLabel(&owner_);
  seq->setObjectName(QStringLiteral("SSPnl_SEQ"));
  seq->setMinimumWidth(50);
  seq->setFrameShape(QFrame::Panel);
  seq->setFrameShadow(QFrame::Sunken);
  return seq;
}

QGroupBox* FaceBlocks::guideBlock(QLabel*& guide, int minimumWidth) {
  QGroupBox* b = block("ｶﾞｲﾀﾞﾝｽ表示");
  auto* layout = new QVBoxLayout(b);
  guide = new QLabel(&owner_);
  guide->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  guide->setWordWrap(true);
  guide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  guide->setMinimumWidth(minimumWidth);
  guide->setMinimumHeight(80);
  layout->addWidget(guide, 1);
  return b;
}

namespace {

// Sets the label's least height from its texts whenever its width changes.
class TallestText : public QObject {
 public:
  TallestText(QLabel& label, QStringList texts) : QObject(&label), label_(label), texts_(std::move(texts)) {
    setObjectName(QStringLiteral("tallestGuidance"));
    label.installEventFilter(this);
    hold();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange) hold();
    return false;
  }

 private:
  void hold() {
    const QMargins frame = label_.contentsMargins();
    // The frame and the margin come off both sides, and at least 1 pixel is left to wrap in: a
    // label 200 wide with margin 4 and no contents margins wraps at 192.
    const int width = std::max(1, label_.width() - frame.left() - frame.right() - 2 * label_.margin());
    const QFontMetrics fm(label_.font());
    int tallest = fm.lineSpacing();
    for (const QString& t : texts_)
      tallest = std::max(tallest, fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, t).height());
    const int height = tallest + frame.top() + frame.bottom() + 2 * label_.margin();
    // A new least height can resize the label and so bring hold() back; at the same width it then
    // finds the same height and stops.
    if (label_.minimumHeight() != height) label_.setMinimumHeight(height);
  }

  QLabel& label_;
  QStringList texts_;
};

}  // namespace

void holdTallestGuidance(QLabel& guide, const QStringList& texts) {
  // An earlier holder goes first, or two of them would set the least height in turn from different
  // texts.
  delete guide.findChild<QObject*>(QStringLiteral("tallestGuidance"), Qt::FindDirectChildrenOnly);
  new TallestText(guide, texts);
}

void BoxRows::head(std::initializer_list<const char*> captions) {
  int col = 2;
  for (const char* h : captions) grid_->addWidget(blocks_.label(h), row_, col++);
  ++row_;
}

std::vector<QWidget*> BoxRows::line(const char* group, const char* sub, std::initializer_list<const char*> controls) {
  QLabel* g = blocks_.label(group);
  QLabel* s = blocks_.label(sub);
  grid_->addWidget(g, row_, 0);
  grid_->addWidget(s, row_, 1);
  int col = 2;
  for (const char* c : controls) {
    // A null control still uses up its column: a box, a null and a box stand in columns 2 and 4.
    if (c) grid_->addWidget(makeBox_(c), row_, col);
    ++col;
  }
  ++row_;
  return {g, s};
}

void BoxRows::single(const char* caption, const char* control, const char* note) {
  grid_->addWidget(blocks_.label(caption), row_, 0, 1, 2);
  grid_->addWidget(makeBox_(control), row_, 2);
  if (*note) grid_->addWidget(blocks_.label(note), row_, 3, 1, -1);
  ++row_;
}

}  // namespace estimator::lists::common::screens
