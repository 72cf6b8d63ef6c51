/*
 * Draws the bulk import card and ties its two buttons to a FileImport. A click only starts a run
 * on the importer; the buttons change when busyChanged comes back and refresh() reads isBusy().
 * Colours follow another path: each paint calls recolour(), which redraws the icons when the theme
 * has switched between light and dark.
 */
#include "features/equipments/presentation/equipment_import_card.h"

#include "l10n/app_localizations.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/theme_colors.h"
#include "shared/kit/file_import.h"
#include "shared/shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRingSize = 16;

}  // namespace

EquipmentImportCard::EquipmentImportCard(FileImport* importer, QWidget* parent)
    : QFrame(parent), importer_(importer) {
    setObjectName(QStringLiteral("equipmentImportCard"));
    // The card owns the importer from here on, so the importer_ pointer used by the click handlers
    // stays valid as long as the card's children do.
    importer_->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* icon = new QLabel;
    // recolour() looks the label up by this name, so the two strings must stay the same.
    icon->setObjectName(QStringLiteral("importCardIcon"));
    icon->setFixedSize(22, 22);
    titleRow->addWidget(icon);
    auto* title =
        new QLabel(l10n().twin(u"Import en masse (Excel / CSV)", u"Bulk import (Excel / CSV)"));
    title->setProperty("textStyle", QStringLiteral("titleSmall"));
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);

    auto* explanation =
        new QLabel(l10n().twin(u"Téléchargez le modèle, remplissez-le (Excel ou CSV) puis "
                               u"importez-le pour créer plusieurs équipements d'un coup.",
                               u"Download the template, fill it in (Excel or CSV) and import it "
                               u"to create several equipments at once."));
    explanation->setWordWrap(true);
    explanation->setProperty("textStyle", QStringLiteral("bodySmall"));
    column->addWidget(explanation);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    template_ = new QPushButton(l10n().twin(u"Télécharger le modèle", u"Download template"));
    template_->setObjectName(QStringLiteral("importTemplateButton"));
    template_->setProperty("variant", QStringLiteral("outlined"));
    template_->setCursor(Qt::PointingHandCursor);
    import_ = new QPushButton(l10n().twin(u"Importer un fichier", u"Import a file"));
    import_->setObjectName(QStringLiteral("importFileButton"));
    import_->setProperty("variant", QStringLiteral("filled"));
    import_->setCursor(Qt::PointingHandCursor);
    // White in both themes, so it is drawn once and kept: refresh() puts it back when the turning
    // arc ends, and recolour() leaves it alone.
    importIcon_ = ShellIcons::icon(ShellGlyph::fileUpload, Qt::white, 18);
    buttons->addWidget(template_, 1);
    buttons->addWidget(import_, 1);
    column->addLayout(buttons);

    connect(template_, &QPushButton::clicked, this, [this] { importer_->runTemplate(); });
    connect(import_, &QPushButton::clicked, this, [this] { importer_->run(this); });
    connect(importer_, &FileImport::busyChanged, this, [this] { refresh(); });
    // Both calls come last because they use the two buttons and importIcon_. recolour() also needs
    // the icon label to be a child of the card, which happens when its row is added to the column.
    recolour();
    refresh();
}

void EquipmentImportCard::paintEvent(QPaintEvent*) {
    // Painted from the scheme of the moment, so a theme change needs nothing else.
    recolour();
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(scheme.outlineVariant, 1));
    p.setBrush(ThemeColors::withAlpha(scheme.surfaceContainerHighest, 0x80));
    // A one pixel pen is centred on its path, so the half pixel inset keeps the whole line inside
    // the widget: a card 300 wide is outlined from 0.5 to 299.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void EquipmentImportCard::recolour() {
    const bool dark = ThemeColors::isDark(this);
    // dark_ starts empty, which equals neither true nor false, so the first call draws the icons.
    // Later calls stop here until the theme flips; setting icons asks for another paint, so doing
    // it on each paint would keep the card repainting.
    if (dark_ == dark) {
        return;
    }
    dark_ = dark;
    const ColorScheme& scheme = ThemeColors::of(this);
    if (auto* icon = findChild<QLabel*>(QStringLiteral("importCardIcon"))) {
        icon->setPixmap(ShellIcons::icon(ShellGlyph::fileUpload, scheme.primary, 22)
                            .pixmap(QSize(22, 22), devicePixelRatioF()));
    }
    template_->setIcon(ShellIcons::icon(ShellGlyph::description, scheme.primary, 18));
}

// Can be called at any time: turning_ records whether the ticker subscription exists, so a
// repeated busy signal does not subscribe twice and a first idle call has nothing to unsubscribe.
void EquipmentImportCard::refresh() {
    const bool busy = importer_->isBusy();
    template_->setEnabled(!busy);
    import_->setEnabled(!busy);
    if (busy && !turning_) {
        turning_ = true;
        // Shows the arc's first position at once instead of waiting for the first tick.
        import_->setIcon(
            ImportMenuButton::turningArc(0, kRingSize, Qt::white, devicePixelRatioF()));
        // The import button is the subscription's key, and the same pointer must be given to
        // unsubscribe().
        AnimationTicker::shared().subscribe(import_, [this](qint64 ms) {
            import_->setIcon(
                ImportMenuButton::turningArc(ms, kRingSize, Qt::white, devicePixelRatioF()));
        });
    } else if (!busy) {
        if (turning_) {
            turning_ = false;
            AnimationTicker::shared().unsubscribe(import_);
        }
        import_->setIcon(importIcon_);
    }
}
