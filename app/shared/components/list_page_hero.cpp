/*
 * Builds a list page's banner: a title row, optional actions and optional statistics over a cached
 * gradient, with a soft shadow around it. The setters store or swap content and end in relayout,
 * which also runs whenever the inner body is resized and picks the arrangement from the body's
 * width. Painting is split in two: the outer widget draws the shadow around the body, and the body
 * draws an opaque pixmap that repeats the shadow in its own corners. Both take the shadow from one
 * function, so the two pictures meet without a seam.
 */
#include "shared/components/list_page_hero.h"

#include "core/theme/app_text_styles.h"
#include "l10n/app_localizations.h"
#include "shared/components/banded_paint.h"
#include "shared/components/clamped_text.h"
#include "shared/components/flow_layout.h"
#include "shared/components/hero_glow_border.h"
#include "shared/components/hero_icon_box.h"
#include "shared/components/hero_stat_chip.h"
#include "shared/components/image_blur.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/scroll_strip.h"

#include <QBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

namespace {

constexpr QRgb kOrange = 0xFFF77F00;
constexpr QRgb kGreen = 0xFF0B6E4F;
constexpr QRgb kDarkGreen = 0xFF084F39;
constexpr int kHeroGap = 16;
// Three times the blur's sigma of 8, so the shadow has nearly faded out where its pixmap ends.
constexpr int kShadowPad = 24;
constexpr int kShadowDrop = 8;
constexpr int kShadowNarrowing = 6;
constexpr double kShadowSigma = 8.0;

TextStyle bold(TextStyle style) {
    style.weight = 700;
    return style;
}

QMargins paddingFor(bool desktop) {
    return desktop ? QMargins(28, 24, 28, 24) : QMargins(20, 18, 20, 18);
}

}  // namespace

// The banner proper: the gradient and its corner light, cached per size, under the content. It is
// opaque, corners included (they hold the page's background and the banner's own shadow), so that
// the glow's frames repaint the banner alone and nothing behind it.
class ListPageHero::Body : public QWidget {
  public:
    Body(ListPageHero* hero, QWidget* parent) : QWidget(parent), hero_(hero) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    // The width decides how the content is arranged, so each resize goes back to the hero as well
    // as dropping the cached picture.
    void resizeEvent(QResizeEvent*) override {
        background_ = QPixmap();
        hero_->relayout();
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            background_ = QPixmap();  // the page's background may have changed with the theme
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        const qreal dpr = devicePixelRatioF();
        // Compared in device pixels, so a move to a screen with another pixel ratio renders anew
        // as a resize does: 800 x 200 at ratio 1.5 needs a pixmap of 1200 x 300.
        if (background_.size() != size() * dpr) {
            background_ = render(dpr);
        }
        QPainter p(this);
        // Only the damaged rectangles are copied. The source rectangle is in the pixmap's own
        // pixels, hence the scaling: at ratio 2 a band starting at y 100 reads from pixel row 200.
        for (const QRect& rect : event->region()) {
            paintInBands(rect, [&](const QRect& band) {
                p.drawPixmap(QRectF(band), background_,
                             QRectF(band.x() * dpr, band.y() * dpr, band.width() * dpr,
                                    band.height() * dpr));
            });
        }
    }

  private:
    QPixmap render(qreal dpr) const {
        QPixmap pm(size() * dpr);
        pm.setDevicePixelRatio(dpr);
        // Qt erases nothing behind an opaque widget, so every pixel has to be filled here,
        // starting with the page's colour that shows in the corners.
        pm.fill(window()->palette().color(QPalette::Window));
        QPainter p(&pm);
        // The origin is in the hero's coordinates; taking off the body's position turns it into
        // the body's, which comes to (-24, -16).
        const QPoint shadowAt = hero_->shadowOrigin() - pos();
        p.drawPixmap(shadowAt, hero_->shadow());
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        // Clipping starts only after the background and shadow are drawn, so they stay visible
        // outside the rounded corners while the gradient and light keep within them.
        p.setClipPath(shape);
        QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
        fill.setColorAt(0.0, QColor::fromRgba(kOrange));
        fill.setColorAt(0.5, QColor::fromRgba(kGreen));
        fill.setColorAt(1.0, QColor::fromRgba(kDarkGreen));
        p.fillRect(rect(), fill);
        // A faint white light near the top-right corner.
        const QPointF centre(width() - 48.0, 12.0);
        // The light grows with the banner but never falls below 160: a height of 200 gives a
        // radius of 220, a height of 100 gives 160 rather than 110.
        const double radius = qMax(160.0, height() * 1.1);
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0.0, QColor(255, 255, 255, 0x2E));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.fillRect(rect(), glow);
        return pm;
    }

    ListPageHero* hero_;
    QPixmap background_;
};

