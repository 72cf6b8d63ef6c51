/*
 * Tests what the light and dark themes really paint. A typical test applies a theme, builds
 * widgets in a Window, marks them with dynamic properties such as variant, role, tone or card,
 * renders, and compares pixels of the grabbed image with expected colours. AppTheme::apply() acts
 * on the whole application, so the theme outlives the test, and a test that paints must first
 * apply the one it needs. render() has to come before at(), shows() and background(), which read
 * the last image taken.
 */
#include "core/theme/app_theme.h"
#include "core/theme/app_colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

const ThemeData& themeOf(bool dark) {
    return dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
}

// A shown top-level window holding the widgets under test, rendered as the user would see it.
class Window {
  public:
    // The layout is owned by the root widget. root_ must stay declared before layout_, as its
    // pointer is used to build the layout.
    Window() : root_(std::make_unique<QWidget>()), layout_(new QVBoxLayout(root_.get())) {
        root_->resize(400, 640);
    }

    // The layout makes the widget a child of the root, so the window deletes it and the caller
    // only borrows the pointer. Properties may still be set after this call, as long as it is
    // before render(), since polishing waits for the first show.
    template <typename W>
    W* add(W* widget) {
        layout_->addWidget(widget);
        return widget;
    }

    // The stretch takes the spare height, so the widgets stay packed at the top and the bottom of
    // the window remains bare for background(). Events are processed so that the layout has
    // settled before the grab. A second call adds another stretch below the widgets and replaces
    // the image.
    QImage render() {
        layout_->addStretch(1);
        root_->show();
        QApplication::processEvents();
        image_ = root_->grab().toImage();
        return image_;
    }

    // The colour at a point of a child, in the child's own coordinates.
    QRgb at(const QWidget* child, QPoint point) const {
        // Alpha is forced to opaque so the result compares directly with 0xFF… constants. Widget
        // coordinates serve as pixel positions, which presumes a device pixel ratio of 1.
        return image_.pixel(child->mapTo(root_.get(), point)) | 0xFF000000u;
    }
    // Two pixels in from the bottom right corner, below the widgets and inside the layout's
    // margin, where only the window itself paints.
    QRgb background() const { return image_.pixel(root_->width() - 2, root_->height() - 2); }

