// Enter presses a focused button, as Space does.
#include "window/button_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace quorvex::window {

namespace {

// Our buttons are no default buttons (a dialog's Enter would press one from anywhere), so the
// toolkit leaves Enter on them unused.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *button = static_cast<QPushButton *>(watched);
        if (!button->isEnabled() || !button->isVisible())
            return true;
        if (button->menu())
            button->showMenu(); // as Space and a click open the Tools menu
        else
            button->click();
        return true;
    }
};

} // namespace

void pressOnEnter(QPushButton *button) {
    button->installEventFilter(new EnterPresses(button));
}

} // namespace quorvex::window
