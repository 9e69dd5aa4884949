#include "dialogs/tform28.h"

namespace dialogs {

TForm28::TForm28(QWidget* parent) : QDialog(parent) { setWindowTitle(QStringLiteral("Auswahlbox")); }

} // namespace dialogs
