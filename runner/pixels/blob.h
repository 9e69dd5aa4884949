#pragma once
// The mosaic of the page script: blocks in the average colour of a few
// random pixels around a random centre.

#include "runner/pixels/picture.h"

#include <random>

namespace pixels {

// Blocks drawn for a requested count: 10 ... 1000 as asked, anything else
// 500; halved on a picture fitted to the screen.
int blobCount(int requested, bool fitToScreen);

// Half width b = W / 20 and half height r = round(2b / 3) of a block.
struct BlobSize {
    int halfWidth = 0;
    int halfHeight = 0;
    int samples = 0; // b / 4
};
BlobSize blobSize(int pictureWidth);

// One block about (cx, cy): the average of `samples` random pixels of the
// block's box fills the box (cx - b, cy - r)-(cx + b, cy + r). Samples are
// taken only inside the picture; without samples (pictures narrower than 80
// pixels) the block takes the colour of its centre.
void blobBlock(Picture& picture, int cx, int cy, const BlobSize& size, std::mt19937& random);

// One block at a random centre inside the picture.
void blobStep(Picture& picture, const BlobSize& size, std::mt19937& random);

} // namespace pixels
