/*
 * Draws the map page and keeps it in step with the notifier's state. The constructor builds the
 * header, filters, figures and map, then watches the notifier; from there a state reaches the
 * widgets through apply, which rebuilds the markers when the points or the filter changed and then
 * picks the loading, error or map page. Marker indexes and shown_ indexes are the same numbers,
 * and clicks and selection rest on that. The timer and the refresh button start coroutines that
 * may outlive the page, so each checks that the page still exists after its wait.
 */
#include "features/map/presentation/carte_page.h"

#include "core/time/clock.h"
#include "features/map/domain/carte_point_types.h"
#include "features/map/presentation/carte_coverage.h"
#include "features/map/presentation/carte_notifier.h"
#include "features/map/presentation/carte_point_sheet.h"
#include "features/map/presentation/carte_point_style.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "features/map/presentation/carte_structure_sheet.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/app_icons.h"
#include "shared/components/busy_indicator.h"
#include "shared/components/filter_chip_row.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/loading_widget.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/components/map/map_view.h"
#include "shared/components/modal_overlay.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/scroll_strip.h"
#include "shared/components/styled_label.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/shell_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Compared with >=, in the page's own width: 900 takes the desktop layout, 899 the narrow one.
constexpr int kDesktopWidth = 900;
// Latitude first, then longitude, the order rebuildMarkers uses too; the negative longitude lies
// west of Greenwich.
const GeoPoint kStart{7.54, -5.55};
constexpr double kStartZoom = 6.5;

// The kinds a filter chip shows, after "Tout"; the chips name them in the plural.
struct FilterSpec {
    const char* value;
    const char16_t* fr;
    const char16_t* en;
};

// The order counts: buildFilters pairs chip i with entry i - 1. The values are compared with the
// state's filter type, so they are keys and not display text.
constexpr FilterSpec kFilters[] = {
    {"equipement", u"Équipements", u"Equipment"},
    {"intervention", u"Interventions", u"Interventions"},
    {"structure", u"Structures", u"Structures"},
};
// The filter type that means no filter. The chip row has no such value: it holds nullopt for its
// first chip, and buildFilters and apply convert between the two.
const QString kAll = QStringLiteral("tout");

}  // namespace

// The widgets come first because apply and resizeEvent use them without null checks. A new widget
// that either of them touches must be created before the watch call.
CartePage::CartePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), deps_(std::move(dependencies)), open_(CarteLinks::desktop()) {
    setObjectName(QStringLiteral("cartePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildFilters());
    column->addWidget(buildStats());

    stack_ = new QStackedWidget;
    loading_ = new LoadingWidget(LoadingType::card);
    loading_->setObjectName(QStringLiteral("carteLoading"));
    errorHost_ = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorHost_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(loading_);
    stack_->addWidget(errorHost_);
    stack_->addWidget(buildMapArea());
    auto* bodyHolder = new QWidget;
    auto* bodyLayout = new QVBoxLayout(bodyHolder);
    bodyLayout->setObjectName(QStringLiteral("bodyLayout"));
    bodyLayout->addWidget(stack_);
    column->addWidget(bodyHolder, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshInterval);
    connect(timer_, &QTimer::timeout, this, &CartePage::refresh);
    timer_->start();
    // The zero delay leaves the first load to the event loop, so it starts once the constructor
    // has returned instead of waiting a full interval for the timer.
    QTimer::singleShot(0, this, &CartePage::refresh);

    deps_.carte->watch(this, [this](const CarteState& state) { apply(state); });
    // Sets the margins before a real resize arrives. The null event tells resizeEvent to skip the
    // base class.
    resizeEvent(nullptr);
}

CartePage::~CartePage() = default;

// The holder's margins are left to resizeEvent, which reaches this layout as the hero's parent;
// wrapping the hero in another widget would break that. The busy sign and the count start hidden,
// and apply shows them.
QWidget* CartePage::buildHeader() {
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("heroHolder"));
    auto* layout = new QVBoxLayout(holder);
    hero_ = new ListPageHero(l10n().twin(u"Carte interactive", u"Interactive map"));
    hero_->setLeading(new HeroIconBox(ShellIcons::icon(ShellGlyph::map, Qt::black)));
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    busy_ = new BusyIndicator(16);
    busy_->setObjectName(QStringLiteral("carteBusy"));
    busy_->hide();
    row->addWidget(busy_);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("pointCount"));
    // On the hero's band, in both themes.
    QPalette onBand = count_->palette();
    onBand.setColor(QPalette::WindowText, ThemeColors::of(this).onBand);
    count_->setPalette(onBand);
    QFont bold = count_->font();
    bold.setWeight(QFont::DemiBold);
    count_->setFont(bold);
    count_->hide();
    row->addWidget(count_);
    auto* refreshButton =
        new RoundIconButton(AppIcon::refresh, l10n().twin(u"Actualiser", u"Refresh"));
    refreshButton->setObjectName(QStringLiteral("refresh"));
    refreshButton->setColor(Qt::white);
    connect(refreshButton, &QAbstractButton::clicked, this, &CartePage::refresh);
    row->addWidget(refreshButton);
    hero_->setActions(actions);
    layout->addWidget(hero_);
    return holder;
}

