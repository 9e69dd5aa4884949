#pragma once
// The selection box that QUADRIX selection statements open.

#include <QDialog>

namespace dialogs {

class TForm28 : public QDialog {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);
};

} // namespace dialogs
