/*
 * Runs the transition dialogs on scripted answers and checks what they leave behind. The full
 * dialog asks for on or off, kind, speed and picture format in that order, and the two shorter
 * ones ask for a part of this. Accepted answers go straight into the settings, so a later bad
 * answer stops the dialog without undoing the earlier ones. The outcome tells the caller whether
 * to show the page again and which picture format was chosen, if any.
 */
#include "runner/transitions/transitiondialogs.h"

#include "system/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace runner::transitions;
using platform::ScriptedDialogs;

namespace {

const QString kLocked = QStringLiteral("Funktion gesperrt !");
const QString kBadSpeed = QStringLiteral("Abbruch: Blenden-Geschwindigkeit NICHT verändert !");
const QString kBadFormat = QStringLiteral("Abbruch: Ungültige Bildbreite !");

// One dialog session with fresh settings. The expected values 8, 5 and 64 in the first test are
// the default kind, speed and steps, so they mean "left untouched".
struct DialogRun {
    ScriptedDialogs dialogs;
    TransitionSettings settings;
    DialogOutcome outcome;
};

} // namespace

TEST(TransitionDialogs, AllParametersAnswers) {
    struct Case {
        const char* why;
        QStringList answers;
        bool on, random;
        // The steps follow from the speed and halve with every second one: 1 gives 256, 3 gives
        // 128, 5 gives 64, 7 gives 32 and 9 gives 16.
        int kind, speed, steps;
        bool showPage;
        // Empty means that the dialog stopped before a format was settled, which differs from 0, a
        // format of its own that switching off also returns.
        std::optional<int> format;
        QStringList messages;
    } cases[] = {
        {"0 switches off and resets the format", {"0"}, false, false, 8, 5, 64, false, 0, {}},
        {"any other answer than 1 switches off", {"ja"}, false, false, 8, 5, 64, false, 0, {}},
        {"all four answered", {"1", "3", "7", "1"}, true, false, 3, 7, 32, true, 1, {}},
        {"9 is random kinds with kind 0", {"1", "9", "5", "0"}, true, true, 0, 5, 64, true, 0, {}},
        {"a bad kind counts as 0", {"1", "12", "9", "2"}, true, false, 0, 9, 16, true, 2, {}},
        {"a bad speed stops after the kind", {"1", "2", "10"}, true, false, 2, 5, 64, false, {}, {kBadSpeed}},
        {"a bad format keeps kind and speed",
         {"1", "4", "1", "3"},
         true,
         false,
         4,
         1,
         256,
         false,
         {},
         {kBadFormat}},
        {"Esc answers the defaults", {"ESC", "ESC", "ESC", "ESC"}, false, false, 8, 5, 64, false, 0, {}},
    };
    for (const Case& c : cases) {
        DialogRun r;
        r.settings.randomTransitions = true; // cleared by every kind but 9
        r.dialogs.setAnswers(c.answers);
        r.outcome = TransitionDialogs(r.dialogs).chooseAllParameters(r.settings, DialogPage{});
        EXPECT_EQ(r.settings.transitionsOn, c.on) << c.why;
        // The flag starts as true here while the "off" rows list false, so for those rows the
        // column is filler and must not be compared.
        if (c.on) {
            EXPECT_EQ(r.settings.randomTransitions, c.random) << c.why;
        }
        EXPECT_EQ(r.settings.kind, c.kind) << c.why;
        EXPECT_EQ(r.settings.speed, c.speed) << c.why;
        EXPECT_EQ(r.settings.steps, c.steps) << c.why;
        EXPECT_EQ(r.outcome.showPage, c.showPage) << c.why;
        EXPECT_EQ(r.outcome.pictureFormat, c.format) << c.why;
        EXPECT_EQ(r.dialogs.messages(), c.messages) << c.why;
    }
}

TEST(TransitionDialogs, AllParametersAsksWithTheExactTexts) {
    DialogRun r;
    // The first question offers the current state as its default. With transitions off, Esc would
    // count as 0 and end the dialog after one question, as in the last row of the table above.
    r.settings.transitionsOn = true;
    r.settings.kind = 7;
    // Set beforehand so that the reset checked below is visible.
    r.settings.lastPageHadTransition = true;
    r.dialogs.setAnswers({"ESC", "ESC", "ESC", "ESC"}); // on: Esc goes through with every default
    DialogPage page;
    page.pictureFormat = 2;
    r.outcome = TransitionDialogs(r.dialogs).chooseAllParameters(r.settings, page);
    const auto& asked = r.dialogs.records();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Bildwechsel"));
    EXPECT_EQ(asked[0].text,
              QStringLiteral("0 = Bildwechsel ohne Blenden \r1 = Bildwechsel mit Blenden  \r "));
    EXPECT_EQ(asked[1].caption, QStringLiteral("Bildwechsel"));
    EXPECT_EQ(asked[1].text, TransitionDialogs::kindListPrompt());
    EXPECT_EQ(asked[2].caption, QStringLiteral("Blenden-Geschwindikeit (1 bis 9)"));
    EXPECT_EQ(asked[2].text, QString());
    EXPECT_EQ(asked[3].caption, QStringLiteral("Bildformat"));
    EXPECT_EQ(r.settings.kind, 7);
    EXPECT_EQ(r.outcome.pictureFormat, 2);
    EXPECT_TRUE(r.outcome.showPage);
    EXPECT_FALSE(r.settings.lastPageHadTransition) << "the next picture is a first picture";

    const QStringList lines = TransitionDialogs::kindListPrompt().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("  0 = einfache Schnittblende       "));
    EXPECT_EQ(lines[9], QStringLiteral("  9 = zufällige Blende             "));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(lines[i].size(), 35) << i;
    EXPECT_EQ(lines[10], QStringLiteral(" "));
}

