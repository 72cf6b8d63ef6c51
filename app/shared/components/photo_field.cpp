/*
 * Holds a picked image for a form and paints it, the stored picture or a placeholder in a circle.
 * Picks and form values both go through setPicked, which decodes the thumbnail, updates the
 * buttons and signals the change. Picking and loading are coroutines that may outlive the widget,
 * so each checks a guarded pointer after its wait before touching members. The stored picture only
 * affects what is painted, never the form value.
 */
#include "shared/components/photo_field.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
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

// The picture at twice the circle's size: the decoder scales as it reads, so a large photo costs
// little. Bytes that are no picture give a null pixmap.
QPixmap thumbnailOf(QByteArray bytes, int diameter) {
    // The buffer reads from the by-value parameter, which stays alive until the decoding below is
    // done.
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const int side = diameter * 2;
    // Small pictures are left at their own size. For a diameter of 72 the side is 144, so a 4000 ×
    // 3000 photo is read at 192 × 144: the shorter edge still fills the circle.
    if (full.isValid() && (full.width() > side || full.height() > side)) {
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    }
    return QPixmap::fromImage(reader.read());
}

}  // namespace

PhotoField::PhotoField(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      hasStored_(options_.stored && !options_.stored->isEmpty()) {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(options_.diameter + 16, 0, 0, 0);  // the circle is painted there
    row->setSpacing(8);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    pick_ = new QPushButton(this);
    pick_->setObjectName(QStringLiteral("pickPhoto"));
    pick_->setProperty("variant", QStringLiteral("outlined"));
    connect(pick_, &QPushButton::clicked, this, [this] { pick(); });
    buttons->addWidget(pick_);
    remove_ = new QPushButton(l10n.twin(u"Retirer la photo", u"Remove photo"), this);
    remove_->setObjectName(QStringLiteral("removePhoto"));
    remove_->setProperty("variant", QStringLiteral("text"));
    remove_->setProperty("tone", QStringLiteral("error"));
    connect(remove_, &QPushButton::clicked, this, [this] { setPicked(std::nullopt); });
    buttons->addWidget(remove_);
    row->addLayout(buttons);
    row->addStretch(1);
    setMinimumHeight(options_.diameter);
    refresh();
    // Without a fetch the stored picture never appears, yet hasStored_ still makes the button
    // offer a change rather than an upload.
    if (hasStored_ && options_.fetch) {
        loadStored(*options_.stored);
    }
}

QVariant PhotoField::formValue() const {
    return picked_ ? QVariant::fromValue(*picked_) : QVariant();
}

void PhotoField::setFormValue(const QVariant& value) {
    // A value of another type, or an invalid one, clears the pick.
    setPicked(value.canConvert<PickedImage>() ? std::optional(value.value<PickedImage>())
                                              : std::nullopt);
}

PhotoField::Shown PhotoField::shown() const {
    if (picked_) {
        return pickedThumbnail_.isNull() ? Shown::placeholder : Shown::picked;
    }
    return stored_.isNull() ? Shown::placeholder : Shown::stored;
}

QCoro::Task<void> PhotoField::pick() {
    QPointer<PhotoField> self(this);
    // This copy in the coroutine's frame keeps the picker alive if the field, and its options with
    // it, is destroyed during the wait.
    const std::shared_ptr<ImagePicker> picker = options_.picker;
    if (!picker) {
        co_return;
    }
    const ImagePick answer = co_await picker->pickImage(this, options_.byteLimit);
    // Must come before any use of a member: the widget may have been deleted while the picker was
    // open.
    if (!self) {
        co_return;
    }
    if (!answer) {
        Q_EMIT self->pickFailed(answer.error());
    } else if (answer->has_value()) {
        // The size is checked here as well as being passed to the picker. A limit of 0 means no
        // limit, and a file of exactly the limit is accepted. An answer holding no image changes
        // nothing.
        if (self->options_.byteLimit > 0 && (*answer)->bytes.size() > self->options_.byteLimit) {
            Q_EMIT self->tooLarge();
        } else {
            self->setPicked(**answer);
        }
    }
}

QCoro::Task<void> PhotoField::loadStored(QString value) {
    QPointer<PhotoField> self(this);
    const QPixmap image = co_await options_.fetch(std::move(value));
    if (!self || image.isNull()) {
        co_return;
    }
    // No changed signal here, since the form value stays the same. If an image was picked
    // meanwhile, this one waits behind it until the pick is removed.
    self->stored_ = image;
    self->update();
}

void PhotoField::setPicked(std::optional<PickedImage> image) {
    // Setting an equal image again neither decodes nor signals, so changed always means a
    // different form value.
    if (image == picked_) {
        return;
    }
    picked_ = std::move(image);
    // Decoded once per pick, so that repainting only draws the ready pixmap.
    pickedThumbnail_ = picked_ ? thumbnailOf(picked_->bytes, options_.diameter) : QPixmap();
    refresh();
    Q_EMIT changed();
}

void PhotoField::refresh() {
    const AppLocalizations& l10n = AppLocalizations::current();
    pick_->setText(picked_ || hasStored_ ? l10n.twin(u"Changer la photo", u"Change photo")
                                         : l10n.twin(u"Charger la photo", u"Upload photo"));
    remove_->setVisible(picked_.has_value());
    update();
}

QRect PhotoField::circle() const {
    return {0, (height() - options_.diameter) / 2, options_.diameter, options_.diameter};
}

void PhotoField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(circle());
    QPainterPath round;
    round.addEllipse(box);
    // Chosen by picked_, not by whether its thumbnail decoded: an unreadable pick shows the
    // placeholder instead of the stored picture, in step with shown().
    const QPixmap& picture = picked_ ? pickedThumbnail_ : stored_;
    if (!picture.isNull()) {
        PhotoPainter::cover(p, round, picture);
        return;
    }
    const ColorScheme& colours = ThemeColors::of(this);
    p.fillPath(round, colours.primaryContainer);
    // A quarter on each side leaves the glyph half the circle's width: 18 off each edge of 72
    // gives 36.
    const qreal inset = box.width() / 4;
    AppIcons::paintTinted(p, options_.placeholder, box.adjusted(inset, inset, -inset, -inset),
                          colours.primary);
}
