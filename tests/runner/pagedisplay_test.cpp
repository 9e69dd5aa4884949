/*
 * These tests run a page display on a picture, title, media, drawing or question page and compare
 * what the stage then shows with numbers worked out by hand. A ShowRig supplies a folder, the show
 * state, scripted dialogs and recorded actions. A test writes its files first, then calls start()
 * with the archive lines, which shows page 1. Later pages are mostly reached by setting the
 * zero-based state.show.pageIndex and calling showPage(), which must follow the change. Results
 * are read from stage(), from the state and from actions.calls, whose order matters wherever a
 * whole list is compared.
 */
#include "runner/pagedisplay.h"

#include "runner/helptexts.h"
#include "runner_testsupport.h"

#include <QBuffer>
#include <QTextDocument>
#include <QTransform>

#include <gtest/gtest.h>

using namespace runner;
using runnertest::ShowRig;

namespace {

// The tolerance holds for each channel by itself and is inclusive: with 12, a red of 220 matches
// 208 to 232. Lossy formats and scaling shift colours a little, so decoded pictures cannot be
// compared exactly.
bool near(QColor a, QColor b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// A JPEG whose header claims `w` x `h` (the frame header patched).
QByteArray jpegClaiming(int w, int h) {
    // Only the header is changed; the picture data stays that of a 16 x 16 picture. A loader that
    // trusts the header would therefore ask for memory long before it noticed the difference.
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bytes = platform::JpegDecoder().encode(img);
    // The offsets count from the baseline frame marker: two marker bytes, two length bytes and one
    // for precision, then the height at 5 and the width at 7, high byte first. 60000 is 0xEA60,
    // stored as EA 60, so w and h must fit in 16 bits.
    const qsizetype sof = bytes.indexOf("\xff\xc0");
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h & 0xff);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w & 0xff);
    return bytes;
}

// 240 x 160, blue with a red square in the top-left corner; with `alpha`
// everything but the square is transparent.
QImage markedPicture(bool alpha = false) {
    // The corner square makes a wrong turn or a mirrored picture visible, and the sides differ so
    // that swapped width and height show up too.
    QImage img(240, 160, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    img.fill(alpha ? QColor(0, 0, 0, 0) : QColor(0, 0, 220));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            img.setPixelColor(x, y, QColor(220, 0, 0));
    return img;
}

QByteArray encoded(const QImage& img, const char* format) {
    // The buffer writes straight into this array. Quality 100 keeps the colours of a lossy format
    // close enough for near().
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, 100);
    return bytes;
}

// Qt reads GIF but does not write it: a GIF of two colours (index 1 where
// the picture is red, else 0), LZW-coded with a clear code before every two
// pixels so that every code stays 3 bits wide.
QByteArray gifOf(const QImage& img) {
    // GIF stores its 16-bit numbers low byte first: 240 becomes F0 00.
    const auto u16 = [](QByteArray& b, int v) {
        b += char(v & 0xff);
        b += char(v >> 8);
    };
    QByteArray g("GIF89a");
    u16(g, img.width());
    u16(g, img.height());
    // The explicit lengths here and below matter: without them QByteArray would stop at the first
    // zero byte and the header would come out short.
    g += QByteArray("\x81\0\0", 3);                      // a global table of 4 colours
    g += QByteArray("\0\0\xdc\xdc\0\0\0\0\0\0\0\0", 12); // blue, red, black, black
    g += ',';
    u16(g, 0);
    u16(g, 0);
    u16(g, img.width());
    u16(g, img.height());
    // With a minimum code size of 2, codes 0 to 3 are colours, 4 clears the table and 5 ends the
    // data, and the codes start out 3 bits wide.
    g += QByteArray("\0\x02", 2); // no local table; minimum code size 2
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs codes from the lowest bit up. put(4) and put(1) leave bits = 12 with count = 6; a
    // further put(4) makes 268 with count = 9, so the byte 12 goes out and one bit, a 1, stays.
    // Fewer than 8 bits wait between calls, so one code completes at most one byte.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            data += char(bits & 0xff);
    };
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // After a clear, the first code adds nothing to the decoder's table and the second
            // adds entry 6. The next clear drops it again, so the table never reaches the size at
            // which codes become 4 bits wide.
            if (n++ % 2 == 0) put(4); // clear
            put(img.pixelColor(x, y).red() > 128 ? 1 : 0);
        }
    put(5); // end
    // The last 1 to 7 bits go out as a byte padded with zeros. For 240 x 160 there are 38400
    // pixels, 19200 clears and one end code: 57601 codes or 172803 bits, that is 21600 whole bytes
    // and 3 bits left over.
    if (count > 0) data += char(bits & 0xff);
    // A data block holds at most 255 bytes because its length is a single byte. The 21601 bytes of
    // a 240 x 160 picture make 84 full blocks and one of 181.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        g += char(block.size());
        g += block;
    }
    // A block of length zero ends the picture data, and the semicolon ends the file.
    g += QByteArray("\0;", 2);
    return g;
}

