#pragma once

#include <QString>

// Finding a project's files whatever the letter case of their names.
namespace orv::core {

// The path of the entry of `dir` whose name equals `name` without regard to case (an exact
// match preferred); empty when there is none.
QString findFileNoCase(const QString& dir, const QString& name);

// The existing file of that name in any case, else dir + "/" + name as given.
QString pathNoCase(const QString& dir, const QString& name);

} // namespace orv::core
