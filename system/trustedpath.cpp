/*
 * Walks a path from the root one component at a time and resolves links itself, so that the owner
 * of each existing entry passed is checked, and the write bits of each folder. `rest` holds the
 * components still to visit, `at` the folder reached so far.
 */
#include "system/trustedpath.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool ownedByUsOrRoot(const struct stat& st) {
    return st.st_uid == ::getuid() || st.st_uid == 0;
}

} // namespace

bool isTrustedPath(const QString& path) {
    if (path.isEmpty()) return false;
    QStringList rest =
        QDir::cleanPath(QDir::current().absoluteFilePath(path)).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at = QStringLiteral("/");
    int links = 0;
    while (!rest.isEmpty()) {
        const QString part = rest.takeFirst();
        if (part == QStringLiteral(".")) continue;
        // cleanPath has already removed these from the given path, so they come from link targets.
        if (part == QStringLiteral("..")) {
            at = QDir::cleanPath(at + QStringLiteral("/.."));
            continue;
        }
        const QString next = at == QStringLiteral("/") ? at + part : at + QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(next);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0) return true; // the rest is made by us
        if (!ownedByUsOrRoot(st)) return false;
        if (S_ISLNK(st.st_mode)) {
            // Ends the walk when links point at each other in a circle.
            if (++links > 40) return false;
            char target[PATH_MAX];
            const ssize_t n = ::readlink(native.constData(), target, sizeof target - 1);
            if (n <= 0) return false;
            const QString to = QFile::decodeName(QByteArray(target, static_cast<int>(n)));
            QStringList parts = to.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // A relative target continues from `at`, still the link's own folder: in /a, a link to
            // ../c leads to /c.
            if (to.startsWith(QLatin1Char('/'))) at = QStringLiteral("/");
            rest = parts + rest;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) return rest.isEmpty(); // only the last one may be a file
        // Mode 0777 is refused, 1777 passes.
        if ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0) return false;
        at = next;
    }
    return true;
}

} // namespace platform
