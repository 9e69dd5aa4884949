#include "dialogs/tform27.h"

namespace dialogs {

TForm27::TForm27(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dateneingabe (Tab/Ret/Esc/Ok)"));
}

} // namespace dialogs
