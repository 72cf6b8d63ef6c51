/*
 * Builds the card once in its constructor from three small painted widgets and two clamped texts;
 * afterwards only the connection chip changes, through setOnline. The name and the chip labels are
 * read back from the widgets that show them. The buttons do nothing by themselves: their clicks
 * leave the card as signals. The gradient behind it all is painted into a pixmap and reused until
 * the size or the pixel ratio changes.
 */
#include "features/users/presentation/widgets/settings_profile_card.h"

#include "core/theme/app_text_styles.h"
#include "features/users/presentation/settings_catalog.h"
#include "features/users/presentation/widgets/user_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/clamped_text.h"
#include "shared/components/hover_press_tracker.h"
#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kRadius = 16.0;

// Text, glyphs and washes over the brand's band, at `alpha`: the same in both themes, as the band.
QColor onBand(int alpha = 0xFF) {
    return ThemeColors::withAlpha(ThemeColors::island().onBand, alpha);
}

}  // namespace

// A small translucent pill on the gradient: an optional icon and a white label.
class SettingsProfileCard::Chip : public QWidget {
  public:
    explicit Chip(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The chip's size policy is fixed, so its width follows the text and icon only because
    // updateGeometry makes the layout read sizeHint again; update is needed as well, for a change
    // that keeps the size.
    void set(const QString& text, const QIcon& icon) {
        text_ = text;
        icon_ = icon;
        setToolTip(text);
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }

    QSize sizeHint() const override {
        const QFontMetrics metrics(labelFont());
        // Must match the steps of x in paintEvent. A label 60 wide asks for 10 + 60 + 10 = 80
        // pixels without an icon, and for 18 more, 98, with one.
        const int iconRoom = icon_.isNull() ? 0 : kIcon + 4;
        return {10 + iconRoom + metrics.horizontalAdvance(text_) + 10, metrics.height() + 8};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(onBand(0x33));
        // A radius of half the height rounds the ends fully.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        double x = 10;
        if (!icon_.isNull()) {
            AppIcons::paintTinted(p, icon_, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon),
                                  onBand());
            x += kIcon + 4;
        }
        p.setFont(labelFont());
        p.setPen(onBand());
        p.drawText(QRectF(x, 0, width() - x - 10, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text_);
    }

  private:
    static constexpr int kIcon = 14;

    QFont labelFont() const {
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        return font;
    }

    QString text_;
    QIcon icon_;
};

// A round translucent button holding a white glyph.
class SettingsProfileCard::CircleButton : public QAbstractButton {
  public:
    // The button shows no text, so the tooltip doubles as the name that screen readers announce.
    CircleButton(UserGlyph glyph, const QString& toolTip, QWidget* parent)
        : QAbstractButton(parent), glyph_(glyph), tracker_(new HoverPressTracker(this)) {
        setToolTip(toolTip);
        setAccessibleName(toolTip);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setFixedSize(40, 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        PillPainter::wash(p, QRectF(rect()), -1, onBand(), {0x26, 0x40, 0x59}, tracker_->state());
        // The 20 pixel glyph sits in the middle of the fixed 40 pixel button, with 10 on each
        // side.
        UserIcons::paint(p, glyph_, QRectF(10, 10, 20, 20), onBand());
    }

  private:
    UserGlyph glyph_;
    HoverPressTracker* tracker_;
};

// The initials in white on a translucent circle.
class SettingsProfileCard::InitialsCircle : public QWidget {
  public:
    InitialsCircle(const QString& initials, QWidget* parent)
        : QWidget(parent), initials_(initials) {
        setFixedSize(56, 56);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(onBand(0x80), 2));
        p.setBrush(onBand(0x33));
        // One pixel in, half the width of the pen, so that the outline's outer edge just touches
        // the widget's 56 pixels and is not cut off.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        QFont font = this->font();
        font.setPixelSize(20);
        font.setWeight(QFont::Bold);
        p.setFont(font);
        p.setPen(onBand());
        p.drawText(rect(), Qt::AlignCenter, initials_);
    }

