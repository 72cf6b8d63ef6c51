/*
 * Builds the second-factor page and runs two independent flows on it: checking the typed code and
 * asking for another one. Each flow has a public entry that refuses to start while its own request
 * is pending, a coroutine that awaits the answer, and a finish method that resets the flag and
 * updates the page. The resend button also depends on a countdown of chained single-shot waits,
 * started in the constructor and again after each successful resend. Both coroutines may outlive
 * the page, so they look at it again after the wait before touching any member.
 */
#include "features/auth/presentation/mfa_page.h"

#include "core/router/navigator.h"
#include "features/auth/domain/auth_repository.h"
#include "features/auth/domain/user_session.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/error_banner.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/it_logo.h"
#include "features/auth/presentation/widgets/role_label.h"
#include "features/auth/presentation/widgets/scrollable_center.h"
#include "features/auth/presentation/widgets/sign_in_entrance.h"
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/entrance_effect.h"
#include "shared/components/motion.h"
#include "shared/components/responsive_layout.h"
#include "shared/components/theme_colors.h"
#include "shared/navigation/app_paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The product's mark on a soft tile of the primary container colour.
class LogoTile : public QWidget {
  public:
    explicit LogoTile(QWidget* parent) : QWidget(parent) { setFixedSize(88, 88); }

  protected:
    // The clip set before the mark is drawn keeps it inside the rounded corners. The inset of 14
    // on each side leaves it 60 of the tile's 88 pixels.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        tile.addRoundedRect(QRectF(rect()), 24, 24);
        QColor container = ThemeColors::of(this).primaryContainer;
        // Scales the alpha the theme colour already has, so a container that is itself translucent
        // at 0.6 ends up at 0.3.
        container.setAlphaF(container.alphaF() * 0.5f);
        p.fillPath(tile, container);
        p.setClipPath(tile);
        ItLogo::paintMark(p, QRectF(rect()).adjusted(14, 14, -14, -14), 16, 30);
    }
};

// The theme's field look, with a large bold digit (the application's style sheet sets the fields'
// font, so the box's own sheet has to).
}  // namespace