    // Whether the colour is painted somewhere in the child (its text's strokes, say), to within
    // a step of rounding.
    bool shows(const QWidget* child, QRgb colour) const {
        const QRect area(child->mapTo(root_.get(), QPoint(0, 0)), child->size());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image_.pixel(x, y);
                // Each channel may differ by 3: for a red of 0xC6 (198), 195 to 201 will do.
                // Antialiased edges of a letter fall outside this, so a match comes from the solid
                // part of a stroke.
                if (std::abs(qRed(p) - qRed(colour)) <= 3 &&
                    std::abs(qGreen(p) - qGreen(colour)) <= 3 &&
                    std::abs(qBlue(p) - qBlue(colour)) <= 3) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    std::unique_ptr<QWidget> root_;
    QVBoxLayout* layout_;
    QImage image_;
};

QPoint leftMiddle(const QWidget* w) {
    return {10, w->height() / 2};
}

QPoint topLeftInside(const QWidget* w) {
    return {w->width() / 2, 4};
}

// One control and the pixel to check on it. make returns a widget without a parent, which
// Window::add() then takes over. where is a function and not a point because the size is known
// only after the layout has run.
struct ControlCase {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QPoint(const QWidget*)> where;
    QRgb expected;
};

// The brand's controls look the same whichever theme is on; only the window changes.
TEST(AppTheme, StandardControlsKeepTheLightLookInTheDarkThemeWhileTheWindowChanges) {
    // There is one expected colour per control and no theme column: the loop below checks the same
    // value under both themes, which is the point of the test.
    const ControlCase cases[] = {
        {"raised button", [] { return new QPushButton(QStringLiteral("Valider")); }, leftMiddle,
         0xFF0B6E4F},
        {"top bar",
         [] {
             auto* bar = new QFrame;
             bar->setProperty("role", QStringLiteral("topBar"));
             bar->setFixedHeight(56);
             return bar;
         },
         topLeftInside, 0xFFF77F00},
        {"card",
         [] {
             auto* card = new QFrame;
             card->setProperty("card", true);
             card->setFixedHeight(60);
             return card;
         },
         [](const QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }, 0xFFFFFFFF},
        {"chip",
         [] {
             auto* chip = new QPushButton(QStringLiteral("Actif"));
             chip->setProperty("chip", true);
             return chip;
         },
         [](const QWidget* w) { return QPoint(4, w->height() / 2); }, 0xFFF2F3F4},
        {"card reporting failures",
         [] {
             auto* card = new QFrame;
             card->setProperty("card", true);
             card->setProperty("tint", QStringLiteral("error"));
             card->setFixedHeight(40);
             return card;
         },
         [](const QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }, 0xFFFDECEA},
        {"washed box",
         [] {
             auto* box = new QWidget;
             box->setProperty("wash", QColor::fromRgba(AppColors::mint));
             box->setFixedHeight(40);
             return box;
         },
         [](const QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }, AppColors::mint},
        {"chip label",
         [] {
             auto* chip = new QLabel(QStringLiteral("Actif"));
             chip->setProperty("chip", true);
             return chip;
         },
         [](const QWidget* w) { return QPoint(4, w->height() / 2); }, 0xFFF2F3F4},
        {"band's main action",
         [] {
             auto* action = new QToolButton;
             action->setText(QStringLiteral("Nouvelle structure"));
             action->setProperty("variant", QStringLiteral("bandFilled"));
             return action;
         },
         [](const QWidget* w) { return QPoint(6, w->height() / 2); }, AppColors::secondary},
        {"progress track",
         [] {
             auto* bar = new QProgressBar;
             bar->setValue(0);
             return bar;
         },
         [](const QWidget* w) { return QPoint(w->width() - 4, w->height() / 2); }, 0xFFE0F5ED},
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Applied before the widgets exist, so they are created and polished under the theme being
        // tested.
        AppTheme::apply(themeOf(dark));
        Window window;
        std::vector<QWidget*> widgets;
        // Fills widgets in the order of cases, as the check below pairs the two by index.
        for (const ControlCase& c : cases) {
            widgets.push_back(window.add(c.make()));
        }
        window.render();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            EXPECT_EQ(window.at(widgets[i], cases[i].where(widgets[i])), cases[i].expected);
        }
        EXPECT_EQ(window.background(), dark ? 0xFF1A1D21u : 0xFFFFFFFFu);
    }
}

// Tighter than Window::shows(): 2 per channel, enough for the rounding of a translucent colour
// blended over its background. Alpha is not compared.
bool near(QRgb a, QRgb b) {
    const auto close = [](int x, int y) {
        return std::abs(x - y) <= 2;
    };
    return close(qRed(a), qRed(b)) && close(qGreen(a), qGreen(b)) && close(qBlue(a), qBlue(b));
}

// The controls drawn on the page itself, and the same controls in a white island.
struct Surface {
    QWidget* frame;
    QLineEdit* field;
    QPushButton* outlined;
    QFrame* divider;
    QCheckBox* box;
    QLabel* label;
};

