/*
 * Runs the sign-in page around a single LoginForm held in one card, which moves between a wide
 * two-pane view and a narrow stacked one as the window changes. A submit goes from handleLogin
 * through validate to the signIn coroutine, which stores or forgets the address, calls the
 * notifier and hands the resulting state to finishSignIn for navigation or error handling. Error
 * messages reach the banner separately, through a watch on the notifier. wide_ records the current
 * view and steers the layout, the covered region and the entrance animation. Coroutines hold the
 * page through a QPointer, since it can be destroyed while they wait.
 */
#include "features/auth/presentation/login_page.h"
#include "shared/navigation/app_paths.h"

#include "core/router/navigator.h"
#include "core/storage/preferences.h"
#include "core/theme/app_fonts.h"
#include "core/utils/reduced_motion.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/auth/presentation/login_form.h"
#include "features/auth/presentation/widgets/aurora_background.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/error_banner.h"
#include "features/auth/presentation/widgets/feature_item.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/glass_form_card.h"
#include "features/auth/presentation/widgets/it_logo.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/photo_pane.h"
#include "features/auth/presentation/widgets/role_label.h"
#include "features/auth/presentation/widgets/scrollable_center.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "l10n/app_localizations.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/form_field.h"
#include "shared/components/responsive_layout.h"

#include "shared/components/theme_colors.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Qt's engine refuses a range written as [\w-\.]; [\w.-] is the same set. The last part may be
// longer than four letters (.example, .museum, .consulting): the sign-in's own check accepts
// those, and refusing them here would lock their users out.
const QRegularExpression& emailPattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(^[\w.-]+@([\w-]+\.)+[\w-]{2,}$)"));
    return pattern;
}

QFont fontOf(int pixels, QFont::Weight weight, double spacing = 0.0, bool italic = false) {
    QFont font(QString::fromLatin1(AppFonts::kFamily));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setItalic(italic);
    return font;
}

QLabel* whiteText(const QString& text, const QFont& font, int alpha, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    // Edits a copy of the label's own palette, so the other colour roles stay as they were. The
    // alpha, from 0 to 255, softens secondary texts against the picture.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     ThemeColors::withAlpha(ThemeColors::island().onBand, alpha));
    label->setPalette(palette);
    return label;
}

// A row that gives its child up to `maxWidth` and places it across: centred, or at the left.
QWidget* rowFor(QWidget* child, int maxWidth, bool centred, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (centred) {
        // This leading stretch takes index 0 and the trailing one follows it. placeIn counts on
        // that when it inserts a child at index 1.
        layout->addStretch(1);
    }
    if (child) {
        child->setMaximumWidth(maxWidth);
        // Takes nearly all the room up to its maximum; the stretches share the rest.
        layout->addWidget(child, 1000);
    }
    layout->addStretch(1);
    return row;
}

// Moves the child into a row made by rowFor with centring on and no child yet. Index 1 is then the
// place between the two stretches. If the child is already there, nothing is done.
void placeIn(QWidget* row, QWidget* child) {
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    if (layout->indexOf(child) >= 0) {
        return;
    }
    // Takes the child out of the row it is leaving, so that one layout manages it at a time. At
    // the first placement the card has no parent and this step is skipped.
    if (QWidget* old = child->parentWidget(); old && old->layout()) {
        old->layout()->removeWidget(child);
    }
    // Inserting also makes the row's widget the child's parent. The factor 1000 matches the one in
    // rowFor.
    layout->insertWidget(1, child, 1000);
}

// One step of the card's entrance: it fades in while rising from below by a share of its own
// height. The height is read at each step, and a null card gives an offset of 0.
EntranceEffect::Frame cardFrame(const QWidget* card, double progress) {
    return {SignInEntrance::fadeInAt(progress), 1.0,
            SignInEntrance::slideUpAt(progress) * (card ? card->height() : 0)};
}

}  // namespace

