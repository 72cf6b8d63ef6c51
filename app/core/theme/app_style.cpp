/*
 * Draws and measures the application's widgets on top of Fusion. Qt calls the overrides with an
 * element, an option and often a widget; each override handles the cases it knows through the
 * helper functions before it and hands the rest to QProxyStyle. The helpers choose a look from
 * dynamic properties (role, variant, tone, chip, card and others) and from the scheme that the
 * palette's window colour implies. polish sets fonts, palettes and minimum heights once, so the
 * properties it reads must be set before it runs, while those read in painting count at the next
 * repaint.
 */
#include "core/theme/app_style.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"
#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace {

// drawCheckBox, drawRadio and pixelMetric share this side, so the drawn indicator fits the room
// the layout gives it.
constexpr int kBoxSize = 18;
constexpr int kSwitchWidth = 40;
constexpr int kSwitchHeight = 24;
constexpr int kFieldHeight = 48;
constexpr int kFieldInset = 12;  // border and padding before a field's text
constexpr int kArrowWidth = 32;  // a choice's drop-down arrow
constexpr int kStepperWidth = 28;
// Reported as the frame width of multi-line edits; it keeps the text clear of the border that
// drawField paints.
constexpr int kTextEditFrame = 8;

// Disabled controls keep their shape and fade to 38 %, as the rest of the theme does.
constexpr qreal kDisabledOpacity = 0.38;

// fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor ignores; the translucent
// colours below depend on it.
QColor token(QRgb rgba) {
    return QColor::fromRgba(rgba);
}

// A colour seen through a translucent white layer, as a state layer over a filled button.
QColor overlay(QRgb base, qreal whiteAmount) {
    const QColor c = QColor::fromRgba(base);
    const auto mix = [whiteAmount](int channel) {
        // Each channel moves towards 255 by the given share and is rounded. For primary's red,
        // 0x0B or 11, at 0.16: 11 + 244 × 0.16 + 0.5 = 50.54, so 50.
        return static_cast<int>(channel + (255 - channel) * whiteAmount + 0.5);
    };
    return {mix(c.red()), mix(c.green()), mix(c.blue())};
}

// The scheme of the surface a control sits on: its palette's window says which.
const ColorScheme& schemeOf(const QPalette& palette) {
    // Both schemes are built once, so the returned reference stays valid. A window lightness up to
    // 127 counts as dark, 128 and above as light.
    static const ColorScheme light = ColorScheme::light();
    static const ColorScheme dark = ColorScheme::dark();
    return palette.color(QPalette::Window).lightness() < 128 ? dark : light;
}

// The light scheme whatever the palette says, for parts that look the same in both themes, such as
// chips and menu items.
const ColorScheme& lightScheme() {
    static const ColorScheme light = ColorScheme::light();
    return light;
}

// A null widget and an unset property both read as an empty string, so callers can compare without
// checking first.
QString text(const QWidget* widget, const char* name) {
    return widget ? widget->property(name).toString() : QString();
}

// A null widget or an unset property counts as false.
bool flag(const QWidget* widget, const char* name) {
    return widget && widget->property(name).toBool();
}

bool isRole(const QWidget* widget, QLatin1String role) {
    return text(widget, "role") == role;
}

// The nearest ancestor that is a coloured bar (top bar or snack bar), if any.
const QWidget* barAround(const QWidget* widget) {
    // The walk starts at the parent, so a bar does not count as being around itself. It ends at
    // the window without testing it, so a bar that is itself a window is not found.
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w && !w->isWindow();
         w = w->parentWidget()) {
        const QString role = text(w, "role");
        if (role == QLatin1String("topBar") || role == QLatin1String("snackbar")) {
            return w;
        }
    }
    return nullptr;
}

const QWidget* widgetOf(const QPainter* painter) {
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    // A painter may also work on a pixmap or an image; the static cast is valid only after devType
    // has said that the device is a widget.
    return device && device->devType() == QInternal::Widget ? static_cast<const QWidget*>(device)
                                                            : nullptr;
}

// A snack bar inverts its page: near-black on the light theme, pale grey on the dark one.
QColor snackBackground(const QPalette& palette) {
    return token(schemeOf(palette).isDark ? AppColors::paleGrey : AppColors::nearBlack);
}

// Makes the same test as snackBackground and answers the opposite colour, so the two must be
// changed together or the text vanishes into its background.
QColor snackText(const QPalette& palette) {
    return token(schemeOf(palette).isDark ? AppColors::nearBlack : AppColors::paleGrey);
}

// Cards, dialogs, menus and surface="light" widgets are white in both themes.
bool isIsland(const QWidget* widget) {
    return flag(widget, "card") || qobject_cast<const QDialog*>(widget) ||
           text(widget, "surface") == QLatin1String("light");
}

// Unlike barAround, this tests the window too before it stops, because a dialog is both an island
// and a window. The widget must not be null.
bool islandAround(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (isIsland(w)) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

const QPalette& menuPalette() {
    // Built once from the light theme, so menus stay white while the page is dark. The highlight
    // is a pale fill, which is why the highlighted text has to be dark.
    static const QPalette palette = [] {
        QPalette p = AppTheme::lightTheme().palette;
        p.setColor(QPalette::Highlight, token(AppColors::offWhite));
        p.setColor(QPalette::HighlightedText, token(AppColors::nearBlack));
        p.setColor(QPalette::Base, token(AppColors::white));
        p.setColor(QPalette::Window, token(AppColors::white));
        return p;
    }();
    return palette;
}

void setFontOf(QWidget* widget, int pixels, int weight, qreal spacing) {
    QFont font = widget->font();
    // An unchanged font is left alone, so polishing a widget again does not set off another font
    // change and layout. The spacing type is compared too, since the same number means something
    // else as a percentage.
    if (font.pixelSize() == pixels && font.weight() == weight && font.letterSpacing() == spacing &&
        font.letterSpacingType() == QFont::AbsoluteSpacing) {
        return;
    }
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    widget->setFont(font);
}

enum class BandKind { none, glass, outlined, filled, icon };
// Declared ahead of its definition because polishFont needs it before the band buttons are
// described.
BandKind bandKind(const QWidget* w);

// The type each kind of widget is set in; a textStyle property comes last and wins.
void polishFont(QWidget* w) {
    const QString role = text(w, "role");
    // The first match decides, so the order matters: a chip that is a push button gets the chip's
    // 12 px, and a line edit with the codeDigit role gets 24 px instead of the fields' 14.
    if (flag(w, "chip")) {
        setFontOf(w, 12, 500, 0);
    } else if (qobject_cast<QPushButton*>(w)) {
        setFontOf(w, 14, 600, 0.5);
    } else if (bandKind(w) != BandKind::none) {
        setFontOf(w, 14, 600, 0);
    } else if (role == QLatin1String("codeDigit")) {
        setFontOf(w, 24, 700, 2);
    } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
               qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
               qobject_cast<QMenu*>(w) || role == QLatin1String("fieldLabel")) {
        setFontOf(w, 14, 400, qobject_cast<QTabBar*>(w) ? 0.5 : 0);
    } else if (role == QLatin1String("fieldError") || w->inherits("QTipLabel")) {
        // Qt's tool tip label is a private class, so it can be recognised by its class name only.
        setFontOf(w, 12, 400, 0);
    } else if (role == QLatin1String("dialogTitle")) {
        setFontOf(w, 22, 600, 0);
    } else if (qobject_cast<QLabel*>(w)) {
        // A label outside a bar keeps the font it has, and so does a top bar label without the
        // title role.
        const QWidget* bar = barAround(w);
        if (bar && isRole(bar, QLatin1String("topBar")) && role == QLatin1String("title")) {
            setFontOf(w, 20, 600, 0);
        } else if (bar && isRole(bar, QLatin1String("snackbar"))) {
            setFontOf(w, 14, 400, 0);
        }
    }
    const QString named = text(w, "textStyle");
    if (!named.isEmpty()) {
        // A name that byName does not know leaves the font chosen above in place.
        if (const auto style = AppTextStyles::byName(named)) {
            setFontOf(w, style->size, style->weight, style->letterSpacing);
        }
    }
}

