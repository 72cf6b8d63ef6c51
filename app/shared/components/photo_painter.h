#pragma once

class QPainter;
class QPainterPath;
class QPixmap;

// Photos in round or rounded frames: avatars, profile pictures, the header's badge.
class PhotoPainter {
  public:
    // Draws `photo` over the whole of `shape`'s bounds, centred and cropped to cover them, and
    // clipped to `shape`. The painter's state is left as it was.
    static void cover(QPainter& painter, const QPainterPath& shape, const QPixmap& photo);
};
