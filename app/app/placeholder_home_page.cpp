/*
 * Lays out a centred column with the application's name, a short coloured bar, a subtitle and a
 * date. The labels carry textStyle and tone properties instead of fonts and colours of their own,
 * while the bar is coloured directly through its palette. The clock is read once, in the
 * constructor, so a page left open past midnight keeps showing the earlier day.
 */
#include "app/placeholder_home_page.h"

#include "core/theme/app_colors.h"
#include "core/time/clock.h"
#include "l10n/app_localizations.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

PlaceholderHomePage::PlaceholderHomePage(const Clock& clock, QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("placeholderHome"));

    auto* title = new QLabel(QStringLiteral("KORVANE"), this);
    title->setProperty("textStyle", QStringLiteral("displayMedium"));
    title->setProperty("tone", QStringLiteral("primary"));
    title->setAlignment(Qt::AlignCenter);

    auto* subtitle =
        new QLabel(l10n.twin(u"Gestion des services TIC", u"ICT services management"), this);
    subtitle->setProperty("textStyle", QStringLiteral("titleMedium"));
    subtitle->setAlignment(Qt::AlignCenter);

    // Formatted with the default locale on purpose: it must read in French.
    auto* today = new QLabel(QLocale().toString(clock.today(), QLocale::LongFormat), this);
    today->setObjectName(QStringLiteral("placeholderDate"));
    today->setProperty("textStyle", QStringLiteral("bodyLarge"));
    today->setProperty("tone", QStringLiteral("muted"));
    today->setAlignment(Qt::AlignCenter);

    // A short orange rule under the name: the brand's two colours side by side.
    auto* accent = new QFrame(this);
    accent->setFixedSize(56, 4);
    // Without this the frame would not paint its Window colour, and the palette set below would
    // not show.
    accent->setAutoFillBackground(true);
    // palette() gives read-only access, so a copy is changed and then set back.
    QPalette accentPalette = accent->palette();
    accentPalette.setColor(QPalette::Window, AppColors::color(AppColors::secondary));
    accent->setPalette(accentPalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    // This stretch and the one at the end share the spare height equally, which keeps the column
    // centred.
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(16);
    layout->addWidget(accent, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(subtitle);
    layout->addSpacing(8);
    layout->addWidget(today);
    layout->addStretch(1);
}