// --- buttons -------------------------------------------------------------------------------

enum class ButtonKind { raised, outlined, text, fab, chip };

ButtonKind buttonKind(const QWidget* w) {
    // The chip flag wins over the variant. An unset or unknown variant ends up as raised, so a
    // plain push button gets the filled look.
    if (flag(w, "chip")) {
        return ButtonKind::chip;
    }
    const QString variant = text(w, "variant");
    if (variant == QLatin1String("outlined")) {
        return ButtonKind::outlined;
    }
    if (variant == QLatin1String("text")) {
        return ButtonKind::text;
    }
    return variant == QLatin1String("fab") ? ButtonKind::fab : ButtonKind::raised;
}

// The shape that fillShape paints, plus the colour for the text on it. A default-constructed
// QColor is invalid, and an invalid fill or border is not painted.
struct ButtonLook {
    QColor fill;
    QColor border;
    QColor ink;
    qreal radius = 8;
};

ButtonLook chipLook(const QStyleOption& o) {
    const bool checked = o.state & QStyle::State_On;
    ButtonLook look{token(AppColors::offWhite), token(AppColors::paleGrey),
                    token(AppColors::slate)};
    // A checked chip keeps its cream fill under the mouse; hovering or pressing changes an
    // unchecked chip only.
    if (checked) {
        look.fill = token(AppColors::cream);
        look.ink = lightScheme().onSecondaryContainer;
    } else if (o.state & (QStyle::State_MouseOver | QStyle::State_Sunken)) {
        look.fill = token(AppColors::paleGrey);
    }
    return look;
}

ButtonLook buttonLook(const QStyleOption& o, const QWidget* w) {
    const ColorScheme& s = schemeOf(o.palette);
    const bool enabled = o.state & QStyle::State_Enabled;
    // State_On is included, so a checked button keeps the pressed look after the mouse is
    // released.
    const bool pressed = o.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = o.state & QStyle::State_MouseOver;
    // 0x1F is 31 of 255, about 12 % opacity. 0x61 is 97 of 255, about 38 %, the same fade as
    // kDisabledOpacity.
    const QColor disabledFill = AppColors::withAlpha(s.onSurface, 0x1F);
    const QColor disabledText = AppColors::withAlpha(s.onSurface, 0x61);
    const ButtonKind kind = buttonKind(w);
    if (kind == ButtonKind::chip) {
        return chipLook(o);
    }
    if (kind == ButtonKind::raised || kind == ButtonKind::fab) {
        ButtonLook look;
        look.radius = kind == ButtonKind::fab ? 16 : 8;
        // Decided before the fill property is read, so a disabled error button looks like any
        // other disabled one.
        if (!enabled) {
            look.fill = disabledFill;
            look.ink = disabledText;
            return look;
        }
        look.ink = token(AppColors::white);
        if (text(w, "fill") == QLatin1String("error")) {
            const QColor red = token(AppColors::error);
            // darker(115) divides the colour's brightness by 1.15 and lighter(112) multiplies it
            // by 1.12. Pressed is tested first, because a pressed button is normally under the
            // mouse as well.
            look.fill = pressed ? red.darker(115) : hovered ? red.lighter(112) : red;
        } else {
            look.fill = pressed   ? overlay(AppColors::primary, 0.16)
                        : hovered ? overlay(AppColors::primary, 0.08)
                                  : token(AppColors::primary);
        }
        return look;
    }
    // Outlined and text buttons are drawn in their surface's accent, or its error colour.
    const bool danger = text(w, "tone") == QLatin1String("error");
    ButtonLook look;
    look.fill = pressed   ? AppColors::withAlpha(s.primary, 0x1F)
                : hovered ? AppColors::withAlpha(s.primary, 0x14)
                          : Qt::transparent;
    look.ink = !enabled ? disabledText : danger ? s.error : s.primary;
    // A text button leaves the border invalid, so fillShape gives it no outline.
    if (kind == ButtonKind::outlined) {
        look.border = !enabled ? disabledFill : danger ? s.error : s.outline;
    }
    if (!enabled) {
        // Comes last so that it also removes a hover or pressed tint chosen above.
        look.fill = Qt::transparent;
    }
    return look;
}

void fillShape(QPainter& p, const QRectF& rect, const ButtonLook& look) {
    // Qt goes on painting with the same painter, so pen, brush and hint are put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(look.border.isValid() && look.border.alpha() > 0 ? QPen(look.border, 1.0)
                                                              : QPen(Qt::NoPen));
    p.setBrush(look.fill.isValid() ? QBrush(look.fill) : QBrush(Qt::NoBrush));
    // A 1 px pen is centred on its path. Moving the path in by half a pixel keeps the whole line
    // inside the rectangle and sharp on the pixel grid; without a border the fill uses the full
    // rectangle.
    const qreal inset = look.border.isValid() ? 0.5 : 0.0;
    p.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), look.radius, look.radius);
    p.restore();
}

// A ring around the control that has the keyboard's focus (a mouse click shows none).
void drawFocusRing(QPainter& p, const QStyleOption& o, qreal radius) {
    if (!(o.state & QStyle::State_HasFocus) || !(o.state & QStyle::State_KeyboardFocusChange)) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // 0xCC is 204 of 255, so the ring shows the secondary colour at 80 %.
    p.setPen(QPen(AppColors::withAlpha(schemeOf(o.palette).secondary, 0xCC), 2.0));
    p.setBrush(Qt::NoBrush);
    // Half of the 2 px pen lies outside the path, so the path is moved in by 1 to keep the ring
    // from being cut off at the control's edge.
    p.drawRoundedRect(QRectF(o.rect).adjusted(1, 1, -1, -1), radius, radius);
    p.restore();
}

QSize buttonSize(const QSize& contents, const QWidget* w) {
    switch (buttonKind(w)) {
        case ButtonKind::chip:
            // 13 px on each side and 5 above and below a line of at least 22: contents of 60 × 16
            // become 86 × 32.
            return {contents.width() + 26, std::max(contents.height(), 22) + 10};
        case ButtonKind::outlined:
            // 24 px of padding and 1 px of border on each side make the 50; the 2 px added to the
            // height are the border again.
            return {contents.width() + 50, std::max(contents.height() + 2, 48)};
        case ButtonKind::text:
            return {contents.width() + 24, std::max(contents.height(), 40)};
        case ButtonKind::fab:
            // An icon up to 24 px wide gives 24 + 32 = 56, so the button is a 56 px square; wider
            // contents stretch it sideways.
            return {std::max(contents.width(), 24) + 32, std::max(contents.height(), 56)};
        case ButtonKind::raised:
            break;
    }
    return {contents.width() + 48, std::max(contents.height(), 48)};
}

// Tool buttons on a coloured band (a hero's banner): white glass, a white outline, the orange
// fill of the band's main action, or a bare icon.
BandKind bandKind(const QWidget* w) {
    // Only tool buttons can be band buttons. A push button with one of these variants goes through
    // buttonKind, where it counts as raised.
    if (!qobject_cast<const QToolButton*>(w)) {
        return BandKind::none;
    }
    const QString variant = text(w, "variant");
    if (variant == QLatin1String("glass")) {
        return BandKind::glass;
    }
    if (variant == QLatin1String("bandOutlined")) {
        return BandKind::outlined;
    }
    if (variant == QLatin1String("bandFilled")) {
        return BandKind::filled;
    }
    return variant == QLatin1String("bandIcon") ? BandKind::icon : BandKind::none;
}

