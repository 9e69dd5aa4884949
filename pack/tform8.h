#pragma once
// The pack window: opened modally by "Start SHOW", it extracts show.dav from
// the current folder into the extraction folder, lists the names as they come
// and waits for "Weiter zur SHOW". F1 prints the listed names.

#include "pack/extraction.h"
#include "pack/streamingextraction.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace pack {

class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(platform::Dialogs& dialogs, const platform::ScreenInfo& screen, QWidget* parent = nullptr);

    // Set by the main window before it opens this window; only then does the
    // opening extract.
    void setStartedFromPack(bool started) { m_startedFromPack = started; }
    // The packed show the next opening extracts; empty: show.dav of the current folder.
    void setResourceFile(const QString& resourceFile) { m_resourceFile = resourceFile; }
    bool extractFailed() const { return m_failed; }
    QString extractionFolder() const { return m_extractionFolder; }
    // Lines of the archiv.txt of the last extraction; empty when none. While
    // the show's later files are still coming they are the planned lines.
    QStringList archiveLines() const { return m_archiveLines; }

    // The show's files not yet out while its extraction goes on after the
    // first page; empty once all are out.
    QStringList comingFiles() const;
    // Waits for one of them (see ExtractedFiles::waitFor).
    bool waitForFile(const QString& name, const std::function<bool()>& keepWaiting);
    bool fileIsOut(const QString& name) const { return m_streaming && m_streaming->files().isOut(name); }
    // Whether the show's extraction is still writing files.
    bool extractionRunning() const { return m_streaming && !m_streaming->files().finished(); }
    // Waits for the rest of the extraction and shows its late messages; the
    // show's folder may be emptied afterwards.
    void finishExtraction();
    // The show ends: the extraction stops (the file in hand is removed, no
    // later one is written) and its worker has ended when this returns.
    void stopExtraction();
    // For tests: the next extraction holds before it writes `name`, until
    // releaseExtraction(), so a show can be seen running while a file is to come.
    void holdExtractionBefore(const QString& name) { m_holdBefore = name; }
    // Called as soon as the first page's files are out, while the window
    // still waits for "Weiter zur SHOW": the show can get ready meanwhile.
    void setFirstPageNotice(std::function<void()> notice) { m_firstPageNotice = std::move(notice); }
    // The window is extracting up to the first page (a click now is held until then).
    bool extracting() const { return m_extracting; }
    void releaseExtraction();
    QString startFolder() const { return m_startFolder; }

    // The scale factor of this window's 1024 x 768 design for `screen`.
    static double formScale(const platform::ScreenInfo& screen);
    void fitFormToScreen(const platform::ScreenInfo& screen);

    void extractResourceFile();
    void printFileList();

    QLineEdit* Edit1;
    QListWidget* ListBox1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    void FormActivate();
    void FormClose();
    void applyColour();
    void showMessagesOfExtraction();

    platform::Dialogs& m_dialogs;
    std::unique_ptr<StreamingExtraction> m_streaming;
    bool m_failed = false;
    QStringList m_archiveLines;
    QString m_startFolder;
    QString m_extractionFolder;
    QString m_resourceFile;
    QString m_holdBefore;
    std::function<void()> m_firstPageNotice;
    bool m_startedFromPack = false;
    bool m_activatedThisOpening = false;
    int m_opening = 0; // counts openings, so a late activation of an earlier one is dropped
    bool m_extracting = false;
    bool m_closeRequested = false;
    int m_closeResult = 0;
};

} // namespace pack
