#pragma once

// The glyphs of the application's navigation (the shell, the settings page's entries), drawn from
// the bundled Material Icons face.
enum class ShellGlyph {
    dashboard,
    map,
    calendarMonth,
    inventory,
    category,
    fileDownload,
    devices,
    build,
    ticket,
    engineering,
    school,
    assessment,
    folder,
    download,
    forum,
    menuBook,
    chatBubble,
    chatBubbleOutline,
    notifications,
    notificationsNone,
    archive,
    accountBalance,
    people,
    settings,
    logout,
    menu,
    list,
    addCircle,
    store,
    description,
    person,
    arrowBack,
    expandMore,
    search,
    fileUpload,
    code,
    accountTree,
    business,
    localShipping,
    barChart,
};

// The last glyph, for tables that go through every one.
inline constexpr ShellGlyph kLastShellGlyph = ShellGlyph::barChart;
