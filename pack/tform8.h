#pragma once
// The pack window: opened modally by "Start SHOW", it extracts show.dav from
// the current folder into the extraction folder, lists the names as they come
// and waits for "Weiter zur SHOW". F1 prints the listed names.

#include "pack/extraction.h"
#include "system/dialogs.h"
#include "system/screeninfo.h"

#include <QDialog>
#include <QStringList>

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
    bool extractFailed() const { return m_extraction.extractFailed(); }
    QString extractionFolder() const { return m_extractionFolder; }
    // Lines of the archiv.txt written by the last extraction; empty when none.
    QStringList archiveLines() const { return m_extraction.archiveLines(); }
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

    platform::Dialogs& m_dialogs;
    Extraction m_extraction;
    QString m_startFolder;
    QString m_extractionFolder;
    QString m_resourceFile;
    bool m_startedFromPack = false;
    bool m_activatedThisOpening = false;
    int m_opening = 0; // counts openings, so a late activation of an earlier one is dropped
    bool m_extracting = false;
    bool m_closeRequested = false;
    int m_closeResult = 0;
};

} // namespace pack
