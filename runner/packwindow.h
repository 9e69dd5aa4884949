#pragma once
// What the main window needs from the pack window: open it for a show and
// read its results. The program and the tests pass the real pack window
// through PackWindowOf; the runner library itself needs no pack headers.

#include <QString>
#include <QStringList>

#include <functional>

namespace runner {

class PackWindow {
public:
    virtual ~PackWindow() = default;
    // Opens the window modally for "Start SHOW": it extracts show.dav of the
    // current folder and returns when the user leaves it.
    virtual void extractShow() = 0;
    // The packed show the next extractShow extracts; empty: show.dav of the current folder.
    virtual void setResourceFile(const QString& /*resourceFile*/) {}
    virtual bool extractFailed() const = 0;
    virtual QString extractionFolder() const = 0;
    // The lines of the archiv.txt the last extraction wrote.
    virtual QStringList archiveLines() const = 0;
    // A show may start while its later files are still being extracted:
    // the names not yet out, waiting for one of them (true once it is in
    // place; false when it will not come or `keepWaiting` says stop), and
    // the end of that extraction (before its folder is emptied).
    virtual QStringList comingFiles() const { return {}; }
    virtual bool waitForFile(const QString& /*name*/, const std::function<bool()>& /*keepWaiting*/) {
        return false;
    }
    virtual bool fileIsOut(const QString& /*name*/) const { return false; }
    // Called while the window is open, as soon as the first page's files are
    // out and archiveLines() and extractionFolder() tell them.
    virtual void setFirstPageNotice(std::function<void()> /*notice*/) {}
    virtual void finishExtraction() {}
    // The show ends: no more files are written (the folder may be emptied next).
    virtual void stopExtraction() {}
};

template <class Window> class PackWindowOf : public PackWindow {
public:
    explicit PackWindowOf(Window& window) : m_window(window) {}
    void extractShow() override {
        m_window.setStartedFromPack(true);
        m_window.exec();
    }
    void setResourceFile(const QString& resourceFile) override { m_window.setResourceFile(resourceFile); }
    bool extractFailed() const override { return m_window.extractFailed(); }
    QString extractionFolder() const override { return m_window.extractionFolder(); }
    QStringList archiveLines() const override { return m_window.archiveLines(); }
    QStringList comingFiles() const override { return m_window.comingFiles(); }
    bool waitForFile(const QString& name, const std::function<bool()>& keepWaiting) override {
        return m_window.waitForFile(name, keepWaiting);
    }
    bool fileIsOut(const QString& name) const override { return m_window.fileIsOut(name); }
    void setFirstPageNotice(std::function<void()> notice) override {
        m_window.setFirstPageNotice(std::move(notice));
    }
    void finishExtraction() override { m_window.finishExtraction(); }
    void stopExtraction() override { m_window.stopExtraction(); }

private:
    Window& m_window;
};

} // namespace runner
