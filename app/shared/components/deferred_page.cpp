#include "shared/components/deferred_page.h"

#include "shared/components/busy_indicator.h"
#include "shared/components/status_icon.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QWidget* centred(QWidget* parent, std::initializer_list<QWidget*> items, int gap) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    bool first = true;
    for (QWidget* item : items) {
        if (!first) {
            layout->addSpacing(gap);
        }
        first = false;
        item->setParent(box);
        layout->addWidget(item, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return box;
}

}  // namespace

DeferredPage::DeferredPage(Loader loader, Builder builder, QWidget* parent)
    : QWidget(parent),
      loader_(std::move(loader)),
      builder_(std::move(builder)),
      layout_(new QStackedLayout(this)) {
    layout_->addWidget(centred(this, {new BusyIndicator(36)}, 0));
    load();
}

QCoro::Task<void> DeferredPage::load() {
    QPointer<DeferredPage> self(this);
    const bool loaded = loader_ ? co_await loader_() : true;
    if (!self) {
        co_return;  // the page was closed while loading
    }
    QWidget* built = loaded && builder_ ? builder_() : nullptr;
    if (!built) {
        showFailure();
        co_return;
    }
    content_ = built;
    layout_->addWidget(built);
    layout_->setCurrentWidget(built);
    phase_ = Phase::ready;
    Q_EMIT phaseChanged(phase_);
}

void DeferredPage::showFailure() {
    auto* text = new QLabel(QStringLiteral("Impossible de charger le module"));
    text->setObjectName(QStringLiteral("deferredPageError"));
    QWidget* box = centred(this, {new StatusIcon(48, StatusIcon::errorColor()), text}, 16);
    layout_->addWidget(box);
    layout_->setCurrentWidget(box);
    phase_ = Phase::failed;
    Q_EMIT phaseChanged(phase_);
}
