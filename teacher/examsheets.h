#pragma once

#include "logic/exercisekinds.h"
#include "teacher/worksheet.h"

class RandomSource;

// A state exam task on a sheet (grade 9's tasks 3 and 8, grade 11's tasks 2
// and 15), drawn as the window draws it, with the key's explanation.
SheetTask ExamSheetTask(ExerciseKind kind, int level, RandomSource &random);
