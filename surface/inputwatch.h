#pragma once

// Which hand moved last. The focus comes to a surface with a Tab reason also
// when a clicked button switches itself off and Qt passes its focus on; the
// focus marker is for the keyboard only, so a mouse user's picture stays as
// it was.

// Starts watching the application's input; once per application is enough,
// later calls do nothing.
void WatchInput();
// True until the application's first mouse press, touch or pen; then true
// after a key press and false after a press of any other kind.
bool KeyboardMovedLast();
