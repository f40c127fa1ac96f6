/*
 * Edits the earthwork colours on a private copy of the settings, working_. The constructor fills
 * the widgets from that copy and connects their signals afterwards. A colour button goes through
 * choose to a setter, which writes the copy and repaints the button, while the switches write
 * their fields directly. Confirming hands the whole copy to the store hook; cancelling closes the
 * dialog without calling it.
 */
#include "planeditor/shell/earthwork/soil_env_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace planeditor::shell::earthwork {

namespace pf = model::plan_files;

// The settings passed in are copied, so edits here do not touch the caller's object. The master
// flag changes nothing but the object name; where the result is saved is up to the hook.
frmSoilSetEnv::frmSoilSetEnv(bool master, const pf::DrawSetting& shown, Store store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      working_(shown),
      store_(std::move(store)) {
  setObjectName(master ? QStringLiteral("frmSoilSetSysEnv") : QStringLiteral("frmSoilSetCurEnv"));
  setWindowTitle(QStringLiteral("環境設定"));
  auto* layout = new QVBoxLayout(this);
  auto* colours = new QGroupBox(QStringLiteral("画面色"), this);
  auto* grid = new QGridLayout(colours);
  grid->addWidget(new QLabel(QStringLiteral("表示線色"), colours), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("塗りつぶし色"), colours), 0, 2, 1, 2);
  const char* rows[] = {"基礎 ：", "連続基礎 ：", "基礎大梁 ：", "基礎小梁 ：", "すきとり ：",
                        "断面図 ：", "躯体図 ：", "総掘 ：", "山留線 ："};
  auto button = [this](QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setFixedSize(60, 22);
    return b;
  };
  // Nine parts have a line colour, but only the first five also have a fill colour and a switch,
  // so the fill arrays are indexed 0 to 4.
  for (int i = 0; i < 9; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(rows[i]), colours), i + 1, 0);
    cmdLine[i] = button(colours);
    cmdLine[i]->setObjectName(QStringLiteral("cmdLineCol_%1").arg(i));
    paint(cmdLine[i], working_.soilCol[i]);
    // The colour is read from working_ at the click, so a second visit starts from the one picked
    // last.
    connect(cmdLine[i], &QPushButton::clicked, this,
            [this, i] { choose(cmdLine[i], [this, i](std::uint32_t c) { setLineColour(i, c); }, working_.soilCol[i]); });
    grid->addWidget(cmdLine[i], i + 1, 1);
    if (i < 5) {
      cmdFill[i] = button(colours);
      cmdFill[i]->setObjectName(QStringLiteral("cmdFillCol_%1").arg(i));
      paint(cmdFill[i], working_.soilPCol[i]);
      connect(cmdFill[i], &QPushButton::clicked, this, [this, i] {
        choose(cmdFill[i], [this, i](std::uint32_t c) { setFillColour(i, c); }, working_.soilPCol[i]);
      });
      chkFill[i] = new QCheckBox(colours);
      chkFill[i]->setObjectName(QStringLiteral("chkFill_%1").arg(i));
      // On is stored as -1 and off as 0. Another value, such as 1, shows an unticked box and stays
      // in working_ until the box is toggled, because the signal is connected only after this
      // line.
      chkFill[i]->setChecked(working_.soilPDisp[i] == -1);
      connect(chkFill[i], &QCheckBox::toggled, this, [this, i](bool on) { working_.soilPDisp[i] = on ? -1 : 0; });
      grid->addWidget(cmdFill[i], i + 1, 2);
      grid->addWidget(chkFill[i], i + 1, 3);
    }
  }
  layout->addWidget(colours);
  auto* deep = new QGroupBox(QStringLiteral("深さ別塗りつぶし色"), this);
  auto* deepLayout = new QVBoxLayout(deep);
  auto* deepRow = new QHBoxLayout;
  deepRow->addWidget(new QLabel(QStringLiteral("浅"), deep));
  for (int i = 0; i < 8; ++i) {
    cmdDeep[i] = new QPushButton(deep);
    cmdDeep[i]->setFixedSize(28, 22);
    cmdDeep[i]->setObjectName(QStringLiteral("cmdDeep_%1").arg(i));
    paint(cmdDeep[i], working_.deepRgb[i]);
    connect(cmdDeep[i], &QPushButton::clicked, this,
            [this, i] { choose(cmdDeep[i], [this, i](std::uint32_t c) { setDepthColour(i, c); }, working_.deepRgb[i]); });
    deepRow->addWidget(cmdDeep[i]);
  }
  deepRow->addWidget(new QLabel(QStringLiteral("深"), deep));
  deepLayout->addLayout(deepRow);
  chkDeepUse = new QCheckBox(QStringLiteral("深さ別設定を使用する"), deep);
  chkDeepUse->setObjectName(QStringLiteral("chkDeepUse"));
  // On is 1 here, not -1 as for the fill switches.
  chkDeepUse->setChecked(working_.deepRgbUse == 1);
  connect(chkDeepUse, &QCheckBox::toggled, this, [this](bool on) { working_.deepRgbUse = on ? 1 : 0; });
  deepLayout->addWidget(chkDeepUse);
  layout->addWidget(deep);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消し"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Stored colours have the settings' own form, so they pass through rgbOfSetting first. The style
