/*
 * Turns a released key into an action of the running show. keyUp picks the table for the kind of
 * show, finds the first binding that fits the key and its shift state, asks guardStops about each
 * guard and then calls the bound member function. The actions change flags in the shared
 * ShowState, call the window, media and other ports, or hand over to PageSteps, SlideshowControl
 * and PageDisplay. Many actions test further conditions themselves and answer through say when
 * they refuse.
 */
#include "runner/showkeys.h"

#include "runner/commandtexts.h"
#include "system/processes.h"

#include <QTextBlock>
#include <QTextCursor>

namespace runner {

using K = ShowKeys;
using G = KeyGuard;

// The keys of presentation remotes, after the show's own keys in the picture
// and the question show: paging as Ctrl+F1 and Ctrl+F2, "." blacks the screen
// out. Never while a field has the focus: typing into a gap field never pages.
static std::vector<KeyBinding> withPresenterKeys(std::vector<KeyBinding> keys) {
    // Appended last because keyUp takes the first match, so a show's own binding of one of these
    // keys would win. With Ctrl or Shift alone these keys match nothing here.
    keys.insert(keys.end(), {
                                {Qt::Key_PageDown, KeyShift::Plain, {G::InputFocus}, &K::forward},
                                {Qt::Key_Right, KeyShift::Plain, {G::InputFocus}, &K::forward},
                                {Qt::Key_Space, KeyShift::Plain, {G::InputFocus}, &K::forward},
                                {Qt::Key_PageUp, KeyShift::Plain, {G::InputFocus}, &K::back},
                                {Qt::Key_Left, KeyShift::Plain, {G::InputFocus}, &K::back},
                                {Qt::Key_Backspace, KeyShift::Plain, {G::InputFocus}, &K::back},
                                {Qt::Key_Period, KeyShift::Plain, {G::InputFocus}, &K::blankScreen},
                            });
    return keys;
}

const std::vector<KeyBinding>& pictureShowKeys() {
    // Built once at the first call; later calls return the same table. For one key the order
    // matters only where two entries fit the same shift state.
    static const std::vector<KeyBinding> keys = withPresenterKeys({
        {Qt::Key_NumberSign, KeyShift::Any, {G::SettingsLocked}, &K::brightnessPanel},
        {Qt::Key_Apostrophe,
         KeyShift::Any,
         {G::SettingsLocked},
         &K::brightnessPanel}, // # with Shift, German keyboard
        {Qt::Key_Alt, KeyShift::Any, {G::ExternalPlayer}, &K::videoSize},
        {Qt::Key_V, KeyShift::Plain, {G::GapTest, G::ExternalPlayer}, &K::videoFrame},
        {Qt::Key_Escape, KeyShift::Plain, {}, &K::escape},
        {Qt::Key_H, KeyShift::Ctrl, {}, &K::unframed},
        {Qt::Key_T, KeyShift::Ctrl, {}, &K::framed},
        {Qt::Key_F1, KeyShift::Ctrl, {}, &K::forward},
        {Qt::Key_F1, KeyShift::Shift, {G::SettingsLocked}, &K::fitToScreen},
        {Qt::Key_F1, KeyShift::Plain, {}, &K::pictureFormat},
        {Qt::Key_F2, KeyShift::Ctrl, {}, &K::back},
        {Qt::Key_F2, KeyShift::Shift, {}, &K::chooseTransition},
        {Qt::Key_F2, KeyShift::Plain, {}, &K::chooseAllParameters},
        {Qt::Key_F3, KeyShift::Ctrl, {G::SettingsLocked}, &K::backToStart},
        {Qt::Key_F3, KeyShift::Shift, {G::SettingsLocked}, &K::presentationTime},
        {Qt::Key_F3, KeyShift::Plain, {}, &K::slideshowMenu},
        {Qt::Key_F4, KeyShift::Shift, {G::SettingsLocked}, &K::toggleNavigator},
        {Qt::Key_F4, KeyShift::Plain, {G::SettingsLocked}, &K::subtitles},
        {Qt::Key_F5, KeyShift::Plain, {}, &K::backSound},
        {Qt::Key_F6, KeyShift::Plain, {}, &K::volume},
        {Qt::Key_F7, KeyShift::Plain, {G::ExternalPlayer}, &K::mediaPanel},
        {Qt::Key_F8, KeyShift::Plain, {}, &K::externalPlayer},
        {Qt::Key_F9, KeyShift::Plain, {}, &K::jump},
        {Qt::Key_F11, KeyShift::Shift, {}, &K::zoomTime},
        {Qt::Key_F11, KeyShift::Ctrl, {}, &K::acceleration},
        {Qt::Key_F11, KeyShift::Plain, {}, &K::unlockSettings},
    });
    return keys;
}

const std::vector<KeyBinding>& questionShowKeys() {
    static const std::vector<KeyBinding> keys = withPresenterKeys({
        {Qt::Key_F6, KeyShift::Plain, {}, &K::volume},
        // Esc leaves a question show too; on a page whose QUADRIX script runs it stops the script only.
        {Qt::Key_Escape, KeyShift::Plain, {}, &K::escape},
        {Qt::Key_F10, KeyShift::Plain, {}, &K::graphicsFontNormal},
        {Qt::Key_F10, KeyShift::Ctrl, {}, &K::graphicsFontLarge},
        {Qt::Key_F11, KeyShift::Ctrl, {}, &K::questionTextSize},
    });
    return keys;
}

const std::vector<KeyBinding>& chessShowKeys() {
    // No presenter keys here: in a chess show keyUp acts on F1 and F2 alone, with any modifier.
    static const std::vector<KeyBinding> keys{
        {Qt::Key_F1, KeyShift::Any, {}, &K::chessF1},
        {Qt::Key_F2, KeyShift::Any, {}, &K::chessF2},
    };
    return keys;
}

// Apart from ports, which is copied, the arguments are held by reference and must outlive this
// object.
ShowKeys::ShowKeys(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
                   platform::Dialogs& dialogs, PageSteps& steps, SlideshowControl& slideshow,
                   NavigatorMemory& memory)
    : m_state(state), m_content(content), m_display(display), m_ports(ports), m_dialogs(dialogs),
      m_steps(steps), m_slideshow(slideshow), m_memory(memory) {
}

void ShowKeys::say(const QString& message) {
    m_dialogs.message(message);
}

void ShowKeys::keyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (!m_state.show.showRunning) return;
    // A blacked-out screen comes back with the next key, which does nothing else.
    if (m_ports.window.screenBlanked()) {
        // Returning here keeps the waking key from also paging or opening a dialog.
        m_ports.window.setScreenBlanked(false);
        return;
    }
    // A keypad key with Ctrl arrives as Ctrl plus the keypad flag. Left in, the flag would make
    // the comparison with Ctrl fail and the key would count as plain.
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    // Equality, not a bit test: Ctrl+Shift+F1 equals neither modifier, counts as plain and so runs
    // pictureFormat in a picture show.
    const KeyShift shift = m == Qt::ControlModifier ? KeyShift::Ctrl
                           : m == Qt::ShiftModifier ? KeyShift::Shift
                                                    : KeyShift::Plain;
    // Chess mode is asked first and so wins if askShow() is true as well.
    const std::vector<KeyBinding>& table = m_state.show.chessMode   ? chessShowKeys()
                                           : m_state.show.askShow() ? questionShowKeys()
                                                                    : pictureShowKeys();
    for (const KeyBinding& binding : table) {
        if (binding.key != key || (binding.shift != KeyShift::Any && binding.shift != shift)) continue;
        // A guard that stops ends the whole key; no later binding is tried. For V the gap test is
        // asked before the external player.
        for (const KeyGuard guard : binding.guards)
            if (guardStops(guard)) return;
        (this->*binding.action)();
        return;
    }
}

