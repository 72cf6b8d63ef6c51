#pragma once

#include "shared/kit/detail_description.h"

#include <QList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A detail described (DetailDescription) and drawn: the hero (icon tile, title, badges and code,
// subtitle, its actions, a close button when the sheet can be closed), the sections as cards in
// one column, or two from `twoColumnsFrom` pixels wide (moved between the columns as the width
// changes, never rebuilt), and the foot's buttons. Everything reads the theme's roles.
class DetailSheet : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        int twoColumnsFrom = 960;
        std::function<void()> close;  // none: no close button
        int margin = 24;
    };

    DetailSheet(DetailDescription description, Options options, QWidget* parent = nullptr);

    const DetailDescription& description() const { return description_; }
    // A button of the hero, the foot, a tappable row's label or a link, by its name.
    QPushButton* button(const QString& name) const;
    // The value shown on the row of that label (the placeholder when blank); empty: no such row.
    QString rowValue(const QString& label) const;
    // The texts of the hero's badges and every section's, in order.
    QStringList badgeTexts() const;
    int columnCount() const { return columns_; }
    QWidget* hero() const { return hero_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildHero();
    QWidget* buildSection(const DetailSection& section);
    QWidget* buildRow(const DetailRow& row);
    QPushButton* buildAction(const DetailAction& action);
    void place(int columns);

    DetailDescription description_;
    Options options_;
    QWidget* hero_ = nullptr;
    QVBoxLayout* wide_ = nullptr;
    QHBoxLayout* columnsRow_ = nullptr;
    QVBoxLayout* left_ = nullptr;
    QVBoxLayout* right_ = nullptr;
    QList<QWidget*> cards_;  // the sections that share the columns, in order
    QList<int> sides_;       // each one's column (DetailSection::column)
    int columns_ = 0;
};