// Fills the frame with one of each control and adds it to the window. The same set goes on each
// surface, so a difference in colour can only come from where the controls sit.
Surface addSurface(Window& window, QFrame* frame) {
    auto* column = new QVBoxLayout(frame);
    Surface s{frame,
              new QLineEdit,
              new QPushButton(QStringLiteral("Modifier")),
              new QFrame,
              new QCheckBox(QStringLiteral("Choisir")),
              new QLabel(QStringLiteral("Email"))};
    s.outlined->setProperty("variant", QStringLiteral("outlined"));
    s.divider->setProperty("role", QStringLiteral("divider"));
    s.divider->setFixedHeight(1);
    s.label->setProperty("role", QStringLiteral("fieldLabel"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{s.field, s.outlined, s.divider, s.box, s.label}) {
        column->addWidget(w);
    }
    window.add(frame);
    return s;
}

// The left side of an empty check box's outline.
QPoint boxOutline(const QCheckBox* box) {
    // The style is asked where it puts the indicator, for a state taken from the widget itself, so
    // this is meaningful only once the box has been laid out.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // The outline is a centred square of at most 18 pixels inside the indicator's rectangle, and
    // the point lies 2 pixels in from its left side. In a rectangle 24 × 24, side is 18, the
    // margin (24 - 18) / 2 = 3, and x is 5 from the rectangle's left.
    const int side = std::min({r.width(), r.height(), 18});
    return {r.x() + (r.width() - side) / 2 + 2, r.center().y()};
}

TEST(AppTheme, ControlsOnTheDarkPageTakeTheDarkSchemeWhileWhiteIslandsKeepTheLightLook) {
    struct Expected {
        QRgb fill;    // over the surface
        QRgb accent;  // outlined button text
        QRgb divider;
        QRgb outline;  // empty check box
        QRgb label;    // field label
    };
    // Half-transparent off-white over white.
    const Expected light{0xFFF8F9F9, 0xFF0B6E4F, 0xFFE5E7E9, 0xFF3F444B, 0xFF3F444B};
    const Expected darkPage{0xFF2A2D32, 0xFF4C9A7C, 0xFF3A3D42, 0xFFB0B5BB, 0xFFB0B5BB};
    // Of the five combinations only the bare page in the dark theme takes the dark scheme. A card
    // or a surface marked light expects the same colours as the light theme.
    const struct {
        const char* name;
        bool dark;
        int surface;  // 0 page, 1 card, 2 a surface="light" page
        Expected expected;
    } cases[] = {
        {"light page", false, 0, light},         {"light card", false, 1, light},
        {"dark page", true, 0, darkPage},        {"dark card", true, 1, light},
        {"dark, light surface", true, 2, light},
    };
    for (const bool dark : {false, true}) {
        AppTheme::apply(themeOf(dark));
        Window window;
        auto* page = new QFrame;
        auto* card = new QFrame;
        card->setProperty("card", true);
        auto* lightPage = new QFrame;
        lightPage->setObjectName(QStringLiteral("lightPage"));
        lightPage->setProperty("surface", QStringLiteral("light"));
        // The selector names this one frame. The divider is a QFrame too, and a plain QFrame rule
        // would be inherited by it and paint over the colour under test.
        lightPage->setStyleSheet(QStringLiteral("QFrame#lightPage { background: white; }"));
        const Surface surfaces[] = {addSurface(window, page), addSurface(window, card),
                                    addSurface(window, lightPage)};
        window.render();
        for (const auto& c : cases) {
            // Both themes share the table, so rows meant for the other theme are skipped.
            if (c.dark != dark) {
                continue;
            }
            SCOPED_TRACE(c.name);
            const Surface& s = surfaces[c.surface];
            // The field is empty, so its centre shows the fill with no text over it.
            const QRgb fill =
                window.at(s.field, QPoint(s.field->width() / 2, s.field->height() / 2));
            EXPECT_TRUE(near(fill, c.expected.fill)) << std::hex << fill;
            EXPECT_TRUE(window.shows(s.outlined, c.expected.accent)) << "outlined button text";
            // The divider is one pixel high, so row 0 is its only row. It is compared exactly,
            // without the tolerance of the other colours.
            EXPECT_EQ(window.at(s.divider, QPoint(s.divider->width() / 2, 0)), c.expected.divider);
            const QRgb outline = window.at(s.box, boxOutline(s.box));
            EXPECT_TRUE(near(outline, c.expected.outline)) << std::hex << outline;
            EXPECT_TRUE(window.shows(s.label, c.expected.label)) << "field label";
        }
    }
}

// The popup is a window of its own, yet it must not take the dark page's colours. One box sits on
// the page and one in a card, to show that the place of the field makes no difference.
TEST(AppTheme, AChoicesListOpensWhiteWithDarkTextWhateverItsFieldSitsOn) {
    for (const bool dark : {false, true}) {
        AppTheme::apply(themeOf(dark));
        Window window;
        auto* card = new QFrame;
        card->setProperty("card", true);
        auto* inCard = new QComboBox(card);
        (new QVBoxLayout(card))->addWidget(inCard);
        auto* onPage = window.add(new QComboBox);
        window.add(card);
        window.render();
        for (QComboBox* box : {onPage, inCard}) {
            SCOPED_TRACE(std::string(dark ? "dark, " : "light, ") +
                         (box == onPage ? "on the page" : "in a card"));
            box->addItems({QStringLiteral("Agent"), QStringLiteral("CSIA")});
            // Adding items to an empty box selects the first one. Clearing the choice leaves no
            // current row to be drawn highlighted in the list.
            box->setCurrentIndex(-1);
            box->showPopup();
            QAbstractItemView* view = box->view();
            // The popup may take a few turns of the event loop to appear, and a grab taken before
            // that would prove nothing, hence the ASSERT.
            ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
            const QImage list = view->viewport()->grab().toImage();
            // Near the bottom right corner, away from the short item texts.
            EXPECT_EQ(list.pixel(list.width() - 3, list.height() - 3) | 0xFF000000u, 0xFFFFFFFFu);
            EXPECT_EQ(view->palette().color(QPalette::Text).rgba(), 0xFF1A1D21u);
            box->hidePopup();
        }
    }
}

TEST(AppTheme, FieldHintsAreTheSchemesLabelColourAtHalfStrength) {
    // The alpha 0x80 is 128, about half of 255. The remaining digits are the field label colours
    // checked on the light and dark pages above.
    EXPECT_EQ(AppTheme::lightTheme().palette.color(QPalette::PlaceholderText).rgba(), 0x803F444Bu);
    EXPECT_EQ(AppTheme::darkTheme().palette.color(QPalette::PlaceholderText).rgba(), 0x80B0B5BBu);
}

TEST(AppTheme, SnackBarAndTooltipSwapTheirColoursWithTheTheme) {
    struct Case {
        bool dark;
        QRgb snackBackground;
        QRgb snackText;
        QRgb tipBackground;
        QRgb tipText;
    };
    // The snack bar contrasts with the page, dark in the light theme and light in the dark one, by
    // exchanging the same two colours. The tooltip instead follows the theme.
    const Case cases[] = {
        {false, 0xFF1A1D21, 0xFFE5E7E9, 0xFFF2F3F4, 0xFF1A1D21},
        {true, 0xFFE5E7E9, 0xFF1A1D21, 0xFF2A2D32, 0xFFE5E7E9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dark ? "dark" : "light");
        AppTheme::apply(themeOf(c.dark));
        Window window;
        auto* snack = window.add(new QFrame);
        snack->setProperty("role", QStringLiteral("snackbar"));
        auto* message = new QLabel(QStringLiteral("Enregistré"), snack);
        (new QHBoxLayout(snack))->addWidget(message);
        window.render();
        // Three pixels in from the left lies in the margin of the snack bar's layout, before the
        // message begins.
        EXPECT_EQ(window.at(snack, QPoint(3, snack->height() / 2)), c.snackBackground);
        EXPECT_TRUE(window.shows(message, c.snackText));

        QToolTip::showText(QPoint(50, 50), QStringLiteral("Aide"));
        QWidget* tip = nullptr;
        // QToolTip gives no access to its widget, whose class is private to Qt, so it is looked up
        // by class name among the top-level windows. The visibility check passes over a tip that
        // is no longer shown.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible()) {
                tip = w;
            }
        }
        ASSERT_NE(tip, nullptr);
        const QImage tipImage = tip->grab().toImage();
        EXPECT_EQ(tipImage.pixel(3, tipImage.height() / 2) | 0xFF000000u, c.tipBackground);
        // Read from the palette and not from pixels, unlike the snack bar's text.
        EXPECT_EQ(tip->palette().color(tip->foregroundRole()).rgba(), c.tipText);
        QToolTip::hideText();
    }
}

