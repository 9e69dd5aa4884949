#include "runner/pagescript/pagescriptpart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace runner {

pagescript::PageContext pageContextOf(const ShowState& state) {
    pagescript::PageContext page;
    page.chessShow = state.show.chessMode;
    page.fitToScreen = state.page.fitToScreen;
    page.slideshowOn = state.show.slideshowOn;
    page.transitionsOn = state.show.transitionsOn;
    page.zoomTimeMs = state.run.zoomTimeMs;
    return page;
}

PageScriptPart::PageScriptPart(ShowState& state, const ShowContent& content, platform::KeyState& keys,
                               MediaPort& media, QLabel& image1, QTimer& timer1,
                               std::function<StageView&()> stageView, std::function<void()> showStage)
    : m_state(state), m_content(content), m_media(media), m_image1(image1), m_timer1(timer1),
      m_stageView(std::move(stageView)), m_showStage(std::move(showStage)),
      m_runner(m_scriptState, *this, *this, content.files, keys) {
    m_runner.mirrorRunningFlag(&m_state.page.pageScriptRunning);
}

PageScriptPart::~PageScriptPart() {
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void PageScriptPart::runPageDirective(const PageDirective& directive) {
    if (!m_filterInstalled && QCoreApplication::instance()) {
        // Installed last, it sees the widgets' key events before the window does.
        QCoreApplication::instance()->installEventFilter(this);
        m_filterInstalled = true;
    }
    if (m_showStage) m_showStage();
    const QString pageName = m_content.archive.pageName(m_state.show.pageIndex);
    m_runner.runRequest(directive, pageName, m_content.scriptText, pageContextOf(m_state));

    if (std::exchange(m_scriptState.nextPictureWithoutTransition, false))
        m_state.show.lastPageHadTransition = false;
    // The page build switches the slideshow's timer on again after the script.
    if (std::exchange(m_scriptState.timer1SwitchedOff, false)) m_timer1.stop();
}

QImage PageScriptPart::picture() const {
    return m_stageView().picture;
}

void PageScriptPart::setPicture(const QImage& picture) {
    m_stageView().picture = picture;
    m_image1.setPixmap(QPixmap::fromImage(picture));
    m_image1.resize(picture.size());
}

void PageScriptPart::repaintNow() {
    m_image1.repaint();
}

void PageScriptPart::changeBackgroundSound(const QString& path, bool /*exists*/) {
    // The media part keeps the name: later restarts find it in the show folder.
    m_media.changeBackgroundSound(QFileInfo(path).fileName());
}

bool PageScriptPart::eventFilter(QObject* watched, QEvent* event) {
    // The window object sees the key first (the key state counts Esc there);
    // the widgets' share is held back.
    if (!watched->isWidgetType()) return QObject::eventFilter(watched, event);
    if (KeyHold::isKeyEvent(*event)) return m_keyHold.holdBack(*event, m_state.page.pageScriptRunning);
    return QObject::eventFilter(watched, event);
}

} // namespace runner