ListPageHero::ListPageHero(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listPageHero"));
    auto* outer = new QVBoxLayout(this);
    // Leaves room inside this widget for the shadow, since a widget cannot paint beyond its own
    // rectangle.
    outer->setContentsMargins(kShadowMargins);
    outer->setSpacing(0);

    body_ = new Body(this, this);
    body_->setObjectName(QStringLiteral("listPageHeroBanner"));
    outer->addWidget(body_);

    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setSpacing(0);

    top_ = new QBoxLayout(QBoxLayout::TopToBottom);
    top_->setSpacing(kHeroGap);
    bodyLayout_->addLayout(top_);

    titleRow_ = new QWidget(body_);
    titleRowLayout_ = new QHBoxLayout(titleRow_);
    titleRowLayout_->setContentsMargins(0, 0, 0, 0);
    titleRowLayout_->setSpacing(14);

    auto* titleBlock = new QWidget(titleRow_);
    auto* titleBlockLayout = new QVBoxLayout(titleBlock);
    titleBlockLayout->setContentsMargins(0, 0, 0, 0);
    titleBlockLayout->setSpacing(4);
    title_ = new ClampedText(title, bold(AppTextStyles::titleLarge), titleBlock);
    title_->setObjectName(QStringLiteral("heroTitle"));
    title_->setColor(Qt::white);
    subtitle_ = new ClampedText(QString(), AppTextStyles::bodyMedium, titleBlock);
    subtitle_->setObjectName(QStringLiteral("heroSubtitle"));
    subtitle_->setColor(QColor(255, 255, 255, 0xDE));
    subtitle_->setMaxLines(4);
    subtitle_->hide();
    titleBlockLayout->addWidget(title_);
    titleBlockLayout->addWidget(subtitle_);
    titleRowLayout_->addWidget(titleBlock, 1, Qt::AlignVCenter);
    top_->addWidget(titleRow_);
    // Extra height, if the banner is ever given more than it asks for, goes below the content.
    bodyLayout_->addStretch(1);

    // Created after the title row so that it lies above it; rebuildStats raises it again after
    // adding a sibling.
    glow_ = new HeroGlowBorder(body_);
    applyDesktop();
}

void ListPageHero::setTitle(const QString& title) {
    title_->setText(title);
    relayout();
}

void ListPageHero::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
    relayout();
}

// Takes over the widget and deletes the one it replaces. Passing the current widget again must
// return early, or it would be deleted and then used. With a back button present it goes in at
// index 1, after the button.
void ListPageHero::setLeading(QWidget* leading) {
    if (leading_ == leading) {
        return;
    }
    delete leading_;
    leading_ = leading;
    if (leading_) {
        leading_->setParent(titleRow_);
        titleRowLayout_->insertWidget(back_ ? 1 : 0, leading_, 0, Qt::AlignVCenter);
        if (auto* box = qobject_cast<HeroIconBox*>(leading_)) {
            box->setDesktop(desktop_);
        }
    }
    relayout();
}

