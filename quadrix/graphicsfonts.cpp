/*
 * Maps the font names used in scripts to families Qt can draw with, and rewrites Latin letters as
 * Greek ones. Two static strings remember the registered families, and an empty one means not
 * registered yet. The Arial substitute is registered on demand by the name lookup, whereas the
 * line-drawing font is found there only after installLineDrawFont has succeeded.
 */
#include "quadrix/graphicsfonts.h"

#include "resources/shippedfonts.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace quadrix {
namespace {

QString& sansFamily() {
    static QString family;
    return family;
}

QString& lineDrawRegistered() {
    static QString family;
    return family;
}

const QString kLineDrawName = QStringLiteral("MS LineDraw");

} // namespace

void registerShippedFonts() {
    // Returning without a GUI application leaves the family empty, so a later call can still
    // register the fonts.
    if (!sansFamily().isEmpty() || !QGuiApplication::instance()) return;
    for (const QString& file : resources::sansFontFiles()) {
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // Every file is added so that its face is available; the family name of the last one that
        // loads is kept.
        if (id >= 0 && !families.isEmpty()) sansFamily() = families.first();
    }
    if (!sansFamily().isEmpty()) QFont::insertSubstitution(QStringLiteral("Arial"), sansFamily());
}

QString fontFamilyFor(const QString& name) {
    const QString key = name.trimmed().toUpper();
    if (key == QStringLiteral("ARIAL")) {
        registerShippedFonts();
        return sansFamily().isEmpty() ? QStringLiteral("Liberation Sans") : sansFamily();
    }
    // Before the installation this test fails and the trimmed name itself is returned.
    if ((key == QStringLiteral("MS LINEDRAW") || key == QStringLiteral("LINEDRAW")) &&
        !lineDrawRegistered().isEmpty())
        return lineDrawRegistered();
    return name.trimmed();
}

QByteArray lineDrawFontData() {
    QFile file(resources::lineDrawFontFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString lineDrawFamily() {
    return lineDrawRegistered();
}

bool installLineDrawFont(const QString& dataSysFolder) {
    if (dataSysFolder.isEmpty() || !QFileInfo(dataSysFolder).isDir()) return false;
    const QString path = QDir(dataSysFolder).filePath(QStringLiteral("linedraw.ttf"));
    const QByteArray data = lineDrawFontData();
    // Another running copy may be reading the font: it is replaced whole, never
    // rewritten in place, and left alone when it is the same already.
    QFile existing(path);
    // A symbolic link counts as different even if its target has the same bytes; comparing sizes
    // first saves reading a file that cannot match.
    const bool same = !QFileInfo(path).isSymLink() && existing.open(QIODevice::ReadOnly) &&
                      existing.size() == data.size() && existing.readAll() == data;
    // Closed before writing, since Windows can refuse to replace an open file.
    existing.close();
    if (!same && !platform::writeWholeFile(path, data)) platform::writeWholeFile(path, data);
    // The file's presence decides, not the result of the writes: if both fail, a copy from an
    // earlier run is still registered.
    if (!QFileInfo::exists(path) || !QGuiApplication::instance()) return false;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) return false;
    lineDrawRegistered() = families.first();
    QFont::insertSubstitution(kLineDrawName, families.first());
    return true;
}

QString symbolFontText(const QString& text) {
    // Symbol's letters in the order a..z (lower) and A..Z (upper).
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The letter's distance from a or A is the table index: j is 9 and gives ϕ, Q is 16 and
        // gives Θ. Other characters stay, and the length does not change.
        if (u >= u'a' && u <= u'z')
            c = QChar(lower[u - u'a']);
        else if (u >= u'A' && u <= u'Z')
            c = QChar(upper[u - u'A']);
    }
    return out;
}

} // namespace quadrix
