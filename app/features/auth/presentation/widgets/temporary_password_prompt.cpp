/*
 * Builds a modal dialog about a temporary password and turns the way it ends into a yes or no. The
 * constructor lays out the widgets and ties the two buttons to reject and accept. ask opens the
 * dialog and maps its result to the callback's bool, and askThenGo builds on ask to turn that bool
 * into a navigation.
 */
#include "features/auth/presentation/widgets/temporary_password_prompt.h"
#include "shared/navigation/app_paths.h"

#include "core/router/navigator.h"
#include "features/auth/presentation/widgets/sign_in_icons.h"
#include "l10n/app_localizations.h"

#include "shared/components/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Paints the shield in its fixed 28 by 28 square. The colour is looked up at each paint rather
// than stored.
class ShieldMark : public QWidget {
  public:
    explicit ShieldMark(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        SignInIcons::paint(p, SignInGlyph::shield, QRectF(rect()), ThemeColors::island().secondary);
    }
};

}  // namespace

TemporaryPasswordPrompt::TemporaryPasswordPrompt(QWidget* parent) : QDialog(parent) {
    const AppLocalizations& l10n = AppLocalizations::current();
    setObjectName(QStringLiteral("temporaryPasswordPrompt"));
    setModal(true);
    const QString title = l10n.twin(u"Sécurité de votre compte", u"Your account security");
    setWindowTitle(title);
    // Only its buttons answer it: no close button in the frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(12);
    heading->addWidget(new ShieldMark(this));
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("temporaryPasswordTitle"));
    titleLabel->setProperty("role", QStringLiteral("dialogTitle"));
    heading->addWidget(titleLabel, 1);

    auto* message = new QLabel(
        l10n.twin(u"Vous utilisez un mot de passe provisoire.\n\nPour la sécurité de votre "
                  u"compte, veuillez le changer dans les plus brefs délais.",
                  u"You are using a temporary password.\n\nFor your account security, please "
                  u"change it as soon as possible."),
        this);
    message->setObjectName(QStringLiteral("temporaryPasswordText"));
    message->setWordWrap(true);
    message->setFixedWidth(400);

    auto* later = new QPushButton(l10n.twin(u"Plus tard", u"Later"), this);
    later->setObjectName(QStringLiteral("temporaryPasswordLater"));
    later->setProperty("variant", QStringLiteral("text"));
    // Buttons in a dialog are auto-default unless told otherwise, and a focused one would then
    // take over Enter. Switching that off keeps "Change now" as the default.
    later->setAutoDefault(false);
    auto* change = new QPushButton(l10n.twin(u"Changer maintenant", u"Change now"), this);
    change->setObjectName(QStringLiteral("temporaryPasswordChange"));
    change->setDefault(true);
    // Escape also ends in QDialog::reject, so dismissing the dialog counts as "Later".
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(change, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(later);
    buttons->addWidget(change);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(heading);
    layout->addWidget(message);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

TemporaryPasswordPrompt* TemporaryPasswordPrompt::ask(QWidget* parent,
                                                      std::function<void(bool)> onAnswer) {
    // Owned by the top-level window and not by the calling page, so the prompt outlives a page
    // that is removed. With no parent, WA_DeleteOnClose alone frees it.
    auto* prompt = new TemporaryPasswordPrompt(parent ? parent->window() : nullptr);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    // The prompt is the connection's context: destroyed before it finishes, it takes the callback
    // with it. An empty onAnswer is tolerated.
    connect(prompt, &QDialog::finished, prompt, [onAnswer = std::move(onAnswer)](int result) {
        if (onAnswer) {
            onAnswer(result == QDialog::Accepted);
        }
    });
    // open() returns at once. The returned pointer stays valid only until the dialog has closed,
    // as closing deletes it.
    prompt->open();
    return prompt;
}

TemporaryPasswordPrompt* TemporaryPasswordPrompt::askThenGo(QWidget* parent, Navigator& navigator) {
    // The application's navigator is a QObject that may be watched; a plain one outlives pages.
    auto* watched = dynamic_cast<QObject*>(&navigator);
    // QPointer becomes null when the QObject dies. A navigator that is no QObject gives a null
    // guard from the start, so the lambda also tests watched: null there means "cannot be
    // watched", not "gone".
    QPointer<QObject> guard(watched);
    Navigator* target = &navigator;
    return ask(parent, [target, guard, watched](bool changeNow) {
        if (watched && !guard) {
            return;
        }
        target->go(changeNow ? AppPaths::password() : AppPaths::dashboard());
    });
}
