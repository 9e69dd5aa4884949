#include "runner/showstate.h"

#include "system/folders.h"
#include "system/textfile.h"

#include <QFile>

namespace runner {

void ShowState::resetShow() {
    ShowState fresh;
    fresh.startFolder = startFolder;
    fresh.extractionFolder = extractionFolder;
    fresh.panelFolder = panelFolder;
    fresh.screenWidth = screenWidth;
    fresh.screenHeight = screenHeight;
    fresh.programFileName = programFileName;
    fresh.candidateName = candidateName;
    fresh.startDateTime = startDateTime;
    fresh.showFolder = startFolder;
    fresh.pictureFormat = pictureFormat;
    fresh.pictureFormatAnswer = pictureFormatAnswer;
    fresh.chosenKind = chosenKind;
    fresh.autoSlideshowDone = autoSlideshowDone;
    fresh.extraSwitchDone = extraSwitchDone;
    fresh.backSoundEnabled = backSoundEnabled;
    fresh.zoomTimeMs = zoomTimeMs;
    fresh.transitionAcceleration = transitionAcceleration;
    fresh.recordedSpeed = recordedSpeed;
    fresh.textSizeChange = textSizeChange;
    *this = fresh;
}

ExtractionFolder prepareExtractionFolder(const QString& tempFolder, const QString& currentFolder) {
    const bool inTemp = !tempFolder.isEmpty();
    ExtractionFolder result;
    result.path = (inTemp ? tempFolder : currentFolder) + QStringLiteral("/SHOW");
    if (!platform::ensurePrivateFolder(result.path)) {
        result.failureMessage = inTemp ? QStringLiteral("Abbruch: Interner Fehler (1)")
                                       : QStringLiteral("Abbruch: Externer Fehler (1)");
    }
    return result;
}

QString readStartFolderFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(4 + 4096); // a folder path is never longer
    if (bytes.size() < 4) return {};
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<unsigned char>(bytes[i])); };
    const quint32 length = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (length > static_cast<quint32>(bytes.size() - 4)) return {};
    return platform::fromCp1252(QByteArrayView(bytes.constData() + 4, length));
}

} // namespace runner
