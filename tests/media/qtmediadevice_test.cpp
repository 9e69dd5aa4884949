#include "runner/media/qtmediadevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace runner::media;

namespace {

// A short tone as a 16-bit mono WAV file, written by the test itself.
void writeTone(const QString& path, int milliseconds) {
    const int rate = 22050, samples = rate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const auto v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        data.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
        return b;
    };
    auto le16 = [](quint16 v) { return QByteArray().append(char(v & 0xff)).append(char(v >> 8)); };
    QByteArray wav = QByteArray("RIFF") + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                     le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
}

} // namespace

TEST(QtMediaDevice, PlaysAGeneratedSoundToItsEnd) {
    int argc = 1;
    char name[] = "media_playback_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString tone = dir.filePath("ton.wav");
    writeTone(tone, 400);

    QtMediaDevice device(nullptr);
    ASSERT_TRUE(device.open(tone));
    EXPECT_NEAR(double(device.lengthMs()), 400.0, 50.0);
    EXPECT_TRUE(device.videoSize().isEmpty());
    bool ended = false;
    QEventLoop loop;
    QObject::connect(&device, &QtMediaDevice::endOfMedia, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    device.play();
    EXPECT_EQ(device.mode(), DeviceMode::Playing);
    loop.exec();
    EXPECT_TRUE(ended) << "the end of the sound is reported";
    EXPECT_NE(device.mode(), DeviceMode::Playing);

    const QString broken = dir.filePath("kaputt.mp4");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Film");
    f.close();
    device.setOpenTimeoutMs(5000);
    EXPECT_FALSE(device.open(broken));
    EXPECT_EQ(device.mode(), DeviceMode::Closed);
}
