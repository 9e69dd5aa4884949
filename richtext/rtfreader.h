#pragma once
// Our RTF reader: what word processors write, into a QTextDocument. It reads
// the font and colour tables, character formats (font, size, bold, italic,
// underline, colour, highlight), paragraphs with their alignment, tabs, line
// breaks, "\'hh" in the document's code page (1252 unless \ansicpg says
// otherwise), "\uN" with its skip count, embedded JPEG and PNG pictures, and
// skips the destinations it does not know. Damaged input never crashes: the
// reader shows what it could read.

#include <QByteArray>
#include <QTextDocument>

namespace richtext {

// Replaces the document's content by the RTF text. Input that does not start
// with "{\rtf" is taken as plain 1252 text. Returns false for that case.
bool readRtf(const QByteArray& rtf, QTextDocument& document);
bool readRtfFile(const QString& path, QTextDocument& document);

} // namespace richtext
