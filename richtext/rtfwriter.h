#pragma once
// Our RTF writer, the counterpart of the RTF reader: a QTextDocument as RTF
// that word processors and our reader open. Text is Windows-1252 with "\'hh"
// for the bytes above 127 and "\uN?" for characters 1252 lacks; it writes the
// font and colour tables, font, size, bold, italic, underline and colour of
// every run, and one paragraph per block with its alignment.

#include <QByteArray>
#include <QString>
#include <QTextDocument>

namespace richtext {

QByteArray writeRtf(const QTextDocument& document);
// False when the file cannot be written.
bool writeRtfFile(const QString& path, const QTextDocument& document);

} // namespace richtext