// Takes shared ownership of the notifier and the repository but only a reference to the navigator,
// which must therefore outlive the page. The order of construction matters at the end: the
// countdown writes to the resend button, so it starts once all widgets exist. It runs from
// construction, not from the first show.
MfaPage::MfaPage(std::shared_ptr<AuthNotifier> auth, std::shared_ptr<AuthRepository> repository,
                 Navigator& navigator, std::chrono::milliseconds tick, QWidget* parent)
    : QWidget(parent),
      auth_(std::move(auth)),
      repository_(std::move(repository)),
      navigator_(navigator),
      tick_(tick) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("mfaPage"));
    setAutoFillBackground(true);

    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("mfaContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new LogoTile(content_), 0, Qt::AlignHCenter);
    column->addSpacing(24);
    auto* title = new RoleLabel(
        QAccessible::Heading,
        l10n.twin(u"Vérification à deux facteurs", u"Two-factor verification"), content_);
    title->setObjectName(QStringLiteral("mfaTitle"));
    title->setProperty("textStyle", QStringLiteral("headlineSmall"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addSpacing(8);
    auto* hint = new QLabel(l10n.twin(u"Entrez le code à 6 chiffres envoyé à votre adresse email",
                                      u"Enter the 6-digit code sent to your email address"),
                            content_);
    hint->setProperty("textStyle", QStringLiteral("bodyMedium"));
    hint->setProperty("tone", QStringLiteral("muted"));
    hint->setAlignment(Qt::AlignHCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addSpacing(28);

    banner_ = new ErrorBanner(8, content_);
    column->addWidget(banner_);
    column->addSpacing(16);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(1);
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(content_);
        box->setObjectName(QStringLiteral("mfaBox%1").arg(i));
        box->setMaxLength(1);
        box->setFixedSize(48, 58);
        box->setAlignment(Qt::AlignCenter);
        box->setProperty("role", "codeDigit");
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        // The boxes have no visible label, so each gets a spoken name counted from 1: box 0 is
        // "Code digit 1".
        box->setAccessibleName(l10n.isFrench() ? QStringLiteral("Chiffre %1 du code").arg(i + 1)
                                               : QStringLiteral("Code digit %1").arg(i + 1));
        // textEdited reports the user's edits only. The clear() calls after a refused code
        // therefore don't reach onCodeChanged, which would otherwise move the focus for each
        // emptied box.
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { onCodeChanged(i, text); });
        boxes_[static_cast<std::size_t>(i)] = box;
        row->addWidget(box);
        row->addStretch(1);
    }
    // Connected after the loop because box() reads the array the loop fills.
    connect(box(kBoxes - 1), &QLineEdit::returnPressed, this, &MfaPage::verifyCode);
    column->addLayout(row);
    column->addSpacing(28);

    verify_ = new BusyButton(l10n.twin(u"Vérifier", u"Verify"), content_);
    verify_->setObjectName(QStringLiteral("mfaVerify"));
    verify_->setAutoDefault(false);
    connect(verify_, &QPushButton::clicked, this, &MfaPage::verifyCode);
    column->addWidget(verify_);
    column->addSpacing(20);

    auto* resendRow = new QHBoxLayout;
    resendRow->setSpacing(0);
    resendRow->addStretch(1);
    auto* notReceived =
        new QLabel(l10n.twin(u"Code non reçu ? ", u"Code not received? "), content_);
    notReceived->setProperty("tone", QStringLiteral("muted"));
    resendRow->addWidget(notReceived);
    resend_ = new QPushButton(content_);
    resend_->setObjectName(QStringLiteral("mfaResend"));
    resend_->setProperty("variant", QStringLiteral("text"));
    resend_->setCursor(Qt::PointingHandCursor);
    resend_->setAutoDefault(false);
    connect(resend_, &QPushButton::clicked, this, &MfaPage::resendCode);
    resendRow->addWidget(resend_);
    resendRow->addStretch(1);
    column->addLayout(resendRow);
    column->addSpacing(8);

    back_ = new QPushButton(l10n.twin(u"Retour à la connexion", u"Back to sign in"), content_);
    back_->setObjectName(QStringLiteral("mfaBack"));
    back_->setProperty("variant", QStringLiteral("text"));
    back_->setCursor(Qt::PointingHandCursor);
    back_->setAutoDefault(false);
    back_->setIcon(AppIcons::icon(AppIcon::arrowBack, ThemeColors::island().primary));
    connect(back_, &QPushButton::clicked, this, [this] { navigator_.go(AppPaths::login()); });
    column->addWidget(back_, 0, Qt::AlignHCenter);

    auto* holder = new QWidget;
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    holderRow->addStretch(1);
    // The large stretch gives the content nearly all the width until it meets the maximum set in
    // resizeEvent; from then on the two side stretches share the rest equally and keep it centred.
    holderRow->addWidget(content_, 1000);
    holderRow->addStretch(1);
    auto* scroll =
        new ScrollableCenter(holder, QMargins(24, 24, 24, 24), Qt::Alignment(), false, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The entrance plays once the page is first shown; this page plays it even when reduced
    // motion is asked for.
    QPointer<QWidget> content(content_);
    EntranceEffect::play(
        content_, std::chrono::milliseconds(kEntranceMs),
        [content](double progress) {
            // The fade and the rise overlap: opacity is complete at half the progress, while the
            // slide runs from 0.2 to 0.7. At 0.2 the content is already partly visible but still
            // at its full offset.
            const double fade =
                motion::eased(motion::kEaseOut, motion::interval(progress, 0.0, 0.5));
            const double rise =
                motion::eased(motion::kEaseOutCubic, motion::interval(progress, 0.2, 0.7));
            // Read on each call because the layout has not settled the height when the constructor
            // runs. The guarded pointer covers a call made after the content is destroyed, which
            // then gets no offset.
            const double height = content ? content->height() : 0;
            return EntranceEffect::Frame{fade, 1.0,
                                         SignInEntrance::kSlideShare * height * (1 - rise)};
        },
        80);

    // Also gives the resend button its first text and disabled state, as neither is set where the
    // button is created.
    startTimer();
}

MfaPage::~MfaPage() = default;

// Focuses the first box on the first show only, so hiding and showing the page again leaves the
// user's place alone. The zero-delay timer moves the focus request to the event loop, after the
// current show handling, and is dropped if the page is destroyed first.
void MfaPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    QTimer::singleShot(0, this, [this] { box(0)->setFocus(Qt::OtherFocusReason); });
}

// The cap follows the screen type, so it is recomputed on each resize; the stretches around the
// content do the centring.
void MfaPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setMaximumWidth(ResponsiveLayout::of(this) == ScreenType::desktop ? 480 : 400);
}

QString MfaPage::errorText() const {
    return banner_->text();
}

void MfaPage::setError(const QString& text) {
    banner_->showMessage(text);
}

// Moves the focus along with the typing: a filled box passes it on, an emptied one hands it back.
// Filling box 2 focuses box 3, emptying box 2 focuses box 1. The first box has nowhere to go back
// to and the last nowhere to go on to.
void MfaPage::onCodeChanged(int index, const QString& text) {
    if (text.size() == 1 && index < kBoxes - 1) {
        box(index + 1)->setFocus(Qt::OtherFocusReason);
    } else if (text.isEmpty() && index > 0) {
        box(index - 1)->setFocus(Qt::OtherFocusReason);
    }
    // Filling the last box submits even if an earlier one is still empty; verifyCode then reports
    // the incomplete code without sending it.
    if (index == kBoxes - 1 && !text.isEmpty()) {
        verifyCode();
    }
}

