#pragma once

#include "core/appinfo.h"
#include "core/clock.h"
#include "core/dialogs.h"
#include "core/language.h"
#include "core/projectstate.h"
#include "core/protocols.h"
#include "core/settings.h"

// The program's long-lived core state, built once by main() (or by a test over a temporary
// program folder) and handed to whoever needs it.
namespace orv::core {

class Services {
public:
    Services(AppInfo info, Dialogs& dialogs_, Clock& clock_)
        : app(std::move(info)), dialogs(dialogs_), clock(clock_), language(app, dialogs_),
          settings(app, project, language, dialogs_)
    {
    }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    QString Traduce(const QString& key) const { return language.Traduce(key); }

    AppInfo app;
    Dialogs& dialogs;
    Clock& clock;
    ProtocolRegistry protocols;
    ProjectState project;
    Language language;
    Settings settings;
};

} // namespace orv::core
