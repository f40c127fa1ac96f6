#pragma once
// A Qt device whose bytes go on into a whole-file write of the target (platform/files): a PDF
// writer, or any other Qt writer of a file, given it writes as every file the programs hand on is
// written, under a temporary name beside the target, made exclusively and never through a link,
// with the group's rights of a folder its group may write; the target's name is taken (a link
// planted there replaced, never written through) only when commit() succeeds, and a device
// dropped uncommitted leaves any earlier file of that name as it was.
#include <QIODevice>
#include <QString>
#include <filesystem>
#include <string_view>

#include "platform/files/whole_file.h"

namespace platform::report::qt {

class WholeFileDevice : public QIODevice {
 public:
  explicit WholeFileDevice(const QString& path) : out_(std::filesystem::path(path.toStdString())) {}
  bool open() {
    if (!out_.ok()) return false;
    return QIODevice::open(QIODevice::WriteOnly);
  }
  bool commit() {
    close();
    return out_.commit();
  }
  QString errorText() const { return QString::fromStdString(out_.errorText()); }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    return out_.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
  }

 private:
  files::WholeFileWriter out_;
};

}  // namespace platform::report::qt
