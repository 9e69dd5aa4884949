#pragma once
// The files of the running show. A show is untrusted: a name with a path
// separator, "..", a drive, a NUL or an absolute path never opens anything
// outside the show folder. Names are matched without regard to case, as the
// show was made on a system where "Bild1.JPG" and "bild1.jpg" are one file.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace runner {

class ShowFiles {
public:
    ShowFiles() = default;
    explicit ShowFiles(const QString& folder) { setFolder(folder); }

    // Reads the folder's file list; call again after files were added.
    void setFolder(const QString& folder);
    void rescan();
    QString folder() const { return m_folder; }

    // True for a plain file name that may be opened inside the show folder.
    static bool isSafeName(const QString& name);

    // For a show that runs while it is still being extracted: `coming` are
    // the names still to be put out, and `waitFor` waits until one of them is
    // in place (true) or will not come (false). Such a name exists already;
    // its path waits for it.
    // `isOut` tells without waiting.
    void setComing(const QStringList& coming, std::function<bool(const QString&)> waitFor,
                   std::function<bool(const QString&)> isOut = {});

    // Full path of an existing file of the show, or empty.
    QString path(const QString& name) const;
    bool exists(const QString& name) const;
    // As path, but empty rather than waiting for a file still coming (for
    // work ahead that must not hold up the page shown).
    QString pathIfOut(const QString& name) const;

private:
    QString onDisk(const QString& name) const;
    void takeComing(const QString& lower) const; // it is out: seen in the folder from now on

    QString m_folder;
    mutable QHash<QString, QString> m_byLowerName; // lower-case name -> name on disk
    mutable QSet<QString> m_coming;                // lower-case names not yet waited for
    std::function<bool(const QString&)> m_waitFor, m_isOut;
};

// Picture pages: names holding ".jpg" (as always), and names ending in a
// picture format the loader reads (.jpeg, .png, .webp, .gif, .bmp).
bool isPicturePageName(const QString& lowerName);
// The name without its picture extension ("bild.png" -> "bild"), or the name
// itself when it names no picture.
QString pictureBaseName(const QString& lowerName);

// The optional companions of page n (1-based) with the lower-case name `name`.
struct PageCompanions {
    QString soundFile;    // "<base>.mp3", then "snd<n>.mp3"; empty when none
    QString textFile;     // "<base>.txt", overridden by "text<n>.txt"
    QString richTextFile; // "<base>.rtf", overridden by "text<n>.rtf"
};
PageCompanions findCompanions(const ShowFiles& files, const QString& name, int pageNumber);

} // namespace runner