// The form and the card start without a page as parent and get one when updateLayout first places
// the card in a row. The entrance must exist before the views are built, because both logos take
// it, and both views must exist before updateLayout chooses between them.
LoginPage::LoginPage(std::shared_ptr<AuthNotifier> auth, std::shared_ptr<Preferences> preferences,
                     Navigator& navigator, QWidget* parent)
    : QWidget(parent),
      auth_(std::move(auth)),
      preferences_(std::move(preferences)),
      navigator_(navigator),
      entrance_(new SignInEntrance(this)),
      aurora_(new AuroraBackground(this)),
      form_(new LoginForm),
      card_(new GlassFormCard(form_, kWideCardPadding)),
      announcer_(new RoleLabel(QAccessible::AlertMessage, QString(), this)) {
    setObjectName(QStringLiteral("loginPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(aurora_);
    announcer_->setObjectName(QStringLiteral("loginAnnouncer"));
    // The announcer is outside the layout, so its geometry is set by hand. One pixel behind the
    // backdrop keeps it present for assistive technology without showing it.
    announcer_->setGeometry(0, 0, 1, 1);
    announcer_->lower();

    layouts_ = new QStackedLayout(aurora_);
    layouts_->addWidget(buildWide());
    layouts_->addWidget(buildNarrow());
    aurora_->setCoveredRegion([this] { return coveredRegion(); });

    // Enter in the address field moves on to the password; Enter in the password field submits.
    connect(form_->email(), &QLineEdit::returnPressed, this,
            [this] { form_->password()->setFocus(Qt::OtherFocusReason); });
    connect(form_->password(), &QLineEdit::returnPressed, this, &LoginPage::handleLogin);
    connect(form_->signIn(), &QPushButton::clicked, this, &LoginPage::handleLogin);
    // The flag tells revalidate which field was edited: true for the address, false for the
    // password.
    connect(form_->email(), &QLineEdit::textChanged, this, [this] { revalidate(true); });
    connect(form_->password(), &QLineEdit::textChanged, this, [this] { revalidate(false); });
    connect(form_->forgot(), &QPushButton::clicked, this, &LoginPage::showForgotPasswordDialog);
    connect(form_->sso(), &QPushButton::clicked, this, &LoginPage::showSsoInfo);
    connect(form_, &LoginForm::makerLinkActivated, this, &LoginPage::openMakerSite);

    // The banner follows the sign-in state's message.
    auth_->watch(this, [this](const AuthState& state) { showBanner(state); });
    updateLayout();
    // Starts a coroutine whose answer may come after the constructor has returned. The form is
    // already built and connected by now, so the address can be filled in at once.
    loadSavedEmail();
}

LoginPage::~LoginPage() {
    // The backdrop outlives this object's members by a moment while children are destroyed.
    aurora_->setCoveredRegion({});
}

// Builds the two-pane view with an empty card row; updateLayout puts the card there when this view
// is chosen.
QWidget* LoginPage::buildWide() {
    const AppLocalizations& l10n = AppLocalizations::current();
    wideView_ = new QWidget;
    wideView_->setObjectName(QStringLiteral("loginWide"));
    auto* panes = new QHBoxLayout(wideView_);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);

    photoPane_ = new PhotoPane(PhotoPane::Veil::sideways, wideView_);
    // The texts have a widget of their own so that playEntrance can fade them without fading the
    // photo behind them.
    leftColumn_ = new QWidget;
    leftColumn_->setObjectName(QStringLiteral("loginShowcase"));
    auto* column = new QVBoxLayout(leftColumn_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    wideLogo_ = new ItLogo(120, entrance_, leftColumn_);
    column->addWidget(wideLogo_, 0, Qt::AlignLeft);
    column->addSpacing(20);
    auto* title =
        whiteText(QStringLiteral("KORVANE"), fontOf(42, QFont::Black, 3.0), 255, leftColumn_);
    title->setObjectName(QStringLiteral("loginWideTitle"));
    column->addWidget(title);
    column->addSpacing(10);
    column->addWidget(whiteText(l10n.twin(u"La plateforme de gestion des services et des "
                                          u"systèmes informatiques",
                                          u"The platform for managing IT services and systems"),
                                fontOf(18, QFont::Normal, 0.2), 230, leftColumn_));
    column->addSpacing(32);
    const QColor white(Qt::white);
    const struct {
        SignInGlyph glyph;
        QString text;
    } features[] = {
        {SignInGlyph::touch,
         l10n.twin(u"Pilotez vos services en temps réel", u"Drive your services in real time")},
        {SignInGlyph::cloud, l10n.twin(u"Profitez du cloud et des services connectés",
                                       u"Enjoy the cloud and connected services")},
        {SignInGlyph::shield, l10n.twin(u"Protégez vos données grâce à une cyberdéfense proactive",
                                        u"Protect your data with proactive cyber defense")},
    };
    // Puts the 14 pixel gap between features and not before the first one: three features get two
    // gaps.
    bool first = true;
    for (const auto& feature : features) {
        if (!first) {
            column->addSpacing(14);
        }
        first = false;
        column->addWidget(new FeatureItem(feature.glyph, feature.text, white, leftColumn_));
    }
    column->addSpacing(32);
    auto* quote = whiteText(l10n.twin(u"« L'innovation numérique au cœur de votre performance. »",
                                      u"\"Digital innovation at the heart of your performance.\""),
                            fontOf(15, QFont::Normal, 0.2, true), 200, leftColumn_);
    quote->setObjectName(QStringLiteral("loginQuote"));
    column->addWidget(quote);

    // The column may grow to 520 pixels and stays at the left of the pane; it scrolls when the
    // window is too low.
    auto* showcase =
        new ScrollableCenter(rowFor(leftColumn_, 520, false, nullptr), QMargins(48, 24, 48, 24),
                             Qt::Alignment(), false, photoPane_);
    auto* paneLayout = new QVBoxLayout(photoPane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(showcase);
    // The stretch factors 5 and 4 divide the width: at 1440 pixels the photo gets 800 and the form
    // 640, as long as both fit.
    panes->addWidget(photoPane_, 5);

    wideCardRow_ = rowFor(nullptr, 0, true, nullptr);
    auto* formSide = new ScrollableCenter(wideCardRow_, QMargins(48, 24, 48, 24), Qt::Alignment(),
                                          false, wideView_);
    formSide->setObjectName(QStringLiteral("loginFormSide"));
    panes->addWidget(formSide, 4);
    return wideView_;
}

// Builds the stacked view: band, gap, card row. The logo and title sizes given here are starting
// values, which updateLayout replaces according to the window's width.
QWidget* LoginPage::buildNarrow() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    band_ = new PhotoPane(PhotoPane::Veil::band, column);
    // Kept apart from the band for the same reason as the wide column: the entrance fades this
    // content while the picture stays.
    bandContent_ = new QWidget(band_);
    bandContent_->setObjectName(QStringLiteral("loginBandContent"));
    auto* bandColumn = new QVBoxLayout(bandContent_);
    bandColumn->setContentsMargins(16, 16, 16, 16);
    bandColumn->setSpacing(0);
    bandColumn->addStretch(1);
    narrowLogo_ = new ItLogo(96, entrance_, bandContent_);
    bandColumn->addWidget(narrowLogo_, 0, Qt::AlignHCenter);
    bandColumn->addSpacing(12);
    narrowTitle_ =
        whiteText(QStringLiteral("KORVANE"), fontOf(32, QFont::Bold, 1.5), 255, bandContent_);
    narrowTitle_->setObjectName(QStringLiteral("loginNarrowTitle"));
    narrowTitle_->setAlignment(Qt::AlignHCenter);
    bandColumn->addWidget(narrowTitle_);
    bandColumn->addSpacing(4);
    auto* welcome = whiteText(l10n.twin(u"Bon retour sur KORVANE", u"Welcome back to KORVANE"),
                              fontOf(15, QFont::Normal, 0.2), 225, bandContent_);
    welcome->setAlignment(Qt::AlignHCenter);
    bandColumn->addWidget(welcome);
    bandColumn->addStretch(1);
    auto* bandLayout = new QVBoxLayout(band_);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(bandContent_);
    layout->addWidget(band_);
    layout->addSpacing(24);

    // Also left empty, since there is one card for both views.
    narrowCardRow_ = rowFor(nullptr, 0, true, column);
    layout->addWidget(narrowCardRow_);

    narrowView_ = new ScrollableCenter(column, QMargins(0, 0, 0, 32), Qt::Alignment(), true);
    narrowView_->setObjectName(QStringLiteral("loginNarrow"));
    return narrowView_;
}

// Each view has its own logo; this returns the one of the view in use, so the answer changes with
// the layout.
ItLogo* LoginPage::logo() const {
    return wide_ ? wideLogo_ : narrowLogo_;
}

QWidget* LoginPage::headerBand() const {
    return band_;
}

// The first matching threshold wins, so they must run from the widest down. A width of 767 falls
// in the 400 step, 399 in the 360 step, and 359 takes the last line.
LoginPage::NarrowSizes LoginPage::narrowSizes(int windowWidth) {
    if (windowWidth >= 768) {
        return {96, 32, 48, 32};
    }
    if (windowWidth >= 400) {
        return {80, 26, 24, 32};
    }
    if (windowWidth >= 360) {
        return {80, 26, 16, 20};
    }
    return {64, 26, 16, 20};
}

// A share of the window's height, held within limits. On a window at least 768 wide, a height of
// 900 gives 306, while 1200 gives 408 and is cut to 380. Below 768, a height of 700 gives 280 and
// 500 gives 200, raised to 210.
int LoginPage::headerHeight(QSize window) {
    if (window.width() >= 768) {
        return std::clamp(static_cast<int>(std::lround(window.height() * 0.34)), 210, 380);
    }
    return std::clamp(static_cast<int>(std::lround(window.height() * 0.40)), 210, 320);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayout();
}

// Chooses the view and applies the sizes that depend on the window. It can run repeatedly: the
// card is moved when the view changes, while the sizes are set each time. Moving one card, instead
// of keeping two, preserves the typed texts and error messages across the switch.
void LoginPage::updateLayout() {
    const QSize window = this->window()->size();
    const bool wide = ResponsiveLayout::of(this) == ScreenType::desktop;
    // laidOut_ forces the first pass through even if wide_ already holds the right value;
    // otherwise the card would not be placed at all.
    if (wide != wide_ || !laidOut_) {
        wide_ = wide;
        laidOut_ = true;
        placeIn(wide ? wideCardRow_ : narrowCardRow_, card_);
        layouts_->setCurrentWidget(wide ? wideView_ : narrowView_);
    }
    if (wide) {
        // Set on each pass because the card may come from the narrow view with that view's width
        // and padding.
        card_->setMaximumWidth(kWideCardWidth);
        card_->setPadding(kWideCardPadding);
        return;
    }
    // Within the narrow view a resize can cross a width step without a change of view, so these
    // sizes are worked out anew each time.
    const NarrowSizes sizes = narrowSizes(window.width());
    narrowLogo_->setLogoSize(sizes.logo);
    QFont title = narrowTitle_->font();
    title.setPixelSize(sizes.title);
    narrowTitle_->setFont(title);
    narrowCardRow_->layout()->setContentsMargins(sizes.sidePadding, 0, sizes.sidePadding, 0);
    card_->setMaximumWidth(kNarrowCardWidth);
    card_->setPadding(sizes.cardPadding);
    band_->setFixedHeight(headerHeight(window));
}

// Tells the backdrop which parts of it are hidden or nearly so. The rectangles are mapped to the
// backdrop's coordinates, since the panes and the card sit at different depths of the widget tree.
QRegion LoginPage::coveredRegion() const {
    QRegion covered;
    if (wide_ && photoPane_->isVisible()) {
        covered += QRect(photoPane_->mapTo(aurora_, QPoint(0, 0)), photoPane_->size());
    }
    if (!wide_ && band_->isVisible()) {
        // Just the opaque part of the band counts, because the backdrop can still be seen through
        // the rest.
        const QRect opaque = band_->opaqueRect();
        covered += QRect(band_->mapTo(aurora_, opaque.topLeft()), opaque.size());
    }
    // Under the card the backdrop shows through only faintly: it need not follow every move.
    if (card_->isVisible()) {
        covered += QRect(card_->mapTo(aurora_, QPoint(0, 0)), card_->size());
    }
    return covered;
}

// Plays the entrance once: when the page is shown again after it has started, this returns early.
void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (entrance_->isStarted()) {
        return;
    }
    // The view must be settled before the animation, which picks its widgets by wide_ and reads
    // the card's height.
    updateLayout();
    // For users who asked the system for less motion, the page goes straight to its final look.
    if (ReducedMotion::isRequested()) {
        entrance_->finishAtOnce();
        return;
    }
    playEntrance();
}

// Fades the texts of the current view and raises the card, all over the same duration.
void LoginPage::playEntrance() {
    using std::chrono::milliseconds;
    const milliseconds duration(SignInEntrance::kDurationMs);
    const auto fade = [](double progress) {
        return EntranceEffect::Frame{SignInEntrance::fadeInAt(progress), 1.0, 0.0};
    };
    EntranceEffect::play(wide_ ? leftColumn_ : bandContent_, duration, fade);
    // The animation may call back after the card is gone. The QPointer is then null, which
    // cardFrame accepts.
    QPointer<QWidget> card(card_);
    const auto rise = [card](double progress) {
        return cardFrame(card, progress);
    };
    // The travel is fixed here, while the offset in cardFrame follows the card's current height.
    // Reckoning with at least 800 pixels leaves room for a card that grows during the animation: a
    // 600 pixel card is counted as 800, a 900 pixel one as 900.
    const int travel =
        static_cast<int>(std::ceil(SignInEntrance::kSlideShare * std::max(card_->height(), 800)));
    EntranceEffect::play(card_, duration, rise, travel);
    // The shadow is a separate widget. It gets the same function and travel as the card, so the
    // two move in step.
    if (QWidget* shadow = card_->shadow()) {
        EntranceEffect::play(shadow, duration, rise, travel);
    }
    entrance_->start();
}

// Returns the message to show, or nothing when the address passes. Spaces around it are ignored,
// in line with handleLogin, which sends the trimmed address.
std::optional<QString> LoginPage::emailError(const AppLocalizations& l10n, const QString& text) {
    const QString email = text.trimmed();
    if (email.isEmpty()) {
        return l10n.twin(u"Veuillez saisir votre adresse email.",
                         u"Please enter your email address.");
    }
    if (!emailPattern().match(email).hasMatch()) {
        return l10n.twin(u"Cette adresse email semble incorrecte.",
                         u"This email address seems incorrect.");
    }
    return std::nullopt;
}

std::optional<QString> LoginPage::passwordError(const AppLocalizations& l10n, const QString& text) {
    // Trimmed for this test alone: a password made of spaces is refused, but spaces in any other
    // password count, and handleLogin sends it as typed.
    if (text.trimmed().isEmpty()) {
        return l10n.twin(u"Veuillez saisir votre mot de passe.", u"Please enter your password.");
    }
    return std::nullopt;
}

// Turns an error text into a clearer one in the user's language by looking for known French
// fragments. The comparison is on lower-case text, so the fragments must be written in lower case
// too. The first match wins.
QString LoginPage::friendlyErrorMessage(const AppLocalizations& l10n, const QString& message) {
    const QString trimmed = message.trimmed();
    const QString m = trimmed.toLower();
    const auto has = [&m](QStringView part) {
        return m.contains(part);
    };
    if (has(u"email ou mot de passe incorrect") || has(u"identifiants incorrects")) {
        return l10n.twin(
            u"Adresse email ou mot de passe incorrect. Vérifiez vos informations et "
            u"réessayez.",
            u"Incorrect email address or password. Check your information and try "
            u"again.");
    }
    if (has(u"compte désactivé") || has(u"compte inaccessible")) {
        return l10n.twin(
            u"Votre compte est actuellement désactivé. Pour le réactiver, contactez "
            u"votre administrateur.",
            u"Your account is currently disabled. To reactivate it, contact your "
            u"administrator.");
    }
    if (has(u"trop de tentatives")) {
        return l10n.twin(
            u"Par sécurité, votre accès est temporairement suspendu. Réessayez dans "
            u"quelques minutes — si le problème persiste, contactez votre "
            u"administrateur.",
            u"For security, your access is temporarily suspended. Try again in a "
            u"few minutes — if the problem persists, contact your administrator.");
    }
    if (has(u"pas de connexion internet")) {
        return l10n.twin(u"Pas de connexion internet. Vérifiez votre connexion, puis réessayez.",
                         u"No internet connection. Check your connection and try again.");
    }
    // Needs the word for server together with one of two phrases, so "Impossible de joindre le
    // serveur" matches, while a message that merely mentions the server does not.
    if (has(u"serveur") && (has(u"ne répond") || has(u"impossible de joindre"))) {
        return l10n.twin(
            u"Impossible de contacter le serveur. Vérifiez votre connexion, puis "
            u"réessayez.",
            u"Unable to reach the server. Check your connection and try again.");
    }
    // An unrecognised message is passed on as it came, without the spaces around it, so its detail
    // is not lost.
    return trimmed;
}

// Both fields are checked before the result is decided, so two mistakes show up together. A field
// that passes gets an empty text, which replaces its earlier message.
bool LoginPage::validate() {
    const AppLocalizations& l10n = AppLocalizations::current();
    const std::optional<QString> email = emailError(l10n, form_->email()->text());
    const std::optional<QString> password = passwordError(l10n, form_->password()->text());
    form_->emailField()->setError(email.value_or(QString()));
    form_->passwordField()->setError(password.value_or(QString()));
    return !email && !password;
}

// Does nothing until handleLogin has set validateWhileEditing_, so no error appears while the user
// types for the first time. After that, just the edited field is checked: typing an address does
// not raise a message under the password.
void LoginPage::revalidate(bool email) {
    if (!validateWhileEditing_) {
        return;
    }
    const AppLocalizations& l10n = AppLocalizations::current();
    if (email) {
        form_->emailField()->setError(emailError(l10n, form_->email()->text()).value_or(QString()));
    } else {
        form_->passwordField()->setError(
            passwordError(l10n, form_->password()->text()).value_or(QString()));
    }
}

void LoginPage::setSubmitting(bool submitting) {
    submitting_ = submitting;
    form_->signIn()->setBusy(submitting);
}

void LoginPage::announce(const QString& text) {
    announcer_->announce(text);
}

// A state without an error passes an empty text to the banner, so an old message does not outlive
// the state it came from.
void LoginPage::showBanner(const AuthState& state) {
    form_->banner()->showMessage(
        state.errorMessage ? friendlyErrorMessage(AppLocalizations::current(), *state.errorMessage)
                           : QString());
}

// Starts an attempt from the button or from Enter in the password field. A second trigger during a
// running attempt is dropped.
void LoginPage::handleLogin() {
    if (submitting_) {
        return;
    }
    // Set before the check, so that after a refused attempt the messages follow the user's
    // corrections.
    validateWhileEditing_ = true;
    if (!validate()) {
        return;
    }
    // Must come before signIn, which starts running at the call and clears the flag at its end.
    setSubmitting(true);
    announce(AppLocalizations::current().twin(u"Connexion en cours…", u"Signing in…"));
    signIn(form_->email()->text().trimmed(), form_->password()->text(),
           form_->remember()->isChecked());
}

// The texts are parameters by value, so they stay valid across the waits. The two shared pointers
// are copied for the same reason: between suspensions the page, and with it its members, may
// disappear.
QCoro::Task<void> LoginPage::signIn(QString email, QString password, bool remember) {
    QPointer<LoginPage> self(this);
    const std::shared_ptr<Preferences> preferences = preferences_;
    const std::shared_ptr<AuthNotifier> auth = auth_;
    const QString key = QString::fromLatin1(kRememberedEmailKey);
    // Stored or forgotten before the attempt, whatever its outcome. A preferences store that
    // cannot be written does not stop the sign-in.
    if (remember) {
        (void)co_await preferences->setString(key, email);
    } else {
        (void)co_await preferences->remove(key);
    }
    // Checked after each wait that is followed by more work. If the page closed while the
    // preferences were written, the sign-in is not attempted.
    if (!self) {
        co_return;
    }
    co_await auth->login(email, password);
    if (!self) {
        co_return;
    }
    // Works on a copy of the state, so a change in the notifier during the steps below cannot
    // alter the decision. Busy is lifted before finishSignIn, which may navigate away from this
    // page.
    const AuthState state = auth->state();
    self->setSubmitting(false);
    self->finishSignIn(state);
}

// Decides what follows an attempt. The second-factor case is tested first and ends the method,
// then a completed sign-in, then an error. A state that fits none of these leaves the page as it
// is.
void LoginPage::finishSignIn(const AuthState& state) {
    if (state.status == AuthStatus::mfaRequired) {
        navigator_.go(AppPaths::mfa());
        return;
    }
    if (state.isAuthenticated) {
        // The user may be absent even when the state is authenticated, hence the test before the
        // field is read. With changerMdp set, the prompt receives the navigator and takes over the
        // navigation.
        if (state.user && state.user->changerMdp) {
            TemporaryPasswordPrompt::askThenGo(this, navigator_);
            return;
        }
        navigator_.go(AppPaths::dashboard());
        return;
    }
    // The banner shows the message through the watch; here it is also spoken. Selecting the
    // password lets the next keystroke replace it.
    if (state.errorMessage) {
        announce(friendlyErrorMessage(AppLocalizations::current(), *state.errorMessage));
        form_->password()->setFocus(Qt::OtherFocusReason);
        form_->password()->selectAll();
    }
}

// Fills in the address kept by an earlier sign-in. If the page is gone, or nothing or an empty
// text was stored, the form is left untouched.
QCoro::Task<void> LoginPage::loadSavedEmail() {
    QPointer<LoginPage> self(this);
    const std::shared_ptr<Preferences> preferences = preferences_;
    const std::optional<QString> saved =
        co_await preferences->getString(QString::fromLatin1(kRememberedEmailKey));
    if (!self || !saved || saved->isEmpty()) {
        co_return;
    }
    self->form_->email()->setText(*saved);
    // The box has to be ticked along with the address: left unticked, the next sign-in would
    // remove the stored address.
    self->form_->remember()->setChecked(true);
}

// Explains that an administrator resets the password; nothing is sent from here.
void LoginPage::showForgotPasswordDialog() {
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("forgotPasswordDialog"));
    // No pointer to the dialog is kept, so it deletes itself once closed, including when the
    // button accepts it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    const QString title = l10n.twin(u"Mot de passe oublié ?", u"Forgot password?");
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    auto* heading = new QLabel(title, dialog);
    heading->setProperty("role", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* text = new QLabel(
        l10n.twin(u"Contactez votre administrateur pour réinitialiser votre mot de passe. Il vous "
                  u"communiquera un mot de passe provisoire.",
                  u"Contact your administrator to reset your password. They will give you a "
                  u"temporary password."),
        dialog);
    text->setWordWrap(true);
    // A wrapped label has no definite height until its width is known; the fixed width lets the
    // dialog size itself to the whole text.
    text->setFixedWidth(380);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(l10n.twin(u"Compris", u"Got it"), dialog);
    ok->setObjectName(QStringLiteral("forgotPasswordOk"));
    ok->setProperty("variant", QStringLiteral("text"));
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    // open() returns at once and starts no nested event loop, unlike exec(), so the page's
    // coroutines and animations carry on normally.
    dialog->open();
}

// The button gives information and starts no sign-in, so submitting_ is left alone.
void LoginPage::showSsoInfo() {
    FloatingNotice::show(this, AppLocalizations::current().twin(
                                   u"Le SSO de votre organisation est configuré par votre "
                                   u"administrateur.",
                                   u"Your organization's SSO is configured by your "
                                   u"administrator."));
}

// Hands the address to the desktop's default handler, outside this program.
void LoginPage::openMakerSite() {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kMakerUrl)));
}
