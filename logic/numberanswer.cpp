/*
 * Checks the trimmed text before converting it, so the conversion sees only an optional minus and
 * one to nine ASCII digits.
 */
#include "logic/numberanswer.h"

std::optional<qint64> ReadNumberAnswer(const QString &typed, QString *note) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        *note = QStringLiteral("Впишите ответ — целое число.");
        return std::nullopt;
    }
    const qsizetype digitsFrom = text.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = text.size() - digitsFrom;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        // Also refuses a plus sign, a second minus and blanks between digits.
        if (text[i] < u'0' || text[i] > u'9') {
            *note =
                QStringLiteral("Ответ — целое число: только цифры и, может быть, минус впереди.");
            return std::nullopt;
        }
    }
    if (digits == 0) {
        *note = QStringLiteral("После минуса нужны цифры.");
        return std::nullopt;
    }
    // The minus is not counted, but leading zeros are: 0000000001 is too long.
    if (digits > NumberAnswerLength) {
        *note = QStringLiteral("Слишком длинное число: не больше %1 цифр.").arg(NumberAnswerLength);
        return std::nullopt;
    }
    return text.toLongLong();
}
