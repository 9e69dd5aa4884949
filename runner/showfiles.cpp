/*
 * Maps the file names a show asks for to full paths inside one folder, whatever their case. rescan
 * fills m_byLowerName from the folder, and onDisk looks names up there for the public lookups. The
 * set m_coming holds names whose files are still to be written: path waits for such a file,
 * pathIfOut only asks, and takeComing then moves the name from the set to the map, which is why
 * const lookups change members. The functions at the end work out a page's companion files from
 * its name and number.
 */
#include "runner/showfiles.h"

#include "system/pictureloader.h"

#include <QDir>
#include <QFileInfo>

namespace runner {

void ShowFiles::setFolder(const QString& folder) {
    m_folder = folder;
    rescan();
}

void ShowFiles::setComing(const QStringList& coming, std::function<bool(const QString&)> waitFor,
                          std::function<bool(const QString&)> isOut) {
    m_coming.clear();
    // Names that fail isSafeName never enter the set, so pathIfOut can look there without a check
    // of its own.
    for (const QString& n : coming)
        if (isSafeName(n)) m_coming.insert(n.toLower());
    m_waitFor = std::move(waitFor);
    m_isOut = std::move(isOut);
}

void ShowFiles::rescan() {
    m_byLowerName.clear();
    // QDir takes an empty path as the current directory, whose files must not be listed as the
    // show's.
    if (m_folder.isEmpty()) return;
    const QDir dir(m_folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names) {
        // An exact lower-case name wins over others that differ only in case.
        const QString lower = n.toLower();
        if (!m_byLowerName.contains(lower) || n == lower) m_byLowerName.insert(lower, n);
    }
}

bool ShowFiles::isSafeName(const QString& name) {
    // ".." is refused anywhere in the name, so "a..b.jpg" fails too.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))) return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    }
    return true;
}

bool ShowFiles::exists(const QString& name) const {
    return (isSafeName(name) && m_coming.contains(name.toLower())) || !onDisk(name).isEmpty();
}

QString ShowFiles::path(const QString& name) const {
    if (!isSafeName(name)) return {};
    const QString lower = name.toLower();
    if (m_coming.contains(lower)) {
        // Only a complete file is ever seen under its name: wait until it is
        // there, then take it from the folder as any other.
        if (!m_waitFor || !m_waitFor(name)) return {};
        takeComing(lower);
    }
    return onDisk(name);
}

void ShowFiles::takeComing(const QString& lower) const {
    // Once off the set, the name no longer makes a lookup wait. The folder is listed again because
    // m_byLowerName may have been filled before this file was there.
    m_coming.remove(lower);
    const QDir dir(m_folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& n : names)
        if (n.toLower() == lower && (!m_byLowerName.contains(lower) || n == lower))
            m_byLowerName.insert(lower, n);
}

QString ShowFiles::pathIfOut(const QString& name) const {
    const QString lower = name.toLower();
    if (m_coming.contains(lower)) {
        if (!m_isOut || !m_isOut(name)) return {};
        takeComing(lower);
    }
    return onDisk(name);
}

QString ShowFiles::onDisk(const QString& name) const {
    if (!isSafeName(name)) return {};
    const auto it = m_byLowerName.constFind(name.toLower());
    if (it == m_byLowerName.constEnd()) return {};
    const QString full = m_folder + QLatin1Char('/') + it.value();
    // A symlink in the folder could still point outside it.
    const QFileInfo info(full);
    // isFile also turns down a file that was removed after the folder was read.
    if (info.isSymLink() || !info.isFile()) return {};
    return full;
}

bool isPicturePageName(const QString& lowerName) {
    return lowerName.contains(QStringLiteral(".jpg")) || platform::hasPictureSuffix(lowerName);
}

QString pictureBaseName(const QString& lowerName) {
    const qsizetype jpg = lowerName.indexOf(QStringLiteral(".jpg"));
    if (jpg >= 0) return lowerName.left(jpg);
    if (platform::hasPictureSuffix(lowerName)) return lowerName.left(lowerName.lastIndexOf(QLatin1Char('.')));
    return lowerName;
}

PageCompanions findCompanions(const ShowFiles& files, const QString& name, int pageNumber) {
    PageCompanions c;
    const QString n = QString::number(pageNumber);
    if (isPicturePageName(name)) {
        const QString base = pictureBaseName(name);
        if (files.exists(base + QStringLiteral(".mp3"))) c.soundFile = base + QStringLiteral(".mp3");
        // Set without a test, since a "text<n>" file may still replace it; the checks at the end
        // clear names that do not exist. Page 3 named "bild.jpg" gets "text3.txt" if present, else
        // "bild.txt" if present, else nothing. An empty name fails exists as well, so other pages
        // need no special case.
        c.textFile = base + QStringLiteral(".txt");
        c.richTextFile = base + QStringLiteral(".rtf");
    }
    if (files.exists(QStringLiteral("text") + n + QStringLiteral(".txt")))
        c.textFile = QStringLiteral("text") + n + QStringLiteral(".txt");
    if (files.exists(QStringLiteral("text") + n + QStringLiteral(".rtf")))
        c.richTextFile = QStringLiteral("text") + n + QStringLiteral(".rtf");
    if (files.exists(QStringLiteral("snd") + n + QStringLiteral(".mp3")))
        c.soundFile = QStringLiteral("snd") + n + QStringLiteral(".mp3");
    if (!files.exists(c.textFile)) c.textFile.clear();
    if (!files.exists(c.richTextFile)) c.richTextFile.clear();
    return c;
}

} // namespace runner
