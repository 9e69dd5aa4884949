// The keys of presentation remotes: PageDown, Right and Space page forward,
// PageUp, Left and Backspace back, each with exactly the answers of Ctrl+F1
// and Ctrl+F2; "." blacks the screen out until the next key. None of them acts
// while a field has the keyboard focus, so typing into a gap field never pages.

#include "runner_testsupport.h"

#include <functional>

namespace {

using runner::ShowState;

class PresenterActions : public runnertest::RecordingActions {
public:
    bool focus = false;
    bool blanked = false;
    bool inputHasFocus() const override { return focus; }
    void setScreenBlanked(bool b) override {
        blanked = b;
        calls << QStringLiteral("blank %1").arg(b);
    }
    bool screenBlanked() const override { return blanked; }
};

// A show of three pictures over the logic, on its second page.
struct Rig {
    explicit Rig(const QStringList& extraFiles = {}) {
        runnertest::application();
        state.run.startFolder = dir.path();
        state.run.showFolder = dir.path();
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            platform::JpegDecoder().encodeFile(img, dir.filePath(QString::fromLatin1(name)));
        }
        for (const QString& name : extraFiles) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write("~\r\n");
        }
        runner::loadShow(state, content, {"a.jpg", "b.jpg", "c.jpg"}, actions.ports(), dialogs);
        navigator.steps().startShowPages();
        navigator.steps().nextPage();
        dialogs.clear();
        actions.calls.clear();
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { navigator.formKeyUp(k, m); }

    QTemporaryDir dir;
    ShowState state;
    runner::ShowContent content;
    PresenterActions actions;
    platform::ScriptedDialogs dialogs;
    runner::PageDisplay display{state, content, actions.ports(), dialogs,
                                platform::ScreenInfo::of(1024, 768)};
    runner::Navigator navigator{state, content, display, actions.ports(), dialogs};
};

struct Outcome {
    int pageIndex;
    QStringList messages;
    bool operator==(const Outcome&) const = default;
};

Outcome press(const std::function<void(ShowState&)>& setUp, int key, Qt::KeyboardModifiers m) {
    Rig rig;
    setUp(rig.state);
    rig.key(key, m);
    return {rig.state.show.pageIndex, rig.dialogs.messages()};
}

TEST(PresenterKeys, PageAsCtrlF1AndCtrlF2WithTheSameAnswers) {
    const std::vector<std::pair<const char*, std::function<void(ShowState&)>>> states{
        {"plain", [](ShowState&) {}},
        {"slideshow on", [](ShowState& s) { s.show.slideshowOn = true; }},
        {"exam mode, gaps not evaluated",
         [](ShowState& s) { s.show.examMode = true, s.page.gapTextOnPage = true; }},
        {"page script running", [](ShowState& s) { s.page.pageScriptRunning = true; }},
        {"gaps, no free navigation", [](ShowState& s) { s.page.gapTextOnPage = true; }},
    };
    for (const auto& [name, setUp] : states) {
        const Outcome forward = press(setUp, Qt::Key_F1, Qt::ControlModifier);
        const Outcome back = press(setUp, Qt::Key_F2, Qt::ControlModifier);
        for (const int k : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Space})
            EXPECT_EQ(press(setUp, k, Qt::NoModifier), forward) << name << " key " << k;
        for (const int k : {Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Backspace})
            EXPECT_EQ(press(setUp, k, Qt::NoModifier), back) << name << " key " << k;
    }
    // The comparison above is not empty: plainly they step, with a guard they answer.
    EXPECT_EQ(press([](ShowState&) {}, Qt::Key_PageDown, Qt::NoModifier).pageIndex, 2);
    EXPECT_EQ(press([](ShowState&) {}, Qt::Key_PageUp, Qt::NoModifier).pageIndex, 0);
    EXPECT_EQ(press([](ShowState& s) { s.show.slideshowOn = true; }, Qt::Key_PageUp, Qt::NoModifier).messages,
              QStringList{QStringLiteral("Zuerst die Slideshow mit [~] anhalten ...")});
    // Only the plain key pages; Ctrl+PageDown is no key of the show.
    EXPECT_EQ(press([](ShowState&) {}, Qt::Key_PageDown, Qt::ControlModifier).pageIndex, 1);
}

TEST(PresenterKeys, AFocusedFieldKeepsEveryPresenterKey) {
    for (const bool question : {false, true}) {
        Rig rig(question ? QStringList{QStringLiteral("asktext.rtf")} : QStringList{});
        ASSERT_EQ(rig.state.show.askShow(), question);
        const int page = rig.state.show.pageIndex;
        rig.actions.focus = true; // a gap field or the QUADRIX panel
        for (const int k : {Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Space, Qt::Key_PageUp, Qt::Key_Left,
                            Qt::Key_Backspace, Qt::Key_Period})
            rig.key(k);
        EXPECT_EQ(rig.state.show.pageIndex, page) << "question show " << question;
        EXPECT_FALSE(rig.actions.blanked);
        EXPECT_TRUE(rig.dialogs.messages().isEmpty());
        rig.actions.focus = false;
        rig.key(Qt::Key_PageDown);
        EXPECT_EQ(rig.state.show.pageIndex, page + 1) << "question show " << question;
    }
}

TEST(PresenterKeys, PeriodBlacksTheScreenOutUntilTheNextKey) {
    Rig rig;
    rig.key(Qt::Key_Period);
    EXPECT_TRUE(rig.actions.blanked);
    rig.key(Qt::Key_PageDown); // only brings the page back
    EXPECT_FALSE(rig.actions.blanked);
    EXPECT_EQ(rig.state.show.pageIndex, 1);
    rig.key(Qt::Key_Period);
    rig.key(Qt::Key_F4); // any key, without its own action
    EXPECT_FALSE(rig.actions.blanked);
    EXPECT_TRUE(rig.dialogs.messages().isEmpty());
    EXPECT_TRUE(rig.state.show.subtitlesOn);
    EXPECT_EQ(rig.actions.calls, (QStringList{"blank 1", "blank 0", "blank 1", "blank 0"}));
}

TEST(PresenterKeys, AChessShowKeepsOnlyItsChessKeys) {
    Rig rig({QStringLiteral("schach0.jpg")});
    ASSERT_TRUE(rig.state.show.chessMode);
    const int page = rig.state.show.pageIndex;
    rig.key(Qt::Key_PageDown);
    rig.key(Qt::Key_Period);
    EXPECT_EQ(rig.state.show.pageIndex, page);
    EXPECT_FALSE(rig.actions.blanked);
}

} // namespace
