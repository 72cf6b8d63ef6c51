#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

class IconTile;
class QFrame;
class QLabel;
class QVBoxLayout;

// A group of the settings page: a small coloured icon and a bold title above a card whose rows
// are separated by thin dividers.
class SettingsSection : public QWidget {
    Q_OBJECT
  public:
    SettingsSection(const QIcon& icon, const QColor& colour, const QString& title,
                    QWidget* parent = nullptr);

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

    QColor colour_;
    IconTile* mark_;
    QLabel* title_;
    QFrame* card_;
    QVBoxLayout* cardLayout_;
    QList<QWidget*> rows_;
};
