/*
 * Builds and paints the card of one catalogue entry: an icon tile, then the name and description,
 * then the buttons. The constructor lays out the child widgets and works out the tone and glyph
 * once; `paintEvent` later draws the frame, the tile and the glyph from them. The card does
 * nothing to the catalogue itself: clicks end in the callbacks of `actions_`, which the owner
 * supplies and may leave empty. `canManage` decides whether the edit and delete buttons exist at
 * all.
 */
#include "features/software/presentation/software_card.h"

#include "core/theme/tone_colours.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/presentation/software_links.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/badge_view.h"
#include "shared/components/clamped_text.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kTile = 52;
constexpr int kTileIcon = 26;

// The button is created without a parent; it becomes the card's child, and is deleted with it,
// once its layout joins the card's.
QToolButton* smallButton(const QIcon& icon, const QString& tip, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

SoftwareCard::SoftwareCard(Software software, bool canManage, Actions actions, QWidget* parent)
    : QFrame(parent), software_(std::move(software)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("softwareCard"));
    // A card: white in both themes, so what it holds reads in the light colours.
    setProperty("card", true);
    // An entry without a known category already reads as `systeme`, so a tone is found for it as
    // well.
    tone_ = softwareCategories.tone(software_.categorie);
    // Black is not the colour shown: `paintEvent` passes the tone's colour when it draws the
    // glyph.
    glyph_ = SoftwareGlyphs::icon(SoftwareGlyphs::glyphFor(software_.icone), Qt::black);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);

    // Painted by the card, in its category's tone.
    tile_ = new QWidget;
    tile_->setObjectName(QStringLiteral("softwareIcon"));
    // An empty widget that reserves the space; `paintEvent` reads its geometry to know where to
    // draw.
    tile_->setFixedSize(kTile, kTile);
    row->addWidget(tile_, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    QLabel* name = StyledLabel::wrapped(software_.nom, "titleMedium");
    name->setObjectName(QStringLiteral("softwareName"));
    QFont bold = name->font();
    bold.setWeight(QFont::Bold);
    name->setFont(bold);
    titleRow->addWidget(name, 1);
    if (software_.enTete) {
        pill_ =
            new BadgeView(ListChip{l10n().twin(u"EN TÊTE", u"PINNED"), ToneColours::of(tone_), {}},
                          BadgeStyle::pill(10, false));
        pill_->setObjectName(QStringLiteral("softwarePinned"));
        titleRow->addWidget(pill_, 0, Qt::AlignTop);
    }
    middle->addLayout(titleRow);
    // Trimmed before the test, so a description made only of spaces adds no empty row.
    const QString description = software_.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto* text = new ClampedText;
        text->setObjectName(QStringLiteral("softwareDescription"));
        text->setText(description);
        text->setMaxLines(3);
        text->setSchemeColor(&ColorScheme::onSurfaceVariant);
        description_ = text;
        middle->addWidget(text);
    }
    // Takes up the spare height, which keeps the title and description at the top when the right
    // column is taller.
    middle->addStretch();
    row->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    download_ = new QPushButton(AppIcons::icon(AppIcon::download, &ColorScheme::onPrimary),
                                l10n().twin(u"Télécharger", u"Download"));
    download_->setObjectName(QStringLiteral("softwareDownload"));
    download_->setCursor(Qt::PointingHandCursor);
    connect(download_, &QPushButton::clicked, this, [this] { download(); });
    right->addWidget(download_);
    // Without the right, the buttons are not created; with it, a button whose callback is missing
    // is shown but disabled.
    if (canManage) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(2);
        buttons->addStretch();
        edit_ = smallButton(AppIcons::icon(AppIcon::edit, &ColorScheme::onSurfaceVariant),
                            l10n().twin(u"Modifier", u"Edit"), QStringLiteral("softwareEdit"));
        // Set once from the callbacks received at construction. The click handler checks again, so
        // an empty callback is never called.
        edit_->setEnabled(static_cast<bool>(actions_.onEdit));
        connect(edit_, &QToolButton::clicked, this, [this] {
            if (actions_.onEdit) {
                actions_.onEdit();
            }
        });
        delete_ =
            smallButton(AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
                        l10n().twin(u"Supprimer", u"Delete"), QStringLiteral("softwareDelete"));
        delete_->setEnabled(static_cast<bool>(actions_.onDelete));
        connect(delete_, &QToolButton::clicked, this, [this] {
            if (actions_.onDelete) {
                actions_.onDelete();
            }
        });
        buttons->addWidget(edit_);
        buttons->addWidget(delete_);
        right->addLayout(buttons);
    }
    right->addStretch();
    row->addLayout(right);
}

// Replaces the painting of `QFrame`, which is not called. The child widgets are drawn afterwards,
// on top of this background.
void SoftwareCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    // A pinned entry is framed in its category's tone.
    const qreal border = software_.enTete ? 2.0 : 1.0;
    painter.setPen(QPen(software_.enTete ? scheme.tone(tone_) : scheme.outlineVariant, border));
    painter.setBrush(scheme.surface);
    // A pen is centred on its path, so the rectangle shrinks by half the border on each side. For
    // a pinned entry that is 1 of 2 pixels, which keeps the whole stroke inside the card instead
    // of clipping its outer half.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 14, 14);
    // The tile is a direct child of the card, so its geometry is already in the coordinates this
    // painter uses.
    const QRectF tile(tile_->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(scheme.toneFill(tone_));
    painter.drawRoundedRect(tile, 12, 12);
    // (52 - 26) / 2 = 13 on each side, which centres the 26-pixel icon in the tile.
    const qreal inset = (kTile - kTileIcon) / 2.0;
    AppIcons::paintTinted(painter, glyph_, tile.adjusted(inset, inset, -inset, -inset),
                          scheme.tone(tone_));
}

// Checks the link at the click, not when the card is built, so a card with a bad link still shows
// its button and explains itself when pressed.
void SoftwareCard::download() {
    const std::optional<QUrl> url = SoftwareLinks::downloadUrl(software_.url);
    if (url) {
        if (actions_.openUrl) {
            actions_.openUrl(*url);
        }
        // Leaves even when no `openUrl` was given: the notice below is for a link that could not
        // be used, and names the entry.
        return;
    }
    if (actions_.notice) {
        actions_.notice(l10n().twin(u"Lien invalide pour ", u"Invalid link for ") + software_.nom);
    }
}
