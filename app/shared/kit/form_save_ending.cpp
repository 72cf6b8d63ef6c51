#include "shared/kit/form_save_ending.h"

bool FormSaveEnding::end(bool saved, const std::optional<Failure>& failure,
                         const QString& fallback) const {
    if (saved) {
        close(true);
        return true;
    }
    if (!failure) {
        return false;
    }
    if (failure->code() == FailureCode::offlineQueued) {
        notice(failure->message(), false);
        close(false);
        return false;
    }
    notice(failure->message().isEmpty() ? fallback : failure->message(), true);
    return false;
}
