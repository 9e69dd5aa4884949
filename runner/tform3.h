#pragma once
// The protocol window of the test mode; it is never shown. It holds the
// exam protocol of a show that tests its viewers.

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace runner {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // The protocol text as it stands: the head lines, one line per evaluated
    // page and, after an exam, its closing lines.
    void setProtocol(const QStringList& lines);
    QStringList protocol() const;

    QPlainTextEdit* Memo1 = nullptr;
};

} // namespace runner
