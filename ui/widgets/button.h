#pragma once
// Command buttons, captioned panels and check boxes of the forms.
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QString>

namespace ui {

// A push button whose face colour can be set (the tag-colour button shows the colour it applies).
class Button : public QPushButton {
  Q_OBJECT
 public:
  explicit Button(const QString& caption = QString(), QWidget* parent = nullptr);

  void setBackColour(const QColor& colour);
  QColor backColour() const { return back_; }

 private:
  QColor back_;
};

// A bevelled panel with a caption, used as a heading strip, a status box or a container of
// other controls (the caption is drawn behind them).
class Panel : public QFrame {
  Q_OBJECT
 public:
  enum class Bevel { None, Raised, Inset };

  explicit Panel(const QString& caption = QString(), QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void setBevel(Bevel bevel);
  Bevel bevel() const { return bevel_; }
  void setAlignment(Qt::Alignment alignment);
  Qt::Alignment alignment() const { return alignment_; }
  void setBackColour(const QColor& colour);
  void setForeColour(const QColor& colour);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Bevel bevel_ = Bevel::Raised;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};

// A check box with a value; `changed` fires when the value changes, by the user or by code.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);

  bool value() const { return isChecked(); }
  void setValue(bool on) { setChecked(on); }

 signals:
  void changed(bool on);
};

}  // namespace ui