// Returns true when the key must not act. The SettingsLocked case also shows a message, so call
// this only for a binding that is about to run.
bool ShowKeys::guardStops(KeyGuard guard) {
    switch (guard) {
    case KeyGuard::SettingsLocked:
        if (m_state.show.settingsLocked) say(text::locked());
        return m_state.show.settingsLocked;
    case KeyGuard::ExternalPlayer:
        return m_state.run.externalPlayer;
    case KeyGuard::GapTest:
        return m_state.page.gapTestActive;
    case KeyGuard::InputFocus:
        return m_ports.window.inputHasFocus();
    }
    // Reached by none of the listed guards. Without a default case, compilers can warn when a new
    // KeyGuard value is not handled above.
    return false;
}

// ---- picture show ----

void ShowKeys::brightnessPanel() {
    // The text overlay is taken down before the tests below, so it is gone even when the panel is
    // then refused.
    if (m_display.stage().overlayVisible) {
        m_display.hideTextOverlay();
        m_state.page.textShown = false;
    }
    if (m_state.page.pageScriptRunning) return;
    // The order decides which message appears: with transitions and slideshow both on, only the
    // one about transitions is shown.
    if (m_state.run.pictureFormat != 0) return say(text::standardFormatFirst());
    if (m_state.show.transitionsOn) return say(text::transitionsOffFirst());
    if (m_state.show.slideshowOn) return say(text::stopSlideshow());
    m_ports.imageTools.toggleBrightnessPanel();
}

