#pragma once
// Where the script's boxes open: the pause box, the formula input, the data
// entry grid and the selection box share one screen position for the whole
// program run. The work area sets it just below its picture; each box opens
// there and leaves the position where the user moved it.

#include <QPoint>

class QWidget;

namespace dialogs {

struct DialogPosition {
    int left = 0;
    int top = 0;

    QPoint point() const { return QPoint(left, top); }
    bool operator==(const DialogPosition&) const = default;
};

// The one position of the program run.
DialogPosition& dialogPosition();

// Moves `window` (its frame) to the shared position.
void moveToDialogPosition(QWidget& window);
// Stores the frame position of `window` as the shared position.
void storeDialogPosition(const QWidget& window);

} // namespace dialogs
