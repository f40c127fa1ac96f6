#include "estimator/takeoff/figure/screens/text_pop_up.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "ui/input/text_box.h"

namespace estimator::takeoff::figure::screens {

void addTextPopUp(QWidget* owner, ui::TextBox* box, TextPopUpItems before, TextPopUpItems after) {
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(box, &QWidget::customContextMenuRequested, owner, [owner, box, before, after](QPoint at) {
    box->setFocus();
    QMenu menu(owner);
    menu.setObjectName(QStringLiteral("mnu_PopUp2"));
    if (before) before(box, menu);
    menu.addAction(QStringLiteral("切り取り(&T)"), box, [box] {
      QGuiApplication::clipboard()->setText(box->text());
      box->clear();
    });
    menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), box, [box] { QGuiApplication::clipboard()->setText(box->text()); });
    // A paste replaces the whole text, through the box's own filter and length: a clipboard the
    // filter refuses whole leaves it, as keys refused would.
    menu.addAction(QStringLiteral("貼り付け(&P)"), box, [box] { box->replaceTyped(QGuiApplication::clipboard()->text()); });
    if (after) after(box, menu);
    menu.exec(box->mapToGlobal(at));
  });
}

}  // namespace estimator::takeoff::figure::screens
