#pragma once
// The font files compiled into the program, as Qt resource paths.

#include <QString>
#include <QStringList>

namespace resources {

// The faces that stand for "Arial" (regular and bold), metric-compatible with it.
QStringList sansFontFiles();
// The line-drawing font with box-drawing and mathematical glyphs, written out
// as "linedraw.ttf" by the work area.
QString lineDrawFontFile();

} // namespace resources
