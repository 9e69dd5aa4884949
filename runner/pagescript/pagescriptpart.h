#pragma once
// The page script part of the main window: runs a page's directive or its
// section of script.txt on the stage picture Image1 once the page is on the
// screen. The drawings go into the page's shown picture (the working copy
// keeps the page without them); "sc" goes to the media part; while a script
// runs pageScriptRunning is set, and keys pressed meanwhile (Esc that cut a
// wait short among them) are held back with their releases, so that they do
// not act on the show after the script.

#include "runner/keyhold.h"
#include "runner/media/mediaport.h"
#include "runner/pagedisplay.h"
#include "runner/pagescript/pagescriptport.h"
#include "runner/pagescript/pagescriptrunner.h"
#include "runner/pagescript/pagestage.h"
#include "runner/showcontent.h"
#include "runner/showstate.h"
#include "system/keystate.h"

#include <QObject>

#include <functional>

class QLabel;
class QTimer;

namespace runner {

// What the page script reads of the show for one run.
pagescript::PageContext pageContextOf(const ShowState& state);

class PageScriptPart : public QObject,
                       public PageScriptPort,
                       public pagescript::PageStage,
                       public pagescript::PageSound {
public:
    // `stageView` is the page display's stage (the shown picture), `image1`
    // the control that shows it; `showStage` puts the page built so far on
    // the screen before the script draws on it.
    PageScriptPart(ShowState& state, const ShowContent& content, platform::KeyState& keys, MediaPort& media,
                   QLabel& image1, QTimer& timer1, std::function<StageView&()> stageView,
                   std::function<void()> showStage);
    ~PageScriptPart() override;

    // --- PageScriptPort ---
    void runPageDirective(const PageDirective& directive) override;

    // --- the stage and the sound of the page script ---
    QImage picture() const override;
    void setPicture(const QImage& picture) override;
    void repaintNow() override;
    void changeBackgroundSound(const QString& path, bool exists) override;

    pagescript::PageScriptRunner& runner() { return m_runner; }
    pagescript::PageScriptState& scriptState() { return m_scriptState; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShowState& m_state;
    const ShowContent& m_content;
    MediaPort& m_media;
    QLabel& m_image1;
    QTimer& m_timer1;
    std::function<StageView&()> m_stageView;
    std::function<void()> m_showStage;
    pagescript::PageScriptState m_scriptState; // directiveDelay lasts for the program run
    pagescript::PageScriptRunner m_runner;
    bool m_filterInstalled = false;
    KeyHold m_keyHold;
};

} // namespace runner
