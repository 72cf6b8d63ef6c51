/*
 * Builds the application's Qt style sheet as one string for a given colour scheme.
 * AppStyleSheet::build fills a token table from the scheme, then passes one SheetWriter through a
 * series of write functions that append rules whose @names turn into colours or image urls.
 * Controls that take their surface's colours are written through a second table of overrides: once
 * for the page and, on dark, again under each island selector with the light colours. The order of
 * the calls matters, because between two matching selectors of equal weight Qt lets the later rule
 * win. Several rules rely on such a tie, so moving a write function can change colours without any
 * error.
 */
#include "core/theme/app_style_sheet.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_text_styles.h"

#include <QHash>
#include <QStringList>

namespace {

// Opaque colours come out as #rrggbb, the others as #aarrggbb with the alpha first, which is the
// order Qt reads. White at alpha 0x1F gives #1fffffff.
QString hex(const QColor& colour) {
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}

// fromRgba keeps the alpha byte; building a QColor straight from a QRgb would drop it and make
// every translucent colour opaque.
QString hex(QRgb rgba) {
    return hex(QColor::fromRgba(rgba));
}

// The second argument is an alpha from 0 to 255, not a percentage: 0x1F is about 12%, 0x4D about
// 30%, 0x80 about 50%.
QString alpha(QRgb rgba, int a) {
    return hex(AppColors::withAlpha(rgba, a));
}

// A colour seen through a translucent white layer, as a state layer over a filled button.
QString overlay(QRgb base, qreal whiteAmount) {
    // The base's alpha is not carried over, so the result is opaque and hides what lies behind the
    // button.
    const QColor c = QColor::fromRgba(base);
    const auto mix = [whiteAmount](int channel) {
        // Moves the channel towards 255 by the given share; adding 0.5 before the cast rounds to
        // nearest. Channel 100 at 0.08 gives 100 + 12.4 + 0.5 = 112.9, so 112, and 255 stays 255.
        return static_cast<int>(channel + (255 - channel) * whiteAmount + 0.5);
    };
    return hex(QColor(mix(c.red()), mix(c.green()), mix(c.blue())));
}

// Four significant digits without trailing zeros, with a dot whatever the user's locale: 14 gives
// "14px" and 0.5 gives "0.5px". A value of 10000 or more would turn to exponent form.
QString px(double value) {
    return QString::number(value, 'g', 4) + QStringLiteral("px");
}

// Appends rules whose bodies name tokens as @token; the text is written once per theme.
class SheetWriter {
  public:
    explicit SheetWriter(QHash<QString, QString> tokens) : tokens_(std::move(tokens)) {
        // Room for 24576 characters up front, so that appending many short pieces seldom
        // reallocates. It is no limit; the string still grows when needed.
        sheet_.reserve(24 * 1024);
    }

    // Tokens are replaced in the body alone; selectors are copied as they are. The body is a view
    // that is read before the call returns, so a caller may pass a temporary QString.
    void rule(const QString& selectors, QStringView body) {
        sheet_ += selectors;
        sheet_ += QStringLiteral(" { ");
        expand(body);
        sheet_ += QStringLiteral(" }\n");
    }

    // Lets call sites pass plain literals; the selectors must be Latin-1.
    void rule(const char* selectors, QStringView body) {
        rule(QString::fromLatin1(selectors), body);
    }

    // Moves the text out rather than copying it, so this must be the last call on the writer.
    QString take() { return std::move(sheet_); }

    // Tokens looked up before the theme's own, while a scope is written with other colours.
    void setOverrides(QHash<QString, QString> overrides) { overrides_ = std::move(overrides); }

  private:
    // Copies the text up to the next @, replaces the token and goes on behind it. For "color:
    // @white;" the @ is at 7 and the name ends at 13, so "white" is looked up and copying resumes
    // at the semicolon. Inserted values are not scanned again.
    void expand(QStringView body) {
        qsizetype i = 0;
        while (i < body.size()) {
            const qsizetype at = body.indexOf(u'@', i);
            if (at < 0) {
                sheet_ += body.mid(i);
                return;
            }
            sheet_ += body.mid(i, at - i);
            qsizetype end = at + 1;
            // A name runs as far as letters and digits go, so @primaryHover is not taken for
            // @primary, and a token name must not hold a hyphen or underscore. A lone @ gives an
            // empty name, but end is already past it, so the loop still advances.
            while (end < body.size() && body.at(end).isLetterOrNumber()) {
                ++end;
            }
            const QString name = body.mid(at + 1, end - at - 1).toString();
            const QString* found = lookUp(name);
            // An unknown token stays as written, where a test finds it.
            sheet_ += found ? *found : body.mid(at, end - at).toString();
            i = end;
        }
    }

