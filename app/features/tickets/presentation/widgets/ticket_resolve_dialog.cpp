#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"

#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"
#include "shared/components/modal_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kStar = 28;
constexpr int kLines = 4;

// A field without a label of its own: the dialog's prompt and the rating's title say what it is.
FormField* unlabelledResolveField(QWidget* editor) {
    auto* field = new FormField(QString(), editor);
    field->label()->setVisible(false);
    return field;
}

// The save as the form runs it, built outside the coroutine.
FormModel::Save resolveSave(TicketResolveDialog::OnResolve onResolve, QString solution,
                            std::optional<int> satisfaction) {
    return [onResolve, solution, satisfaction] {
        return onResolve(solution, satisfaction);
    };
}

}  // namespace

TicketResolveDialog::TicketResolveDialog(OnResolve onResolve, QWidget* parent)
    : QFrame(parent), onResolve_(std::move(onResolve)) {
    setObjectName(QStringLiteral("ticketResolveDialog"));
    setProperty("card", true);
    const AppLocalizations& l10n = AppLocalizations::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);

    auto* title = new QLabel(l10n.twin(u"Résoudre le ticket", u"Resolve ticket"));
    title->setProperty("role", QStringLiteral("dialogTitle"));
    column->addWidget(title);
    auto* prompt = new QLabel(
        l10n.twin(u"Décrivez la solution apportée :", u"Describe the solution provided:"));
    prompt->setProperty("textStyle", QStringLiteral("bodyMedium"));
    column->addWidget(prompt);

    solution_ = new QPlainTextEdit;
    solution_->setObjectName(QStringLiteral("solution"));
    solution_->setPlaceholderText(QStringLiteral("Solution..."));
    solution_->setTabChangesFocus(true);
    solution_->setFixedHeight(solution_->fontMetrics().lineSpacing() * kLines + 18);
    FormField* solutionField = unlabelledResolveField(solution_);
    column->addWidget(solutionField);

    rating_ = new TicketSatisfactionRating(std::nullopt, false, kStar);
    connect(rating_, &TicketSatisfactionRating::changed, this,
            [this](int rating) { rating_->setValue(rating); });
    FormField* ratingField = unlabelledResolveField(rating_);
    column->addWidget(ratingField);
    form_.bind(QStringLiteral("solution"), solutionField);
    form_.bind(QStringLiteral("satisfaction"), ratingField);
    connect(&form_, &FormModel::savingChanged, this,
            [this](bool saving) { resolve_->setEnabled(!saving); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    cancel_ = new QPushButton(l10n.twin(u"Annuler", u"Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelResolve"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    connect(cancel_, &QPushButton::clicked, this, &TicketResolveDialog::closeRequested);
    buttons->addWidget(cancel_);
    resolve_ = new QPushButton(l10n.twin(u"Résoudre", u"Resolve"));
    resolve_->setObjectName(QStringLiteral("confirmResolve"));
    connect(resolve_, &QPushButton::clicked, this, [this] { resolve(); });
    buttons->addWidget(resolve_);
    column->addLayout(buttons);
}

QCoro::Task<void> TicketResolveDialog::resolve() {
    const QString solution = solution_->toPlainText().trimmed();
    if (solution.isEmpty() || !onResolve_ || form_.isSaving()) {
        co_return;
    }
    QPointer<TicketResolveDialog> self(this);
    const bool saved = co_await form_.submit(resolveSave(onResolve_, solution, rating_->value()));
    if (!self) {
        co_return;
    }
    // A refusal whose messages went under the fields leaves them to be corrected; any other end
    // closes the dialog (the page says how the write went).
    const bool correctable =
        !saved && (!self->form_.field(QStringLiteral("solution"))->error().isEmpty() ||
                   !self->form_.field(QStringLiteral("satisfaction"))->error().isEmpty());
    if (!correctable) {
        emit self->closeRequested();
    }
}

ModalOverlay* TicketResolveDialog::open(QWidget* anchor, OnResolve onResolve) {
    auto* dialog = new TicketResolveDialog(std::move(onResolve));
    ModalOverlay::Options options;
    options.maxWidth = 520;
    ModalOverlay* overlay = ModalOverlay::open(anchor, dialog, options);
    QObject::connect(dialog, &TicketResolveDialog::closeRequested, overlay, &ModalOverlay::dismiss);
    return overlay;
}
