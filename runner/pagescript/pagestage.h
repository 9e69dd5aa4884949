#pragma once
// What the page script and the image tools need of the main window: the
// visible page picture (Image1 at its shown size) to read and replace, and a
// way to paint it now, in the middle of a long loop. The wiring maps it onto
// the window's stage.

#include <QImage>
#include <QString>

namespace runner::pagescript {

class PageStage {
public:
    virtual ~PageStage() = default;
    virtual QImage picture() const = 0;
    virtual void setPicture(const QImage& picture) = 0;
    // Paint the stage now (the loops wait between their frames).
    virtual void repaintNow() = 0;
    // False where nobody watches the frames (the export): a loop whose frames
    // do not build on each other may then draw its last frame only.
    virtual bool showsFrames() const { return true; }
};

// The background sound, as "sc" changes it. `exists` tells whether the file
// is there: only then does the player stop and play it; otherwise only the
// name of the background sound changes.
class PageSound {
public:
    virtual ~PageSound() = default;
    virtual void changeBackgroundSound(const QString& path, bool exists) = 0;
};

} // namespace runner::pagescript
