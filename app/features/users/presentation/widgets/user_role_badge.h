#pragma once

#include "features/auth/domain/user_role.h"

#include <QWidget>

#include <optional>

// A role as a small tinted chip: a dot and the role's name, in the role's colour.
class UserRoleBadge : public QWidget {
    Q_OBJECT
  public:
    explicit UserRoleBadge(UserRole role, std::optional<QString> roleCode = std::nullopt,
                           QWidget* parent = nullptr);

    static QColor colourOf(UserRole role);
    const QString& label() const { return label_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont labelFont() const;

    QString label_;
    QColor colour_;
};
