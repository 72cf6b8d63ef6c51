/*
 * Slides a navigation panel over a host widget and reports the choice made in it by signals.
 * open() and close() flip open_ and run slide_, which animates panelOffset between -300 and 0;
 * setPanelOffset() moves the panel and repaints the scrim to match. setSession() filters the
 * modules' entries and lets rebuild() create a button for each, while setLocation() stores the
 * route from which refresh() marks the tiles. The drawer does not navigate or sign out itself: a
 * click closes it, then emits.
 */
#include "shared/shell/navigation_drawer.h"

#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_icons.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/band_label.h"
#include "shared/shell/shell_logo.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One row of the drawer: glyph and label; selected rows are tinted and semi-bold.
class DrawerTile : public QAbstractButton {
  public:
    // An invalid tone lets the tile take its colours from the theme and its selection. A valid
    // one, as the sign-out tile passes, fixes both the glyph and the text colour.
    DrawerTile(const QString& label, ShellGlyph glyph, QColor tone, QWidget* parent)
        : QAbstractButton(parent),
          glyph_(glyph),
          tone_(std::move(tone)),
          tracker_(new HoverPressTracker(this)) {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(46);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_Hover);
    }

    void setSelected(bool selected) {
        selected_ = selected;
        update();
    }
    bool selected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = ThemeColors::island();
        // On a tile 300 wide and 46 high, the tinted area is 280 by 42 at (10, 2). The 22-pixel
        // glyph then sits at (24, 12) and the text runs from x = 62 to 282, beyond which it is
        // clipped or overruns, as nothing elides it.
        const QRectF area = QRectF(rect()).adjusted(10, 2, -10, -2);
        const QColor primary = AppColors::color(AppColors::primary);
        if (selected_ || tracker_->isHovered()) {
            PillPainter::fill(p, area, 12,
                              selected_ ? ThemeColors::withAlpha(primary, 30)
                                        : ThemeColors::withAlpha(scheme.onSurface, 10));
        }
        const QColor ink =
            tone_.isValid() ? tone_ : (selected_ ? primary : scheme.onSurfaceVariant);
        ShellIcons::paint(p, glyph_, QRectF(area.left() + 14, area.center().y() - 11, 22, 22), ink);
        QFont font = AppTextStyles::bodyMedium.font();
        font.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
        p.setFont(font);
        p.setPen(tone_.isValid() ? tone_ : (selected_ ? primary : scheme.onSurface));
        p.drawText(area.adjusted(52, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

  private:
    ShellGlyph glyph_;
    QColor tone_;
    HoverPressTracker* tracker_;
    bool selected_ = false;
};

}  // namespace

NavigationDrawer::NavigationDrawer(QWidget* host, const ModuleRegistry& modules)
    : QWidget(host), modules_(modules) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("navigationDrawer"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
    // place() copies the host's rectangle, so the drawer has to see the host's resizes to keep
    // covering it.
    host->installEventFilter(this);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("drawerPanel"));
    panel_->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);

    // Head block: the mark, the product name and its subtitle, on the brand green.
    auto* head = new QWidget(panel_);
    head->setObjectName(QStringLiteral("drawerHead"));
    QLinearGradient green(0, 0, 1, 1);
    // In ObjectMode the coordinates are fractions of the painted widget, so (0, 0) to (1, 1) runs
    // from corner to corner whatever the size of the head.
    green.setCoordinateMode(QGradient::ObjectMode);
    green.setColorAt(0, AppColors::color(AppColors::primary));
    green.setColorAt(1, ThemeColors::island().brandDeep);
    QPalette headPalette;
    headPalette.setBrush(QPalette::Window, green);
    head->setPalette(headPalette);
    head->setAutoFillBackground(true);
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(20, 28, 20, 20);
    headColumn->setSpacing(6);
    headColumn->addWidget(new ShellLogo(48, head));
    headColumn->addSpacing(6);
    auto* name = new QLabel(QStringLiteral("KORVANE"), head);
    setBandText(name, 20, 700, 1.5);
    auto* subtitle = new QLabel(l10n.twin(u"Pilotage QELT", u"QELT Management"), head);
    setBandText(subtitle, 13, 400, 0, 190);
    headColumn->addWidget(name);
    headColumn->addWidget(subtitle);
    column->addWidget(head);
    column->addSpacing(8);

    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tilesBox = new QWidget(scroll);
    tilesLayout_ = new QVBoxLayout(tilesBox);
    tilesLayout_->setContentsMargins(0, 0, 0, 0);
    tilesLayout_->setSpacing(0);
    // This stretch stays the last item: rebuild() inserts the tiles before it, which keeps them
    // packed at the top.
    tilesLayout_->addStretch(1);
    scroll->setWidget(tilesBox);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget(), which switches the widget's background fill on. With both fills
    // off, the white painted by the drawer shows through.
    tilesBox->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* divider = new QWidget(panel_);
    divider->setFixedHeight(1);
    divider->setProperty("role", QStringLiteral("divider"));
    column->addWidget(divider);
    column->addSpacing(6);
    logout_ = new DrawerTile(l10n.twin(u"Déconnexion", u"Log out"), ShellGlyph::logout,
                             AppColors::color(AppColors::error), panel_);
    logout_->setObjectName(QStringLiteral("drawerLogout"));
    connect(logout_, &QAbstractButton::clicked, this, [this] {
        // Closing first means that receivers of the signal already find isOpen() false, although
        // the panel is still sliding out.
        close();
        Q_EMIT logoutRequested();
    });
    column->addWidget(logout_);

    // The animation finds the property by this name, so it must match the Q_PROPERTY in the
    // header.
    slide_ = new QPropertyAnimation(this, "panelOffset", this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QPropertyAnimation::finished, this, [this] {
        // An opening slide ends here as well; open_ tells the two apart. Hiding only now keeps the
        // closing slide visible to its end.
        if (!open_) {
            hide();
        }
    });
}

