#pragma once

#include <functional>

class QWidget;

// Runs `load` once, just after the first frame that shows `widget`: a page draws first, then asks
// the server for what it offers (a form's drop-downs). Never once the widget is gone.
//
//   loadAfterFirstFrame(this, [this] { magasins_->loadMagasins(); });
void loadAfterFirstFrame(QWidget* widget, std::function<void()> load);
