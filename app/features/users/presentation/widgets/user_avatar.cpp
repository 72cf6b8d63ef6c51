/*
 * Paints a user as a round photo, or as initials on a colour tied to their id, with a dot when the
 * account is active. The constructor starts the photo load if it has both a fetch function and an
 * avatar value; the initials stay until an image arrives.
 */
#include "features/users/presentation/widgets/user_avatar.h"

#include "features/users/domain/user_statuses.h"
#include "shared/components/photo_painter.h"
#include "shared/components/theme_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

UserAvatar::UserAvatar(const User& user, int size, ImageFetch fetch, QWidget* parent)
    : QWidget(parent), user_(user), size_(size) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    if (fetch && user.avatar && !user.avatar->isEmpty()) {
        loadPhoto(std::move(fetch), *user.avatar);
    }
}

QColor UserAvatar::initialsFill(const User& user) {
    // Each account keeps its hue among the theme's series, whichever list or page draws it.
    QColor fill = ThemeColors::island().series(User::avatarPaletteIndex(user.id));
    fill.setAlpha(200);
    return fill;
}

// The parameters are taken by value so that they live in the coroutine while it is suspended. The
// widget may be destroyed meanwhile: after co_await, members are reached only through self, once
// checked.
QCoro::Task<void> UserAvatar::loadPhoto(ImageFetch fetch, QString value) {
    QPointer<UserAvatar> self(this);
    QPixmap image = co_await fetch(value);
    if (!self || image.isNull()) {
        co_return;
    }
    self->photo_ = image;
    self->update();
}

void UserAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size_, size_);
    QPainterPath circle;
    circle.addEllipse(box);
    if (!photo_.isNull()) {
        PhotoPainter::cover(painter, circle, photo_);
    } else {
        painter.fillPath(circle, initialsFill(user_));
        QFont font = painter.font();
        // A size of 48 gives 19.2, rounded to 19 pixels; the minimum of 1 keeps the pixel size
        // valid.
        font.setPixelSize(qMax(1, qRound(size_ * 0.4)));
        font.setWeight(QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, user_.initials());
    }
    if (user_.actif) {
        // At size 48 the dot is 14.4 wide and ends at 47, leaving room for the outer half of its
        // outline.
        const qreal dot = size_ * 0.3;
        const QRectF dotBox(size_ - 1 - dot, size_ - 1 - dot, dot, dot);
        painter.setPen(QPen(ThemeColors::of(this).surface, 1.5));
        painter.setBrush(ThemeColors::of(this).tone(userStatuses.tone(UserStatus::active)));
        painter.drawEllipse(dotBox);
    }
}
