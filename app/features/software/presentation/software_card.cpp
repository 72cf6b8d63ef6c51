#include "features/software/presentation/software_card.h"

#include "core/theme/tone_colours.h"
#include "features/software/presentation/software_glyphs.h"
#include "features/software/presentation/software_links.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString rgba(const QColor& colour, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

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
    setProperty("surface", QStringLiteral("light"));
    const QColor accent = ToneColours::of(softwareCategories.tone(software_.categorie));
    setStyleSheet(QStringLiteral("QFrame#softwareCard { background: white; border-radius: 14px;"
                                 " border: %1px solid %2; }")
                      .arg(software_.enTete ? 2 : 1)
                      .arg(software_.enTete ? accent.name() : QStringLiteral("#E3E7EC")));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);

    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("softwareIcon"));
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(SoftwareGlyphs::icon(SoftwareGlyphs::glyphFor(software_.icone), accent)
                        .pixmap(QSize(26, 26), devicePixelRatioF()));
    tile->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 12px; border: none; }")
            .arg(rgba(accent, 28)));
    row->addWidget(tile, 0, Qt::AlignTop);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* name = new QLabel(software_.nom);
    name->setObjectName(QStringLiteral("softwareName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral(
        "QLabel { color: #1B2430; font-size: 12pt; font-weight: 700; border: none; }"));
    titleRow->addWidget(name, 1);
    if (software_.enTete) {
        pill_ = new QLabel(l10n().twin(u"EN TÊTE", u"PINNED"));
        pill_->setObjectName(QStringLiteral("softwarePinned"));
        pill_->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; border: none;"
                           " padding: 2px 8px; font-size: 7pt; font-weight: 800;"
                           " letter-spacing: 1px; }")
                .arg(accent.name(), rgba(accent, 30)));
        titleRow->addWidget(pill_, 0, Qt::AlignTop);
    }
    middle->addLayout(titleRow);
    const QString description = software_.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto* text = new ClampedText;
        text->setObjectName(QStringLiteral("softwareDescription"));
        text->setText(description);
        text->setMaxLines(3);
        text->setColor(QColor(0x5B, 0x67, 0x75));
        description_ = text;
        middle->addWidget(text);
    }
    middle->addStretch();
    row->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    download_ = new QPushButton(AppIcons::icon(AppIcon::download, Qt::white),
                                l10n().twin(u"Télécharger", u"Download"));
    download_->setObjectName(QStringLiteral("softwareDownload"));
    download_->setCursor(Qt::PointingHandCursor);
    download_->setFixedHeight(40);
    download_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 10px; padding: 0 14px; font-weight: 600;"
                       " min-height: 40px; max-height: 40px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(accent.name(), accent.darker(112).name()));
    connect(download_, &QPushButton::clicked, this, [this] { download(); });
    right->addWidget(download_);
    if (canManage) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(2);
        buttons->addStretch();
        edit_ = smallButton(AppIcons::icon(AppIcon::edit, QColor(0x5B, 0x67, 0x75)),
                            l10n().twin(u"Modifier", u"Edit"), QStringLiteral("softwareEdit"));
        edit_->setEnabled(static_cast<bool>(actions_.onEdit));
        connect(edit_, &QToolButton::clicked, this, [this] {
            if (actions_.onEdit) {
                actions_.onEdit();
            }
        });
        delete_ =
            smallButton(AppIcons::icon(AppIcon::deleteOutline, QColor(0xC6, 0x28, 0x28)),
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

void SoftwareCard::download() {
    const std::optional<QUrl> url = SoftwareLinks::downloadUrl(software_.url);
    if (url) {
        if (actions_.openUrl) {
            actions_.openUrl(*url);
        }
        return;
    }
    if (actions_.notice) {
        actions_.notice(l10n().twin(u"Lien invalide pour ", u"Invalid link for ") + software_.nom);
    }
}
