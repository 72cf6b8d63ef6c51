#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class AppLocalizations;
class AuroraBackground;
class AuthNotifier;
struct AuthState;
class GlassFormCard;
class ItLogo;
class LoginForm;
class Navigator;
class PhotoPane;
class Preferences;
class QLabel;
class QStackedLayout;
class RoleLabel;
class SignInEntrance;

// The sign-in screen at /login, outside the shell. Wide windows (from 1024 pixels) show the
// product's title, slogan and feature lines over a picture beside the form; narrow ones a header
// band over the form. Signs in through the sign-in state, optionally remembers the e-mail address
// between runs, and then leads to the MFA page, the change-password page or the dashboard.
class LoginPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kRememberedEmailKey = "remembered_email";
    static constexpr const char* kMakerUrl = "https://www.halvorix.com";
    static constexpr int kWideCardWidth = 420;
    static constexpr int kNarrowCardWidth = 480;
    static constexpr int kWideCardPadding = 32;

    // What the narrow layout sizes by window width.
    struct NarrowSizes {
        int logo = 0;
        int title = 0;
        int sidePadding = 0;
        int cardPadding = 0;
        bool operator==(const NarrowSizes&) const = default;
    };

    LoginPage(std::shared_ptr<AuthNotifier> auth, std::shared_ptr<Preferences> preferences,
              Navigator& navigator, QWidget* parent = nullptr);
    ~LoginPage() override;

    // The fields' rules: the message under the field, none when the value passes.
    static std::optional<QString> emailError(const AppLocalizations& l10n, const QString& text);
    static std::optional<QString> passwordError(const AppLocalizations& l10n, const QString& text);
    // The text shown for the message of a failed sign-in.
    static QString friendlyErrorMessage(const AppLocalizations& l10n, const QString& message);
    static NarrowSizes narrowSizes(int windowWidth);
    // Height of the narrow layout's header band.
    static int headerHeight(QSize window);

    // The sign-in attempt of the "Se connecter" button and of Enter in the password field.
    void handleLogin();

    bool isWide() const { return wide_; }
    bool isSubmitting() const { return submitting_; }
    LoginForm* form() const { return form_; }
    GlassFormCard* card() const { return card_; }
    SignInEntrance* entrance() const { return entrance_; }
    AuroraBackground* aurora() const { return aurora_; }
    // The logo of the layout shown.
    ItLogo* logo() const;
    QWidget* headerBand() const;
    QLabel* narrowTitle() const { return narrowTitle_; }
    RoleLabel* announcer() const { return announcer_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildWide();
    QWidget* buildNarrow();
    void updateLayout();
    void playEntrance();
    bool validate();
    void revalidate(bool email);
    void setSubmitting(bool submitting);
    void announce(const QString& text);
    void showBanner(const AuthState& state);
    void finishSignIn(const AuthState& state);
    void showForgotPasswordDialog();
    void showSsoInfo();
    void openMakerSite();
    QRegion coveredRegion() const;
    QCoro::Task<void> loadSavedEmail();
    QCoro::Task<void> signIn(QString email, QString password, bool remember);

    std::shared_ptr<AuthNotifier> auth_;
    std::shared_ptr<Preferences> preferences_;
    Navigator& navigator_;

    SignInEntrance* entrance_;
    AuroraBackground* aurora_;
    QStackedLayout* layouts_ = nullptr;
    LoginForm* form_;
    GlassFormCard* card_;
    RoleLabel* announcer_;

    QWidget* wideView_ = nullptr;
    PhotoPane* photoPane_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    ItLogo* wideLogo_ = nullptr;
    QWidget* wideCardRow_ = nullptr;

    QWidget* narrowView_ = nullptr;
    PhotoPane* band_ = nullptr;
    QWidget* bandContent_ = nullptr;
    ItLogo* narrowLogo_ = nullptr;
    QLabel* narrowTitle_ = nullptr;
    QWidget* narrowCardRow_ = nullptr;

    bool wide_ = true;
    bool laidOut_ = false;
    bool submitting_ = false;
    bool validateWhileEditing_ = false;
};
