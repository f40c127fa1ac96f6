#pragma once
// A dialog service for the tests of items that ask for files and folders and open their own
// dialogs: the file and folder dialogs answer from queues (an empty queue cancels) and keep what
// they were asked, and every own dialog runs for real and is handed to its driver once it is up
// (closed after it, when the driver left it open).
#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

#include "ui/services/dialog_service.h"
#include "ui/services/service_scope.h"

namespace tests {

class DrivenDialogs : public ::ui::DialogService {
 public:
  DrivenDialogs() : scope_(*this) {}
  std::deque<QString> opens, saves, folders;
  QStringList folderStarts;  // where each folder dialog started
  std::deque<::ui::FileRequest> openRequests, saveRequests;
  std::map<QString, std::function<void(QDialog&)>> drivers;
  QStringList ran;

  QString openFile(const ::ui::FileRequest& r) override {
    openRequests.push_back(r);
    return next(opens);
  }
  QString saveFile(const ::ui::FileRequest& r) override {
    saveRequests.push_back(r);
    return next(saves);
  }
  QString chooseFolder(const QString&, const QString& start, QWidget*) override {
    folderStarts.push_back(start);
    return next(folders);
  }
  std::optional<QColor> chooseColour(const QColor&, QPoint, QWidget*) override { return std::nullopt; }
  std::optional<QString> choosePrinter(const ::ui::PrinterRequest&) override { return std::nullopt; }

 protected:
  std::any runDialog(const QString& name, const std::function<std::any()>& show) override {
    ran << name;
    QTimer::singleShot(0, [this, name] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (const auto d = drivers.find(name); d != drivers.end()) d->second(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    return show();
  }

 private:
  static QString next(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
  ::ui::ServiceScope<::ui::DialogService> scope_;
};

}  // namespace tests
