#pragma once
// The data entry grid that QUADRIX input statements open.

#include <QDialog>

namespace dialogs {

class TForm27 : public QDialog {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);
};

} // namespace dialogs
