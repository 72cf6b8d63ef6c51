#include "features/map/presentation/carte_point_sheet.h"

#include "core/theme/tone_colours.h"
#include "features/map/domain/carte_point_types.h"
#include "features/map/presentation/carte_l10n.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_point_style.h"
#include "features/map/presentation/carte_sheet_parts.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/flow_layout.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sheet's own colour of a point: the type alone decides, a directorate is a structure here,
// and so is a point of another type.
QColor typeColour(const CartePoint& p) {
    return ToneColours::of(
        cartePointTypes.tone(cartePointTypes.find(p.type).value_or(CartePointType::structure)));
}

QIcon typeIcon(const CartePoint& p, const QColor& colour) {
    if (p.type == u"equipement") {
        return ShellIcons::icon(ShellGlyph::devices, colour);
    }
    if (p.type == u"intervention") {
        return ShellIcons::icon(ShellGlyph::engineering, colour);
    }
    if (p.type == u"structure") {
        return ShellIcons::icon(ShellGlyph::store, colour);
    }
    return MapGlyphs::icon(MapGlyph::locationPin, colour);
}

}  // namespace

CartePointSheet::CartePointSheet(CartePoint point, Dependencies dependencies, QWidget* parent)
    : QFrame(parent), point_(std::move(point)), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("cartePointSheet"));
    setStyleSheet(QStringLiteral(
        "QFrame#cartePointSheet { background: palette(window); border-radius: 18px; }"));
    QVBoxLayout* column = CarteSheetParts::frame(this);
    body_ = column->parentWidget();
    const CartePoint& p = point_;
    const QColor colour = typeColour(p);
    column->addWidget(
        CarteSheetParts::header(typeIcon(p, colour), colour, p.libelle, p.sousTitre, deps_.close));
    column->addWidget(CarteSheetParts::badge(
                          CarteL10n::mapPointTypeLabel(l10n(), p.type, p.typeStructure), colour),
                      0, Qt::AlignLeft);
    if (p.etat) {
        column->addWidget(CarteSheetParts::iconLine(
            AppIcons::icon(AppIcon::info, &ColorScheme::onSurfaceVariant),
            l10n().twin(u"État : ", u"Status: ") + *p.etat, QStringLiteral("status")));
    }
    column->addWidget(CarteSheetParts::iconLine(
        MapGlyphs::icon(MapGlyph::locationPin, QColor(0x75, 0x75, 0x75)),
        CarteSheetParts::position(p.latitude, p.longitude), QStringLiteral("position")));
    for (qsizetype i = 0; i < std::min<qsizetype>(3, p.data.size()); ++i) {
        column->addWidget(CarteSheetParts::factLine(p.data[i].key, p.data[i].value));
    }
    if (showsRegionDetail()) {
        regionSection_ = new QWidget;
        regionSection_->setObjectName(QStringLiteral("regionSection"));
        regionLayout_ = new QVBoxLayout(regionSection_);
        regionLayout_->setContentsMargins(0, 4, 0, 4);
        regionLayout_->setSpacing(10);
        regionLayout_->addWidget(CarteSheetParts::progress());
        column->addWidget(regionSection_);
    }
    QPushButton* navigate = CarteSheetParts::navigateButton();
    connect(navigate, &QPushButton::clicked, this, [this] {
        CarteLinks::openIfPossible(deps_.open, CarteLinks::maps(point_.latitude, point_.longitude));
    });
    column->addWidget(navigate);
    column->addStretch();
    if (showsRegionDetail() && deps_.carte) {
        loadRegion(*point_.regionId);
    }
}

QCoro::Task<void> CartePointSheet::loadRegion(int regionId) {
    QPointer<CartePointSheet> self(this);
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    const Result<CarteRegionDetail> detail = co_await carte->getRegionDetail(regionId);
    if (!self) {
        co_return;
    }
    while (QLayoutItem* item = regionLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!detail) {
        regionLayout_->addWidget(CarteSheetParts::errorLine(l10n().twin(
            u"Impossible de charger les données de la région", u"Unable to load region data")));
    } else {
        showRegion(*detail);
    }
    updateGeometry();
}

