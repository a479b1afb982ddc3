#pragma once

#include <QString>

#include <optional>
#include <string>

// The language of the run's texts: the menus, the dialogs and the string table. `code` (from
// --lang) when given, else the system's languages in the user's order; English when none of them
// has a translation. Qt's own texts (standard buttons, file dialogs) follow where Qt ships them, and
// the default QLocale (dates, month and day names, the calendar, the clock's marker) is one of that
// language. Returns the language now in use ("en" for English). Needs a QCoreApplication; may be
// called again to switch.
QString InstallTranslations(const std::optional<std::string>& code);

// The resource `path` in the language in use: ":/guide_fr.html" for ":/guide.html" in French where
// the resource exists, else `path` itself.
QString ResourceInLanguage(const QString& path);

// True when `translated` holds the same printf conversions as `english`, in the same order: a
// translation that differs would read the wrong arguments.
bool SameConversions(const char* english, const char* translated);
