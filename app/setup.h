#pragma once

#include <QString>

// Prepares the running QApplication the way the program starts: its name and
// desktop entry, Russian as the default locale, and Qt's own Russian texts
// (context menus, dialogs, the browser's pages) from Qt's translations folder.
// A missing translation leaves Qt's English texts; the program still starts.
// Calling it again replaces the translations it loaded before.
void SetUpApplication();

// The same, with the translations taken from the given folder.
void SetUpApplication(const QString &translationsFolder);
