#include "features/equipments/presentation/equipment_detail_page.h"

#include "core/errors/failure_message.h"
#include "core/router/navigator.h"
#include "core/time/clock.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/equipments/domain/equipment_abilities.h"
#include "features/equipments/equipment_paths.h"
#include "features/equipments/presentation/equipment_deletion.h"
#include "features/equipments/presentation/equipment_detail.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "features/equipments/presentation/equipment_notifier.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/badge_view.h"
#include "shared/components/coded_value_views.h"
#include "shared/components/detail_frame.h"
#include "shared/components/flow_layout.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/detail_binding.h"
#include "shared/shell/shell_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 24;
constexpr int kLabelWidth = 160;

QString notProvidedFeminine() {
    return l10n().twin(u"Non renseignée", u"Not provided");
}

QString notProvidedMasculine() {
    return l10n().twin(u"Non renseigné", u"Not provided");
}

QFont monospace(const QFont& base, int pixelSize) {
    QFont font = base;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    return font;
}

struct MovementLook {
    QColor colour;
    std::optional<AppIcon> icon;  // none: a filled dot
};

MovementLook movementLook(const QString& type) {
    if (type == u"entree") {
        return {QColor(0x2E7D32), AppIcon::download};
    }
    if (type == u"sortie") {
        return {QColor(0xC62828), AppIcon::chevronRight};
    }
    if (type == u"transfert") {
        return {QColor(0x1565C0), AppIcon::refresh};
    }
    if (type == u"affectation") {
        return {QColor(0xEF6C00), AppIcon::people};
    }
    if (type == u"retour") {
        return {QColor(0x00897B), AppIcon::arrowBack};
    }
    return {QColor(0x757575), std::nullopt};
}

// The round badge of a movement: its icon on a faint tint of its colour.
QPixmap movementBadge(const MovementLook& look, qreal ratio) {
    QPixmap pixmap(QSize(36, 36) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::withAlpha(look.colour, 36));
    painter.drawEllipse(QRectF(0, 0, 36, 36));
    if (look.icon) {
        AppIcons::paint(painter, *look.icon, QRectF(9, 9, 18, 18), look.colour);
    } else {
        painter.setBrush(look.colour);
        painter.drawEllipse(QRectF(13, 13, 10, 10));
    }
    return pixmap;
}

// The photo's stand-in: the devices glyph on a soft square.
QPixmap photoPlaceholder(const ColorScheme& scheme, qreal ratio) {
    constexpr int kPhotoSize = EquipmentDetailPage::kPhotoSize;
    QPixmap pixmap(QSize(kPhotoSize, kPhotoSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::withAlpha(scheme.primary, 28));
    painter.drawRoundedRect(QRectF(0, 0, kPhotoSize, kPhotoSize), 16, 16);
    ShellIcons::paint(painter, ShellGlyph::devices, QRectF(40, 40, 60, 60),
                      ThemeColors::withAlpha(scheme.primary, 170));
    return pixmap;
}

QPixmap rounded(const QPixmap& photo, qreal ratio) {
    constexpr int kPhotoSize = EquipmentDetailPage::kPhotoSize;
    QPixmap out(QSize(kPhotoSize, kPhotoSize) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kPhotoSize, kPhotoSize), 16, 16);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(0, 0, kPhotoSize, kPhotoSize),
                       photo.scaled(QSize(kPhotoSize, kPhotoSize) * ratio,
                                    Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return out;
}

QCoro::Task<void> loadPhoto(QPointer<QLabel> target, ListAvatars::Fetch fetch, QString url) {
    const QPixmap pixmap = co_await fetch(std::move(url));
    if (!target || pixmap.isNull()) {
        co_return;
    }
    target->setPixmap(rounded(pixmap, target->devicePixelRatioF()));
}

QCoro::Task<ConfirmedOutcome> declined() {
    co_return ConfirmedOutcome::declined;
}

}  // namespace

EquipmentDetailPage::EquipmentDetailPage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("equipmentDetailPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new DetailFrame(l10n().twin(u"Équipement introuvable", u"Equipment not found"));
    layout->addWidget(frame_);
    DetailBinding<Equipment>::bind(frame_, deps_.detail,
                                   [this](const Equipment& e) { return buildContent(e); });
}

EquipmentDetailPage::~EquipmentDetailPage() = default;

QString EquipmentDetailPage::rowValue(const QString& label) const {
    for (const auto& [name, value] : rows_) {
        if (name == label) {
            return value;
        }
    }
    return {};
}

QStringList EquipmentDetailPage::badgeTexts() const {
    QStringList out;
    for (const QPointer<BadgeView>& view : badges_) {
        if (view) {
            out.append(view->chip().text);
        }
    }
    return out;
}

