#pragma once
// The pictures of a chess show ("schach0.jpg", "schachTWS.jpg" …), read from
// the show folder once and kept while the show runs. A missing or damaged
// picture is simply not painted.

#include "runner/showfiles.h"
#include "system/jpegdecoder.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace runner {

class ChessPictures {
public:
    // Forgets the pictures of the last show.
    void clear() { m_pictures.clear(); }
    // The picture `name` of the show folder; a null image when it is missing or damaged.
    QImage picture(const ShowFiles& files, const QString& name);

private:
    platform::JpegDecoder m_decoder;
    QHash<QString, QImage> m_pictures; // by lower-case name; null images are remembered too
};

// Paints `piece` onto `page` with its top left corner at `origin`, `size` pixels square.
void paintPicture(QImage& page, const QImage& piece, QPoint origin, int size);

} // namespace runner
