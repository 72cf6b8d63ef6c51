/*
 * Builds a tool button whose menu starts a template download or an import, and keeps its look in
 * step with the importer. The importer's signals lead to refresh(), which derives the enabled
 * state, text, tooltip and icon from the importer's current state. While an import is busy, a
 * shared ticker calls showTurn() to draw the next position of the arc; turning_ records whether
 * that subscription is held.
 */
#include "shared/components/import_menu_button.h"

#include "l10n/app_localizations.h"
#include "shared/components/animation_ticker.h"
#include "shared/components/app_icons.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr QRgb kTemplateBlue = 0xFF1565C0;
constexpr QRgb kImportGreen = 0xFF1E8E5A;
constexpr int kImportIconSize = 18;
constexpr int kTurnMs = 1000;

QString entryText(const QString& title, const QString& subtitle) {
    return subtitle.isEmpty() ? title : title + QStringLiteral(" — ") + subtitle;
}

}  // namespace

ImportMenuButton::ImportMenuButton(FileImport* importer, ImportMenuTexts texts, const QIcon& icon,
                                   QWidget* parent)
    : QToolButton(parent),
      importer_(importer),
      texts_(std::move(texts)),
      icon_(icon),
      menu_(new QMenu(this)) {
    setObjectName(QStringLiteral("importMenuButton"));
    // Ownership passes to the button, which destroys the importer along with its other children.
    importer_->setParent(this);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(kImportIconSize, kImportIconSize));
    // White glass on the hero's banner, like the banner's other actions.
    setProperty("variant", QStringLiteral("glass"));
    menu_->setObjectName(QStringLiteral("importMenu"));
    menu_->setMinimumWidth(240);
    menu_->setMaximumWidth(340);
    // Menus are white in both themes: fixed colours.
    if (importer_->hasTemplate()) {
        // Without a template the action stays null, which refresh() tests before touching it.
        templateAction_ =
            menu_->addAction(AppIcons::icon(AppIcon::csvFile, QColor::fromRgba(kTemplateBlue)),
                             entryText(texts_.templateTitle, texts_.templateSubtitle));
        templateAction_->setData(QStringLiteral("template"));
        connect(templateAction_, &QAction::triggered, this, [this] { importer_->runTemplate(); });
    }
    importAction_ = menu_->addAction(AppIcons::icon(AppIcon::add, QColor::fromRgba(kImportGreen)),
                                     entryText(texts_.importTitle, texts_.importSubtitle));
    importAction_->setData(QStringLiteral("import"));
    connect(importAction_, &QAction::triggered, this, [this] { importer_->run(this); });
    setMenu(menu_);
    connect(importer_, &FileImport::stageChanged, this, [this] { refresh(); });
    connect(importer_, &FileImport::templateBusyChanged, this, [this] { refresh(); });
    refresh();
}

QString ImportMenuButton::stageText(FileImport::Stage stage) {
    const AppLocalizations& l10n = AppLocalizations::current();
    switch (stage) {
        case FileImport::Stage::converting:
            return l10n.twin(u"Conversion du classeur…", u"Converting the workbook…");
        case FileImport::Stage::uploading:
            return l10n.twin(u"Envoi du fichier…", u"Sending the file…");
        // These stages have no wording of their own and fall through to the general text.
        case FileImport::Stage::idle:
        case FileImport::Stage::picking:
        case FileImport::Stage::reporting:
            break;
    }
    return l10n.twin(u"Opération en cours…", u"Operation in progress…");
}

void ImportMenuButton::setCompact(bool compact) {
    compact_ = compact;
    refresh();
}

QIcon ImportMenuButton::turningArc(qint64 elapsedMs, int size, const QColor& colour,
                                   qreal devicePixelRatio) {
    // Taking the remainder first restarts the turn every 1000 ms and keeps the product small: 2250
    // ms leaves 250, which gives 90 degrees.
    const int angle = static_cast<int>((elapsedMs % kTurnMs) * 360 / kTurnMs);
    // Sized in device pixels, then told the ratio, so painting goes on in logical units: 18 at a
    // ratio of 2 is a 36-pixel pixmap.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double stroke = size / 8.0;
    QPen pen(colour, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // drawArc counts in sixteenths of a degree, counter-clockwise, so the minus makes the arc turn
    // clockwise. The inset of one stroke, 2.25 for a size of 18, keeps the round pen inside the
    // pixmap.
    p.drawArc(QRectF(stroke, stroke, size - 2 * stroke, size - 2 * stroke), -angle * 16, 270 * 16);
    return QIcon(pixmap);
}

void ImportMenuButton::showTurn(qint64 elapsedMs) {
    setIcon(turningArc(elapsedMs, kImportIconSize, Qt::white, devicePixelRatioF()));
}

void ImportMenuButton::refresh() {
    const bool busy = importer_->isBusy();
    setEnabled(!busy);
    if (templateAction_) {
        templateAction_->setEnabled(!importer_->isTemplateBusy());
    }
    setText(texts_.label);
    setToolButtonStyle(compact_ || texts_.label.isEmpty() ? Qt::ToolButtonIconOnly
                                                          : Qt::ToolButtonTextBesideIcon);
    setToolTip(busy ? stageText(importer_->stage()) : texts_.toolTip);
    setAccessibleName(texts_.label.isEmpty() ? texts_.toolTip : texts_.label);
    // turning_ lets a refresh between two busy stages pass without subscribing again or setting
    // the arc back to its start.
    if (busy && !turning_) {
        turning_ = true;
        showTurn(0);
        AnimationTicker::shared().subscribe(this, [this](qint64 ms) { showTurn(ms); });
    } else if (!busy && turning_) {
        turning_ = false;
        AnimationTicker::shared().unsubscribe(this);
    }
    // Comes after the unsubscribe, so that no later tick draws the arc over the restored icon.
    if (!busy) {
        setIcon(icon_);
    }
}
