#include "shared/components/debounced_search_bar.h"

#include "shared/components/app_icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>

DebouncedSearchBar::DebouncedSearchBar(const QString& hintText, Changed onChanged, QWidget* parent,
                                       std::chrono::milliseconds debounce)
    : QWidget(parent), onChanged_(std::move(onChanged)), field_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("debouncedSearchBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);

    field_->setPlaceholderText(hintText);
    field_->setProperty("textStyle", QStringLiteral("bodyLarge"));
    field_->setAccessibleName(hintText);

    // The field takes the page's scheme, and so do its glyphs, in either theme.
    const auto glyph = &ColorScheme::onSurfaceVariant;
    search_ = field_->addAction(AppIcons::icon(AppIcon::search, glyph), QLineEdit::LeadingPosition);
    clear_ = field_->addAction(AppIcons::icon(AppIcon::close, glyph), QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("searchClear"));
    clear_->setToolTip(QStringLiteral("Effacer"));
    clear_->setVisible(false);
    connect(clear_, &QAction::triggered, this, &DebouncedSearchBar::clear);

    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    timer_.setInterval(debounce);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onChanged_) {
            onChanged_(field_->text());
        }
    });
    connect(field_, &QLineEdit::textChanged, this, &DebouncedSearchBar::textEdited);
}

QString DebouncedSearchBar::text() const {
    return field_->text();
}

void DebouncedSearchBar::setText(const QString& text) {
    quiet_ = true;
    field_->setText(text);
    quiet_ = false;
    timer_.stop();
}

void DebouncedSearchBar::textEdited(const QString& text) {
    const bool hasText = !text.isEmpty();
    if (clear_->isVisible() != hasText) {
        clear_->setVisible(hasText);
    }
    if (quiet_) {
        return;
    }
    if (timer_.interval() == 0) {
        // No pause (a list searched on screen): every change is reported as it happens.
        if (onChanged_) {
            onChanged_(text);
        }
        return;
    }
    timer_.start();
}

void DebouncedSearchBar::clear() {
    // Without a pause, emptying the field is itself reported; otherwise it is a change like any
    // other and the delayed report follows too.
    const bool reported = timer_.interval() == 0 && !field_->text().isEmpty();
    field_->clear();
    if (onChanged_ && !reported) {
        onChanged_(QString());
    }
    field_->clearFocus();
}
