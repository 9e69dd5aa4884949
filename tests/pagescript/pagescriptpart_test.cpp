// The page script and the image tools in the real main window, offscreen: a
// directive draws on the page once that page is on the stage, "#1" does not
// run the section "#12", a key pressed during the script does not act after it; Panel2 on "#", its steps on
// the shown picture,
// "[Speichern]" with its lasting copy, and the panel gone with the show.

#include "tform1_testsupport.h"

#include "runner/packwindow.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using tform1test::MainWindowTest;

class FolderPack : public runner::PackWindow {
public:
    FolderPack(QString folder, QStringList lines) : m_folder(std::move(folder)), m_lines(std::move(lines)) {}
    void extractShow() override {}
    bool extractFailed() const override { return false; }
    QString extractionFolder() const override { return m_folder; }
    QStringList archiveLines() const override { return m_lines; }

private:
    QString m_folder;
    QStringList m_lines;
};

void writePicture(const QString& path, QColor colour) {
    QImage image(960, 720, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(image, path));
}

QColor shownAt(const runner::TForm1& form, int x, int y) {
    return form.Image1->pixmap().toImage().pixelColor(x, y);
}

void expectNear(QColor c, int r, int g, int b, const char* what) {
    EXPECT_NEAR(c.red(), r, 6) << what;
    EXPECT_NEAR(c.green(), g, 6) << what;
    EXPECT_NEAR(c.blue(), b, 6) << what;
}

TEST_F(MainWindowTest, ADirectiveDrawsOnThePageOnTheStageAndKeysPressedMeanwhileDoNotActAfterIt) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    writePicture(folder + QStringLiteral("/a.jpg"), QColor(90, 90, 90));
    writePicture(folder + QStringLiteral("/b.jpg"), QColor(30, 110, 40));
    QFile script(folder + QStringLiteral("/script.txt"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Page 1 has no section of its own: the one of page 12 must not run.
    script.write("#12\r\nrect, 40, 1, 0, 0, 960, 720\r\n#2\r\nrect, 6, 2, 100, 100, 300, 200\r\n");
    script.close();
    FolderPack pack(folder, {QStringLiteral("a.jpg; Erste, anim"), QStringLiteral("b.jpg; Zweite, anim")});
    form->setPackWindow(&pack);
    form->show();

    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);
    expectNear(shownAt(*form, 2, 360), 90, 90, 90, "page 1 ran the section of page 12");

    // During the wait before the rectangle: the new page is on the stage,
    // paging is blocked, and Esc goes down (it comes up after the script).
    bool checked = false;
    QTimer::singleShot(300, form.get(), [&] {
        checked = true;
        EXPECT_TRUE(form->state().page.pageScriptRunning);
        EXPECT_EQ(form->Label11->text(), QStringLiteral("2/2"));
        expectNear(shownAt(*form, 150, 150), 30, 110, 40, "the page is not on the stage during its script");
        QTest::keyPress(form.get(), Qt::Key_Escape);
    });
    QTest::mouseClick(form->Panel1->findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton);
    ASSERT_TRUE(checked);
    EXPECT_FALSE(form->state().page.pageScriptRunning);
    expectNear(shownAt(*form, 100, 150), 255, 0, 0, "the rectangle's left edge");
    expectNear(shownAt(*form, 200, 150), 30, 110, 40, "inside the rectangle");
    QTest::keyRelease(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->state().show.showRunning) << "the Esc of the script's wait ended the show";
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/2"));
    // A later Esc acts again.
    form->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form->state().show.showRunning);
}

TEST_F(MainWindowTest, BrightnessPanelStepsTheShownPictureAndSavingOutlastsTheShow) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    writePicture(folder + QStringLiteral("/a.jpg"), QColor(100, 100, 100));
    FolderPack pack(folder, {QStringLiteral("a.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);

    form->FormKeyDown(Qt::Key_NumberSign, Qt::ShiftModifier);
    form->FormKeyUp(Qt::Key_NumberSign, Qt::ShiftModifier);
    ASSERT_TRUE(form->Panel2->isVisible());
    EXPECT_EQ(form->Panel2->pos(), QPoint(10, 10));
    auto labelOf = [&](const char* name) {
        return form->Panel2->findChild<QLabel*>(QString::fromLatin1(name));
    };
    ASSERT_NE(labelOf("Label15"), nullptr);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(labelOf("Label15"), Qt::LeftButton);
    EXPECT_EQ(labelOf("Label14")->text(), QStringLiteral("3"));
    expectNear(shownAt(*form, 480, 360), 115, 115, 115, "three brightness steps");

    m_dialogs.setAnswers({QStringLiteral("ja")});
    QTest::mouseClick(labelOf("Label21"), Qt::LeftButton); // [Speichern]
    const QString lasting = m_cache + QStringLiteral("/lumashow/ORVDATA/bilder/a.jpg");
    EXPECT_TRUE(QFileInfo::exists(lasting));
    ASSERT_FALSE(m_dialogs.messages().isEmpty());
    EXPECT_TRUE(m_dialogs.messages().last().startsWith(QStringLiteral(" \"a.jpg\" gespeichert ...")));

    // The start screen hides the panel; in the next show the first "#" opens it.
    form->FormKeyDown(Qt::Key_Escape, Qt::NoModifier);
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form->Panel2->isVisible());
    form->startShow();
    form->FormKeyDown(Qt::Key_NumberSign, Qt::NoModifier);
    form->FormKeyUp(Qt::Key_NumberSign, Qt::NoModifier);
    EXPECT_TRUE(form->Panel2->isVisible());
    EXPECT_EQ(labelOf("Label14")->text(), QStringLiteral("0"));

    // The saved picture is the brightened one, and it is still there.
    const QImage saved = platform::JpegDecoder().decodeFile(lasting);
    ASSERT_FALSE(saved.isNull());
    expectNear(saved.pixelColor(480, 360), 115, 115, 115, "the lasting copy");
}

} // namespace