// A JPEG as a phone writes it: the sensor's pixels and EXIF orientation 6
// (turn 90 degrees clockwise to show).
QByteArray phoneJpeg(const QImage& upright) {
    // Turned anticlockwise here so that the clockwise turn asked for by the tag restores the
    // upright picture: 1200 x 1600 is stored as 1600 x 1200.
    const QImage sensor = upright.transformed(QTransform().rotate(-90));
    const QByteArray plain = platform::JpegDecoder().encode(sensor, 95);
    const QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    QByteArray app1("\xff\xe1", 2);
    // The segment length counts its own two bytes: 32 + 2 = 34. The high byte is fixed at zero, so
    // the EXIF data may not grow beyond 253 bytes.
    app1 += char(0);
    app1 += char(exif.size() + 2);
    // The EXIF segment goes directly behind the two-byte start marker, before the segments the
    // encoder wrote.
    return plain.left(2) + app1 + exif + plain.mid(2);
}

} // namespace

// Every format the loader reads is a picture page like ".jpg": turned, fitted
// and centred by the size as shown, transparency on black, with its
// companions; F8 does not send pictures to another program.
TEST(PageDisplay, PictureFormatsArePicturePagesTurnedAndFittedByTheirShownSize) {
    const QColor red(220, 0, 0), blue(0, 0, 220), black(Qt::black);
    // A taller-than-wide picture needs fitting, so this case shows whether the turn comes before
    // the size is worked out. Its square is 100 pixels wide and still covers the sample point at
    // (3, 3) after shrinking to less than half.
    QImage tall(1200, 1600, QImage::Format_RGB32);
    tall.fill(blue);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            tall.setPixelColor(x, y, red);
    struct Case {
        const char* name;
        QByteArray bytes;
        // `own` is the upright size of the file and `shown` the size on the 1024 x 768 stage. A
        // small picture is only centred: (1024 - 240) / 2 = 392 and (768 - 160) / 2 = 304. The
        // tall one is fitted to the whole screen and then loses 20 pixels each way: 768 / 1600 =
        // 0.48 gives 576 x 768, then 556 x 748 at (234, 10).
        QSize own;
        QSize shown;
        QPoint pos;
        QColor middle;
    } cases[] = {
        {"seite.png", encoded(markedPicture(), "png"), {240, 160}, {240, 160}, {392, 304}, blue},
        {"folie.PNG", encoded(markedPicture(true), "png"), {240, 160}, {240, 160}, {392, 304}, black},
        {"foto.webp", encoded(markedPicture(), "webp"), {240, 160}, {240, 160}, {392, 304}, blue},
        {"anim.gif", gifOf(markedPicture()), {240, 160}, {240, 160}, {392, 304}, blue},
        {"scan.bmp", encoded(markedPicture(), "bmp"), {240, 160}, {240, 160}, {392, 304}, blue},
        {"bild.jpeg",
         platform::JpegDecoder().encode(markedPicture(), 95),
         {240, 160},
         {240, 160},
         {392, 304},
         blue},
        {"handy.jpg", phoneJpeg(markedPicture()), {240, 160}, {240, 160}, {392, 304}, blue},
        // Upright 1200 x 1600 from a 1600 x 1200 sensor: fitted as the tall picture it is.
        {"hoch.jpg", phoneJpeg(tall), {1200, 1600}, {556, 748}, {234, 10}, blue},
    };
    for (const Case& c : cases) {
        for (const bool externalPlayer : {false, true}) {
            // A new rig for each run, so no companion text, page state or recorded call carries
            // over from the case before.
            ShowRig rig;
            const QString name = QString::fromLatin1(c.name);
            rig.write(name, c.bytes);
            // The companion is expected under the lower-case base name, so "folie.PNG" belongs
            // with "folie.txt".
            const QString base = name.left(name.lastIndexOf(QLatin1Char('.'))).toLower();
            rig.writeText(base + QStringLiteral(".txt"), QStringLiteral("Text zum Bild"));
            rig.state.run.externalPlayer = externalPlayer;
            ASSERT_TRUE(rig.start({name + QStringLiteral("; Untertitel")}));
            const StageView& s = rig.display.stage();
            EXPECT_EQ(rig.display.currentKind(), PageKind::Picture) << c.name;
            EXPECT_TRUE(rig.actions.calls.filter(QStringLiteral("open")).isEmpty()) << c.name;
            EXPECT_EQ(rig.display.lastPictureSize(), c.own) << c.name;
            EXPECT_EQ(s.picture.size(), c.shown) << c.name;
            EXPECT_EQ(s.picturePos, c.pos) << c.name;
            // The samples lie 3 pixels inside the edges, clear of blending at the border. If the
            // orientation were ignored, the red square of the phone pictures would sit in the
            // bottom-left corner and this check would fail.
            EXPECT_TRUE(near(s.picture.pixelColor(3, 3), red)) << c.name << " top-left";
            EXPECT_TRUE(near(s.picture.pixelColor(s.picture.width() - 3, s.picture.height() - 3), c.middle))
                << c.name << " bottom-right";
            EXPECT_TRUE(near(s.picture.pixelColor(s.picture.width() / 2, s.picture.height() / 2), c.middle))
                << c.name;
            EXPECT_TRUE(s.subtitleVisible) << c.name;
            EXPECT_EQ(s.subtitle, QStringLiteral("Untertitel")) << c.name;
            EXPECT_EQ(rig.display.currentTextFile(), base + QStringLiteral(".txt")) << c.name;
            // The full picture keeps its own size even where the stage holds a reduced one: 1200 x
            // 1600 against 556 x 748 for "hoch.jpg".
            EXPECT_EQ(rig.display.fullPicture().size(), c.own) << c.name; // zoom and saving
        }
    }
}

