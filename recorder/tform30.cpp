#include "recorder/tform30.h"

namespace recorder {

TForm30::TForm30(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("OrvSound"));
}

} // namespace recorder