// sheet then gets the colour as #rrggbb: RGB 0xFF8000 gives background-color: #ff8000.
void frmSoilSetEnv::paint(QPushButton* b, std::int32_t setting) {
  const QColor c = QColor::fromRgb(static_cast<QRgb>(pf::rgbOfSetting(setting)));
  b->setText(QString());
  b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// Calls set only when a colour was picked. QColor's rgb carries alpha in the top byte, so an
// opaque 0xFFFF8000 is masked to 0xFF8000, the form the setters take.
void frmSoilSetEnv::choose(QPushButton* b, const std::function<void(std::uint32_t)>& set, std::int32_t current) {
  const QColor start = QColor::fromRgb(static_cast<QRgb>(pf::rgbOfSetting(current)));
  const QColor c = QColorDialog::getColor(start, this, QStringLiteral("画面色の設定"));
  if (!c.isValid()) return;  // cancelled: the colour stays
  set(c.rgb() & 0xFFFFFFu);
  (void)b;
}

// The button is painted from the stored value, not from rgb, so it shows what will be saved. The
// index must be 0 to 8.
void frmSoilSetEnv::setLineColour(int i, std::uint32_t rgb) {
  working_.soilCol[static_cast<std::size_t>(i)] = pf::settingColor(rgb);
  paint(cmdLine[static_cast<std::size_t>(i)], working_.soilCol[static_cast<std::size_t>(i)]);
}
void frmSoilSetEnv::setFillColour(int i, std::uint32_t rgb) {
  working_.soilPCol[static_cast<std::size_t>(i)] = pf::settingColor(rgb);
  paint(cmdFill[static_cast<std::size_t>(i)], working_.soilPCol[static_cast<std::size_t>(i)]);
}
// Index 0 is the shallow end of the row, 7 the deep end.
void frmSoilSetEnv::setDepthColour(int i, std::uint32_t rgb) {
  working_.deepRgb[static_cast<std::size_t>(i)] = pf::settingColor(rgb);
  paint(cmdDeep[static_cast<std::size_t>(i)], working_.deepRgb[static_cast<std::size_t>(i)]);
}

// An empty optional from the hook means success, a text is the error to show. Without a hook the
// dialog just accepts.
void frmSoilSetEnv::confirm() {
  if (store_)
    if (const auto failed = store_(working_)) {
      // The save's own message; the screen stays open with what was entered.
      ui::messages().show({QStringLiteral("環境設定 不正"), QString::fromStdString(*failed), ui::Icon::Exclamation,
                           ui::Buttons::Ok});
      return;
    }
  accept();
}

}  // namespace planeditor::shell::earthwork