  private:
    QString initials_;
};

// The widgets are children of the card, which deletes them; the nested layouts only arrange them.
// The initials are worked out once, in the initializer list, because the circle below needs them.
SettingsProfileCard::SettingsProfileCard(const QString& fullName, const QString& email,
                                         const QString& roleLabel, QWidget* parent)
    : QWidget(parent), initials_(SettingsCatalog::initials(fullName)) {
    setObjectName(QStringLiteral("settingsProfileCard"));
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 16, 20);
    row->setSpacing(16);
    row->addWidget(new InitialsCircle(initials_, this), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    // A copy, so that the heavier weight stays with this name and does not alter the shared style.
    TextStyle nameStyle = AppTextStyles::titleLarge;
    nameStyle.weight = 700;
    name_ = new ClampedText(fullName, nameStyle, this);
    name_->setObjectName(QStringLiteral("profileCardName"));
    name_->setColor(onBand());
    name_->setMaxLines(2);
    texts->addWidget(name_);
    auto* mail = new ClampedText(email, AppTextStyles::bodyMedium, this);
    mail->setObjectName(QStringLiteral("profileCardEmail"));
    mail->setColor(onBand(0xE0));
    mail->setMaxLines(1);
    texts->addWidget(mail);
    auto* chips = new QHBoxLayout;
    chips->setContentsMargins(0, 6, 0, 0);
    chips->setSpacing(8);
    role_ = new Chip(this);
    // The role chip has no icon: a null QIcon takes no room in the chip.
    role_->set(roleLabel, QIcon());
    connection_ = new Chip(this);
    chips->addWidget(role_);
    chips->addWidget(connection_);
    // The stretch takes the spare width, so the chips stay together on the left.
    chips->addStretch(1);
    texts->addLayout(chips);
    // Only the texts stretch, which keeps the circle at the left and the buttons at the right end.
    row->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    edit_ = new CircleButton(UserGlyph::edit, l10n.twin(u"Modifier mon profil", u"Edit my profile"),
                             this);
    edit_->setObjectName(QStringLiteral("editProfileButton"));
    signOut_ = new CircleButton(UserGlyph::logout, l10n.twin(u"Se déconnecter", u"Sign out"), this);
    signOut_->setObjectName(QStringLiteral("signOutButton"));
    // Signal to signal: whoever owns the card decides what editing and signing out mean.
    connect(edit_, &QAbstractButton::clicked, this, &SettingsProfileCard::editRequested);
    connect(signOut_, &QAbstractButton::clicked, this, &SettingsProfileCard::signOutRequested);
    buttons->addWidget(edit_);
    buttons->addWidget(signOut_);
    buttons->addStretch(1);
    row->addLayout(buttons);

    // online_ starts as true in the class, so it is turned to false first; setOnline(true) then
    // sees a change and gives the connection chip its first text and icon.
    online_ = false;
    setOnline(true);
}

void SettingsProfileCard::setOnline(bool online) {
    // The same state again costs nothing, unless the chip is still blank and has to be filled
    // whatever the flag says.
    if (online == online_ && !connection_->text().isEmpty()) {
        return;
    }
    online_ = online;
    const AppLocalizations& l10n = AppLocalizations::current();
    // The words come from the localizations current at this call, and the icon is made in the
    // band's own text colour.
    connection_->set(
        online ? l10n.twin(u"Connecté", u"Online") : l10n.twin(u"Hors ligne", u"Offline"),
        UserIcons::icon(online ? UserGlyph::cloudDone : UserGlyph::cloudOff, onBand()));
}

QString SettingsProfileCard::fullName() const {
    return name_->text();
}

QString SettingsProfileCard::roleLabel() const {
    return role_->text();
}

QString SettingsProfileCard::connectionLabel() const {
    return connection_->text();
}

// Frees the old background at once; the next paintEvent finds a null pixmap, whose size is empty,
// and draws a new one.
void SettingsProfileCard::resizeEvent(QResizeEvent* event) {
    background_ = QPixmap();
    QWidget::resizeEvent(event);
}

void SettingsProfileCard::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // Compared in device pixels, so a move to a screen with another ratio also redraws it: a card
    // of 400 by 120 needs 800 by 240 at a ratio of 2.
    if (background_.size() != size() * dpr) {
        background_ = QPixmap(size() * dpr);
        // Set before the painter opens, so that the drawing below can use the widget's own
        // coordinates at any ratio.
        background_.setDevicePixelRatio(dpr);
        // A new QPixmap holds undefined pixels, and the corners outside the rounded shape are
        // never painted over.
        background_.fill(Qt::transparent);
        QPainter bp(&background_);
        bp.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        const ColorScheme& brand = ThemeColors::island();
        gradient.setColorAt(0.0, ThemeColors::mix(brand.brandDeep, brand.primary, 0.4));
        gradient.setColorAt(1.0, brand.primary);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        bp.fillPath(shape, gradient);
        // A faint ring of light in the top-right corner.
        bp.setClipPath(shape);
        bp.setPen(Qt::NoPen);
        bp.setBrush(onBand(0x14));
        // The circle passes both edges and is cut by the clip: on a card 400 wide its centre is at
        // x = 370, and it would reach from 280 to 460.
        bp.drawEllipse(QPointF(width() - 30.0, 10.0), 90.0, 90.0);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
}

// Defined here because the header only declares CircleButton; the conversion to QAbstractButton
// needs the full class.
QAbstractButton* SettingsProfileCard::editButton() const {
    return edit_;
}

QAbstractButton* SettingsProfileCard::signOutButton() const {
    return signOut_;
}
