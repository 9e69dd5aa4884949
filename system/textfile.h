#pragma once
// Show text files are Windows-1252 with CR LF line ends; these helpers turn
// them into QString and back. Numbers in them use the C locale (see QString::number).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

QString fromCp1252(QByteArrayView bytes);
QByteArray toCp1252(const QString& text);

// Splits at CR LF, LF or a lone CR; a final line end does not add an empty line.
QStringList splitLines(const QString& text);

// Reads a whole text file as 1252; nullopt-like empty result plus ok=false when it cannot be read.
QString readCp1252File(const QString& path, bool* ok = nullptr);
// Reads a file that may be UTF-8 (valid UTF-8 is taken as such) or else 1252.
QString readTextFileAnyEncoding(const QString& path, bool* ok = nullptr);

// Writes the lines as 1252, each followed by CR LF (through writeWholeFile).
// Returns false on failure.
bool writeCp1252Lines(const QString& path, const QStringList& lines);

// Writes the file under a temporary name beside it and renames that over
// `path`, so that another running copy of the program reading it meanwhile
// sees the old file or the new one, never half of one, and a failed write
// leaves the old file as it was. A link at `path` is replaced, never written
// through. Returns false on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace platform
