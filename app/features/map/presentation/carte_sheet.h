#pragma once

#include "shared/kit/detail_description.h"

#include <QFrame>

#include <functional>

class DetailSheet;
class QScrollArea;

// The panel both map sheets are: a DetailSheet of what the sheet describes, in one column, drawn
// again when the record it reads arrives, and a close button.
class CarteSheet : public QFrame {
    Q_OBJECT
  public:
    // Where the record the sheet reads when it opens stands.
    enum class Record { none, loading, failed, shown };

    Record record() const { return record_; }
    DetailSheet* sheet() const { return sheet_; }
    const DetailDescription& description() const;

    // As wide as the panel allows and as tall as its content.
    QSize sizeHint() const override;

  protected:
    CarteSheet(const QString& objectName, std::function<void()> close, QWidget* parent);
    // Draws `description` in place of what the sheet showed.
    void draw(DetailDescription description, Record record);

  private:
    std::function<void()> close_;
    QScrollArea* scroll_ = nullptr;
    DetailSheet* sheet_ = nullptr;
    Record record_ = Record::none;
};
