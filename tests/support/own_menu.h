#pragma once

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace ownMenu {

// A desktop keeps a window active under the pop-ups it opens, and the focus
// in the widget that opened one. The offscreen platform the tests run on
// activates the pop-up and, once it closes, leaves no window active: the
// widget would lose the focus as if the user had left the window (a cell
// editor would close there). This keeps that from the widgets while a menu
// is chosen from, until the window is active again.
class desktopActivation final : public QObject {
public:
    desktopActivation() { qApp->installEventFilter(this); }
    ~desktopActivation() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate)
            return true;
        return e->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason;
    }
};

}  // namespace ownMenu

// The user right-clicks a box and chooses an entry of the box's own context
// menu, named as the English menu names it ("Step up", "Paste", "Undo",
// "Select All"). A spin box runs its menu before the click returns, a line
// edit leaves it open: the entry is chosen either way, with the keys of the
// menu, as the user would. False when the menu holds no such entry or
// offers it disabled (the menu is then closed with Escape).
inline bool chooseFromOwnMenu(QWidget* box, const QString& entry)
{
    const QPointer<QWidget> boxAlive = box;
    // The line inside a spin box is what the pointer is over.
    QPointer<QWidget> clicked = box;
    if (qobject_cast<QAbstractSpinBox*>(box))
        if (auto* line = box->findChild<QLineEdit*>())
            clicked = line;
    const QPoint at = clicked->rect().center();
    QWidget* window = box->window();
    const ownMenu::desktopActivation keptActive;

    auto chosen = std::make_shared<int>(-1);  // -1 not yet, 0 refused, 1 chosen
    const auto choose = [chosen, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || *chosen >= 0)
            return;
        QAction* wanted = nullptr;
        for (QAction* a : menu->actions()) {
            QString name = a->text().section(QLatin1Char('\t'), 0, 0);
            name.remove(QLatin1Char('&'));
            if (!a->isSeparator() && name == entry)
                wanted = a;
        }
        *chosen = wanted && wanted->isEnabled() ? 1 : 0;
        if (*chosen == 1) {
            menu->setActiveAction(wanted);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    };
    QTimer::singleShot(0, box, choose);

    QTest::mousePress(clicked, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
    QApplication::sendEvent(clicked, &menuEvent);
    if (QApplication::activePopupWidget())
        choose();
    if (clicked)
        QTest::mouseRelease(clicked, Qt::RightButton, {}, at);
    if (!boxAlive)
        return false;
    if (!window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
    }
    return *chosen == 1;
}