void ShowKeys::videoSize() {
    // Switches between 1 and 2; any value other than 1 becomes 1.
    m_memory.videoSize = m_memory.videoSize == 1 ? 2 : 1;
    m_ports.media.setVideoSize(m_memory.videoSize);
    say(m_memory.videoSize == 1 ? QStringLiteral("Originale, interne Videogröße")
                                : QStringLiteral("Alternative, interne Videogröße"));
}

void ShowKeys::videoFrame() {
    m_memory.videoFrame = !m_memory.videoFrame;
    m_ports.media.setVideoFrame(m_memory.videoFrame);
    say(m_memory.videoFrame ? QStringLiteral("Interner Videoplayer MIT Rahmen")
                            : QStringLiteral("Interner Videoplayer OHNE Rahmen"));
}

void ShowKeys::escape() {
    // On such a page the key brings only this message; the reset below is not reached and the show
    // stays where it is.
    if (m_state.page.quadrixScriptPage) return say(QStringLiteral("Prozess abgebrochen !"));
    m_ports.imageTools.hideBrightnessPanel();
    m_steps.resetToStartScreen();
    // Cleared after the reset, so resetToStartScreen is entered with the old value.
    m_state.run.startedFromPack = false;
}

void ShowKeys::unframed() {
    m_ports.window.setFramed(false);
}

void ShowKeys::framed() {
    m_ports.window.setFramed(true);
}

void ShowKeys::forward() {
    m_steps.stepForward();
}

void ShowKeys::fitToScreen() {
    if (m_state.show.transitionsOn) return say(QStringLiteral("Zuerst Blenden [F2] ausschalten ..."));
    if (m_state.show.slideshowOn) return say(QStringLiteral("Zuerst die Show mit [~] anhalten ..."));
    m_display.toggleFitToScreen();
}

void ShowKeys::pictureFormat() {
    m_display.choosePictureFormat();
}

void ShowKeys::back() {
    m_steps.stepBack(true);
}

// The dialog is passed as a pointer to a TransitionPort member, so this action and
// chooseAllParameters share transitionDialog and differ only in that pointer.
void ShowKeys::chooseTransition() {
    m_slideshow.transitionDialog(&TransitionPort::chooseTransition);
}

void ShowKeys::chooseAllParameters() {
    m_slideshow.transitionDialog(&TransitionPort::chooseAllParameters);
}

