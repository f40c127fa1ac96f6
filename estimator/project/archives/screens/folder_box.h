#pragma once
// The folder box of the restore screens ("読込先ドライブ名"): the screen lists the folder the
// box names. What is typed there is a path on its way, so the folder is read when the box is
// left for another control of the screen (Tab, a click on the list or 読込), on Enter (which
// stays in the box and presses no button), when the screen puts a folder in (参照, the folder it
// opens on) and when a folder is dropped onto it while the cursor is elsewhere; never at a key.
// A click that leaves the box does nothing but that (nor does a double click it begins): the
// list is seen before anything acts on it. A click on a button that does without the list
// (ｷｬﾝｾﾙ, 参照) reads nothing, nor does the screen closing. A folder that is not there, is no
// folder or cannot be read is said in the user's words, the list emptied and the box keeping
// what was typed, the cursor back in it.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

namespace estimator::project::archives::screens {

class FolderBox : public QObject {
  Q_OBJECT
 public:
  // `list` fills the screen's list from the folder (an empty path: the box is empty, the list
  // goes empty) and throws what reading the folder threw. `passing`: the controls a click on which
  // reads nothing.
  FolderBox(QLineEdit* box, std::function<void(const std::filesystem::path&)> list, std::vector<QWidget*> passing);
  ~FolderBox() override;

  // Reads the folder the box names now; false when it was said that it could not be read.
  bool read();
  // Reads it when the box names another folder than the one read last; true when it did.
  bool readIfChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ClickAfterLeaving;
  // Reads a folder the box names other than the one read last; a wrong one gets the cursor back.
  void readAsLeft();
  QLineEdit* box_;
  std::function<void(const std::filesystem::path&)> list_;
  std::vector<QWidget*> passing_;
  QString read_;  // the box's text (trimmed) when its folder was read last
  bool everRead_ = false;
  ClickAfterLeaving* click_;
};

}  // namespace estimator::project::archives::screens
