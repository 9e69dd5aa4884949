/*
 * Builds RTF bytes in one walk over the document's blocks and fragments. The body comes first,
 * because each run enters its font and colour in Tables while it is written, and the header can
 * list them only after the last run. writeRtf then sets the header and both tables in front of the
 * body, and writeRtfFile stores the result.
 */
#include "richtext/rtfwriter.h"

#include "system/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextFragment>

#include <cmath>

namespace richtext {
namespace {

// The tables an RTF header carries; entries are found again by their index.
struct Tables {
    QStringList fonts;
    QList<QColor> colours; // entry 0 of the RTF table is "auto", these follow it

    // The position in the list is the N of "\fN". Indexes already written into the body depend on
    // it, so entries may only be appended.
    int fontIndex(const QString& family) {
        const int i = int(fonts.indexOf(family));
        if (i >= 0) return i;
        fonts.append(family);
        return int(fonts.size()) - 1;
    }
    // Counts from 1 because 0 means "auto": the first colour is stored at position 0 and gets
    // "\cf1". After an append the new size is already that number.
    int colourIndex(const QColor& colour) {
        const int i = int(colours.indexOf(colour));
        if (i >= 0) return i + 1;
        colours.append(colour);
        return int(colours.size());
    }
};

QString familyOf(const QTextCharFormat& format, const QTextDocument& document) {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return document.defaultFont().family();
}

// "\fs" counts half points, so 10.5 pt gives 21. A default font set in pixels reports -1 points
// and ends at 12 pt, written as 24.
int halfPointsOf(const QTextCharFormat& format, const QTextDocument& document) {
    double points = format.fontPointSize();
    if (points <= 0) points = document.defaultFont().pointSizeF();
    if (points <= 0) points = 12;
    return int(std::lround(points * 2));
}

// Text in RTF: control characters escaped, 1252 bytes above 127 as \'hh,
// everything else as \uN with "?" for readers that do not know \u.
void appendText(QByteArray& out, const QString& text) {
    // Surrogate pairs are joined here, so the table lookup sees whole characters.
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += char(cp);
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp == QChar::LineSeparator || cp == '\n' || cp == '\r') {
            out += "\\line ";
        } else if (cp == QChar::Nbsp) {
            out += "\\~";
        } else if (cp >= 0x20 && cp < 0x80) {
            out += char(cp);
        } else if (const int byte = platform::codePointToCp1252(char32_t(cp)); byte >= 0x80) {
            // "é" is byte 233 and becomes "\'e9".
            out += QByteArray("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else if (cp >= 0x20) {
            // \uN takes a signed 16-bit number; characters beyond the BMP as surrogates.
            const QString units = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
            for (const QChar unit : units)
                out += "\\u" + QByteArray::number(int(qint16(unit.unicode()))) + "?";
        }
    }
}

QByteArray alignmentOf(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter) return "\\qc";
    if (alignment & Qt::AlignRight) return "\\qr";
    if (alignment & Qt::AlignJustify) return "\\qj";
    return "\\ql";
}

QByteArray runFormat(const QTextCharFormat& format, const QTextDocument& document, Tables& tables) {
    // "\plain" clears the character format, so only attributes that are on need writing.
    QByteArray out = "\\plain\\f" + QByteArray::number(tables.fontIndex(familyOf(format, document)));
    out += "\\fs" + QByteArray::number(halfPointsOf(format, document));
    if (format.fontWeight() >= QFont::DemiBold) out += "\\b";
    if (format.fontItalic()) out += "\\i";
    if (format.fontUnderline()) out += "\\ul";
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        out += "\\cf" + QByteArray::number(tables.colourIndex(format.foreground().color()));
    // The space ends the last control word. Without it "\fs24" before the text "5" would read as
    // size 245.
    return out + ' ';
}

} // namespace

QByteArray writeRtf(const QTextDocument& document) {
    Tables tables;
    // Entered before any run, so the default font is entry 0, which "\deff0" names.
    tables.fontIndex(document.defaultFont().family());
    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += "\\pard" + alignmentOf(block.blockFormat().alignment()) + ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            body += '{' + runFormat(fragment.charFormat(), document, tables);
            appendText(body, fragment.text());
            body += '}';
        }
        // Only between blocks: a "\par" after the last one would add an empty paragraph on
        // reading.
        if (block.next().isValid()) body += "\\par\r\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (int i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendText(out, tables.fonts[i]);
        out += ";}";
    }
    // The lone ";" is the empty entry 0, so the colours that follow start at 1.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : tables.colours)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    out += "}\r\n" + body + "\r\n}\r\n";
    return out;
}

bool writeRtfFile(const QString& path, const QTextDocument& document) {
    // QSaveFile replaces the target only in commit(), so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray rtf = writeRtf(document);
    return file.write(rtf) == rtf.size() && file.commit();
}

} // namespace richtext
