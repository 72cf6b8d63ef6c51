#pragma once

#include "core/errors/result.h"
#include "shared/kit/form_model.h"
#include "shared/kit/form_save.h"
#include "shared/kit/form_rules.h"
#include "shared/kit/form_save_ending.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class FormSubmitButton;
class Navigator;
class SessionSource;
class SnackBarPresenter;
enum class StockAbility;

// What the stock's form pages share: their words for a missing value, the rule of a typed number
// (a point as decimal mark), their writes as the form model runs them, and how a save ends (said
// in the shell's snack bars, the page closed through the navigator).
class StockForms {
  public:
    static QString required();
    // Blank passes (the field is optional or reads as 0); anything else must read.
    static FormRule readableNumber();

    // The notifier's write as the form's save; its failure, field messages included, unchanged.
    // Build it outside coroutine bodies (GCC 12 and capturing lambdas).
    template <typename T>
    static FormModel::Save save(std::function<QCoro::Task<Result<T>>()> write) {
        return formSave<T>(std::move(write));
    }

    // The save button allows saving while the signed-in person may `ability`; without a session
    // source, nobody may.
    static void allowWhile(FormSubmitButton* button, const std::shared_ptr<SessionSource>& session,
                           StockAbility ability);

    // Saved or queued: says so and pops the page, after `closed(saved)`; refused: says why.
    static FormSaveEnding ending(std::shared_ptr<SnackBarPresenter> snackBars, Navigator* navigator,
                                 std::function<void(bool saved)> closed);
};
