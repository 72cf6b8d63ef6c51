#pragma once

#include "features/auth/domain/user_role.h"
#include "features/users/presentation/widgets/role_chip.h"

#include <optional>

// A role as a small tinted chip: a dot and the role's name, in the role's colour.
class UserRoleBadge : public RoleChip {
    Q_OBJECT
  public:
    explicit UserRoleBadge(UserRole role, std::optional<QString> roleCode = std::nullopt,
                           QWidget* parent = nullptr);

    static QColor colourOf(UserRole role);
};