void CartePointSheet::showRegion(const CarteRegionDetail& d) {
    if (d.region) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* icon = new QLabel;
        icon->setPixmap(
            ShellIcons::icon(ShellGlyph::accountBalance, CarteSheetParts::kPurple).pixmap(20, 20));
        row->addWidget(icon);
        row->addWidget(CarteSheetParts::text(d.region->libelle, QStringLiteral("font-weight: 600;"),
                                             QStringLiteral("regionName")),
                       1);
        regionLayout_->addWidget(line);
        if (d.region->chefLieu) {
            regionLayout_->addWidget(CarteSheetParts::text(
                l10n().twin(u"Chef-lieu : ", u"Capital: ") + *d.region->chefLieu,
                QStringLiteral("color: palette(placeholder-text); font-size: 9pt;"),
                QStringLiteral("chefLieu")));
        }
    }
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("regionStats"));
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    struct Chip {
        ShellGlyph glyph;
        QString label;
        int value;
        QColor colour;
    };
    const Chip list[] = {
        {ShellGlyph::store, QStringLiteral("Structures"), d.structures, CarteSheetParts::kGreen},
        {ShellGlyph::devices, l10n().twin(u"Équipements", u"Equipment"), d.equipements,
         CarteSheetParts::kBlue},
        {ShellGlyph::build, l10n().twin(u"Maintenances", u"Maintenance"), d.maintenancesEnCours,
         CarteSheetParts::kOrange},
        {ShellGlyph::ticket, l10n().twin(u"Tickets ouverts", u"Open tickets"), d.ticketsOuverts,
         CarteSheetParts::kOrange},
        {ShellGlyph::engineering,
         l10n().twin(u"Interventions du mois", u"Interventions this month"), d.interventionsMois,
         CarteSheetParts::kRed},
    };
    for (const Chip& c : list) {
        flow->addWidget(
            new CarteStatChip(ShellIcons::icon(c.glyph, c.colour), c.label, c.value, c.colour));
    }
    regionLayout_->addWidget(chips);
    regionLayout_->addWidget(CarteSheetParts::text(
        QStringLiteral("Contacts"), QStringLiteral("font-weight: 700; font-size: 11pt;"),
        QStringLiteral("contactsHeading")));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    QWidget* csi =
        contactCard(ShellIcons::icon(ShellGlyph::person, CarteSheetParts::kGreen),
                    QStringLiteral("CSI"), d.contactOfRole(QStringLiteral("admin_regional")));
    csi->setObjectName(QStringLiteral("contactCSI"));
    QWidget* csia =
        contactCard(ShellIcons::icon(ShellGlyph::people, CarteSheetParts::kGreen),
                    QStringLiteral("CSIA"), d.contactOfRole(QStringLiteral("chef_service")));
    csia->setObjectName(QStringLiteral("contactCSIA"));
    cards->addWidget(csi, 1);
    cards->addWidget(csia, 1);
    regionLayout_->addLayout(cards);
}

QWidget* CartePointSheet::contactCard(const QIcon& icon, const QString& title,
                                      const std::optional<CarteRegionContact>& contact) {
    auto* card = new QFrame;
    card->setProperty("contactCard", true);
    card->setStyleSheet(
        QStringLiteral("QFrame[contactCard=\"true\"] { border: 1px solid rgba(128,128,128,70);"
                       " border-radius: 12px; }"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(icon.pixmap(18, 18));
    head->addWidget(iconLabel);
    head->addWidget(
        CarteSheetParts::text(title, QStringLiteral("color: #0B6E4F; font-weight: 700;")), 1);
    column->addLayout(head);
    const QString name = contact ? contact->displayName() : QString();
    if (name.isEmpty()) {
        column->addWidget(CarteSheetParts::notProvided());
        column->addStretch();
        return card;
    }
    column->addWidget(CarteSheetParts::text(name, QStringLiteral("font-weight: 600;"),
                                            QStringLiteral("contactName")));
    if (contact->fonction && !contact->fonction->isEmpty()) {
        column->addWidget(CarteSheetParts::text(
            *contact->fonction, QStringLiteral("color: palette(placeholder-text); font-size: 9pt;"),
            QStringLiteral("contactFunction")));
    }
    if (contact->telephone && !contact->telephone->isEmpty()) {
        QPushButton* phone = CarteSheetParts::linkRow(QStringLiteral("\u260E"), *contact->telephone,
                                                      QStringLiteral("contactPhone"));
        connect(phone, &QPushButton::clicked, this, [this, number = *contact->telephone] {
            CarteLinks::openIfPossible(deps_.open, CarteLinks::phone(number));
        });
        column->addWidget(phone);
    }
    if (contact->email && !contact->email->isEmpty()) {
        column->addWidget(CarteSheetParts::text(QStringLiteral("\u2709  ") + *contact->email,
                                                QStringLiteral("font-size: 9pt;"),
                                                QStringLiteral("contactEmail")));
    }
    column->addStretch();
    return card;
}

QSize CartePointSheet::sizeHint() const {
    // Wrapped texts and rows of chips need more height than their one-line size.
    constexpr int kWidth = 600;
    QLayout* layout = body_->layout();
    const int body = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kWidth)
                                                 : body_->sizeHint().height();
    return {kWidth, body + 24};
}
