#pragma once

#include "features/users/presentation/widgets/role_chip.h"

#include <QColor>

// The role on the profile page: a rounded chip tinted with the role's colour, holding a dot of that
// colour and the role's name, in the role's tone. The profile's own rule: the supervisor shares
// the national administrators' tone here, where the user list shows its own.
class ProfileRoleBadge : public RoleChip {
    Q_OBJECT
  public:
    explicit ProfileRoleBadge(const QString& roleCode, QWidget* parent = nullptr);

    static QColor colourForCode(const QString& roleCode);
};
