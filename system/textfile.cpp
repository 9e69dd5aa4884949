/*
 * Converts show texts between bytes and QString, and writes files in one piece. Both readers share
 * one static readAll, which reports through the optional flag whether the file opened, and differ
 * only in how they decode; writeCp1252Lines encodes its lines and passes the bytes to
 * writeWholeFile.
 */
#include "system/textfile.h"

#include "system/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

QString fromCp1252(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out += QChar(static_cast<char16_t>(cp1252ToCodePoint(static_cast<unsigned char>(c))));
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int b = codePointToCp1252(c.unicode());
        // A negative code means the character has no place in 1252; it is written as a question
        // mark and the loss is not reported.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            // Steps over the LF of a pair so that it ends one line, not two: "a\r\n\rb" gives "a",
            // "" and "b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) lines << current;
    return lines;
}

static QByteArray readAll(const QString& path, bool* ok) {
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

QString readCp1252File(const QString& path, bool* ok) {
    return fromCp1252(readAll(path, ok));
}

QString readTextFileAnyEncoding(const QString& path, bool* ok) {
    const QByteArray bytes = readAll(path, ok);
    // Stateless makes a sequence cut off at the end of the data count as an error, so such a file
    // is read as 1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return fromCp1252(bytes);
}

bool writeCp1252Lines(const QString& path, const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += toCp1252(l) + "\r\n";
    return writeWholeFile(path, out);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile would write to the target of a link.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write, for instance on a full disk, must not reach commit, which would put the
    // partial file in place.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
