#include "runner/tform3.h"

namespace runner {

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Testprotokoll"));
}

} // namespace runner
