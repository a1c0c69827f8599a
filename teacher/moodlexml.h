#pragma once

#include <QByteArray>
#include <QString>

#include "teacher/worksheet.h"

// A worksheet's variant as a question bank in the XML format Moodle imports
// natively: every question of a sheet in one category named by the kind, the
// level and the variant, so that a quiz's random question from the course's
// "Тренажёр" categories gives each pupil a variant of their own.
// Statements are true/false questions; numbers (the exam's tasks 3 and 8, the
// sector tables, each question on the sports story) numerical ones with no
// tolerance; any other answer, a word, a short answer. The question text is
// HTML, a table as a table, and the answer is in the question's general
// feedback, «Ответ: 12», for the teacher's review.

// Whether a kind's answers can be typed into Moodle: not so the diagrams of
// the Euler circles, the training and the Karnaugh maps.
bool MoodleExportable(ExerciseKind kind);

// «$course$/Тренажёр/ОГЭ: задание 3/Уровень 4/Вариант 17».
QString MoodleCategory(const Worksheet &sheet);

// The bank, UTF-8. Only for an exportable kind.
QByteArray MoodleXml(const Worksheet &sheet);

// Writes the bank: a file is either written whole or not changed at all. On
// failure, `error` says why in Russian.
bool WriteMoodleXml(const Worksheet &sheet, const QString &path, QString *error);