TEST(PageDisplay, PicturesAreFittedOrShownAtTheirSizeOnBothScreens) {
    // Only pictures larger than the screen are fitted, to the whole screen and then 20 pixels less
    // each way. 4000 x 3000 on 1920 x 1080 is limited by the height: 1080 / 3000 = 0.36 gives 1440
    // x 1080, then 1420 x 1060. A picture of 1920 x 1000 still fits, keeps its size and gets no
    // border, only (1080 - 1000) / 2 = 40 above it.
    struct Case {
        platform::ScreenInfo screen;
        QSize picture;
        QSize shown;
        QPoint pos;
        bool fit;
    } cases[] = {
        {platform::ScreenInfo::of(1024, 768), {1600, 1200}, {1004, 748}, {10, 10}, true},
        {platform::ScreenInfo::of(1024, 768), {400, 300}, {400, 300}, {312, 234}, false},
        {platform::ScreenInfo::of(1920, 1080), {4000, 3000}, {1420, 1060}, {250, 10}, true},
        {platform::ScreenInfo::of(1920, 1080), {1920, 1000}, {1920, 1000}, {0, 40}, false},
    };
    for (const Case& c : cases) {
        ShowRig rig(c.screen);
        // Written as "Bild1.JPG" but listed as "bild1.jpg": finding the file must not depend on
        // case. The second archive line has no file and is there to make the counter read "1/2".
        rig.writePicture(QStringLiteral("Bild1.JPG"), c.picture.width(), c.picture.height());
        ASSERT_TRUE(rig.start({QStringLiteral("bild1.jpg"), QStringLiteral("x.jpg")}));
        const StageView& s = rig.display.stage();
        EXPECT_EQ(rig.display.currentKind(), PageKind::Picture);
        EXPECT_EQ(s.picture.size(), c.shown) << c.picture.width();
        EXPECT_EQ(s.picturePos, c.pos) << c.picture.width();
        EXPECT_EQ(rig.state.page.fitToScreen, c.fit);
        EXPECT_EQ(rig.display.lastPictureSize(), c.picture);
        EXPECT_TRUE(
            near(s.picture.pixelColor(s.picture.width() / 2, s.picture.height() / 2), QColor(200, 30, 30)));
        EXPECT_EQ(s.counter, QStringLiteral("1/2"));
        EXPECT_TRUE(s.pictureVisible);
    }
}

