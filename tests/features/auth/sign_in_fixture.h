#pragma once

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "features/auth/auth_fixture.h"
#include "core/utils/reduced_motion.h"
#include "recording_navigator.h"
#include "support/fake_seed_data.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// The sign-in stack of AuthFixture with the seeded accounts of the fake server, the theme applied
// and the entrance animations off unless a test asks for them, so pages settle at once.
class SignInFixture : public AuthFixture {
  protected:
    void SetUp() override {
        AuthFixture::SetUp();
        FakeSeedData::install(server());
        static const bool fonts = [] {
            AppFonts::load();
            return true;
        }();
        (void)fonts;
        AppTheme::apply(AppTheme::lightTheme());
        qputenv(ReducedMotion::kVariable, "1");
    }

    void TearDown() override {
        qunsetenv(ReducedMotion::kVariable);
        AuthFixture::TearDown();
    }

    // Shows a page as the active window, so it takes the keyboard focus.
    static void showActive(QWidget& page, QSize size = {1280, 720}) {
        page.resize(size);
        page.show();
        QApplication::setActiveWindow(&page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    // Signs in at the notifier, as the sign-in page would.
    void signIn(const char* email, const char* password) {
        await(
            authOf(container())->login(QString::fromLatin1(email), QString::fromLatin1(password)));
    }

    std::optional<QString> rememberedEmail() {
        return await(
            container().read(preferencesProvider)->getString(QStringLiteral("remembered_email")));
    }

    RecordingNavigator navigator_;
};