void MfaPage::verifyCode() {
    // Typing the last digit, Enter and the button can all arrive for the same code; the flag lets
    // one request through at a time.
    if (verifying_) {
        return;
    }
    QString code;
    for (QLineEdit* b : boxes_) {
        code += b->text();
    }
    // An empty box adds nothing to the string, so a gap anywhere shows up as a shorter code: five
    // filled boxes give a size of 5.
    if (code.size() != kBoxes) {
        setError(AppLocalizations::current().twin(u"Veuillez saisir le code complet à 6 chiffres.",
                                                  u"Please enter the complete 6-digit code."));
        return;
    }
    // The flag, the busy look and the cleared message all come before check(), since a QCoro task
    // starts running at once. Were the answer ready without a wait, finishCheck would run inside
    // that call, and setting them afterwards would undo its work.
    verifying_ = true;
    verify_->setBusy(true);
    setError(QString());
    check(code);
}

// Takes the code by value because the coroutine goes on after verifyCode has returned and its
// local string is gone.
QCoro::Task<void> MfaPage::check(QString code) {
    QPointer<MfaPage> self(this);
    // A local share keeps the notifier alive through the wait even if the page, and its own share,
    // are destroyed meanwhile. After the wait, members are reached through the guarded pointer
    // only.
    const std::shared_ptr<AuthNotifier> auth = auth_;
    const Result<UserSession> verified = co_await auth->verifyMfa(code);
    if (!self) {
        co_return;
    }
    self->finishCheck(verified);
}

// Unlocks the form first, whichever way the check went. A verified session with changerMdp set
// goes to the temporary password prompt instead of straight to the dashboard. On a refusal the
// boxes are emptied and the first focused, so a new code can be typed from the start.
void MfaPage::finishCheck(const Result<UserSession>& verified) {
    verifying_ = false;
    verify_->setBusy(false);
    if (verified) {
        if (verified->changerMdp) {
            TemporaryPasswordPrompt::askThenGo(this, navigator_);
            return;
        }
        navigator_.go(AppPaths::dashboard());
        return;
    }
    // A refusal may carry no message; the generic text then stands in, so the user still sees why
    // the boxes were emptied.
    const QString refused = verified.error().message();
    setError(!refused.isEmpty()
                 ? refused
                 : AppLocalizations::current().twin(u"Code invalide. Veuillez réessayer.",
                                                    u"Invalid code. Please try again."));
    for (QLineEdit* b : boxes_) {
        b->clear();
    }
    box(0)->setFocus(Qt::OtherFocusReason);
}

void MfaPage::startTimer() {
    canResend_ = false;
    secondsLeft_ = kCountdownSeconds;
    refreshResend();
    // Raising the number before scheduling makes a wait left from an earlier countdown stale. If
    // countdown 1 still has a wait pending when countdown 2 starts, that wait sees 1 against 2 and
    // stops, so the seconds don't drop twice as fast.
    scheduleTick(++countdown_);
}

void MfaPage::scheduleTick(int generation) {
    // A chain of single waits: it ends with the page, or when a newer countdown replaces it.
    QTimer::singleShot(tick_, this, [this, generation] {
        if (generation != countdown_) {
            return;
        }
        // Each wait takes one second off and schedules the next only while some remain. From 60,
        // the sixtieth tick reaches 0, enables resending and ends the chain.
        --secondsLeft_;
        if (secondsLeft_ <= 0) {
            canResend_ = true;
        }
        refreshResend();
        if (secondsLeft_ > 0) {
            scheduleTick(generation);
        }
    });
}

// Derives both the text and the enabled state from canResend_, so it has to be called after each
// change to that flag or to the seconds: at 42 the disabled button reads "Resend in 42s".
void MfaPage::refreshResend() {
    const AppLocalizations& l10n = AppLocalizations::current();
    resend_->setText(canResend_ ? l10n.twin(u"Renvoyer le code", u"Resend code")
                                : l10n.twin(u"Renvoyer dans ", u"Resend in ") +
                                      QString::number(secondsLeft_) + QStringLiteral("s"));
    resend_->setEnabled(canResend_);
}

void MfaPage::resendCode() {
    if (!canResend_ || resending_) {
        return;
    }
    // The request needs the token held in the sign-in state. This test comes before resending_ is
    // set, because returning afterwards would leave the flag raised with no finishResend to lower
    // it.
    const std::optional<QString> token = auth_->state().mfaToken;
    if (!token || token->isEmpty()) {
        return;
    }
    resending_ = true;
    resend(*token);
}

// Follows the same pattern as check(): the token is owned by the coroutine, the repository is held
// by a local share, and the page is tested again after the wait.
QCoro::Task<void> MfaPage::resend(QString mfaToken) {
    QPointer<MfaPage> self(this);
    const std::shared_ptr<AuthRepository> repository = repository_;
    const Result<void> result = co_await repository->resendMfaCode(mfaToken);
    if (!self) {
        co_return;
    }
    self->finishResend(result);
}

void MfaPage::finishResend(const Result<void>& result) {
    resending_ = false;
    // A failed request leaves canResend_ true, so the user can try again at once; only a success
    // starts a new countdown and locks the button.
    if (!result) {
        setError(result.error().message());
        return;
    }
    startTimer();
    setError(QString());
    FloatingNotice::show(this,
                         AppLocalizations::current().twin(u"Un nouveau code vous a été envoyé",
                                                          u"A new code has been sent to you"));
}
