#pragma once
// Loading a JPEG file into the picture (LPC): where the file is looked for and
// how it is fitted to the picture's side.

#include <QImage>
#include <QString>

namespace quadrix {

// The file a script names: the name itself, else the same name in the data
// folder. Names are matched without regard to case, as on the file systems
// the scripts were written for, and "\" separates folders. Empty when none exists.
QString findPictureFile(const QString& name, const QString& dataFolder);

// A picture too large to load without scaling (its top-left corner is all
// that would show); such a file fails like an unreadable one.
inline constexpr qint64 kMaxUnscaledPicturePixels = 40'000'000;

// The JPEG file as the picture shows it: with `fit`, scaled so that its longer
// side becomes `side` (width and height times the factor, rounded); without,
// at its own size. A null image for a damaged file or a refused size.
QImage loadPicture(const QString& path, int side, bool fit);

} // namespace quadrix
