#pragma once

class QMenuBar;

// F10 opens the bar's first menu with its first entry chosen, as desktop
// programs do; then the arrows move, Enter chooses and Escape leaves. Alt
// pressed and released alone is the style's own keyboard mode of the bar.
void OpenFirstMenuOnF10(QMenuBar *bar);

// While the bar has the keyboard (after Alt or F10) its active item is drawn
// highlighted, as an open menu's title is; the style alone would draw it plain.
void ShowKeyboardItem(QMenuBar *bar);
