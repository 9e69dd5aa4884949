// The show logic in the real main window, offscreen: navigator labels with
// their captions and tool tips, paging by click and key, the subtitle, the
// text overlay, an empty show.

#include "tform1_testsupport.h"

#include "runner/navigation.h"
#include "runner/packwindow.h"
#include "system/jpegdecoder.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using tform1test::MainWindowTest;

// Plays whole shows in the real main window, using picture files the tests write straight into the
// extraction folder. A fake pack window extracts nothing: it reports success and hands over that
// folder and the list of page lines. A test therefore writes its files, installs the pack window
// and only then calls startShow. After that it sends clicks or key events and reads the outcome
// from labels, pixmaps and the form's state. Dialog questions are answered from a queue, and
// messages are collected in m_dialogs.
class ShowFolderPackWindow : public runner::PackWindow {
public:
    ShowFolderPackWindow(QString folder, QStringList lines)
        : m_folder(std::move(folder)), m_lines(std::move(lines)) {}
    void extractShow() override {}
    bool extractFailed() const override { return false; }
    QString extractionFolder() const override { return m_folder; }
    QStringList archiveLines() const override { return m_lines; }

private:
    QString m_folder;
    QStringList m_lines;
};

// The ASSERT needs a void function, and a failure leaves only this helper, not the test that
// called it.
void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(platform::JpegDecoder().encodeFile(image, path));
}

// Searches Panel1 at any depth by object name and returns null when no label matches.
QLabel* label(runner::TForm1& form, const char* name) {
    return form.Panel1->findChild<QLabel*>(QString::fromLatin1(name));
}

TEST_F(MainWindowTest, NavigatorLabelsPageThroughTheShow) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    writePicture(folder + QStringLiteral("/a.jpg"), {1600, 1200}, QColor(0, 150, 0));
    writePicture(folder + QStringLiteral("/b.jpg"), {400, 300}, QColor(0, 0, 150));
    QFile text(folder + QStringLiteral("/b.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Text zum Bild\r\n");
    text.close();
    // The three lines cover a page with a subtitle after the semicolon, one without a subtitle but
    // with a b.txt beside it, and one whose picture was never written. The missing page still
    // counts, hence "1/3" below.
    ShowFolderPackWindow pack(
        folder, {QStringLiteral("a.jpg; Erstes Bild"), QStringLiteral("b.jpg"), QStringLiteral("fehlt.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);

    // isVisible is true only when every parent is shown as well, so this loop depends on both
    // form->show() and the started show.
    for (const auto& l : runner::navigatorLabels()) {
        QLabel* widget = label(*form, l.name);
        ASSERT_NE(widget, nullptr) << l.name;
        EXPECT_EQ(widget->text(), l.caption);
        EXPECT_EQ(widget->toolTip(), l.toolTip);
        EXPECT_TRUE(widget->isVisible()) << l.name;
    }
    EXPECT_EQ(form->Label11->text(), QStringLiteral("1/3"));
    // The large picture is reduced to a size slightly wider than 4:3 (748 * 4 / 3 is about 997),
    // so the expected value can't be worked out from the picture's ratio alone. The 400x300
    // picture further down keeps its own size.
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(1004, 748));
    EXPECT_TRUE(form->Panel5->isVisible());
    EXPECT_EQ(form->Panel5->findChild<QLabel*>()->text(), QStringLiteral("Erstes Bild"));

    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/3"));
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(400, 300));
    // Page 2 has no subtitle, so the panel must hide instead of keeping the text of page 1.
    EXPECT_FALSE(form->Panel5->isVisible());

    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton); // [T]
    EXPECT_TRUE(form->RichEdit2->isVisible());
    // The file ends in CR LF, but the text widget gives back a single line feed.
    EXPECT_EQ(form->RichEdit2->toPlainText(), QStringLiteral("Text zum Bild\n"));
    // The overlay is centred on a 1024x768 area: (1024 - 960) / 2 = 32 and (768 - 720) / 2 = 24.
    EXPECT_EQ(form->RichEdit2->geometry(), QRect(32, 24, 960, 720));
    QTest::mouseClick(label(*form, "Label12"), Qt::LeftButton);
    EXPECT_FALSE(form->RichEdit2->isVisible());

    // Ctrl+F1 steps too; the missing page is a black drawing page; [>] wraps to page 1.
    form->FormKeyDown(Qt::Key_F1, Qt::ControlModifier);
    // The release arrives without the Ctrl modifier, yet press and release together must move
    // exactly one page, from 2 to 3.
    form->FormKeyUp(Qt::Key_F1, Qt::NoModifier); // Ctrl let go first
    EXPECT_EQ(form->Label11->text(), QStringLiteral("3/3"));
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(1000, 750));
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton);
    EXPECT_EQ(form->Label11->text(), QStringLiteral("1/3"));

    QTest::mouseClick(label(*form, "Label23"), Qt::LeftButton); // [?]
    // Must stop the test on an empty list, because last() needs at least one message.
    ASSERT_FALSE(m_dialogs.messages().isEmpty());
    EXPECT_TRUE(m_dialogs.messages().last().startsWith(QStringLiteral(" ===== LUMAVIS =====\r [G]")));

    form->FormKeyUp(Qt::Key_F8, Qt::NoModifier); // the external player, for the program run
    form->FormKeyUp(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(form->state().show.showRunning);
    EXPECT_TRUE(form->Button1->isVisible());
    // Read after Escape on purpose: the choice made with F8 has to outlive the end of the show.
    EXPECT_TRUE(form->state().run.externalPlayer);
}

