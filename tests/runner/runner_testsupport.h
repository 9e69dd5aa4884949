/*
 * Lets the engine tests run the show logic without a window, player or user. RecordingActions
 * stands behind every port and turns the calls into strings that a test can compare, while a few
 * public fields set the answers it gives back. ShowRig joins it to a temporary folder, the show
 * state, the page display and the navigator. A test writes its files, calls start() with the
 * archive lines, then drives the navigator and reads state, calls and dialogs.
 */
#pragma once
// Shared set-up of the runner engine tests: a Qt application (offscreen),
// a show folder in a temporary directory, pictures made on the fly, and the
// show logic wired to scripted dialogs and recorded port calls.

#include "runner/loadshow.h"
#include "runner/navigation.h"
#include "runner/pagedisplay.h"
#include "system/jpegdecoder.h"
#include "system/scripteddialogs.h"
#include "support/headlessapp.h"
#include "system/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace runnertest {

inline QGuiApplication& application() { return headless::guiApplication(); }

// Records what the show logic asks of each port, by name, in one list.
class RecordingActions : public runner::ShowWindowPort,
                         public runner::MediaPort,
                         public runner::TransitionPort,
                         public runner::PageScriptPort,
                         public runner::ImageToolsPort,
                         public runner::TestModePort,
                         public runner::QuadrixPanelPort,
                         public runner::ChessPort,
                         public runner::RecorderPort {
public:
    // Entries stay in call order and pile up from loading onwards. A test that compares the whole
    // list has to clear it after its set-up.
    QStringList calls;
    // Set by the test alone: playInternally and stopPlayer are recorded but do not change it.
    bool playing = false;
    bool opens = true; // whether a document finds its program
    // Keeps the complete directives, because calls holds only their directive text.
    std::vector<runner::PageDirective> directives;

    // Matches a whole entry, arguments included: has("setFramed") is false when the entry is
    // "setFramed 1".
    bool has(const QString& call) const { return calls.contains(call); }
    // The same object serves as all nine ports, so their calls land in one list and their order
    // across ports can be tested. It has to outlive whatever holds the ports.
    runner::ShowPorts ports() { return {*this, *this, *this, *this, *this, *this, *this, *this, *this}; }

    // ShowWindowPort
    void enterShowWindow() override { calls << QStringLiteral("enterShowWindow"); }
    void resetToStartScreen() override { calls << QStringLiteral("resetToStartScreen"); }
    // A bool is written as a number, so the entry reads "setFramed 1" or "setFramed 0".
    void setFramed(bool framed) override { calls << QStringLiteral("setFramed %1").arg(framed); }
    void endProgram() override { calls << QStringLiteral("endProgram"); }
    void openSlideshowMenu() override { calls << QStringLiteral("openSlideshowMenu"); }
    void setTopMost(bool topMost) override { calls << QStringLiteral("setTopMost %1").arg(topMost); }
    void toggleNavigator() override { calls << QStringLiteral("toggleNavigator"); }

    // RecorderPort
    void showVoiceRecorder() override { calls << QStringLiteral("showVoiceRecorder"); }

    // MediaPort
    void startVolumeControl() override { calls << QStringLiteral("startVolumeControl"); }
    bool playerPlaying() override { return playing; }
    void startBackgroundSound() override { calls << QStringLiteral("startBackgroundSound"); }
    void stopBackgroundSound() override { calls << QStringLiteral("stopBackgroundSound"); }
    void resetBackgroundSound() override { calls << QStringLiteral("resetBackgroundSound"); }
    // Only the file name is recorded, since the temporary folder has a different path on each run:
    // "/tmp/abc/snd3.mp3" becomes "playPageSound snd3.mp3".
    void playPageSound(const QString& path) override {
        calls << QStringLiteral("playPageSound ") + QFileInfo(path).fileName();
    }
    void stopPlayer() override { calls << QStringLiteral("stopPlayer"); }
    void playInternally(const QString& path) override {
        calls << QStringLiteral("playInternally ") + QFileInfo(path).fileName();
    }
    bool openWithAssociatedProgram(const QString& path) override {
        // Recorded before the answer is given, so the attempt shows up even when opens is false.
        calls << QStringLiteral("open ") + QFileInfo(path).fileName();
        return opens;
    }
    void endAssociatedProgram(const QString& path) override {
        calls << QStringLiteral("endProgramOf ") + QFileInfo(path).fileName();
    }
    void toggleMediaPanel() override { calls << QStringLiteral("toggleMediaPanel"); }
    void setVideoSize(int size) override { calls << QStringLiteral("setVideoSize %1").arg(size); }
    void setVideoFrame(bool framed) override { calls << QStringLiteral("setVideoFrame %1").arg(framed); }

    // PageScriptPort
    void runPageDirective(const runner::PageDirective& d) override {
        directives.push_back(d);
        calls << QStringLiteral("directive ") + d.directive;
    }

    // TransitionPort
    bool chooseAllParameters() override { return calls << QStringLiteral("chooseAllParameters"), false; }
    // The comma operator appends the entry and then yields false, as in chooseAllParameters and
    // chooseSpeed. No field changes that answer, so a test that needs true has to override the
    // method in a subclass.
    bool chooseTransition() override { return calls << QStringLiteral("chooseTransition"), false; }
    bool chooseSpeed() override { return calls << QStringLiteral("chooseSpeed"), false; }
    // Only the sizes are kept, for example "runTransition 960x720 to 960x720"; a null image shows
    // as 0x0. Two different pictures of the same size give the same entry.
    void runTransition(const QImage& from, const QImage& to) override {
        calls << QStringLiteral("runTransition %1x%2 to %3x%4")
                     .arg(from.width())
                     .arg(from.height())
                     .arg(to.width())
                     .arg(to.height());
    }

    // ImageToolsPort
    void toggleBrightnessPanel() override { calls << QStringLiteral("toggleBrightnessPanel"); }
    void zoom() override { calls << QStringLiteral("zoom"); }
    void print() override { calls << QStringLiteral("print"); }

    // TestModePort
    void loadClickSection(int n) override { calls << QStringLiteral("loadClickSection %1").arg(n); }
    void showTestResult() override { calls << QStringLiteral("showTestResult"); }
    void writeTestProtocol() override { calls << QStringLiteral("writeTestProtocol"); }

    // QuadrixPanelPort
    void buildQuestionPage() override { calls << QStringLiteral("buildQuestionPage"); }

    // ChessPort
    void setupChess() override { calls << QStringLiteral("setupChess"); }
    void chessLabel(const QString& label) override { calls << QStringLiteral("chessLabel ") + label; }
    void chessKey(int key) override { calls << QStringLiteral("chessKey %1").arg(key); }
};

