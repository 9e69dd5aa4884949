/*
 * Carries out page directives on the stage picture, singly or line by line from a page's section
 * of the script text. Both routes end in execute, which leaves flags for the caller in the shared
 * PageScriptState, parses the fields and passes a valid directive on to run. The drawing methods
 * copy the stage picture, change the copy and put it back through showFrame, so a later directive
 * draws on the result of an earlier one. Their waits handle window events, so other code can run
 * in the middle of a directive.
 */
#include "runner/pagescript/pagescriptrunner.h"

#include "runner/pagescript/pictureimage.h"
#include "runner/pixels/blob.h"
#include "runner/pixels/drawing.h"
#include "runner/pixels/effects.h"
#include "runner/showarchive.h"
#include "runner/showcontent.h"
#include "system/pictureloader.h"
#include "system/textfile.h"

#include <QCursor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace runner::pagescript {

namespace {

pixels::Rgb rgbOf(const QColor& c) {
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

// The wait cursor while a drawing directive runs.
class WaitCursor {
public:
    // Override cursors need a QGuiApplication; under a plain QCoreApplication or none the cursor
    // is left alone. The answer is kept so that the destructor restores exactly what was set here.
    WaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
    }
    // Override cursors form a stack, so a copy would pop one more than was pushed.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_on;
};

} // namespace