TEST_F(MainWindowTest, AShowWithoutPagesSaysSoAndStaysOnTheStartScreen) {
    auto form = makeWindow();
    ShowFolderPackWindow pack(extractionFolder(), {});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    // Comparing the whole list also proves that no second message follows.
    EXPECT_EQ(m_dialogs.messages(), QStringList{QStringLiteral("Die SHOW enthält keine Seiten!")});
    EXPECT_FALSE(form->state().show.showRunning);
    EXPECT_TRUE(form->Button1->isVisible());
    EXPECT_FALSE(form->Panel1->isVisible());
}

} // namespace

// F2 switches transitions on; the next page comes by a cross-fade shown on
// the stage during the page build (frames between the two colours), and the
// build ends on the new picture.
TEST_F(MainWindowTest, PageBuildRunsTheTransitionOnTheStage) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    writePicture(folder + QStringLiteral("/a.jpg"), {960, 720}, QColor(250, 0, 0));
    writePicture(folder + QStringLiteral("/b.jpg"), {960, 720}, QColor(0, 0, 250));
    ShowFolderPackWindow pack(folder, {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.showRunning);

    // On, cross-fade, speed 9 (16 steps), standard format.
    m_dialogs.setAnswers(
        {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("0")});
    // The four answers have to be queued before this call, since the key handler asks its
    // questions while it runs.
    form->FormKeyUp(Qt::Key_F2, Qt::NoModifier);
    EXPECT_TRUE(form->state().show.transitionsOn);
    EXPECT_EQ(form->state().run.transitionSteps, 16);
    // (480, 360) is the centre of the 960x720 picture. The limits of 240 and 10 leave room for
    // small JPEG colour errors around 250 and 0.
    EXPECT_GT(qRed(form->Image1->pixmap().toImage().pixel(480, 360)), 240)
        << "the first picture after switching on comes without an effect";

    std::vector<QRgb> seen;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        // A null pixmap gives a null image, which has no pixel to read.
        if (!form->Image1->pixmap().isNull())
            seen.push_back(form->Image1->pixmap().toImage().pixel(480, 360));
    });
    // The timer fires only while events are processed. The test never waits itself, so each sample
    // comes from inside the mouseClick call, while the page is being built.
    sampler.start(40);
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton); // [>]
    sampler.stop();
    EXPECT_EQ(form->Label11->text(), QStringLiteral("2/2"));
    const QRgb last = form->Image1->pixmap().toImage().pixel(480, 360);
    EXPECT_LT(qRed(last), 10);
    EXPECT_GT(qBlue(last), 240);
    // Halfway through the fade the pixel is near (125, 0, 125), which passes. Either end colour
    // fails because its red or its blue is close to 0.
    const bool between = std::any_of(seen.begin(), seen.end(), [](QRgb c) {
        return qRed(c) > 40 && qRed(c) < 210 && qBlue(c) > 40 && qBlue(c) < 210;
    });
    EXPECT_TRUE(between) << "no frame of the fade was on the stage during the page build";
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(MainWindowTest, ZoomOnAQuestionPageEnlargesThePanelPictureOnceBy1Point2) {
    auto form = makeWindow();
    const QString folder = extractionFolder();
    QStringList pages;
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("frage%1.jpg").arg(i);
        writePicture(folder + QLatin1Char('/') + name, {1600, 1200}, QColor(0, 150, 0));
        pages << name;
    }
    QFile ask(folder + QStringLiteral("/asktext.rtf"));
    ASSERT_TRUE(ask.open(QIODevice::WriteOnly));
    // Gives each of the four pages a text under its own #number; the show must then report itself
    // as a question show.
    ask.write("{\\rtf1 #1\\par Eins\\par #2\\par Zwei\\par #3\\par Drei\\par #4\\par Vier\\par}");
    ask.close();
    ShowFolderPackWindow pack(folder, pages);
    form->setPackWindow(&pack);
    form->show();
    form->startShow();
    ASSERT_TRUE(form->state().show.askShow());
    // Out of the normal pages (as [G] leaves them) a question page shows its picture in the media picture
    // panel.
    form->state().page.mode = runner::PageMode::Extra;
    QTest::mouseClick(label(*form, "Label4"), Qt::LeftButton); // [>]
    ASSERT_TRUE(form->Panel7->isVisible());
    const QSize fitted = form->Image5->pixmap().size();
    // Checks that the picture starts out no wider than its panel, so the growth measured below
    // comes from the zoom.
    ASSERT_LE(fitted.width(), form->Panel7->width());

    const QSize zoomed(qRound(fitted.width() * 1.2), qRound(fitted.height() * 1.2));
    // The second press must change nothing. If the factor were applied again, the width would
    // reach 1.44 times the fitted one.
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(label(*form, "Label28"), Qt::LeftButton); // [Z]
        EXPECT_EQ(form->Image5->pixmap().size(), zoomed) << "press " << press;
        // The panel grows with the picture and stays 20 pixels larger in both directions.
        EXPECT_EQ(form->Panel7->size(), zoomed + QSize(20, 20)) << "press " << press;
    }
}