TEST(PageDisplay, DamagedHugeMissingAndOutsidePicturesShowBlack) {
    ShowRig rig;
    rig.write(QStringLiteral("kaputt.jpg"), QByteArray("\xff\xd8\xff\xe0 not a picture"));
    // At four bytes a pixel this claim would need 14.4 GB, so the page has to turn black without
    // the picture being allocated.
    rig.write(QStringLiteral("riesig.jpg"), jpegClaiming(60000, 60000));
    QImage half(64, 64, QImage::Format_RGB32);
    // A busy pattern compresses badly, which keeps most of the file in picture data, so that
    // cutting off the last third hits the data and not the header.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            half.setPixel(x, y, qRgb((x * 37 + y * 91) % 256, (x * y) % 256, (x ^ y) * 4));
    const QByteArray whole = platform::JpegDecoder().encode(half);
    rig.write(QStringLiteral("halb.jpg"), whole.left(whole.size() * 2 / 3)); // truncated
    // This file exists and can be decoded, so a black page for it comes from its place outside the
    // show folder and not from bad content.
    QFile outside(QDir(rig.folder).absoluteFilePath(QStringLiteral("../runner-outside.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(platform::JpegDecoder().encode(half));
    outside.close();

    ASSERT_TRUE(
        rig.start({QStringLiteral("kaputt.jpg"), QStringLiteral("riesig.jpg"), QStringLiteral("halb.jpg"),
                   QStringLiteral("fehlt.jpg"), QStringLiteral("../runner-outside.jpg")}));
    for (int page = 0; page < 5; ++page) {
        rig.state.show.pageIndex = page;
        rig.display.showPage();
        const StageView& s = rig.display.stage();
        ASSERT_FALSE(s.picture.isNull()) << page;
        if (page == 2) { // a truncated file shows what could be decoded, without a crash
            EXPECT_EQ(s.picture.size(), QSize(64, 64));
            continue;
        }
        // Pages without a usable picture get a black 1000 x 750 drawing surface, centred: (1024 -
        // 1000) / 2 = 12 and (768 - 750) / 2 = 9.
        EXPECT_EQ(s.picture.size(), QSize(1000, 750)) << page;
        EXPECT_EQ(s.picturePos, QPoint(12, 9)) << page;
        EXPECT_EQ(s.picture.pixelColor(500, 375), QColor(Qt::black)) << page;
    }
    EXPECT_EQ(rig.display.currentKind(), PageKind::Drawing); // outside the folder = missing
    outside.remove();
}

TEST(PageDisplay, SubtitleAndThePagesOwnTransition) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 300, 200);
    // The subtitle ends at the second semicolon, so "Teil 1" is not part of it. The values after
    // "gc" are the transition kind, 2, and its speed, 5.
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; Einleitung; Teil 1, gc, 2, 5"), QStringLiteral("a.jpg")}));
    const StageView& s = rig.display.stage();
    EXPECT_TRUE(s.subtitleVisible);
    EXPECT_EQ(s.subtitle, QStringLiteral("Einleitung"));
    // 19 pixels for each of the ten letters of "Einleitung" on a screen 768 high.
    EXPECT_EQ(s.subtitleWidth, 19 * 10);
    EXPECT_EQ(rig.state.run.transitionKind, 2);
    EXPECT_EQ(rig.state.run.transitionSpeed, 5);
    EXPECT_EQ(rig.state.run.transitionSteps, 64);
    EXPECT_TRUE(rig.state.show.transitionsOn);
    EXPECT_TRUE(rig.state.show.settingsLocked);
    // With transitions the picture lies in the standard box, centred on the screen.
    EXPECT_EQ(s.picture.size(), QSize(960, 720));
    EXPECT_EQ(s.picturePos, QPoint(32, 24));
    // "gc" on page 1 also started the automatic slideshow, once.
    EXPECT_EQ(rig.dialogs.messages(), QStringList{autoSlideshowText()});
    EXPECT_TRUE(rig.state.show.slideshowOn);
    EXPECT_TRUE(s.timerOn);
    EXPECT_EQ(s.timerIntervalMs, 3000);

    // Changing the index alone shows nothing; the slideshow is stopped by the showPage() that
    // follows.
    rig.state.show.pageIndex = 1; // the last page ends the automatic slideshow
    rig.display.showPage();
    EXPECT_FALSE(rig.state.show.slideshowOn);
    EXPECT_FALSE(rig.display.stage().timerOn);
    EXPECT_FALSE(rig.display.stage().subtitleVisible);

    // Started again in the same program run: no second automatic slideshow.
    rig.dialogs.clear();
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; Einleitung, gc, 2, 5")}));
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
    EXPECT_FALSE(rig.state.show.slideshowOn);
}

// The subtitle panel's font grows with the window: its width per character
// grows the same way, or a short subtitle is cut off on a large screen.
TEST(PageDisplay, SubtitleWidthFollowsTheScaledFont) {
    // The 19 pixels per character at 1024 x 768 grow with the smaller of the two screen ratios,
    // rounded. 1280 x 1024: 1.25 by width gives 23.75, so 24. 1920 x 1080: 1.406 by height gives
    // 26.7, so 27. The factor 4 is the length of "Hoch".
    const struct {
        int width, height, expected;
    } cases[] = {{1024, 768, 19 * 4}, {1280, 1024, 24 * 4}, {1920, 1080, 27 * 4}};
    for (const auto& c : cases) {
        ShowRig rig(platform::ScreenInfo::of(c.width, c.height));
        rig.writePicture(QStringLiteral("a.jpg"), 300, 200);
        ASSERT_TRUE(rig.start({QStringLiteral("a.jpg; Hoch")}));
        EXPECT_EQ(rig.display.stage().subtitleWidth, c.expected) << c.width << "x" << c.height;
    }
}

TEST(PageDisplay, SubtitlesOffExceptOnTheDrawingPage) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 300, 200);
    rig.state.show.subtitlesOn = false;
    ASSERT_TRUE(
        rig.start({QStringLiteral("a.jpg; Rom"), QStringLiteral("backgraph.jpg; Skizze, kreis, 1, 2")}));
    // Set once more after start(), so that the following pages are shown with subtitles off
    // whatever start() left in the flag.
    rig.state.show.subtitlesOn = false;
    rig.display.showPage();
    EXPECT_FALSE(rig.display.stage().subtitleVisible);
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    EXPECT_EQ(rig.display.currentKind(), PageKind::Drawing);
    EXPECT_TRUE(rig.display.stage().subtitleVisible);
    EXPECT_EQ(rig.display.stage().subtitle, QStringLiteral("Skizze"));
    // Checked with ASSERT because the next lines index the list. The count also shows that the
    // first page, which has no directive, ran none.
    ASSERT_EQ(rig.actions.directives.size(), 1u);
    EXPECT_EQ(rig.actions.directives[0].directive, QStringLiteral("kreis"));
    EXPECT_EQ(rig.actions.directives[0].arguments, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(rig.state.show.subtitlesOn); // the exception does not switch subtitles on
}

