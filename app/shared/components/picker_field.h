#pragma once

#include "shared/kit/form_value_editor.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// One item of a picker: its label, an optional quieter line under it in the open list (a town),
// and the value the form reads.
struct PickerOption {
    QString label;
    QVariant value;
    QString detail;

    bool operator==(const PickerOption&) const = default;
};

// A choice among items the page loads, as a form field: exactly one of a busy bar while they
// come, the failure's text with "Réessayer", the empty text when there is none, or the drop-down
// (its placeholder while nothing is chosen). The form reads the chosen value, or nothing when no
// choice is on screen.
class PickerField : public QWidget, public FormValueEditor {
    Q_OBJECT
  public:
    enum class Shown { loading, failed, empty, choices };

    explicit PickerField(QString emptyText = {}, QWidget* parent = nullptr);

    QVariant formValue() const override;
    void setFormValue(const QVariant& value) override;

    void setLoading();
    void setFailed(const QString& text);
    // The items, `selected` chosen (invalid, or a value not listed: nothing); the same items
    // again only move the choice.
    void setOptions(const QList<PickerOption>& options, const QVariant& selected = {});
    void setPlaceholder(const QString& text);

    Shown shown() const { return shown_; }
    const QList<PickerOption>& options() const { return options_; }
    QComboBox* box() const { return box_; }
    QPushButton* retryButton() const { return retry_; }
    QLabel* failureText() const { return failure_; }
    QLabel* emptyText() const { return empty_; }
    QProgressBar* progress() const { return progress_; }

  Q_SIGNALS:
    // The person chose an item (not when the page sets one).
    void chosen(const QVariant& value);
    void retryRequested();

  private:
    void show(Shown shown);
    void select(const QVariant& value);

    Shown shown_ = Shown::loading;
    QList<PickerOption> options_;
    QComboBox* box_;
    QProgressBar* progress_;
    QWidget* failureRow_;
    QLabel* failure_;
    QPushButton* retry_;
    QLabel* empty_;
};
