#pragma once
// Shared set-up of the main window tests: a QApplication, a private
// temporary folder (XDG_CACHE_HOME) and a start folder of their own, and the
// start screen as a comparable value.

#include "runner/tform1.h"
#include "system/scripteddialogs.h"
#include "system/scriptedkeystate.h"
#include "system/showfolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace tform1test {

// The QApplication lives from the first test to the last and goes before
// the program's exit handlers run (a static one would outlive Qt's own).
class QtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tform1_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
inline testing::Environment* const qtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Each test gets its own cache folder and start folder.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_cache = m_root.filePath(QStringLiteral("cache"));
        m_start = m_root.filePath(QStringLiteral("start"));
        ASSERT_TRUE(QDir().mkpath(m_cache));
        ASSERT_TRUE(QDir().mkpath(m_start));
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        m_oldFolder = QDir::currentPath();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache));
        ASSERT_TRUE(QDir::setCurrent(m_start));
    }
    void TearDown() override {
        QDir::setCurrent(m_oldFolder);
        qputenv("XDG_CACHE_HOME", m_oldCache);
    }

    std::unique_ptr<runner::TForm1> makeWindow(platform::ScreenInfo screen = platform::ScreenInfo::of(1024,
                                                                                                      768)) {
        return std::make_unique<runner::TForm1>(m_dialogs, m_keys, screen);
    }
    // This program's own extraction folder below the test's cache folder.
    QString extractionFolder() const {
        return platform::ownShowFolder(m_cache + QStringLiteral("/lumashow"));
    }

    QTemporaryDir m_root;
    QString m_cache;
    QString m_start;
    QByteArray m_oldCache;
    QString m_oldFolder;
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedKeyState m_keys;
};

// What the user sees of the window, and the show state behind it.
struct ScreenSnapshot {
    QStringList visibleControls;
    QColor windowColour;
    Qt::WindowFlags flags;
    Qt::WindowStates windowState;
    QRect geometry;
    bool showRunning = false;
    bool startedFromPack = false;
    QString showFolder;
    int pageCount = 0;
    QString archiveText;

    static ScreenSnapshot of(const runner::TForm1& form) {
        ScreenSnapshot s;
        for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&form)) s.visibleControls.append(child->objectName());
        s.windowColour = form.palette().color(QPalette::Window);
        s.flags = form.windowFlags();
        s.windowState = form.windowState();
        s.geometry = form.geometry();
        s.showRunning = form.state().show.showRunning;
        s.startedFromPack = form.state().run.startedFromPack;
        s.showFolder = form.state().run.showFolder;
        s.pageCount = form.state().show.pageCount;
        s.archiveText = form.RichEdit1->toPlainText();
        return s;
    }
    bool operator==(const ScreenSnapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScreenSnapshot& s) {
    return out << "visible [" << s.visibleControls.join(QLatin1Char(',')).toStdString() << "] colour "
               << s.windowColour.name().toStdString() << " running " << s.showRunning << " fromPack "
               << s.startedFromPack << " folder " << s.showFolder.toStdString() << " pages " << s.pageCount
               << " flags " << s.flags.toInt() << " state " << s.windowState.toInt() << " geometry "
               << s.geometry.x() << ',' << s.geometry.y() << ' ' << s.geometry.width() << 'x'
               << s.geometry.height() << " archive \"" << s.archiveText.toStdString() << '"';
}

} // namespace tform1test
