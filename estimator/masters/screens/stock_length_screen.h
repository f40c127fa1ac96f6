#pragma once
// "ＲＣ定尺マスターメンテナンス" (Frm_TS_MS): the five stock-length bands (a limit box Text1(i) and a
// step box Text2(i) a line, the line's lower bound the limit above it) and the edit range
// (Text3, Text4) of the stock-length master. Closing runs the checks: the first refusal names its
// box and keeps the screen open; passed, the row is written, and a failed write is shown and keeps
// the screen open with its input.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "estimator/masters/stock_lengths.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/edit_screen.h"

namespace estimator::masters::screens {

class StockLengthScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  StockLengthScreen(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~StockLengthScreen() override;

  std::array<QLineEdit*, kStockBands> Text1{};
  std::array<QLineEdit*, kStockBands> Text2{};
  std::array<QLabel*, kStockBands - 1> Label11{};  // the lower bounds of lines 1-4
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QPushButton* Com_EXIT = nullptr;

  // What a box does when the focus leaves it (the screen's focus-out handling).
  void leaveBox(QLineEdit* box);

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return bool(master_); }
  bool checkEdits() override;
  void writeEdits() override;
  // Modal over the program: a failed save is shown and the screen closes, the row as it was.
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StockLengthForm form() const;
  void showForm(const StockLengthForm& f);
  QLineEdit* boxOf(const StockBox& box) const;
  std::vector<QLineEdit*> cycle() const;

  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
};

}  // namespace estimator::masters::screens
