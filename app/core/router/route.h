#pragma once

#include <QString>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class Navigator;
class QWidget;

enum class TransitionType { fade, slide, scale };

// What a page factory is given when its route is shown.
struct PageRequest {
    QString location;  // the path of this page (without query)
    int id = 0;        // the `:id` segment read as a decimal integer; 0 when absent or not a number
    std::any extra;    // handed by the navigating page; empty for parents and when none was given
    Navigator* navigator = nullptr;

    // The extra as the type the navigating page handed over; none when it holds something else.
    template <typename T>
    std::optional<T> extraAs() const {
        if (const T* value = std::any_cast<T>(&extra)) {
            return *value;
        }
        return std::nullopt;
    }
};

using PageFactory = std::function<QWidget*(const PageRequest&)>;

// One row of the route table. `pattern` holds one or more path segments without the leading "/";
// a segment ":id" matches any one segment. Children are nested under it and tried in order.
struct Route {
    QString pattern;
    QString name;
    PageFactory page;
    bool inShell = true;
    TransitionType transition = TransitionType::slide;
    std::vector<Route> children;
};
