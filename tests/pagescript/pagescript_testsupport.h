#pragma once
// A stage and a sound that record what the page script does.

#include "runner/pagescript/pagestage.h"

#include <QImage>
#include <QStringList>

#include <functional>

struct RecordingStage : runner::pagescript::PageStage {
    QImage shown;
    int repaints = 0;
    bool framesWatched = true;
    std::function<void()> onRepaint;
    bool showsFrames() const override { return framesWatched; }
    QImage picture() const override { return shown; }
    void setPicture(const QImage& p) override { shown = p; }
    void repaintNow() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
};

struct RecordingSound : runner::pagescript::PageSound {
    QStringList calls; // "path|1" or "path|0"
    void changeBackgroundSound(const QString& path, bool exists) override {
        calls << path + (exists ? QStringLiteral("|1") : QStringLiteral("|0"));
    }
};

// Every pixel a different function of the position.
inline QImage patternImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor((x * 7 + y * 3) & 255, (x * 11 + y * 5) & 255, 100));
    return image;
}
