/*
 * Picks the kind of store from the form of the journal's name alone, testing the narrower forms
 * first and taking what is left as a folder.
 */
#include "teacher/journalstore.h"

#include "teacher/folderstore.h"
#include "teacher/postgresstore.h"
#include "teacher/resultsfilestore.h"

std::unique_ptr<JournalStore> MakeJournalStore(const QString &journal, const PupilIdentity &pupil,
                                               QString *error) {
    // Tested first, so a URI that ends in .csv still goes to the database.
    if (journal.startsWith(QLatin1String("postgresql://")) ||
        journal.startsWith(QLatin1String("postgres://"))) {
        return MakePostgresStore(journal, error);
    }
    if (journal.trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("журнал не назван");
        return nullptr;
    }
    if (journal.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        return MakeResultsFileStore(journal);
    }
    return MakeFolderStore(journal, pupil);
}
