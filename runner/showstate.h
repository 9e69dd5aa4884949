#pragma once
// ShowState: the one record of the running show. The main window owns it for
// the whole program run; the show logic (archive, navigation, pages, media,
// test mode, chess) reads and sets its fields. The member initialisers are
// the values right after program start.

#include <QString>

namespace runner {

struct ShowState {
    // --- the show ---
    bool showRunning = false;     // a show is loaded and the stage is shown; keys act only then
    int pageIndex = 0;            // current page, 0-based
    int pageCount = 0;            // lines of the archive, that is pages
    QString showFolder;           // folder whose files the running show reads (StartFolder at start)
    bool startedFromPack = false; // the show was extracted by the pack window ("Start SHOW")

    // --- slideshow and transitions ---
    bool slideshowOn = false;   // Timer1 advances pages
    int slideIntervalMs = 0;    // presentation time of a page (3000 ... 10000 once set)
    bool autoSlideshow = false; // the slideshow was started by the show itself
    bool subtitlesOn = true;
    bool transitionsOn = false;
    int transitionKind = 8;  // 0 ... 8
    int transitionSpeed = 5; // 1 ... 9
    int transitionSteps = 64;
    bool randomTransitions = false; // every third page draws a random kind
    bool settingsLocked = false;    // the show fixes its own format and transition settings

    // --- kinds of show (special files) ---
    bool askShow = false;       // asktext.rtf: text and question show
    bool clickQuizShow = false; // search.txt: graphic click test
    bool examMode = false;      // "??" in the click text: only forward paging
    bool infoTextPresent = false;
    bool titleTextPresent = false;
    bool backSoundPresent = false;
    bool chessMode = false;   // schach0.jpg present
    bool chessReplay = false; // schach1.jpg present too
    bool externalPlayer = false;

    // --- per page (added by the page logic) ---

    // --- program run (kept across shows) ---
    QString startFolder;      // the current folder at program start
    QString extractionFolder; // "SHOW" below the private temporary folder
    QString panelFolder;      // folder stored in "averz.stm", used by the QUADRIX panel
    int screenWidth = 1024;   // remembered at window creation
    int screenHeight = 768;

    // The show fields back to their start values (the program-run fields
    // stay), with showFolder := startFolder.
    void resetShow();
};

} // namespace runner