TEST(PageDisplay, TitlePageDrawnFromTitelTxtOrShownFromItsRtf) {
    ShowRig rig;
    // Section #2 comes first on purpose: the page must look for the number in its own name, 3, and
    // not take the first section it finds.
    rig.writeText(QStringLiteral("titel.txt"),
                  QStringLiteral("#2\r\nFalsch\r\n#3\r\nÜberschrift\r\nZweite Zeile\r\n"));
    ASSERT_TRUE(rig.start({QStringLiteral("titel3.jpg; 1, 20"), QStringLiteral("titel4.jpg; 0")}));
    EXPECT_TRUE(rig.state.show.titleTextPresent);
    // The reference stays bound to the live stage, so the checks further down see what later
    // showPage() calls have changed.
    StageView& s = rig.display.stage();
    ASSERT_EQ(s.picture.size(), QSize(1000, 750));
    EXPECT_EQ(s.picture.pixelColor(0, 0), QColor(Qt::white)); // the frame
    EXPECT_EQ(s.picture.pixelColor(999, 749), QColor(Qt::white));
    EXPECT_EQ(s.picture.pixelColor(500, 600), infoColour()); // scheme 1
    // One matching pixel in the heading's area is enough, so the test does not depend on the exact
    // glyph shapes. The tolerance is 40 because smoothed letter edges mix with the background.
    bool navyText = false;
    for (int x = 0; x < 400 && !navyText; ++x)
        for (int y = 20; y < 120 && !navyText; ++y)
            navyText = near(s.picture.pixelColor(x, y), QColor(0, 0, 128), 40);
    EXPECT_TRUE(navyText);

    rig.state.show.pageIndex = 1; // no section #4: nothing is drawn over the previous picture
    rig.display.showPage();
    EXPECT_EQ(s.picture.pixelColor(500, 600), infoColour());

    rig.writeText(QStringLiteral("titel3.rtf"), QStringLiteral("{\\rtf1 Titel aus RTF}"));
    // The RTF file was added after the show had started, so the list of files is read again before
    // the page is shown. With titel.txt still there, the checks below also show that the RTF wins
    // over it.
    rig.content.files.rescan();
    rig.state.show.pageIndex = 0;
    rig.display.showPage();
    EXPECT_TRUE(rig.display.titleShownAsRichText());
    EXPECT_TRUE(s.overlayVisible);
    EXPECT_TRUE(s.overlayRich);
    EXPECT_TRUE(rig.state.page.textShown);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Titel aus RTF"));
}

