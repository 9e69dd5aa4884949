#include "calculator/tform13.h"

namespace calculator {

TForm13::TForm13(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("RENKO - Taschenrechner"));
}

} // namespace calculator
