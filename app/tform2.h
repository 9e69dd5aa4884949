#pragma once
// The QUADRIX work area window. It is never shown: its text and picture are
// the place where QUADRIX lines run for the show. The work area logic is
// attached to this shell.

#include <QWidget>

namespace app {

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

} // namespace app
