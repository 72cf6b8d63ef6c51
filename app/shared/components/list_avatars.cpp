/*
 * Answers image requests from a bounded cache without waiting; a key that is neither held, pending
 * nor known to be missing starts a fetch, whose result is cropped to a square, cached and
 * announced.
 */
#include "shared/components/list_avatars.h"

#include <QPointer>

ListAvatars::ListAvatars(Fetch fetch, QObject* parent)
    : QObject(parent), fetch_(std::move(fetch)) {}

QPixmap ListAvatars::image(const QString& key) {
    if (key.isEmpty()) {
        return {};
    }
    if (const QPixmap* kept = images_.object(key)) {
        return *kept;
    }
    if (fetch_ && !pending_.contains(key) && !missing_.contains(key)) {
        // Marked before load, which may finish before it returns and remove the mark; set
        // afterwards, it would stay for good.
        pending_.insert(key);
        (void)load(key);
        // A fetch that had the image at hand has already finished.
        if (const QPixmap* kept = images_.object(key)) {
            return *kept;
        }
    }
    return {};
}

QCoro::Task<void> ListAvatars::load(QString key) {
    QPointer<ListAvatars> self(this);
    // The key and the callable are copies in the coroutine's frame, as this object may be gone
    // when it resumes.
    const Fetch fetch = fetch_;
    QPixmap image = co_await fetch(key);
    if (!self) {
        co_return;
    }
    self->pending_.remove(key);
    if (image.isNull()) {
        self->missing_.insert(key);
        co_return;
    }
    // Kept small and square: avatars are drawn at 36 to 48 pixels, cropped to a circle.
    if (image.width() > kImageSize || image.height() > kImageSize) {
        // A 300x200 image becomes 192x128 here, then loses 32 pixels on each side below.
        image = image.scaled(kImageSize, kImageSize, Qt::KeepAspectRatioByExpanding,
                             Qt::SmoothTransformation);
    }
    const int side = qMin(image.width(), image.height());
    if (image.width() != image.height()) {
        image = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    }
    image.setDevicePixelRatio(1.0);
    self->images_.insert(key, new QPixmap(image));
    Q_EMIT self->loaded(key);
}