// The same steps as escape without its script page test. The table guards this key with
// SettingsLocked, while Esc has no guard.
void ShowKeys::backToStart() {
    m_ports.imageTools.hideBrightnessPanel();
    m_steps.resetToStartScreen();
    m_state.run.startedFromPack = false;
}

void ShowKeys::presentationTime() {
    m_slideshow.choosePresentationTime();
}

void ShowKeys::slideshowMenu() {
    // The control step follows only when openMenu returns true.
    if (!m_slideshow.openMenu()) return;
    m_slideshow.slideshowControlStep();
}

void ShowKeys::toggleNavigator() {
    m_ports.window.toggleNavigator();
}

void ShowKeys::subtitles() {
    // Only the flag changes here; the page on screen is not redrawn, which is why the message
    // speaks of the next picture.
    m_state.show.subtitlesOn = !m_state.show.subtitlesOn;
    say(m_state.show.subtitlesOn ? QStringLiteral("Ab nächstem Bild sind etwaige Untertitel eingeblendet !")
                                 : QStringLiteral("Ab nächstem Bild sind etwaige Untertitel ausgeblendet !"));
}

void ShowKeys::backSound() {
    // Nothing happens, and no message appears, if the show has no background sound or the page has
    // its own sound or is an external one.
    if (!m_state.show.backSoundPresent || m_state.page.pageHasSound || m_state.page.externalPage) return;
    m_state.run.backSoundEnabled = !m_state.run.backSoundEnabled;
    if (m_state.run.backSoundEnabled) {
        m_ports.media.startBackgroundSound();
        say(QStringLiteral("Etwaige Hintergrundmusik eingeschaltet !"));
    } else {
        m_ports.media.stopBackgroundSound();
        say(QStringLiteral("Etwaige Hintergrundmusik ausgeschaltet !"));
    }
}

void ShowKeys::volume() {
    m_ports.media.startVolumeControl();
}

void ShowKeys::mediaPanel() {
    // The F7 binding already has the external player guard, but a direct call does not pass
    // through keyUp, so the test is repeated. The panel also needs a page with sound or an
    // external page.
    if (m_state.run.externalPlayer || m_state.show.slideshowOn ||
        (!m_state.page.pageHasSound && !m_state.page.externalPage))
        return;
    if (m_display.currentName().contains(QStringLiteral(".wmv")) && platform::isVersion5()) return;
    // The flag and the panel are toggled together. Any new early return belongs above this line,
    // or the two would drift apart.
    m_state.page.mediaPanelOn = !m_state.page.mediaPanelOn;
    m_ports.media.toggleMediaPanel();
}

void ShowKeys::externalPlayer() {
    // This is the flag that KeyGuard::ExternalPlayer reads: while it is on, Alt, V and F7 do
    // nothing in a picture show.
    m_state.run.externalPlayer = !m_state.run.externalPlayer;
    say(m_state.run.externalPlayer
            ? QStringLiteral("EXTERNER Mediaplayer eingeschaltet\rnur für Video-Dateien.")
            : QStringLiteral("INTERNER Mediaplayer eingeschaltet\rnur für MP3-Dateien und "
                             "WMV-Dateien."));
}

void ShowKeys::jump() {
    m_steps.jumpToPage(true);
}

void ShowKeys::zoomTime() {
    const auto ms = answerInteger(m_dialogs.input(QStringLiteral(" Zoomzeit eingeben (Millisekunden) "),
                                                  QStringLiteral(" 0 bis 1000 (Standard = 10) "),
                                                  QString::number(m_state.run.zoomTimeMs)));
    // A value outside the range is ignored, not cut to the limit: 1001 leaves the old time in
    // place, and so does an answer without an integer.
    if (ms && *ms >= 0 && *ms <= 1000) m_state.run.zoomTimeMs = *ms;
}

