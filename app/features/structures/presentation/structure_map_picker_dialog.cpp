/*
 * Builds a modal dialog around a map and turns its answer into something a coroutine can await. A
 * tap goes through `place`, which stores the point, redraws the pin and enables the confirm
 * button. Closing the dialog emits `finished`, and a latch reads the confirmed point at that
 * moment. The latch must be connected before the dialog opens, and it outlives the dialog, which
 * deletes itself on close.
 */
#include "features/structures/presentation/structure_map_picker_dialog.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/components/map/map_view.h"
#include "shared/components/theme_colors.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The map has a fixed size in the layout: with the 24 px side margins, the dialog needs 560 + 48 =
// 608 px in width.
constexpr int kMapWidth = 560;
constexpr int kMapHeight = 440;

// The pixmap is asked for with the parent's pixel ratio, while the label stays `size` logical
// pixels square.
QLabel* glyphLabel(MapGlyph glyph, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(MapGlyphs::pixmap(glyph, size, colour, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// Hears that the dialog closed, or went with its parent, once; lives in the awaiting coroutine.
class StructureMapPickerLatch : public QObject {
    Q_OBJECT
  public:
    // `finished` comes while the dialog is still whole, so its point can be read. `destroyed`
    // comes from the QObject base destructor, when the derived members are gone, so that handler
    // answers none without touching the dialog.
    explicit StructureMapPickerLatch(StructureMapPickerDialog* dialog) {
        connect(dialog, &QDialog::finished, this,
                [this, dialog] { settle(dialog->confirmedPoint()); });
        connect(dialog, &QObject::destroyed, this, [this] { settle(std::nullopt); });
    }

  Q_SIGNALS:
    void settled(std::optional<GeoPoint> point);

  private:
    // The first call wins. A dialog that deletes itself on close emits `finished` and later
    // `destroyed`; without `done_`, that second signal would send a none after the real answer.
    void settle(std::optional<GeoPoint> point) {
        if (!done_) {
            done_ = true;
            Q_EMIT settled(point);
        }
    }
    bool done_ = false;
};

}  // namespace

StructureMapPickerDialog::StructureMapPickerDialog(std::shared_ptr<MapTileLoader> tiles,
                                                   std::optional<GeoPoint> initial, QWidget* parent)
    : QDialog(parent), selected_(initial) {
    const AppLocalizations& l10n = AppLocalizations::current();
    const ColorScheme& scheme = ThemeColors::island();
    setObjectName(QStringLiteral("structureMapPicker"));
    setWindowTitle(l10n.twin(u"Localiser la structure", u"Locate the structure"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);

    auto* title = new QHBoxLayout();
    title->setSpacing(10);
    title->addWidget(glyphLabel(MapGlyph::map, scheme.primary, 24, this));
    auto* titleText = new QLabel(windowTitle(), this);
    titleText->setProperty("textStyle", QLatin1String("titleMedium"));
    title->addWidget(titleText, 1);
    layout->addLayout(title);

    map_ = new MapView(std::move(tiles), this);
    map_->setObjectName(QStringLiteral("structureMapPickerMap"));
    map_->setFixedSize(kMapWidth, kMapHeight);
    map_->setCornerRadius(12);
    map_->setCamera(initial.value_or(kDefaultCentre), initial ? kPointZoom : kDefaultZoom);
    layout->addWidget(map_);

    auto* guide = new QHBoxLayout();
    guide->setSpacing(8);
    guide->addWidget(glyphLabel(MapGlyph::touch, scheme.onSurfaceVariant, 18, this));
    auto* guideText = new QLabel(
        l10n.twin(u"Touchez la carte pour placer le marqueur", u"Tap the map to place the marker"),
        this);
    guideText->setObjectName(QStringLiteral("structureMapPickerGuide"));
    guideText->setProperty("textStyle", QLatin1String("bodySmall"));
    guideText->setProperty("tone", QStringLiteral("muted"));
    guide->addWidget(guideText, 1);
    layout->addLayout(guide);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"), this);
    cancel_->setObjectName(QStringLiteral("structureMapPickerCancel"));
    cancel_->setProperty("variant", "text");
    buttons->addWidget(cancel_);
    confirm_ = new QPushButton(AppIcons::icon(AppIcon::check, Qt::white),
                               l10n.twin(u"Confirmer la position", u"Confirm position"), this);
    confirm_->setObjectName(QStringLiteral("structureMapPickerConfirm"));
    confirm_->setDefault(true);
    buttons->addWidget(confirm_);
    layout->addLayout(buttons);

    // Both buttons end in `finished`, as does Escape, which QDialog treats as a reject, so the
    // latch hears all three the same way.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(map_, &MapView::tapped, this, [this](GeoPoint point) { place(point); });

    // Runs last because `place` uses both `map_` and `confirm_`, which must exist by then.
    if (selected_) {
        place(*selected_);
    }
    // Without an initial point the button starts disabled; otherwise the dialog could be accepted
    // with nothing selected.
    confirm_->setEnabled(selected_.has_value());
}

// `result()` is Rejected until the dialog is accepted, so a point that was tapped and then
// cancelled gives none here, although `selectedPoint()` still returns it.
std::optional<GeoPoint> StructureMapPickerDialog::confirmedPoint() const {
    return result() == QDialog::Accepted ? selected_ : std::nullopt;
}

// Replaces the whole marker list with one pin, so a second tap moves the marker instead of adding
// another.
void StructureMapPickerDialog::place(GeoPoint point) {
    selected_ = point;
    MapMarker pin;
    pin.position = point;
    pin.pixmap = MapGlyphs::pixmap(MapGlyph::locationPin, kPinSize, ThemeColors::island().primary,
                                   devicePixelRatioF());
    pin.clickable = false;
    map_->setMarkers({pin});
    confirm_->setEnabled(true);
}

QCoro::Task<std::optional<GeoPoint>> showStructureMapPickerDialog(
    QWidget* parent, std::shared_ptr<MapTileLoader> tiles, std::optional<GeoPoint> initial) {
    QPointer<StructureMapPickerDialog> dialog =
        new StructureMapPickerDialog(std::move(tiles), initial, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Has no parent and belongs to this coroutine's frame, so it is still there to report when the
    // dialog is destroyed.
    auto latch = std::make_unique<StructureMapPickerLatch>(dialog.data());
    dialog->open();
    const std::optional<std::optional<GeoPoint>> answer =
        co_await qCoro(latch.get(), &StructureMapPickerLatch::settled);
    // Folds an await that brought no value and a dialog closed without confirming into the same
    // none.
    std::optional<GeoPoint> point = answer.value_or(std::nullopt);
    co_return point;
}

#include "structure_map_picker_dialog.moc"
