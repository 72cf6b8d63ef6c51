/*
 * Builds a centred column of icon, title, explanation and button, all in the constructor, with no
 * state kept afterwards. The equal stretches at top and bottom hold the column in the middle of
 * the page. The one action is the button's click, which sends the navigator to the dashboard path.
 */
#include "shared/components/not_found_page.h"
#include "shared/navigation/app_paths.h"

#include "core/router/navigator.h"
#include "shared/components/status_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(Navigator& navigator, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notFoundPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);

    auto* icon = new StatusIcon(64, StatusIcon::errorColor(), this);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    auto* title = new QLabel(QStringLiteral("Page introuvable"), this);
    title->setProperty("textStyle", QStringLiteral("headlineSmall"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(8);

    auto* text = new QLabel(QStringLiteral("La page que vous recherchez n'existe pas."), this);
    text->setProperty("textStyle", QStringLiteral("bodyMedium"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addSpacing(24);

    auto* back = new QPushButton(QStringLiteral("Retour au tableau de bord"), this);
    back->setObjectName(QStringLiteral("backToDashboard"));
    back->setMinimumWidth(280);
    // The navigator is captured by reference and must outlive the page; passing `this` as context
    // ends the connection when the page is destroyed.
    connect(back, &QPushButton::clicked, this,
            [&navigator] { navigator.go(AppPaths::dashboard()); });
    layout->addWidget(back, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}