ButtonLook bandLook(BandKind kind, const QStyleOption& o) {
    const bool enabled = o.state & QStyle::State_Enabled;
    // Masked by enabled, so a disabled band button does not brighten under the mouse.
    const bool hovered = enabled && (o.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    const auto white = [](int alpha) {
        return token(AppColors::withAlpha(AppColors::white, alpha));
    };
    // The starting point for all kinds is no fill, no border, white ink and a radius of 10; each
    // case below changes what differs.
    ButtonLook look{Qt::transparent, {}, token(AppColors::white), 10};
    switch (kind) {
        case BandKind::glass:
            // These alphas are decimal: 46 of 255 is about 18 % white, and 70 under the mouse
            // about 27 %.
            look.fill = white(hovered ? 70 : 46);
            look.border = white(90);
            look.ink = enabled ? token(AppColors::white) : white(150);
            break;
        case BandKind::outlined:
            look.fill = hovered ? white(36) : QColor(Qt::transparent);
            look.border = white(enabled ? 150 : 80);
            look.ink = enabled ? token(AppColors::white) : white(140);
            break;
        case BandKind::filled: {
            const QColor orange = token(AppColors::secondary);
            look.fill = !enabled ? orange.darker(130) : hovered ? orange.lighter(110) : orange;
            look.ink = enabled ? token(AppColors::white) : white(160);
            break;
        }
        case BandKind::icon:
            look.fill = hovered ? white(46) : QColor(Qt::transparent);
            // With a 24 px icon and the 8 px around it the button is 40 px wide, so a radius of 20
            // makes its fill a circle.
            look.radius = 20;
            break;
        case BandKind::none:
            break;
    }
    return look;
}

// A push button's palette carries the colour its text is drawn in (features colour icons and
// text they paint themselves from it): set when polished and whenever its palette changes, as
// the surface under it does with the theme.
void inkButton(QPushButton* button) {
    // A button without text of its own is a frame for other widgets (a detail's row), which take
    // its foreground role: they keep the page's text colour.
    if (button->text().isEmpty()) {
        return;
    }
    QStyleOptionButton option;
    option.initFrom(button);
    // initFrom copied the button's state of this moment, which must not end up in the palette. The
    // ink is worked out once as if the button were enabled, unhovered and unchecked, and once as
    // if it were disabled.
    option.state |= QStyle::State_Enabled;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
    // The scheme comes from the Window role. The palette set below carries ButtonText only, so the
    // button's own ink does not influence which scheme is picked next time.
    const QColor ink = buttonLook(option, button).ink;
    option.state &= ~QStyle::State_Enabled;
    const QColor off = buttonLook(option, button).ink;
    const QPalette& current = button->palette();
    // setPalette below sends a PaletteChange event, which leads back here through eventFilter.
    // This test then finds the colours in place and ends the loop.
    if (current.color(QPalette::Active, QPalette::ButtonText) == ink &&
        current.color(QPalette::Inactive, QPalette::ButtonText) == ink &&
        current.color(QPalette::Disabled, QPalette::ButtonText) == off) {
        return;
    }
    // Only the text roles become the button's own: a copy of its palette would hold every role
    // and no longer follow the theme.
    QPalette inked;
    inked.setColor(QPalette::Active, QPalette::ButtonText, ink);
    inked.setColor(QPalette::Inactive, QPalette::ButtonText, ink);
    inked.setColor(QPalette::Disabled, QPalette::ButtonText, off);
    button->setPalette(inked);
}

int minimumHeightOf(const QWidget* w) {
    // The same heights as in buttonSize: 32, 40, 56 and 48. Change them together, or the minimum
    // and the preferred height drift apart.
    if (qobject_cast<const QPushButton*>(w)) {
        switch (buttonKind(w)) {
            case ButtonKind::chip:
                return 32;
            case ButtonKind::text:
                return 40;
            case ButtonKind::fab:
                return 56;
            default:
                return 48;
        }
    }
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    // Line edits without a frame are left out: the editor inside a combo box or spin box has none
    // and must fit within the height of its field.
    if ((edit && edit->hasFrame()) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w)) {
        return kFieldHeight;
    }
    // Zero means no floor, because polish raises the minimum height only when the floor is greater
    // than the present one.
    return 0;
}

// --- fields --------------------------------------------------------------------------------

void drawField(QPainter& p, const QRect& rect, const QStyleOption& o, const QWidget* w) {
    const ColorScheme& s = schemeOf(o.palette);
    const bool enabled = o.state & QStyle::State_Enabled;
    const bool focused = enabled && (o.state & QStyle::State_HasFocus);
    QColor border = enabled ? AppColors::withAlpha(s.outline, 0x80) : s.outline;
    // An error beats focus for the colour, while the width below still follows focus: a focused
    // field in error gets a 2 px red border.
    if (flag(w, "error") && enabled) {
        border = token(AppColors::error);
    } else if (focused) {
        border = s.primary;
    }
    if (text(w, "variant") == QLatin1String("search")) {
        // The header's search: a faint wash of the text colour, no border.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::withAlpha(s.onSurface, 12));
        p.drawRoundedRect(QRectF(rect), 12, 12);
        p.restore();
        return;
    }
    const qreal width = focused ? 2.0 : 1.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border, width));
    // At half strength the dark container would hardly stand out from the dark page.
    p.setBrush(AppColors::withAlpha(s.surfaceContainerHighest, s.isDark ? 0xFF : 0x80));
    // Half the pen lies outside its path, so the path moves in by 1 for the focused border and by
    // 0.5 for the normal one. The outer edge stays on rect, and the field does not seem to grow
    // when it takes focus.
    const qreal inset = width / 2;
    p.drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 8, 8);
    p.restore();
}

