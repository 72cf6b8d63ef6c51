/*
 * Builds the sign-in form as one vertical column and keeps its looks in step with width and theme,
 * leaving the actions to its owner. The owner reaches the controls through the accessors and
 * connects to them; the link in the footer is passed on as a signal. Two event filters adjust the
 * layout after construction: one turns the options row when its width changes, the other shows or
 * hides the gap under the banner. applyColours runs at the end of construction and again on each
 * palette change.
 */
#include "features/auth/presentation/login_form.h"

#include "core/theme/app_colors.h"
#include "core/updates/app_version.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/error_banner.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/role_label.h"
#include "features/auth/presentation/widgets/sign_in_icons.h"
#include "features/auth/presentation/widgets/wrapping_button.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/theme_colors.h"

#include "shared/components/plain_text_labels.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The style and tone are dynamic properties for the style sheet to match, not fonts or colours set
// here. A null tone leaves that property unset, so the label has no tone to match.
QLabel* text(const QString& value, const char* style, const char* tone, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setProperty("textStyle", QString::fromLatin1(style));
    if (tone) {
        label->setProperty("tone", QString::fromLatin1(tone));
    }
    return label;
}

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("role", QStringLiteral("divider"));
    return line;
}

}  // namespace

// The order of the blocks is the order on screen, and also the order in which controls are added
// to the column. Spacing is set to 0 and each gap is added by hand, since the gaps differ from 4
// to 22 pixels.
LoginForm::LoginForm(QWidget* parent) : QWidget(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("loginForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading_ =
        new RoleLabel(QAccessible::Heading,
                      l10n.twin(u"Bon retour sur KORVANE", u"Welcome back to KORVANE"), this);
    heading_->setObjectName(QStringLiteral("loginHeading"));
    heading_->setProperty("textStyle", QStringLiteral("headlineSmall"));
    heading_->setWordWrap(true);
    column->addWidget(heading_);
    column->addSpacing(4);
    auto* slogan = text(l10n.twin(u"Pilotez. Innovez. Sécurisez.", u"Drive. Innovate. Secure."),
                        "titleSmall", "primary", this);
    slogan->setObjectName(QStringLiteral("loginSlogan"));
    column->addWidget(slogan);
    column->addSpacing(20);

    banner_ = new ErrorBanner(12, this);
    column->addWidget(banner_);
    // The gap under the banner comes and goes with it.
    bannerGap_ = new QWidget(this);
    bannerGap_->setFixedHeight(16);
    bannerGap_->hide();
    column->addWidget(bannerGap_);
    banner_->installEventFilter(this);

    email_ = new QLineEdit(this);
    email_->setObjectName(QStringLiteral("loginEmail"));
    email_->setPlaceholderText(QStringLiteral("prenom.nom@korvane.example"));
    // These hints steer on-screen keyboards and input methods; they do not validate the address.
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    emailField_ =
        new FormField(QStringLiteral("Email"), email_, this, FormField::LabelStyle::muted);
    column->addWidget(emailField_);
    column->addSpacing(14);

    password_ = new PasswordField(this);
    password_->setObjectName(QStringLiteral("loginPassword"));
    passwordField_ = new FormField(l10n.twin(u"Mot de passe", u"Password"), password_, this,
                                   FormField::LabelStyle::muted);
    column->addWidget(passwordField_);
    column->addSpacing(6);

    // "Remember me" on the left, the forgotten-password link on the right; one under the other
    // when the card is too narrow for both.
    options_ = new QWidget(this);
    // An explicit minimum replaces the one the row's layout asks for. Without it, the two controls
    // side by side would hold the form at their joint width, and the row could not get narrow
    // enough to be stacked.
    options_->setMinimumWidth(1);
    optionsLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, options_);
    optionsLayout_->setContentsMargins(0, 0, 0, 0);
    optionsLayout_->setSpacing(0);
    remember_ = new QCheckBox(l10n.twin(u"Se souvenir de moi", u"Remember me"), options_);
    remember_->setObjectName(QStringLiteral("loginRemember"));
    remember_->setMinimumHeight(44);
    remember_->setCursor(Qt::PointingHandCursor);
    forgot_ = new QPushButton(l10n.twin(u"Mot de passe oublié ?", u"Forgot password?"), options_);
    forgot_->setObjectName(QStringLiteral("loginForgot"));
    forgot_->setProperty("variant", QStringLiteral("text"));
    forgot_->setMinimumSize(44, 44);
    forgot_->setCursor(Qt::PointingHandCursor);
    forgot_->setAutoDefault(false);
    optionsLayout_->addWidget(remember_, 0, Qt::AlignLeft);
    optionsLayout_->addStretch(1);
    optionsLayout_->addWidget(forgot_, 0, Qt::AlignLeft);
    // Installed after both controls exist, because the filter asks each of them for its size hint
    // on a resize.
    options_->installEventFilter(this);
    column->addWidget(options_);
    column->addSpacing(14);

    signIn_ = new BusyButton(l10n.twin(u"Se connecter", u"Sign in"), this);
    signIn_->setObjectName(QStringLiteral("loginSubmit"));
    signIn_->setAutoDefault(false);
    column->addWidget(signIn_);
    column->addSpacing(18);

    auto* divider = new QHBoxLayout;
    divider->setSpacing(12);
    // Both lines have stretch 1 and the word between them has none, so the lines share the
    // remaining width equally and the word stays in the middle.
    divider->addWidget(rule(this), 1, Qt::AlignVCenter);
    divider->addWidget(text(l10n.twin(u"ou", u"or"), "bodySmall", "muted", this));
    divider->addWidget(rule(this), 1, Qt::AlignVCenter);
    column->addLayout(divider);
    column->addSpacing(18);

    sso_ = new WrappingButton(l10n.twin(u"Se connecter avec le SSO de l'organisation",
                                        u"Sign in with your organization's SSO"),
                              this);
    sso_->setObjectName(QStringLiteral("loginSso"));
    sso_->setProperty("variant", QStringLiteral("outlined"));
    sso_->setFixedHeight(48);
    sso_->setIconSize(QSize(20, 20));
    sso_->setCursor(Qt::PointingHandCursor);
    sso_->setAutoDefault(false);
    column->addWidget(sso_);
    column->addSpacing(22);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(6);
    footer->addStretch(1);
    version_ =
        text(QStringLiteral("v") + QString::fromLatin1(kAppVersion), "bodySmall", "muted", this);
    version_->setObjectName(QStringLiteral("loginVersion"));
    footer->addWidget(version_);
    makerLink_ = new QLabel(this);
    makerLink_->setObjectName(QStringLiteral("loginMaker"));
    makerLink_->setProperty("textStyle", QStringLiteral("bodySmall"));
    PlainTextLabels::allowRichText(makerLink_);  // the program's own link
    makerLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    makerLink_->setCursor(Qt::PointingHandCursor);
    // Signal to signal: the link's address is dropped, and the owner decides what to open.
    connect(makerLink_, &QLabel::linkActivated, this, &LoginForm::makerLinkActivated);
    footer->addWidget(makerLink_);
    footer->addStretch(1);
    column->addLayout(footer);
    column->addSpacing(6);
    auto* restricted = text(
        l10n.twin(u"Accès réservé au personnel KORVANE", u"Access restricted to KORVANE staff"),
        "labelSmall", "muted", this);
    restricted->setObjectName(QStringLiteral("loginRestricted"));
    restricted->setAlignment(Qt::AlignHCenter);
    column->addWidget(restricted);

    applyColours();
}