    // The overrides are asked first. The pointer leads into the table and holds only until that
    // table changes, so expand copies the value at once.
    const QString* lookUp(const QString& name) const {
        for (const QHash<QString, QString>* table : {&overrides_, &tokens_}) {
            const auto found = table->constFind(name);
            if (found != table->constEnd()) {
                return &*found;
            }
        }
        return nullptr;
    }

    QHash<QString, QString> tokens_;
    QHash<QString, QString> overrides_;
    QString sheet_;
};

// The editable fields that share one look.
const QStringList& textFields() {
    // Qt's type selectors also match subclasses, so QAbstractSpinBox covers QSpinBox,
    // QDoubleSpinBox and the date and time edits.
    static const QStringList types{QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"),
                                   QStringLiteral("QPlainTextEdit"), QStringLiteral("QComboBox"),
                                   QStringLiteral("QAbstractSpinBox")};
    return types;
}

// "A:x, B:x" for every type of a group of controls.
QString each(const QStringList& types, QStringView suffix = {}) {
    // With the suffix ":focus" the field list becomes "QLineEdit:focus, QTextEdit:focus, …". The
    // suffix has to be repeated per type, because a selector list does not share it. The ", "
    // separator is the one scoped() splits on.
    QStringList parts;
    for (const QString& type : types) {
        parts << type + suffix.toString();
    }
    return parts.join(QStringLiteral(", "));
}

// "P A, P B" for every descendant type under a parent selector.
QString under(const QString& parent, const QStringList& types) {
    // The parent must be a single selector: with a comma-separated list, only its last entry would
    // be tied to the descendant type.
    QStringList parts;
    for (const QString& type : types) {
        parts << parent + u' ' + type;
    }
    return parts.join(QStringLiteral(", "));
}

// The table for the whole sheet. Names starting with "scheme" follow the theme being built, while
// those starting with "island" come from the light scheme whatever the theme. It shares no name
// with surfaceTokens, so a rule using a surface name such as @accent can be written only while
// those overrides are set.
QHash<QString, QString> tokensFor(const ColorScheme& scheme, bool dark) {
    const ColorScheme light = ColorScheme::light();
    return {
        {QStringLiteral("primary"), hex(AppColors::primary)},
        {QStringLiteral("primaryHover"), overlay(AppColors::primary, 0.08)},
        {QStringLiteral("primaryPressed"), overlay(AppColors::primary, 0.16)},
        {QStringLiteral("orange"), hex(AppColors::secondary)},
        {QStringLiteral("red"), hex(AppColors::error)},
        {QStringLiteral("redHover"), hex(QColor::fromRgba(AppColors::error).lighter(112))},
        {QStringLiteral("redPressed"), hex(QColor::fromRgba(AppColors::error).darker(115))},
        {QStringLiteral("errorPale"), hex(0xFFFDECEA)},
        {QStringLiteral("errorEdge"), alpha(AppColors::error, 0x40)},
        {QStringLiteral("lightGrey"), hex(AppColors::lightGrey)},
        {QStringLiteral("white"), hex(AppColors::white)},
        {QStringLiteral("nearBlack"), hex(AppColors::nearBlack)},
        {QStringLiteral("slate"), hex(AppColors::slate)},
        {QStringLiteral("paleGrey"), hex(AppColors::paleGrey)},
        {QStringLiteral("offWhite"), hex(AppColors::offWhite)},
        {QStringLiteral("mint"), hex(AppColors::mint)},
        {QStringLiteral("cream"), hex(AppColors::cream)},
        {QStringLiteral("onCream"), hex(light.onSecondaryContainer)},
        {QStringLiteral("cardBorder"), alpha(AppColors::lightGrey, 0x4D)},
        {QStringLiteral("islandDisabledText"), alpha(light.onSurface.rgba(), 0x61)},
        {QStringLiteral("scrollThumb"), alpha(scheme.onSurfaceVariant.rgba(), 0x4D)},
        {QStringLiteral("scrollThumbHover"), alpha(scheme.onSurfaceVariant.rgba(), 0x80)},
        {QStringLiteral("onOrangeHover"), alpha(AppColors::white, 0x1F)},
        {QStringLiteral("elevationLine"), alpha(AppColors::black, 0x1F)},
        {QStringLiteral("snackBackground"), hex(dark ? AppColors::paleGrey : AppColors::nearBlack)},
        {QStringLiteral("snackText"), hex(dark ? AppColors::nearBlack : AppColors::paleGrey)},
        {QStringLiteral("tipBackground"), hex(dark ? 0xFF2A2D32 : AppColors::offWhite)},
        {QStringLiteral("tipText"), hex(dark ? AppColors::paleGrey : AppColors::nearBlack)},
        {QStringLiteral("schemePrimary"), hex(scheme.primary)},
        {QStringLiteral("schemeSecondary"), hex(scheme.secondary)},
        {QStringLiteral("schemeError"), hex(scheme.error)},
        {QStringLiteral("schemeMuted"), hex(scheme.onSurfaceVariant)},
        {QStringLiteral("islandText"), hex(light.onSurface)},
        {QStringLiteral("islandPrimary"), hex(light.primary)},
        {QStringLiteral("islandSecondary"), hex(light.secondary)},
        {QStringLiteral("islandError"), hex(light.error)},
        {QStringLiteral("islandMuted"), hex(light.onSurfaceVariant)},
    };
}

// The colours of the controls that sit on a surface (fields, outlined and text buttons, dividers,
// tabs), taken from that surface's scheme. On the light scheme they are the brand's values of the
// control table; on the dark page they take the dark scheme's roles, so that nothing is drawn in
// dark green or pale grey on the near-black page.
QHash<QString, QString> surfaceTokens(const ColorScheme& s, bool dark) {
    // The flag picks the set of arrow images, so it has to match the scheme passed with it. For
    // dark, arrow("arrow_down", "_disabled") gives
    // url(:/theme/images/arrow_down_dark_disabled.png); every combination needs its image in the
    // resources.
    const QString arrows = dark ? QStringLiteral("_dark") : QString();
    const auto arrow = [&arrows](const char* name, const char* state) {
        return QStringLiteral("url(:/theme/images/%1%2%3.png)")
            .arg(QLatin1String(name), arrows, QLatin1String(state));
    };
    return {
        {QStringLiteral("accent"), hex(s.primary)},
        {QStringLiteral("accentHover"), alpha(s.primary.rgba(), 0x14)},
        {QStringLiteral("accentPressed"), alpha(s.primary.rgba(), 0x1F)},
        // At half strength the dark container would hardly stand out from the dark page.
        {QStringLiteral("fieldFill"), alpha(s.surfaceContainerHighest.rgba(), dark ? 0xFF : 0x80)},
        {QStringLiteral("fieldBorder"), alpha(s.outline.rgba(), 0x80)},
        {QStringLiteral("fieldBorderOff"), hex(s.outline)},
        {QStringLiteral("fieldLabel"), hex(s.onSurfaceVariant)},
        {QStringLiteral("outline"), hex(s.outline)},
        {QStringLiteral("divider"), hex(s.outlineVariant)},
        {QStringLiteral("muted"), hex(s.onSurfaceVariant)},
        // Disabled controls fade the surface's text colour, so they stay visible on it.
        {QStringLiteral("disabledFill"), alpha(s.onSurface.rgba(), 0x1F)},
        {QStringLiteral("disabledText"), alpha(s.onSurface.rgba(), 0x61)},
        {QStringLiteral("arrowDown"), arrow("arrow_down", "")},
        {QStringLiteral("arrowDownOff"), arrow("arrow_down", "_disabled")},
        {QStringLiteral("arrowUp"), arrow("arrow_up", "")},
        {QStringLiteral("arrowUpOff"), arrow("arrow_up", "_disabled")},
    };
}

// Cards and dialogs stay white in both themes, so what they hold keeps the light colours; so does a
// widget marked surface="light" (a page that keeps its light background).
const QStringList& islands() {
    // Each entry is used as the parent part of a descendant selector, so it must be one selector
    // without a comma. An entry added here is picked up by the island text, control and tone
    // rules, but its white background has to be written separately.
    static const QStringList selectors{QStringLiteral("*[card=\"true\"]"),
                                       QStringLiteral("QDialog"),
                                       QStringLiteral("*[surface=\"light\"]")};
    return selectors;
}

// Every selector of a comma-separated list, as a descendant of `scope` (none: unchanged).
QString scoped(const QString& scope, const QString& selectors) {
    if (scope.isEmpty()) {
        return selectors;
    }
    // Each part gets its own prefix: "A, B" under QDialog becomes "QDialog A, QDialog B".
    // Prefixing the whole string would leave B applying everywhere. The split needs a comma
    // followed by a space, so a list written as "A,B" would be scoped in its first part only.
    QStringList parts = selectors.split(QStringLiteral(", "));
    for (QString& part : parts) {
        part = scope + u' ' + part;
    }
    return parts.join(QStringLiteral(", "));
}

QString scoped(const QString& scope, const char* selectors) {
    return scoped(scope, QString::fromLatin1(selectors));
}

void writeSurfaces(SheetWriter& w) {
    w.rule("QDialog", u"background-color: @white;");
    w.rule("QLabel[role=\"dialogTitle\"]",
           u"color: @nearBlack; font-size: 22px; font-weight: 600;");

    w.rule("*[role=\"topBar\"]", u"background-color: @orange; border: none;");
    // Two attributes outweigh the one in the rule above, so this bottom line shows despite its
    // "border: none".
    w.rule("*[role=\"topBar\"][elevated=\"true\"]", u"border-bottom: 1px solid @elevationLine;");

    w.rule("*[card=\"true\"]",
           u"background-color: @white; border: 1px solid @cardBorder; border-radius: 12px;");
    // A card that reports failures: pale red in both themes, as cards are white in both.
    w.rule("*[card=\"true\"][tint=\"error\"]",
           u"background-color: @errorPale; border: 1px solid @errorEdge;");
    w.rule("QDialog[outlined=\"true\"]", u"border: 1px solid @lightGrey;");

    w.rule("*[role=\"snackbar\"]",
           u"background-color: @snackBackground; border: none; border-radius: 8px;");

    w.rule("QToolTip",
           u"background-color: @tipBackground; color: @tipText; border: none; border-radius: 8px;"
           u" padding: 4px 8px; font-size: 12px; font-weight: 400;");

    w.rule("QMenu",
           u"background-color: @white; border: 1px solid @paleGrey; border-radius: 8px;"
           u" padding: 8px 0px;");
    w.rule("QMenu::item",
           u"color: @nearBlack; background-color: transparent; padding: 8px 24px 8px 16px;"
           u" font-size: 14px;");
    w.rule("QMenu::item:selected", u"background-color: @offWhite;");
    // Changes the text alone, so a disabled entry that is also selected keeps the selected
    // background behind faded text.
    w.rule("QMenu::item:disabled", u"color: @islandDisabledText;");
    w.rule("QMenu::separator", u"height: 1px; background-color: @paleGrey; margin: 4px 0px;");
}

// Raised buttons and chips look the same on every surface.
void writeButtons(SheetWriter& w) {
    // Qt's min-height measures the content without padding or border. With neither above or below
    // the text the button is 48px high; the outlined variant reaches the same height with 46px
    // plus two 1px borders.
    w.rule("QPushButton",
           u"background-color: @primary; color: @white; border: none; border-radius: 8px;"
           u" padding: 0px 24px; min-height: 48px; font-size: 14px; font-weight: 600;"
           u" letter-spacing: 0.5px;");
    w.rule("QPushButton:hover", u"background-color: @primaryHover;");
    // Must follow the hover rule: a button being pressed with the mouse is hovered too, both rules
    // weigh the same, and the later one wins.
    w.rule("QPushButton:pressed", u"background-color: @primaryPressed;");

    // A raised button for a destructive action, red in both themes.
    w.rule("QPushButton[fill=\"error\"]", u"background-color: @red;");
    // The red variant needs its own states. An attribute weighs as much as a pseudo-state, so the
    // plain red rule ties with QPushButton:hover and, being later, would keep the button unchanged
    // under the mouse.
    w.rule("QPushButton[fill=\"error\"]:hover", u"background-color: @redHover;");
    w.rule("QPushButton[fill=\"error\"]:pressed", u"background-color: @redPressed;");

    w.rule("QPushButton[variant=\"fab\"]",
           u"border-radius: 16px; min-width: 24px; min-height: 56px; padding: 0px 16px;");

    // The height adds up to 32px: 22 of content, 8 of padding and 2 of border.
    w.rule("*[chip=\"true\"]",
           u"background-color: @offWhite; color: @slate; border: 1px solid @paleGrey;"
           u" border-radius: 8px; padding: 4px 12px; min-height: 22px; font-size: 12px;"
           u" font-weight: 500; letter-spacing: 0px;");
    // Without this rule a chip that is a QPushButton would turn to the raised button's hover
    // colour, since QPushButton:hover outweighs the plain chip selector.
    w.rule("*[chip=\"true\"]:hover, *[chip=\"true\"]:pressed", u"background-color: @paleGrey;");
    // Same weight as the hover rule and written after it, so a checked chip stays cream under the
    // mouse.
    w.rule("*[chip=\"true\"]:checked", u"background-color: @cream; color: @onCream;");
}

// The controls drawn in their surface's colours, under `scope` (empty: anywhere). Every rule here
// has a scoped twin of higher weight, so inside an island the island's colours win in every state.
void writeSurfaceControls(SheetWriter& w, const QString& scope) {
    // Weighs the same as QPushButton[fill="error"], so it has to come after writeButtons for a
    // disabled red button to turn grey.
    w.rule(scoped(scope, "QPushButton:disabled"),
           u"background-color: @disabledFill; color: @disabledText;");
    w.rule(scoped(scope, "QPushButton[variant=\"outlined\"]"),
           u"background-color: transparent; color: @accent; border: 1px solid @outline;"
           u" min-height: 46px;");
    w.rule(scoped(scope, "QPushButton[variant=\"text\"]"),
           u"background-color: transparent; color: @accent; border: none; padding: 0px 12px;"
           u" min-height: 40px;");
    // The transparent background above ties with the raised button's hover rule and wins by being
    // later, so these variants need hover and pressed rules of their own.
    w.rule(scoped(scope,
                  "QPushButton[variant=\"outlined\"]:hover, "
                  "QPushButton[variant=\"text\"]:hover"),
           u"background-color: @accentHover;");
    w.rule(scoped(scope,
                  "QPushButton[variant=\"outlined\"]:pressed, "
                  "QPushButton[variant=\"text\"]:pressed"),
           u"background-color: @accentPressed;");
    // Keeps these variants unfilled when disabled. Without it the variant rules, later than the
    // general disabled rule and of equal weight, would leave the text in the accent colour.
    w.rule(scoped(scope,
                  "QPushButton[variant=\"outlined\"]:disabled, "
                  "QPushButton[variant=\"text\"]:disabled"),
           u"background-color: transparent; color: @disabledText;");
    // Only the colour changes; the 1px solid border comes from the outlined rule, so the button
    // keeps its size.
    w.rule(scoped(scope, "QPushButton[variant=\"outlined\"]:disabled"),
           u"border-color: @disabledFill;");

    w.rule(scoped(scope, each(textFields())),
           u"background-color: @fieldFill; border: 1px solid @fieldBorder; border-radius: 8px;"
           u" padding: 0px 11px; font-size: 14px; font-weight: 400;"
           u" selection-background-color: @primary; selection-color: @white;");
    w.rule(scoped(scope, each(textFields(), u":disabled")),
           u"border: 1px solid @fieldBorderOff; color: @disabledText;");
    // The border grows by a pixel and the side padding shrinks by one, 1 + 11 = 2 + 10, so the
    // text of a single-line field does not shift sideways on focus.
    w.rule(scoped(scope, each(textFields(), u":focus")),
           u"border: 2px solid @accent; padding: 0px 10px;");
    w.rule(scoped(scope,
                  each({QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit")}, u":focus")),
           u"padding: 6px 6px;");
    w.rule(scoped(scope, each(textFields(), u"[error=\"true\"]")), u"border: 1px solid @red;");
    // The plain error rule ties with :focus and, being later, would leave a focused field with a
    // 1px border. This heavier rule restores the 2px width in red.
    w.rule(scoped(scope, each(textFields(), u"[error=\"true\"]:focus")),
           u"border: 2px solid @red;");
    w.rule(scoped(scope, "QComboBox::down-arrow"), u"image: @arrowDown;");
    w.rule(scoped(scope, "QComboBox::down-arrow:disabled"), u"image: @arrowDownOff;");
    w.rule(scoped(scope, "QAbstractSpinBox::up-arrow"), u"image: @arrowUp;");
    w.rule(scoped(scope, "QAbstractSpinBox::down-arrow"), u"image: @arrowDown;");
    // Qt sets :off on a spin box arrow that can go no further, such as the up arrow at the
    // maximum, so it looks disabled while the field itself is enabled.
    w.rule(scoped(scope, "QAbstractSpinBox::up-arrow:disabled, QAbstractSpinBox::up-arrow:off"),
           u"image: @arrowUpOff;");
    w.rule(scoped(scope, "QAbstractSpinBox::down-arrow:disabled, QAbstractSpinBox::down-arrow:off"),
           u"image: @arrowDownOff;");
    w.rule(scoped(scope, "QLabel[role=\"fieldLabel\"]"), u"color: @fieldLabel;");

    // Equal minimum and maximum heights pin the line at 1px, whatever room the layout offers.
    w.rule(scoped(scope, "QFrame[frameShape=\"HLine\"], *[role=\"divider\"]"),
           u"background-color: @divider; border: none; min-height: 1px; max-height: 1px;");
    w.rule(scoped(scope, "QFrame[frameShape=\"VLine\"]"),
           u"background-color: @divider; border: none; min-width: 1px; max-width: 1px;");

    w.rule(scoped(scope, "QTabBar::tab"), u"color: @muted;");
    w.rule(scoped(scope, "QTabBar::tab:hover"), u"background-color: @accentHover;");
    // Colours the 2px bottom border that every tab already has as transparent, so selecting a tab
    // does not change its height.
    w.rule(scoped(scope, "QTabBar::tab:selected"),
           u"color: @accent; border-bottom: 2px solid @accent;");
}

// Measures that do not depend on the surface, written once.
void writeFieldShapes(SheetWriter& w) {
    // 46px of content plus the 1px border above and below gives 48px, the height of a raised
    // button beside the field.
    w.rule(each({QStringLiteral("QLineEdit"), QStringLiteral("QComboBox"),
                 QStringLiteral("QAbstractSpinBox")}),
           u"min-height: 46px;");
    w.rule(each({QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit")}),
           u"padding: 7px 7px;");
    // A choice's list opens white in both themes, as menus do, whatever its field sits on.
    w.rule("QComboBox QAbstractItemView",
           u"background-color: @white; color: @nearBlack; selection-background-color: @offWhite;"
           u" selection-color: @nearBlack;");

    w.rule("QComboBox::drop-down", u"border: none; width: 32px;");
    w.rule("QComboBox::down-arrow", u"width: 10px; height: 5px;");
    w.rule("QAbstractSpinBox::up-button, QAbstractSpinBox::down-button",
           u"border: none; width: 28px;");
    w.rule("QAbstractSpinBox::up-arrow, QAbstractSpinBox::down-arrow", u"width: 8px; height: 4px;");

    w.rule("QLabel[role=\"fieldLabel\"]", u"font-size: 14px; font-weight: 400;");
    // One digit of a sign-in code, in a box of its own.
    w.rule("QLineEdit[role=\"codeDigit\"], QLineEdit[role=\"codeDigit\"]:focus",
           u"font-size: 24px; font-weight: 700; letter-spacing: 2px; padding: 0px;");
    w.rule("QLabel[role=\"fieldError\"]",
           u"color: @schemeError; font-size: 12px; font-weight: 400;");

    w.rule("QCheckBox, QRadioButton", u"spacing: 8px;");
}

void writeTabsScrollBarsProgress(SheetWriter& w) {
    w.rule("QTabWidget::pane", u"border: none;");
    // A qproperty- entry sets the widget's Qt property, here to false, which removes the line
    // drawn under the tabs. Qt applies it once, when the widget is polished, so a value set later
    // in code stays.
    w.rule("QTabBar", u"qproperty-drawBase: 0;");
    w.rule("QTabBar::tab",
           u"background-color: transparent; border: none; border-bottom: 2px solid transparent;"
           u" padding: 12px 16px; font-size: 14px; font-weight: 400; letter-spacing: 0.5px;");
    w.rule("QTabBar::tab:selected", u"font-weight: 600;");

    w.rule("QScrollBar:vertical",
           u"background: transparent; width: 6px; margin: 0px; border: none;");
    w.rule("QScrollBar:horizontal",
           u"background: transparent; height: 6px; margin: 0px; border: none;");
    // The radius is half the 6px thickness of the bar, which makes the ends fully round; change
    // the two together.
    w.rule("QScrollBar::handle", u"background-color: @scrollThumb; border-radius: 3px;");
    w.rule("QScrollBar::handle:hover, QScrollBar::handle:pressed",
           u"background-color: @scrollThumbHover;");
    // The handle shrinks as the content grows; the minimum keeps it large enough to grab in a long
    // list.
    w.rule("QScrollBar::handle:vertical", u"min-height: 32px;");
    w.rule("QScrollBar::handle:horizontal", u"min-width: 32px;");
    // Zero sizes remove the arrow buttons at both ends, leaving the whole length to the handle.
    w.rule("QScrollBar::add-line, QScrollBar::sub-line",
           u"border: none; background: none; width: 0px; height: 0px;");
    w.rule("QScrollBar::add-page, QScrollBar::sub-page", u"background: none;");
    w.rule("QAbstractScrollArea::corner", u"background: transparent;");

    // Minimum and maximum fix the bar at 4px, and the 2px radius is half of that. The percentage
    // text is switched off, as it would not fit.
    w.rule("QProgressBar",
           u"background-color: @mint; border: none; border-radius: 2px; min-height: 4px;"
           u" max-height: 4px; qproperty-textVisible: 0;");
    w.rule("QProgressBar::chunk", u"background-color: @primary; border-radius: 2px;");
}

// Written first: any later rule of the same weight (disabled fields, field labels) still wins.
void writeIslandText(SheetWriter& w) {
    // For example, "*[card="true"] QLineEdit" and "QLineEdit:disabled" weigh the same, one
    // attribute or state plus one type. Were this loop run after the field rules, disabled fields
    // on a card would lose their faded text.
    for (const QString& island : islands()) {
        w.rule(under(island, QStringList{QStringLiteral("QLabel"), QStringLiteral("QCheckBox"),
                                         QStringLiteral("QRadioButton")} +
                                 textFields()),
               u"color: @islandText;");
    }
}

// A label in a coded value's tone (tone="warning"…) or in the faint grey of hints, read on the
// surface it sits on: the page's scheme, or the light one inside an island.
void writeToneLabels(SheetWriter& w, const ColorScheme& scheme, const QString& scope) {
    // Ties each Tone value to the text used in the tone property. A value left out here gets no
    // rule, so a label naming it would keep its ordinary colour.
    static const std::pair<Tone, const char*> tones[] = {
        {Tone::neutral, "neutral"}, {Tone::info, "info"},     {Tone::warning, "warning"},
        {Tone::caution, "caution"}, {Tone::accent, "accent"}, {Tone::progress, "progress"},
        {Tone::success, "success"}, {Tone::strong, "strong"}, {Tone::danger, "danger"},
    };
    const QString prefix = scope.isEmpty() ? QString() : scope + u' ';
    for (const auto& [tone, name] : tones) {
        // The colour goes straight into the body instead of through a token, because the scheme
        // differs from call to call. The body holds no @, so the writer copies it unchanged.
        w.rule(prefix + QStringLiteral("QLabel[tone=\"%1\"]").arg(QLatin1String(name)),
               QStringLiteral("color: %1;").arg(hex(scheme.tone(tone))));
    }
    w.rule(prefix + QStringLiteral("QLabel[tone=\"faint\"]"),
           QStringLiteral("color: %1;").arg(hex(scheme.faint)));
}

void writeText(SheetWriter& w, const ColorScheme& scheme) {
    for (const NamedTextStyle& named : AppTextStyles::all) {
        const TextStyle& s = named.style;
        // A lone attribute outweighs type rules such as the font of QPushButton, but loses to a
        // type with an attribute, such as QLabel[role="dialogTitle"], which keeps its own size.
        w.rule(QStringLiteral("*[textStyle=\"%1\"]").arg(QLatin1String(named.name)),
               QStringLiteral("font-size: %1; font-weight: %2; letter-spacing: %3;")
                   .arg(px(s.size), QString::number(s.weight), px(s.letterSpacing)));
    }

    w.rule("QLabel[tone=\"primary\"]", u"color: @schemePrimary;");
    w.rule("QLabel[tone=\"secondary\"]", u"color: @schemeSecondary;");
    w.rule("QLabel[tone=\"muted\"]", u"color: @schemeMuted;");
    w.rule("QLabel[tone=\"error\"]", u"color: @schemeError;");
    writeToneLabels(w, scheme, QString());
    // A destructive action: an outlined or text button drawn in the error colour.
    w.rule("QPushButton[tone=\"error\"]:enabled",
           u"color: @schemeError; border-color: @schemeError;");
    // The unscoped tone rules above carry the page's colours and would also reach labels on white
    // islands. The added parent makes these rules heavier, so the light scheme's colours win
    // there.
    for (const QString& island : islands()) {
        w.rule(island + QStringLiteral(" QPushButton[tone=\"error\"]:enabled"),
               u"color: @islandError; border-color: @islandError;");
        w.rule(island + QStringLiteral(" QLabel[role=\"fieldError\"]"), u"color: @islandError;");
        w.rule(island + QStringLiteral(" QLabel[tone=\"primary\"]"), u"color: @islandPrimary;");
        w.rule(island + QStringLiteral(" QLabel[tone=\"secondary\"]"), u"color: @islandSecondary;");
        w.rule(island + QStringLiteral(" QLabel[tone=\"muted\"]"), u"color: @islandMuted;");
        w.rule(island + QStringLiteral(" QLabel[tone=\"error\"]"), u"color: @islandError;");
        writeToneLabels(w, ColorScheme::light(), island);
    }

    // Coloured bars override every tone: their text is always legible on them.
    w.rule(under(QStringLiteral("*[role=\"topBar\"]"),
                 {QStringLiteral("QLabel"), QStringLiteral("QToolButton")}),
           u"color: @white; background-color: transparent;");
    w.rule("*[role=\"topBar\"] QLabel[role=\"title\"]", u"font-size: 20px; font-weight: 600;");
    w.rule("*[role=\"topBar\"] QToolButton", u"border: none; border-radius: 8px; padding: 8px;");
    w.rule("*[role=\"topBar\"] QToolButton:hover", u"background-color: @onOrangeHover;");
    w.rule("*[role=\"snackbar\"] QLabel",
           u"color: @snackText; background-color: transparent; font-size: 14px;"
           u" font-weight: 400;");
}

}  // namespace

QString AppStyleSheet::build(const ColorScheme& scheme, bool dark) {
    SheetWriter w(tokensFor(scheme, dark));
    // The writer's steps run from general to specific, and no overrides are set yet, so these
    // rules see just the sheet's own tokens.
    writeIslandText(w);
    writeSurfaces(w);
    writeButtons(w);
    writeFieldShapes(w);
    writeTabsScrollBarsProgress(w);
    // Has to be set before writeSurfaceControls, whose names such as @accent and @fieldFill exist
    // only in this table; without it they would stay in the sheet as written.
    w.setOverrides(surfaceTokens(scheme, dark));
    writeSurfaceControls(w, QString());
    // On a light page the unscoped rules already carry light colours, so the scoped copies are
    // needed for dark alone.
    if (dark) {
        // Islands are white in both themes: their controls keep the light scheme's colours.
        w.setOverrides(surfaceTokens(ColorScheme::light(), false));
        for (const QString& island : islands()) {
            writeSurfaceControls(w, island);
        }
    }
    // Ends the island scope, so that the text rules resolve against the sheet's own tokens again.
    // writeText comes last because its bar and snackbar rules win their ties by position.
    w.setOverrides({});
    writeText(w, scheme);
    return w.take();
}