// A small chevron, pointing down or up, centred in `area`.
void drawChevron(QPainter& p, const QRect& area, bool up, const QColor& colour, qreal width) {
    const qreal half = width / 2;
    const qreal rise = width / 2;
    const QPointF c = QRectF(area).center();
    QPainterPath path;
    // For a width of 10 the rise is 5. Pointing down, the ends lie 2.5 above the centre and the
    // tip 2.5 below it; pointing up swaps the two, so the arrow stays centred.
    const qreal tip = up ? c.y() - rise / 2 : c.y() + rise / 2;
    const qreal ends = up ? c.y() + rise / 2 : c.y() - rise / 2;
    path.moveTo(c.x() - half, ends);
    path.lineTo(c.x(), tip);
    path.lineTo(c.x() + half, ends);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

// Takes enabled apart from the option's state, since one arrow of a spin box can be off at its
// limit while the box itself is enabled.
QColor chevronColour(const QStyleOption& o, bool enabled) {
    const ColorScheme& s = schemeOf(o.palette);
    return enabled ? s.onSurfaceVariant : AppColors::withAlpha(s.onSurface, 0x61);
}

// The two multi-line edits have no text base class in common below QAbstractScrollArea, hence the
// two casts. Null gives false.
bool isTextEdit(const QWidget* w) {
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// --- surfaces drawn behind a widget's own painting -----------------------------------------

bool paintsSurface(const QWidget* w) {
    // Three places rely on this answer: polish asks Qt for a styled background, drawPrimitive
    // paints it under PE_Widget, and drawControl then skips the frame. A new kind of surface must
    // be added both here and in drawSurface.
    if (!w) {
        return false;
    }
    const QString role = text(w, "role");
    return flag(w, "card") || w->property("wash").isValid() || role == QLatin1String("topBar") ||
           role == QLatin1String("snackbar") || role == QLatin1String("divider") ||
           (flag(w, "chip") && qobject_cast<const QLabel*>(w)) ||
           (qobject_cast<const QDialog*>(w) && flag(w, "outlined"));
}

void drawSurface(QPainter& p, const QStyleOption& o, const QWidget* w) {
    const QRectF r(o.rect);
    const QString role = text(w, "role");
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // One surface is drawn per widget, and the first match wins: a role beats card, card beats
    // chip, chip beats wash, and the dialog outline comes last.
    if (role == QLatin1String("topBar")) {
        p.fillRect(o.rect, token(AppColors::secondary));
        if (flag(w, "elevated")) {
            // QRect's bottom() is the last row inside the rectangle, so this 1 px line lies within
            // the bar. 0x1F is about 12 % black.
            p.fillRect(QRect(o.rect.left(), o.rect.bottom(), o.rect.width(), 1),
                       token(AppColors::withAlpha(AppColors::black, 0x1F)));
        }
    } else if (role == QLatin1String("snackbar")) {
        p.setPen(Qt::NoPen);
        p.setBrush(snackBackground(o.palette));
        p.drawRoundedRect(r, 8, 8);
    } else if (role == QLatin1String("divider")) {
        p.fillRect(o.rect, schemeOf(o.palette).outlineVariant);
    } else if (flag(w, "card")) {
        const bool failed = text(w, "tint") == QLatin1String("error");
        // The border is translucent: 0x40 shows the error red at 25 %, and 0x4D shows light grey
        // at about 30 %.
        p.setPen(QPen(failed ? token(AppColors::withAlpha(AppColors::error, 0x40))
                             : token(AppColors::withAlpha(AppColors::lightGrey, 0x4D)),
                      1.0));
        p.setBrush(failed ? token(0xFFFDECEA) : token(AppColors::white));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    } else if (flag(w, "chip")) {
        const ButtonLook look = chipLook(o);
        p.setPen(QPen(look.border, 1.0));
        p.setBrush(look.fill);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    } else if (const QVariant wash = w->property("wash"); wash.isValid()) {
        // A box tinted in a colour of its own, its edge in another where given.
        const QColor edge = w->property("washEdge").value<QColor>();
        // A missing washEdge property converts to an invalid colour, which means no outline.
        p.setPen(edge.isValid() ? QPen(edge, 1.0) : QPen(Qt::NoPen));
        p.setBrush(wash.value<QColor>());
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    } else if (qobject_cast<const QDialog*>(w)) {
        // Only a dialog with the outlined flag gets this far, because paintsSurface turns the
        // others away. The brush is empty, so the window's own background stays visible.
        p.setPen(QPen(token(AppColors::lightGrey), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.restore();
}

// The colour a label's text takes from its properties; invalid where the palette decides.
QColor labelInk(const QLabel* label, const QPalette& palette) {
    // Inside a bar the bar alone decides, and the label's own tone and role are ignored: the
    // page's colours might not be readable on the bar.
    if (const QWidget* bar = barAround(label)) {
        return isRole(bar, QLatin1String("topBar")) ? token(AppColors::white) : snackText(palette);
    }
    const ColorScheme& s = schemeOf(palette);
    const QString tone = text(label, "tone");
    if (!tone.isEmpty()) {
        // These names go through the scheme's tone function; the names tested after the loop are
        // plain colours of the scheme.
        static const std::pair<const char*, Tone> tones[] = {
            {"neutral", Tone::neutral}, {"info", Tone::info},     {"warning", Tone::warning},
            {"caution", Tone::caution}, {"accent", Tone::accent}, {"progress", Tone::progress},
            {"success", Tone::success}, {"strong", Tone::strong}, {"danger", Tone::danger},
        };
        for (const auto& [name, value] : tones) {
            if (tone == QLatin1String(name)) {
                return s.tone(value);
            }
        }
        if (tone == QLatin1String("primary")) {
            return s.primary;
        }
        if (tone == QLatin1String("secondary")) {
            return s.secondary;
        }
        if (tone == QLatin1String("muted")) {
            return s.onSurfaceVariant;
        }
        if (tone == QLatin1String("error")) {
            return s.error;
        }
        if (tone == QLatin1String("faint")) {
            return s.faint;
        }
    }
    // Reached without a tone, or with one that matched no name above, so an unknown tone falls
    // back to the role's colour.
    const QString role = text(label, "role");
    if (role == QLatin1String("fieldLabel")) {
        return s.onSurfaceVariant;
    }
    if (role == QLatin1String("fieldError")) {
        return s.error;
    }
    if (flag(label, "chip")) {
        // A chip's fill is light in both themes, so its text takes a fixed dark grey instead of a
        // scheme colour.
        return token(AppColors::slate);
    }
    return {};
}

// --- check boxes, radio buttons, switches --------------------------------------------------

// An empty box or ring is outlined in its label's muted colour: the dark scheme's where the label
// is light (the dark page), the light scheme's where it is dark (the light page, cards, dialogs).
QColor outlineOf(const QStyleOption& option) {
    static const QColor onLight = ColorScheme::light().onSurfaceVariant;
    static const QColor onDark = ColorScheme::dark().onSurfaceVariant;
    const bool darkSurface =
        option.palette.color(QPalette::Active, QPalette::Text).lightness() >= 128;
    return darkSurface ? onDark : onLight;
}

// A square of the indicator's size, centred in the rectangle the style was given.
QRectF centredSquare(const QRect& rect, int size) {
    // The square shrinks when the rectangle is smaller than the wanted size: in a 40 × 16
    // rectangle with size 18 the side is 16, and the square starts 12 px from the left.
    const qreal side = std::min({rect.width(), rect.height(), size}) * 1.0;
    return {rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side,
            side};
}

void drawCheckBox(const QStyleOption& option, QPainter& p) {
    // One pixel stays free on each side, so the usual 18 px square holds a 16 px box.
    const QRectF box = centredSquare(option.rect, kBoxSize).adjusted(1, 1, -1, -1);
    const bool ticked = option.state & QStyle::State_On;
    // Qt sets this state for a half-checked box, which gets a dash instead of a tick.
    const bool partial = option.state & QStyle::State_NoChange;
    if (ticked || partial) {
        p.setPen(Qt::NoPen);
        p.setBrush(token(AppColors::primary));
        p.drawRoundedRect(box, 4, 4);
        QPen mark(token(AppColors::white), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(mark);
        p.setBrush(Qt::NoBrush);
        const qreal w = box.width();
        const qreal h = box.height();
        if (partial) {
            p.drawLine(QPointF(box.left() + w * 0.25, box.center().y()),
                       QPointF(box.right() - w * 0.25, box.center().y()));
        } else {
            QPainterPath tick;
            // The corners are fractions of the box, so the tick scales with it. In the 16 px box
            // they lie at about (3.5, 8.3), (6.7, 11.5) and (12.5, 4.8) from the top left.
            tick.moveTo(box.left() + w * 0.22, box.top() + h * 0.52);
            tick.lineTo(box.left() + w * 0.42, box.top() + h * 0.72);
            tick.lineTo(box.left() + w * 0.78, box.top() + h * 0.30);
            p.drawPath(tick);
        }
        return;
    }
    p.setPen(QPen(outlineOf(option), 2.0));
    p.setBrush(Qt::NoBrush);
    // Moved in by half the 2 px pen, so the outline's outer edge covers the same 16 px as the
    // filled box and nothing jumps when it is ticked. The radius goes from 4 to 3 to fit the
    // smaller path.
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
}

void drawRadio(const QStyleOption& option, QPainter& p) {
    const QRectF box = centredSquare(option.rect, kBoxSize).adjusted(1, 1, -1, -1);
    const bool selected = option.state & QStyle::State_On;
    const QColor colour = selected ? token(AppColors::primary) : outlineOf(option);
    p.setPen(QPen(colour, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The last two arguments are radii, so a quarter of the 16 px box gives a dot 8 px wide.
        p.drawEllipse(box.center(), box.width() * 0.25, box.height() * 0.25);
    }
}

void drawSwitch(const QStyleOption& option, QPainter& p) {
    const bool on = option.state & QStyle::State_On;
    // The switch is centred at a fixed 40 × 24 whatever rectangle it is given; pixelMetric reports
    // the same size, so the two normally match.
    const QRectF area(option.rect.x() + (option.rect.width() - kSwitchWidth) / 2.0,
                      option.rect.y() + (option.rect.height() - kSwitchHeight) / 2.0, kSwitchWidth,
                      kSwitchHeight);
    const qreal trackHeight = 14;
    // The track is 40 − 6 = 34 px wide and 14 high. The 20 px thumb is taller and stands out by 3
    // px above and below.
    const QRectF track(area.left() + 3, area.center().y() - trackHeight / 2, area.width() - 6,
                       trackHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(token(on ? AppColors::mint : AppColors::paleGrey));
    p.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);

    const qreal thumb = 20;
    // QRectF's right() is left plus width, unlike QRect's. Counted from the left of the area, the
    // thumb starts at 1 when off and at 40 − 20 − 1 = 19 when on, so 1 px stays free at either
    // end.
    const qreal x = on ? area.right() - thumb - 1 : area.left() + 1;
    p.setBrush(token(on ? AppColors::primary : AppColors::slate));
    p.drawEllipse(QRectF(x, area.center().y() - thumb / 2, thumb, thumb));
}

// --- menus -----------------------------------------------------------------------------------

void drawMenuItem(const QStyleOptionMenuItem& item, QPainter& p) {
    const QRect r = item.rect;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        p.fillRect(QRect(r.left(), r.center().y(), r.width(), 1), token(AppColors::paleGrey));
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool selected = enabled && (item.state & QStyle::State_Selected);
    // The row is filled in both cases, since white is also what removes an earlier highlight.
    p.fillRect(r, selected ? token(AppColors::offWhite) : token(AppColors::white));
    const QColor ink =
        enabled ? token(AppColors::nearBlack) : AppColors::withAlpha(lightScheme().onSurface, 0x61);
    // x moves right as the leading column is filled: a margin of 16, then 18 for a tick or icon
    // and 12 of gap, so a label after an icon starts at 46.
    int x = r.left() + 16;
    const int iconSide = 18;
    // The tick takes the icon's place: a checked item that also has an icon shows the tick alone.
    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
        QPainterPath tick;
        const QRectF box(x, r.center().y() - iconSide / 2.0, iconSide, iconSide);
        tick.moveTo(box.left() + 3, box.center().y());
        tick.lineTo(box.left() + 7, box.bottom() - 4);
        tick.lineTo(box.right() - 3, box.top() + 4);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(token(AppColors::primary), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(tick);
        p.restore();
        x += iconSide + 12;
    } else if (!item.icon.isNull()) {
        // Asking for the device's pixel ratio keeps the icon sharp on a scaled screen, while it
        // still takes up 18 logical pixels.
        const QPixmap pixmap =
            item.icon.pixmap(QSize(iconSide, iconSide), p.device()->devicePixelRatioF(),
                             enabled ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(x, r.center().y() - iconSide / 2, pixmap);
        x += iconSide + 12;
    } else if (item.maxIconWidth > 0) {
        // maxIconWidth is the widest icon in the whole menu. An item without a tick or icon still
        // leaves that column free, so its label lines up with the others.
        x += std::min(item.maxIconWidth, iconSide) + 12;
    }
    QString label = item.text;
    QString shortcut;
    // Qt passes label and shortcut as one string with a tab between them; the part after the tab
    // is drawn at the right edge. Without a tab the whole string is the label.
    if (const qsizetype tab = label.indexOf(u'\t'); tab >= 0) {
        shortcut = label.mid(tab + 1);
        label.truncate(tab);
    }
    p.save();
    p.setPen(ink);
    p.setFont(item.font);
    // The text ends 24 px before the right edge. That margin also holds the submenu arrow, which
    // is centred 14 px from the edge.
    const QRect textArea(x, r.top(), r.right() - 24 - x, r.height());
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, label);
    if (!shortcut.isEmpty()) {
        p.drawText(textArea, Qt::AlignVCenter | Qt::AlignRight, shortcut);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        QPainterPath arrow;
        const QPointF c(r.right() - 14, r.center().y());
        arrow.moveTo(c.x() - 2, c.y() - 4);
        arrow.lineTo(c.x() + 2, c.y());
        arrow.lineTo(c.x() - 2, c.y() + 4);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.6));
        p.drawPath(arrow);
    }
    p.restore();
}

// --- tabs, scroll bars, progress -----------------------------------------------------------

void drawTabShape(const QStyleOptionTab& tab, QPainter& p) {
    const ColorScheme& s = schemeOf(tab.palette);
    if ((tab.state & QStyle::State_MouseOver) && (tab.state & QStyle::State_Enabled)) {
        p.fillRect(tab.rect, AppColors::withAlpha(s.primary, 0x14));
    }
    if (tab.state & QStyle::State_Selected) {
        // bottom() is the last row inside the rectangle, so a line starting one row higher covers
        // the tab's two lowest rows.
        p.fillRect(QRect(tab.rect.left(), tab.rect.bottom() - 1, tab.rect.width(), 2), s.primary);
    }
}

void drawTabLabel(const QStyleOptionTab& tab, QPainter& p, const QWidget* w) {
    const ColorScheme& s = schemeOf(tab.palette);
    const bool selected = tab.state & QStyle::State_Selected;
    // polishFont set its font on the tab bar itself, so that one is preferred; the painter's font
    // serves when no widget is passed.
    QFont font = w ? w->font() : p.font();
    if (selected) {
        font.setWeight(QFont::DemiBold);
    }
    p.save();
    p.setFont(font);
    p.setPen(!(tab.state & QStyle::State_Enabled) ? AppColors::withAlpha(s.onSurface, 0x61)
             : selected                           ? s.primary
                                                  : s.onSurfaceVariant);
    // 16 px on each side is half of the 32 that pixelMetric reports as PM_TabBarTabHSpace; the two
    // have to change together.
    QRect area = tab.rect.adjusted(16, 0, -16, 0);
    if (!tab.icon.isNull()) {
        const QSize side = tab.iconSize.isValid() ? tab.iconSize : QSize(18, 18);
        tab.icon.paint(&p, QRect(area.left(), area.center().y() - side.height() / 2, side.width(),
                                 side.height()));
        area.setLeft(area.left() + side.width() + 8);
    }
    p.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, tab.text);
    p.restore();
}

QRect scrollSlider(const QStyleOptionSlider& bar, int minLength) {
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    const int range = bar.maximum - bar.minimum;
    int sliderLength = length;
    // Without a range there is nothing to scroll, and the slider keeps the full length. The test
    // also keeps the division below away from a zero range.
    if (range > 0) {
        // The slider takes the visible share of the content. With a length of 200, a range of 300
        // and a page of 100 it is 100 × 200 / 400 = 50 px. The product is made in 64 bits because
        // page times length can exceed an int.
        sliderLength =
            static_cast<int>(static_cast<qint64>(bar.pageStep) * length / (range + bar.pageStep));
        // std::clamp needs a lower bound that is not above the upper one, so the minimum is itself
        // capped at the length: a 20 px bar with a minimum of 32 gets a 20 px slider.
        sliderLength = std::clamp(sliderLength, std::min(minLength, length), length);
    }
    // The start moves over the free part only. In the example above that is 200 − 50 = 150 px, so
    // a position of 150 in a range from 0 to 300 starts at 75.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - sliderLength, bar.upsideDown);
    return horizontal
               ? QRect(bar.rect.left() + start, bar.rect.top(), sliderLength, bar.rect.height())
               : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), sliderLength);
}

void drawScrollBar(const QStyleOptionSlider& bar, QPainter& p, const QRect& slider) {
    // With nothing to scroll the bar stays empty, although scrollSlider answers a slider of full
    // length in that case.
    if (bar.maximum <= bar.minimum) {
        return;
    }
    const ColorScheme& s = schemeOf(bar.palette);
    // The slider itself must be the active part: hovering over the groove leaves it at 0x4D, about
    // 30 %, while hovering over or dragging the slider raises it to 0x80, about 50 %.
    const bool active = (bar.activeSubControls & QStyle::SC_ScrollBarSlider) &&
                        (bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::withAlpha(s.onSurfaceVariant, active ? 0x80 : 0x4D));
    p.drawRoundedRect(QRectF(slider), 3, 3);
    p.restore();
}

void drawProgress(const QStyleOptionProgressBar& bar, QPainter& p) {
    const QRectF track(bar.rect);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(token(AppColors::mint));
    p.drawRoundedRect(track, 2, 2);
    // Widened before the subtraction, so that a very low minimum and a very high maximum do not
    // overflow an int.
    const qint64 range = static_cast<qint64>(bar.maximum) - bar.minimum;
    qreal share = 0.3;  // a busy bar (no range) shows a part
    if (range > 0) {
        // 25 in a range from 0 to 100 gives 0.25, which is 50 px of a 200 px track. Progress below
        // the minimum is clamped to 0, and then no filled part is drawn.
        share = std::clamp(static_cast<qreal>(bar.progress - bar.minimum) / range, 0.0, 1.0);
    }
    if (share > 0) {
        p.setBrush(token(AppColors::primary));
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * share, track.height()),
                          2, 2);
    }
    p.restore();
}

}  // namespace