TEST(PageDisplay, TitlePageRunsItsThirdFieldOrItsScriptSection) {
    // At most six arguments are passed on: the first row has seven after "text", and "zu viel" is
    // dropped. The directive keeps its spelling, as "Animation" shows. `scriptSection` is expected
    // when field 2 or field 3 names an animation, so row four has it set although its directive is
    // "rect".
    const struct Case {
        const char* params;
        bool runs;
        const char* directive;
        int arguments;
        bool scriptSection;
    } cases[] = {
        {"1, 20, text, 24, 2, 1, 2, Hallo, mehr, zu viel", true, "text", 6, false},
        {"1, 20, anim", true, "anim", 0, true},
        {"1, 20, Animation", true, "Animation", 0, true},
        {"0, anim, rect, 1, 2, 3, 4, 5, 6", true, "rect", 6, true}, // the page rule on field 2 still holds
        {"1, , rect, 1, 2, 3, 4, 5, 6", false, "", 0, false},       // no field 2: nothing runs
    };
    for (const Case& c : cases) {
        ShowRig rig;
        ASSERT_TRUE(rig.start({QStringLiteral("titel1.jpg; ") + QString::fromUtf8(c.params)}));
        ASSERT_EQ(rig.actions.directives.size(), c.runs ? 1u : 0u) << c.params;
        // With no directive recorded there is no element 0 to look at.
        if (!c.runs) continue;
        const runner::PageDirective& d = rig.actions.directives[0];
        EXPECT_EQ(d.directive, QString::fromUtf8(c.directive)) << c.params;
        EXPECT_EQ(d.arguments.size(), c.arguments) << c.params;
        EXPECT_EQ(d.scriptSection, c.scriptSection) << c.params;
        EXPECT_TRUE(d.titlePage) << c.params;
        EXPECT_EQ(d.pageNumber, 1) << c.params;
    }
}

TEST(PageDisplay, MediaAndDocumentPagesGoToTheirPlayers) {
    ShowRig rig;
    for (const char* n : {"lied.mp3", "film.avi", "heft.pdf", "brief.doc"})
        rig.write(QString::fromUtf8(n), "x");
    // The recorded open() now reports failure. That is why "heft.pdf" later brings up the "nicht
    // gefunden" message although the file was written above.
    rig.actions.opens = false;
    ASSERT_TRUE(
        rig.start({QStringLiteral("lied.mp3"), QStringLiteral("heft.pdf"), QStringLiteral("brief.doc")}));
    EXPECT_TRUE(rig.actions.has(QStringLiteral("playInternally lied.mp3")));
    EXPECT_TRUE(rig.state.page.externalPage);
    EXPECT_EQ(rig.display.stage().picture.size(), QSize(960, 720)); // the page canvas, black

    // The log is emptied before each page change, so that the exact comparison below covers that
    // one change, including its order.
    rig.actions.calls.clear();
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    // The internal player of the previous page stops; a ".pdf" page itself stops nothing.
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("open heft.pdf")}));
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("\"heft.pdf\" nicht gefunden !")});

    rig.actions.calls.clear();
    // Leaving the PDF page first ends the program opened for it, then stops the player, and only
    // then opens the new document.
    rig.state.show.pageIndex = 2;
    rig.display.showPage();
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("endProgramOf heft.pdf"), QStringLiteral("stopPlayer"),
                           QStringLiteral("open brief.doc")}));

    rig.state.run.externalPlayer = true; // F8: media files go to their program too
    rig.actions.calls.clear();
    rig.state.show.pageIndex = 0;
    rig.display.showPage();
    EXPECT_TRUE(rig.actions.has(QStringLiteral("open lied.mp3")));
}

TEST(PageDisplay, PageSoundAndBackgroundSound) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 100, 100);
    rig.write(QStringLiteral("backsound.mp3"), "x");
    rig.write(QStringLiteral("a.mp3"), "x");
    // "b.jpg" has no file and no sound of its own, so the pages around "a.jpg" are the ones that
    // use the background sound.
    ASSERT_TRUE(rig.start({QStringLiteral("b.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    EXPECT_TRUE(rig.state.show.backSoundPresent);
    rig.state.show.slideshowOn = true;
    rig.state.show.slideIntervalMs = 5000;
    rig.actions.calls.clear();
    rig.actions.playing = true;
    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    EXPECT_TRUE(rig.state.page.pageHasSound);
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("playPageSound a.mp3")}));
    // While a page has its own sound the timer runs every second instead of at the slide interval
    // of 5000 ms, which returns on the next page without one.
    EXPECT_EQ(rig.display.stage().timerIntervalMs, 1000);

    rig.actions.calls.clear();
    rig.state.show.pageIndex = 2;
    rig.display.showPage(); // the page sound stops and the background sound comes back
    EXPECT_EQ(rig.actions.calls,
              (QStringList{QStringLiteral("stopPlayer"), QStringLiteral("startBackgroundSound")}));
    EXPECT_EQ(rig.display.stage().timerIntervalMs, 5000);
}