// A show folder with its files, and the show logic over it.
class ShowRig {
public:
    // display and navigator are handed the members declared before them, so those declarations
    // must stay above these two. The initialiser list runs before application() is called in the
    // body.
    explicit ShowRig(platform::ScreenInfo screen = platform::ScreenInfo::of(1024, 768))
        : display(state, content, actions.ports(), dialogs, screen),
          navigator(state, content, display, actions.ports(), dialogs) {
        application();
        folder = dir.path();
        // Both folders are the temporary one, so files put there by write() belong to the show.
        state.run.startFolder = folder;
        state.run.showFolder = folder;
    }

    // Replaces a file that already exists. A failed ASSERT_TRUE leaves only this helper, not the
    // calling test, and it compiles only because the return type is void. The file is flushed and
    // closed when f goes out of scope.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The text is stored as toCp1252 encodes it; a test that needs other bytes calls write()
    // itself.
    void writeText(const QString& name, const QString& text) const { write(name, platform::toCp1252(text)); }
    // A JPEG of one colour.
    void writePicture(const QString& name, int w, int h, QColor colour = QColor(200, 30, 30)) const {
        // JPEG is lossy, so a decoded pixel can differ slightly from colour; compare it with a
        // tolerance.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        platform::JpegDecoder enc;
        write(name, enc.encode(img, 95));
    }

    // loadShow on the archive lines, then page 0.
    bool start(const QStringList& archive) {
        // Write the show's files before this call, because the folder's contents can decide what
        // kind of show is loaded. Calls and dialogs from loading are not cleared here. The result
        // is the answer of startShowPages().
        runner::loadShow(state, content, archive, actions.ports(), dialogs);
        return navigator.steps().startShowPages();
    }

    // Declared first and so destroyed last: the folder is removed only after the navigator and the
    // display are gone.
    QTemporaryDir dir;
    QString folder;
    runner::ShowState state;
    runner::ShowContent content;
    RecordingActions actions;
    platform::ScriptedDialogs dialogs;
    runner::PageDisplay display;
    runner::Navigator navigator;
};

} // namespace runnertest
