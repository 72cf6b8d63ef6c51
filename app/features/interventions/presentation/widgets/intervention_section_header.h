#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

// A section's title on the intervention pages: bold text, after an icon when there is one. With
// an icon both take the theme's primary colour (the form's sections); without, the text keeps the
// page's own colour (the detail's sections). Painted, so it follows a change of theme.
class InterventionSectionHeader : public QWidget {
    Q_OBJECT
  public:
    InterventionSectionHeader(const QString& title, QIcon icon = {}, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont titleFont() const;

    QString title_;
    QIcon icon_;
};
