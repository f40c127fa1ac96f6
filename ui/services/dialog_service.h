#pragma once
// Common dialogs (files, folders, colours, printers) and the programs' own pop-ups, behind one
// replaceable service so that screens never open a dialog a test cannot answer.
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <any>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace ui {

struct FileRequest {
  QString title;
  QString folder;    // start folder; empty: defaultStartFolder()
  QString fileName;  // proposed name (save) or preselected file
  // Filter in the programs' "description|pattern|description|pattern" form, patterns separated
  // by ";" ("csvﾌｧｲﾙ (*.qb1) | *.qb1", "テキスト|*.txt;*.csv").
  QString filter;
  QWidget* owner = nullptr;
  // Save: a name typed without the extension of any of the filter's types gets the chosen
  // type's, as file dialogs do (withChosenExtension).
  bool addChosenExtension = false;
};

struct PrinterRequest {
  QStringList printers;  // names to choose from (the report layer knows the installed ones)
  QString current;       // preselected name
  QWidget* owner = nullptr;
};

class DialogService {
 public:
  virtual ~DialogService() = default;

  // The chosen path; empty when cancelled.
  virtual QString openFile(const FileRequest& request) = 0;
  virtual QString saveFile(const FileRequest& request) = 0;
  // The chosen folder; empty when cancelled.
  virtual QString chooseFolder(const QString& title, const QString& startFolder,
                               QWidget* owner = nullptr) = 0;
  // The colour dialog placed with its top-left at `anchor` (already clamped, see
  // clampDialogAnchor); none when cancelled.
  virtual std::optional<QColor> chooseColour(const QColor& initial, QPoint anchor,
                                             QWidget* owner = nullptr) = 0;
  // The same with its own title; a service that shows no title answers as chooseColour.
  virtual std::optional<QColor> chooseColourTitled(const QString& title, const QColor& initial,
                                                   QPoint anchor, QWidget* owner = nullptr) {
    (void)title;
    return chooseColour(initial, anchor, owner);
  }
  // The chosen printer's name; none when cancelled.
  virtual std::optional<QString> choosePrinter(const PrinterRequest& request) = 0;

  // The programs' own pop-ups (Inp_SeqNo, Inp_HyoStr, pickers ...): `show` runs the real one and
  // returns its result; a scripted service answers by `name` instead. A service without an
  // answer gives Result{} (the pop-up's "cancelled").
  template <class Result>
  Result run(const QString& name, const std::function<Result()>& show) {
    std::any answer = runDialog(name, [&]() -> std::any { return show(); });
    if (!answer.has_value()) return Result{};
    return std::any_cast<Result>(answer);
  }

  static DialogService* install(DialogService* service);

 protected:
  virtual std::any runDialog(const QString& name, const std::function<std::any()>& show) = 0;
};

DialogService& dialogs();

// Where a file or folder dialog starts when its caller names no folder: the folder of the last
// file or folder the user chose in one of the program's dialogs, else the user's home folder;
// never the program's working folder, which the user did not choose.
QString defaultStartFolder();
// A file or folder the user chose: its folder is where the next dialog without a folder starts.
void noteChosenPath(const QString& path, bool isFolder);

// The production service: Qt's file, folder and colour dialogs; the printer as a choice from a
// list of names (the print settings themselves belong to the report layer).
class QtDialogService : public DialogService {
 public:
  QString openFile(const FileRequest& request) override;
  QString saveFile(const FileRequest& request) override;
  QString chooseFolder(const QString& title, const QString& startFolder, QWidget* owner) override;
  std::optional<QColor> chooseColour(const QColor& initial, QPoint anchor, QWidget* owner) override;
  std::optional<QColor> chooseColourTitled(const QString& title, const QColor& initial, QPoint anchor,
                                           QWidget* owner) override;
  std::optional<QString> choosePrinter(const PrinterRequest& request) override;

 protected:
  std::any runDialog(const QString& name, const std::function<std::any()>& show) override;
};

// "desc|*.a;*.b|desc2|*.c" as a Qt name filter list ("desc (*.a *.b);;desc2 (*.c)"). A
// description that already ends with its patterns in brackets is kept as it stands. Blanks
// around the parts are dropped; a description without a pattern is dropped too.
QString qtNameFilters(const QString& pipeFilter);

// The name saved with the chosen type's extension (the first pattern of type chosenType, from 0)
// added when it ends in the extension of none of the filter's types: "plan" and "plan.v2" become
// "plan.sfc" and "plan.v2.sfc" under "SXFファイル(*.sfc)", "plan.dxf" stays. A type without an
// extension of its own ("*.*"), an unknown type or an empty name add nothing.
QString withChosenExtension(const QString& path, const QString& pipeFilter, int chosenType);

// The top-left corner of a dialog of `dialog` size kept on a screen of `screen` size: x within
// 0 .. width - dialog width, y within 0 .. height - dialog height (the colour dialog of the
// tag-colour button uses 540 x 340).
QPoint clampDialogAnchor(QPoint anchor, QSize screen, QSize dialog = QSize(540, 340));

}  // namespace ui
