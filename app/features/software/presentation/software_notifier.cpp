#include "features/software/presentation/software_notifier.h"

#include "features/software/domain/create_software.h"
#include "features/software/domain/delete_software.h"
#include "features/software/domain/get_softwares.h"
#include "features/software/domain/update_software.h"

#include <QPointer>

SoftwareNotifier::SoftwareNotifier(std::shared_ptr<SoftwareRepository> repository, QObject* parent)
    : QObject(parent), StateNotifier(SoftwareState{}), repository_(std::move(repository)) {}

QCoro::Task<void> SoftwareNotifier::loadSoftwares() {
    QPointer<SoftwareNotifier> self(this);
    const quint64 ticket = ++loads_;
    update([](SoftwareState& s) {
        s.isLoading = true;
        s.errorMessage.reset();
    });
    Result<QList<Software>> answer = co_await GetSoftwares(repository_).call();
    if (!self || ticket != loads_) {
        co_return;
    }
    SoftwareState next = state();
    next.isLoading = false;
    if (answer) {
        next.softwares = std::move(*answer);
    } else {
        next.errorMessage = answer.error().message();
    }
    setState(std::move(next));
}

QCoro::Task<bool> SoftwareNotifier::createSoftware(Software software) {
    return save(std::move(software), true);
}

QCoro::Task<bool> SoftwareNotifier::updateSoftware(Software software) {
    return save(std::move(software), false);
}

QCoro::Task<bool> SoftwareNotifier::save(Software software, bool creating) {
    QPointer<SoftwareNotifier> self(this);
    update([](SoftwareState& s) {
        s.isSaving = true;
        s.errorMessage.reset();
    });
    const std::shared_ptr<SoftwareRepository> repository = repository_;
    Result<Software> answer;
    if (creating) {
        answer = co_await CreateSoftware(repository).call(std::move(software));
    } else {
        answer = co_await UpdateSoftware(repository).call(std::move(software));
    }
    if (!self) {
        co_return answer.has_value();
    }
    SoftwareState next = state();
    next.isSaving = false;
    if (!answer) {
        lastWriteFailure_ = answer.error();
        next.errorMessage = answer.error().message();
        setState(std::move(next));
        co_return false;
    }
    if (creating) {
        next.softwares.append(*answer);
    } else {
        for (Software& each : next.softwares) {
            if (each.id == answer->id) {
                each = *answer;
            }
        }
    }
    setState(std::move(next));
    co_return true;
}

QCoro::Task<bool> SoftwareNotifier::deleteSoftware(int id) {
    QPointer<SoftwareNotifier> self(this);
    const std::shared_ptr<SoftwareRepository> repository = repository_;
    Result<void> answer = co_await DeleteSoftware(repository).call(id);
    if (!self) {
        co_return answer.has_value();
    }
    if (!answer) {
        lastWriteFailure_ = answer.error();
        SoftwareState next = state();
        next.errorMessage = answer.error().message();
        setState(std::move(next));
        co_return false;
    }
    // No capturing lambdas in this coroutine's body (GCC 12).
    SoftwareState next = state();
    QList<Software> kept;
    for (const Software& each : next.softwares) {
        if (each.id != id) {
            kept.append(each);
        }
    }
    next.softwares = std::move(kept);
    setState(std::move(next));
    co_return true;
}
