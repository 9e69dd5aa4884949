#include "app/tform2.h"

namespace app {

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("QUADRIX, Programmieren in Mathematik"));
}

} // namespace app
