#pragma once

#include "features/stock/domain/stock_mouvement.h"

#include <QColor>
#include <QWidget>

// One movement of an article's history: its type (coloured square with the type's drawing and
// its label), the article it moved when the server named it, the quantity with the stock before
// and after, and on the right the date and who recorded it.
class MouvementTile : public QWidget {
    Q_OBJECT
  public:
    explicit MouvementTile(StockMouvement mouvement, QWidget* parent = nullptr);

    // The type's label, or the raw value of a type this client does not know.
    QString title() const;
    // "Article — Réf" from those the movement carries; empty when it carries neither.
    QString articleLine() const;
    // "Qté : 3 | Stock : 10 → 7" (English: "Qty: 3 | Stock: 10 → 7").
    QString quantityLine() const;
    // "dd/MM/yyyy HH:mm" in local time, empty when unknown.
    QString dateText() const;
    QString authorText() const;
    // Green in, red out, orange transfer, blue adjustment, grey anything else.
    static QColor colourOf(const QString& type);

    const StockMouvement& mouvement() const { return mouvement_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    StockMouvement mouvement_;
};
