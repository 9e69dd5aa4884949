/*
 * Gives the programs that build demo shows a common frame and their file tools. runGenerator
 * checks the arguments, creates the target folder and hands both folders to the program's own
 * function, whose result becomes the exit code. That function can convert texts, copy files, save
 * JPEG pictures, and synthesize a tone and have it encoded by GStreamer. A failing tool prints its
 * reason to stderr and returns false, so the caller can simply pass the failure on.
 */
#include "demo/demosupport.h"

#include "system/jpegdecoder.h"
#include "system/textfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demo {

namespace {

bool convertText(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    return platform::writeCp1252Lines(to, platform::splitLines(QString::fromUtf8(in.readAll())));
}

} // namespace

int runGenerator(int argc, char** argv, const std::function<bool(const ShowFolders&)>& make) {
    // Qt needs this object before `make` draws text with fonts, so it lives until the function
    // returns.
    QGuiApplication application(argc, argv);
    const QByteArray program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: %s QUELLORDNER ZIELORDNER\n", program.constData());
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // mkpath also creates parent folders and succeeds when the folder exists, so a second run gets
    // past this point.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "%s: Der Ordner %s kann nicht angelegt werden.\n", program.constData(), argv[2]);
        return 1;
    }
    if (!make(ShowFolders(QString::fromLocal8Bit(argv[1]), out))) {
        std::fprintf(stderr, "%s: Die Show kann nicht in %s geschrieben werden.\n", program.constData(),
                     argv[2]);
        return 1;
    }
    return 0;
}

bool convertTexts(const ShowFolders& folders, const QStringList& names) {
    // The first failure ends the loop; files converted before it stay in the target folder.
    for (const QString& name : names)
        if (!convertText(folders.source(name), folders.out(name))) {
            std::fprintf(stderr, "%s kann nicht umgewandelt werden.\n", qPrintable(name));
            return false;
        }
    return true;
}

bool copyFiles(const ShowFolders& folders, const QStringList& names) {
    // QFile::copy does not overwrite, so a target that already exists counts as a failure.
    for (const QString& name : names)
        if (!QFile::copy(folders.source(name), folders.out(name))) {
            std::fprintf(stderr, "%s kann nicht kopiert werden.\n", qPrintable(name));
            return false;
        }
    return true;
}

bool saveJpeg(const QImage& picture, const QString& path, int quality) {
    platform::JpegDecoder jpeg;
    if (jpeg.encodeFile(picture, path, quality)) return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(path).fileName()), qPrintable(jpeg.lastError()));
    return false;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Empty data is refused before the file is opened, which leaves an existing file untouched;
    // comparing the sizes catches a partial write.
    if (!bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
    std::fprintf(stderr, "%s kann nicht geschrieben werden.\n", qPrintable(QFileInfo(path).fileName()));
    return false;
}

QByteArray sineWav(double hertz, double seconds) {
    const int rate = 22050;
    const int samples = int(rate * seconds);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    const auto tag = [&](const char* t) { out.writeRawData(t, 4); };
    tag("RIFF");
    // The size counts what follows this field: 4 bytes "WAVE", 24 for the format chunk, 8 for the
    // data chunk's head, then 2 per sample. Half a second has 11025 samples and gives 22086.
    out << quint32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    tag("data");
    out << quint32(samples * 2);
    const double fade = rate * 0.05;
    for (int i = 0; i < samples; ++i) {
        // The volume rises over the first 1102.5 samples (0.05 s) and falls over the last, which
        // avoids clicks; at i = 441 it is 0.4.
        const double envelope = std::min({1.0, i / fade, (samples - i) / fade});
        out << qint16(std::lround(9000.0 * envelope * std::sin(2 * M_PI * hertz * i / rate)));
    }
    return wav;
}

bool runGstLaunch(const QString& gstLaunch, const QStringList& pipeline) {
    QProcess p;
    p.start(gstLaunch, QStringList{QStringLiteral("-q")} + pipeline);
    // waitForFinished is also false when the program could not start or runs longer than 60
    // seconds.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "gst-launch-1.0 failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool encodeMp3(const QString& gstLaunch, const QByteArray& wav, const QString& mp3Path) {
    QString wavPath = mp3Path;
    // "tone.mp3" loses its 3 suffix characters but keeps the dot, giving "tone.wav" in the same
    // folder.
    wavPath.chop(QFileInfo(mp3Path).suffix().size());
    wavPath += QStringLiteral("wav");
    if (!writeBytes(wavPath, wav)) return false;
    const bool ok = runGstLaunch(
        gstLaunch, {QStringLiteral("filesrc"), QStringLiteral("location=") + wavPath, QStringLiteral("!"),
                    QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"),
                    QStringLiteral("!"), QStringLiteral("lamemp3enc"), QStringLiteral("!"),
                    QStringLiteral("filesink"), QStringLiteral("location=") + mp3Path});
    // The intermediate file goes whether or not the encoding worked.
    QFile::remove(wavPath);
    return ok;
}

} // namespace demo
