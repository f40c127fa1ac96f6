#include "estimator/project/archives/screens/folder_box.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <system_error>

#include "estimator/project/file_error_text.h"
#include "platform/text/utf8_path.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace fs = std::filesystem;

// The click whose press has just left the box: its press and release, and those of a second
// click on the same control that makes it a double click, reach no control of the screen. Armed
// as the box is left; disarmed after the event that left it when that was no press (a wheel), and
// at the next press elsewhere or after a double click's time.
class FolderBox::ClickAfterLeaving : public QObject {
 public:
  explicit ClickAfterLeaving(QWidget* window, QObject* parent) : QObject(parent), window_(window) {}
  ~ClickAfterLeaving() override { stop(); }

  void arm() {
    stop();
    armed_ = true;
    qApp->installEventFilter(this);
    QMetaObject::invokeMethod(this, [this] { if (armed_) stop(); }, Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
      return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !window_ || w->window() != window_) return false;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      if (armed_) {
        armed_ = false;
        pressedOn_ = w;
        pressed_.start();
        return true;
      }
      if (w == pressedOn_ && pressed_.isValid() && pressed_.elapsed() <= QApplication::doubleClickInterval()) return true;
      stop();
      return false;
    }
    if (armed_) return false;
    return type == QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
  }

 private:
  void stop() {
    armed_ = false;
    pressed_.invalidate();
    pressedOn_ = nullptr;
    if (qApp) qApp->removeEventFilter(this);
  }
  QPointer<QWidget> window_;
  bool armed_ = false;
  QPointer<QWidget> pressedOn_;
  QElapsedTimer pressed_;
};

FolderBox::FolderBox(QLineEdit* box, std::function<void(const fs::path&)> list, std::vector<QWidget*> passing)
    : QObject(box), box_(box), list_(std::move(list)), passing_(std::move(passing)),
      click_(new ClickAfterLeaving(box->window(), this)) {
  box_->installEventFilter(this);
}

FolderBox::~FolderBox() = default;

void FolderBox::readAsLeft() {
  if (everRead_ && box_->text().trimmed() == read_) return;
  // A folder said wrong gets the cursor back, for the path to be put right.
  if (!read()) {
    QPointer<QLineEdit> box = box_;
    QMetaObject::invokeMethod(
        box_, [box] { if (box) box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
  }
}

bool FolderBox::read() {
  const QString folder = box_->text().trimmed();
  read_ = folder;
  everRead_ = true;
  if (folder.isEmpty()) {
    list_({});
    return true;
  }
  const fs::path path = platform::text::utf8Path(folder.toStdString());
  QString why;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) {
    why = QStringLiteral("読込先のフォルダ「%1」がありません。").arg(folder);
  } else if (ec) {
    why = QStringLiteral("読込先のフォルダ「%1」を読めません。\n").arg(folder) + QString::fromStdString(fileErrorText(ec, path));
  } else if (!fs::is_directory(st)) {
    why = QStringLiteral("読込先「%1」はフォルダではありません。").arg(folder);
  } else {
    try {
      list_(path);
      return true;
    } catch (const std::exception& e) {
      why = QStringLiteral("読込先のフォルダ「%1」を読めません。\n").arg(folder) + QString::fromStdString(fileErrorText(e));
    }
  }
  list_({});
  ui::refuse(why);
  return false;
}

bool FolderBox::readIfChanged() {
  if (everRead_ && box_->text().trimmed() == read_) return false;
  read();
  return true;
}

bool FolderBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // The folder typed is read; the screen's buttons are not pressed by it.
    read();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    // A text dropped from elsewhere while the cursor is not in the box: no leaving follows, so it
    // is read once the box holds it.
    if (!box_->hasFocus() && static_cast<QDropEvent*>(event)->source() != box_)
      QMetaObject::invokeMethod(this, [this] { readAsLeft(); }, Qt::QueuedConnection);
    return false;
  }
  if (event->type() == QEvent::FocusOut) {
    // A pop-up, a message box or another window taking the focus is no leaving of the box; nor is
    // the screen closing (the focus going nowhere in it).
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
    QWidget* now = QApplication::focusWidget();
    if (!now || now->window() != box_->window()) return false;
    // A click on a button that does without the list (ｷｬﾝｾﾙ, 参照) leaves the box to that button;
    // Tab onto it is leaving the box.
    if (reason == Qt::MouseFocusReason && std::find(passing_.begin(), passing_.end(), now) != passing_.end()) return false;
    if (everRead_ && box_->text().trimmed() == read_) return false;
    readAsLeft();
    // The click that left the box only lists the folder: nothing the user has not yet seen is
    // ticked, read or restored by it.
    if (reason == Qt::MouseFocusReason) click_->arm();
  }
  return false;
}

}  // namespace estimator::project::archives::screens