QWidget* CartePage::buildFilters() {
    QList<FilterChoice::Option> options;
    for (const FilterSpec& filter : kFilters) {
        options.append({l10n().twin(filter.fr, filter.en), QString::fromLatin1(filter.value)});
    }
    // The row adds its own first chip, "Tout", ahead of the options, so there is one chip more
    // than there are filters.
    filters_ = new FilterChipRow(l10n().twin(u"Tout", u"All"), options);
    const QList<QPushButton*> chips = filters_->chips();
    for (qsizetype i = 0; i < chips.size(); ++i) {
        // Chip 0 is "Tout"; chip 2 reads kFilters[1], "intervention". The value is also kept as a
        // property, which filterChip searches.
        const QString value = i == 0 ? kAll : QString::fromLatin1(kFilters[i - 1].value);
        chips[i]->setObjectName(QStringLiteral("filter_") + value);
        chips[i]->setProperty("filterValue", value);
    }
    // The row reports nullopt for "Tout", which becomes kAll before it reaches the notifier.
    filters_->setOnChosen([this](const std::optional<QVariant>& value) {
        deps_.carte->setFilterType(value ? value->toString() : kAll);
        // Tapping the chosen chip keeps it chosen.
        apply(deps_.carte->state());
    });
    auto* scroll = new ScrollStrip(filters_);
    scroll->setObjectName(QStringLiteral("filterRow"));
    return scroll;
}

// The chips start at 0 in a hidden strip, and apply shows the strip once the state has figures.
QWidget* CartePage::buildStats() {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    struct Figure {
        ShellGlyph glyph;
        const char16_t* fr;
        const char16_t* en;
        Hue hue;
    };
    // apply fills the chips by position, so this order must match its values array: equipment,
    // structures, interventions, ongoing maintenance, ongoing interventions. A figure added here
    // needs its value added there at the same place.
    const Figure figures[] = {
        {ShellGlyph::devices, u"Équipements géolocalisés", u"Geolocated equipment", Hue::blue},
        {ShellGlyph::store, u"Structures", u"Structures", Hue::green},
        {ShellGlyph::engineering, u"Interventions géolocalisées", u"Geolocated interventions",
         Hue::red},
        {ShellGlyph::build, u"Maintenances en cours", u"Ongoing maintenance", Hue::orange},
        {ShellGlyph::engineering, u"Interventions en cours", u"Ongoing interventions", Hue::orange},
    };
    for (const Figure& s : figures) {
        auto* chip = new CarteStatChip(ShellIcons::icon(s.glyph, Qt::black),
                                       l10n().twin(s.fr, s.en), 0, s.hue);
        chips_.append(chip);
        row->addWidget(chip);
    }
    row->addStretch();
    auto* scroll = new ScrollStrip(strip);
    statsRow_ = scroll;
    statsRow_->setObjectName(QStringLiteral("statsRow"));
    statsRow_->hide();
    return scroll;
}

