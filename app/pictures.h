#pragma once
#include <QPixmap>
// Pictures of the exercise actions, 64 by 64, index 0..7:
// 0 Euler circles, 1 training, 2 queries over an array, 3 true/false statements,
// 4 sports sections, 5 a Karnaugh grid, 6 and 7 the state exam's tasks 3 and 8.
// Any other index gives a null pixmap.
QPixmap ActionPicture(int index);