// An empty function removes the button. Replacing one function by another keeps the button, since
// its click handler reads onBack_ at the moment of the click and needs no new connection.
void ListPageHero::setOnBack(std::function<void()> onBack) {
    onBack_ = std::move(onBack);
    if (!onBack_) {
        delete back_;
        back_ = nullptr;
        relayout();
        return;
    }
    if (!back_) {
        const QString tip = AppLocalizations::current().twin(u"Retour", u"Back");
        back_ = new RoundIconButton(AppIcon::arrowBack, tip, titleRow_);
        back_->setObjectName(QStringLiteral("heroBack"));
        back_->setColor(Qt::white);
        connect(back_, &QAbstractButton::clicked, this, [this] {
            if (onBack_) {
                onBack_();
            }
        });
        // Index 0 pushes a leading widget that is already there to index 1, so the order is the
        // same whichever setter was called first.
        titleRowLayout_->insertWidget(0, back_, 0, Qt::AlignVCenter);
    }
    relayout();
}

void ListPageHero::setActions(QWidget* actions) {
    if (actions_ == actions) {
        return;
    }
    delete actionsStrip_;  // owns the previous actions
    actionsStrip_ = nullptr;
    actions_ = actions;
    if (actions_) {
        actionsStrip_ = new ScrollStrip(actions_, body_);
        actionsStrip_->setObjectName(QStringLiteral("heroActions"));
        top_->addWidget(actionsStrip_, 0);
    }
    relayout();
}

void ListPageHero::setStats(const QList<ListPageHeroStat>& stats) {
    stats_ = stats;
    // Builds the chips for the last known width; relayout builds them again only if the width
    // class has changed since.
    rebuildStats();
    relayout();
}

void ListPageHero::setDesktop(bool desktop) {
    if (desktop == desktop_) {
        return;
    }
    desktop_ = desktop;
    applyDesktop();
    relayout();
}

bool ListPageHero::leadingShown() const {
    return leading_ && !leading_->isHidden();
}

// Kept apart from setDesktop because the constructor needs these settings applied too, and
// setDesktop returns early when the value is unchanged.
void ListPageHero::applyDesktop() {
    bodyLayout_->setContentsMargins(paddingFor(desktop_));
    title_->setTextStyle(
        bold(desktop_ ? AppTextStyles::headlineMedium : AppTextStyles::titleLarge));
    subtitle_->setMaxLines(desktop_ ? 0 : 4);
    if (auto* box = qobject_cast<HeroIconBox*>(leading_)) {
        box->setDesktop(desktop_);
    }
}

// Replaces the whole statistics area, because the two arrangements use different layouts: wrapping
// chips on a wide banner, one scrolling line otherwise. With no statistics the area is absent, and
// so is the gap above it.
void ListPageHero::rebuildStats() {
    if (statsArea_) {
        bodyLayout_->removeWidget(statsArea_);
        delete statsArea_;
        statsArea_ = nullptr;
    }
    if (stats_.isEmpty()) {
        return;
    }
    statsArea_ = new QWidget(body_);
    statsArea_->setObjectName(QStringLiteral("heroStats"));
    auto* holder = new QVBoxLayout(statsArea_);
    holder->setContentsMargins(0, kHeroGap, 0, 0);
    auto* chips = new QWidget;
    if (statsWrap_) {
        auto* flow = new FlowLayout(chips, 8, 8);
        for (const ListPageHeroStat& stat : stats_) {
            flow->addWidget(new HeroStatChip(stat, chips));
        }
        holder->addWidget(chips);
    } else {
        auto* line = new QHBoxLayout(chips);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        for (const ListPageHeroStat& stat : stats_) {
            line->addWidget(new HeroStatChip(stat, chips));
        }
        line->addStretch(1);
        holder->addWidget(new ScrollStrip(chips, statsArea_));
    }
    // The last layout item is the stretch, so the area goes in just before it: with the top row
    // and the stretch present the count is 2 and the index 1.
    bodyLayout_->insertWidget(bodyLayout_->count() - 1, statsArea_);
    // A new child is stacked above its siblings, so the glow has to be brought back to the front.
    glow_->raise();
}

