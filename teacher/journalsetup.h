#pragma once

#include <QString>

// Makes the class journal in a PostgreSQL database, once, as the database's
// owner (a role that may create schemas there and, unless the groups exist,
// roles): the schema logic_trainer with the table of checks
// (logic_trainer.checks), its insert function (logic_trainer.record_check,
// SECURITY DEFINER, the one way pupils write), the table of the schema's
// version (logic_trainer.schema_version), and the group roles
// logic_trainer_pupils (may only call the function) and
// logic_trainer_teachers (may read the table), with their rights. Run again,
// it changes nothing and reports so; what is missing it makes. `report`
// says in Russian what was made and what an administrator does next; on
// failure `error` says why, and nothing is left half made.
bool SetUpPostgresJournal(const QString &uri, QString *error, QString *report);
