/*
 * Holds the shared position in a function-local static, created as 0, 0 at first use; storing
 * replaces both coordinates together.
 */
#include "dialogs/dialogposition.h"

#include <QWidget>

namespace dialogs {

DialogPosition& dialogPosition() {
    static DialogPosition position;
    return position;
}

void moveToDialogPosition(QWidget& window) {
    window.move(dialogPosition().point());
}

void storeDialogPosition(const QWidget& window) {
    const QPoint p = window.pos();
    dialogPosition() = DialogPosition{p.x(), p.y()};
}

} // namespace dialogs
