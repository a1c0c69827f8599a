#pragma once

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>

// The texts of a menu's actions as a user reads them: no separators, no
// mnemonic marks, and without the shortcut after the tab.
inline QStringList MenuTexts(const QMenu *menu) {
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        texts << text;
    }
    return texts;
}

// The texts among these that hold a Latin letter, i.e. are not Russian.
inline QStringList NonRussian(const QStringList &texts) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    QStringList found;
    for (const QString &text : texts) {
        if (text.contains(latin) || !text.contains(cyrillic)) found << text;
    }
    return found;
}