// The map, the empty card and the coverage notice share one grid cell, which lays the last two
// over the map. The map is added first so that it stays beneath them.
QWidget* CartePage::buildMapArea() {
    mapArea_ = new QWidget;
    mapArea_->setObjectName(QStringLiteral("mapArea"));
    auto* grid = new QGridLayout(mapArea_);
    grid->setContentsMargins(0, 0, 0, 0);
    map_ = new MapView(deps_.tiles);
    map_->setObjectName(QStringLiteral("carteMap"));
    map_->setCornerRadius(16);
    map_->setCamera(kStart, kStartZoom);
    if (deps_.coverage && !deps_.coverage->failed()) {
        // onPolygonsClicked uses a clicked shape's index in regions(), so shapes() must follow the
        // same order.
        map_->setPolygons(deps_.coverage->shapes());
    }
    grid->addWidget(map_, 0, 0);
    connect(map_, &MapView::markerClicked, this, &CartePage::clickMarker);
    // A tap reported by the map drops the selection; the marker goes back to its plain look
    // through select.
    connect(map_, &MapView::tapped, this, [this] {
        if (selected_) {
            select(std::nullopt);
        }
    });
    connect(map_, &MapView::polygonsClicked, this, &CartePage::onPolygonsClicked);

    // Cards keep the light look in both themes.
    const ColorScheme& card = ThemeColors::island();
    empty_ = new QFrame;
    empty_->setObjectName(QStringLiteral("emptyCard"));
    empty_->setProperty("surface", QStringLiteral("light"));
    empty_->setProperty("card", true);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setContentsMargins(28, 22, 28, 22);
    emptyColumn->setSpacing(6);
    emptyColumn->addWidget(StyledLabel::icon(ShellIcons::icon(ShellGlyph::map, card.faint), 48), 0,
                           Qt::AlignHCenter);
    emptyColumn->addWidget(
        StyledLabel::text(l10n().twin(u"Aucun point à afficher", u"No point to display"),
                          "titleSmall"),
        0, Qt::AlignHCenter);
    emptyColumn->addWidget(StyledLabel::text(l10n().twin(u"Essayez de modifier les filtres",
                                                         u"Try adjusting the filters"),
                                             "bodyMedium", "muted"),
                           0, Qt::AlignHCenter);
    empty_->hide();
    grid->addWidget(empty_, 0, 0, Qt::AlignCenter);

    // Over the map's tiles, on a card of its own so that it reads on any of them.
    coverageNotice_ = new QFrame;
    coverageNotice_->setObjectName(QStringLiteral("coverageNotice"));
    coverageNotice_->setProperty("surface", QStringLiteral("light"));
    coverageNotice_->setProperty("card", true);
    auto* noticeRow = new QHBoxLayout(coverageNotice_);
    noticeRow->setContentsMargins(8, 3, 8, 3);
    noticeRow->setSpacing(4);
    noticeRow->addWidget(StyledLabel::icon(AppIcons::icon(AppIcon::errorOutline, card.error), 14));
    noticeRow->addWidget(
        StyledLabel::text(l10n().twin(u"Impossible de charger la couverture régionale",
                                      u"Unable to load regional coverage"),
                          "bodySmall", "error"));
    coverageNotice_->setVisible(deps_.coverage && deps_.coverage->failed());
    // The holder carries the margins that keep the notice 12 pixels off the left and bottom edges
    // of the map.
    auto* noticeHolder = new QWidget;
    auto* holderRow = new QHBoxLayout(noticeHolder);
    holderRow->setContentsMargins(12, 0, 0, 12);
    holderRow->addWidget(coverageNotice_);
    grid->addWidget(noticeHolder, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    return mapArea_;
}

// Also called by the constructor with a null event. It reaches the layouts through parent widgets,
// so it depends on how the build methods nest them: the hero in its holder, the chips in their
// strip, the stack in its body holder.
void CartePage::resizeEvent(QResizeEvent* event) {
    if (event) {
        QWidget::resizeEvent(event);
    }
    const bool desktop = width() >= kDesktopWidth;
    hero_->setDesktop(desktop);
    if (auto* leading = qobject_cast<HeroIconBox*>(hero_->leading())) {
        leading->setDesktop(desktop);
    }
    const QMargins design = desktop ? QMargins(32, 24, 32, 12) : QMargins(16, 16, 16, 10);
    // The hero's shadow margins are taken off the design margins, side by side, before the layout
    // gets them.
    hero_->parentWidget()->layout()->setContentsMargins(design - ListPageHero::kShadowMargins);
    const int side = desktop ? 32 : 16;
    // The first stat chip's parent is the strip inside the scroller, the widget that owns the row
    // layout. chips_ must not be empty here, which buildStats ensures.
    for (QWidget* row : {static_cast<QWidget*>(filters_), chips_.first()->parentWidget()}) {
        row->layout()->setContentsMargins(side, 0, side, 10);
    }
    stack_->parentWidget()->layout()->setContentsMargins(side, 0, side, desktop ? 20 : 16);
}

void CartePage::setRefreshInterval(std::chrono::milliseconds interval) {
    // Qt restarts a running timer when its interval changes, so the next refresh comes one full
    // new interval from now.
    timer_->setInterval(interval);
}

std::chrono::milliseconds CartePage::refreshInterval() const {
    return timer_->intervalAsDuration();
}

// Read from the stack itself, so it can't disagree with the page on display. Whatever is neither
// the loading nor the error page counts as the map.
CartePage::Body CartePage::body() const {
    if (stack_->currentWidget() == loading_) {
        return Body::loading;
    }
    return stack_->currentWidget() == errorHost_ ? Body::error : Body::map;
}

// Takes the filter's key, such as "structure" or "tout", and returns null for a key that no chip
// carries.
QPushButton* CartePage::filterChip(const QString& value) const {
    for (QPushButton* chip : filters_->chips()) {
        if (chip->property("filterValue").toString() == value) {
            return chip;
        }
    }
    return nullptr;
}

void CartePage::refresh() {
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    runRefresh();
}

// The notifier is copied into the coroutine so that it outlives the wait even if the page, and
// with it deps_, is destroyed meanwhile.
QCoro::Task<void> CartePage::runRefresh() {
    QPointer<CartePage> self(this);
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    co_await carte->loadPoints();
    // No member may be touched between the wait and this test, since the page can be closed during
    // a load.
    if (!self) {
        co_return;
    }
    lastSync_ = deps_.clock->now();
    hero_->setSubtitle(l10n().twin(u"Synchronisé à ", u"Synced at ") +
                       lastSync_->toString(QStringLiteral("HH:mm:ss")));
    // Emitted last, so a listener already finds the new time in lastSync() and in the header.
    emit refreshed();
}

// Runs on the notifier's states and after a filter choice, so it must bear being called twice with
// the same state. The markers come before the count and the empty card because both read shown_,
// which rebuildMarkers replaces.
void CartePage::apply(const CarteState& state) {
    busy_->setVisible(state.isLoading);
    filters_->setValue(state.filterType == kAll ? std::nullopt
                                                : std::optional<QVariant>(state.filterType));
    // A state that only starts or ends loading leaves the markers alone. markersBuilt_ forces the
    // first build, as a first revision of 0 would equal the initial shownRevision_.
    if (!markersBuilt_ || state.pointsRevision != shownRevision_ ||
        state.filterType != shownFilter_) {
        rebuildMarkers(state);
    }
    if (state.stats) {
        const CarteStats& s = *state.stats;
        // Same order and length as the chips of buildStats; the loop below indexes this array by
        // chip.
        const int values[] = {s.totalEquipements, s.totalStructures, s.totalInterventions,
                              s.maintenancesEnCours, s.interventionsEnCours};
        for (qsizetype i = 0; i < chips_.size(); ++i) {
            chips_[i]->setValue(values[i]);
        }
        // Counts the filtered points, while the chips show the figures of the whole load.
        count_->setText(QString::number(shown_.size()) + QStringLiteral(" points"));
    }
    count_->setVisible(state.stats.has_value());
    statsRow_->setVisible(state.stats.has_value());

    // Tests the unfiltered points. With 12 points loaded and a filter that matches none, the map
    // stays, with the empty card over it; the loading and error pages need a state without a
    // single point.
    if (state.isLoading && state.points.isEmpty()) {
        stack_->setCurrentWidget(loading_);
    } else if (state.error && state.points.isEmpty()) {
        showError(*state.error);
        stack_->setCurrentWidget(errorHost_);
    } else {
        stack_->setCurrentWidget(mapArea_);
    }
    // Held back during a load, when an empty list may just mean that the answer hasn't come yet.
    empty_->setVisible(shown_.isEmpty() && !state.isLoading);
}

// The same text keeps the existing widget, so repeated states with one error don't rebuild it.
void CartePage::showError(const QString& text) {
    if (error_ && text == errorText_) {
        return;
    }
    // Deleting the widget also takes it out of the host's layout, so the host holds one error at a
    // time. On the first error this deletes null, which does nothing.
    delete error_;
    errorText_ = text;
    error_ = new AppErrorWidget(
        l10n().twin(u"Erreur de chargement", u"Loading error"), text,
        [this] { deps_.carte->loadPoints(); }, AppIcons::icon(AppIcon::errorOutline, Qt::black));
    errorHost_->layout()->addWidget(error_);
}

// Replaces shown_ and then does the least work on the map: nothing when the places, kinds and
// selected index are unchanged, up to two pixmaps when only the selected index moved, and a full
// new set of markers otherwise.
void CartePage::rebuildMarkers(const CarteState& state) {
    markersBuilt_ = true;
    shownRevision_ = state.pointsRevision;
    shownFilter_ = state.filterType;
    // Must be looked up before shown_ is replaced, as it tells which marker on the map now has the
    // selected look.
    const int oldSelected = selected_ ? shownIndexOf(*selected_) : -1;
    shown_ = state.filteredPoints();
    QList<std::pair<std::optional<GeoPoint>, int>> keys;
    keys.reserve(shown_.size());
    for (const CartePoint& p : std::as_const(shown_)) {  // shared with the state: never detached
        std::optional<GeoPoint> position;
        if (p.hasPosition) {
            position = GeoPoint{p.latitude, p.longitude};
        }
        // A point without a position still gets a key, and later a marker, so that marker i
        // remains shown_ entry i.
        keys.append({position, int(CartePointStyle::kindOf(p))});
    }
    const int newSelected = selected_ ? shownIndexOf(*selected_) : -1;
    if (keys == markerKeys_) {
        // The same places: only the selected marker may have moved to another index.
        if (oldSelected != newSelected) {
            // Equal keys mean equal lengths and kinds, so the old index is valid in the new list
            // and gives the right plain pixmap.
            if (oldSelected >= 0) {
                map_->setMarkerPixmap(oldSelected, markerPixmap(shown_.at(oldSelected), false));
            }
            if (newSelected >= 0) {
                map_->setMarkerPixmap(newSelected, markerPixmap(shown_.at(newSelected), true));
            }
        }
        return;
    }
    QList<MapMarker> markers;
    markers.reserve(shown_.size());
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        MapMarker marker;
        marker.position = keys[i].first;
        // newSelected is -1 when nothing is selected or the filter hides the selected point, and
        // then no marker matches.
        const bool selected = i == newSelected;
        marker.pixmap = markerPixmap(shown_.at(i), selected);
        // The constants are full sizes, so half of one is the radius.
        marker.hitRadius =
            (selected ? CartePointStyle::kSelectedMarker : CartePointStyle::kMarker) / 2.0;
        markers.append(std::move(marker));
    }
    // Moved only now, because the loop above still reads the positions from keys.
    markerKeys_ = std::move(keys);
    map_->setMarkers(std::move(markers));
}

