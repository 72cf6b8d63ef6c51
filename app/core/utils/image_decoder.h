#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>

#include <memory>

class BackgroundWorker;

// Turns an image file's bytes into a picture no larger than it is shown, on a worker thread, so
// that the UI thread never decodes or scales a full-size photo. The picture covers a square of
// the side asked, in device pixels: its shorter side is that side (unless the image is smaller,
// which is kept as it is) and its proportions are kept, so that a frame can crop its middle.
// Formats that can decode at a reduced size (JPEG) do so.
//
// The caller resumes on its own thread; a caller gone meanwhile checks its guard as after any
// other wait, and the finished picture is simply dropped.
class ImageDecoder {
  public:
    explicit ImageDecoder(std::shared_ptr<BackgroundWorker> worker);

    // The application's decoder, one worker for every picture.
    static std::shared_ptr<ImageDecoder> shared();

    // A null image when the bytes are no image; `side` 0 or less keeps the full size.
    QCoro::Task<QImage> decode(QByteArray bytes, int side) const;

    // The work itself, on the calling thread.
    static QImage decodeHere(const QByteArray& bytes, int side);

  private:
    std::shared_ptr<BackgroundWorker> worker_;
};
