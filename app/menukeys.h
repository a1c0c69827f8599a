#pragma once

class QMenuBar;

// F10 opens the bar's first menu with its first entry chosen, as desktop
// programs do; then the arrows move, Enter chooses and Escape leaves. Alt
// pressed and released alone is the style's own keyboard mode of the bar.
void OpenFirstMenuOnF10(QMenuBar *bar);
