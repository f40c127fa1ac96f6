#include "estimator/project/archives/screens/folder_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <system_error>

#include "estimator/project/file_error_text.h"
#include "platform/text/utf8_path.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace fs = std::filesystem;

FolderBox::FolderBox(QLineEdit* box, std::function<void(const fs::path&)> list, std::vector<QWidget*> passing)
    : QObject(box), box_(box), list_(std::move(list)), passing_(std::move(passing)) {
  box_->installEventFilter(this);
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
    // A folder said wrong gets the cursor back, for the path to be put right.
    if (!read()) {
      QPointer<QLineEdit> box = box_;
      QMetaObject::invokeMethod(
          box_, [box] { if (box) box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
  }
  return false;
}

}  // namespace estimator::project::archives::screens
