#include "runner/helptexts.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace runner;

namespace {
// Every line but the frame lines starts with a blank and is padded to `width`
// (a blank line is one blank); the frame encloses the text.
void expectFramed(const QString& text, int width, int lineCount) {
    const QStringList lines = text.split(QLatin1Char('\r'));
    // The two extra lines are the frame. This also guarantees that the indices 1 to lineCount used
    // below exist.
    ASSERT_EQ(lines.size(), lineCount + 2);
    EXPECT_EQ(lines.first(), QStringLiteral(" ===== LUMAVIS ====="));
    EXPECT_EQ(lines.last(), QStringLiteral(" ===== LUMAVIS ====="));
    for (int i = 1; i <= lineCount; ++i) {
        const QString& l = lines[i];
        EXPECT_TRUE(l.startsWith(QLatin1Char(' '))) << l.toStdString();
        if (l.trimmed().isEmpty())
            EXPECT_EQ(l, QStringLiteral(" "));
        else
            EXPECT_EQ(l.size(), width) << l.toStdString();
    }
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
}
// Line i without its padding (the padding is checked by expectFramed).
QString line(const QString& text, int i) {
    QString l = text.split(QLatin1Char('\r'))[i];
    // Stops at one character, so a blank line stays " " and does not become empty.
    while (l.size() > 1 && l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}
} // namespace

TEST(HelpTexts, PictureShow) {
    const QString t = pictureShowHelpText();
    expectFramed(t, 38, 35);
    EXPECT_EQ(line(t, 1), QStringLiteral(" [G]   Sprung zu einem Bild"));
    EXPECT_EQ(line(t, 8), QStringLiteral(" [~]  Slideshow ein/aus"));
    EXPECT_EQ(line(t, 14), QStringLiteral(" "));
    EXPECT_EQ(line(t, 32), QStringLiteral("        (und Zoom aufheben)"));
    // The last line before the frame. It has 37 characters here, so one blank pads it to 38.
    EXPECT_EQ(line(t, 35), QStringLiteral(" externen Videos mit [>] fortgesetzt!"));
}

TEST(HelpTexts, QuestionShow) {
    const QString t = questionShowHelpText();
    expectFramed(t, 38, 21);
    EXPECT_EQ(line(t, 1), QStringLiteral(" "));
    EXPECT_EQ(line(t, 6), QStringLiteral("         oder optionale Grafik ein/aus"));
    EXPECT_EQ(line(t, 17), QStringLiteral(" [Strg F10] Grafik-Schrift größer"));
    EXPECT_EQ(line(t, 21), QStringLiteral(" "));
}

TEST(HelpTexts, AutomaticSlideshowIsPaddedToThirtyNine) {
    const QString t = autoSlideshowText();
    expectFramed(t, 39, 6);
    // 38 characters without padding, so this text needs its own width of 39 to end in a blank.
    EXPECT_EQ(line(t, 2), QStringLiteral("       Slideshow automatisch gestartet"));
    EXPECT_EQ(line(t, 3), QStringLiteral("       [ > ]  Eine Bildseite weiter"));
    EXPECT_EQ(line(t, 5), QStringLiteral("       [ ~ ]  Slideshow unterbrechen"));
}
