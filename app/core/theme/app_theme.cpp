#include "core/theme/app_theme.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>
#include <QToolTip>

namespace {

QPalette paletteFor(const ColorScheme& s, bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, s.surface);
    p.setColor(QPalette::WindowText, s.onSurface);
    p.setColor(QPalette::Base, s.surface);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerHighest);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::Button, s.surfaceContainerHighest);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::BrightText, QColor::fromRgba(AppColors::white));
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::LinkVisited, s.primary);
    // Field hints: the label colour at half strength, legible on the scheme's field fill.
    p.setColor(QPalette::PlaceholderText, AppColors::withAlpha(s.onSurfaceVariant, 0x80));
    p.setColor(QPalette::ToolTipBase,
               dark ? s.surfaceContainerHighest : QColor::fromRgba(AppColors::offWhite));
    p.setColor(QPalette::ToolTipText, dark ? QColor::fromRgba(AppColors::paleGrey)
                                           : QColor::fromRgba(AppColors::nearBlack));
    // The bevel roles Fusion draws with.
    p.setColor(QPalette::Light, dark ? s.surfaceContainerHighest : s.surface);
    p.setColor(QPalette::Midlight, s.outlineVariant);
    p.setColor(QPalette::Mid, s.outline);
    p.setColor(QPalette::Dark, s.outline.darker(dark ? 80 : 130));
    p.setColor(QPalette::Shadow, AppColors::withAlpha(QColor(Qt::black), 0x66));

    const QColor disabled = AppColors::withAlpha(s.onSurface, 0x61);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabled);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, AppColors::withAlpha(s.onSurface, 0x1F));
    return p;
}

ThemeData build(bool dark) {
    ThemeData theme;
    theme.dark = dark;
    theme.scheme = dark ? ColorScheme::dark() : ColorScheme::light();
    theme.palette = paletteFor(theme.scheme, dark);
    return theme;
}

void installStyleOnce() {
    // The application owns the style; should it ever be replaced, this becomes null again.
    static QPointer<QStyle> installed;
    if (!installed) {
        auto* style = new AppStyle();
        QApplication::setStyle(style);
        installed = style;
    }
}

}  // namespace

const ThemeData& AppTheme::lightTheme() {
    static const ThemeData theme = build(false);
    return theme;
}

const ThemeData& AppTheme::darkTheme() {
    static const ThemeData theme = build(true);
    return theme;
}

void AppTheme::apply(const ThemeData& theme) {
    installStyleOnce();
    // A palette change repaints every widget; the style reads the new colours as it paints.
    QApplication::setPalette(theme.palette);
    QToolTip::setPalette(theme.palette);
    // Qt tells every widget only once the event loop runs; each window passes it on to what it
    // holds, so a window made before (a page opened in a test, say) follows as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QEvent changed(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(window, &changed);
    }
    // A widget under a style sheet of its own holds the palette that sheet gave it when it was
    // polished: it is polished again so that it takes the new one. Only those widgets pay.
    QStyle* style = QApplication::style();
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->style() != style) {
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    }
}
