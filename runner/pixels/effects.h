#pragma once
// Colour and contrast passes over a whole picture, shared by the page
// script's "img" effects and the brightness/contrast tools. Every result is
// clamped to 0 ... 255.

#include "runner/pixels/picture.h"

namespace pixels {

// Adds a signed amount to each channel.
void addToChannels(Picture& picture, int red, int green, int blue);
inline void addToAll(Picture& picture, int amount) {
    addToChannels(picture, amount, amount, amount);
}

// v := round((v - 128) x factor) + 128 on every channel (halves away from zero).
void scaleContrast(Picture& picture, double factor);
// The contrast factor of a step of `percent`: 1 + percent / 100.
inline double contrastFactor(int percent) {
    return percent / 100.0 + 1.0;
}

// v := 255 - v on every channel.
void negative(Picture& picture);
// Every channel := (77 x red + 151 x green + 28 x blue) / 256.
void grey(Picture& picture);

// The "img" effects 1 ... 12 with a step a (1 ... 10) and a total t.
struct ImageEffect {
    int effect = 0;
    int step = 0;
    int total = 0;
};
// How many passes the effect draws: t / a for 1 ... 10, one for 11 and 12;
// 0 (nothing happens) when the effect, the step or t / a is out of range.
int imageEffectPasses(const ImageEffect& e);
// One pass of the effect onto the picture; false for an effect out of range.
bool imageEffectPass(Picture& picture, const ImageEffect& e);

} // namespace pixels