// Fusion looks the same on each platform, so what is not drawn here is predictable too.
// QProxyStyle takes ownership of the created style.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// A switch is an ordinary check box whose variant property says so. pixelMetric and drawPrimitive
// both ask here, so its size and its drawing change together.
bool AppStyle::isSwitch(const QWidget* widget) {
    return widget && widget->property("variant").toString() == QLatin1String("switch");
}

void AppStyle::polish(QWidget* w) {
    // The base style goes first, so that the settings below win over its own.
    QProxyStyle::polish(w);
    if (!w) {
        return;
    }
    // WA_SetPalette means that the widget already has a palette of its own, which is not replaced
    // here. The light palette set on an island also reaches its children, as palettes are
    // inherited.
    if (isIsland(w) && !w->testAttribute(Qt::WA_SetPalette)) {
        w->setPalette(AppTheme::lightTheme().palette);
    } else if (w->style() != this && islandAround(w)) {
        // A style sheet gives each widget under it a palette of its own, so the island's no
        // longer reaches it: it takes the light roles itself.
        w->setPalette(AppTheme::lightTheme().palette);
    }
    // The popup container of a combo box is a private Qt class, recognised by name. This runs
    // after the island branches, so the menu palette replaces one they have set.
    if (qobject_cast<QMenu*>(w) || w->inherits("QComboBoxPrivateContainer")) {
        w->setPalette(menuPalette());
    }
    if (isRole(w, QLatin1String("topBar"))) {
        // Only the roles set here become the bar's own: the rest still follow the theme.
        QPalette onBar;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
            onBar.setColor(role, token(AppColors::white));
        }
        w->setPalette(onBar);
    }
    if (paintsSurface(w)) {
        // This attribute makes Qt ask the style for PE_Widget as the widget's background, and that
        // is where drawPrimitive paints the surface.
        w->setAttribute(Qt::WA_StyledBackground, true);
    }
    if (auto* frame = qobject_cast<QFrame*>(w)) {
        // A divider may be a QFrame or a plain widget. The role is tested here and again in the
        // else branch, so both kinds end up 1 px high.
        if (frame->frameShape() == QFrame::HLine || isRole(w, QLatin1String("divider"))) {
            frame->setFixedHeight(1);
        } else if (frame->frameShape() == QFrame::VLine) {
            frame->setFixedWidth(1);
        }
    } else if (isRole(w, QLatin1String("divider"))) {
        w->setFixedHeight(1);
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && flag(w, "chip")) {
        // The same 13 and 5 px that buttonSize puts around a chip's contents, so a chip label and
        // a chip button have matching padding.
        label->setContentsMargins(13, 5, 13, 5);
    }
    if (isTextEdit(w)) {
        // The field's fill, drawn with its frame, shows through the text.
        static_cast<QAbstractScrollArea*>(w)->viewport()->setAutoFillBackground(false);
    }
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        bar->setDrawBase(false);
    }
    if (auto* progress = qobject_cast<QProgressBar*>(w)) {
        // The bar is 4 px high, as sizeFromContents sets it, which leaves no room for a
        // percentage.
        progress->setTextVisible(false);
    }
    polishFont(w);
    // The height a control keeps even where its layout is short of room, as buttons and fields
    // have always had; a widget held lower by its page keeps its own.
    if (const int floor = minimumHeightOf(w);
        floor > w->minimumHeight() && w->maximumHeight() >= floor) {
        w->setMinimumHeight(floor);
    }
    // A button under a style sheet of its own takes its colours from that sheet.
    if (auto* button = qobject_cast<QPushButton*>(w); button && button->style() == this) {
        inkButton(button);
        // Later palette changes reach inkButton through eventFilter. Installing the same filter
        // again does not make it run twice, so the widget can be polished repeatedly.
        button->installEventFilter(this);
    }
}

