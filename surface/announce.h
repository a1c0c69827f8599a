#pragma once

class QString;
class QWidget;

// Says text through assistive technology with nothing changing on screen.
// Each window holds one notice, an object of no size in the notification
// role; it shows anew, named by the text, at every announcement. Screen
// readers speak a notification as it shows (over AT-SPI: the state "showing"
// turning on), wherever the focus is.
void Announce(QWidget *context, const QString &text);
