#pragma once
// The calculator window; it opens modally on demand.

#include <QDialog>

namespace calculator {

class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);
};

} // namespace calculator