TEST(AppTheme, TextFieldsShowTheErrorStateWithARedBorder) {
    AppTheme::apply(AppTheme::lightTheme());
    Window window;
    auto* plain = window.add(new QLineEdit);
    auto* wrong = window.add(new QLineEdit);
    wrong->setProperty("error", true);
    window.render();
    // Row 0 is the border itself. The layout gives both fields the same width, so one point serves
    // for both.
    const QPoint topEdge(plain->width() / 2, 0);
    EXPECT_EQ(window.at(wrong, topEdge), 0xFFC62828u);
    // The field without the property proves that the red comes from the error state and is not the
    // usual border.
    EXPECT_NE(window.at(plain, topEdge), 0xFFC62828u);
}

TEST(AppTheme, SwitchThumbIsPrimaryWhenOnAndSlateWhenOff) {
    AppTheme::apply(AppTheme::lightTheme());
    Window window;
    auto* on = window.add(new QCheckBox(QStringLiteral("Son")));
    auto* off = window.add(new QCheckBox(QStringLiteral("Son")));
    for (QCheckBox* box : {on, off}) {
        box->setProperty("variant", QStringLiteral("switch"));
    }
    on->setChecked(true);
    window.render();
    // The thumb sits at the right end of a 40 × 24 indicator when on, at the left end when off.
    EXPECT_EQ(window.at(on, QPoint(29, on->height() / 2)), AppColors::primary);
    // The two points mirror each other across the indicator: 11 from the left end matches 40 - 29
    // = 11 from the right.
    EXPECT_EQ(window.at(off, QPoint(11, off->height() / 2)), AppColors::slate);
}

