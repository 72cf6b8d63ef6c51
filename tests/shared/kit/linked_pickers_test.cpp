/*
 * Shows a parent list and a child list narrowed by it, regions and their structures, and checks
 * the pickers' boxes, placeholders and states after show(), setLoading() and setFailed(). A page
 * hands over both full lists with the chosen values, and the pickers work out which children to
 * offer. Choices made with the keyboard come back as signals, which the tests count with
 * QSignalSpy.
 */
#include "shared/components/linked_pickers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QList<PickerOption> kRegions{{QStringLiteral("Nord"), 1, {}},
                                   {QStringLiteral("Sud"), 2, {}},
                                   {QStringLiteral("Est"), 3, {}}};

// Two structures in the north, one in the south, one without a region; none in the east.
const QList<LinkedOption> kStructures{
    {{QStringLiteral("Lycée A"), 10, QStringLiteral("Lille")}, 1},
    {{QStringLiteral("Collège B"), 11, QStringLiteral("Arras")}, 1},
    {{QStringLiteral("Lycée C"), 20, QStringLiteral("Nice")}, 2},
    {{QStringLiteral("Rectorat"), 30, {}}, QVariant()},
};

// The second text is the child's placeholder once a parent is chosen, the third its placeholder
// before that.
LinkedPickers::Texts texts() {
    return {QStringLiteral("Une région"), QStringLiteral("Une structure"),
            QStringLiteral("D'abord une région"), QStringLiteral("Aucune structure")};
}

QStringList labels(const QComboBox* box) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) {
        shown.append(box->itemText(i));
    }
    return shown;
}

// The pickers in a shown window, as a page holds them.
struct Shown {
    QWidget window;
    LinkedPickers pickers{texts()};
    // Showing the window belongs to the setup because isVisible() is true only for widgets whose
    // window is shown too, and the check of the empty text relies on that.
    Shown() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pickers.parentPicker());
        layout->addWidget(pickers.childPicker());
        window.show();
    }
};

TEST(LinkedPickers, TheChosenParentNarrowsTheChildListAndItsPlaceholder) {
    const QString first = QStringLiteral("D'abord une région");
    const QString prompt = QStringLiteral("Une structure");
    struct Case {
        const char* name;
        QVariant parent;
        QVariant child;
        QStringList children;
        int childIndex;
        QString placeholder;
    };
    // With no parent, 30 is found at index 3 of the full list. Under parent 2 the child 10 is
    // dropped, as it belongs to parent 1. Parent 9 is not among the regions, yet it still filters,
    // which leaves no children.
    const QList<Case> cases{
        {"nothing above: every item",
         {},
         30,
         {"Lycée A", "Collège B", "Lycée C", "Rectorat"},
         3,
         first},
        {"north: its own two", 1, 11, {"Lycée A", "Collège B"}, 1, prompt},
        {"a child of another parent is not chosen", 2, 10, {"Lycée C"}, -1, prompt},
        {"a parent not listed still narrows", 9, {}, {}, -1, prompt},
        {"east has none", 3, {}, {}, -1, prompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        shown.pickers.show(kRegions, kStructures, c.parent, c.child);
        PickerField* region = shown.pickers.parentPicker();
        PickerField* structure = shown.pickers.childPicker();
        EXPECT_EQ(region->shown(), PickerField::Shown::choices);
        // findData() returns -1 for a value the box does not hold, such as 9, so the same line
        // covers a parent that cannot be shown.
        EXPECT_EQ(region->box()->currentIndex(), region->box()->findData(c.parent));
        EXPECT_EQ(labels(structure->box()), c.children);
        EXPECT_EQ(structure->box()->currentIndex(), c.childIndex);
        EXPECT_EQ(structure->box()->placeholderText(), c.placeholder);
        EXPECT_EQ(structure->shown(),
                  c.children.isEmpty() ? PickerField::Shown::empty : PickerField::Shown::choices);
        EXPECT_EQ(structure->emptyText()->isVisible(), c.children.isEmpty());
    }
}

TEST(LinkedPickers, LoadingAndFailureShowAboveAndRetryIsForwarded) {
    Shown shown;
    QSignalSpy retries(&shown.pickers, &LinkedPickers::retryRequested);
    shown.pickers.setLoading();
    EXPECT_EQ(shown.pickers.parentPicker()->shown(), PickerField::Shown::loading);
    shown.pickers.setFailed(QStringLiteral("Listes indisponibles"));
    PickerField* region = shown.pickers.parentPicker();
    EXPECT_EQ(region->shown(), PickerField::Shown::failed);
    EXPECT_EQ(region->failureText()->text(), QStringLiteral("Listes indisponibles"));
    QTest::mouseClick(region->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retries.count(), 1);
    // A later show() replaces the failure with the lists; no separate call resets the picker.
    shown.pickers.show(kRegions, kStructures, 2, {});
    EXPECT_EQ(region->shown(), PickerField::Shown::choices);
    EXPECT_EQ(region->formValue(), QVariant(2));
}

TEST(LinkedPickers, OnlyThePersonsChoicesAreSignalled) {
    Shown shown;
    QSignalSpy parents(&shown.pickers, &LinkedPickers::parentChosen);
    QSignalSpy children(&shown.pickers, &LinkedPickers::childChosen);
    shown.pickers.show(kRegions, kStructures, 1, 10);
    EXPECT_EQ(parents.count() + children.count(), 0);  // the page's own choice is silent

    QComboBox* region = shown.pickers.parentPicker()->box();
    QTest::keyClick(region, Qt::Key_Down);
    ASSERT_EQ(parents.count(), 1);
    EXPECT_EQ(parents.at(0).at(0), QVariant(2));
    QComboBox* structure = shown.pickers.childPicker()->box();
    // The page has not called show() again for the new parent, so the child box still holds the
    // structures of region 1 and the key moves from 10 to 11.
    QTest::keyClick(structure, Qt::Key_Down);
    ASSERT_EQ(children.count(), 1);
    EXPECT_EQ(children.at(0).at(0), QVariant(11));
}

}  // namespace