TEST(TransitionDialogs, GuardsOfTheThreeDialogs) {
    using Dialog = DialogOutcome (TransitionDialogs::*)(TransitionSettings&, const DialogPage&);
    // The three dialogs share one signature, so a single loop can put them all through the same
    // guards.
    const Dialog all[] = {&TransitionDialogs::chooseAllParameters, &TransitionDialogs::chooseTransition,
                          &TransitionDialogs::chooseSpeed};
    for (Dialog d : all) {
        DialogRun locked;
        (TransitionDialogs(locked.dialogs).*d)(locked.settings, DialogPage{true, false, 0});
        EXPECT_EQ(locked.dialogs.messages(), QStringList{kLocked});
        // The message itself is recorded too, so one record means that no question followed it.
        EXPECT_EQ(locked.dialogs.records().size(), 1u) << "nothing asked";
        DialogRun media;
        // Enough answers for the longest dialog, so a question that slipped through would be
        // answered and show up in the records.
        media.dialogs.setAnswers({"1", "1", "1", "1"});
        (TransitionDialogs(media.dialogs).*d)(media.settings, DialogPage{false, true, 0});
        EXPECT_TRUE(media.dialogs.records().empty()) << "a media page: nothing at all";
    }
    DialogRun off;
    // This answer must stay unused: chooseSpeed refuses while transitions are off, and the speed
    // keeps its 5.
    off.dialogs.setAnswers({"3"});
    const DialogOutcome o = TransitionDialogs(off.dialogs).chooseSpeed(off.settings, DialogPage{});
    EXPECT_EQ(off.dialogs.messages(),
              QStringList{QStringLiteral("Abbruch, weil keine Blenden eingestellt sind !")});
    EXPECT_FALSE(o.showPage);
    EXPECT_EQ(off.settings.speed, 5);
}

TEST(TransitionDialogs, KindAndSpeedDialogs) {
    DialogRun kind;
    // Kind first, then speed: 6 is stored as the kind, and speed 3 gives the 128 steps. No format
    // is asked for, so the outcome holds none.
    kind.dialogs.setAnswers({"6", "3"});
    kind.outcome = TransitionDialogs(kind.dialogs).chooseTransition(kind.settings, DialogPage{});
    EXPECT_TRUE(kind.settings.transitionsOn);
    EXPECT_EQ(kind.settings.kind, 6);
    EXPECT_EQ(kind.settings.chosenKind, 6) << "the picture format dialog applies it later";
    EXPECT_EQ(kind.settings.steps, 128);
    EXPECT_TRUE(kind.outcome.showPage);
    EXPECT_FALSE(kind.outcome.pictureFormat);

    DialogRun badSpeed;
    badSpeed.dialogs.setAnswers({"1", "0"});
    badSpeed.outcome = TransitionDialogs(badSpeed.dialogs).chooseTransition(badSpeed.settings, DialogPage{});
    EXPECT_EQ(badSpeed.dialogs.messages(), QStringList{kBadSpeed});
    EXPECT_FALSE(badSpeed.outcome.showPage);
    EXPECT_EQ(badSpeed.settings.kind, 1) << "the kind stays chosen";

    DialogRun speed;
    // Needed because chooseSpeed stops with a message while transitions are off.
    speed.settings.transitionsOn = true;
    speed.dialogs.setAnswers({"2"});
    speed.outcome = TransitionDialogs(speed.dialogs).chooseSpeed(speed.settings, DialogPage{});
    EXPECT_EQ(speed.settings.speed, 2);
    EXPECT_EQ(speed.settings.steps, 256);
    EXPECT_EQ(speed.settings.recordedSpeed, 2) << "pages with their own setting take the chosen speed";
    EXPECT_TRUE(speed.outcome.showPage);
    // Reuses the same settings, so the 2 recorded by the valid answer is still there to be
    // overwritten by mistake.
    speed.dialogs.setAnswers({"x"});
    TransitionDialogs(speed.dialogs).chooseSpeed(speed.settings, DialogPage{});
    EXPECT_EQ(speed.settings.recordedSpeed, 2) << "an invalid answer records nothing";
}
