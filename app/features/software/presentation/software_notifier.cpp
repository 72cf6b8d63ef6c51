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
    applyLoad(answer);
}

void SoftwareNotifier::applyLoad(const Result<QList<Software>>& answer) {
    SoftwareState next = state();
    next.isLoading = false;
    if (answer) {
        next.softwares = *answer;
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
    const bool stored = applySave(answer, creating);
    co_return stored;
}

bool SoftwareNotifier::applySave(const Result<Software>& answer, bool creating) {
    SoftwareState next = state();
    next.isSaving = false;
    if (!answer) {
        lastWriteFailure_ = answer.error();
        next.errorMessage = answer.error().message();
        setState(std::move(next));
        return false;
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
    return true;
}

QCoro::Task<bool> SoftwareNotifier::deleteSoftware(int id) {
    QPointer<SoftwareNotifier> self(this);
    const std::shared_ptr<SoftwareRepository> repository = repository_;
    Result<void> answer = co_await DeleteSoftware(repository).call(id);
    if (!self) {
        co_return answer.has_value();
    }
    const bool deleted = applyDelete(id, answer);
    co_return deleted;
}

bool SoftwareNotifier::applyDelete(int id, const Result<void>& answer) {
    SoftwareState next = state();
    if (!answer) {
        lastWriteFailure_ = answer.error();
        next.errorMessage = answer.error().message();
        setState(std::move(next));
        return false;
    }
    next.softwares.removeIf([id](const Software& each) { return each.id == id; });
    setState(std::move(next));
    return true;
}
