#include "core/theme/app_theme.h"

#include <QApplication>

namespace {
ThemeData build(bool dark) {
    ThemeData theme;
    theme.dark = dark;
    theme.palette = QPalette(dark ? QColor(0x1A, 0x1D, 0x21) : QColor(Qt::white));
    return theme;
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
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
}
