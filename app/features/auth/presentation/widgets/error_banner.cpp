/*
 * Shows an error text in a label and paints the box and icon around it by hand. showMessage
 * decides between hiding, announcing and merely staying visible; the hidden state also decides
 * what text() returns. Colours come from the theme: the label's are stored in its palette and
 * renewed on a palette change, the others are looked up at each paint.
 */
#include "features/auth/presentation/widgets/error_banner.h"

#include "features/auth/presentation/widgets/role_label.h"
#include "shared/components/app_icons.h"
#include "shared/components/theme_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kIcon = 20;
constexpr int kPadding = 12;

}  // namespace

ErrorBanner::ErrorBanner(double radius, QWidget* parent)
    : QWidget(parent), radius_(radius), label_(new RoleLabel(QAccessible::AlertMessage)) {
    setObjectName(QStringLiteral("errorBanner"));
    auto* row = new QHBoxLayout(this);
    // The left margin of 42 leaves room for the painted icon, which the layout knows nothing of.
    row->setContentsMargins(kPadding + kIcon + 10, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    label_->setObjectName(QStringLiteral("errorBannerText"));
    label_->setWordWrap(true);
    label_->setProperty("textStyle", QStringLiteral("bodyMedium"));
    label_->setParent(this);
    row->addWidget(label_, 1);
    applyColours();
    // An explicit hide keeps the banner out of sight when its parent is shown.
    hide();
}

void ErrorBanner::showMessage(const QString& text) {
    if (text.isEmpty()) {
        label_->clear();
        hide();
        return;
    }
    // A repeated message is not announced again while the banner is up, but it is after the banner
    // was hidden. isHidden ignores whether the parents are visible, so a banner on a page not yet
    // shown still counts as showing its message.
    if (text != label_->text() || isHidden()) {
        label_->announce(text);
    }
    show();
}

QString ErrorBanner::text() const {
    return isHidden() ? QString() : label_->text();
}

void ErrorBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

void ErrorBanner::applyColours() {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::of(this).onErrorContainer);
    label_->setPalette(palette);
}

void ErrorBanner::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.fillPath(box, scheme.errorContainer);
    // Centres the icon on the first line of the text, not on the whole wrapped label. With the
    // label at 12 and a line height of 18 the icon starts at 12 + 9 - 10 = 11.
    const double top = label_->geometry().top() +
                       qMin(static_cast<double>(label_->fontMetrics().height()), 20.0) / 2.0 -
                       kIcon / 2.0;
    AppIcons::paint(p, AppIcon::errorOutline, QRectF(kPadding, qMax(top, 0.0), kIcon, kIcon),
                    scheme.error);
}
