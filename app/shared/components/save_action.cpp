#include "shared/components/save_action.h"

namespace {

// A free coroutine holding its action: the SaveAction that made it may go before it ends.
QCoro::Task<Result<void>> checkedSave(SaveAction::Check check) {
    const bool done = co_await check();
    if (done) {
        co_return ok();
    }
    co_return fail(SaveAction::wordlessRefusal());
}

}  // namespace

Failure SaveAction::wordlessRefusal() {
    return Failure(FailureKind::server, FailureCode::unknown, QString());
}

bool SaveAction::isWordless(const Failure& failure) {
    return failure == wordlessRefusal();
}

SaveAction::Run SaveAction::answered(Check check) {
    return [check = std::move(check)] {
        return checkedSave(check);
    };
}