void ShowKeys::acceleration() {
    const auto a = answerInteger(m_dialogs.input(QStringLiteral(" Blenden-Beschleunigung "),
                                                 QStringLiteral(" 1,2,3 (Standard = 1) "),
                                                 QString::number(m_state.run.transitionAcceleration)));
    // Checked as in zoomTime: 4 keeps the old value.
    if (a && *a >= 1 && *a <= 3) m_state.run.transitionAcceleration = *a;
}

void ShowKeys::unlockSettings() {
    // Unlocks only, and the binding has no guard, so plain F11 works while settings are locked. No
    // action in this class sets the flag itself back to true.
    m_state.show.settingsLocked = false;
}

// The way back is in keyUp, which tests screenBlanked before it reads a table; a second "."
// therefore shows the picture again.
void ShowKeys::blankScreen() {
    m_ports.window.setScreenBlanked(true);
}

// ---- question show ----

void ShowKeys::graphicsFontNormal() {
    m_ports.quadrixPanel.setGraphicsFontLarge(false);
    say(QStringLiteral("Grafik-Fontsize normal !"));
}

void ShowKeys::graphicsFontLarge() {
    m_ports.quadrixPanel.setGraphicsFontLarge(true);
    say(QStringLiteral("Grafik-Fontsize größer !"));
}

namespace {
// The range and the rule that changes add up are told to the user here, so this text must agree
// with the checks and the sum in questionTextSize.
QString questionTextSizePrompt() {
    return QStringLiteral(
        " Veränderung der Größe der Schrift in allen   \r Seitentexten um den eingegebenen Wert,   "
        "    \r welcher zwischen -6 und +6 liegen muss.      \r Die Eingabe von 0 bewirkt keine "
        "Änderung.    \r    \r Um z.B. die Schriftänderung +2 rückgängig    \r zu machen, muss "
        "-2 eingegeben werden.        \r    \r Hinweis: Die Schriftänderungen werden erst   \r "
        "beim nächsten Seitenaufruf wirksam !         \r  ");
}

} // namespace

void ShowKeys::questionTextSize() {
    const auto answer = m_dialogs.input(QStringLiteral("Schriftgrößen-Änderung"), questionTextSizePrompt(),
                                        QString::number(m_state.run.textSizeChange));
    // Without an answer both the stored change and the document stay as they are.
    if (!answer) return;
    bool ok = false;
    int change = answer->trimmed().isEmpty() ? 0 : answer->trimmed().toInt(&ok);
    // Text that is no number and values out of range count as 0: "7" gives 0, not 6. An empty
    // answer leaves ok false and also ends at 0.
    if (!ok || change < -6 || change > 6) change = 0;
    m_state.run.textSizeChange = change;
    // The 0 has been stored by now, so the next prompt offers 0, but the document is left alone.
    if (change == 0) return;
    // Every character of the question text grows or shrinks by the same amount.
    QTextDocument& doc = m_content.askText;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            // Starts from the fragment's own format because setCharFormat replaces the whole
            // format; with a new one, bold or colour would be lost.
            QTextCharFormat format = fragment.charFormat();
            // A format without a size of its own reports 0, so the document's default font
            // supplies the size to start from.
            const double size =
                format.fontPointSize() > 0 ? format.fontPointSize() : doc.defaultFont().pointSizeF();
            // Never below one point: 4 with a change of -6 becomes 1, not -2.
            format.setFontPointSize(qMax(1.0, size + change));
            QTextCursor c(&doc);
            c.setPosition(fragment.position());
            // KeepAnchor leaves the anchor at the fragment's start, so the selection covers
            // exactly this fragment.
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(format);
        }
    }
}

// ---- chess show ----

void ShowKeys::chessF1() {
    // Only the key code is passed on, so the chess port cannot tell Ctrl+F1 from F1 by this call.
    m_ports.chess.chessKey(Qt::Key_F1);
}

void ShowKeys::chessF2() {
    m_ports.chess.chessKey(Qt::Key_F2);
}

} // namespace runner
