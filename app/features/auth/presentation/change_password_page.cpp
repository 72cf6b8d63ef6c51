/*
 * Shows a three-field password form under a back bar and runs the change through a use case. The
 * constructor builds the widgets; a click or Enter in the last field goes to submit, which checks
 * the texts, writes the messages under the fields and, if all three pass, starts the change
 * coroutine. Its result comes back through finish, which lifts the busy state and either reports
 * the error or leaves the page. submitting_ ties these steps together: while it is set, further
 * submits are dropped.
 */
#include "features/auth/presentation/change_password_page.h"
#include "shared/navigation/app_paths.h"

#include "core/router/navigator.h"
#include "features/auth/domain/change_password_use_case.h"
#include "features/auth/presentation/widgets/busy_button.h"
#include "features/auth/presentation/widgets/floating_notice.h"
#include "features/auth/presentation/widgets/password_field.h"
#include "features/auth/presentation/widgets/role_label.h"
#include "features/auth/presentation/widgets/sign_in_icons.h"
#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/components/form_field.h"

#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The lock-and-arrow glyph above the form.
class LockResetMark : public QWidget {
  public:
    explicit LockResetMark(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The colours come from the fixed light set, not from the current theme, to match the
        // light page behind the glyph.
        SignInIcons::paint(p, SignInGlyph::lockReset, QRectF(rect()),
                           ThemeColors::island().primary);
    }
};

// The page keeps its light background in both themes, so its texts keep the light theme's colours.
}  // namespace