// Watches the options row and the banner. Both cases end in the base class call, so the events
// still reach the widgets they were meant for.
bool LoginForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == options_ && event->type() == QEvent::Resize) {
        // The 8 is the smallest gap allowed between the two controls. With hints of 150 and 120
        // the row needs 278 pixels: at 300 they sit side by side, at 260 they are stacked.
        const int needed = remember_->sizeHint().width() + forgot_->sizeHint().width() + 8;
        const auto direction =
            options_->width() >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Setting the direction invalidates the layout, so it is done just when the answer changes
        // and not on each resize.
        if (optionsLayout_->direction() != direction) {
            optionsLayout_->setDirection(direction);
        }
    }
    // The ToParent events report the banner's own show and hide, even while the form itself is not
    // on screen. Plain Show and Hide events would also follow the visibility of the whole page.
    if (watched == banner_ &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        bannerGap_->setVisible(event->type() == QEvent::ShowToParent);
    }
    return QWidget::eventFilter(watched, event);
}

// The base class goes first; a theme switch then arrives here as a palette change.
void LoginForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

// The icon's colour is painted into it and the link's colour is written into its markup, so
// neither follows the palette by itself and both are rebuilt. Needs sso_ and makerLink_, which is
// why the constructor calls it last.
void LoginForm::applyColours() {
    const ColorScheme& scheme = ThemeColors::of(this);
    sso_->setIcon(SignInIcons::icon(SignInGlyph::building, scheme.primary));
    // The href is a mere marker that makes the text a link; the target is not taken from it.
    makerLink_->setText(
        QStringLiteral("<a href=\"maker\" style=\"color:%1; text-decoration: underline;\">"
                       "HALVORIX</a>")
            .arg(scheme.primary.name()));
}
