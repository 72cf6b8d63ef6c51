#include "app/korvane_app.h"

#include "app/app_providers.h"
#include "core/providers/provider_container.h"
#include "core/theme/portal_color_scheme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "features/auth/auth_providers.h"
#include "shared/components/plain_text_labels.h"

#include <QCoreApplication>

#include <QStackedLayout>

KorvaneApp::KorvaneApp(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), pages_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("korvaneApp"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Server and user text is never read as markup, on any page.
    PlainTextLabels::install(QCoreApplication::instance());
    pages_->setContentsMargins(0, 0, 0, 0);

    themeController_ = new ThemeController(
        container_.read(themeModeProvider), [] { return std::make_unique<PortalColorScheme>(); },
        this);

    // The push registrar exists from the first frame and hears every later change of the sign-in
    // state (not the current one, which it read when it was made).
    auto registrar = container_.read(pushRegistrarProvider);
    container_.read(authProvider)->listen(this, [registrar](const AuthState& state) {
        registrar->onAuthChanged(state.status);
    });

    router_ = container_.read(routerProvider);
    pages_->addWidget(router_->view());
    router_->start();
}
