/*
 * Keeps the protocol as the plain text of a read-only memo, with lines joined by newlines on
 * writing and split at them on reading.
 */
#include "runner/tform3.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace runner {

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Testprotokoll"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(QFont(QStringLiteral("Courier New"), 10));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
}

void TForm3::setProtocol(const QStringList& lines) {
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

// An empty memo gives a list holding one empty string, not an empty list.
QStringList TForm3::protocol() const {
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

} // namespace runner
