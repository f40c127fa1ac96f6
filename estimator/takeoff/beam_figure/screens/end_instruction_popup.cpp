/*
 * Builds a dialog that offers the end instructions of a layout as clickable panels and hands back
 * the code of the one picked. The constructor takes the options from endOptions, lights the panel
 * of the current code and tags each panel with its option's index. A mouse release on a panel
 * reaches eventFilter, which reads that index and passes it to choose; choose stores the code and
 * accepts the dialog. The 戻 button rejects it, leaving the chosen code unset.
 */
#include "estimator/takeoff/beam_figure/screens/end_instruction_popup.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;

namespace {

// The picture of a choice: the column (or the girder a small beam meets) with the beam at the
// face or centre the code names; along X the beam moves across, along Y up and down.
class EndPicture : public QWidget {
 public:
  EndPicture(QWidget* parent, std::string code, bool small) : QWidget(parent), code_(std::move(code)), small_(small) {
    setFixedSize(96, 72);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    // Position 0, 1 or 2 along the direction the code moves in: L and U come first, M and C are
    // the middle, and other codes take the last.
    const int at = code_ == "L" || code_ == "U" ? 0 : code_ == "M" || code_ == "C" ? 1 : 2;
    if (small_) {
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(36, 4, 24, 64);  // the girder
      p.setBrush(QColor(120, 160, 220));
      // The beam's right edge stays on the girder's left side at x = 36; only its height changes,
      // with its top at y = 8, 28 or 48.
      p.drawRect(4, 8 + at * 20, 32, 14);
      return;
    }
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(30, 10, 52, 52);  // the column
    p.setBrush(QColor(120, 160, 220));
    // U, C and D shift the beam down the column (top at 12, 29 or 46). The other codes keep it at
    // mid-height and lengthen it instead, so its right end lies at x = 30, 50 or 70 against a
    // column that starts at 30.
    if (code_ == "U" || code_ == "C" || code_ == "D") p.drawRect(4, 12 + at * 17, 40, 14);
    else p.drawRect(4, 29, 26 + at * 20, 14);
  }

 private:
  std::string code_;
  bool small_;
};

}  // namespace

EndInstructionPopUp::EndInstructionPopUp(int layout, int end, const std::string& current, QWidget* parent)
    : QDialog(parent), options_(endOptions(layout)) {
  setObjectName(QStringLiteral("Frm_H3_Sub3"));
  setWindowTitle(qt(endCaption(end)));
  lit_ = litOption(options_, current);
  auto* v = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const EndOption& o = options_[i];
    const bool none = o.picture.empty();
    auto* panel = new QFrame(this);
    // The option without a picture is named pic(6) whatever its index, and sits apart in the
    // fourth column of the second row; the others fill rows of three.
    panel->setObjectName(QStringLiteral("pic(%1)").arg(none ? 6 : int(i)));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(int(i) == lit_ ? QColor(255, 255, 128) : QColor(240, 240, 240)));
    auto* pv = new QVBoxLayout(panel);
    pv->addWidget(new QLabel(qt(o.caption), panel));
    if (!none) pv->addWidget(new EndPicture(panel, o.code, layout >= 2));
    auto* letter = new QLabel(qt(o.letter) + QStringLiteral(" ") + qt(o.text), panel);
    pv->addWidget(letter);
    panel->installEventFilter(this);
    // The index is both the panel's mark for eventFilter and the value choose receives, so it must
    // stay the position in options_.
    panel->setProperty("option", int(i));
    grid->addWidget(panel, none ? 1 : int(i) / 3, none ? 3 : int(i) % 3);
  }
  v->addLayout(grid);
  auto* back = new QPushButton(QStringLiteral("戻  る"), this);
  back->setObjectName(QStringLiteral("cmd(0)"));
  back->setAutoDefault(false);
  connect(back, &QPushButton::clicked, this, &QDialog::reject);
  v->addWidget(back, 0, Qt::AlignRight);
  // Labels and pictures inside a panel let the mouse through, so a click on them arrives at the
  // panel that carries the filter. QLabel is itself a QFrame, hence the property test that leaves
  // only the panels.
  for (QFrame* f : findChildren<QFrame*>())
    if (f->property("option").isValid())
      for (QWidget* w : f->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool EndInstructionPopUp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched->property("option").isValid()) {
    choose(watched->property("option").toInt());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void EndInstructionPopUp::choose(int option) {
  // An index out of range leaves the dialog open and the choice unset.
  if (option < 0 || option >= int(options_.size())) return;
  chosen_ = options_[std::size_t(option)].code;
  accept();
}

}  // namespace estimator::takeoff::beam_figure::screens
