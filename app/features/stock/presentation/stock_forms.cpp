/*
 * Builds the pieces a stock form page plugs into the form kit: the words and rule for its fields,
 * the two callbacks that end a save, and the link between the save button and the session. Typed
 * numbers are judged by StockFormat::parse() itself, so the rule accepts what parse() can read,
 * and blanks.
 */
#include "features/stock/presentation/stock_forms.h"

#include "core/router/navigator.h"
#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/domain/stock_abilities.h"
#include "features/stock/presentation/stock_format.h"
#include "l10n/app_localizations.h"
#include "shared/components/form_submit_button.h"

#include <QPointer>

QString StockForms::required() {
    return l10n().twin(u"Champ obligatoire", u"Required field");
}

FormRule StockForms::readableNumber() {
    return FormRules::custom(
        [](const QVariant& value) {
            const QString text = value.toString();
            // "12.5" and "  " pass, "12,5" fails; a mandatory field needs another rule to refuse
            // blanks.
            return StockFormat::isBlank(text) || StockFormat::parse(text).has_value();
        },
        l10n().twin(u"Nombre invalide : utilisez un point (ex. 12.5)",
                    u"Invalid number: use a point (e.g. 12.5)"));
}

FormSaveEnding StockForms::ending(std::shared_ptr<SnackBarPresenter> snackBars,
                                  Navigator* navigator, std::function<void(bool saved)> closed) {
    return {[snackBars](const QString& text, bool isError) {
                if (snackBars && !text.isEmpty()) {
                    snackBars->showSnackBar(text,
                                            isError ? SnackBarKind::error : SnackBarKind::info);
                }
            },
            [navigator, closed](bool saved) {
                closed(saved);  // the page is still there: the pop below takes it
                // The navigator is a plain pointer and must outlive this callback; when it is null
                // the page stays open. `closed` is called without a check, so it must hold a
                // function.
                if (navigator) {
                    navigator->pop();
                }
            }};
}

void StockForms::allowWhile(FormSubmitButton* button, const std::shared_ptr<SessionSource>& session,
                            StockAbility ability) {
    // Refused before the session is looked at, so the button stays refused when there is none.
    button->setAllowed(false);
    if (session) {
        const QPointer<FormSubmitButton> shown(button);
        session->watchSession(button, [shown, ability](const std::optional<UserSession>& s) {
            // The guarded pointer turns a report that comes after the button's destruction into
            // nothing.
            if (shown) {
                shown->setAllowed(s && s->may(ability));
            }
        });
    }
}
