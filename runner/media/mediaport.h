#pragma once
// What the show logic asks of sound and media: the background sound, page
// sounds, the internal player and its panels, and documents or media handed
// to their own program. Does nothing until the media part lands.

#include <QString>

namespace runner {

class MediaPort {
public:
    virtual ~MediaPort() = default;
    virtual void startVolumeControl() {}
    virtual bool playerPlaying() { return false; }
    virtual void startBackgroundSound() {}
    virtual void stopBackgroundSound() {}
    // "sc": the background sound becomes the show's file `name`; when it is
    // there it plays at once where sounds play.
    virtual void changeBackgroundSound(const QString& /*name*/) {}
    // The next show starts with its own background sound, whatever "sc" chose before.
    virtual void resetBackgroundSound() {}
    virtual void playPageSound(const QString& /*path*/) {}
    virtual void stopPlayer() {}
    virtual void playInternally(const QString& /*path*/) {}
    // Opens a document or media file with its program; false when none opens it.
    virtual bool openWithAssociatedProgram(const QString& /*path*/) { return false; }
    virtual void endAssociatedProgram(const QString& /*path*/) {}
    virtual void toggleMediaPanel() {}
    virtual void showMediaPicture() {}
    // A picture file a question page names, in the media picture panel; false when it shows none.
    virtual bool showNamedMediaPicture(const QString& /*path*/) { return false; }
    virtual void hideMediaPicture() {}
    virtual void setVideoSize(int /*size*/) {}
    virtual void setVideoFrame(bool /*framed*/) {}
};

} // namespace runner