TEST(PageDisplay, TextOverlayPlainAndRichAndTheInfoText) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 400, 300);
    rig.writePicture(QStringLiteral("b.jpg"), 400, 300);
    rig.writeText(QStringLiteral("a.txt"), QStringLiteral("Ein Text über Äpfel"));
    // Page 2 has no text under the name "b", so it takes the one numbered by page, counted from 1:
    // "text2.rtf".
    rig.writeText(QStringLiteral("text2.rtf"), QStringLiteral("{\\rtf1 {\\b Fett}}"));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    StageView& s = rig.display.stage();
    rig.display.showTextOverlay();
    EXPECT_TRUE(s.overlayVisible);
    EXPECT_FALSE(s.overlayRich);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Ein Text über Äpfel"));
    EXPECT_EQ(rig.display.overlayDocument().defaultFont().family(), QStringLiteral("Arial"));
    // The overlay covers the 960 x 720 canvas, not the 400 x 300 picture. Hiding it has to bring
    // the picture back, which the size check below confirms.
    EXPECT_EQ(s.overlayRect, QRect(32, 24, 960, 720)); // over the page canvas
    EXPECT_EQ(s.overlayColour, QColor(Qt::white));
    rig.display.hideTextOverlay();
    EXPECT_FALSE(s.overlayVisible);
    EXPECT_EQ(s.picture.size(), QSize(400, 300)); // the picture is back

    rig.state.show.pageIndex = 1;
    rig.display.showPage();
    rig.display.showTextOverlay();
    EXPECT_TRUE(s.overlayRich);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("Fett"));
}

TEST(PageDisplay, InfoTextSectionOfThePage) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("a.jpg"), 400, 300);
    // Markers have two digits, so "#10" cannot be taken for page 1. A section runs from its own
    // marker up to the next one, which is why the expected text keeps "#01" and the paragraph end.
    rig.writeText(QStringLiteral("infotext.rtf"),
                  QStringLiteral("{\\rtf1 #01 Erste {\\b Info}\\par #02 Zweite\\par #10 Zehnte}"));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_TRUE(rig.state.show.infoTextPresent);
    StageView& s = rig.display.stage();
    rig.display.showInfoText();
    EXPECT_TRUE(rig.state.page.infoTextShown);
    EXPECT_EQ(rig.display.overlayDocument().toPlainText(), QStringLiteral("#01 Erste Info\n"));
    // The panel lies inside the canvas by 20 pixels at the sides and 40 above and below: (52, 64),
    // 920 x 640.
    EXPECT_EQ(s.overlayRect, QRect(32 + 20, 24 + 40, 960 - 40, 720 - 80));
    EXPECT_EQ(s.overlayColour, infoColour());
    rig.display.hideInfoText();
    EXPECT_FALSE(rig.state.page.infoTextShown);

    rig.state.show.pageIndex = 2; // "#03" is missing: nothing happens
    rig.display.showPage();
    rig.display.showInfoText();
    EXPECT_FALSE(rig.state.page.infoTextShown);
    EXPECT_FALSE(s.overlayVisible);
}

TEST(PageDisplay, PictureFormatDialog) {
    ShowRig rig(platform::ScreenInfo::of(1920, 1080));
    rig.writePicture(QStringLiteral("a.jpg"), 1000, 500, QColor(0, 0, 220));
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg")}));
    // Answers are used up in order: "3" is refused as a format, "OK" closes the message about it,
    // and "2" answers the second dialog. That makes three records, with the second prompt at index
    // 2.
    rig.dialogs.setAnswers(
        {QStringLiteral("3"), QStringLiteral("OK"), QStringLiteral("2")}); // a message takes a line
    rig.display.choosePictureFormat();
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Abbruch: Ungültige Bildbreite !")});
    EXPECT_EQ(rig.state.run.pictureFormat, 0);
    rig.display.choosePictureFormat();
    ASSERT_EQ(rig.dialogs.records().size(), 3u);
    EXPECT_EQ(rig.dialogs.records()[2].caption, QStringLiteral("Bildformat"));
    EXPECT_EQ(rig.dialogs.records()[2].text, PageDisplay::pictureFormatPrompt());
    EXPECT_EQ(rig.state.run.pictureFormat, 2);
    EXPECT_TRUE(rig.state.show.transitionsOn);
    const StageView& s = rig.display.stage();
    // 1000 x 500 widened to 1920 becomes 960 high, which leaves (1080 - 960) / 2 = 60 black rows
    // above and below. Row 30 lies in the upper band and row 540 in the picture.
    ASSERT_EQ(s.picture.size(), QSize(1920, 1080)); // format 2: the whole screen, bands of 60
    EXPECT_EQ(s.picture.pixelColor(960, 30), QColor(Qt::black));
    EXPECT_TRUE(near(s.picture.pixelColor(960, 540), QColor(0, 0, 220)));

    // With the settings locked only the message appears; the format is not asked for, so no
    // answers are queued.
    rig.state.show.settingsLocked = true;
    rig.dialogs.clear();
    rig.display.choosePictureFormat();
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Funktion gesperrt !")});
}

