/*
 * Collects a solution text and an optional star rating, then hands both to the callback given at
 * construction. The text is an ordinary form row, while the rating widget is bound to the same
 * form model by name, so built() has to join the two. Confirming runs resolve(), which submits
 * that joined value and, on failure, looks at the field errors to decide whether the dialog stays
 * open.
 */
#include "features/tickets/presentation/widgets/ticket_resolve_dialog.h"

#include "features/tickets/presentation/widgets/ticket_satisfaction_rating.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_field.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kResolveStar = 28;

DialogFrame::Options resolveDialogOptions() {
    DialogFrame::Options options;
    options.width = 480;
    options.confirmText = l10n().twin(u"Résoudre", u"Resolve");
    return options;
}

// The save as the form runs it, built outside the coroutine.
FormModel::Save resolveSave(TicketResolveDialog::OnResolve onResolve, TicketResolution resolution) {
    return [onResolve, resolution] {
        return onResolve(resolution.solution, resolution.satisfaction);
    };
}

}  // namespace

TicketResolveDialog::TicketResolveDialog(OnResolve onResolve, QWidget* parent)
    : DialogFrame(l10n().twin(u"Résoudre le ticket", u"Resolve ticket"), resolveDialogOptions(),
                  parent),
      onResolve_(std::move(onResolve)) {
    setObjectName(QStringLiteral("ticketResolveDialog"));
    using Field = EntityField<TicketResolution>;
    Field solution = Field::text(QStringLiteral("solution"),
                                 l10n().twin(u"Décrivez la solution apportée :",
                                             u"Describe the solution provided:"),
                                 &TicketResolution::solution)
                         .placeholder(QStringLiteral("Solution..."));
    solution.spec.kind = FieldKind::multiLine;
    solution.spec.lines = 4;
    form_.row({solution});

    // The stars say what they are ("Satisfaction"): their field shows only the server's word.
    rating_ = new TicketSatisfactionRating(std::nullopt, false, kResolveStar);
    // The rating widget only reports a click and does not change itself, so the chosen value is
    // set here. setValue() emits nothing, so this cannot loop.
    connect(rating_, &TicketSatisfactionRating::changed, this,
            [this](int stars) { rating_->setValue(stars); });
    auto* ratingField = new FormField(QString(), rating_);
    ratingField->label()->setVisible(false);
    form_.widget(ratingField);
    // Binding under this name lets the model read the stars and lets resolve() find their error;
    // built() uses the same name.
    form_.model().bind(QStringLiteral("satisfaction"), ratingField);

    body()->addWidget(form_.body());
    follow(form_.model());
    setOnConfirm([this] { resolve(); });
}

TicketResolveDialog* TicketResolveDialog::open(QWidget* parent, OnResolve onResolve) {
    auto* dialog = new TicketResolveDialog(std::move(onResolve), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->QDialog::open();
    return dialog;
}

QPlainTextEdit* TicketResolveDialog::solutionEdit() const {
    return qobject_cast<QPlainTextEdit*>(form_.body()->editor(QStringLiteral("solution")));
}

TicketResolution TicketResolveDialog::built() const {
    TicketResolution resolution = form_.apply({});
    const QVariant stars = form_.model().value(QStringLiteral("satisfaction"));
    // With no star chosen the value is invalid, and toInt() would turn it into a rating of 0
    // instead of leaving it out.
    if (stars.isValid()) {
        resolution.satisfaction = stars.toInt();
    }
    return resolution;
}

QCoro::Task<void> TicketResolveDialog::resolve() {
    // Taken before the wait, so what is sent does not follow later edits to the form.
    const TicketResolution resolution = built();
    if (resolution.solution.isEmpty() || !onResolve_ || isBusy()) {
        co_return;
    }
    // Closing deletes the dialog, possibly during the wait, so members are reached through this
    // pointer afterwards.
    QPointer<TicketResolveDialog> self(this);
    const bool saved = co_await submit(form_.model(), resolveSave(onResolve_, resolution),
                                       l10n().twin(u"Erreur lors de la résolution du ticket",
                                                   u"Error while resolving the ticket"));
    if (!self || saved) {
        co_return;
    }
    // A refusal whose messages went under the fields leaves them to be corrected; any other end
    // closes the dialog (the page says how the write went).
    const FormModel& form = self->form_.model();
    // Either message is enough: an error on the stars alone keeps the dialog open even when the
    // solution was accepted.
    const bool correctable = !form.field(QStringLiteral("solution"))->error().isEmpty() ||
                             !form.field(QStringLiteral("satisfaction"))->error().isEmpty();
    if (!correctable) {
        self->reject();
    }
}
