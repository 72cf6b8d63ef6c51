#include "core/utils/image_decoder.h"

#include "core/utils/background_worker.h"

#include <QBuffer>
#include <QImageReader>

#include <functional>

namespace {

// Built outside the coroutine (GCC 12 and lambdas with captures in coroutine bodies).
std::function<QImage()> decodeJob(QByteArray bytes, int side) {
    return [bytes = std::move(bytes), side] {
        return ImageDecoder::decodeHere(bytes, side);
    };
}

// The size that covers a side × side square with the proportions of `size`, never larger.
QSize coverSize(const QSize& size, int side) {
    if (side <= 0 || size.width() <= side || size.height() <= side) {
        return size;
    }
    return size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
}

}  // namespace

ImageDecoder::ImageDecoder(std::shared_ptr<BackgroundWorker> worker) : worker_(std::move(worker)) {}

std::shared_ptr<ImageDecoder> ImageDecoder::shared() {
    static const std::shared_ptr<ImageDecoder> decoder = std::make_shared<ImageDecoder>(
        std::make_shared<BackgroundWorker>(QStringLiteral("images")));
    return decoder;
}

QCoro::Task<QImage> ImageDecoder::decode(QByteArray bytes, int side) const {
    const std::shared_ptr<BackgroundWorker> worker = worker_;
    QImage image = co_await worker->run(decodeJob(std::move(bytes), side));
    co_return image;
}

QImage ImageDecoder::decodeHere(const QByteArray& bytes, int side) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A square's cover is the same whichever way the picture turns, so the size before the
    // orientation is applied serves.
    const QSize full = reader.size();
    const QSize wanted = full.isValid() ? coverSize(full, side) : QSize();
    if (wanted.isValid() && wanted != full && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(wanted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    const QSize cover = coverSize(image.size(), side);
    if (cover != image.size()) {
        image = image.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}
