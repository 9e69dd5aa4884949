#pragma once
// What every demo show generator does besides drawing its own pictures: the
// call with the source folder and the output folder, the texts converted to
// the show's Windows-1252 with CR LF, pictures saved as JPEG, and sounds
// written as WAV or encoded to MP3 by GStreamer's gst-launch-1.0.
//   GENERATOR SOURCEFOLDER OUTFOLDER

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace demo {

// The two folders a generator works between.
class ShowFolders {
public:
    ShowFolders(QString source, QString out) : m_source(std::move(source)), m_out(std::move(out)) {}
    QString source(const QString& name) const { return m_source + QLatin1Char('/') + name; }
    QString out(const QString& name) const { return m_out + QLatin1Char('/') + name; }

private:
    QString m_source;
    QString m_out;
};

// The generator's main: checks the call, makes the output folder and runs
// `make` in a GUI application (fonts and painting). Returns the exit code:
// 2 for a wrong call, 1 when the folder or `make` fails, else 0.
int runGenerator(int argc, char** argv, const std::function<bool(const ShowFolders&)>& make);

// The UTF-8 texts of the source folder into the output folder as Windows-1252
// with CR LF; false (with a message) at the first that fails.
bool convertTexts(const ShowFolders& folders, const QStringList& names);
// Files the show takes as they are (RTF texts).
bool copyFiles(const ShowFolders& folders, const QStringList& names);

// The picture as a JPEG file; false (with a message) on failure.
bool saveJpeg(const QImage& picture, const QString& path, int quality = 90);
// The bytes as the whole file; an empty result of an encoder counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes);

// A 16-bit mono WAV at 22050 Hz: a tone of `hertz` for `seconds`, faded in and out.
QByteArray sineWav(double hertz, double seconds);
// Runs gst-launch-1.0 (the program `gstLaunch`) quietly on the pipeline; false (with a message) on failure.
bool runGstLaunch(const QString& gstLaunch, const QStringList& pipeline);
// The WAV encoded as the MP3 file `mp3Path`; the WAV lies next to it meanwhile.
bool encodeMp3(const QString& gstLaunch, const QByteArray& wav, const QString& mp3Path);

} // namespace demo
