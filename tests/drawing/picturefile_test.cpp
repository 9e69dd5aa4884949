// LPC: JPEG files into the picture, fitted or at their own size, found in the
// data folder, and files that are missing, damaged or far too large.

#include "picturerig.h"

#include "system/jpegdecoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace drawingtest;

bool reddish(QRgb p) {
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

class PictureFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    PictureRig rig;

    QString path(const QString& name) const { return folder.filePath(name); }
    // A red picture of w x h pixels written as a JPEG file.
    void writeRed(const QString& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(platform::JpegDecoder().encodeFile(image, path(name), 95));
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A cleared picture, then the line as a running script evaluates it.
    void run(const QString& line) {
        rig.run({QStringLiteral("KOR(10,0)")});
        rig.scriptLine(line);
    }
};

TEST_F(PictureFile, FittedToThePictureOrAtItsOwnSize) {
    writeRed(QStringLiteral("rot.jpg"), 100, 50);
    // Fitted: 100 x 50 times 5.61 is 561 x 280.5, rounded to 561 x 280.
    run(QStringLiteral("LPC(") + path(QStringLiteral("rot.jpg")) + QStringLiteral(",1)"));
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    EXPECT_TRUE(reddish(rig.at(550, 270)));
    EXPECT_EQ(rig.at(300, 290), kWhite);
    EXPECT_TRUE(reddish(rig.showAt(550, 270))) << "mirrored to the show";
    EXPECT_EQ(rig.surface().store().size(), QSize(561, 280));

    run(QStringLiteral("LPC(") + path(QStringLiteral("rot.jpg")) + QStringLiteral(",0)"));
    EXPECT_TRUE(reddish(rig.at(95, 45)));
    EXPECT_EQ(rig.at(105, 45), kWhite);
    EXPECT_EQ(rig.at(50, 55), kWhite);
}

TEST_F(PictureFile, NamesAreFoundInTheDataFolderInAnyCase) {
    writeRed(QStringLiteral("Rot.JPG"), 40, 40);
    rig.area.dataFolder = folder.path();
    run(QStringLiteral("LPC(rot.jpg)"));
    EXPECT_FALSE(rig.state.scriptErrorFlag);
    EXPECT_TRUE(reddish(rig.at(500, 500))) << "without a mode the picture is fitted";
}

TEST_F(PictureFile, ANameWithBlanksIsFoundAgainOnTheNextRun) {
    writeRed(QStringLiteral("mein Bild.jpg"), 40, 40);
    rig.area.dataFolder = folder.path();
    rig.run({QStringLiteral("KOR(10,0)"), QStringLiteral("LPC( mein Bild.jpg ,1)")});
    EXPECT_EQ(rig.area.richEdit1.line(1), QStringLiteral("LPC( mein Bild.jpg ,1)"));
    EXPECT_TRUE(reddish(rig.at(300, 300)));
    // The text as the run left it, run again: KOR clears, LPC loads once more.
    rig.runScript(rig.area.richEdit1.lines());
    EXPECT_TRUE(reddish(rig.at(300, 300)));
}

TEST_F(PictureFile, MissingNamesAndFilesAreSilent) {
    rig.area.dataFolder = folder.path();
    for (const char* line : {"LPC(fehlt.jpg,1)", "LPC(,1)", "LPC(fehlt.jpg,)", "LPC()"}) {
        run(QString::fromLatin1(line));
        EXPECT_FALSE(rig.state.scriptErrorFlag) << line;
        EXPECT_EQ(rig.at(300, 300), kWhite) << line;
        EXPECT_TRUE(rig.dialogs.messages().isEmpty()) << line;
    }
}

TEST_F(PictureFile, DamagedAndHugeFilesEndTheCommand) {
    write(QStringLiteral("kaputt.jpg"), QByteArray("\xff\xd8\xff\xe0 this is no picture", 24));
    run(QStringLiteral("LPC(") + path(QStringLiteral("kaputt.jpg")) + QStringLiteral(",1)"));
    EXPECT_TRUE(rig.state.scriptErrorFlag);
    EXPECT_EQ(rig.at(300, 300), kWhite);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());

    // A small JPEG whose header claims 10000 x 10000 pixels.
    QByteArray bytes = platform::JpegDecoder().encode([] {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }());
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(frame, 0);
    for (int i : {5, 7}) {
        bytes[frame + i] = char(10000 >> 8);
        bytes[frame + i + 1] = char(10000 & 0xff);
    }
    write(QStringLiteral("riesig.jpg"), bytes);
    run(QStringLiteral("LPC(") + path(QStringLiteral("riesig.jpg")) + QStringLiteral(",1)"));
    EXPECT_FALSE(rig.state.scriptErrorFlag) << "fitted, it decodes at an eighth of its size";
    EXPECT_EQ(rig.surface().store().size(), QSize(561, 561));
    run(QStringLiteral("LPC(") + path(QStringLiteral("riesig.jpg")) + QStringLiteral(",0)"));
    EXPECT_TRUE(rig.state.scriptErrorFlag) << "at its own size it is refused";
}

} // namespace