QWidget* EquipmentDetailPage::badge(ListChip chip) {
    auto* view = new BadgeView(std::move(chip));
    badges_.append(view);
    return view;
}

QWidget* EquipmentDetailPage::identity(const Equipment& e) {
    const ColorScheme& scheme = ThemeColors::of(this);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);

    auto* photo = new QLabel;
    photo->setObjectName(QStringLiteral("equipmentPhoto"));
    photo->setFixedSize(kPhotoSize, kPhotoSize);
    photo->setPixmap(photoPlaceholder(scheme, devicePixelRatioF()));
    photo_ = photo;
    const QString url = e.photoUrl.value_or(QString()).trimmed();
    if (!url.isEmpty() && deps_.fetchPhoto) {
        loadPhoto(QPointer<QLabel>(photo), deps_.fetchPhoto, url);
    }
    row->addWidget(photo, 0, Qt::AlignTop);

    auto* info = new QVBoxLayout;
    info->setSpacing(6);
    if (e.categorie) {
        auto* chip = new QLabel(*e.categorie);
        chip->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; "
                           "padding: 2px 8px; font-weight: 700; }")
                .arg(scheme.primaryContainer.name(), scheme.onPrimaryContainer.name()));
        info->addWidget(chip, 0, Qt::AlignLeft);
    }
    auto* name = StyledLabel::wrapped(e.nomComplet(), "headlineSmall");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    info->addWidget(name);
    auto* number = StyledLabel::wrapped(
        l10n().twin(u"N° inventaire : ", u"Inventory no.: ") + e.numeroInventaire, "bodyMedium",
        "muted");
    number->setFont(monospace(number->font(), 0));
    info->addWidget(number);
    if (e.numeroSerie) {
        auto* serial = StyledLabel::wrapped(
            l10n().twin(u"N° série : ", u"Serial no.: ") + *e.numeroSerie, "bodySmall", "muted");
        serial->setFont(monospace(serial->font(), 0));
        info->addWidget(serial);
    }
    auto* badges = new QWidget;
    auto* flow = new FlowLayout(badges, 8, 8);
    flow->addWidget(badge(codedChip(equipmentStatuses, e.etat)));
    if (e.garantieFin) {
        const WarrantyStatus warranty = e.warrantyStatus(deps_.clock->now());
        flow->addWidget(badge(codedChip(warrantyStatuses, warranty)));
    }
    info->addWidget(badges);
    info->addStretch(1);
    row->addLayout(info, 1);
    return box;
}

void EquipmentDetailPage::section(QVBoxLayout* column, const QString& title) {
    auto* divider = new QFrame;
    divider->setProperty("role", QStringLiteral("divider"));
    divider->setFrameShape(QFrame::HLine);
    column->addSpacing(8);
    column->addWidget(divider);
    auto* heading = StyledLabel::wrapped(title, "titleMedium");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
}

void EquipmentDetailPage::row(QVBoxLayout* column, const QString& label, const QString& value) {
    rows_.append({label, value});
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    auto* name = StyledLabel::wrapped(label, "bodySmall", "muted");
    name->setFixedWidth(kLabelWidth);
    auto* shown = StyledLabel::wrapped(value, "bodyMedium");
    QFont medium = shown->font();
    medium.setWeight(QFont::Medium);
    shown->setFont(medium);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(shown, 1, Qt::AlignTop);
    column->addLayout(line);
}

