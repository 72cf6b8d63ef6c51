// The sign-in screens as a user sees them, in the light and the dark theme, written as PNG files
// for people to look at: the sign-in page in its wide and narrow layouts, with a refused attempt,
// the MFA page, the change-password page and the temporary-password prompt. Not a test and not
// part of the application.
//
//   korvane_sign_in_gallery --shots DIR     writes DIR/<screen>-<light|dark>.png and exits
//
// Under a real display server (xvfb-run) the text and images are those of the application.

#include "core/providers/provider_container.h"
#include "core/router/navigator.h"
#include "core/storage/in_memory_secure_store.h"
#include "core/storage/settings_preferences.h"
#include "core/storage/storage_providers.h"
#include "core/storage/token_storage_providers.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "features/auth/auth_providers.h"
#include "features/auth/presentation/change_password_page.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/login_page.h"
#include "features/auth/presentation/mfa_page.h"
#include "features/auth/presentation/widgets/error_banner.h"
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Ignores every request to move, so a page stays as it is while its picture is taken.
class StillNavigator final : public Navigator {
  public:
    void go(const QString&, std::any) override {}
    void push(const QString&, std::any) override {}
    void pop() override {}
    bool canPop() const override { return false; }
    QString currentLocation() const override { return QStringLiteral("/login"); }
};

// Lets the event loop run for settleMs once the window is exposed, so that entrance animations can
// finish; a shorter wait could catch a page halfway. The picture is drawn from the widget itself,
// not copied from the screen. The caller keeps ownership, and the page is still shown on return.
QImage shoot(QWidget* page, QSize size, int settleMs = 2200) {
    page->resize(size);
    page->show();
    (void)QTest::qWaitForWindowExposed(page);
    QTest::qWait(settleMs);
    return page->grab().toImage();
}

// Writes seven pictures for each theme, fourteen in all, and returns 0 if at least one was saved,
// 1 if none was.
int writeShots(const QString& folder) {
    QDir().mkpath(folder);
    // The preferences file lives in this temporary folder, so a run leaves the user's settings
    // alone. Being declared before the container, the folder is removed only after the container
    // is destroyed.
    QTemporaryDir home;
    ProviderContainer container;
    // Both overrides have to be in place before authProvider is first read below, so that whatever
    // it builds uses these stores.
    container.overrideWithValue<SecureStore>(secureStoreProvider,
                                             std::make_shared<InMemorySecureStore>());
    container.overrideWithValue<Preferences>(
        preferencesProvider,
        std::make_shared<SettingsPreferences>(home.filePath(QStringLiteral("prefs.ini"))));
    StillNavigator navigator;
    const auto auth = container.read(authProvider);
    int written = 0;
    const auto save = [&](const QString& name, const QImage& image) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        // An image that cannot be saved is neither counted nor printed, and the run goes on with
        // the next.
        if (image.save(path)) {
            ++written;
            std::printf("%s\n", qPrintable(path));
        }
    };

    for (const bool dark : {false, true}) {
        // Applied before the pages of this pass are built, so they are created under the right
        // theme.
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto login = [&] {
            return std::make_unique<LoginPage>(auth, container.read(preferencesProvider),
                                               navigator);
        };
        // The temporary page lives until the end of the whole statement, so it exists while it is
        // being grabbed and is destroyed before the next one is made.
        save(QStringLiteral("signin-wide-") + theme, shoot(login().get(), {1280, 720}));
        save(QStringLiteral("signin-narrow-") + theme, shoot(login().get(), {800, 900}));
        save(QStringLiteral("signin-phone-") + theme, shoot(login().get(), {390, 844}));
        {
            auto page = login();
            page->form()->email()->setText(QStringLiteral("awa.kouassi@korvane"));
            // The attempt has an address but no password. The refusal text is put in the banner by
            // hand afterwards, so the picture needs no answer from a server.
            page->handleLogin();
            page->form()->banner()->showMessage(LoginPage::friendlyErrorMessage(
                AppLocalizations::current(), QStringLiteral("Email ou mot de passe incorrect")));
            save(QStringLiteral("signin-refused-") + theme, shoot(page.get(), {1280, 800}));
        }
        {
            MfaPage page(auth, container.read(authRepositoryProvider), navigator);
            // Two digits show filled and empty boxes side by side, and with the last box empty no
            // check starts.
            page.box(0)->setText(QStringLiteral("4"));
            page.box(1)->setText(QStringLiteral("8"));
            save(QStringLiteral("mfa-") + theme, shoot(&page, {1280, 720}, 1200));
        }
        {
            ChangePasswordPage page(container.read(changePasswordUseCaseProvider), navigator);
            save(QStringLiteral("password-") + theme, shoot(&page, {1024, 720}, 600));
        }
        {
            QWidget host;
            host.resize(900, 600);
            host.show();
            (void)QTest::qWaitForWindowExposed(&host);
            // The call returns while the prompt is still open, so the lines below can grab it; the
            // empty callback ignores the choice.
            auto* prompt = TemporaryPasswordPrompt::ask(&host, [](bool) {});
            QTest::qWait(300);
            save(QStringLiteral("prompt-") + theme, prompt->grab().toImage());
            // Closes the prompt while its host still exists, as the host is destroyed at the end
            // of this block.
            prompt->reject();
        }
    }
    return written > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before the fonts are loaded and any widget is built.
    QApplication app(argc, argv);
    AppFonts::load();
    const QStringList args = QCoreApplication::arguments();
    // Without the option the program prints its usage and returns 2, apart from the 0 and 1 of
    // writeShots.
    const qsizetype shots = args.indexOf(QStringLiteral("--shots"));
    if (shots < 0) {
        std::fprintf(stderr, "usage: korvane_sign_in_gallery --shots DIR\n");
        return 2;
    }
    // When "--shots" is the last argument there is no value after it, and the folder falls back to
    // "sign-in-shots".
    return writeShots(args.value(shots + 1, QStringLiteral("sign-in-shots")));
}