// An unlisted code gives black, so an odd colour number does not stop a directive.
QColor directiveColour(int code) {
    switch (code) {
    case 1:
        return QColor(255, 255, 0);
    case 2:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

// Gives nullopt when the page has no section, and an empty list when its section holds nothing
// after the marker line.
std::optional<QStringList> scriptSectionLines(const QString& scriptText, int pageNumber) {
    const auto section = pageSection(scriptText, pageNumber);
    if (!section) return std::nullopt;
    QStringList lines = platform::splitLines(*section);
    if (!lines.isEmpty()) lines.removeFirst(); // the marker line
    return lines;
}

// Keeps pageScriptRunning set while a directive or a script runs (a script's
// lines are directives of their own).
class PageScriptRunner::Running {
public:
    // Only the outermost guard switches the flag: the depth goes from 0 to 1 here and back to 0 in
    // its destructor. A nested run therefore cannot clear the flag while the outer one is still
    // busy.
    explicit Running(PageScriptRunner& r) : m_r(r) {
        if (m_r.m_depth++ == 0) set(true);
    }
    ~Running() {
        if (--m_r.m_depth == 0) set(false);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    void set(bool on) {
        m_r.m_state.pageScriptRunning = on;
        // The mirror is a second flag kept elsewhere and may be unset. It changes together with
        // the first one, so readers of either see the same state.
        if (m_r.m_runningMirror) *m_r.m_runningMirror = on;
    }
    PageScriptRunner& m_r;
};

PageScriptRunner::PageScriptRunner(PageScriptState& state, PageStage& stage, PageSound& sound,
                                   const ShowFiles& files, platform::KeyState& keys)
    : m_state(state), m_stage(stage), m_sound(sound), m_files(files), m_wait(keys) {
}

void PageScriptRunner::runPageDirective(const QStringList& fields, const PageContext& page) {
    Running running(*this);
    execute(fields, page);
}

void PageScriptRunner::runPageScript(const QString& scriptText, int pageNumber, const QString& pageName,
                                     const PageContext& page) {
    Running running(*this);
    const auto lines = scriptSectionLines(scriptText, pageNumber);
    if (!lines) return;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty()) continue;
        // The page name goes in front so that a script line has the layout of a page line: the
        // name in field 0, the directive in field 1, its arguments from field 2 on.
        execute(parameterFields(pageName + QLatin1Char(',') + line), page);
    }
}

void PageScriptRunner::runRequest(const PageDirective& request, const QString& pageName,
                                  const QString& scriptText, const PageContext& page) {
    // A directive from the page line is already split, so its fields are joined as a list and not
    // parsed again.
    if (request.scriptSection)
        runPageScript(scriptText, request.pageNumber, pageName, page);
    else
        runPageDirective(QStringList{pageName, request.directive} + request.arguments, page);
}

void PageScriptRunner::execute(const QStringList& fields, const PageContext& page) {
    // Set before anything is checked, so with transitions on even an unknown directive or a script
    // line without one affects the next picture.
    if (page.transitionsOn) m_state.nextPictureWithoutTransition = true;
    if (fields.size() < 2) return;
    const auto name = directiveName(fields[1]);
    if (!name || *name == DirectiveName::Gc) return;
    // Set before the arguments are parsed: a known directive with wrong arguments draws nothing
    // but still switches the slideshow timer off. "gc" has already returned and leaves the timer
    // alone.
    if (page.slideshowOn) m_state.timer1SwitchedOff = true;
    const auto directive = parseDirective(fields[1], fields.mid(2));
    if (!directive) return;
    if (isDrawing(directive->name)) {
        WaitCursor cursor;
        run(*directive, page);
    } else {
        run(*directive, page);
    }
}

// The numbers are indexed without a check in all these methods; parseDirective has made sure that
// the full count is there.
void PageScriptRunner::run(const Directive& d, const PageContext& page) {
    switch (d.name) {
    case DirectiveName::Gc:
        return;
    case DirectiveName::Img:
        return img(d);
    case DirectiveName::Text:
        return text(d);
    case DirectiveName::Line:
        return line(d);
    case DirectiveName::Rect:
        return rect(d);
    case DirectiveName::Izoom:
        return izoom(d, page);
    case DirectiveName::Pip:
        // The delay for "pip" is waited here because a chess show leaves it out. The other drawing
        // directives wait for it in their own methods.
        if (!page.chessShow) m_wait.wait(m_state.directiveDelayMs);
        return pip(d);
    case DirectiveName::Blob:
        return blob(d, page);
    case DirectiveName::Zoom:
        return zoom(d, page);
    case DirectiveName::Sc:
        return sc(d);
    case DirectiveName::Time:
        // Holds for the directives after this one, on later pages too, until another "time"
        // replaces it. With 0 or less, the wait returns at once.
        m_state.directiveDelayMs = d.numbers[0];
        return;
    }
}

// Repaints at once instead of leaving it to the event loop: with a delay of 0 no events are
// handled between two frames, and the steps in between would not be seen.
void PageScriptRunner::showFrame(const QImage& picture) {
    m_stage.setPicture(picture);
    m_stage.repaintNow();
}

void PageScriptRunner::img(const Directive& d) {
    const pixels::ImageEffect effect{d.numbers[0], d.numbers[1], d.numbers[2]};
    const int passes = pixels::imageEffectPasses(effect);
    // An effect without passes ends here, before the directive delay is spent.
    if (passes == 0) return;
    m_wait.wait(m_state.directiveDelayMs);
    pixels::Picture picture = toPicture(m_stage.picture());
    // Each pass works on the result of the one before. Esc cuts a wait short but does not leave
    // the loop, so the effect still reaches its full strength.
    for (int i = 0; i < passes; ++i) {
        pixels::imageEffectPass(picture, effect);
        showFrame(toImage(picture));
        // The colour and contrast steps wait after every pass, the last one too; negative and grey do not.
        if (effect.effect <= 10) m_wait.wait(d.numbers[3]);
    }
}

void PageScriptRunner::text(const Directive& d) {
    const int size = d.numbers[0], x = d.numbers[2], y = d.numbers[3];
    const QColor colour = directiveColour(d.numbers[1]);
    m_wait.wait(m_state.directiveDelayMs);
    QFont font(QStringLiteral("Arial"));
    // Point sizes as a 96-dpi screen shows them.
    font.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
    const QFontMetrics metrics(font);
    // The box is as large as the measured text, and x and y are its upper left corner.
    const int width = metrics.horizontalAdvance(d.text), height = metrics.height();

    pixels::Picture picture = toPicture(m_stage.picture());
    // Black text gets a white box, yellow and red text a black one, so the text stands out from
    // the page.
    const pixels::Rgb box = colour == Qt::black ? pixels::Rgb{255, 255, 255} : pixels::Rgb{0, 0, 0};
    const pixels::Box area{x, y, x + width, y + height};
    pixels::fillBox(picture, area, box);
    pixels::frameBox(picture, area, 8, box);
    QImage image = toImage(picture);
    {
        // The inner block ends the painter before the image is handed on.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         d.text);
    }
    showFrame(image);
}

void PageScriptRunner::line(const Directive& d) {
    const int width = d.numbers[0], x1 = d.numbers[2], y1 = d.numbers[3], x2 = d.numbers[4],
              y2 = d.numbers[5];
    const int steps = d.numbers[6], delay = d.numbers[7];
    const pixels::Rgb colour = rgbOf(directiveColour(d.numbers[1]));
    m_wait.wait(m_state.directiveDelayMs);
    // A line without length draws nothing, though the delay has been waited.
    if (x1 == x2 && y1 == y2) return;
    pixels::Picture picture = toPicture(m_stage.picture());
    // More steps than the line has pixels (or than the picture could show) only
    // repeat dots: they are drawn as that many steps, each waiting for the
    // steps it stands for, so the line takes as long as asked.
    const double length = std::max(std::abs(double(x2) - x1), std::abs(double(y2) - y1));
    const int drawn = std::min<double>(steps, std::min(length, 2.0 * (picture.width + picture.height)) + 1);
    const qint64 stepDelay = drawn > 0 ? qint64(delay) * (steps / drawn) : 0;
    const int wait = int(std::clamp<qint64>(stepDelay, 0, std::numeric_limits<int>::max()));
    for (int i = 1; i <= drawn; ++i) {
        // The step of the asked-for line this dot stands for; the first and the last are always among them.
        const qint64 step = drawn == steps ? i : 1 + qint64(i - 1) * (steps - 1) / (drawn - 1);
        // From 0 to 100 in 4 steps the dots land on 25, 50, 75 and 100: the first is one step away
        // from the start, the last exactly on the end. Subtracting as double keeps far apart
        // coordinates from overflowing.
        const int x = x1 == x2 ? x1 : int(std::lround(x1 + (double(x2) - x1) / steps * double(step)));
        const int y = y1 == y2 ? y1 : int(std::lround(y1 + (double(y2) - y1) / steps * double(step)));
        pixels::dot(picture, x, y, width, colour);
        showFrame(toImage(picture));
        m_wait.wait(wait);
    }
}

void PageScriptRunner::rect(const Directive& d) {
    m_wait.wait(m_state.directiveDelayMs);
    pixels::Picture picture = toPicture(m_stage.picture());
    // Draws only the frame; the page inside the rectangle stays visible.
    pixels::frameBox(picture, {d.numbers[2], d.numbers[3], d.numbers[4], d.numbers[5]}, d.numbers[0],
                     rgbOf(directiveColour(d.numbers[1])));
    showFrame(toImage(picture));
}

void PageScriptRunner::izoom(const Directive& d, const PageContext& page) {
    m_wait.wait(m_state.directiveDelayMs);
    const int percent = d.numbers[0];
    // Step and repeat counts out of range fall back to defaults instead of refusing the directive.
    const int steps = (d.numbers[1] < 1 || d.numbers[1] > 1000) ? 100 : d.numbers[1];
    const int repeats = (d.numbers[6] < 1 || d.numbers[6] > 10) ? 2 : d.numbers[6];
    const pixels::Box asked{d.numbers[2], d.numbers[3], d.numbers[4], d.numbers[5]};
    if (asked.empty()) return; // a rectangle written the wrong way round zooms nothing
    pixels::Picture picture = toPicture(m_stage.picture());
    const pixels::Box box = asked.clippedTo(picture);
    if (box.empty()) return;
    // Every frame is stretched from this untouched copy, so rounding does not build up from step
    // to step.
    const pixels::Picture work = pixels::copyBox(picture, box);
    // The size comes from the absolute value; a minus sign only asks for the way back. For 150
    // percent in 50 steps, grow is 0.01 and the last factor is 1.5.
    const double grow = (std::abs(percent) / 100.0 - 1.0) / steps;
    pixels::Picture frame;
    auto show = [&](double factor) {
        m_wait.wait(page.zoomTimeMs);
        pixels::stretchedMiddle(work, factor, rgbOf(page.brush), frame);
        pixels::paste(picture, frame, box.x1, box.y1, false);
        showFrame(toImage(picture));
    };
    // Without visible frames only the end state is worked out: the rectangle as it was for a
    // negative percentage, the full zoom otherwise.
    if (!m_stage.showsFrames()) {
        // Every run starts again from the copy: the last frame is the one that stays.
        show(percent < 0 ? 1.0 : 1.0 + steps * grow);
        return;
    }
    for (int run = 0; run < repeats; ++run) {
        if (run > 0) {
            m_wait.processEvents();
            // Esc ends the directive only between two repeats; inside one it just shortens the
            // current wait.
            if (m_wait.escape()) break;
        }
        for (int g = 0; g <= steps; ++g)
            show(1.0 + g * grow);
        // Back down to the rectangle as it was, the last step included.
        if (percent < 0)
            for (int j = 0; j <= steps; ++j)
                show(1.0 + grow * (steps - j));
    }
}

void PageScriptRunner::pip(const Directive& d) {
    const int width = d.numbers[0], frameWidth = d.numbers[1], seconds = d.numbers[2];
    const int x = d.numbers[3], y = d.numbers[4];
    // Seconds beyond what a wait can count are waited for as long as it can (Esc ends it).
    if (seconds > 0)
        m_wait.wait(int(std::min<qint64>(qint64(seconds) * 1000, std::numeric_limits<int>::max())));
    const QString path = m_files.path(d.text); // never outside the show folder
    if (path.isEmpty() || width <= 0) return;
    // Any picture a page may be (a PNG's transparent parts come as black, so they stay see-through).
    const QImage inserted = platform::loadPicture(path);
    if (inserted.isNull() || inserted.width() <= 0) return;
    // Keeps the proportions: an 800 by 600 picture at width 200 becomes 150 high. A very flat
    // picture can round to 0 and is then left out.
    const qint64 height = std::llround(double(width) * inserted.height() / inserted.width());
    if (height <= 0) return;
    pixels::Picture picture = toPicture(m_stage.picture());
    // Transparent black must stay exactly black: no smoothing then.
    const Qt::TransformationMode mode = frameWidth == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    // The edges are worked out in 64 bits, since x plus width can exceed an int.
    const qint64 right = qint64(x) + width, bottom = qint64(y) + height;
    const qint64 left = std::max<qint64>(x, 0), top = std::max<qint64>(y, 0);
    const qint64 visibleRight = std::min<qint64>(right, picture.width);
    const qint64 visibleBottom = std::min<qint64>(bottom, picture.height);
    if (visibleRight > left && visibleBottom > top) {
        QImage scaled;
        if (left == x && top == y && visibleRight == right && visibleBottom == bottom) {
            scaled = inserted.scaled(width, int(height), Qt::IgnoreAspectRatio, mode);
        } else {
            // Only the part that lands on the page is scaled: a picture asked
            // for far larger than the page costs no more than the page.
            const double sx = double(inserted.width()) / width, sy = double(inserted.height()) / height;
            // Maps the visible part back to the file's pixels. A picture 400 wide shown at width
            // 200 with x at -50 has sx 2, so the cut begins at pixel 100. Rounding down here and
            // up at the far edge keeps partly covered pixels.
            const int fromX = int(std::floor(double(left - x) * sx));
            const int fromY = int(std::floor(double(top - y) * sy));
            const int toX = std::min(inserted.width(), int(std::ceil(double(visibleRight - x) * sx)));
            const int toY = std::min(inserted.height(), int(std::ceil(double(visibleBottom - y) * sy)));
            scaled =
                inserted.copy(QRect(fromX, fromY, std::max(1, toX - fromX), std::max(1, toY - fromY)))
                    .scaled(int(visibleRight - left), int(visibleBottom - top), Qt::IgnoreAspectRatio, mode);
        }
        // Without a frame, black counts as see-through; with one, the picture is pasted whole.
        pixels::paste(picture, toPicture(scaled), int(left), int(top), frameWidth == 0);
    }
    // The sign picks the colour, black for negative and white for positive. The frame follows the
    // full asked-for rectangle, not the visible part, and the absolute value is taken in 64 bits
    // because the lowest int has no positive counterpart.
    if (frameWidth != 0)
        pixels::frameBox(picture, x, y, right, bottom,
                         int(std::min<qint64>(std::abs(qint64(frameWidth)), std::numeric_limits<int>::max())),
                         frameWidth < 0 ? pixels::Rgb{0, 0, 0} : pixels::Rgb{255, 255, 255});
    showFrame(toImage(picture));
    if (seconds > 0) m_wait.processEvents();
}

void PageScriptRunner::blob(const Directive& d, const PageContext& page) {
    m_wait.wait(m_state.directiveDelayMs);
    const int count = pixels::blobCount(d.numbers[0], page.fitToScreen);
    pixels::Picture picture = toPicture(m_stage.picture());
    const pixels::BlobSize size = pixels::blobSize(picture.width);
    for (int i = 0; i < count; ++i) {
        m_wait.processEvents();
        // Esc stops between two steps and leaves what has been drawn so far on the page.
        if (m_wait.escape()) break;
        pixels::blobStep(picture, size, m_random);
        showFrame(toImage(picture));
    }
}

void PageScriptRunner::zoom(const Directive& d, const PageContext& page) {
    m_wait.wait(m_state.directiveDelayMs);
    const int percent = d.numbers[0];
    // At least one step, which also keeps the division below from dividing by zero.
    const int steps = std::max(d.numbers[1], 1);
    const double grow = (std::abs(percent) / 100.0 - 1.0) / steps;
    const pixels::Picture original = toPicture(m_stage.picture());
    pixels::Picture frame;
    auto show = [&](int g) {
        m_wait.processEvents();
        if (m_wait.escape()) return false;
        // A tenth of the zoom time per frame: 50 gives 5 ms, and below 10 there is no wait at all.
        m_wait.wait(page.zoomTimeMs / 10);
        pixels::stretchedMiddle(original, 1.0 + g * grow, rgbOf(page.brush), frame);
        showFrame(toImage(frame));
        return true;
    };
    if (!m_stage.showsFrames()) {
        // Every frame is drawn from the copy: the last one is the picture that stays.
        show(percent >= 0 ? steps : 0);
        return;
    }
    bool whole = true;
    // When Esc stops a zoom in, the picture stays at the size reached.
    for (int g = 0; g <= steps && whole; ++g)
        whole = show(g);
    if (percent >= 0) return; // a zoom in stays
    // Runs only if the way out was completed, and ends on g = 0, where the factor is 1.
    for (int g = steps; g >= 0 && whole; --g)
        whole = show(g);
    // A zoom there and back that Esc cut short still ends on the page as it was.
    if (!whole) showFrame(toImage(original));
}

void PageScriptRunner::sc(const Directive& d) {
    // Checked first because the fallback below joins the name to the show folder itself.
    if (!ShowFiles::isSafeName(d.text)) return;
    const QString path = m_files.path(d.text);
    // A file that is not found is still reported, with its expected path and false, so the sound
    // side learns the name.
    if (!path.isEmpty())
        m_sound.changeBackgroundSound(path, true);
    else
        m_sound.changeBackgroundSound(QDir(m_files.folder()).filePath(d.text), false);
}

} // namespace runner::pagescript
