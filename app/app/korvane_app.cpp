#include "app/korvane_app.h"

#include "app/app_providers.h"
#include "core/data/write_author.h"
#include "core/providers/provider_container.h"
#include "core/theme/portal_color_scheme.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "features/auth/auth_providers.h"

#include <QStackedLayout>

KorvaneApp::KorvaneApp(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), pages_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("korvaneApp"));
    setWindowTitle(QString::fromLatin1(kTitle));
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

    // Offline writes are recorded and replayed under the signed-in user only.
    auto author = container_.read(writeAuthorProvider);
    container_.read(authProvider)->watch(this, [author](const AuthState& state) {
        author->set(state.isAuthenticated && state.user
                        ? std::optional<QString>(QString::number(state.user->id))
                        : std::nullopt);
    });

    router_ = container_.read(routerProvider);
    pages_->addWidget(router_->view());
    router_->start();
}
