/*
 * Names the fonts by paths whose leading ":/" makes Qt read them from its resource system.
 */
#include "resources/shippedfonts.h"

namespace resources {

QStringList sansFontFiles() {
    return {QStringLiteral(":/fonts/LiberationSans-Regular.ttf"),
            QStringLiteral(":/fonts/LiberationSans-Bold.ttf")};
}

QString lineDrawFontFile() {
    return QStringLiteral(":/fonts/DejaVuSansMono.ttf");
}

} // namespace resources
