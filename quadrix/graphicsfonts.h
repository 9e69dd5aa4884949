#pragma once
// The fonts of the QUADRIX picture. Scripts name Windows fonts: "Arial" is
// drawn with the shipped Liberation Sans, "MS LineDraw" with the shipped
// line-drawing font once the work area has installed it, and the letters of
// the "Symbol" font become the Greek letters they stand for.

#include <QByteArray>
#include <QString>

namespace quadrix {

// Makes the shipped faces for "Arial" available to this program; once per run.
// Needs a QGuiApplication.
void registerShippedFonts();

// The family to draw a font name with (any case, blanks around ignored).
QString fontFamilyFor(const QString& name);

// The bytes of the shipped line-drawing font.
QByteArray lineDrawFontData();

// Writes the line-drawing font as "linedraw.ttf" into `dataSysFolder`
// (overwriting; written once more when the file is still missing) and
// registers it under "MS LineDraw" (registering needs a QGuiApplication).
// Nothing happens without the folder; every
// error is ignored. True when the font is registered.
bool installLineDrawFont(const QString& dataSysFolder);
// The family the line-drawing font was registered with, empty before.
QString lineDrawFamily();

// The Symbol font's encoding of Latin letters: a -> alpha, b -> beta, c -> chi, ...
QString symbolFontText(const QString& text);

} // namespace quadrix