// Chooses the arrangement from the body's current width. The steps below can change the layout and
// so resize the body, whose resize handler calls this again; the flag makes such nested calls
// return at once.
void ListPageHero::relayout() {
    if (relayingOut_) {
        return;
    }
    relayingOut_ = true;
    const int width = body_->width();
    // Settled before the title row is measured below, because a hidden widget does not count in
    // the row's size hint.
    if (leading_) {
        leading_->setVisible(width >= kLeadingMinWidth);
    }
    const bool wide = width >= kWideMinWidth;
    // The chips are rebuilt only when the width crosses the limit, not on every step of a window
    // resize.
    if (wide != statsWrap_) {
        statsWrap_ = wide;
        rebuildStats();
    }
    bool inlineActions = false;
    // The actions sit beside the title only if both fit at their preferred widths with the gap
    // between. Desktop padding leaves 944 of 1000 pixels, so a 500 pixel title row allows actions
    // up to 428 wide; one pixel more stacks them.
    if (actionsStrip_ && wide) {
        const QMargins pad = paddingFor(desktop_);
        const int room = width - pad.left() - pad.right();
        inlineActions = titleRow_->sizeHint().width() + kHeroGap +
                            actionsStrip_->widget()->sizeHint().width() <=
                        room;
    }
    if (inlineActions != actionsInline_ || !actionsStrip_) {
        actionsInline_ = inlineActions;
    }
    top_->setDirection(actionsInline_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side the title takes the room the actions leave; stacked, nothing stretches.
    top_->setStretchFactor(titleRow_, actionsInline_ ? 1 : 0);
    if (actionsStrip_) {
        top_->setAlignment(actionsStrip_,
                           actionsInline_ ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignLeft);
    }
    relayingOut_ = false;
}

// The pixmap reaches 24 pixels beyond the banner on each side and is then moved down by 8, so it
// starts 24 to the left of the body and 16 above it.
QPoint ListPageHero::shadowOrigin() const {
    return body_->pos() + QPoint(-kShadowPad, -kShadowPad + kShadowDrop);
}

// Looks in the member first, then in the application's pixmap cache, and renders only when both
// miss. The result is larger than the banner by the padding on both sides: 848 x 248 for a banner
// of 800 x 200. The returned reference is to the member, so a later call after a resize changes
// what it shows.
const QPixmap& ListPageHero::shadow() {
    const QSize banner = body_->size();
    const QSize full(banner.width() + 2 * kShadowPad, banner.height() + 2 * kShadowPad);
    if (shadow_.size() == full) {
        return shadow_;
    }
    // Every banner of one size casts the same shadow: pages opened at the window's width share it.
    const QString key =
        QStringLiteral("korvane-hero-shadow-%1x%2").arg(full.width()).arg(full.height());
    if (QPixmapCache::find(key, &shadow_)) {
        return shadow_;
    }
    // Rendered at half size: the blur hides the difference and costs a quarter.
    const double half = 0.5;
    QImage image(full * half, QImage::Format_Alpha8);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // For an 800 pixel banner the half-size image is 424 wide; the shape starts at 15 and is
        // 394 wide, which leaves 15 on the right as well.
        p.setBrush(QColor(0, 0, 0, 0x55));
        // A little narrower than the banner, so that it shows mostly below it.
        p.drawRoundedRect(
            QRectF((kShadowPad + kShadowNarrowing) * half, kShadowPad * half,
                   (banner.width() - 2 * kShadowNarrowing) * half, banner.height() * half),
            kRadius * half, kRadius * half);
    }
    // The sigma is halved with the image, so the blur has its full width again once scaled up.
    blurImage(image, kShadowSigma * half);  // one channel: the shape's alpha
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        // SourceIn keeps the blurred alpha and replaces only the colour; a plain fill would cover
        // the whole rectangle.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), QColor(8, 79, 57));  // a dark-green shadow
    }
    shadow_ =
        QPixmap::fromImage(image.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, shadow_);
    return shadow_;
}

// Draws the part of the shadow that falls outside the body, which covers the rest with its own
// opaque picture. Before the body has a size there is nothing to cast one.
void ListPageHero::paintEvent(QPaintEvent*) {
    if (body_->size().isEmpty()) {
        return;
    }
    QPainter p(this);
    p.drawPixmap(shadowOrigin(), shadow());
}
