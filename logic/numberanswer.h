#pragma once

#include <QString>
#include <optional>

// A number typed as an exam answer: digits, one leading minus at most.
constexpr int NumberAnswerLength = 9;

// The number, or nothing with `note` saying in Russian why the text is not
// one (empty, a sign not leading, a letter, too long); nothing is judged then.
std::optional<qint64> ReadNumberAnswer(const QString &typed, QString *note);
