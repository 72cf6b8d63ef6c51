#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

#include <functional>

struct ColorScheme;
class IconTile;
class QFrame;
class QLabel;
class QVBoxLayout;

// A group of the settings page: a small coloured icon and a bold title above a card whose rows
// are separated by thin dividers.
class SettingsSection : public QWidget {
    Q_OBJECT
  public:
    // The mark's colour as a role of the scheme the section is drawn in.
    using Tint = std::function<QColor(const ColorScheme&)>;

    SettingsSection(const QIcon& icon, Tint tint, const QString& title, QWidget* parent = nullptr);

    // Takes ownership; rows come in the order added.
    void addRow(QWidget* row);

    QString title() const;
    QList<QWidget*> rows() const { return rows_; }
    QFrame* card() const { return card_; }
    // The tinted square before the title, drawn on the page in the page's scheme.
    IconTile* mark() const { return mark_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyMarkColours();

    Tint tint_;
    IconTile* mark_;
    QLabel* title_;
    QFrame* card_;
    QVBoxLayout* cardLayout_;
    QList<QWidget*> rows_;
};
