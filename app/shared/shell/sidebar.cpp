#include "shared/shell/sidebar.h"
#include "shared/navigation/app_paths.h"

#include "shared/navigation/module_registry.h"
#include "shared/shell/shell_icons.h"

#include "core/router/navigator.h"
#include "core/theme/app_colors.h"
#include "core/updates/app_version.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/band_label.h"
#include "shared/shell/logout_dialog.h"
#include "shared/shell/shell_logo.h"
#include "shared/shell/sidebar_entry.h"

#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A faint white line across the green.
void paintRule(QWidget* rule) {
    QPalette palette;
    palette.setColor(QPalette::Window,
                     QColor::fromRgba(AppColors::withAlpha(AppColors::white, 28)));
    rule->setPalette(palette);
    rule->setAutoFillBackground(true);
}

}  // namespace

Sidebar::Sidebar(Navigator& navigator, const ModuleRegistry& modules, SignOut signOut,
                 QWidget* parent)
    : QWidget(parent), navigator_(navigator), modules_(modules), signOut_(std::move(signOut)) {
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kExpandedWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 14);
    column->setSpacing(0);

    // Head: the logo (collapse toggle), the name and the version.
    auto* head = new QWidget(this);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 16, 14);
    headRow->setSpacing(12);
    logo_ = new ShellLogo(40, head);
    logo_->setObjectName(QStringLiteral("sidebarLogo"));
    logo_->setCursor(Qt::PointingHandCursor);
    connect(logo_, &ShellLogo::clicked, this, &Sidebar::toggleCollapse);
    headRow->addWidget(logo_);
    brand_ = new QWidget(head);
    auto* brandColumn = new QVBoxLayout(brand_);
    brandColumn->setContentsMargins(0, 0, 0, 0);
    brandColumn->setSpacing(0);
    auto* name = new QLabel(QStringLiteral("KORVANE"), brand_);
    setBandText(name, 17, 700, 1.5);
    auto* version = new QLabel(QStringLiteral("v") + QString::fromLatin1(kAppVersion), brand_);
    setBandText(version, 11, 400, 0, 150);
    brandColumn->addWidget(name);
    brandColumn->addWidget(version);
    headRow->addWidget(brand_, 1);
    column->addWidget(head);

    auto* rule = new QWidget(this);
    rule->setFixedHeight(1);
    paintRule(rule);
    column->addWidget(rule);
    column->addSpacing(8);

    // The entries scroll when the window is short.
    scroll_ = new QScrollArea(this);
    auto* scroll = scroll_;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entriesBox_ = new QWidget(scroll);
    entriesBox_->setObjectName(QStringLiteral("sidebarEntries"));
    entriesLayout_ = new QVBoxLayout(entriesBox_);
    entriesLayout_->setContentsMargins(0, 0, 0, 0);
    entriesLayout_->setSpacing(2);
    entriesLayout_->addStretch(1);
    scroll->setWidget(entriesBox_);
    // The entries sit on the sidebar's own green; its scroll bar reads as on a dark surface.
    scroll->viewport()->setAutoFillBackground(false);
    entriesBox_->setAutoFillBackground(false);
    QPalette onGreen;
    onGreen.setColor(QPalette::Window, ThemeColors::island().brandDeep);
    scroll->verticalScrollBar()->setPalette(onGreen);
    column->addWidget(scroll, 1);

    auto* footRule = new QWidget(this);
    footRule->setFixedHeight(1);
    paintRule(footRule);
    column->addWidget(footRule);
    column->addSpacing(8);
    logout_ = new SidebarEntry(QStringLiteral("Déconnexion"), ShellGlyph::logout,
                               ShellGlyph::logout, false, false, this);
    logout_->setObjectName(QStringLiteral("sidebarLogout"));
    connect(logout_, &SidebarEntry::clicked, this, [this] { confirmLogout(); });
    column->addWidget(logout_);

    widthAnimation_ = new QPropertyAnimation(this, "panelWidth", this);
    widthAnimation_->setDuration(kCollapseMs);
    widthAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
}

void Sidebar::setPanelWidth(int width) {
    panelWidth_ = width;
    setFixedWidth(width);
}

void Sidebar::setSession(const std::optional<UserSession>& session) {
    const std::vector<NavItem> items = visibleNavItems(
        modules_.sidebarItems(AppLocalizations::current()), session, modules_.access());
    const bool same =
        hasSession_ &&
        std::equal(items.begin(), items.end(), rows_.begin(), rows_.end(),
                   [](const NavItem& item, const Row& row) { return item == row.item; });
    hasSession_ = true;
    if (!same) {
        rebuild(items);
    }
}

void Sidebar::setLocation(const QString& location) {
    if (location_ == location) {
        return;
    }
    location_ = location;
    refresh(true);
}

