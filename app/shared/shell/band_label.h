#pragma once

class QLabel;

// White text on the brand's green band (the sidebar's and the drawer's heads): its own type and
// white at `alpha`, the same in both themes, so nothing to redo on a change of theme.
void setBandText(QLabel* label, int pixels, int weight, double letterSpacing, int alpha = 255);
