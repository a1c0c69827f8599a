#pragma once

#include <memory>

#include "teacher/classjournal.h"

// A journal in files: a folder of pupils' files, or one results file.
std::unique_ptr<ClassJournal> OpenFileClassJournal(const QString &path);