QPixmap CartePage::markerPixmap(const CartePoint& point, bool selected) {
    const CartePointStyle::Kind kind = CartePointStyle::kindOf(point);
    // Two keys per kind: a kind of value 3 uses 6 for the plain marker and 7 for the selected one.
    const int key = int(kind) * 2 + (selected ? 1 : 0);
    auto found = pixmaps_.constFind(key);
    if (found != pixmaps_.constEnd()) {
        return *found;
    }
    const QPixmap pixmap = CartePointStyle::marker(kind, selected, devicePixelRatioF());
    pixmaps_.insert(key, pixmap);
    return pixmap;
}

// Finds the first point that sameAs accepts, or -1. A selection can have no marker, for instance
// when the filter hides it, so callers must test the result.
int CartePage::shownIndexOf(const CartePoint& point) const {
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        if (shown_.at(i).sameAs(point)) {
            return int(i);
        }
    }
    return -1;
}

// Repaints the old marker before selected_ is overwritten, since its index is found through the
// old value. A point with no marker is still kept as the selection, and rebuildMarkers gives it
// the selected look once it appears in shown_.
void CartePage::select(std::optional<CartePoint> point) {
    if (selected_) {
        const int old = shownIndexOf(*selected_);
        if (old >= 0) {
            map_->setMarkerPixmap(old, markerPixmap(shown_.at(old), false));
        }
    }
    selected_ = std::move(point);
    if (selected_) {
        const int now = shownIndexOf(*selected_);
        if (now >= 0) {
            map_->setMarkerPixmap(now, markerPixmap(shown_.at(now), true));
        }
    }
}