QWidget* EquipmentDetailPage::movementTile(const EquipmentMovement& m) {
    const ColorScheme& scheme = ThemeColors::of(this);
    const QString label = equipmentMovementTypes.labelOfWire(m.type);
    movementLabels_.append(label);
    auto* tile = new QFrame;
    tile->setObjectName(QStringLiteral("movementTile"));
    tile->setStyleSheet(
        QStringLiteral("QFrame#movementTile { background: %1; border-radius: 12px; }")
            .arg(ThemeColors::withAlpha(scheme.onSurface, 10).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);
    auto* icon = new QLabel;
    icon->setFixedSize(36, 36);
    icon->setPixmap(movementBadge(movementLook(m.type), devicePixelRatioF()));
    line->addWidget(icon, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* title = StyledLabel::wrapped(label, "bodyMedium");
    QFont strong = title->font();
    strong.setPixelSize(14);
    strong.setWeight(QFont::DemiBold);
    title->setFont(strong);
    lines->addWidget(title);
    if (m.motif && !m.motif->isEmpty()) {
        auto* motif = StyledLabel::wrapped(*m.motif, "bodySmall");
        QFont small = motif->font();
        small.setPixelSize(12);
        motif->setFont(small);
        lines->addWidget(motif);
    }
    if (m.reference) {
        auto* reference =
            StyledLabel::wrapped(l10n().twin(u"Réf : ", u"Ref: ") + *m.reference, "bodySmall");
        reference->setFont(monospace(reference->font(), 11));
        lines->addWidget(reference);
    }
    line->addLayout(lines, 1);
    auto* date =
        StyledLabel::wrapped(EquipmentFormats::date(m.dateMouvement), "bodySmall", "muted");
    date->setWordWrap(false);
    line->addWidget(date, 0, Qt::AlignVCenter);
    return tile;
}

QWidget* EquipmentDetailPage::buildContent(const Equipment& e) {
    shown_ = e;
    rows_.clear();
    movementLabels_.clear();
    badges_.clear();
    const QDateTime now = deps_.clock->now();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* hero = new ListPageHero(e.nomComplet());
    hero->setSubtitle(l10n().twin(u"N° inventaire : ", u"Inventory no.: ") + e.numeroInventaire);
    hero->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::devices, Qt::black)));
    const QPointer<EquipmentDetailPage> self(this);
    hero->setOnBack([self] {
        if (self && self->deps_.navigator) {
            self->deps_.navigator->pop();
        }
    });
    hero_ = hero;
    auto* heroHolder = new QVBoxLayout;
    heroHolder->setContentsMargins(QMargins(kMargin, kMargin, kMargin, 0) -
                                   QMargins(ListPageHero::kShadowMargins.left(),
                                            ListPageHero::kShadowMargins.top(),
                                            ListPageHero::kShadowMargins.right(), 0));
    heroHolder->addWidget(hero);
    column->addLayout(heroHolder);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, 8, kMargin, 0);
    body->setSpacing(6);
    column->addLayout(body);
    body->addWidget(identity(e));

    section(body, l10n().twin(u"Informations générales", u"General information"));
    row(body, l10n().twin(u"Marque", u"Brand"), e.marque);
    row(body, l10n().twin(u"Modèle", u"Model"), e.modele);
    row(body, l10n().twin(u"Date d'acquisition", u"Acquisition date"),
        e.dateAcquisition ? EquipmentFormats::date(*e.dateAcquisition) : notProvidedFeminine());
    row(body, l10n().twin(u"Valeur d'achat", u"Purchase value"),
        e.valeurAchat ? EquipmentFormats::amount(*e.valeurAchat) : notProvidedFeminine());
    if (e.emplacement) {
        row(body, l10n().twin(u"Emplacement", u"Location"), *e.emplacement);
    }
    if (e.description && !e.description->isEmpty()) {
        body->addSpacing(4);
        body->addWidget(StyledLabel::wrapped(QStringLiteral("Description"), "bodySmall", "muted"));
        body->addWidget(StyledLabel::wrapped(*e.description, "bodyMedium"));
    }

    section(body, l10n().twin(u"Garantie", u"Warranty"));
    row(body, l10n().twin(u"Durée de garantie", u"Warranty duration"),
        e.garantieJours ? QString::number(*e.garantieJours) + l10n().twin(u" jours", u" days")
                        : notProvidedFeminine());
    row(body, l10n().twin(u"Fin de garantie", u"Warranty end"),
        e.garantieFin ? EquipmentFormats::date(*e.garantieFin) : notProvidedFeminine());
    if (e.garantieFin) {
        QString status;
        switch (e.warrantyStatus(now)) {
            case WarrantyStatus::valid:
                status = l10n().twin(u"Valide", u"Valid");
                break;
            case WarrantyStatus::expiringSoon:
                status = l10n().twin(u"Expire bientôt (", u"Expires soon (") +
                         QString::number(e.joursGarantieRestants(now).value_or(0)) +
                         l10n().twin(u" jours)", u" days)");
                break;
            default:
                status = l10n().twin(u"Expirée", u"Expired");
                break;
        }
        row(body, l10n().twin(u"Statut", u"Status"), status);
    }

    section(body, l10n().twin(u"Fournisseur", u"Supplier"));
    row(body, l10n().twin(u"Nom", u"Name"), e.fournisseur.value_or(notProvidedMasculine()));
    if (e.fournisseurTelephone) {
        row(body, l10n().twin(u"Téléphone", u"Phone"), *e.fournisseurTelephone);
    }
    if (e.fournisseurEmail) {
        row(body, QStringLiteral("Email"), *e.fournisseurEmail);
    }

    section(body, l10n().twin(u"Affectation", u"Assignment"));
    if (e.region) {
        row(body, l10n().twin(u"Région", u"Region"), *e.region);
    }
    if (e.structure) {
        row(body, QStringLiteral("Structure"), *e.structure);
    }
    row(body, l10n().twin(u"Service utilisateur", u"User department"),
        e.serviceUtilisateur.value_or(notProvidedMasculine()));
    if (e.agentQeltNom) {
        body->addSpacing(6);
        row(body, l10n().twin(u"Agent QELT", u"QELT agent"), *e.agentQeltNom);
        if (e.agentQeltContact) {
            row(body, l10n().twin(u"Contact Agent QELT", u"QELT agent contact"),
                *e.agentQeltContact);
        }
    }

    section(body, l10n().twin(u"Mouvements", u"Movements"));
    if (e.mouvements.isEmpty()) {
        auto* none = StyledLabel::wrapped(
            l10n().twin(u"Aucun mouvement enregistré", u"No movements recorded"), "bodyMedium",
            "muted");
        none->setAlignment(Qt::AlignCenter);
        body->addWidget(none);
    }
    for (const EquipmentMovement& m : e.mouvements) {
        body->addWidget(movementTile(m));
    }

    bool canEdit = false;
    bool canDelete = false;
    if (deps_.auth) {
        const AuthState& auth = deps_.auth->state();
        if (auth.isAuthenticated && auth.user) {
            canEdit = auth.user->may(EquipmentAbility::edit);
            canDelete = auth.user->may(EquipmentAbility::remove);
        }
    }
    edit_ = nullptr;
    delete_ = nullptr;
    if (canEdit || canDelete) {
        auto* divider = new QFrame;
        divider->setProperty("role", QStringLiteral("divider"));
        divider->setFrameShape(QFrame::HLine);
        body->addSpacing(8);
        body->addWidget(divider);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(12);
        if (canEdit) {
            auto* editButton = new QPushButton(AppIcons::icon(AppIcon::edit, &ColorScheme::primary),
                                               l10n().twin(u"Modifier", u"Edit"));
            editButton->setObjectName(QStringLiteral("editEquipment"));
            editButton->setProperty("variant", QStringLiteral("outlined"));
            editButton->setMinimumHeight(44);
            editButton->setCursor(Qt::PointingHandCursor);
            connect(editButton, &QPushButton::clicked, this, [this] {
                if (deps_.navigator && shown_ && shown_->id) {
                    deps_.navigator->push(EquipmentPaths::edit(*shown_->id), *shown_);
                }
            });
            actions->addWidget(editButton, 1);
            edit_ = editButton;
        }
        if (canDelete) {
            const ColorScheme& scheme = ThemeColors::of(this);
            auto* deleteButton =
                new QPushButton(AppIcons::icon(AppIcon::deleteOutline, &ColorScheme::error),
                                l10n().twin(u"Supprimer", u"Delete"));
            deleteButton->setObjectName(QStringLiteral("deleteEquipment"));
            deleteButton->setProperty("variant", QStringLiteral("outlined"));
            deleteButton->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; border-color: %2; }")
                    .arg(scheme.error.name(),
                         ThemeColors::withAlpha(scheme.error, 90).name(QColor::HexArgb)));
            deleteButton->setMinimumHeight(44);
            deleteButton->setCursor(Qt::PointingHandCursor);
            connect(deleteButton, &QPushButton::clicked, this, [this] { confirmDelete(); });
            actions->addWidget(deleteButton, 1);
            delete_ = deleteButton;
        }
        body->addLayout(actions);
    }
    body->addSpacing(80);
    return content;
}

