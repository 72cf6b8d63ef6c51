/*
 * Builds the placeholder for a route that has no page: the screen's name, a fixed note and the
 * location, under an optional back button. The caller decides whether there is a way back by
 * passing a function or an empty one.
 */
#include "app/placeholder_page.h"

#include "l10n/app_localizations.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& screenName, const QString& location,
                                 std::function<void()> back, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("placeholderPage"));
    // A dynamic property, so the location can be read from outside without a getter.
    setProperty("location", location);

    auto* title = new QLabel(screenName, this);
    title->setObjectName(QStringLiteral("placeholderTitle"));
    title->setProperty("textStyle", QStringLiteral("headlineSmall"));
    title->setAlignment(Qt::AlignCenter);

    auto* note = new QLabel(QStringLiteral("Écran en préparation"), this);
    note->setProperty("textStyle", QStringLiteral("bodyLarge"));
    note->setProperty("tone", QStringLiteral("muted"));
    note->setAlignment(Qt::AlignCenter);

    auto* path = new QLabel(location, this);
    path->setProperty("textStyle", QStringLiteral("labelMedium"));
    path->setProperty("tone", QStringLiteral("muted"));
    path->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    // The button exists only with an action behind it, so a click cannot call an empty function,
    // which would throw.
    if (back) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("backButton"));
        button->setText(AppLocalizations::current().twin(u"← Retour", u"← Back"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setCursor(Qt::PointingHandCursor);
        // back is moved into the connection and must not be used after this line.
        connect(button, &QToolButton::clicked, this, std::move(back));
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    // Added after the button, so the button stays at the top while the texts are centred in the
    // remaining height.
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addSpacing(4);
    layout->addWidget(path);
    layout->addStretch(1);
}
