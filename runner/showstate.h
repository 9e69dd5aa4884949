#pragma once

#include <QString>

namespace runner {

// What lives for the whole program run: the user's settings and choices
// (they outlast every show and the start screen) and the program's own places.
struct RunState {
    // --- the show the window starts: set by "Start SHOW", back to the start folder on the start screen ---
    QString showFolder;           // folder whose files the running show reads (startFolder at start)
    bool startedFromPack = false; // the show was extracted by the pack window ("Start SHOW")

    // --- transitions and media, as the user last chose them ---
    int transitionKind = 8;  // 0 ... 8
    int transitionSpeed = 5; // 1 ... 9
    int transitionSteps = 64;
    int transitionAcceleration = 1; // Ctrl+F11
    int recordedSpeed = 0;
    int chosenKind = 0;           // kind last chosen in the transition dialog
    bool externalPlayer = false;  // F8: media files go to the external player
    bool backSoundEnabled = true; // F5; the first F5 switches off

    // --- the user's other settings ---
    int pictureFormat = 0;                             // 0 standard, 1 medium, 2 maximum
    QString pictureFormatAnswer = QStringLiteral("0"); // last answer of the format dialog
    int zoomTimeMs = 10;                               // Shift+F11
    int textSizeChange = 0;                            // Ctrl+F11 in a question show
    bool autoSlideshowDone = false;                    // the automatic slideshow ran in this program run
    bool extraSwitchDone = false;                      // [>] switched a question show into extra mode

    // --- the program's places ---
    QString startFolder;      // the current folder at program start
    QString extractionFolder; // "SHOW" below the private temporary folder
    QString panelFolder;      // folder stored in "averz.stm", used by the QUADRIX panel
    int screenWidth = 1024;   // remembered at window creation
    int screenHeight = 768;
    QString programFileName; // the program file's own name, for the test protocol
    QString candidateName = QStringLiteral("Familienname, Vorname");
    QString startDateTime; // program start as text, for the test protocol
};

// The kind of show, decided by its special files.
enum class ShowKind {
    Picture,   // no special file that changes the kind
    Question,  // asktext.rtf: text and question show
    ClickQuiz, // search.txt: graphic click test
};

// The running show: its counters, its kind and flags. Starting a show and
// going back to the start screen set it back to these values.
struct ShowRecord {
    bool showRunning = false; // a show is loaded and the stage is shown; keys act only then
    int pageIndex = 0;        // current page, 0-based
    int pageCount = 0;        // lines of the archive, that is pages
    ShowKind kind = ShowKind::Picture;
    bool askShow() const { return kind == ShowKind::Question; }
    bool clickQuizShow() const { return kind == ShowKind::ClickQuiz; }

    // --- slideshow and transitions of this show ---
    bool slideshowOn = false;   // Timer1 advances pages
    int slideIntervalMs = 0;    // presentation time of a page (3000 ... 10000 once set)
    bool autoSlideshow = false; // the slideshow was started by the show itself
    bool subtitlesOn = true;
    bool transitionsOn = false;
    bool randomTransitions = false;     // every third page draws a random kind
    bool settingsLocked = false;        // the show fixes its own format and transition settings
    bool lastPageHadTransition = false; // false: the next picture comes without an effect

    // --- flags of the special files ---
    bool examMode = false; // "??" in the click text: only forward paging
    bool infoTextPresent = false;
    bool titleTextPresent = false;
    bool backSoundPresent = false;
    bool chessMode = false;   // schach0.jpg present
    bool chessReplay = false; // schach1.jpg present too
    bool lastPageReached = false;
    bool firstQuestionPage = true; // the test and media picture panels are not yet placed beside the overlay
};

// Normal pages, or extra mode, where a question show's pages show their text at once.
enum class PageMode { Normal, Extra };

// The flags of the pages (set by the page logic, the guards read them); set
// back with the show.
struct PageRecord {
    bool pageScriptRunning = false; // the page's directive or page script is being executed
    bool externalPage = false;      // media file or document handed to another program
    bool pageHasSound = false;      // the page plays a sound of its own
    bool textShown = false;         // the optional text overlay is shown ([T])
    bool infoTextShown = false;     // the page's section of infotext.rtf is shown
    PageMode mode = PageMode::Normal;
    bool normalMode() const { return mode == PageMode::Normal; }
    bool extraMode = false;      // "extra" in a question show: the settings stay locked
    bool backAllowed = false;    // stepping back and jumping are allowed
    bool freeNavigation = false; // the page text contains "@"
    bool gapTextOnPage = false;
    bool gapTestActive = false;
    bool evaluated = false; // "Bewerten" was done
    bool clicksUsedUp = false;
    bool computingGaps = false;
    bool calculatorAllowed = false;
    bool graphicClickPage = false; // "gq": the page's section of search.txt is loaded
    bool plotterActive = false;
    bool quadrixPanel = false;
    bool quadrixPanelRestorePending = false; // the QUADRIX panel waits to restore its text
    bool quadrixScriptPage = false;
    bool quadrixResultPage = false; // the question page has "@@@": its script ran before the gaps
    bool quadrixPage = false;
    int quadrixPageCounter = 0;
    bool mediaPanelOn = false;
    bool mediaPictureShown = false;
    bool contentsLineJump = false; // the page was reached from a contents line of a question page
    double zoomFactor = 1.0;
    double scaleFactor = 1.0; // shown size / own size of the page picture
    bool fitToScreen = false;
    bool transitionsOnOwn = false; // transitionsOn as the show's own setting, restored after a page
};

// ShowState: the one record of the program's shows. The main window owns it
// for the whole program run; the show logic (archive, navigation, pages,
// media, test mode, chess) reads and sets its fields.
struct ShowState {
    RunState run;
    ShowRecord show;
    PageRecord page;

    // A new show, or none: the show and its pages back to their start values;
    // what the program run holds stays.
    void resetShow() {
        show = ShowRecord();
        page = PageRecord();
    }
    // The start screen: no show, and the next one reads the start folder.
    void backToStartScreen() {
        resetShow();
        run.showFolder = run.startFolder;
        run.startedFromPack = false;
    }
};

// Where the show is extracted: this program's own folder below the private
// temporary folder (platform::extractionFolderPath), or "SHOW" below the
// current folder when there is no temporary folder. The folder is made (mode
// 0700) when missing; an existing symlink or a folder of another user is
// refused. The start folder file of the program started last is carried into
// a new folder. On failure `failureMessage` holds the start-up message.
struct ExtractionFolder {
    QString path;
    QString failureMessage; // empty when the folder is ready
};
ExtractionFolder prepareExtractionFolder(const QString& tempFolder, const QString& currentFolder);

// The folder path kept in "averz.stm" (32-bit little-endian length, then the
// Windows-1252 characters). Empty when the file is missing or damaged.
QString readStartFolderFile(const QString& path);

} // namespace runner
