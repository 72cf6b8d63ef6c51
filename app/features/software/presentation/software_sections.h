#pragma once

#include "features/software/domain/software.h"
#include "features/software/presentation/software_card.h"

#include <QList>
#include <QPair>
#include <QScrollArea>

#include <functional>
#include <optional>

class QVBoxLayout;

// The catalogue's body: a pinned section first, then one section per category with its count,
// each a header over its entries' cards (440 pixels wide, flowing in rows, on a desktop-wide
// window; one a line otherwise). Rebuilt only when the sections or the right to manage change.
class SoftwareSections : public QScrollArea {
    Q_OBJECT
  public:
    // One section: the pinned entries (no category) or the unpinned ones of a category.
    struct Section {
        std::optional<SoftwareCategory> category;
        QList<Software> entries;

        bool operator==(const Section&) const = default;
    };
    // The card's actions for an entry, given whether the person may manage the catalogue.
    using CardActions = std::function<SoftwareCard::Actions(const Software&, bool manage)>;

    // Whether an entry's name, else its description, holds `query` (already in lower case).
    static bool matches(const Software& software, const QString& query);
    // The sections of the entries that match, in list order: the pinned ones first (when any),
    // then each category in its order that has unpinned entries.
    static QList<Section> sectionsOf(const QList<Software>& softwares, const QString& query);

    SoftwareSections(bool desktop, CardActions actions, QWidget* parent = nullptr);

    void showEntries(const QList<Software>& entries, bool manage);

    QList<SoftwareCard*> cards() const;
    // The section headers as shown: title and count ("" without one).
    QList<QPair<QString, QString>> headers() const;

  private:
    bool desktop_;
    CardActions actions_;
    QVBoxLayout* column_;
    QList<Section> shown_;
    bool shownManage_ = false;
    bool built_ = false;
};