void CartePage::clickMarker(int index) {
    // Ignores an index outside the current list, which shown_.at would not accept.
    if (index < 0 || index >= shown_.size()) {
        return;
    }
    // A copy, because shown_ is replaced whenever the markers are rebuilt.
    const CartePoint point = shown_.at(index);
    if (selected_ && selected_->sameAs(point)) {
        openSheet(point);
    } else {
        select(point);
    }
}

// Keeps one sheet over the page. An earlier sheet is disconnected before it is dismissed;
// otherwise its closed handler would clear sheet_ and the selection just made for the new one.
void CartePage::openSheet(const CartePoint& point) {
    if (sheet_) {
        // Replaced, not closed: the selection belongs to the new sheet.
        disconnect(sheet_, nullptr, this, nullptr);
        sheet_->dismiss();
    }
    QPointer<CartePage> self(this);
    // The panel gets this callback before the overlay exists, so it looks up sheet_ when called.
    // The guarded pointer makes it do nothing once the page is gone.
    auto close = [self] {
        if (self && self->sheet_) {
            self->sheet_->dismiss();
        }
    };
    QWidget* panel = nullptr;
    // Only a structure that isn't a directorate gets the structure sheet; equipment,
    // interventions, directorates and unknown types share the point sheet.
    if (point.type != u"structure" || point.isDren()) {
        panel = new CartePointSheet(point, {deps_.carte, open_, close});
    } else {
        panel = new CarteStructureSheet(point, {deps_.carte, open_, close});
    }
    ModalOverlay::Options options;
    options.maxWidth = 640;
    options.maxHeightShare = 0.9;
    ModalOverlay* overlay = ModalOverlay::open(this, panel, options);
    sheet_ = overlay;
    connect(overlay, &ModalOverlay::closed, this, [this] {
        sheet_ = nullptr;
        select(std::nullopt);
    });
}