void Sidebar::rebuild(const std::vector<NavItem>& items) {
    for (Row& row : rows_) {
        delete row.entry;
        delete row.childBox;
    }
    rows_.clear();
    int at = 0;
    for (const NavItem& item : items) {
        Row row;
        row.item = item;
        const bool section = !item.children.empty();
        row.entry =
            new SidebarEntry(item.label, item.icon, item.activeIcon, false, section, entriesBox_);
        entriesLayout_->insertWidget(at++, row.entry);
        if (section) {
            row.childBox = new QWidget(entriesBox_);
            row.childBox->setMaximumHeight(0);
            auto* childColumn = new QVBoxLayout(row.childBox);
            childColumn->setContentsMargins(0, 0, 0, 2);
            childColumn->setSpacing(0);
            for (const NavItem& child : item.children) {
                auto* childEntry = new SidebarEntry(child.label, child.icon, child.activeIcon, true,
                                                    false, row.childBox);
                childColumn->addWidget(childEntry);
                const QString route = child.route;
                connect(childEntry, &SidebarEntry::clicked, this,
                        [this, route] { navigator_.go(route); });
                row.children.append(childEntry);
            }
            entriesLayout_->insertWidget(at++, row.childBox);
            const QString label = item.label;
            connect(row.entry, &SidebarEntry::clicked, this,
                    [this, label] { toggleSection(label); });
        } else {
            const QString route = item.route;
            connect(row.entry, &SidebarEntry::clicked, this,
                    [this, route] { navigator_.go(route); });
        }
        rows_.push_back(std::move(row));
    }
    refresh(false);
}

bool Sidebar::hasActiveChild(const Row& row) const {
    return std::any_of(
        row.item.children.begin(), row.item.children.end(),
        [this](const NavItem& c) { return isSidebarEntryActive(c.route, location_); });
}

void Sidebar::refresh(bool animate) {
    for (Row& row : rows_) {
        row.entry->setActive(isSidebarEntryActive(row.item.route, location_));
        row.entry->setCollapsed(collapsed_);
        for (int i = 0; i < row.children.size(); ++i) {
            row.children[i]->setActive(
                isSidebarEntryActive(row.item.children[size_t(i)].route, location_));
        }
        if (!row.childBox) {
            continue;
        }
        const bool open = openedSection_ == row.item.label || hasActiveChild(row);
        row.entry->setOpen(open);
        // Children stay hidden on the icon rail.
        const bool show = open && !collapsed_;
        if (show == row.shownOpen) {
            continue;
        }
        row.shownOpen = show;
        const int full = row.childBox->sizeHint().height();
        if (!animate || !isVisible()) {
            row.childBox->setMaximumHeight(show ? full : 0);
            continue;
        }
        auto* grow = new QPropertyAnimation(row.childBox, "maximumHeight", row.childBox);
        grow->setDuration(kSectionMs);
        grow->setEasingCurve(QEasingCurve::InOutCubic);
        grow->setStartValue(row.childBox->height());
        grow->setEndValue(show ? full : 0);
        grow->start(QAbstractAnimation::DeleteWhenStopped);
    }
    logout_->setCollapsed(collapsed_);
    brand_->setVisible(!collapsed_);
    // The rail keeps its icons centred; the wheel still scrolls it.
    scroll_->setVerticalScrollBarPolicy(collapsed_ ? Qt::ScrollBarAlwaysOff
                                                   : Qt::ScrollBarAsNeeded);
}

void Sidebar::toggleCollapse() {
    collapsed_ = !collapsed_;
    widthAnimation_->stop();
    if (isVisible()) {
        widthAnimation_->setStartValue(panelWidth_);
        widthAnimation_->setEndValue(collapsed_ ? kCollapsedWidth : kExpandedWidth);
        widthAnimation_->start();
    } else {
        setPanelWidth(collapsed_ ? kCollapsedWidth : kExpandedWidth);
    }
    refresh(false);
}

void Sidebar::toggleSection(const QString& label) {
    if (openedSection_ == label) {
        openedSection_.reset();
    } else {
        openedSection_ = label;
    }
    refresh(true);
}

QStringList Sidebar::entryLabels() const {
    QStringList labels;
    for (const Row& row : rows_) {
        labels << row.item.label;
    }
    return labels;
}

SidebarEntry* Sidebar::entry(const QString& label) const {
    for (const Row& row : rows_) {
        if (row.item.label == label) {
            return row.entry;
        }
    }
    return nullptr;
}

QList<SidebarEntry*> Sidebar::childEntries(const QString& sectionLabel) const {
    for (const Row& row : rows_) {
        if (row.item.label == sectionLabel) {
            return row.children;
        }
    }
    return {};
}

bool Sidebar::isSectionOpen(const QString& label) const {
    for (const Row& row : rows_) {
        if (row.item.label == label) {
            return row.entry->isOpen();
        }
    }
    return false;
}

QCoro::Task<void> Sidebar::confirmLogout() {
    QPointer<Sidebar> self(this);
    const bool confirmed = co_await LogoutDialog::ask(this, LogoutDialog::Language::french,
                                                      pendingWrites_ ? pendingWrites_() : 0);
    if (!self || !confirmed) {
        co_return;
    }
    auto signOut = signOut_;
    if (signOut) {
        co_await signOut();
    }
    if (self) {
        self->navigator_.go(AppPaths::login());
    }
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0.0, QColor(0x0B, 0x5E, 0x44));
    fill.setColorAt(1.0, QColor(0x06, 0x3A, 0x2A));
    p.fillRect(rect(), fill);
}
