#pragma once

#include <QColor>
#include <QWidget>

// The role on the profile page: a rounded chip tinted with the role's colour, holding a dot of that
// colour and the role's name. The colours are the profile's own: the supervisor shares the
// national administrators' pink here, where the user list shows it orange.
class ProfileRoleBadge : public QWidget {
    Q_OBJECT
  public:
    explicit ProfileRoleBadge(const QString& roleCode, QWidget* parent = nullptr);

    static QColor colourForCode(const QString& roleCode);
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