// Acts on the first hit alone, used as an index in the coverage's regions. An empty list or an
// index out of range opens nothing.
void CartePage::onPolygonsClicked(const QList<int>& hits) {
    if (hits.isEmpty() || !deps_.coverage) {
        return;
    }
    const QList<DrenPolygon>& regions = deps_.coverage->regions();
    const int topmost = hits.first();
    if (topmost < 0 || topmost >= regions.size()) {
        return;
    }
    openRegion(regions[topmost]);
}

// The region is taken by value so that it lives in the coroutine through the wait, when a
// reference to the caller's data might not. Both outcomes emit regionHandled, unless the page has
// gone.
QCoro::Task<void> CartePage::openRegion(DrenPolygon region) {
    QPointer<CartePage> self(this);
    std::shared_ptr<CarteNotifier> carte = deps_.carte;
    const Result<QHash<QString, int>> codes = co_await carte->regionCodes();
    if (!self) {
        co_return;
    }
    // On failure the iterator is a mere placeholder: the test below checks codes first and never
    // compares it.
    const auto id =
        codes ? codes->constFind(region.regionCode) : QHash<QString, int>::const_iterator{};
    if (!codes || id == codes->constEnd()) {
        emit regionHandled();
        co_return;
    }
    map_->fitBounds(region.bounds, 48.0);
    // The region becomes a point of its own so that it can use the same selection and sheet as a
    // marker. A code that maps to 7 gives id 7 and regionId 7, and the latter is what the point
    // sheet reads the detail with.
    CartePoint point;
    point.id = *id;
    point.type = QStringLiteral("structure");
    point.libelle = region.libelle;
    const GeoPoint centre = region.center();
    point.latitude = centre.latitude;
    point.longitude = centre.longitude;
    point.sousTitre = region.chefLieu;
    point.regionId = *id;
    point.typeStructure = QStringLiteral("dren");
    select(point);
    openSheet(point);
    emit regionHandled();
}
