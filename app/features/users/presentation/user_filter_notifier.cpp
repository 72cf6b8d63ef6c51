/*
 * Each setter copies the current filter state, replaces one field and passes the whole copy to
 * setState, so the filters it does not touch keep their values.
 */
#include "features/users/presentation/user_filter_notifier.h"

void UserFilterNotifier::setRoleCode(std::optional<QString> code) {
    UserFilterState next = state();
    next.roleCode = std::move(code);
    setState(std::move(next));
}

void UserFilterNotifier::setActif(std::optional<bool> actif) {
    UserFilterState next = state();
    next.actif = actif;
    setState(std::move(next));
}

void UserFilterNotifier::setSearch(std::optional<QString> search) {
    UserFilterState next = state();
    next.search = std::move(search);
    setState(std::move(next));
}
