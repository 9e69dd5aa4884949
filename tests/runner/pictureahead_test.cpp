#include "runner/pictureahead.h"

#include "runner_testsupport.h"

#include <QDateTime>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace runner;
using runnertest::ShowRig;

namespace {

// A picture whose every region differs, so a wrong fit, a wrong page or a
// stale decode all change pixels.
QByteArray patterned(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 7 + seed * 40) & 255, (y * 5 + seed * 90) & 255, ((x ^ y) + seed * 13) & 255);
    }
    return platform::JpegDecoder().encode(img, 90);
}

// Files just written are too fresh for their times to be trusted; an hour old
// and settled, they are prepared ahead like any show's files.
void age(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}
void settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

struct Rig : ShowRig {
    explicit Rig(bool ahead) : ShowRig(platform::ScreenInfo::of(1024, 768)) { display.setDecodeAhead(ahead); }

    // Five pictures: large ones (fitted, DCT-scaled), a small one, one with its own transition.
    QStringList makeShow() {
        const QSize sizes[] = {{2400, 1800}, {3000, 1000}, {640, 480}, {1800, 2400}, {2000, 1500}};
        QStringList archive;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("bild%1.jpg").arg(i + 1);
            write(name, patterned(sizes[i].width(), sizes[i].height(), i));
            age(folder + QLatin1Char('/') + name);
            archive << (i == 3 ? name + QStringLiteral("; gc 5,3") : name);
        }
        settle();
        return archive;
    }
    void idle() { display.pictureAhead().waitIdle(); }
    std::set<QString> kept() {
        std::set<QString> names;
        for (const PictureKey& k : display.pictureAhead().keptKeys())
            names.insert(QFileInfo(k.path).fileName());
        return names;
    }
    void jump(int page) {
        state.show.pageIndex = page - 1;
        display.showPage();
    }
};

} // namespace