TEST(AppTheme, EachThemeIsBuiltOnceAndCarriesItsScheme) {
    // Compares addresses, not contents: callers may keep a pointer or reference to a theme, as a
    // second call gives the same object.
    EXPECT_EQ(&AppTheme::lightTheme(), &AppTheme::lightTheme());
    EXPECT_FALSE(AppTheme::lightTheme().dark);
    EXPECT_TRUE(AppTheme::darkTheme().dark);
    EXPECT_EQ(AppTheme::darkTheme().scheme, ColorScheme::dark());
    EXPECT_EQ(AppTheme::darkTheme().palette.color(QPalette::Window).rgba(), 0xFF1A1D21u);
}

// Each kind of button, by its properties, in each theme: the fill behind it and the colour of its
// text, both read from the painted pixels.
TEST(AppTheme, ButtonsAreDrawnByVariantAndToneFromTheirSurfacesRoles) {
    struct Case {
        const char* name;
        // Sets the properties that make this kind of button. It runs before the button is shown,
        // so the style sees them at the first polish.
        std::function<void(QPushButton*)> mark;
        bool dark;
        QRgb fill;
        QRgb ink;
    };
    // The returned function keeps only the pointer to the name, which is fine for the string
    // literals passed here.
    const auto variant = [](const char* name) {
        return [name](QPushButton* b) {
            b->setProperty("variant", QString::fromLatin1(name));
        };
    };
    const ColorScheme light = ColorScheme::light();
    const ColorScheme dark = ColorScheme::dark();
    // Outlined and text buttons have no fill of their own, so the expected fill is the page:
    // white, or 0xFF1A1D21 in the dark theme. Their ink comes from the scheme of that page. Raised
    // buttons and the chip keep the light look in the dark theme.
    const Case cases[] = {
        {"raised", [](QPushButton*) {}, false, AppColors::primary, AppColors::white},
        {"raised, dark", [](QPushButton*) {}, true, AppColors::primary, AppColors::white},
        {"destructive raised", [](QPushButton* b) { b->setProperty("fill", "error"); }, true,
         AppColors::error, AppColors::white},
        {"outlined", variant("outlined"), false, AppColors::white, light.primary.rgba()},
        {"outlined, dark", variant("outlined"), true, 0xFF1A1D21, dark.primary.rgba()},
        {"text, dark", variant("text"), true, 0xFF1A1D21, dark.primary.rgba()},
        {"destructive text",
         [](QPushButton* b) {
             b->setProperty("variant", "text");
             b->setProperty("tone", "error");
         },
         false, AppColors::white, light.error.rgba()},
        {"destructive outlined, dark",
         [](QPushButton* b) {
             b->setProperty("variant", "outlined");
             b->setProperty("tone", "error");
         },
         true, 0xFF1A1D21, dark.error.rgba()},
        {"checked chip",
         [](QPushButton* b) {
             b->setProperty("chip", true);
             b->setCheckable(true);
             b->setChecked(true);
         },
         true, AppColors::cream, light.onSecondaryContainer.rgba()},
    };
    for (const bool inDark : {false, true}) {
        AppTheme::apply(themeOf(inDark));
        Window window;
        std::vector<QPushButton*> buttons;
        // A button is made for each row, even for those of the other theme, so that buttons and
        // cases keep the same indexes. Rows are filtered only when checked.
        for (const Case& c : cases) {
            auto* button = new QPushButton(QStringLiteral("Valider le lot"));
            c.mark(button);
            buttons.push_back(window.add(button));
        }
        window.render();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (cases[i].dark != inDark) {
                continue;
            }
            SCOPED_TRACE(cases[i].name);
            QPushButton* b = buttons[i];
            // Just inside the left end, clear of the border and of the text.
            EXPECT_TRUE(near(window.at(b, QPoint(5, b->height() / 2)), cases[i].fill))
                << std::hex << window.at(b, QPoint(5, b->height() / 2));
            EXPECT_TRUE(window.shows(b, cases[i].ink)) << "text colour";
        }
    }
}

