#pragma once

#include <QFrame>
#include <QString>

#include <optional>

class QLabel;

// A structure's type as a rounded box tinted with the type's colour: its glyph and its label in
// bold, cut with "…" when too long.
class StructureTypeBadge : public QFrame {
    Q_OBJECT
  public:
    explicit StructureTypeBadge(const std::optional<QString>& type, bool compact = false,
                                QWidget* parent = nullptr);

    QString label() const;

  private:
    QLabel* text_;
};
