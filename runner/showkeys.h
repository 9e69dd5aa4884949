#pragma once
// The keys of a running show as data: per kind of show one table of
// bindings {key, shift state, guards, action}, read by one dispatcher. The
// first binding of the key and shift state counts; its guards are tested in
// their order before the action runs.

#include "runner/pagedisplay.h"
#include "runner/pagesteps.h"
#include "runner/showcontent.h"
#include "runner/showports.h"
#include "runner/showstate.h"
#include "runner/slideshowcontrol.h"
#include "system/dialogs.h"

#include <Qt>

#include <vector>

namespace runner {

// Ctrl or Shift alone; any other combination counts as plain.
enum class KeyShift { Plain, Ctrl, Shift, Any };

// Guards a binding can name: SettingsLocked answers "Funktion gesperrt !",
// the others stop the key without a word. InputFocus: the key is typed into
// a field (a gap field, the QUADRIX panel), not meant for the show.
enum class KeyGuard { SettingsLocked, ExternalPlayer, GapTest, InputFocus };

class ShowKeys;

struct KeyBinding {
    int key; // Qt key code
    KeyShift shift;
    std::vector<KeyGuard> guards;
    void (ShowKeys::*action)();
};

const std::vector<KeyBinding>& pictureShowKeys();
const std::vector<KeyBinding>& questionShowKeys();
const std::vector<KeyBinding>& chessShowKeys();

class ShowKeys {
public:
    ShowKeys(ShowState& state, ShowContent& content, PageDisplay& display, const ShowPorts& ports,
             platform::Dialogs& dialogs, PageSteps& steps, SlideshowControl& slideshow,
             NavigatorMemory& memory);

    // FormKeyUp: the binding of the key in the table of the show's kind.
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

    // --- actions of the picture show ---
    void brightnessPanel();
    void videoSize();
    void videoFrame();
    void escape();
    void unframed();
    void framed();
    void forward();
    void fitToScreen();
    void pictureFormat();
    void back();
    void chooseTransition();
    void chooseAllParameters();
    void backToStart();
    void presentationTime();
    void slideshowMenu();
    void toggleNavigator();
    void subtitles();
    void backSound();
    void volume();
    void mediaPanel(); // also [M]
    void externalPlayer();
    void jump();
    void zoomTime();
    void acceleration();
    void unlockSettings();

    // --- keys of presentation remotes, in picture and question shows ---
    void blankScreen();

    // --- actions of the question show ---
    void graphicsFontNormal();
    void graphicsFontLarge();
    void questionTextSize();

    // --- actions of the chess show ---
    void chessF1();
    void chessF2();

private:
    bool guardStops(KeyGuard guard);
    void say(const QString& message);

    ShowState& m_state;
    ShowContent& m_content;
    PageDisplay& m_display;
    ShowPorts m_ports;
    platform::Dialogs& m_dialogs;
    PageSteps& m_steps;
    SlideshowControl& m_slideshow;
    NavigatorMemory& m_memory;
};

} // namespace runner
