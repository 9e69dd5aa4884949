/*
 * Decodes pictures by name, keeps them for later calls, and paints them scaled to a square on a
 * page image.
 */
#include "runner/chess/chesspictures.h"

#include <QPainter>

namespace runner {

QImage ChessPictures::picture(const ShowFiles& files, const QString& name) {
    const QString key = name.toLower();
    if (const auto found = m_pictures.constFind(key); found != m_pictures.constEnd()) return *found;
    const QString path = files.path(name);
    const QImage image = path.isEmpty() ? QImage() : m_decoder.decodeFile(path);
    // A missing file is stored as a null image, so it is not looked up again; paintPicture skips
    // it.
    m_pictures.insert(key, image);
    return image;
}

void paintPicture(QImage& page, const QImage& piece, QPoint origin, int size) {
    if (page.isNull() || piece.isNull()) return;
    QPainter painter(&page);
    painter.drawImage(QRect(origin, QSize(size, size)), piece);
}

} // namespace runner
