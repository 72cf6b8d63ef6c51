#include "features/map/presentation/carte_structure_sheet.h"

#include "features/map/presentation/carte_l10n.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_sheet_parts.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "l10n/app_localizations.h"
#include "shared/components/flow_layout.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/shell/shell_icons.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::optional<QString> nonBlank(const std::optional<QString>& value) {
    if (!value || value->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return value->trimmed();
}

std::optional<QString> either(const std::optional<QString>& record,
                              const std::optional<QString>& point) {
    return record ? record : nonBlank(point);
}

}  // namespace

CarteStructureSheet::CarteStructureSheet(CartePoint point, Dependencies dependencies,
                                         QWidget* parent)
    : QFrame(parent), point_(std::move(point)), deps_(std::move(dependencies)) {
    setObjectName(QStringLiteral("carteStructureSheet"));
    setStyleSheet(QStringLiteral(
        "QFrame#carteStructureSheet { background: palette(window); border-radius: 18px; }"));
    QVBoxLayout* column = CarteSheetParts::frame(this);
    body_ = column->parentWidget();
    const CartePoint& p = point_;
    const QColor green = CarteSheetParts::kGreen;
    column->addWidget(CarteSheetParts::header(ShellIcons::icon(ShellGlyph::store, green), green,
                                              p.libelle, p.sousTitre, deps_.close));
    column->addWidget(CarteSheetParts::badge(
                          CarteL10n::mapPointTypeLabel(l10n(), p.type, p.typeStructure), green),
                      0, Qt::AlignLeft);
    const QColor muted(0x75, 0x75, 0x75);
    struct Identity {
        ShellGlyph glyph;
        QString label;
        std::optional<QString> value;
    };
    const Identity identity[] = {
        {ShellGlyph::description, QStringLiteral("Code"), p.code},
        {ShellGlyph::store, l10n().twin(u"Ville", u"City"), p.ville},
        {ShellGlyph::map, l10n().twin(u"Région", u"Region"), p.region},
    };
    for (const Identity& line : identity) {
        if (line.value && !line.value->isEmpty()) {
            column->addWidget(CarteSheetParts::factLine(line.label, *line.value,
                                                        ShellIcons::icon(line.glyph, muted)));
        }
    }
    column->addWidget(CarteSheetParts::iconLine(
        MapGlyphs::icon(MapGlyph::locationPin, QColor(0x75, 0x75, 0x75)),
        CarteSheetParts::position(p.latitude, p.longitude), QStringLiteral("position")));
    QPushButton* navigate = CarteSheetParts::navigateButton();
    connect(navigate, &QPushButton::clicked, this, [this] {
        CarteLinks::openIfPossible(deps_.open, CarteLinks::maps(point_.latitude, point_.longitude));
    });
    column->addWidget(navigate);
    recordSection_ = new QWidget;
    recordSection_->setObjectName(QStringLiteral("recordSection"));
    recordLayout_ = new QVBoxLayout(recordSection_);
    recordLayout_->setContentsMargins(0, 4, 0, 4);
    recordLayout_->setSpacing(8);
    recordLayout_->addWidget(CarteSheetParts::progress());
    column->addWidget(recordSection_);
    column->addStretch();
    if (deps_.carte) {
        loadRecord(point_.id);
    }
}

QCoro::Task<void> CarteStructureSheet::loadRecord(int structureId) {
    QPointer<CarteStructureSheet> self(this);
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    const Result<CarteStructureDetail> detail = co_await carte->getStructureDetail(structureId);
    if (!self) {
        co_return;
    }
    while (QLayoutItem* item = recordLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!detail) {
        recordLayout_->addWidget(CarteSheetParts::errorLine(
            l10n().twin(u"Impossible de charger la fiche de la structure",
                        u"Unable to load structure details")));
    } else {
        showRecord(*detail);
    }
    updateGeometry();
}

void CarteStructureSheet::showRecord(const CarteStructureDetail& d) {
    const CartePoint& p = point_;
    const QColor green = CarteSheetParts::kGreen;
    const std::optional<QString> head = either(d.chefNom, p.responsableNom);
    const std::optional<QString> agent = either(d.agentNom, p.agentQeltNom);
    const std::optional<QString> contact = either(d.agentContact, p.agentQeltContact);
    const std::optional<QString> email = either(d.agentEmail, p.agentQeltEmail);

    recordLayout_->addWidget(
        CarteSheetParts::sectionTitle(l10n().twin(u"Chef de structure", u"Head of structure"),
                                      ShellIcons::icon(ShellGlyph::person, green)));
    if (head) {
        recordLayout_->addWidget(CarteSheetParts::text(*head, QStringLiteral("font-weight: 600;"),
                                                       QStringLiteral("headName")));
    } else {
        recordLayout_->addWidget(CarteSheetParts::notProvided());
    }

    recordLayout_->addWidget(
        CarteSheetParts::sectionTitle(l10n().twin(u"Agent QELT", u"QELT agent"),
                                      ShellIcons::icon(ShellGlyph::engineering, green)));
    if (!agent) {
        recordLayout_->addWidget(CarteSheetParts::notProvided());
    } else {
        recordLayout_->addWidget(CarteSheetParts::text(*agent, QStringLiteral("font-weight: 600;"),
                                                       QStringLiteral("agentName")));
        if (contact) {
            QPushButton* phone = CarteSheetParts::linkRow(QStringLiteral("\u260E"), *contact,
                                                          QStringLiteral("agentPhone"));
            connect(phone, &QPushButton::clicked, this, [this, number = *contact] {
                CarteLinks::openIfPossible(deps_.open, CarteLinks::phone(number));
            });
            recordLayout_->addWidget(phone);
        }
        if (email) {
            QPushButton* mail = CarteSheetParts::linkRow(QStringLiteral("\u2709"), *email,
                                                         QStringLiteral("agentEmail"));
            connect(mail, &QPushButton::clicked, this, [this, address = *email] {
                CarteLinks::openIfPossible(deps_.open, CarteLinks::mail(address));
            });
            recordLayout_->addWidget(mail);
        }
    }

    recordLayout_->addWidget(CarteSheetParts::sectionTitle(
        l10n().twin(u"Statistiques de la structure", u"Structure statistics"),
        ShellIcons::icon(ShellGlyph::assessment, green)));
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("structureStats"));
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    struct Chip {
        ShellGlyph glyph;
        QString label;
        int value;
        QColor colour;
    };
    const Chip list[] = {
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
    recordLayout_->addWidget(chips);
}

QSize CarteStructureSheet::sizeHint() const {
    // Wrapped texts and rows of chips need more height than their one-line size.
    constexpr int kWidth = 600;
    QLayout* layout = body_->layout();
    const int body = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kWidth)
                                                 : body_->sizeHint().height();
    return {kWidth, body + 24};
}