TEST(AppTheme, ButtonsAndFieldsKeepTheirSizesAndADisabledButtonFades) {
    AppTheme::apply(AppTheme::darkTheme());
    Window window;
    auto* raised = window.add(new QPushButton(QStringLiteral("Enregistrer")));
    auto* text = window.add(new QPushButton(QStringLiteral("Annuler")));
    text->setProperty("variant", QStringLiteral("text"));
    auto* off = window.add(new QPushButton(QStringLiteral("Enregistrer")));
    off->setEnabled(false);
    auto* field = window.add(new QLineEdit);
    auto* choice = window.add(new QComboBox);
    window.render();
    EXPECT_EQ(raised->height(), 48);
    EXPECT_EQ(text->sizeHint().height(), 40);
    EXPECT_EQ(field->height(), 48);
    EXPECT_EQ(choice->height(), 48);
    // The dark theme's text at 12 % over the dark page, not the brand's green.
    const ColorScheme dark = ColorScheme::dark();
    // Mixes one channel at 12 %: 0x1F is 31, and 31 / 255 is about 0.12. Adding 127 before the
    // division rounds to the nearest value. For 229 over 26 this gives (7099 + 5824 + 127) / 255 =
    // 51.
    const auto blend = [](int top, int bottom) {
        return (top * 0x1F + bottom * (255 - 0x1F) + 127) / 255;
    };
    const QRgb expected = qRgb(blend(dark.onSurface.red(), dark.surface.red()),
                               blend(dark.onSurface.green(), dark.surface.green()),
                               blend(dark.onSurface.blue(), dark.surface.blue()));
    const QRgb fill = window.at(off, QPoint(5, off->height() / 2));
    EXPECT_TRUE(near(fill, expected)) << std::hex << fill;
}

// A change of theme is a palette change: what a label's tone paints follows at once, with no
// re-polish, while the same label in a card keeps the light theme's colour.
TEST(AppTheme, AThemeChangeRepaintsToneLabelsAndLeavesNoStyleSheet) {
    AppTheme::apply(AppTheme::lightTheme());
    Window window;
    auto* onPage = window.add(new QLabel(QStringLiteral("Hors service")));
    onPage->setProperty("tone", QStringLiteral("danger"));
    auto* card = window.add(new QFrame);
    card->setProperty("card", true);
    auto* inCard = new QLabel(QStringLiteral("Hors service"), card);
    inCard->setProperty("tone", QStringLiteral("danger"));
    (new QVBoxLayout(card))->addWidget(inCard);
    window.render();
    const QRgb lightDanger = ColorScheme::light().tone(Tone::danger).rgba();
    const QRgb darkDanger = ColorScheme::dark().tone(Tone::danger).rgba();
    // Were the two colours equal, the checks below could not tell a repainted label from a stale
    // one.
    ASSERT_NE(lightDanger, darkDanger);
    EXPECT_TRUE(window.shows(onPage, lightDanger));

    // The widgets are kept as they are: nothing is rebuilt, polished again or marked anew, so the
    // new colours can only come from the change of theme.
    AppTheme::apply(AppTheme::darkTheme());
    window.render();
    EXPECT_TRUE(window.shows(onPage, darkDanger));
    // The old colour must be gone as well, which rules out a label only partly repainted.
    EXPECT_FALSE(window.shows(onPage, lightDanger));
    EXPECT_TRUE(window.shows(inCard, lightDanger));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // Covers each widget alive in the process, not just this window's, so one left over from
    // another test with a style sheet of its own would fail here too.
    for (const QWidget* w : QApplication::allWidgets()) {
        EXPECT_TRUE(w->styleSheet().isEmpty()) << qPrintable(w->metaObject()->className());
    }
}

}  // namespace
