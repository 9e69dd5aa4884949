// The QUADRIX part in the real main window, offscreen: a text page whose
// first line has "$" becomes the panel, F1 writes the result of the caret
// line, F11 runs the panel's script and its picture appears in the media
// picture panel, F10 hides the panel until [W] gives its text back.

#include "../runner/tform1_testsupport.h"

#include "runner/packwindow.h"
#include "runner/quadrixpanel/quadrixpanelpart.h"
#include "runner/showrunner.h"
#include "support/quadrixsession.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QFrame>
#include <QTest>
#include <QTextBlock>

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

QLabel* label(runner::TForm1& form, const char* name) {
    return form.Panel1->findChild<QLabel*>(QString::fromLatin1(name));
}

void release(QWidget* w, Qt::Key key) {
    QTest::keyPress(w, key);
    QTest::keyRelease(w, key);
}

TEST_F(MainWindowTest, PanelPageEvaluatesRunsAndRestores) {
    headless::QuadrixSession quadrix;
    auto form = makeWindow();
    form->quadrixSession = &quadrix.session;
    const QString folder = extractionFolder();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(picture, folder + QStringLiteral("/a.jpg")));
    QFile text(folder + QStringLiteral("/a.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("$ QUADRIX\r\n3 * 4 =\r\nbegin\r\nkor(5,1)\r\nM(0,0)\r\nkrs(M,2)\r\nend.\r\n");
    text.close();
    FolderPack pack(folder, {QStringLiteral("a.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);

    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T]: the text, and with "$" the panel
    ASSERT_TRUE(form->state().page.quadrixPanel);
    QTextEdit* panel = form->RichEdit2;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isReadOnly());
    EXPECT_EQ(panel->document()->firstBlock().text(), QStringLiteral("3 * 4 =")) << "the \"$\" line goes";

    panel->setFocus();
    panel->setTextCursor(QTextCursor(panel->document()->firstBlock()));
    release(panel, Qt::Key_F1);
    EXPECT_EQ(panel->document()->firstBlock().text(), QStringLiteral("3*4 = 12.00"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << "F1 on the panel is not the window's F1";

    release(panel, Qt::Key_F11);
    ASSERT_TRUE(form->Panel7->isVisible()) << "the run's picture shows in the media picture panel";
    const QImage shown = form->Image5->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The circle of radius 2 about the centre on -5 .. 5: its rightmost point is black.
    const int w = shown.width();
    const QPoint onCircle(w / 2 + 2 * w / 10, shown.height() / 2);
    bool dark = false;
    for (int dx = -2; dx <= 2; ++dx)
        dark = dark || qGray(shown.pixel(onCircle.x() + dx, onCircle.y() - 5)) < 128 ||
               qGray(shown.pixel(onCircle.x() + dx, onCircle.y() + 5)) < 128;
    EXPECT_TRUE(dark) << "no circle line near " << onCircle.x();

    const QStringList before = form->RichEdit2->toPlainText().split(QLatin1Char('\n'));
    release(panel, Qt::Key_F10);
    EXPECT_TRUE(form->state().page.quadrixPanelRestorePending);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(quadrix.dialogs.messages().contains(QStringLiteral("Schalter [<W>] anklicken!")));
    QTest::mouseClick(label(*form, "Label8"), Qt::LeftButton); // [W]
    EXPECT_FALSE(form->state().page.quadrixPanelRestorePending);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->toPlainText().split(QLatin1Char('\n')).first(), before.first().trimmed());
}

} // namespace
