#pragma once
// The loaded screens and dialogs of a program by form name (Form_LoadCheck). Names compare
// without regard to case; a hidden screen still counts as loaded. An entry goes when its widget
// is destroyed.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

class ScreenRegistry : public QObject {
  Q_OBJECT
 public:
  explicit ScreenRegistry(QObject* parent = nullptr);

  // Records `widget` under `formName` until it is destroyed (or removed).
  void add(const QString& formName, QWidget* widget);
  void remove(QWidget* widget);

  bool isLoaded(const QString& formName) const;
  // The first widget loaded under that name; nullptr when none.
  QWidget* find(const QString& formName) const;
  std::vector<QWidget*> findAll(const QString& formName) const;
  int count() const;
  // Names in loading order.
  QStringList names() const;
  QString nameOf(const QWidget* widget) const;

  // The screen the user works in: the active window's registered widget, or the registered
  // widget holding it; nullptr when it is none of ours.
  QWidget* activeScreen() const;
  // The focused control of the active screen; nullptr when none.
  QWidget* focusedControl() const;
  // Lets the frame tell which of its children is active (QMdiArea keeps that, not Qt's active
  // window).
  void setActiveResolver(std::function<QWidget*()> resolver) { resolver_ = std::move(resolver); }

 signals:
  void changed();

 private:
  struct Entry {
    QString key;  // case-folded name
    QString name;
    QPointer<QWidget> widget;
  };
  void prune() const;
  static QString key(const QString& name);

  mutable std::vector<Entry> entries_;
  std::function<QWidget*()> resolver_;
};

}  // namespace ui