void NavigationDrawer::setSession(const std::optional<UserSession>& session) {
    // Only a change of the entries rebuilds them, so a renewed token keeps the list where it is.
    const std::vector<NavItem> items = visibleNavItems(
        modules_.drawerItems(AppLocalizations::current()), session, modules_.access());
    // The four-iterator std::equal also treats lists of different lengths as different. On the
    // first call hasSession_ is still false, so the list is built whatever the comparison would
    // say.
    const bool same =
        hasSession_ &&
        std::equal(items.begin(), items.end(), tiles_.begin(), tiles_.end(),
                   [](const NavItem& item, const Tile& tile) { return item == tile.item; });
    hasSession_ = true;
    if (!same) {
        rebuild(items);
    }
}

void NavigationDrawer::setLocation(const QString& location) {
    // Kept, not just applied, because rebuild() creates unselected tiles and needs the location
    // again to mark them.
    location_ = location;
    refresh();
}

void NavigationDrawer::rebuild(const std::vector<NavItem>& items) {
    for (Tile& tile : tiles_) {
        // Deleting a widget also takes it out of its layout, so only the stretch remains when the
        // new tiles go in.
        delete tile.button;
    }
    tiles_.clear();
    int at = 0;
    for (const NavItem& item : items) {
        auto* button =
            new DrawerTile(item.label, item.icon, QColor(), tilesLayout_->parentWidget());
        tilesLayout_->insertWidget(at++, button);
        // The lambda keeps its own copy, since `item` refers to the caller's vector, which need
        // not outlive this call.
        const QString route = item.route;
        connect(button, &QAbstractButton::clicked, this, [this, route] {
            close();
            Q_EMIT navigateRequested(route);
        });
        tiles_.push_back({item, button});
    }
    refresh();
}

void NavigationDrawer::refresh() {
    for (Tile& tile : tiles_) {
        // The cast holds because rebuild(), which alone fills tiles_, creates every button as a
        // DrawerTile.
        static_cast<DrawerTile*>(tile.button)
            ->setSelected(isDrawerEntryActive(tile.item.route, location_));
    }
}

void NavigationDrawer::open() {
    if (open_) {
        return;
    }
    open_ = true;
    // Sized before it is shown, so that the first frame already covers the host; raise() then puts
    // it above the host's other children.
    place();
    show();
    raise();
    // Without the focus, keyPressEvent() would not receive Escape.
    setFocus();
    slide_->stop();
    // Starting from the current offset avoids a jump when the drawer is reopened during its
    // closing slide: from -120 it moves to 0, still over the full 200 ms.
    slide_->setStartValue(offset_);
    slide_->setEndValue(0);
    slide_->start();
}

void NavigationDrawer::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    slide_->stop();
    if (!isVisible()) {
        setPanelOffset(-kPanelWidth);
        return;
    }
    slide_->setStartValue(offset_);
    slide_->setEndValue(-kPanelWidth);
    slide_->start();
}

void NavigationDrawer::setPanelOffset(int offset) {
    offset_ = offset;
    panel_->move(offset, 0);
    // The whole drawer is repainted, since its own paintEvent() draws both the scrim, whose
    // darkness depends on the offset, and the panel's white background.
    update();
}

void NavigationDrawer::place() {
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
    }
    // Leaves at least 56 pixels of scrim to press: a host 320 wide gives a panel of 264, and from
    // 356 up it has its full 300. Using offset_ keeps a slide in progress where it is, and width()
    // is the host's only after the setGeometry() above.
    panel_->setGeometry(offset_, 0, qMin(kPanelWidth, width() - 56), height());
}

QStringList NavigationDrawer::tileLabels() const {
    QStringList labels;
    for (const Tile& tile : tiles_) {
        labels << tile.item.label;
    }
    return labels;
}

QAbstractButton* NavigationDrawer::tile(const QString& label) const {
    for (const Tile& tile : tiles_) {
        // The first tile with this label wins. Labels are the texts on display, so they follow the
        // language in which the entries were built.
        if (tile.item.label == label) {
            return tile.button;
        }
    }
    return nullptr;
}

bool NavigationDrawer::isTileSelected(const QString& label) const {
    auto* button = tile(label);
    return button && static_cast<DrawerTile*>(button)->selected();
}

bool NavigationDrawer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The event is passed on, so the host still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void NavigationDrawer::mousePressEvent(QMouseEvent* event) {
    // Presses that the panel's children leave unhandled arrive here too, hence the test. The event
    // stays accepted in both cases, so it does not travel on to the host.
    if (!panel_->geometry().contains(event->position().toPoint())) {
        close();
    }
}

void NavigationDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NavigationDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The scrim darkens as the panel comes in.
    const qreal shown = 1.0 + qreal(offset_) / kPanelWidth;
    p.fillRect(rect(), QColor(0, 0, 0, int(110 * qBound(0.0, shown, 1.0))));
    // Painted after the scrim so that the panel is not darkened by it. The panel's children draw
    // on top later.
    p.fillRect(panel_->geometry(), QColor(Qt::white));
}