TEST(PictureAhead, PagingShowsTheSamePixelsWithAndWithoutDecodingAhead) {
    Rig ahead(true), plain(false);
    const QStringList archive = ahead.makeShow();
    plain.makeShow();
    ASSERT_TRUE(ahead.start(archive));
    ASSERT_TRUE(plain.start(archive));
    // Forward, back, wrapping both ways, a jump, the page with its own transition and the pages after it.
    const std::vector<std::function<void(Rig&)>> steps = {
        [](Rig& r) { r.navigator.steps().nextPage(); },
        [](Rig& r) { r.navigator.steps().nextPage(); },
        [](Rig& r) { r.navigator.steps().previousPage(); },
        [](Rig& r) { r.jump(1); },
        [](Rig& r) { r.navigator.steps().previousPage(); },
        [](Rig& r) { r.navigator.steps().nextPage(); },
        [](Rig& r) { r.jump(4); },
        [](Rig& r) { r.navigator.steps().nextPage(); },
        [](Rig& r) { r.navigator.steps().nextPage(); },
        [](Rig& r) { r.navigator.steps().nextPage(); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ahead.idle();
        steps[i](ahead);
        steps[i](plain);
        ASSERT_EQ(ahead.state.show.pageIndex, plain.state.show.pageIndex);
        EXPECT_EQ(ahead.display.stage().picture, plain.display.stage().picture);
        EXPECT_EQ(ahead.display.stage().picturePos, plain.display.stage().picturePos);
        EXPECT_EQ(ahead.display.stage().scrollBars, plain.display.stage().scrollBars);
        EXPECT_EQ(ahead.state.page.fitToScreen, plain.state.page.fitToScreen);
        EXPECT_EQ(ahead.state.page.scaleFactor, plain.state.page.scaleFactor);
        EXPECT_EQ(ahead.display.fullPicture(), plain.display.fullPicture());
    }
    EXPECT_EQ(ahead.actions.calls, plain.actions.calls); // the same transitions, between the same pictures
    const PictureAhead::Stats s = ahead.display.pictureAhead().stats();
    EXPECT_GE(s.hits, 7) << "most steps go to a neighbour that was ready";
    EXPECT_LE(s.pictures, 4);
    EXPECT_GT(s.memoryBytes, 0);
}

// Each event and what it leaves of the pictures prepared around page 2 of 5.
TEST(PictureAhead, EachEventDropsExactlyWhatItMust) {
    struct Case {
        const char* event;
        std::function<void(Rig&)> apply;
        std::set<QString> kept; // after the worker is idle again
        bool hit;               // the new page only swapped its picture in
    };
    const auto names = [](std::initializer_list<int> pages) {
        std::set<QString> s;
        for (int p : pages)
            s.insert(QStringLiteral("bild%1.jpg").arg(p));
        return s;
    };
    const Case cases[] = {
        {"next page", [](Rig& r) { r.navigator.steps().nextPage(); }, names({2, 3, 4}), true},
        {"previous page", [](Rig& r) { r.navigator.steps().previousPage(); }, names({1, 2, 5}), true},
        {"jump", [](Rig& r) { r.jump(5); }, names({5, 1, 4}), false},
        {"fit switch keeps all", [](Rig& r) { r.display.toggleFitToScreen(); }, names({1, 2, 3}), false},
        {"picture format",
         [](Rig& r) {
             r.state.run.pictureFormat = 2;
             r.state.show.transitionsOn = true;
             r.display.showPage();
         },
         names({1, 2, 3}), false},
        {"neighbour changed on disk",
         [](Rig& r) {
             r.write(QStringLiteral("bild3.jpg"), patterned(800, 600, 9));
             age(r.folder + QStringLiteral("/bild3.jpg"));
             settle();
             r.navigator.steps().nextPage();
         },
         names({2, 3, 4}), false},
        {"back to the start screen", [](Rig& r) { r.display.clearStage(); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Rig rig(true);
        ASSERT_TRUE(rig.start(rig.makeShow()));
        rig.navigator.steps().nextPage();
        rig.idle();
        ASSERT_EQ(rig.kept(), names({1, 2, 3}));
        const int hitsBefore = rig.display.pictureAhead().stats().hits;
        c.apply(rig);
        rig.idle();
        EXPECT_EQ(rig.kept(), c.kept);
        EXPECT_EQ(rig.display.pictureAhead().stats().hits > hitsBefore, c.hit);
        for (const PictureKey& k : rig.display.pictureAhead().keptKeys())
            EXPECT_EQ(k.showing.pictureFormat, rig.state.run.pictureFormat);
    }
}

TEST(PictureAhead, APictureChangedOnDiskIsNeverShownStale) {
    Rig rig(true);
    ASSERT_TRUE(rig.start(rig.makeShow()));
    rig.idle();
    ASSERT_EQ(rig.kept().count(QStringLiteral("bild2.jpg")), 1u);
    // The same size and the same modification time: only the change time tells.
    const QString path = rig.folder + QStringLiteral("/bild2.jpg");
    const qint64 size = QFileInfo(path).size();
    QImage flat(2400, 1800, QImage::Format_RGB32);
    flat.fill(QColor(20, 200, 90));
    QByteArray other = platform::JpegDecoder().encode(flat, 90);
    ASSERT_LE(other.size(), size);
    other.append(QByteArray(size - other.size(), '\0'));
    const QDateTime mtime = QFileInfo(path).lastModified();
    rig.write(QStringLiteral("bild2.jpg"), other);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
    }
    settle();
    rig.navigator.steps().nextPage();
    Rig plain(false);
    plain.write(QStringLiteral("bild2.jpg"), other);
    plain.state.run.pictureFormat = rig.state.run.pictureFormat;
    ASSERT_TRUE(plain.start({QStringLiteral("bild2.jpg")}));
    EXPECT_EQ(rig.display.stage().picture, plain.display.stage().picture);
}

// A show that has just come out of show.dav: its next page's file is too
// fresh to trust when it is first decoded ahead, and is ready all the same
// when the teacher turns the page a moment later.
TEST(PictureAhead, AJustWrittenNextPageIsReadyWhenThePageTurns) {
    Rig rig(true);
    rig.write(QStringLiteral("bild1.jpg"), patterned(800, 600, 1));
    rig.write(QStringLiteral("bild2.jpg"), patterned(800, 600, 2));
    ASSERT_TRUE(rig.start({QStringLiteral("bild1.jpg"), QStringLiteral("bild2.jpg")}));
    rig.idle();
    EXPECT_EQ(rig.kept().count(QStringLiteral("bild2.jpg")), 1u);
    const PictureAhead::Stats before = rig.display.pictureAhead().stats();
    rig.navigator.steps().nextPage();
    EXPECT_EQ(rig.display.pictureAhead().stats().hits, before.hits + 1);
}

// The first page decoded while the pack window waits, before the show is
// loaded: the page shows its file as it is when the page is built, whether
// the file was just written or is old, asked for while it is being decoded,
// once ready, or after the worker's own later check; and whether or not it
// was rewritten in between with the same size and modification time.
TEST(PictureAhead, TheFirstPageDecodedBeforeTheShowIsLoadedShowsItsFileAsItIsThen) {
    enum class When { InFlight, Ready, Checked };
    struct Case {
        const char* name;
        bool justWritten;
        When when;
        bool rewritten;
    };
    const Case cases[] = {
        {"just written, asked for at once", true, When::InFlight, false},
        {"just written, ready", true, When::Ready, false},
        {"just written, checked again", true, When::Checked, false},
        {"just written, ready, rewritten", true, When::Ready, true},
        {"just written, checked again, rewritten", true, When::Checked, true},
        {"old, ready", false, When::Ready, false},
        {"old, ready, rewritten", false, When::Ready, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(true);
        const QString path = rig.folder + QStringLiteral("/bild1.jpg");
        rig.write(QStringLiteral("bild1.jpg"), patterned(2400, 1800, 1));
        rig.write(QStringLiteral("bild2.jpg"), patterned(800, 600, 2));
        if (!c.justWritten) {
            age(path);
            settle();
        }
        const QStringList archive{QStringLiteral("bild1.jpg"), QStringLiteral("bild2.jpg")};
        rig.display.decodeFirstPageAhead(archive, rig.folder);
        if (c.when != When::InFlight) {
            for (int i = 0; i < 500 && rig.kept().count(QStringLiteral("bild1.jpg")) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_EQ(rig.kept().count(QStringLiteral("bild1.jpg")), 1u);
        }
        QByteArray shownBytes;
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            shownBytes = f.readAll();
        }
        if (c.rewritten) {
            QImage flat(2400, 1800, QImage::Format_RGB32);
            flat.fill(QColor(20, 200, 90));
            QByteArray other = platform::JpegDecoder().encode(flat, 90);
            ASSERT_LE(other.size(), shownBytes.size());
            other.append(QByteArray(shownBytes.size() - other.size(), '\0'));
            const QDateTime mtime = QFileInfo(path).lastModified();
            rig.write(QStringLiteral("bild1.jpg"), other);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(mtime, QFileDevice::FileModificationTime));
            shownBytes = other;
        }
        if (c.when == When::Checked) rig.idle();
        const PictureAhead::Stats before = rig.display.pictureAhead().stats();
        ASSERT_TRUE(rig.start(archive));
        const PictureAhead::Stats after = rig.display.pictureAhead().stats();
        const bool fromWorker = after.hits + after.waits > before.hits + before.waits;
        // Asked for at once, the page may come before the worker began (then
        // it decodes itself). A rewrite the worker has seen may be decoded
        // again by it; one it has not seen never comes from it.
        if (!c.rewritten && c.when != When::InFlight) {
            EXPECT_TRUE(fromWorker);
        } else if (c.rewritten && c.when != When::Checked) {
            EXPECT_FALSE(fromWorker);
        }

        Rig plain(false);
        plain.write(QStringLiteral("bild1.jpg"), shownBytes);
        ASSERT_TRUE(plain.start({QStringLiteral("bild1.jpg")}));
        EXPECT_EQ(rig.display.stage().picture, plain.display.stage().picture);
    }
}

TEST(PictureAhead, LimitsHoldAndTheWorkerStopsWithPicturesInFlight) {
    Rig rig(true);
    rig.makeShow();
    PictureShowing showing{QSize(1024, 768), false, 0};
    {
        PictureAhead ahead(2, 1); // one byte: nothing but the stage fits
        std::vector<PictureKey> keys;
        for (int i = 1; i <= 5; ++i)
            keys.push_back(pictureKeyOf(rig.folder + QStringLiteral("/bild%1.jpg").arg(i), showing));
        ahead.keep(preparePicture(keys[0]));
        ahead.prefetch(keys);
        ahead.waitIdle();
        const PictureAhead::Stats s = ahead.stats();
        EXPECT_EQ(s.pictures, 1);
        ASSERT_EQ(ahead.keptKeys().size(), 1u);
        EXPECT_EQ(ahead.keptKeys()[0], keys[0]);
        // Destroyed while these are decoded: the worker stops and joins (the
        // sanitizer builds see a leak or a race here).
        ahead.prefetch({keys[1], keys[2]});
    }
}