QCoro::Task<ConfirmedOutcome> EquipmentDetailPage::confirmDelete() {
    if (!shown_ || !shown_->id) {
        return declined();
    }
    const Equipment& equipment = *shown_;
    const int id = *equipment.id;
    const std::shared_ptr<EquipmentNotifier> notifier = deps_.equipment;
    SaveProgressOptions options;
    options.refusalMessage = equipmentDeletionFailure;
    const ConfirmQuestion question{
        l10n().twin(u"Supprimer cet équipement ?", u"Delete this equipment?"),
        l10n().twin(u"L'équipement ", u"Equipment ") + equipment.nomComplet() +
            QStringLiteral(" (") + equipment.numeroInventaire +
            l10n().twin(u") sera supprimé.", u") will be deleted."),
        l10n().twin(u"Supprimer", u"Delete")};
    const SaveAction action = [notifier, id] {
        return equipmentDeletion(notifier, id);
    };
    return runDelete(question, action, options);
}

QCoro::Task<ConfirmedOutcome> EquipmentDetailPage::runDelete(ConfirmQuestion question,
                                                             SaveAction action,
                                                             SaveProgressOptions options) {
    QPointer<EquipmentDetailPage> self(this);
    const ConfirmedOutcome outcome = co_await confirmed_.run(
        this, std::move(question), std::move(action),
        l10n().twin(u"Équipement supprimé", u"Equipment deleted"), std::move(options));
    if (self && outcome == ConfirmedOutcome::succeeded && self->deps_.navigator) {
        self->deps_.navigator->pop();  // back to the list
    }
    co_return outcome;
}