// Builds the page in reading order: bar, explanation, three fields, button. The bar stays outside
// the scroll area, so the back arrow remains reachable when the window is too low for the form.
ChangePasswordPage::ChangePasswordPage(std::shared_ptr<ChangePasswordUseCase> useCase,
                                       Navigator& navigator, QWidget* parent)
    : QWidget(parent), useCase_(std::move(useCase)), navigator_(navigator) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("changePasswordPage"));
    // The page keeps its light surface in both themes, so its fields keep the light look too.
    setProperty("surface", QStringLiteral("light"));

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("changePasswordBar"));
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    barRow->setSpacing(8);
    back_ = new QToolButton(bar);
    back_->setObjectName(QStringLiteral("changePasswordBack"));
    back_->setIcon(AppIcons::icon(AppIcon::arrowBack, ThemeColors::island().onSurface));
    back_->setIconSize(QSize(24, 24));
    back_->setFixedSize(40, 40);
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    const QString backText = l10n.twin(u"Retour", u"Back");
    back_->setToolTip(backText);
    back_->setAccessibleName(backText);
    connect(back_, &QToolButton::clicked, this, &ChangePasswordPage::leave);
    barRow->addWidget(back_);
    auto* title = new RoleLabel(QAccessible::Heading,
                                l10n.twin(u"Changer le mot de passe", u"Change password"), bar);
    title->setObjectName(QStringLiteral("changePasswordTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    barRow->addWidget(title, 1);

    // Created without a parent because the scroll area takes ownership of it in setWidget below.
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(new LockResetMark(body), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* heading =
        new QLabel(l10n.twin(u"Sécurité de votre compte", u"Your account security"), body);
    heading->setProperty("textStyle", QStringLiteral("titleLarge"));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    column->addSpacing(8);
    auto* notice = new QLabel(
        l10n.twin(u"Vous utilisez un mot de passe provisoire. Veuillez définir un mot de passe "
                  u"personnel dans les plus brefs délais.",
                  u"You are using a temporary password. Please set a personal password as soon "
                  u"as possible."),
        body);
    notice->setObjectName(QStringLiteral("changePasswordNotice"));
    notice->setProperty("textStyle", QStringLiteral("bodyMedium"));
    notice->setProperty("tone", QStringLiteral("muted"));
    notice->setAlignment(Qt::AlignHCenter);
    notice->setWordWrap(true);
    column->addWidget(notice);
    column->addSpacing(28);

    const QString labels[] = {
        l10n.twin(u"Mot de passe actuel *", u"Current password *"),
        l10n.twin(u"Nouveau mot de passe *", u"New password *"),
        l10n.twin(u"Confirmer le nouveau mot de passe *", u"Confirm new password *"),
    };
    const char* names[] = {"currentPassword", "newPassword", "confirmPassword"};
    // The loop index doubles as the Field value, so labels, names and fields_ must keep the order
    // of the enum: 0 is current, 1 is fresh, 2 is confirmation. Reordering one of them alone would
    // make submit read the wrong text.
    for (int i = 0; i < 3; ++i) {
        auto* editor = new PasswordField(body);
        editor->setObjectName(QString::fromLatin1(names[i]));
        auto* field = new FormField(labels[i], editor, body, FormField::LabelStyle::muted);
        fields_[static_cast<std::size_t>(i)] = field;
        column->addWidget(field);
        column->addSpacing(16);
    }
    // Enter submits from the last field; no such connection is made for the first two.
    connect(field(confirmation), &QLineEdit::returnPressed, this, &ChangePasswordPage::submit);
    column->addSpacing(8);

    submit_ = new BusyButton(l10n.twin(u"Changer le mot de passe", u"Change password"), body);
    submit_->setObjectName(QStringLiteral("changePasswordSubmit"));
    submit_->setIcon(AppIcons::icon(AppIcon::check, Qt::white));
    submit_->setIconSize(QSize(20, 20));
    submit_->setFixedHeight(48);
    submit_->setAutoDefault(false);
    connect(submit_, &QPushButton::clicked, this, &ChangePasswordPage::submit);
    column->addWidget(submit_);
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The body is resized to the viewport's width, so its texts wrap and the form scrolls
    // vertically.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget, which turns the body's background filling on. With it left
    // on, the body would cover the colour that paintEvent lays down.
    body->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
}

ChangePasswordPage::~ChangePasswordPage() = default;

// The cast relies on the constructor having given each FormField a PasswordField as its editor.
// Another editor type there would make this undefined behaviour.
PasswordField* ChangePasswordPage::field(Field which) const {
    return static_cast<PasswordField*>(formField(which)->editor());
}

FormField* ChangePasswordPage::formField(Field which) const {
    // at() throws std::out_of_range for a value outside the three fields instead of reading past
    // the array.
    return fields_.at(static_cast<std::size_t>(which));
}

// Depends on its arguments alone, so it can be called without a page. The three checks are
// independent, and several messages may come back together. With all fields empty, the first two
// fail, while the confirmation passes because it equals the empty new password.
ChangePasswordPage::Errors ChangePasswordPage::check(const AppLocalizations& l10n,
                                                     const QString& current, const QString& fresh,
                                                     const QString& confirmation) {
    Errors errors;
    if (current.isEmpty()) {
        errors.current =
            l10n.twin(u"Le mot de passe actuel est requis", u"Current password is required");
    }
    // Length is counted in Unicode code points, not in QString's UTF-16 units. Three emoji take 6
    // units but are 3 code points, so they are refused; five letters and one emoji make 6 and
    // pass.
    if (fresh.isEmpty()) {
        errors.fresh =
            l10n.twin(u"Le nouveau mot de passe est requis", u"New password is required");
    } else if (fresh.toUcs4().size() < 6) {
        errors.fresh = l10n.twin(u"Minimum 6 caractères", u"Minimum 6 characters");
    }
    if (confirmation != fresh) {
        errors.confirmation =
            l10n.twin(u"Les mots de passe ne correspondent pas", u"Passwords do not match");
    }
    return errors;
}

void ChangePasswordPage::submit() {
    if (submitting_) {
        return;
    }
    const QString current = field(Field::current)->text();
    const QString fresh = field(Field::fresh)->text();
    const Errors errors =
        check(AppLocalizations::current(), current, fresh, field(Field::confirmation)->text());
    // All three fields are written on each attempt, with an empty text for those that pass, so a
    // message from an earlier attempt does not linger.
    formField(Field::current)->setError(errors.current.value_or(QString()));
    formField(Field::fresh)->setError(errors.fresh.value_or(QString()));
    formField(Field::confirmation)->setError(errors.confirmation.value_or(QString()));
    if (!errors.ok()) {
        return;
    }
    // Must precede change: a QCoro task starts running at the call, and if it finished without
    // suspending, finish would clear the flag first and this line would then leave the page busy.
    setSubmitting(true);
    change(current, fresh);
}

// The texts are taken by value so that they live in the coroutine's frame; submit and its local
// strings are gone by the time the use case answers.
QCoro::Task<void> ChangePasswordPage::change(QString current, QString fresh) {
    // The page may be closed during the wait. The QPointer then turns null and the result is
    // dropped, while the local shared pointer keeps the use case alive for the call without
    // touching the page.
    QPointer<ChangePasswordPage> self(this);
    const std::shared_ptr<ChangePasswordUseCase> useCase = useCase_;
    const Result<void> result = co_await useCase->execute(current, fresh);
    if (!self) {
        co_return;
    }
    self->finish(result);
}

// Busy is lifted first, for both outcomes. After a failure the page and the typed texts stay, so
// the user can correct them and submit again.
void ChangePasswordPage::finish(const Result<void>& result) {
    setSubmitting(false);
    if (!result) {
        FloatingNotice::show(this, result.error().message());
        return;
    }
    FloatingNotice::show(this, AppLocalizations::current().twin(u"Mot de passe changé avec succès",
                                                                u"Password changed successfully"));
    leave();
}

// With no history to pop, for example when this page was the first one opened, the profile page is
// the fallback.
void ChangePasswordPage::leave() {
    if (navigator_.canPop()) {
        navigator_.pop();
    } else {
        navigator_.go(AppPaths::profile());
    }
}

// Sets the flag and the button together, so that the guard in submit and what the user sees agree.
void ChangePasswordPage::setSubmitting(bool submitting) {
    submitting_ = submitting;
    submit_->setBusy(submitting, submitting ? AppLocalizations::current().twin(
                                                  u"Changement en cours...", u"Changing...")
                                            : QString());
}

void ChangePasswordPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ThemeColors::island().art.quietPage);
}