TEST(PageDisplay, EmptyArchiveSaysSoAndReturnsToTheStartScreen) {
    ShowRig rig;
    EXPECT_FALSE(rig.start({}));
    EXPECT_EQ(rig.dialogs.messages(), QStringList{QStringLiteral("Die SHOW enthält keine Seiten!")});
    EXPECT_TRUE(rig.actions.has(QStringLiteral("resetToStartScreen")));
    EXPECT_FALSE(rig.state.show.showRunning);
    rig.display.showPage(); // nothing to index, nothing happens
    // Paging and jumping have no page to go to here. Nothing is asserted afterwards: the calls
    // only have to return.
    rig.navigator.steps().nextPage();
    rig.navigator.steps().jumpToPage(false);
}

TEST(PageDisplay, FitSwitchShowsALargePictureAtItsOwnSizeWithScrollBars) {
    ShowRig rig;
    rig.writePicture(QStringLiteral("gross.jpg"), 1600, 1200);
    ASSERT_TRUE(rig.start({QStringLiteral("gross.jpg")}));
    const StageView& s = rig.display.stage();
    EXPECT_EQ(s.picture.size(), QSize(1004, 748));
    // Sent as a key release through the navigator, so the key binding is tested along with the
    // switch.
    rig.navigator.formKeyUp(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(rig.state.page.fitToScreen);
    EXPECT_EQ(s.picture.size(), QSize(1600, 1200));
    EXPECT_TRUE(s.scrollBars);
    EXPECT_DOUBLE_EQ(rig.state.page.scaleFactor, 1.0);
    rig.navigator.formKeyUp(Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(s.picture.size(), QSize(1004, 748));
    EXPECT_FALSE(s.scrollBars);
    // The factor is 1024 / 1600 = 0.64, taken before the 20-pixel border comes off; dividing the
    // shown width, 1004 / 1600, would give 0.6275.
    EXPECT_DOUBLE_EQ(rig.state.page.scaleFactor, 0.64);
}

TEST(PageDisplay, ExtraAndNormSwitchAQuestionShowsPages) {
    ShowRig rig;
    rig.write(QStringLiteral("asktext.rtf"), "{\\rtf1 #1 Frage\\par #0}");
    rig.writePicture(QStringLiteral("a.jpg"), 200, 100);
    ASSERT_TRUE(rig.start({QStringLiteral("a.jpg"), QStringLiteral("a.jpg; extra"), QStringLiteral("a.jpg"),
                           QStringLiteral("a.jpg; normal")}));
    EXPECT_TRUE(rig.state.page.normalMode());
    EXPECT_FALSE(rig.state.page.quadrixPage);
    // Only page index 1 carries "extra". Index 2 is a plain line and stays a question page because
    // the mode lasts, with the counter going from 1 to 2.
    for (int page = 1; page <= 2; ++page) {
        rig.state.show.pageIndex = page;
        rig.display.showPage();
        EXPECT_TRUE(rig.state.page.extraMode) << page;
        EXPECT_FALSE(rig.state.page.normalMode()) << page;
        EXPECT_TRUE(rig.state.show.settingsLocked) << page; // extra pages fix their settings
        EXPECT_TRUE(rig.state.page.quadrixPage) << page;
        EXPECT_EQ(rig.state.page.quadrixPageCounter, page) << page;
        EXPECT_FALSE(rig.display.stage().pictureVisible) << page; // the question covers the page
    }
    // Emptied so that the check for "buildQuestionPage" below sees only the calls made by the
    // "normal" page.
    rig.actions.calls.clear();
    rig.state.show.pageIndex = 3; // "normal" contains "norm"
    rig.display.showPage();
    EXPECT_TRUE(rig.state.page.normalMode());
    EXPECT_TRUE(rig.state.page.extraMode); // only a jump leaves extra mode
    EXPECT_EQ(rig.state.page.quadrixPageCounter, 0);
    EXPECT_TRUE(rig.display.stage().pictureVisible);
    EXPECT_FALSE(rig.actions.has(QStringLiteral("buildQuestionPage")));

    ShowRig pictures; // "extra" means nothing without asktext.rtf
    pictures.writePicture(QStringLiteral("a.jpg"), 200, 100);
    ASSERT_TRUE(pictures.start({QStringLiteral("a.jpg; extra")}));
    EXPECT_FALSE(pictures.state.page.extraMode);
    EXPECT_TRUE(pictures.state.page.normalMode());
    EXPECT_TRUE(pictures.state.page.backAllowed);
}