void AppStyle::unpolish(QWidget* w) {
    // Removing a filter that was not installed does nothing, so the style test from polish need
    // not be repeated here.
    if (qobject_cast<QPushButton*>(w)) {
        w->removeEventFilter(this);
    }
    QProxyStyle::unpolish(w);
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        // The style is tested again because a style sheet applied after polishing gives the button
        // another style, and its colours are then no longer set from here. The event is passed on
        // either way.
        if (auto* button = qobject_cast<QPushButton*>(watched); button && button->style() == this) {
            inkButton(button);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
    // The cases below read the option and use the painter without further checks, so a call
    // without either goes straight to the base style.
    if (!option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    switch (element) {
        case PE_Widget:
            if (paintsSurface(widget)) {
                drawSurface(*painter, *option, widget);
                return;
            }
            break;
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                // A line width of 0 marks a field without a frame, such as the editor inside a
                // combo box or spin box, whose outer control has already drawn the field. The
                // search variant is painted even without a frame.
                if (frame->lineWidth > 0 || text(widget, "variant") == QLatin1String("search")) {
                    drawField(*painter, option->rect, *option, widget);
                }
                return;
            }
            break;
        case PE_FrameLineEdit:
        case PE_FrameTabWidget:
        case PE_FrameTabBarBase:
            // Nothing is drawn for these: drawField has already painted a line edit's border
            // together with its panel, and tabs have neither frame nor base line.
            return;
        case PE_PanelTipLabel:
            painter->fillRect(option->rect, option->palette.color(QPalette::ToolTipBase));
            return;
        case PE_PanelMenu:
        case PE_FrameMenu:
            painter->fillRect(option->rect, token(AppColors::white));
            painter->setPen(token(AppColors::paleGrey));
            // A rectangle outlined with a 1 px pen covers one pixel more than its size, so the
            // right and bottom edges are pulled in by 1 to stay visible.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        case PE_PanelButtonTool:
            // On a coloured bar a tool button shows a background only while hovered, pressed or
            // checked; a chip has its full look wherever it is. The return comes in both cases, so
            // Fusion's own panel does not appear behind them.
            if (barAround(widget) || flag(widget, "chip")) {
                if (flag(widget, "chip")) {
                    fillShape(*painter, option->rect, chipLook(*option));
                } else if (option->state & (State_MouseOver | State_Sunken | State_On)) {
                    // The braces fill ButtonLook in field order: about 12 % white as the fill, no
                    // border, no ink, and a radius of 8.
                    fillShape(*painter, option->rect,
                              {token(AppColors::withAlpha(AppColors::white, 0x1F)), {}, {}, 8});
                }
                return;
            }
            break;
        case PE_IndicatorCheckBox:
        case PE_IndicatorRadioButton:
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            if (!(option->state & State_Enabled)) {
                // The indicator functions do not look at the enabled state. Lowering the painter's
                // opacity fades box and mark together, and restore puts it back.
                painter->setOpacity(kDisabledOpacity);
            }
            if (element == PE_IndicatorRadioButton) {
                drawRadio(*option, *painter);
            } else if (isSwitch(widget)) {
                drawSwitch(*option, *painter);
            } else {
                drawCheckBox(*option, *painter);
            }
            painter->restore();
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (!option || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
        case CE_PushButton:
            // The parts go through proxy(), so a style wrapped around this one can still replace
            // either. The focus ring comes last, so that it lies on top of both.
            proxy()->drawControl(CE_PushButtonBevel, option, painter, widget);
            proxy()->drawControl(CE_PushButtonLabel, option, painter, widget);
            drawFocusRing(*painter, *option, buttonLook(*option, widget).radius);
            return;
        case CE_PushButtonBevel:
            fillShape(*painter, option->rect, buttonLook(*option, widget));
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                button && (button->features & QStyleOptionButton::HasMenu)) {
                const int side = 10;
                // The arrow's column is 10 px wide, starts 22 px before the right edge and is as
                // high as the button, so drawChevron centres it vertically.
                drawChevron(*painter,
                            QRect(option->rect.right() - 12 - side, option->rect.top(), side,
                                  option->rect.height()),
                            false, buttonLook(*option, widget).ink, side);
            }
            return;
        case CE_PushButtonLabel:
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                // The option is const, so the ink goes into the palette of a copy. buttonLook has
                // already chosen the faded ink for a disabled button.
                QStyleOptionButton inked = *button;
                const QColor ink = buttonLook(*option, widget).ink;
                inked.palette.setColor(QPalette::ButtonText, ink);
                inked.palette.setColor(QPalette::Disabled, QPalette::ButtonText, ink);
                QProxyStyle::drawControl(element, &inked, painter, widget);
                return;
            }
            break;
        case CE_ToolButtonLabel:
            if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                // Stays invalid for a tool button that is no chip, no band button and has no error
                // tone; the base style then draws its label with the palette as it is.
                QColor ink;
                if (flag(widget, "chip")) {
                    ink = chipLook(*option).ink;
                } else if (const BandKind band = bandKind(widget); band != BandKind::none) {
                    ink = bandLook(band, *option).ink;
                } else if (text(widget, "tone") == QLatin1String("error") &&
                           (option->state & State_Enabled)) {
                    ink = schemeOf(option->palette).error;
                }
                if (ink.isValid()) {
                    QStyleOptionToolButton inked = *tool;
                    inked.palette.setColor(QPalette::ButtonText, ink);
                    inked.palette.setColor(QPalette::Disabled, QPalette::ButtonText, ink);
                    QProxyStyle::drawControl(element, &inked, painter, widget);
                    return;
                }
            }
            break;
        case CE_ShapedFrame:
            if (paintsSurface(widget)) {
                return;  // drawn as the widget's background
            }
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                if (frame->frameShape == QFrame::HLine || frame->frameShape == QFrame::VLine) {
                    painter->fillRect(option->rect, schemeOf(option->palette).outlineVariant);
                    return;
                }
                // A multi-line edit has no panel element of its own as a line edit does, so its
                // whole field, fill included, is drawn in place of the frame.
                if (isTextEdit(widget) && frame->frameShape != QFrame::NoFrame) {
                    drawField(*painter, option->rect, *option, widget);
                    return;
                }
            }
            break;
        case CE_MenuItem:
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                drawMenuItem(*item, *painter);
                return;
            }
            break;
        case CE_MenuEmptyArea:
            painter->fillRect(option->rect, token(AppColors::white));
            return;
        case CE_TabBarTabShape:
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                drawTabShape(*tab, *painter);
                return;
            }
            break;
        case CE_TabBarTabLabel:
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
                drawTabLabel(*tab, *painter, widget);
                return;
            }
            break;
        case CE_ProgressBar:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                // Track and filled part are painted in one step here, in place of the base style's
                // separate groove, contents and label.
                drawProgress(*bar, *painter);
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (!option || !painter) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    switch (control) {
        case CC_ComboBox:
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                // A combo box without a frame shows its arrow alone. The chosen text is not part
                // of this control: Qt draws it as a separate label element.
                if (box->frame) {
                    drawField(*painter, option->rect, *option, widget);
                }
                drawChevron(*painter, subControlRect(control, option, SC_ComboBoxArrow, widget),
                            false, chevronColour(*option, option->state & State_Enabled), 10);
                return;
            }
            break;
        case CC_SpinBox:
            if (const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
                if (box->frame) {
                    drawField(*painter, option->rect, *option, widget);
                }
                if (box->buttonSymbols != QAbstractSpinBox::NoButtons) {
                    // Each arrow dims on its own: at the maximum StepUpEnabled is missing from
                    // stepEnabled, so the upper chevron fades while the lower one stays strong. A
                    // disabled box dims both.
                    const bool enabled = option->state & State_Enabled;
                    drawChevron(
                        *painter, subControlRect(control, option, SC_SpinBoxUp, widget), true,
                        chevronColour(*option, enabled && (box->stepEnabled &
                                                           QAbstractSpinBox::StepUpEnabled)),
                        8);
                    drawChevron(
                        *painter, subControlRect(control, option, SC_SpinBoxDown, widget), false,
                        chevronColour(*option, enabled && (box->stepEnabled &
                                                           QAbstractSpinBox::StepDownEnabled)),
                        8);
                }
                return;
            }
            break;
        case CC_ToolButton:
            if (const BandKind band = bandKind(widget); band != BandKind::none) {
                if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                    fillShape(*painter, option->rect, bandLook(band, *option));
                    QStyleOptionToolButton label = *tool;
                    // Padded as the band's buttons are: 16 × 9 inside the border, 8 round an
                    // icon alone.
                    const QMargins pad =
                        band == BandKind::icon ? QMargins(8, 8, 8, 8) : QMargins(17, 10, 17, 10);
                    // These margins are what sizeFromContents adds for CT_ToolButton, 34 × 20 or
                    // 16 × 16 for an icon alone, so the label gets back the size it was measured
                    // with. Change both together.
                    label.rect = option->rect.marginsRemoved(pad);
                    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
                    return;
                }
            }
            break;
        case CC_ScrollBar:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                // The slider comes from subControlRect, the same geometry Qt uses to find what the
                // mouse is over, so the drawn slider is the one that can be grabbed.
                drawScrollBar(*bar, *painter,
                              subControlRect(control, option, SC_ScrollBarSlider, widget));
                return;
            }
            break;
        default:
            break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void AppStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                            const QPalette& palette, bool enabled, const QString& text,
                            QPalette::ColorRole textRole) const {
    // Qt does not pass the widget here, so the label is found through the device the painter works
    // on. Anything else, such as a button or a pixmap, gives null and keeps the base style's
    // colours.
    const auto* label = qobject_cast<const QLabel*>(widgetOf(painter));
    // A disabled label skips its tone and is drawn in the palette's disabled colour.
    const QColor ink = label && enabled ? labelInk(label, palette) : QColor();
    if (!ink.isValid()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    painter->setPen(ink);
    // With any other role the base style would set a pen from the palette and override the ink.
    // With NoRole it leaves the pen alone, which is also why the old pen is put back by hand
    // afterwards.
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, QPalette::NoRole);
    painter->setPen(saved);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
            // Layout reads the size from here and painting from the same constants, so a switch
            // gets its 40 × 24 and a check box its 18 px square.
            return isSwitch(widget) ? kSwitchWidth : kBoxSize;
        case PM_IndicatorHeight:
            return isSwitch(widget) ? kSwitchHeight : kBoxSize;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kBoxSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 8;
        case PM_DefaultFrameWidth:
            if (isTextEdit(widget)) {
                return kTextEditFrame;
            }
            break;
        case PM_ScrollBarExtent:
            // Twice the slider's corner radius of 3, so the ends of the slider are half circles.
            return 6;
        case PM_ScrollBarSliderMin:
            // The same minimum is passed to scrollSlider in subControlRect; a change here has to
            // be made there too.
            return 32;
        case PM_MenuPanelWidth:
            // Room for the 1 px border that drawPrimitive paints around a menu; without it the
            // items would cover the border.
            return 1;
        case PM_MenuVMargin:
            return 7;
        case PM_MenuHMargin:
            return 0;
        case PM_ToolTipLabelFrameWidth:
            return 4;
        case PM_TabBarTabHSpace:
            return 32;
        case PM_TabBarTabVSpace:
            return 24;
        case PM_TabBarTabShiftVertical:
        case PM_TabBarTabShiftHorizontal:
        case PM_TabBarBaseOverlap:
            return 0;
        case PM_ButtonShiftHorizontal:
        case PM_ButtonShiftVertical:
            // A pressed button shows it by its colour alone; its label does not move.
            return 0;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const {
    switch (type) {
        case CT_PushButton:
            return buttonSize(size, widget);
        case CT_LineEdit:
            // Adds 10 px on each side and keeps the height at 48 or more: 100 × 20 becomes 120 ×
            // 48.
            return {size.width() + 2 * (kFieldInset - 2), std::max(size.height(), kFieldHeight)};
        case CT_ComboBox:
            // The width of the longest choice, with room for the text's own margins.
            return {size.width() + kFieldInset + kArrowWidth + 14,
                    std::max(size.height() + 2, kFieldHeight)};
        case CT_SpinBox:
            // 12 px before the text, 28 for the arrows and 1 for the border, just what
            // SC_SpinBoxEditField takes off again: 60 × 20 becomes 101 × 48.
            return {size.width() + kFieldInset + kStepperWidth + 1,
                    std::max(size.height() + 2, kFieldHeight)};
        case CT_ProgressBar:
            return {size.width(), 4};
        case CT_ToolButton:
            if (const BandKind band = bandKind(widget); band != BandKind::none) {
                return band == BandKind::icon ? size + QSize(16, 16) : size + QSize(34, 20);
            }
            break;
        case CT_TabBarTab:
            // Room for the selected tab's bolder text and the line under it.
            return size + QSize(4, 2);
        case CT_MenuItem:
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                    // An odd height lets drawMenuItem put the 1 px line in the exact middle, with
                    // 4 px free above and below it.
                    return {size.width(), 9};
                }
                const QFontMetrics metrics(item->font);
                // The text still contains the tab and the shortcut, so both are measured with the
                // label. 16 is the left margin and the first 24 the right margin of drawMenuItem;
                // the second 24 is spare room.
                int width = metrics.horizontalAdvance(item->text) + 16 + 24 + 24;
                if (item->maxIconWidth > 0 ||
                    item->checkType != QStyleOptionMenuItem::NotCheckable) {
                    width += 18 + 12;
                }
                // At least the 18 px of an icon, plus 8 above and below: a font 15 px high gives a
                // row of 34.
                return {width, std::max(metrics.height(), 18) + 16};
            }
            break;
        default:
            break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption* option,
                               const QWidget* widget) const {
    if (element == SE_LineEditContents && option) {
        if (text(widget, "variant") == QLatin1String("search")) {
            return option->rect.adjusted(6, 0, -10, 0);
        }
        // A line edit without a frame is the edit part of a choice or a spin box, which is
        // already inset.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth <= 0) {
            return option->rect;
        }
        // The codeDigit role has larger type, 24 px in polishFont, and gets nearly the full width
        // of its field; the other fields keep 12 px free on each side.
        const int inset = isRole(widget, QLatin1String("codeDigit")) ? 1 : kFieldInset;
        return option->rect.adjusted(inset, 1, -inset, -1);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl sub, const QWidget* widget) const {
    if (!option) {
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    const QRect r = option->rect;
    switch (control) {
        case CC_ComboBox:
            switch (sub) {
                case SC_ComboBoxFrame:
                case SC_ComboBoxListBoxPopup:
                    return r;
                case SC_ComboBoxEditField:
                    // 12 px stay free before the text, and 33 after it for the arrow and the
                    // border: a box 200 px wide leaves 155 for the text.
                    return r.adjusted(kFieldInset, 1, -kArrowWidth - 1, -1);
                case SC_ComboBoxArrow:
                    // right() is the last column inside the rectangle, so the arrow's area ends
                    // one column before it and stays clear of the border.
                    return {r.right() - kArrowWidth, r.top(), kArrowWidth, r.height()};
                default:
                    break;
            }
            break;
        case CC_SpinBox:
            if (const auto* box = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
                const bool buttons = box->buttonSymbols != QAbstractSpinBox::NoButtons;
                // Rounded down, so an odd height gives the extra row to the lower arrow. For a
                // height of 49 half is 24: the upper area has 23 rows from row 1, the lower one 24
                // from row 24, and the border rows stay free.
                const int half = r.height() / 2;
                switch (sub) {
                    case SC_SpinBoxFrame:
                        return r;
                    case SC_SpinBoxEditField:
                        return r.adjusted(kFieldInset, 1,
                                          buttons ? -kStepperWidth - 1 : -kFieldInset, -1);
                    case SC_SpinBoxUp:
                        // Without buttons both arrow areas are empty, so no click can land on
                        // them, and the text field above takes their room.
                        return buttons ? QRect(r.right() - kStepperWidth, r.top() + 1,
                                               kStepperWidth, half - 1)
                                       : QRect();
                    case SC_SpinBoxDown:
                        return buttons ? QRect(r.right() - kStepperWidth, r.top() + half,
                                               kStepperWidth, r.height() - half - 1)
                                       : QRect();
                    default:
                        break;
                }
            }
            break;
        case CC_ScrollBar:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                const QRect slider = scrollSlider(*bar, 32);
                const bool horizontal = bar->orientation == Qt::Horizontal;
                switch (sub) {
                    case SC_ScrollBarGroove:
                        return r;
                    case SC_ScrollBarSlider:
                        return slider;
                    case SC_ScrollBarAddLine:
                    case SC_ScrollBarSubLine:
                        // This bar has no arrow buttons. Their rectangles are empty, so they
                        // cannot be clicked, and the groove runs over the full length.
                        return {};
                    case SC_ScrollBarSubPage:
                        // The page areas fill what the slider leaves. With a slider on rows 75 to
                        // 124 of a 200 px bar, this one has 75 rows and the one after the slider
                        // 199 − 124 = 75, since bottom() is the last row inside.
                        return horizontal
                                   ? QRect(r.left(), r.top(), slider.left() - r.left(), r.height())
                                   : QRect(r.left(), r.top(), r.width(), slider.top() - r.top());
                    case SC_ScrollBarAddPage:
                        return horizontal ? QRect(slider.right() + 1, r.top(),
                                                  r.right() - slider.right(), r.height())
                                          : QRect(r.left(), slider.bottom() + 1, r.width(),
                                                  r.bottom() - slider.bottom());
                    default:
                        break;
                }
            }
            break;
        default:
            break;
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) {
        return 0;  // a plain list under the field, as the choices' list always opened
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
