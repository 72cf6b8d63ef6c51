/*
 * Shows the account's picture in a circle beside the pick and remove buttons. Two sources feed it:
 * bytes handed to setPicked, decoded at once, and the stored avatar, fetched by a coroutine that
 * the constructor starts. Both end in refresh, which decides what the circle and buttons show,
 * with picked bytes ahead of the stored image. The buttons change nothing here; they emit
 * requests, and the owner answers by calling setPicked.
 */
#include "features/users/presentation/widgets/user_photo_section.h"

#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/photo_painter.h"
#include "shared/components/theme_colors.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDiameter = 72;

// The picture at twice the circle's size: the decoder scales as it reads, so a large photo costs
// little. Bytes that are no picture give a null pixmap.
QPixmap thumbnailOf(QByteArray bytes) {
    // The buffer reads straight from the by-value parameter, so bytes has to outlive the reader.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const int side = kDiameter * 2;
    if (full.isValid() && (full.width() > side || full.height() > side)) {
        // Scales until the picture covers a 144 by 144 square, keeping its proportions: 4000 by
        // 3000 becomes 192 by 144. The size is read before any rotation stored in the file is
        // applied, which does no harm because the target is square. When the format cannot tell
        // its size up front, the picture is decoded in full.
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    return QPixmap::fromImage(reader.read());
}

}  // namespace

// The round picture itself.
class UserPhotoSection::Circle : public QWidget {
  public:
    explicit Circle(QWidget* parent) : QWidget(parent) {
        setFixedSize(kDiameter, kDiameter);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setPicture(const QPixmap& picture) {
        picture_ = picture;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, kDiameter, kDiameter);
        QPainterPath circle;
        circle.addEllipse(box);
        const ColorScheme& colours = ThemeColors::island();
        if (picture_.isNull()) {
            p.fillPath(circle, colours.primaryContainer);
            UserIcons::paint(p, UserGlyph::person, box.adjusted(18, 18, -18, -18), colours.primary);
            return;
        }
        PhotoPainter::cover(p, circle, picture_);
    }

  private:
    QPixmap picture_;
};

UserPhotoSection::UserPhotoSection(std::optional<QString> storedAvatar,
                                   UserAvatar::ImageFetch fetch, QWidget* parent)
    : UserFormSection(AppLocalizations::current().twin(u"Photo de profil", u"Profile picture"),
                      parent),
      hasStored_(storedAvatar && !storedAvatar->isEmpty()) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    circle_ = new Circle(this);
    row->addWidget(circle_, 0, Qt::AlignVCenter);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    pick_ = new QPushButton(this);
    pick_->setObjectName(QStringLiteral("pickPhoto"));
    pick_->setProperty("variant", QStringLiteral("outlined"));
    connect(pick_, &QPushButton::clicked, this, &UserPhotoSection::pickRequested);
    buttons->addWidget(pick_);
    remove_ = new QPushButton(l10n.twin(u"Retirer la photo", u"Remove photo"), this);
    remove_->setObjectName(QStringLiteral("removePhoto"));
    remove_->setProperty("variant", QStringLiteral("text"));
    remove_->setProperty("tone", QStringLiteral("error"));
    connect(remove_, &QPushButton::clicked, this, &UserPhotoSection::removeRequested);
    buttons->addWidget(remove_);
    row->addLayout(buttons);
    row->addStretch(1);
    body()->addLayout(row);
    // Needs the circle and both buttons to exist. Running it before the fetch puts the person icon
    // up while the stored picture loads.
    refresh();
    // hasStored_ implies that storedAvatar holds a value, so it can be dereferenced here. Without
    // a fetch function the person icon stays.
    if (hasStored_ && fetch) {
        loadStored(std::move(fetch), *storedAvatar);
    }
}

void UserPhotoSection::setPicked(const std::optional<QByteArray>& bytes) {
    // Setting the same bytes again skips the decoding and the repaint; so does clearing when
    // nothing is picked.
    if (bytes == pickedBytes_) {
        return;
    }
    pickedBytes_ = bytes;
    // Bytes that are no picture leave the person icon in place; they are still sent.
    picked_ = bytes ? thumbnailOf(*bytes) : QPixmap();
    refresh();
}

// Has to follow the same precedence as refresh: picked bytes that cannot be decoded give the
// placeholder, not the stored avatar.
UserPhotoSection::Shown UserPhotoSection::shown() const {
    if (pickedBytes_) {
        return picked_.isNull() ? Shown::placeholder : Shown::picked;
    }
    return stored_.isNull() ? Shown::placeholder : Shown::stored;
}

// Both parameters are taken by value, so they live in the coroutine's frame while it is suspended.
QCoro::Task<void> UserPhotoSection::loadStored(UserAvatar::ImageFetch fetch, QString value) {
    QPointer<UserPhotoSection> self(this);
    QPixmap image = co_await fetch(value);
    // The section may have been destroyed during the wait, so self is tested before any member is
    // touched. An image that arrives after a pick is still kept in stored_ and appears once the
    // pick is cleared.
    if (!self || image.isNull()) {
        co_return;
    }
    self->stored_ = image;
    self->refresh();
}

void UserPhotoSection::refresh() {
    const AppLocalizations& l10n = AppLocalizations::current();
    circle_->setPicture(pickedBytes_ ? picked_ : stored_);
    // The wording follows whether the account has an avatar value, not whether its image has
    // loaded, so a failed fetch still reads "Change photo".
    pick_->setText(pickedBytes_ || hasStored_ ? l10n.twin(u"Changer la photo", u"Change photo")
                                              : l10n.twin(u"Charger la photo", u"Upload photo"));
    // Removing applies to a picked picture alone; a stored avatar by itself leaves the button
    // hidden.
    remove_->setVisible(pickedBytes_.has_value());
}
