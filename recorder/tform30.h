#pragma once
// The voice recorder window; it opens modally on demand.

#include <QDialog>

namespace recorder {

class TForm30 : public QDialog {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);
};

} // namespace recorder
