#pragma once

#include "features/auth/domain/session_source.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/list_model_base.h"
#include "support/recording_snack_bars.h"

#include <QPointer>
#include <QStringList>

#include <utility>

// The signed-in user of a stock page test, with the rights it is given.
class PageSession final : public SessionSource {
  public:
    std::optional<UserSession> currentSession() const override { return session_; }
    void listenSession(QObject* context, Listener listener) override {
        listeners_.append({QPointer<QObject>(context), std::move(listener)});
    }
    QCoro::Task<void> refreshSession() override { co_return; }
    void signIn(QStringList permissions) {
        UserSession s;
        s.id = 1;
        s.permissions = std::move(permissions);
        session_ = s;
        for (const auto& [context, listener] : listeners_) {
            if (context) {
                listener(session_);
            }
        }
    }

  private:
    std::optional<UserSession> session_;
    QList<std::pair<QPointer<QObject>, Listener>> listeners_;
};

// The snack bars a page asked for, in order.

// The tooltips of the actions a list's card offers for the item of `row`, in order.
inline QStringList cardActionTexts(const ListModelBase* model, int row) {
    QStringList texts;
    const quint32 shown = model->card(row).actions;
    const QList<ListAction>& looks = model->cardInfo().actions;
    for (int i = 0; i < looks.size(); ++i) {
        if (shown & (1u << i)) {
            texts.append(looks[i].tooltip);
        }
    }
    return texts;
}
