#pragma once
// The protocol window of the test mode; it is never shown. It holds the
// exam protocol of a show that tests its viewers.

#include <QWidget>

namespace runner {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

} // namespace runner
