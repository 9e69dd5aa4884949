#pragma once
// "[Speichern]": the visible picture as a JPEG (quality 90) over the page's
// file in the show folder, so the running show shows it again; and, because
// the end of the show empties that folder, a lasting copy in the data
// folder's "bilder" (never overwriting: NAME.jpg, NAME-2.jpg, ...), named in
// the message.

#include "system/dialogs.h"

#include <QImage>
#include <QString>

namespace runner::imagetools {

struct SaveRequest {
    bool showRunning = false;
    QString pictureName; // the page's file name as the archive names it
    QString showFolder;  // where the running show's files are
    QString dataFolder;  // ORVDATA
};

struct SaveOutcome {
    bool asked = false; // the question was put
    bool showFileWritten = false;
    QString lastingPath; // empty when no lasting copy was written
};

class PictureSaver {
public:
    explicit PictureSaver(platform::Dialogs& dialogs) : m_dialogs(dialogs) {}
    SaveOutcome save(const SaveRequest& request, const QImage& picture);

    // A free name for `name` in `folder`: NAME.jpg, then NAME-2.jpg, NAME-3.jpg, ...
    static QString freePath(const QString& folder, const QString& name);

private:
    platform::Dialogs& m_dialogs;
};

} // namespace runner::imagetools
