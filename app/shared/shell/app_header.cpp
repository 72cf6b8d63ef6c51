/*
 * Lays out the shell's top bar and paints its background, border and accent strip. Clicks leave as
 * the header's own signals, so navigation is up to whoever connects to them, while the setters
 * pass values down to the child widgets. The full title is stored apart from the label, whose text
 * may be shortened and is cut again when the title, the mode or the size changes. Icons are drawn
 * in theme colours at construction and once more after a palette change.
 */
#include "shared/shell/app_header.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/theme_colors.h"
#include "shared/shell/notification_badge.h"
#include "shared/shell/profile_badge.h"
#include "shared/shell/shell_icons.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

// These buttons show an icon and no text, so the tooltip doubles as the name for screen readers.
QToolButton* roundButton(const QString& tip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    button->setIconSize(QSize(22, 22));
    return button;
}

}  // namespace

AppHeader::AppHeader(QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("appHeader"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The 4 extra pixels match the bottom margin of the row. They keep the children clear of the
    // 2.5 pixel strip and the 1 pixel border, which need 3.5 together.
    setFixedHeight(kBarHeight + 4);

    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(24, 0, 24, 4);
    row_->setSpacing(8);

    back_ = roundButton(l10n.twin(u"Retour", u"Back"), QStringLiteral("headerBack"), this);
    back_->hide();
    connect(back_, &QToolButton::clicked, this, &AppHeader::backRequested);
    row_->addWidget(back_);

    menu_ = roundButton(QStringLiteral("Menu"), QStringLiteral("headerMenu"), this);
    menu_->hide();
    connect(menu_, &QToolButton::clicked, this, &AppHeader::menuRequested);
    row_->addWidget(menu_);

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("headerTitle"));
    titleLabel_->setProperty("textStyle", QStringLiteral("titleLarge"));
    // Ignoring the label's size hint stops a long title from forcing the bar wider. The label
    // takes the space left over through its stretch of 1, and the text is then cut to fit.
    titleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleLabel_->setMinimumWidth(40);
    row_->addWidget(titleLabel_, 1);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("headerSearch"));
    search_->setPlaceholderText(l10n.twin(u"Rechercher...", u"Search..."));
    search_->setFixedSize(240, 40);
    search_->setFrame(false);
    search_->setProperty("variant", QStringLiteral("search"));
    row_->addWidget(search_);
    row_->addSpacing(4);

    bell_ = new NotificationBadge(this);
    connect(bell_, &NotificationBadge::clicked, this, &AppHeader::notificationsRequested);
    row_->addWidget(bell_);

    profile_ = new ProfileBadge(this);
    connect(profile_, &ProfileBadge::clicked, this, &AppHeader::profileRequested);
    row_->addWidget(profile_);

    // Both calls reach into the child widgets, so they have to come after all of them are created.
    restyle();
    setWide(true);
}

QSize AppHeader::sizeHint() const {
    return {QWIDGETSIZE_MAX, kBarHeight + 4};
}

void AppHeader::setTitle(const QString& title) {
    title_ = title;
    // Assistive tools get the whole title even when the visible text is cut.
    titleLabel_->setAccessibleName(title);
    elideTitle();
}

void AppHeader::setBackVisible(bool visible) {
    back_->setVisible(visible);
}

void AppHeader::setWide(bool wide) {
    wide_ = wide;
    const int padding = wide ? 24 : 16;
    // This call replaces all four margins, so the bottom 4 that clears the strip has to be given
    // again.
    row_->setContentsMargins(padding, 0, padding, 4);
    menu_->setVisible(!wide);
    search_->setVisible(wide);
    profile_->setVisible(wide);
    elideTitle();
}

void AppHeader::setUnreadCount(int count) {
    bell_->setCount(count);
}

void AppHeader::setUser(const QString& name, const QString& role) {
    profile_->setUser(name, role);
}

void AppHeader::setAvatar(const QPixmap& avatar) {
    profile_->setAvatar(avatar);
}

void AppHeader::elideTitle() {
    // A label without a width yet would reduce the title to nothing, so 10000 stands in for the
    // missing room. The cut starts from title_ and not from the label's text, which lets a title
    // grow back when the bar widens.
    const int room = qMax(0, titleLabel_->width());
    titleLabel_->setText(
        titleLabel_->fontMetrics().elidedText(title_, Qt::ElideRight, room > 0 ? room : 10000));
}

void AppHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideTitle();
}

void AppHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icons are made with a fixed colour from the scheme, so a new palette does not reach them
    // until they are built again.
    if (event->type() == QEvent::PaletteChange) {
        restyle();
    }
}

void AppHeader::restyle() {
    const ColorScheme& scheme = ThemeColors::of(this);
    back_->setIcon(ShellIcons::icon(ShellGlyph::arrowBack, scheme.onSurface));
    menu_->setIcon(ShellIcons::icon(ShellGlyph::menu, scheme.onSurface));
    // The magnifier action is made once and only recoloured: removing it would delete the line
    // edit's icon button while a theme change is still walking the widgets.
    const QIcon searchIcon = ShellIcons::icon(ShellGlyph::search, scheme.onSurfaceVariant, 20);
    // The constructor's call finds no action and adds it; later calls take the first branch.
    if (searchIcon_) {
        searchIcon_->setIcon(searchIcon);
    } else {
        searchIcon_ = search_->addAction(searchIcon, QLineEdit::LeadingPosition);
    }
}

void AppHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = ThemeColors::of(this);
    p.fillRect(rect(), scheme.surface);
    // A thin border, then the brand's accent strip along the bottom edge.
    const qreal bottom = height();
    // With a height of 60 the border covers 56.5 to 57.5 and the strip 57.5 to 60. The gradient is
    // built on each paint so that its stops follow the current width.
    p.fillRect(QRectF(0, bottom - kAccentStrip - 1, width(), 1), scheme.outlineVariant);
    QLinearGradient strip(0, 0, width(), 0);
    strip.setColorAt(0.0, AppColors::color(AppColors::primary));
    strip.setColorAt(0.6, QColor(0x1E, 0x8E, 0x5A));
    strip.setColorAt(1.0, AppColors::color(AppColors::accent));
    p.fillRect(QRectF(0, bottom - kAccentStrip, width(), kAccentStrip), strip);
}
