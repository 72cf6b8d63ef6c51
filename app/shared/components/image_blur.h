#pragma once

class QImage;

// Gaussian-like blur of an image in place: three box passes each way, within a few per cent of a
// true Gaussian of the same sigma. Alpha8 images (masks) are blurred as one channel, anything else
// as ARGB32-premultiplied. Meant for layers rendered once per size (glows, shadows), never for
// every frame.
void blurImage(QImage& image, double sigma);
